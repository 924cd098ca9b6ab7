// The real program started on damaged databases, as a person would start it: it either ends with
// one box saying what is wrong and exit code 1, or it shows a working window. It never crashes.
#include "tests/support/Files.h"
#include "tests/support/ReadOnlyPath.h"
#include "tests/support/TempInstall.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <ostream>

namespace {

enum class Outcome { EndsWithOneBox, RunsWithOneBox, RunsWithoutBox };

struct Damage {
    const char* name;
    QString sql; // what is done to the database
    Outcome outcome;
    QString boxCaption; // of the one box, when there is one
    QString boxNames;   // a part of its text that names what is wrong, in Chinese
    // What is done to the files, when it is more than a statement.
    void (*damageFiles)(const QString& folder) = nullptr;
};

// The test's name in ctest's listing, instead of the case's bytes.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

// A text of random (mostly not UTF-8) bytes, as a hex literal of the engine.
QString randomBytesLiteral(int size) {
    QRandomGenerator generator(20260313);
    QByteArray bytes(size, '\0');
    for (char& b : bytes)
        b = char(generator.bounded(256));
    return QStringLiteral("CAST(X'%1' AS TEXT)").arg(QString::fromLatin1(bytes.toHex()));
}

const QString kSqlError = QStringLiteral("SQL执行错误！");

// The real program, started from a temporary installation.
class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override {
        // Laid out like an installation: the program finds data/main.mdb beside itself.
        m_program = install.folder() + QStringLiteral("tallyo");
        ASSERT_TRUE(QFile::copy(QStringLiteral(CW_TALLYO), m_program));
        QFile(m_program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(QDir(install.folder()).mkpath(QStringLiteral("run")));
        QFile(install.folder() + QStringLiteral("run"))
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void TearDown() override {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    // Starts the program unattended: every box goes to the log and is answered as by Enter.
    void start() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
        env.insert(QStringLiteral("CW_MESSAGE_LOG"), logPath());
        // Its own instance registry, apart from programs the person runs.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), install.folder() + QStringLiteral("run"));
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(install.folder());
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(errorPath());
        m_process.start(m_program, {});
        ASSERT_TRUE(m_process.waitForStarted(10000)) << m_process.errorString().toStdString();
    }

    QString logPath() const { return install.folder() + QStringLiteral("boxes.log"); }
    QString errorPath() const { return install.folder() + QStringLiteral("stderr.log"); }
    // The end of what the program wrote to its error output, to tell why it crashed.
    std::string errorOutput() const {
        QFile out(errorPath());
        return out.open(QIODevice::ReadOnly) ? out.readAll().right(3000).toStdString() : std::string();
    }
    // The boxes shown so far, as "caption<TAB>text".
    QStringList boxes() const {
        QFile log(logPath());
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Waits up to `ms` for the program to end; true when it did.
    bool ended(int ms) { return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(ms); }
    void expectNoCrash() {
        EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit) << "the program crashed:\n" << errorOutput();
        EXPECT_NE(m_process.exitCode(), 134) << "the program aborted:\n" << errorOutput();
    }

    // The box shown first; waits up to a minute for it while the program runs.
    QStringList waitForBoxes() {
        QElapsedTimer waited;
        waited.start();
        while (boxes().isEmpty() && !ended(200) && waited.elapsed() < 60000) {
        }
        return boxes();
    }

    cw::test::TempInstall install;
    QString m_program;
    QProcess m_process;
};

class DamagedDatabase : public ProgramRun, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedDatabase, EndsWithOneClearBoxOrRunsAWorkingWindow) {
    const Damage& damage = GetParam();
    if (!damage.sql.isEmpty())
        install.exec(damage.sql);
    if (damage.damageFiles)
        damage.damageFiles(install.folder());
    start();

    if (damage.outcome == Outcome::EndsWithOneBox) {
        ASSERT_TRUE(ended(120000)) << "the program should have ended";
        expectNoCrash();
        EXPECT_EQ(m_process.exitCode(), 1) << errorOutput();
    } else {
        // A box the window shows as it opens comes soon; then the window stays.
        if (damage.outcome == Outcome::RunsWithOneBox)
            waitForBoxes();
        const bool endedEarly = ended(damage.outcome == Outcome::RunsWithOneBox ? 4000 : 8000);
        if (endedEarly)
            expectNoCrash();
        ASSERT_FALSE(endedEarly) << "the window should keep running; exit code " << m_process.exitCode();
    }

