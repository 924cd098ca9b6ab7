/*
 * Writes one package entry's data to its target through an atomic writer, then marks programs and
 * scripts executable and sets the entry's last-write time. When there is no target the data is
 * still read through, so the reader stays at the start of the next entry.
 */
#include "setup/PackageExtract.h"

#include "platform/core/AtomicFile.h"
#include "platform/os/DosDateTime.h"
#include "platform/os/FileTimes.h"
#include "setup/PackageReader.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <sys/stat.h>

namespace {
// The package keeps no permissions; programs and scripts are recognised by their first bytes, so
// that an installed program can be started.
bool looksExecutable(const QByteArray& head) {
    return head.startsWith("\x7f"
                           "ELF") ||
           head.startsWith("#!");
}

void makeExecutable(const QString& path) {
    // The umask can only be read by setting it, so it is set to zero and put straight back; the
    // file then gets what a new program would, e.g. 0755 under a umask of 022.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(path).constData(), 0777 & ~mask);
}
} // namespace

ExtractOutcome ExtractEntryData(PackageReader& reader, const std::optional<QString>& target, quint32 dosTime,
                                QString* failure) {
    // Left empty for a skipped entry, so that nothing is created at the target.
    std::optional<cw::AtomicWriter> writer;
    if (target) {
        writer.emplace(*target);
        if (const cw::Status opened = writer->open(); !opened) {
            *failure = opened.message();
            return ExtractOutcome::Failed;
        }
    }
    cw::Status written = cw::Status::ok();
    QByteArray head;
    const bool whole = reader.readData([&](const char* data, qint64 size) {
        // After a failed write the rest of the data is still read but no longer written.
        if (!writer || !written)
            return;
        // Up to four bytes are gathered across pieces, e.g. pieces of 2 and 10 bytes add 2 and
        // then 2.
        if (head.size() < 4)
            head.append(data, qMin<qint64>(size, 4 - head.size()));
        written = writer->write(data, size);
    });
    if (!whole)
        return ExtractOutcome::Damaged; // the writer goes without committing: nothing is left
    if (!writer)
        return ExtractOutcome::Skipped;
    // Committed only when every write succeeded; a failed commit is reported as a failure too.
    if (written)
        written = writer->commit();
    if (!written) {
        *failure = written.message();
        return ExtractOutcome::Failed;
    }
    if (looksExecutable(head))
        makeExecutable(*target);
    // An invalid date-time leaves the file with the time it was written; failing to set the time
    // is ignored.
    if (const QDateTime time = cw::DosDateTime::toDateTime(dosTime); time.isValid())
        (void)cw::FileTimes::setLastWrite(*target, time);
    return ExtractOutcome::Written;
}
