/*
 * Processes that register a name under a registry root are listed by enumerate while they live,
 * optionally filtered by the program file they registered. Files left by ended processes are
 * neither listed nor kept. SetUp points the registry at a fresh temporary root and TearDown clears
 * that override. Other processes come from a helper program that registers with the root, name and
 * optional program path it is given, prints whether it registered and then waits to be killed. The
 * fixture reads that line before returning, so each registration is in place before the test
 * enumerates.
 */
#include "platform/core/InstanceRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Most registrations share this name; a second name shows that enumerate keeps names apart.
const QString kName = QStringLiteral("TfmMain_TY");

class InstanceRegistryTest : public ::testing::Test {
protected:
    // The ASSERT stops the test before any registry work if the temporary root could not be
    // created.
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        cw::InstanceRegistry::setRootOverride(root.path());
    }
    void TearDown() override { cw::InstanceRegistry::setRootOverride(QString()); }

    // Starts a process that registers under `name`, as running `program` when one is given, and
    // waits until it has.
    std::unique_ptr<QProcess> startInstance(const QString& name = kName, const QString& program = QString()) {
        auto process = std::make_unique<QProcess>();
        QStringList arguments{root.path(), name};
        if (!program.isEmpty())
            arguments << program;
        process->start(QStringLiteral(CW_INSTANCE_HELPER), arguments);
        EXPECT_TRUE(process->waitForStarted());
        // The helper may take up to 30 seconds to print its line. If it prints "failed", the check
        // fails, but the process is still returned so the caller can kill it.
        EXPECT_TRUE(process->waitForReadyRead(30000));
        EXPECT_EQ(process->readLine().trimmed(), QByteArray("registered"));
        return process;
    }

    // Waiting for the process to finish ensures it has ended before the next enumerate looks for
    // it.
    static void kill(QProcess& process) {
        process.kill();
        process.waitForFinished();
    }

    // QDir::Hidden is included so that files whose names begin with a dot, such as the .new-
    // leftover, are counted too.
    QStringList filesOf(const QString& name = kName) const {
        return QDir(cw::InstanceRegistry::folder(name)).entryList(QDir::Files | QDir::Hidden);
    }

    QTemporaryDir root;
};

TEST_F(InstanceRegistryTest, TwoRunningProgramsAreFoundAndGoneOnceKilled) {
    auto first = startInstance();
    auto second = startInstance();
    auto other = startInstance(QStringLiteral("AnotherProgram"));

    // enumerate gives ids in ascending order, hence the qMin and qMax. The process registered
    // under the other name is not included.
    EXPECT_EQ(cw::InstanceRegistry::enumerate(kName),
              (QList<qint64>{qMin(first->processId(), second->processId()),
                             qMax(first->processId(), second->processId())}));

    kill(*first);
    EXPECT_EQ(cw::InstanceRegistry::enumerate(kName), QList<qint64>{second->processId()});
    kill(*second);
    EXPECT_TRUE(cw::InstanceRegistry::enumerate(kName).isEmpty());
    // The files of the killed programs were cleaned away; the other name is untouched.
    EXPECT_TRUE(filesOf().isEmpty());
    EXPECT_EQ(cw::InstanceRegistry::enumerate(QStringLiteral("AnotherProgram")),
              QList<qint64>{other->processId()});
    kill(*other);
}

