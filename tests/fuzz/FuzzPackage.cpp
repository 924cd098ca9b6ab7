// The setup package: the reader and the entry-name check together, as the setup copies files.
// Every entry that passes the check is written, as the setup writes it, under a temporary
// target folder; a name that would land anywhere else is a finding. The folder is emptied after
// each input, so that nothing the fuzzer makes outlives it.
#include "platform/core/AppPaths.h"
#include "setup/PackageExtract.h"
#include "setup/PackageReader.h"
#include "tests/fuzz/FuzzFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
QTemporaryDir* world = nullptr;

QString packagePath() {
    return world->filePath(QStringLiteral("Install.dat"));
}
QString targetFolder() {
    return world->filePath(QStringLiteral("target"));
}

// The path as the system resolves it, without following links (the target holds none).
bool inside(const QString& path, const QString& folder) {
    const QString resolved = QDir::cleanPath(path);
    return resolved.startsWith(QDir::cleanPath(folder) + QLatin1Char('/'));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    world = cw::fuzz::makeInputFolder();
    return world->isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cw::fuzz::writeInput(packagePath(), data, size);
    (void)VerifyPackageSignature(packagePath());
    PackageReader reader(packagePath());
    if (reader.open()) {
        // As many entries as the header promises, at most a few: the data decides the rest.
        for (qint32 k = 0; k < qMin(reader.fileCount(), 16); ++k) {
            PackageEntry entry;
            if (!reader.nextEntry(&entry))
                break;
            const std::optional<QString> target = cw::AppPaths::underFolder(targetFolder(), entry.name);
            // The system would read a name only up to a NUL: that part must not pass either.
            if (target && (!inside(*target, targetFolder()) || target->contains(QChar(0))))
                std::abort();
            const bool folderMade = target && QDir().mkpath(QFileInfo(*target).absolutePath());
            QString failure;
            if (ExtractEntryData(reader, folderMade ? target : std::nullopt, entry.dosTime, &failure) ==
                ExtractOutcome::Damaged)
                break;
        }
        reader.close();
    }
    // Whatever was written is under the target folder; the world holds nothing else.
    const QStringList left =
        QDir(world->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : left) {
        if (name != QLatin1String("Install.dat") && name != QLatin1String("target"))
            std::abort();
    }
    QDir(targetFolder()).removeRecursively();
    return 0;
}
