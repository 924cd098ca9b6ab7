/*
 * The invisible host that runs the setup. The constructor makes all six pages, and the first
 * showing leaves the start-up tests and the reading of the record to FormShow. After that, each
 * page is shown by a posted WM_SETUP_PAGE event, and its result posts the next. m_current holds
 * the running page so closeEvent can end it, and m_ended stops any further page. SetupFinished,
 * shared with the pages, decides whether closing asks first.
 */
#include "setup/uMainForm.h"

#include "setup/MessageBoxes.h"
#include "setup/PackageReader.h"
#include "setup/uFinish.h"
#include "setup/uInstall.h"
#include "setup/uPrepare.h"
#include "setup/uSetPath.h"
#include "setup/uSetProgramGroup.h"
#include "setup/uWelcome.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

bool SetupFinished = false;

TfmMainForm::TfmMainForm(const QString& programPath)
    : QWidget(nullptr, Qt::FramelessWindowHint), m_companions(SetupCompanions::of(programPath)) {
    setObjectName(QStringLiteral("fmMainForm"));
    // Reset here, as the flag is global rather than part of the host.
    SetupFinished = false;
    // A borderless window of zero size at the screen's centre, so the pages, which centre over
    // their parent, appear mid-screen.
    setFixedSize(0, 0);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center());
    fmWelcome = new TfmWelcome(this);
    fmSetPath = new TfmSetPath(this);
    fmSetProgramGroup = new TfmSetProgramGroup(this);
    fmPrepare = new TfmPrepare(this);
    fmInstall = new TfmInstall(this);
    fmFinish = new TfmFinish(this);
}

TfmMainForm::~TfmMainForm() = default;

void TfmMainForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The tests run once the window is up, outside the toolkit's show handling, so that a failure
    // can close the window.
    if (!m_started) {
        // Set first, so later showings do not run the tests again.
        m_started = true;
        QTimer::singleShot(0, this, &TfmMainForm::FormShow);
    }
}

void TfmMainForm::FormShow() {
    if (!startupTestsPass()) {
        // Set so that the close below asks no abort question and the program simply ends.
        SetupFinished = true;
        close();
        return;
    }
    Info = ReadSetupConfig(m_companions.ConfigPath);
    postPage(0);
}

bool TfmMainForm::startupTestsPass() {
    const QString missing = QStringLiteral("安装文件“%1”不存在，请检查！");
    // The checks stop at the first failure, in this order: package file, configuration file, then
    // the package signature.
    if (!QFileInfo(m_companions.PackagePath).isFile()) {
        MsgInfo(missing.arg(m_companions.PackagePath), 0);
        return false;
    }
    if (!QFileInfo(m_companions.ConfigPath).isFile()) {
        MsgInfo(missing.arg(m_companions.ConfigPath), 0);
        return false;
    }
    if (!VerifyPackageSignature(m_companions.PackagePath)) {
        MsgInfo(DamagedPackageMessage(m_companions.PackagePath), 0);
        return false;
    }
    return true;
}

void TfmMainForm::postPage(int number) {
    // Posting lets the ended page's exec return to the event loop before the next page's exec
    // starts.
    QCoreApplication::postEvent(this, new SetupPageEvent(number));
}

SetupPage* TfmMainForm::page(int number) const {
    const QList<SetupPage*> pages{fmWelcome, fmSetPath, fmSetProgramGroup, fmPrepare, fmInstall, fmFinish};
    // Numbers outside 0 to 5 give null, which showPage ignores.
    return number >= 0 && number < pages.size() ? pages.at(number) : nullptr;
}

void TfmMainForm::customEvent(QEvent* event) {
    if (event->type() == WM_SETUP_PAGE)
        showPage(static_cast<SetupPageEvent*>(event)->wParam);
}

void TfmMainForm::showPage(int number) {
    SetupPage* shown = page(number);
    if (!shown || m_ended)
        return;
    m_current = shown;
    // exec runs a nested event loop; closeEvent may run inside it and end this page.
    const int result = shown->exec();
    m_current = nullptr;
    // Once the host has ended, nothing more is shown, whatever the page returned.
    if (m_ended)
        return;
    // Next and Back move one page on or back; the welcome page has no Back, the installation
    // page none either, and after the finish page nothing follows.
    if (result == prNext && number < 5)
        postPage(number + 1);
    else if (result == prBack && number >= 1 && number <= 3)
        postPage(number - 1);
}

void TfmMainForm::closeEvent(QCloseEvent* event) {
    // Until SetupFinished is set, the abort question decides; answering no ignores the close and
    // leaves the current page open.
    if (!SetupFinished &&
        !MsgAsk(QStringLiteral("安装还没有完成，是否要中止吗？"), 0, QStringLiteral("安装中止"))) {
        event->ignore();
        return;
    }
    event->accept();
    m_ended = true;
    // Ends the page whose exec is still running, so showPage can return. main turns the ended
    // signal into a queued quit.
    if (m_current)
        m_current->endForHost();
    emit ended();
}
