#include "updater/uMain.h"

#include "platform/core/AppPaths.h"
#include "platform/core/InstanceRegistry.h"
#include "platform/widgets/MessageBox.h"
#include "tests/support/Files.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ShownTexts.h"
#include "tests/support/TempInstall.h"
#include "tests/updater/TestReleaseKey.h"
#include "tests/updater/UpdateServer.h"
#include "tests/updater/Waiting.h"
#include "updater/HttpClient.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using updater_test::waitUntil;

namespace {

using cw::test::contentOf;

// The installed program before the update: the build's version, and a mark when it is started.
const QByteArray kOldProgram =
    TestReleaseKey::stampedProgram(QStringLiteral(CW_PROGRAM_VERSION), "old-program-started");
const QString kNewVersion = QStringLiteral(CW_NEW_VERSION);
const QString kTitle = QStringLiteral("下载更新");
const QString kRestarting = QStringLiteral("\r升级未完成，将重新启动原来的程序。");

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// An installation with the updater's folder "download" beside the installed program, an
// update.ini there that points the updater at a server of the test's own, and that server
// serving a small program of a newer version, signed with the test's release key together with
// its statement.
class UpdaterWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        QGuiApplication::setApplicationDisplayName(kTitle);
        ASSERT_TRUE(registry.isValid());
        cw::InstanceRegistry::setRootOverride(registry.path());
        ASSERT_TRUE(QDir().mkpath(updaterFolder()));
        cw::AppPaths::setAppFolderOverride(updaterFolder());
        installProgram(kOldProgram);
        newProgram = contentOf(QStringLiteral(CW_NEW_MAIN_PROGRAM));
        ASSERT_TRUE(server.start());
        server.setReply(QStringLiteral("/tallyo.exe"), {newProgram});
        server.setReply(QStringLiteral("/tallyo.exe.sig"), {TestReleaseKey::sign(newProgram)});
        server.setReply(QStringLiteral("/tallyo.exe.release"),
                        {TestReleaseKey::statement(kNewVersion, newProgram)});
        writeFile(updaterFolder() + QStringLiteral("update.ini"),
                  "[Update]\nUrl=" + server.url(QStringLiteral("/tallyo.exe")).toEncoded() + '\n');
        cw::MessageBox::clearShown();
    }
    void TearDown() override {
        form.reset();
        cw::InstanceRegistry::setRootOverride(QString());
    }

    QString updaterFolder() const { return install.folder() + QStringLiteral("download/"); }
    QString installedPath() const { return install.folder() + QStringLiteral("tallyo"); }
    QString downloadedPath() const { return updaterFolder() + QStringLiteral("tallyo"); }
    QString startedMarker() const { return install.folder() + QStringLiteral("new-program-started"); }
    // Written by the old program when started again, holding the folder it was started in.
    QString oldStartedMarker() const { return install.folder() + QStringLiteral("old-program-started"); }
    QStringList updaterFiles() const {
        QStringList files = QDir(updaterFolder()).entryList(QDir::Files | QDir::Hidden);
        files.sort();
        return files;
    }

    void installProgram(const QByteArray& bytes) {
        writeFile(installedPath(), bytes);
        QFile::setPermissions(installedPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                   QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    }

    // Shows the window and waits until it knows the size or has said why not.
    void showForm() {
        form = std::make_unique<TForm1>();
        form->show();
        ASSERT_TRUE(
            waitUntil([&] { return !form->Label1->text().isEmpty() || !cw::MessageBox::shown().isEmpty(); }));
    }
    // The update runs inside the click, as it does for a person.
    void press() { QTest::mouseClick(form->btn1, Qt::LeftButton); }

    QStringList boxes() const { return cw::test::shownTexts(); }

    // A process registered as a running copy of `program`, as a main program registers; killed
    // when the test ends.
    std::unique_ptr<QProcess, void (*)(QProcess*)> startRunningCopy(const QString& program) {
        std::unique_ptr<QProcess, void (*)(QProcess*)> process(new QProcess, [](QProcess* p) {
            p->kill();
            p->waitForFinished();
            delete p;
        });
        process->start(QStringLiteral(CW_INSTANCE_HELPER),
                       {registry.path(), QStringLiteral("TfmMain_TY"), program});
        EXPECT_TRUE(process->waitForReadyRead(30000));
        EXPECT_EQ(process->readLine().trimmed(), QByteArray("registered"));
        return process;
    }

    // The update did not go ahead: the download is disabled, the window gone, and the program
    // the person had is running again, started in its own folder.
    void expectTheOldProgramBack() {
        EXPECT_EQ(contentOf(installedPath()), kOldProgram);
        EXPECT_FALSE(form->btn1->isEnabled());
        EXPECT_FALSE(form->isVisible());
        ASSERT_TRUE(waitUntil([&] { return QFile::exists(oldStartedMarker()); }));
        EXPECT_EQ(QDir(QString::fromLocal8Bit(contentOf(oldStartedMarker()).trimmed())),
                  QDir(install.folder()));
        EXPECT_FALSE(QFile::exists(startedMarker()));
    }

    cw::test::TempInstall install;
    QTemporaryDir registry;
    UpdateServer server;
    QByteArray newProgram;
    std::unique_ptr<TForm1> form;
};

