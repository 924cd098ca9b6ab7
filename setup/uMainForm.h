#pragma once

#include "setup/SetupCompanions.h"
#include "setup/SetupInfo.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

class SetupPage;
class TfmWelcome;
class TfmSetPath;
class TfmSetProgramGroup;
class TfmPrepare;
class TfmInstall;
class TfmFinish;

// False until the setup may end without asking: after a failed start-up test, after a successful
// installation and when the finish page closes.
extern bool SetupFinished;

// Shows page wParam; posted to the host, so that pages are never shown from inside another.
inline const QEvent::Type WM_SETUP_PAGE = QEvent::Type(QEvent::User + 100);

class SetupPageEvent final : public QEvent {
public:
    explicit SetupPageEvent(int page) : QEvent(WM_SETUP_PAGE), wParam(page) {}
    const int wParam;
};

// The host window: never seen (no border, no size, centred on the screen), it owns the pages and
// drives them one after the other. When shown it checks the package and configuration beside the
// setup program, reads the setup record and posts the welcome page; each page's result posts the
// next one. Closing it before the setup has finished asks whether to abort. It announces ended()
// once it has closed, which ends the program.
class TfmMainForm final : public QWidget {
    Q_OBJECT
public:
    // `programPath` is the setup program whose companion files are used.
    explicit TfmMainForm(const QString& programPath = QCoreApplication::applicationFilePath());
    ~TfmMainForm() override;

    const SetupCompanions& companions() const { return m_companions; }
    void postPage(int page);

    SetupInfo Info;
    TfmWelcome* fmWelcome;
    TfmSetPath* fmSetPath;
    TfmSetProgramGroup* fmSetProgramGroup;
    TfmPrepare* fmPrepare;
    TfmInstall* fmInstall;
    TfmFinish* fmFinish;

signals:
    void ended();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    void FormShow();
    bool startupTestsPass();
    void showPage(int page);
    SetupPage* page(int number) const;

    SetupCompanions m_companions;
    SetupPage* m_current = nullptr;
    bool m_started = false;
    bool m_ended = false;
};
