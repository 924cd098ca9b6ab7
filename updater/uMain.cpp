#include "updater/uMain.h"

#include "platform/core/AppPaths.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/VersionStamp.h"
#include "platform/widgets/MessageBox.h"
#include "updater/HttpClient.h"
#include "updater/ReleaseKey.h"
#include "updater/ReleaseSignature.h"
#include "updater/ReleaseStatement.h"
#include "updater/RunningPrograms.h"
#include "updater/UpdateAddress.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace {

const QString kMainProgram = QStringLiteral("tallyo.exe");
const QString kUnchanged = QStringLiteral(",不能升级,原程序未改动!");
// How long a main program that is closing may take to go before it counts as still running.
constexpr int kClosingMs = 3000;
// Every way an update stops short ends with the program the person had, so that they are never
// left without one.
const QString kRestarting = QStringLiteral("\r升级未完成，将重新启动原来的程序。");

QLabel* makeLabel(const QRect& geometry, QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    return label;
}

// A progress bar counts in int; a program file never comes near its end, but a server could
// claim anything.
int progressValue(qint64 bytes) {
    return int(std::clamp<qint64>(bytes, 0, std::numeric_limits<int>::max()));
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("下载文件"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    QFont designFont(QStringLiteral("MS Sans Serif"));
    designFont.setPixelSize(11);
    setFont(designFont);
    setFixedSize(360, 110);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    Label4 = makeLabel(QRect(9, 3, 350, 13), this, "Label4");
    Label1 = makeLabel(QRect(9, 24, 350, 13), this, "Label1");
    Label2 = makeLabel(QRect(9, 41, 350, 13), this, "Label2");

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(8, 61, 344, 17);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setAccessibleName(QStringLiteral("下载进度"));

    btn1 = new QPushButton(QStringLiteral("点击开始下载"), this);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn1->setGeometry(104, 83, 152, 25);

    Label3 = makeLabel(QRect(9, 93, 0, 13), this, "Label3");
    Label3->lower(); // under the button, which it would otherwise cover

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    NMHTTP1 = new HttpClient(this);
    NMHTTP1->setObjectName(QStringLiteral("NMHTTP1"));

    connect(btn1, &QPushButton::clicked, this, &TForm1::btn1Click);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
}

TForm1::~TForm1() = default;

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // Once the window is on the screen: the size request waits for the server meanwhile.
    QTimer::singleShot(0, this, &TForm1::FormShow);
}

// Leaving while a request runs ends the request; the window goes once its handler is done. The
// updater never ends without starting the main program, the new one or the one it had.
void TForm1::closeEvent(QCloseEvent* event) {
    if (m_updating || NMHTTP1->isBusy()) {
        m_closeWhenDone = true;
        NMHTTP1->cancel();
        event->ignore();
        return;
    }
    btn1->setEnabled(false);
    if (!m_mainStarted)
        StartMainProgram();
    QWidget::closeEvent(event);
}

void TForm1::FormShow() {
    const QString folder = cw::AppPaths::appFolder();
    DownloadedPath = folder + cw::AppPaths::localPath(kMainProgram);
    InstalledPath = folder + cw::AppPaths::localPath(QStringLiteral("..\\") + kMainProgram);
    UpdateUrl = UpdateAddress::forFolder(folder);
    Label4->setText(UpdateUrl.toString());

    qint64 length = 0;
    const cw::Status s = NMHTTP1->head(UpdateUrl, &length);
    // Known before the person waits for a download: whether the release is one to install.
    const bool ready = s && !m_closeWhenDone && ReadStatement() && CheckVersion();
    if (m_closeWhenDone) {
        close();
        return;
    }
    if (!ready) {
        if (!s)
            Fail(s.message());
        GiveUp();
        return;
    }
    Label1->setText(QStringLiteral("共：") + QString::number(length) + QStringLiteral("  字节"));
    Label2->setText(QStringLiteral("已下载：0  字节"));
    ProgressBar1->setRange(0, progressValue(length));
}