TEST_F(UpdaterWindowTest, ShowsTheAddressAndTheSizeFromContentLength) {
    showForm();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("下载文件"));
    EXPECT_EQ(form->Label4->text(), server.url(QStringLiteral("/tallyo.exe")).toString());
    EXPECT_EQ(form->Label1->text(), QStringLiteral("共：%1  字节").arg(newProgram.size()));
    EXPECT_EQ(form->Label2->text(), QStringLiteral("已下载：0  字节"));
    EXPECT_EQ(form->ProgressBar1->minimum(), 0);
    EXPECT_EQ(form->ProgressBar1->maximum(), newProgram.size());
    EXPECT_EQ(form->btn1->text(), QStringLiteral("点击开始下载"));
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_TRUE(form->btn1->isEnabled());
    EXPECT_EQ(server.requests(),
              (QStringList{QStringLiteral("HEAD /tallyo.exe"), QStringLiteral("GET /tallyo.exe.release")}));
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_FALSE(QFile::exists(oldStartedMarker()));
}

TEST_F(UpdaterWindowTest, WithoutContentLengthTheSizeIsZero) {
    UpdateServer::Reply reply{newProgram};
    reply.contentLength = false;
    server.setReply(QStringLiteral("/tallyo.exe"), reply);
    showForm();
    EXPECT_EQ(form->Label1->text(), QStringLiteral("共：0  字节"));
    EXPECT_EQ(form->ProgressBar1->minimum(), 0);
    EXPECT_EQ(form->ProgressBar1->maximum(), 0);
}

// No server: the download cannot go ahead, and the person gets the program they had.
TEST_F(UpdaterWindowTest, ARefusedConnectionDisablesTheDownloadAndStartsTheOldProgramAgain) {
    const quint16 port = server.url(QString()).port();
    server.stop();
    showForm();
    const QString refused = QStringLiteral("无法连接到服务器 127.0.0.1:%1：连接被拒绝").arg(port);
    ASSERT_EQ(boxes(), QStringList{refused + kRestarting});
    const cw::MessageRequest& box = cw::MessageBox::shown().first();
    EXPECT_EQ(box.caption, kTitle);
    EXPECT_EQ(box.icon, cw::MessageIcon::None);
    EXPECT_EQ(box.buttons, cw::MessageButtons::Ok);
    EXPECT_TRUE(form->Label1->text().isEmpty());
    EXPECT_TRUE(form->Label2->text().isEmpty());
    EXPECT_EQ(form->ProgressBar1->maximum(), 100);
    expectTheOldProgramBack();
}

// The person kept the main program open: the update cannot go ahead, and no second copy is
// started beside the one still running.
TEST_F(UpdaterWindowTest, AMainProgramStillRunningIsNotStartedASecondTime) {
    auto running = startRunningCopy(updaterFolder() + QStringLiteral("../tallyo"));
    const quint16 port = server.url(QString()).port();
    server.stop();
    showForm();
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("无法连接到服务器 127.0.0.1:%1：连接被拒绝").arg(port)});
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->btn1->isEnabled());
    EXPECT_FALSE(waitUntil([&] { return QFile::exists(oldStartedMarker()); }, 1000));
}

