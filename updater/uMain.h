#pragma once

#include "updater/ReleaseStatement.h"

#include <QString>
#include <QUrl>
#include <QWidget>

class HttpClient;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// The updater's only window. Shown, it asks the update server for the size of the newest main
// program and for the release's signed statement, and goes on only when the statement is ours
// and names a version newer than the one stamped into the installed program. Its button ends
// every running main program, downloads the new one together with its signature into the
// updater's folder, and only when the signature is ours and the file is the one the statement
// describes puts it in place of the installed program. Every failure is shown in a plain box
// captioned with the application's title and leaves the installed program untouched; the button
// is then disabled and the window closes. Whenever the window closes (done, failed, or closed by
// the person), the installed program is started from its folder: the new one after an update,
// the one the person had otherwise, unless a copy of it is still running. A press while an
// update or the size request runs is ignored. Closing the window meanwhile ends the request and
// then the window.
class TForm1 final : public QWidget {
    Q_OBJECT
public:
    // The name under which the main program's main window registers its running copies.
    static constexpr char kMainWindowClass[] = "TfmMain_TY";

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The downloaded and verified program in the updater's folder, and the installed one a
    // folder up. Fixed when the window is shown.
    QString DownloadedPath;
    QString InstalledPath;
    QUrl UpdateUrl;

    // Controls, by their design names.
    QLabel* Label4;
    QLabel* Label1;
    QLabel* Label2;
    QProgressBar* ProgressBar1;
    QPushButton* btn1;
    QLabel* Label3;
    QTimer* Timer1;
    HttpClient* NMHTTP1;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void btn1Click();
    void Timer1Timer();
    bool UpdateMainProgram();
    bool EndRunningMainProgram();
    bool DownloadRelease(const QString& release, const QString& signature);
    bool ReplaceInstalledProgram();
    bool ReadStatement();
    bool CheckVersion();
    void StartMainProgram();
    bool MainProgramStillRunning() const;
    // Keeps the reason the update stops; GiveUp tells it, disables the button and closes.
    void Fail(const QString& text);
    void GiveUp();
    void ShowMessage(const QString& text);

    ReleaseStatement m_statement;
    QString m_failure;
    bool m_mainStarted = false; // or left running: never two copies
    bool m_updated = false;
    bool m_shown = false;
    bool m_updating = false;
    bool m_closeWhenDone = false;
};