void TForm1::btn1Click() {
    // The update runs inside this handler while the event loop keeps going, so the button can be
    // pressed again meanwhile, or while the size request still waits; such a press is ignored.
    if (m_updating || NMHTTP1->isBusy())
        return;
    m_updating = true;
    m_updated = UpdateMainProgram();
    m_updating = false;
    if (m_updated)
        close();
    else
        GiveUp();
}

void TForm1::Timer1Timer() {
    const qint64 received = NMHTTP1->bytesReceived();
    ProgressBar1->setValue(progressValue(received));
    Label2->setText(QStringLiteral("已下载：") + QString::number(received) + QStringLiteral(" 字节"));
}

// True once the new program is in place; otherwise the reason is kept for GiveUp.
bool TForm1::UpdateMainProgram() {
    if (!EndRunningMainProgram()) {
        // A copy that could not be ended is still there: none is started beside it.
        m_mainStarted = true;
        return false;
    }
    Timer1->start();
    // Both files keep names of their own until the signature is known to be ours: nothing that
    // was not checked ever lies under the program's name.
    const QString release = DownloadedPath + QStringLiteral(".download");
    const QString signature = release + QStringLiteral(".sig");
    const bool downloaded = DownloadRelease(release, signature);
    const cw::Status placed =
        downloaded ? cw::AtomicFile::moveOver(release, DownloadedPath) : cw::Status::ok();
    QFile::remove(release);
    QFile::remove(signature);
    if (!downloaded)
        return false;
    if (!placed) {
        Fail(QStringLiteral("下载文件失败，请重新进行升级!\r") + placed.message());
        return false;
    }
    // Asked again of the program about to be replaced, which may have changed since the window
    // was shown.
    if (!CheckVersion())
        return false;
    if (!ReplaceInstalledProgram()) {
        Fail(QStringLiteral("复制文件失败,请重新进行升级!"));
        return false;
    }
    return true;
}

bool TForm1::EndRunningMainProgram() {
    const cw::Status s = RunningPrograms::endAll(QLatin1String(kMainWindowClass), InstalledPath);
    if (!s)
        Fail(s.message());
    return s.isOk();
}

// The signature comes first: it is small, and without it the program is not worth fetching.
bool TForm1::DownloadRelease(const QString& release, const QString& signature) {
    cw::Status s = NMHTTP1->download(UpdateAddress::signatureOf(UpdateUrl), signature);
    if (!s) {
        Fail(NMHTTP1->lastStatus() == 404
                 ? QStringLiteral("服务器上没有升级文件的签名,不能升级,原程序未改动!")
                 : QStringLiteral("下载文件失败，请重新进行升级!\r") + s.message());
        return false;
    }
    s = NMHTTP1->download(UpdateUrl, release);
    if (!s) {
        Fail(QStringLiteral("下载文件失败，请重新进行升级!\r") + s.message());
        return false;
    }
    if (!QFileInfo::exists(release)) {
        Fail(QStringLiteral("下载文件失败,请重新进行升级!"));
        return false;
    }
    s = ReleaseSignature::verify(release, signature, ReleasePublicKey());
    if (!s) {
        Fail(QStringLiteral("升级文件未通过签名验证,不能升级,原程序未改动!\r") + s.message());
        return false;
    }
    s = m_statement.covers(release);
    if (!s) {
        Fail(QStringLiteral("升级文件与它的版本声明不符") + kUnchanged + QStringLiteral("\r") + s.message());
        return false;
    }
    return true;
}