// The same program installed in another folder and running there is another program: it neither
// keeps this one from coming back nor is ended by this update.
TEST_F(UpdaterWindowTest, ACopyInstalledElsewhereDoesNotKeepTheProgramFromComingBack) {
    QTemporaryDir elsewhere;
    auto other = startRunningCopy(elsewhere.filePath(QStringLiteral("tallyo")));
    const quint16 port = server.url(QString()).port();
    server.stop();
    showForm();
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("无法连接到服务器 127.0.0.1:%1：连接被拒绝").arg(port) +
                                   kRestarting});
    expectTheOldProgramBack();
    EXPECT_EQ(other->state(), QProcess::Running);
}

TEST_F(UpdaterWindowTest, ACopyInstalledElsewhereKeepsRunningThroughTheUpdate) {
    QTemporaryDir elsewhere;
    auto other = startRunningCopy(elsewhere.filePath(QStringLiteral("tallyo")));
    showForm();
    press();
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(contentOf(installedPath()), newProgram);
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(startedMarker()); }));
    EXPECT_EQ(other->state(), QProcess::Running);
}

// Closed while the statement is still awaited: the request ends, no box, the old program back.
TEST_F(UpdaterWindowTest, ClosingWhileTheStatementIsAwaitedEndsQuietly) {
    UpdateServer::Reply silent;
    silent.silent = true;
    server.setReply(QStringLiteral("/tallyo.exe.release"), silent);
    form = std::make_unique<TForm1>();
    // The request runs inside the window's handler: the close comes from the event loop meanwhile.
    server.onRequest = [&](const QString& request) {
        if (request == u"GET /tallyo.exe.release")
            QTimer::singleShot(0, form.get(), [&] { form->close(); });
    };
    form->show();
    ASSERT_TRUE(waitUntil(
        [&] { return server.count(QStringLiteral("GET /tallyo.exe.release")) == 1 && !form->isVisible(); }));
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_TRUE(form->Label1->text().isEmpty());
    expectTheOldProgramBack();
}

// The person closes the window instead of updating: the program they had comes back.
TEST_F(UpdaterWindowTest, ClosingBeforeTheDownloadStartsTheOldProgramAgain) {
    showForm();
    form->close();
    EXPECT_TRUE(boxes().isEmpty());
    expectTheOldProgramBack();
    EXPECT_EQ(server.count(QStringLiteral("GET /tallyo.exe")), 0);
}

TEST_F(UpdaterWindowTest, ASignedUpdateReplacesTheInstalledProgramAndStartsIt) {
    showForm();
    press();
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(contentOf(installedPath()), newProgram);
    EXPECT_EQ(contentOf(downloadedPath()), newProgram);
    EXPECT_TRUE(QFileInfo(installedPath()).isExecutable());
    // Nothing else is left behind in the updater's folder.
    EXPECT_EQ(updaterFiles(), (QStringList{QStringLiteral("tallyo"), QStringLiteral("update.ini")}));
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(startedMarker()); }));
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(QFile::exists(oldStartedMarker()));
    EXPECT_EQ(server.requests(),
              (QStringList{QStringLiteral("HEAD /tallyo.exe"), QStringLiteral("GET /tallyo.exe.release"),
                           QStringLiteral("GET /tallyo.exe.sig"), QStringLiteral("GET /tallyo.exe")}));
}

TEST_F(UpdaterWindowTest, AnInstalledProgramThatCannotBeWrittenIsNotReplaced) {
    QFile::setPermissions(installedPath(),
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser);
    showForm();
    press();
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("复制文件失败,请重新进行升级!") + kRestarting});
    expectTheOldProgramBack();
    // The verified download stays, as after any update.
    EXPECT_EQ(contentOf(downloadedPath()), newProgram);
}

TEST_F(UpdaterWindowTest, ASecondPressDuringTheDownloadIsIgnoredAndTheProgressMoves) {
    UpdateServer::Reply slow{newProgram};
    slow.trickleMs = 250;
    server.setReply(QStringLiteral("/tallyo.exe"), slow);
    showForm();

    QString labelMeanwhile;
    int progressMeanwhile = -1;
    QTimer::singleShot(1600, form.get(), [&] {
        labelMeanwhile = form->Label2->text();
        progressMeanwhile = form->ProgressBar1->value();
        QTest::mouseClick(form->btn1, Qt::LeftButton);
    });
    press();

    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(server.count(QStringLiteral("GET /tallyo.exe")), 1);
    EXPECT_EQ(server.count(QStringLiteral("GET /tallyo.exe.sig")), 1);
    EXPECT_GT(progressMeanwhile, 0);
    EXPECT_LT(progressMeanwhile, newProgram.size());
    EXPECT_EQ(labelMeanwhile, QStringLiteral("已下载：%1 字节").arg(progressMeanwhile));
    EXPECT_EQ(contentOf(installedPath()), newProgram);
}

