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

    // A real process registered under `name`; `ignoreTerminate` makes it deaf to SIGTERM (an
    // ignored signal stays ignored across exec).
    QProcess* start(const QString& name = kName, bool ignoreTerminate = false) {
        auto process = std::make_unique<QProcess>();
        const QString script = ignoreTerminate ? QStringLiteral("trap '' TERM; exec \"$0\" \"$1\" \"$2\"")
                                               : QStringLiteral("exec \"$0\" \"$1\" \"$2\"");
        process->start(QStringLiteral("/bin/sh"),
                       {QStringLiteral("-c"), script, QStringLiteral(CW_INSTANCE_HELPER), root.path(), name});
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

TEST_F(RunningProgramsTest, EveryRegisteredCopyIsEndedOthersAreLeft) {
    QProcess* first = start();
    QProcess* second = start();
    QProcess* other = start(QStringLiteral("AnotherProgram"));
    ASSERT_EQ(cw::InstanceRegistry::enumerate(kName).size(), 2);

    EXPECT_TRUE(RunningPrograms::endAll(kName));
    EXPECT_TRUE(cw::InstanceRegistry::enumerate(kName).isEmpty());
    EXPECT_TRUE(ended(*first));
    EXPECT_TRUE(ended(*second));
    EXPECT_EQ(first->exitStatus(), QProcess::CrashExit); // ended by a signal
    EXPECT_EQ(other->state(), QProcess::Running);
}

TEST_F(RunningProgramsTest, ACopyThatIgnoresTheRequestToEndIsKilled) {
    QProcess* deaf = start(kName, true);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(RunningPrograms::endAll(kName, {300, 3000, 2}));
    EXPECT_GE(clock.elapsed(), 300);
    EXPECT_TRUE(ended(*deaf));
    EXPECT_TRUE(cw::InstanceRegistry::enumerate(kName).isEmpty());
}

TEST_F(RunningProgramsTest, TheCallingProcessIsNeverEnded) {
    cw::InstanceRegistry self(kName);
    ASSERT_TRUE(self.isRegistered());
    EXPECT_TRUE(RunningPrograms::endAll(kName, {100, 100, 1}));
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
    QFile(file).open(QIODevice::WriteOnly);
    cw::FileLock held;
    ASSERT_TRUE(held.tryLock(file, cw::FileLock::Mode::Exclusive));

    QElapsedTimer clock;
    clock.start();
    const cw::Status s = RunningPrograms::endAll(kName, {200, 200, 2});
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(s.message(),
              QStringLiteral("无法结束正在运行的主程序（进程 %1，它没有响应），请先关闭主程序再进行升级!")
                  .arg(zombie));
    held.unlock();
    ::waitpid(zombie, nullptr, 0);
}

} // namespace