// The statement is read from a file of its own, removed at once: only what it says is kept.
bool TForm1::ReadStatement() {
    const QString path = DownloadedPath + QStringLiteral(".download.release");
    const cw::Status downloaded = NMHTTP1->download(UpdateAddress::statementOf(UpdateUrl), path);
    const cw::Status read =
        downloaded ? ReleaseStatement::read(path, ReleasePublicKey(), &m_statement) : downloaded;
    QFile::remove(path);
    if (!downloaded)
        Fail(NMHTTP1->lastStatus() == 404
                 ? QStringLiteral("服务器上没有升级文件的版本声明") + kUnchanged
                 : QStringLiteral("下载文件失败，请重新进行升级!\r") + downloaded.message());
    else if (!read)
        Fail(QStringLiteral("升级文件的版本声明未通过签名验证") + kUnchanged + QStringLiteral("\r") +
             read.message());
    return read.isOk();
}

// The installed version comes from the installed program's own file, never from the network; a
// program from before version stamps is older than every release that has a statement.
bool TForm1::CheckVersion() {
    QString installed;
    if (QFileInfo::exists(InstalledPath)) {
        if (const cw::Status s = cw::VersionStamp::read(InstalledPath, &installed); !s) {
            Fail(s.message() + kUnchanged);
            return false;
        }
    }
    if (!installed.isEmpty() && cw::VersionStamp::compare(m_statement.version, installed) <= 0) {
        Fail(QStringLiteral("服务器上的版本 %1 不比已安装的版本 %2 新").arg(m_statement.version, installed) +
             kUnchanged);
        return false;
    }
    return true;
}

void TForm1::Fail(const QString& text) {
    m_failure = text;
}

void TForm1::GiveUp() {
    btn1->setEnabled(false);
    if (!m_mainStarted && MainProgramStillRunning())
        m_mainStarted = true;
    if (!m_failure.isEmpty())
        ShowMessage(m_mainStarted ? m_failure : m_failure + kRestarting);
    m_failure.clear();
    close();
}

// The installed program, new or as it was, started from its own folder.
void TForm1::StartMainProgram() {
    m_mainStarted = true;
    if (InstalledPath.isEmpty() || (!m_updated && MainProgramStillRunning()))
        return;
    if (!QProcess::startDetached(InstalledPath, {}, QFileInfo(InstalledPath).absolutePath()))
        ShowMessage(QStringLiteral("运行文件失败,请手动运行!"));
}

// A copy of this installation still running is the program the person had (they kept it open):
// none is started beside it. Copies installed in other folders are other programs and never
// stand in for it. One that is closing is given a moment to go.
bool TForm1::MainProgramStillRunning() const {
    QElapsedTimer waited;
    waited.start();
    while (!RunningPrograms::running(QLatin1String(kMainWindowClass), InstalledPath).isEmpty()) {
        if (waited.elapsed() >= kClosingMs)
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(50);
    }
    return false;
}

bool TForm1::ReplaceInstalledProgram() {
    const QFileInfo installed(InstalledPath);
    const bool existed = installed.exists();
    // A program file marked read-only stays as it is, as a plain copy over it would fail; its
    // owner's write permission tells, also for an administrator whom nothing stops.
    if (existed && (!installed.isWritable() || !installed.permissions().testFlag(QFile::WriteOwner)))
        return false;
    // Atomic: the installed program is the old one or the whole new one, never half of each. The
    // new file keeps the old one's permissions; a first installation gets the usual ones.
    if (!cw::AtomicFile::copyOver(DownloadedPath, InstalledPath))
        return false;
    if (!existed)
        QFile::setPermissions(InstalledPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                 QFile::ReadUser | QFile::WriteUser | QFile::ExeUser |
                                                 QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                 QFile::ExeOther);
    return true;
}

// Once the person has asked to leave, the outcome of the request they ended needs no box.
void TForm1::ShowMessage(const QString& text) {
    if (m_closeWhenDone)
        return;
    cw::MessageRequest request;
    request.text = text;
    request.caption = QGuiApplication::applicationDisplayName();
    request.icon = cw::MessageIcon::None;
    request.owner = this;
    cw::MessageBox::show(request);
}