TEST_F(UpdaterWindowTest, ClosingDuringTheDownloadEndsItQuietlyAndStartsTheOldProgramAgain) {
    UpdateServer::Reply slow{newProgram};
    slow.trickleMs = 250;
    server.setReply(QStringLiteral("/tallyo.exe"), slow);
    showForm();
    QTimer::singleShot(700, form.get(), [&] { form->close(); });
    press();

    EXPECT_TRUE(boxes().isEmpty());
    expectTheOldProgramBack();
    EXPECT_EQ(updaterFiles(), QStringList{QStringLiteral("update.ini")});
}

// Two copies of the real main program, started from the installation under the offscreen
// platform; both must be gone before the first byte of the update is asked for.
TEST_F(UpdaterWindowTest, RunningMainProgramsAreEndedBeforeTheDownload) {
    installProgram(contentOf(QStringLiteral(CW_TALLYO)));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), registry.path());
    environment.insert(QStringLiteral("CW_MESSAGE_LOG"), install.folder() + QStringLiteral("messages.log"));
    std::vector<std::unique_ptr<QProcess>> running;
    for (int i = 0; i < 2; ++i) {
        running.push_back(std::make_unique<QProcess>());
        running.back()->setProcessEnvironment(environment);
        running.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        running.back()->start(installedPath(), {});
        ASSERT_TRUE(running.back()->waitForStarted());
    }
    ASSERT_TRUE(waitUntil(
        [] { return cw::InstanceRegistry::enumerate(QStringLiteral("TfmMain_TY")).size() == 2; }, 60000));

    showForm();
    int runningAtFirstDownload = -1;
    server.onRequest = [&](const QString& request) {
        if (request.startsWith(u"GET") && runningAtFirstDownload < 0)
            runningAtFirstDownload =
                int(cw::InstanceRegistry::enumerate(QStringLiteral("TfmMain_TY")).size());
    };
    press();

    EXPECT_EQ(runningAtFirstDownload, 0);
    for (auto& process : running) {
        EXPECT_TRUE(process->state() == QProcess::NotRunning || process->waitForFinished(10000));
        EXPECT_EQ(process->exitStatus(), QProcess::CrashExit);
    }
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(contentOf(installedPath()), newProgram);
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(startedMarker()); }));
}

// A release that is not exactly what we signed, not newer than the installed program, or a
// download cut short, is refused: the installed program stays and is started again, and nothing
// unchecked is left in the updater's folder. What the statement or a missing signature refuses
// is refused before the program is fetched.
struct Refusal {
    const char* name;
    std::function<void(UpdateServer&, const QByteArray& program)> serve;
    QString message;
    bool fetched = true;
};

// Names the case in test listings, instead of the bytes of the object.
void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

class UpdaterRefusalTest : public UpdaterWindowTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(UpdaterRefusalTest, TheInstalledProgramStaysAndNothingStarts) {
    GetParam().serve(server, newProgram);
    showForm();
    press();
    QString expected = GetParam().message;
    expected.replace(QStringLiteral("%size"), QString::number(newProgram.size()))
        .replace(QStringLiteral("%half"), QString::number(newProgram.size() / 2));
    EXPECT_EQ(boxes(), QStringList{expected + kRestarting});
    expectTheOldProgramBack();
    EXPECT_EQ(updaterFiles(), QStringList{QStringLiteral("update.ini")});
    EXPECT_EQ(server.count(QStringLiteral("GET /tallyo.exe")) > 0, GetParam().fetched);
}

const QString kNotSigned = QStringLiteral("升级文件未通过签名验证,不能升级,原程序未改动!\r");
const QString kStatementNotSigned =
    QStringLiteral("升级文件的版本声明未通过签名验证,不能升级,原程序未改动!\r");

