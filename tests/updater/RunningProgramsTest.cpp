#include "updater/RunningPrograms.h"

#include "platform/core/FileLock.h"
#include "platform/core/InstanceRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kName = QStringLiteral("TfmMain_TY");

class RunningProgramsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        cw::InstanceRegistry::setRootOverride(root.path());
    }
    void TearDown() override {
        for (auto& process : processes) {
            process->kill();
            process->waitForFinished();
        }
        cw::InstanceRegistry::setRootOverride(QString());
    }

    // The installed program whose copies are ended, and the same program installed elsewhere.
    QString program() const { return root.filePath(QStringLiteral("here/tallyo")); }
    QString programElsewhere() const { return root.filePath(QStringLiteral("elsewhere/tallyo")); }

    // A real process registered under `name` as a copy of `file`; `ignoreTerminate` makes it
    // deaf to SIGTERM (an ignored signal stays ignored across exec).
    QProcess* start(const QString& name = kName, bool ignoreTerminate = false, QString file = QString()) {
        if (file.isEmpty())
            file = program();
        auto process = std::make_unique<QProcess>();
        const QString script = ignoreTerminate
                                   ? QStringLiteral("trap '' TERM; exec \"$0\" \"$1\" \"$2\" \"$3\"")
                                   : QStringLiteral("exec \"$0\" \"$1\" \"$2\" \"$3\"");
        process->start(
            QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"), script, QStringLiteral(CW_INSTANCE_HELPER), root.path(), name, file});
        EXPECT_TRUE(process->waitForReadyRead(30000));
        EXPECT_EQ(process->readLine().trimmed(), QByteArray("registered"));
        processes.push_back(std::move(process));
        return processes.back().get();
    }

    // The wait for the end ran the event loop, which may have told the process object already.
    static bool ended(QProcess& process) {
        return process.state() == QProcess::NotRunning || process.waitForFinished(5000);
    }

    QTemporaryDir root;
    std::vector<std::unique_ptr<QProcess>> processes;
};

// Copies of the same program installed in another folder belong to another installation, which
// this update does not replace: they keep running.
TEST_F(RunningProgramsTest, EveryCopyOfTheInstallationIsEndedOthersAreLeft) {
    QProcess* first = start();
    QProcess* second = start();
    QProcess* other = start(QStringLiteral("AnotherProgram"));
    QProcess* elsewhere = start(kName, false, programElsewhere());
    ASSERT_EQ(cw::InstanceRegistry::enumerate(kName).size(), 3);

    EXPECT_TRUE(RunningPrograms::endAll(kName, program()));
    EXPECT_TRUE(RunningPrograms::running(kName, program()).isEmpty());
    EXPECT_TRUE(ended(*first));
    EXPECT_TRUE(ended(*second));
    EXPECT_EQ(first->exitStatus(), QProcess::CrashExit); // ended by a signal
    EXPECT_EQ(other->state(), QProcess::Running);
    EXPECT_EQ(elsewhere->state(), QProcess::Running);
    EXPECT_EQ(cw::InstanceRegistry::enumerate(kName), QList<qint64>{elsewhere->processId()});
}

TEST_F(RunningProgramsTest, ACopyThatIgnoresTheRequestToEndIsKilled) {
    QProcess* deaf = start(kName, true);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(RunningPrograms::endAll(kName, program(), {300, 3000, 2}));
    EXPECT_GE(clock.elapsed(), 300);
    EXPECT_TRUE(ended(*deaf));
    EXPECT_TRUE(cw::InstanceRegistry::enumerate(kName).isEmpty());
}

TEST_F(RunningProgramsTest, TheCallingProcessIsNeverEnded) {
    cw::InstanceRegistry self(kName, program());
    ASSERT_TRUE(self.isRegistered());
    EXPECT_TRUE(RunningPrograms::endAll(kName, program(), {100, 100, 1}));
    EXPECT_TRUE(self.isRegistered());
}

// A registration whose process survives every signal: an ended process that nobody has reaped
// yet (a zombie) keeps its id, and here its registration is held by this test. The search gives
// up within its bound and says which copy it could not end.
TEST_F(RunningProgramsTest, ACopyThatCannotBeEndedIsReportedWithinTheBound) {
    const pid_t zombie = ::fork();
    ASSERT_GE(zombie, 0);
    if (zombie == 0)
        ::_exit(0);
    const QString dir = cw::InstanceRegistry::folder(kName);
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString file = dir + QLatin1Char('/') + QString::number(zombie);
    QFile registration(file);
    ASSERT_TRUE(registration.open(QIODevice::WriteOnly));
    registration.write(program().toUtf8());
    registration.close();
    cw::FileLock held;
    ASSERT_TRUE(held.tryLock(file, cw::FileLock::Mode::Exclusive));

    QElapsedTimer clock;
    clock.start();
    const cw::Status s = RunningPrograms::endAll(kName, program(), {200, 200, 2});
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(s.message(),
              QStringLiteral("无法结束正在运行的主程序（进程 %1，它没有响应），请先关闭主程序再进行升级!")
                  .arg(zombie));
    held.unlock();
    ::waitpid(zombie, nullptr, 0);
}

} // namespace
