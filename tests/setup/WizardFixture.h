#pragma once

#include "tests/setup/SetupFixture.h"

#include <QWidget>
#include <functional>
#include <memory>

class TfmMainForm;

// Drives the real host window and its pages: each step waits for the modal window of the given
// name (another one showing meanwhile is passed by, e.g. the installation page that ends itself)
// and, when it has one, for its condition, then acts on it; the next step is armed before the
// action, since an action may open a nested modal window and wait for it.
class WizardFixture : public SetupFixture {
protected:
    struct Step {
        QString window;
        std::function<void(QWidget*)> act;
        // What must hold before the step acts. The poller waits for it by returning to the event
        // loop, never by waiting inside: the page's own work keeps the toolkit responsive, so a
        // poll may come in the middle of that work, which a wait inside the action would stall.
        std::function<bool()> ready = nullptr;
    };
    ~WizardFixture() override;

    // Shows a host for the setup program at `program` (the fixture's setup/Install by default),
    // runs the steps and waits until the host has ended; false when it did not end in time.
    bool run(QList<Step> steps, const QString& program = QString());
    TfmMainForm* host() const { return m_host.get(); }
    // Clicks the named button of a window.
    static void click(QWidget* window, const char* button);
    // A step that presses Next on the named window.
    static Step next(const QString& window);
    // Next on each page from the welcome page up to and including `last`, in the wizard's order.
    static QList<Step> nextThrough(const QString& last);
    // The package every run installs: a program that leaves a mark when started, and a read-me.
    void makeProduct(bool withReadme);

private:
    static void arm(QList<Step> steps, std::shared_ptr<int> pending);

    std::unique_ptr<TfmMainForm> m_host;
};