// Serves `program`, signed and stated as release `version`, as an attacker who kept an old
// release of ours would.
void serveRelease(UpdateServer& s, const QString& version, const QByteArray& program) {
    s.setReply(QStringLiteral("/tallyo.exe"), {program});
    s.setReply(QStringLiteral("/tallyo.exe.sig"), {TestReleaseKey::sign(program)});
    s.setReply(QStringLiteral("/tallyo.exe.release"), {TestReleaseKey::statement(version, program)});
}

INSTANTIATE_TEST_SUITE_P(
    Releases, UpdaterRefusalTest,
    ::testing::Values(
        Refusal{"SignedByAnotherKey",
                [](UpdateServer& s, const QByteArray& p) {
                    s.setReply(QStringLiteral("/tallyo.exe.sig"), {TestReleaseKey::signWithAnotherKey(p)});
                },
                kNotSigned + QStringLiteral("文件的签名不正确，文件不是本产品发布的版本或已被改动")},
        Refusal{"ChangedAfterSigning",
                [](UpdateServer& s, QByteArray p) {
                    p[p.size() / 2] = char(p[p.size() / 2] ^ 1);
                    s.setReply(QStringLiteral("/tallyo.exe"), {p});
                },
                kNotSigned + QStringLiteral("文件的签名不正确，文件不是本产品发布的版本或已被改动")},
        Refusal{"SignatureMissing",
                [](UpdateServer& s, const QByteArray&) { s.remove(QStringLiteral("/tallyo.exe.sig")); },
                QStringLiteral("服务器上没有升级文件的签名,不能升级,原程序未改动!"), false},
        Refusal{"SignatureMalformed",
                [](UpdateServer& s, const QByteArray&) {
                    s.setReply(QStringLiteral("/tallyo.exe.sig"), {"<html>not a signature</html>"});
                },
                kNotSigned + QStringLiteral("签名文件格式不正确")},
        Refusal{"AReplayedOlderRelease",
                [](UpdateServer& s, const QByteArray&) {
                    serveRelease(s, QStringLiteral("0.9"),
                                 TestReleaseKey::stampedProgram(QStringLiteral("0.9"), "older-started"));
                },
                QStringLiteral("服务器上的版本 0.9 不比已安装的版本 %1 新,不能升级,原程序未改动!")
                    .arg(QStringLiteral(CW_PROGRAM_VERSION)),
                false},
        Refusal{"TheSameVersionAgain",
                [](UpdateServer& s, const QByteArray&) {
                    serveRelease(
                        s, QStringLiteral(CW_PROGRAM_VERSION),
                        TestReleaseKey::stampedProgram(QStringLiteral(CW_PROGRAM_VERSION), "same-started"));
                },
                QStringLiteral("服务器上的版本 %1 不比已安装的版本 %1 新,不能升级,原程序未改动!")
                    .arg(QStringLiteral(CW_PROGRAM_VERSION)),
                false},
        Refusal{"AStatementOfAnotherFile",
                [](UpdateServer& s, const QByteArray& p) {
                    s.setReply(QStringLiteral("/tallyo.exe.release"),
                               {TestReleaseKey::statement(kNewVersion, p + "x")});
                },
                QStringLiteral("升级文件与它的版本声明不符,不能升级,原程序未改动!\r"
                               "文件的 SHA-256 摘要与版本声明不符，文件不是本产品发布的版本或已被改动")},
        Refusal{"AStatementSignedByAnotherKey",
                [](UpdateServer& s, const QByteArray& p) {
                    s.setReply(QStringLiteral("/tallyo.exe.release"),
                               {TestReleaseKey::statementWithAnotherKey(kNewVersion, p)});
                },
                kStatementNotSigned + QStringLiteral("版本声明的签名不正确，它不是本产品发布的或已被改动"),
                false},
        Refusal{"StatementMissing",
                [](UpdateServer& s, const QByteArray&) { s.remove(QStringLiteral("/tallyo.exe.release")); },
                QStringLiteral("服务器上没有升级文件的版本声明,不能升级,原程序未改动!"), false},
        Refusal{"BodyCutShort",
                [](UpdateServer& s, const QByteArray& p) {
                    UpdateServer::Reply cut{p};
                    cut.cutAfter = p.size() / 2;
                    s.setReply(QStringLiteral("/tallyo.exe"), cut);
                },
                QStringLiteral(
                    "下载文件失败，请重新进行升级!\r下载的文件不完整：收到 %half 字节，应为 %size 字节")}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

} // namespace
