// The staged program started as a person starts it, over a book with a 100,000-entry cash
// journal: the time to a shown main window, the memory of the program and every process it starts
// once it has started and once the cash page is open. The baseline is the same program with a
// home page from the web, so that it starts the browser engine.
#include "bench/JournalFixture.h"
#include "bench/Ratios.h"
#include "tests/support/PageServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <csignal>
#include <cstdlib>
#include <sqlite3.h>
#include <sys/types.h>

namespace cw::bench {
namespace {

constexpr double kMiB = 1024.0;

// The staged program's folder: build/stage, or the one CW_BENCH_STAGE names (to compare builds).
QString stageFolder() {
    const QString chosen = qEnvironmentVariable("CW_BENCH_STAGE");
    return chosen.isEmpty() ? QStringLiteral(CW_STAGE_DIR) : chosen;
}

qint64 virtualDisplayServer = 0;

void stopVirtualDisplay() {
    ::kill(pid_t(virtualDisplayServer), SIGTERM);
}

// The display the program is shown on: the person's, or a virtual one started for the run.
QString display() {
    static const QString name = [] {
        if (!qEnvironmentVariableIsEmpty("DISPLAY"))
            return qEnvironmentVariable("DISPLAY");
        const QString virtualDisplay = QStringLiteral(":87");
        if (!QProcess::startDetached(QStringLiteral("Xvfb"),
                                     {virtualDisplay, QStringLiteral("-screen"), QStringLiteral("0"),
                                      QStringLiteral("1280x800x24")},
                                     QString(), &virtualDisplayServer))
            std::abort();
        std::atexit(stopVirtualDisplay);
        QThread::msleep(1000);
        return virtualDisplay;
    }();
    return name;
}

// The process and all its descendants, by their parents in /proc.
QList<qint64> processTree(qint64 root) {
    QList<qint64> tree{root};
    bool grew = true;
    while (grew) {
        grew = false;
        for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool number = false;
            const qint64 pid = entry.toLongLong(&number);
            if (!number || tree.contains(pid))
                continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            // The parent is the second field after the command's closing parenthesis.
            const QByteArray text = stat.readAll();
            const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 1 && tree.contains(fields[1].toLongLong())) {
                tree.append(pid);
                grew = true;
            }
        }
    }
    return tree;
}

// Proportional set size in KiB: each page shared between processes counted once in all.
double pssKiB(qint64 pid) {
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        if (line.startsWith("Pss:"))
            return line.mid(4).trimmed().split(' ').first().toDouble();
    }
    return 0;
}

// One start of the staged program from a copy of the stage over the big journal.
class StagedRun {
public:
    explicit StagedRun(const QString& homePage) {
        const QString stage = stageFolder();
        QDirIterator files(stage, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString from = files.next();
            const QString to = m_dir.filePath(QDir(stage).relativeFilePath(from));
            QDir().mkpath(QFileInfo(to).path());
            QFile::copy(from, to);
        }
        const QString book = m_dir.filePath(QStringLiteral("data/main.mdb"));
        QFile::remove(book);
        QFile::copy(JournalFixture::instance().databasePath(), book);
        QFile(book).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        if (!homePage.isEmpty())
            execute(book, QStringLiteral("UPDATE SetWeb SET Url='%1', loc=0 WHERE iType=3").arg(homePage));
        QDir(m_dir.path()).mkpath(QStringLiteral("run"));
        QFile(m_dir.filePath(QStringLiteral("run")))
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    ~StagedRun() {
        m_process.kill();
        m_process.waitForFinished(10000);
    }

    void start() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(CW_START_PROBE));
        // Its own instance registry, and boxes answered into a file rather than waited for.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("CW_MESSAGE_LOG"), m_dir.filePath(QStringLiteral("boxes.log")));
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(m_dir.path());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(m_dir.filePath(QStringLiteral("tallyo")), {});
        if (!m_process.waitForStarted(10000))
            std::abort();
    }

    // Waits (serving the bench's web page meanwhile) until the probe says `word`.
    bool waitFor(const QByteArray& word, int ms = 120000) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < ms) {
            while (m_process.canReadLine()) {
                if (m_process.readLine().trimmed() == word)
                    return true;
            }
            if (m_process.state() == QProcess::NotRunning)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            m_process.waitForReadyRead(5);
        }
        return false;
    }

    // Lets the program and the processes it started settle, then sums their memory.
    double settledMiB(int* processes) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        const QList<qint64> tree = processTree(m_process.processId());
        double kib = 0;
        for (qint64 pid : tree)
            kib += pssKiB(pid);
        *processes = int(tree.size());
        return kib / kMiB;
    }

    void send(const QByteArray& line) { m_process.write(line + '\n'); }

private:
    static void execute(const QString& book, const QString& sql) {
        sqlite3* db = nullptr;
        if (sqlite3_open(QFile::encodeName(book).constData(), &db) != SQLITE_OK ||
            sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            std::abort();
        sqlite3_close(db);
    }

    QTemporaryDir m_dir;
    QProcess m_process;
};

// Starts the program `state.iterations()` times. The time of each is from the start of its
// process to its main window on the screen with the home page shown in it, which is what a
// person waits for; the time to the window alone is a counter beside it.
void measureStarts(benchmark::State& state, const QString& homePage, const std::string& memoryFigure,
                   bool openJournal) {
    for (auto _ : state) {
        StagedRun run(homePage);
        QElapsedTimer clock;
        clock.start();
        run.start();
        if (!run.waitFor("shown")) {
            state.SkipWithError("the main window never showed");
            return;
        }
        state.counters["window_ms"] = double(clock.nsecsElapsed()) / 1e6;
        if (!run.waitFor("loaded")) {
            state.SkipWithError("the home page never loaded");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        int processes = 0;
        const double started = run.settledMiB(&processes);
        state.counters["MiB"] = started;
        state.counters["processes"] = processes;
        if (!memoryFigure.empty())
            reportLimit(memoryFigure, started, 110, "MiB");
        if (!openJournal)
            continue;
        run.send("open " + QByteArray::number(JournalFixture::instance().accountCode()));
        if (!run.waitFor("opened")) {
            state.SkipWithError("the cash page never opened");
            return;
        }
        const double withJournal = run.settledMiB(&processes);
        state.counters["MiB_journal"] = withJournal;
        reportLimit("memory, 100,000-entry page open", withJournal, 130, "MiB");
        reportLimit("processes, 100,000-entry page open", processes, 1, "");
    }
}

void ProgramStart_Subject(benchmark::State& state) {
    measureStarts(state, QString(), "memory after start", true);
}

void ProgramStart_Baseline(benchmark::State& state) {
    cw::test::PageServer server;
    server.serve(QStringLiteral("/home.html"), "text/html",
                 "<html><head><meta "
                 "charset=\"utf-8\"></head><body><h1>首页</h1><p>来自网络的首页。</p></body></html>");
    measureStarts(state, server.url(QStringLiteral("/home.html")).toString(), std::string(), false);
}

const bool registered = [] {
    setRatioTarget("ProgramStart", 0.7);
    benchmark::RegisterBenchmark("ProgramStart/Subject", ProgramStart_Subject)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(3);
    benchmark::RegisterBenchmark("ProgramStart/Baseline", ProgramStart_Baseline)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(3);
    return true;
}();

} // namespace
} // namespace cw::bench
