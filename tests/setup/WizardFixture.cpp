/*
 * Drives a real TfmMainForm through a list of steps. run builds and shows the host, then arms a
 * poller for the first step. A step acts only when its window is the active, visible modal widget
 * and its ready condition holds, and it arms the remaining steps before acting. A shared counter
 * holds how many steps are still untaken, and run expects it to reach zero once the host's ended
 * signal or a 30-second guard has stopped the local loop.
 */
#include "tests/setup/WizardFixture.h"

#include "setup/uMainForm.h"
#include "tests/support/Gui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>

WizardFixture::~WizardFixture() = default;

void WizardFixture::click(QWidget* window, const char* button) {
    auto* b = window->findChild<QAbstractButton*>(QString::fromLatin1(button));
    ASSERT_TRUE(b) << button;
    ASSERT_TRUE(b->isEnabled()) << button;
    b->click();
}

WizardFixture::Step WizardFixture::next(const QString& window) {
    return {window, [](QWidget* w) { click(w, "BnNext"); }};
}

QList<WizardFixture::Step> WizardFixture::nextThrough(const QString& last) {
    QList<Step> steps;
    for (const char* page : {"fmWelcome", "fmSetPath", "fmSetProgramGroup", "fmPrepare"}) {
        steps.append(next(QString::fromLatin1(page)));
        // The list stops at the named page, so a name that is not one of the four pages yields all
        // four Next steps.
        if (steps.back().window == last)
            break;
    }
    return steps;
}

void WizardFixture::arm(QList<Step> steps, std::shared_ptr<int> pending) {
    if (steps.isEmpty())
        return;
    // The first step is copied for the timeout message, because the poller's own copy of the list
    // is consumed as steps are taken.
    const Step first = steps.front();
    cw::test::pollUntil(
        [steps, pending]() mutable {
            QWidget* modal = QApplication::activeModalWidget();
            const Step& next = steps.front();
            // Any other modal window, such as a page that ends itself, is passed over by returning
            // false, so the poller checks again later.
            if (!modal || !modal->isVisible() || modal->objectName() != next.window ||
                (next.ready && !next.ready()))
                return false;
            const Step step = steps.takeFirst();
            *pending = int(steps.size());
            // Arming before acting matters: an action may open a nested modal window and block in
            // its loop, and the next poll must already be scheduled to reach that window.
            arm(steps, pending);
            step.act(modal);
            return true;
        },
        10000,
        [first] {
            ADD_FAILURE() << "no window " << first.window.toStdString() << " came up"
                          << (first.ready ? " ready for its step" : "");
        });
}

bool WizardFixture::run(QList<Step> steps, const QString& program) {
    m_host = std::make_unique<TfmMainForm>(program.isEmpty() ? setupProgram() : program);
    bool ended = false;
    QEventLoop loop;
    QObject::connect(m_host.get(), &TfmMainForm::ended, &loop, [&] {
        ended = true;
        loop.quit();
    });
    auto pending = std::make_shared<int>(int(steps.size()));
    arm(steps, pending);
    m_host->show();
    // A run that hangs is ended as the host would end it, so that its pages let go of the loop.
    QTimer::singleShot(30000, &loop, [this] {
        ADD_FAILURE() << "the setup did not end";
        SetupFinished = true;
        m_host->close();
    });
    // If the host has already ended, exec is skipped, because a quit issued before the loop starts
    // would not stop it.
    if (!ended)
        loop.exec();
    EXPECT_EQ(*pending, 0) << "steps left undone";
    return ended;
}

// Packs a program script and, on request, a read-me, with options naming the main program, the
// group and a shortcut; --setup-path makes the fixture's target the proposed folder.
void WizardFixture::makeProduct(bool withReadme) {
    addSource(QStringLiteral("tallyo"), "#!/bin/sh\necho \"$PWD\" > started\n");
    if (withReadme)
        addSource(QStringLiteral("Readme.txt"), "read me");
    makePackage({QStringLiteral("--name=Cashwren"), QStringLiteral("--version=1.0"),
                 QStringLiteral("--main=\\tallyo"), QStringLiteral("--setup-path=") + target(),
                 QStringLiteral("--group=Cashwren"), QStringLiteral("--shortcut=Cashwren=\\tallyo")});
}
