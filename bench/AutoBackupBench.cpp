// The automatic backup of a 100,000-entry book against copying the same file the way cp does
// (Baseline), in its two halves. AutoBackup is the end of the program: the check that a copy is
// due and the copy read under the engine's lock. AutoBackupCheck is the next start, in a thread
// of its own while the windows are built: the copy validated as a restore source, synced, named
// and the older copies rotated.
#include "bench/BenchInstall.h"
#include "bench/JournalFixture.h"
#include "bench/Ratios.h"
#include "main/maintenance/AutoBackup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>

namespace cw::bench {
namespace {

// Forgets every copy, so that the next end makes one.
void forgetCopies(const BenchInstall& install) {
    QFile::remove(install.dir.filePath(QStringLiteral("data/autobackup.state")));
    QDir(AutoBackup::folder()).removeRecursively();
}

void AutoBackup_Subject(benchmark::State& state) {
    const BenchInstall install(BenchInstall::DataModule::None);
    for (auto _ : state) {
        state.PauseTiming();
        forgetCopies(install);
        state.ResumeTiming();
        if (AutoBackup::atExit(3) != AutoBackup::Outcome::Made)
            state.SkipWithError("no copy made");
    }
}

void AutoBackupCheck_Subject(benchmark::State& state) {
    const BenchInstall install(BenchInstall::DataModule::None);
    for (auto _ : state) {
        state.PauseTiming();
        forgetCopies(install);
        if (AutoBackup::atExit(3) != AutoBackup::Outcome::Made)
            state.SkipWithError("no copy made");
        state.ResumeTiming();
        AutoBackup::checkNewCopies();
    }
    if (!AutoBackup::takeFailure().isEmpty())
        state.SkipWithError("the copy failed its check");
}

void CopyFile_Baseline(benchmark::State& state) {
    QTemporaryDir dir;
    const std::filesystem::path source =
        QFile::encodeName(JournalFixture::instance().databasePath()).toStdString();
    const std::filesystem::path target =
        QFile::encodeName(dir.filePath(QStringLiteral("copy.mdb"))).toStdString();
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(target);
        state.ResumeTiming();
        std::filesystem::copy_file(source, target);
    }
}

const bool registered = [] {
    setRatioTarget("AutoBackup", 3.0);
    benchmark::RegisterBenchmark("AutoBackup/Subject", AutoBackup_Subject)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("AutoBackup/Baseline", CopyFile_Baseline)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("AutoBackupCheck/Subject", AutoBackupCheck_Subject)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("AutoBackupCheck/Baseline", CopyFile_Baseline)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
} // namespace cw::bench