    const QStringList shown = boxes();
    if (damage.outcome == Outcome::RunsWithoutBox) {
        EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('\n')).toStdString();
        return;
    }
    ASSERT_EQ(shown.size(), 1) << shown.join(QLatin1Char('\n')).toStdString();
    const QString caption = shown.first().section(QLatin1Char('\t'), 0, 0);
    const QString text = shown.first().section(QLatin1Char('\t'), 1);
    EXPECT_EQ(caption, damage.boxCaption);
    EXPECT_FALSE(caption.isEmpty());
    EXPECT_TRUE(text.contains(damage.boxNames, Qt::CaseInsensitive)) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedDatabase,
    ::testing::Values(
        Damage{"NavigationWithoutVisibleColumn", QStringLiteral("ALTER TABLE ToolsList DROP COLUMN vi"),
               Outcome::EndsWithOneBox, QStringLiteral("Cashwren"), QStringLiteral("“vi”")},
        // The engine's own words come at most as a second line (the log joins lines
        // with a blank).
        Damage{"NoNavigationTable", QStringLiteral("DROP TABLE ToolsList"), Outcome::EndsWithOneBox,
               kSqlError, QStringLiteral("数据库缺少数据表“ToolsList”。 no such table: ToolsList")},
        Damage{"NoToolBarColumn", QStringLiteral("ALTER TABLE ToolsList DROP COLUMN isBtn"),
               Outcome::EndsWithOneBox, kSqlError, QStringLiteral("数据库缺少字段“isBtn”")},
        Damage{"NoPasswordTable", QStringLiteral("DROP TABLE pass"), Outcome::EndsWithOneBox,
               QStringLiteral("错误"), QStringLiteral("密码")},
        Damage{"PasswordTableWithoutItsColumn", QStringLiteral("ALTER TABLE pass RENAME COLUMN pass TO pwd"),
               Outcome::EndsWithOneBox, QStringLiteral("错误"), QStringLiteral("密码")},
        Damage{"NoPageTable", QStringLiteral("DROP TABLE SetWeb"), Outcome::RunsWithOneBox, kSqlError,
               QStringLiteral("数据库缺少数据表“SetWeb”")},
        Damage{"NoJournalTable", QStringLiteral("DROP TABLE jz"), Outcome::RunsWithOneBox, kSqlError,
               QStringLiteral("数据库缺少数据表“Jz”")},
        Damage{"BookIsAFolder", QString(), Outcome::EndsWithOneBox, QStringLiteral("错误"),
               QStringLiteral("这是一个文件夹，不是数据库文件"),
               [](const QString& folder) {
                   QFile::remove(folder + QStringLiteral("data/main.mdb"));
                   QDir(folder).mkpath(QStringLiteral("data/main.mdb"));
               }},
        Damage{"BookIsText", QString(), Outcome::EndsWithOneBox, QStringLiteral("错误"),
               QStringLiteral("文件不是数据库文件"),
               [](const QString& folder) {
                   QFile book(folder + QStringLiteral("data/main.mdb"));
                   if (book.open(QIODevice::WriteOnly | QIODevice::Truncate))
                       book.write(QByteArray("这不是数据库。\n").repeated(500));
               }},
        Damage{"GridTextOfRandomBytes",
               QStringLiteral("UPDATE GridStr SET GridStr = %1").arg(randomBytesLiteral(4096)),
               Outcome::RunsWithoutBox, QString(), QString()}),
    [](const auto& info) { return std::string(info.param.name); });

// A book the person cannot write opens for reading: the start says so once, with the reason,
// and the window runs on; the file is never written.
TEST_F(ProgramRun, ABookThatCannotBeWrittenIsSaidAtStartOnceAndTheWindowRuns) {
    const struct {
        const char* name;
        const char* readOnly; // under the installation
        const char* reason;
    } cases[] = {{"the file", "data/main.mdb", "数据文件“"},
                 {"the data folder", "data", "数据文件所在的文件夹"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(logPath());
        const QByteArray before = cw::test::contentOf(install.databasePath());
        {
            cw::test::ReadOnlyPath readOnly(install.folder() + QString::fromUtf8(c.readOnly));
            if (!readOnly.isReadOnly())
                GTEST_SKIP() << readOnly.whyNot().toStdString();
            start();
            const QStringList shown = waitForBoxes();
            const bool endedEarly = ended(6000);
            if (endedEarly)
                expectNoCrash();
            EXPECT_FALSE(endedEarly) << "the window should keep running; exit code " << m_process.exitCode();
            ASSERT_EQ(boxes().size(), 1) << boxes().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(shown.first().section(QLatin1Char('\t'), 0, 0), QStringLiteral("警告"));
            const QString text = shown.first().section(QLatin1Char('\t'), 1);
            EXPECT_TRUE(text.contains(QStringLiteral("只读方式打开"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.reason))) << text.toStdString();
            m_process.kill();
            m_process.waitForFinished(10000);
        }
        EXPECT_EQ(cw::test::contentOf(install.databasePath()), before);
    }
}

} // namespace