// The same program installed in two folders registers under one name; each installation's
// copies are told apart by the program file, however its path is written.
TEST_F(InstanceRegistryTest, CopiesOfOneInstallationAreToldFromThoseInstalledElsewhere) {
    QTemporaryDir installs;
    ASSERT_TRUE(installs.isValid());
    const QString here = installs.filePath(QStringLiteral("here"));
    const QString elsewhere = installs.filePath(QStringLiteral("elsewhere"));
    for (const QString& folder : {here, elsewhere}) {
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/download")));
        QFile program(folder + QStringLiteral("/tallyo"));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    }
    // The link points at the "here" folder. The download folder exists so that download/../tallyo
    // resolves, which makes all three writings name one file. A path to a file that does not exist
    // matches no registration, while omitting the program lists both.
    ASSERT_TRUE(QFile::link(here, installs.filePath(QStringLiteral("link"))));
    auto local = startInstance(kName, here + QStringLiteral("/tallyo"));
    auto other = startInstance(kName, elsewhere + QStringLiteral("/tallyo"));

    const QStringList writings{here + QStringLiteral("/tallyo"), here + QStringLiteral("/download/../tallyo"),
                               installs.filePath(QStringLiteral("link/tallyo"))};
    for (const QString& written : writings)
        EXPECT_EQ(cw::InstanceRegistry::enumerate(kName, written), QList<qint64>{local->processId()})
            << written.toStdString();
    EXPECT_EQ(cw::InstanceRegistry::enumerate(kName, elsewhere + QStringLiteral("/tallyo")),
              QList<qint64>{other->processId()});
    EXPECT_TRUE(
        cw::InstanceRegistry::enumerate(kName, installs.filePath(QStringLiteral("none/tallyo"))).isEmpty());
    EXPECT_EQ(cw::InstanceRegistry::enumerate(kName).size(), 2);
    kill(*local);
    kill(*other);
}

// Without a program given, a process registers as the program file it runs.
TEST_F(InstanceRegistryTest, ThisProcessIsListedWhileRegisteredOnly) {
    // The braces end the registration's lifetime, so once it is destroyed, enumerate finds no
    // process and no file remains.
    const qint64 self = QCoreApplication::applicationPid();
    {
        cw::InstanceRegistry registration(kName);
        ASSERT_TRUE(registration.isRegistered());
        EXPECT_EQ(cw::InstanceRegistry::enumerate(kName), QList<qint64>{self});
        EXPECT_EQ(cw::InstanceRegistry::enumerate(kName, QCoreApplication::applicationFilePath()),
                  QList<qint64>{self});
    }
    EXPECT_TRUE(cw::InstanceRegistry::enumerate(kName).isEmpty());
    EXPECT_TRUE(filesOf().isEmpty());
}

// The file named with this process's id is reported as ended because nobody holds its lock. The
// dot-prefixed file is removed as well.
TEST_F(InstanceRegistryTest, LeftoversOfEndedProcessesAreNotListedAndAreRemoved) {
    // Files as an ended process leaves them: nobody holds their lock. One under a live process's
    // id (ours) shows that an unlocked file counts as ended whatever its name.
    QDir().mkpath(cw::InstanceRegistry::folder(kName));
    const QString dir = cw::InstanceRegistry::folder(kName) + QLatin1Char('/');
    for (const QString& name : {QStringLiteral("999999"), QString::number(QCoreApplication::applicationPid()),
                                QStringLiteral(".new-999999")}) {
        QFile file(dir + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(cw::InstanceRegistry::enumerate(kName).isEmpty());
    EXPECT_TRUE(filesOf().isEmpty());
}

// The unlocked file already carries this process's id. The registration takes over that name, so
// exactly one file remains and it is listed as live.
TEST_F(InstanceRegistryTest, ARegistrationReplacesTheLeftoverOfItsOwnId) {
    QDir().mkpath(cw::InstanceRegistry::folder(kName));
    const QString pid = QString::number(QCoreApplication::applicationPid());
    QFile leftover(cw::InstanceRegistry::folder(kName) + QLatin1Char('/') + pid);
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();

    cw::InstanceRegistry registration(kName);
    ASSERT_TRUE(registration.isRegistered());
    EXPECT_EQ(cw::InstanceRegistry::enumerate(kName), QList<qint64>{QCoreApplication::applicationPid()});
    EXPECT_EQ(filesOf(), QStringList{pid});
}

} // namespace
