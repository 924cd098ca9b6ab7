/*
 * Copies every file of a setup package into the setup folder, with progress shown in the install
 * view, and takes the whole run back if any file fails. Each entry is read from PackageReader, its
 * target resolved under SetupPath, and an existing target is either left alone (a database file
 * when data folders exist, or a file in use) or set aside through InstallUndo before
 * ExtractEntryData writes the new data. A written file is reported to InstallUndo so that it knows
 * how to restore the old one. The first failure stops the loop; InstallUndo then puts back what
 * changed, and on success it drops the files it kept aside.
 */
#include "setup/InstallSteps.h"

#include "platform/core/AppPaths.h"
#include "platform/core/FileLock.h"
#include "platform/os/IntegerText.h"
#include "setup/InstallUndo.h"
#include "setup/ListSubfolders.h"
#include "setup/MessageBoxes.h"
#include "setup/PackageExtract.h"
#include "setup/PackageReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <optional>

bool HasDataFolders(const QString& folder) {
    QStringList names;
    ListSubfolders(folder, names);
    for (const QString& name : names) {
        // A folder counts as data when its name is J, in either case, followed by text that
        // parseWholeNumber accepts; a folder named only J does not count.
        if (name.size() > 1 && name.at(0).toUpper() == QLatin1Char('J') && cw::parseWholeNumber(name.mid(1)))
            return true;
    }
    return false;
}

bool IsFileLocked(const QString& path) {
    if (!QFileInfo::exists(path))
        return false;
    // A file without write permission for anyone is read-only, also for a user whom the system
    // would let write it anyway.
    if (!(QFile::permissions(path) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)))
        return true;
    QFile file(path);
    // A file that cannot be opened for reading and writing is treated as in use as well.
    if (!file.open(QIODevice::ReadWrite))
        return true;
    // Programs here share files by agreement: one that holds a lock on the file is using it.
    cw::FileLock lock;
    return !lock.tryLock(path, cw::FileLock::Mode::Exclusive);
}

QString FileSizeText(qint64 size) {
    // Both parts come from the same byte count, e.g. 1572864 gives 1572864 Byte and 1.5 MB, the MB
    // figure using the system locale's decimal separator.
    return QStringLiteral("大小：%1 Byte / %2 MB")
        .arg(size)
        .arg(QLocale::system().toString(size / 1024.0 / 1024.0, 'f', 1));
}

bool CopyPackageFiles(const QString& PackagePath, const QString& SetupPath, const InstallView& view) {
    // Decided once, from the folders present before anything is copied: when data folders exist,
    // existing database files are not overwritten.
    const bool KeepData = HasDataFolders(SetupPath);
    view.setStatus(QStringLiteral("正在进行文件复制，请稍等..."));
    PackageReader reader(PackagePath);
    // A package without files would end as if something had been installed.
    if (!reader.open() || reader.fileCount() <= 0) {
        MsgInfo(DamagedPackageMessage(PackagePath), 0);
        return false;
    }
    const qint32 count = reader.fileCount();
    // Five steps beyond the files are left for the stages that follow; CreateUninstaller fills the
    // bar to its maximum.
    view.pgsbInstall->setMaximum(count + 5);
    view.lbFileInfo->setVisible(true);
    view.lbFileSizeInfo->setVisible(true);
    // Whatever this run wrote is taken back unless every file went in.
    InstallUndo undo;
    bool ok = true;
    // k counts from 1, so that after file k the bar shows k.
    for (qint32 k = 1; k <= count && ok; ++k) {
        PackageEntry entry;
        // An entry that cannot be read, or whose name underFolder rejects, stops the run as a
        // damaged package.
        const std::optional<QString> target =
            reader.nextEntry(&entry) ? cw::AppPaths::underFolder(SetupPath, entry.name) : std::nullopt;
        if (!target) {
            MsgInfo(DamagedPackageMessage(PackagePath), 0);
            ok = false;
            break;
        }
        // Parent folders are made even for a file that ends up skipped; if the run fails they are
        // removed again, but only when empty.
        undo.makeFolder(QFileInfo(*target).absolutePath());
        view.lbFileInfo->setText(QStringLiteral("文件：%1").arg(*target));
        view.lbFileSizeInfo->setText(FileSizeText(entry.size));
        QCoreApplication::processEvents();

        bool write = true;
        if (QFileInfo::exists(*target)) {
            // Stored names begin with a backslash, so this matches any name that begins with \DBC,
            // in any case.
            if (KeepData && entry.name.left(4).toUpper() == QLatin1String("\\DBC")) {
                write = false;
            } else if (IsFileLocked(*target)) {
                MsgInfo(QStringLiteral("文件：\r%1\r正在被其他程序使用，不能更新！").arg(*target), 0);
                write = false;
            }
        }
        QString failure;
        if (write) {
            // The old file must be set aside before anything touches the target, or it could not
            // be put back.
            if (const cw::Status kept = undo.beforeWriting(*target); !kept) {
                MsgInfo(kept.message(), 2);
                ok = false;
                break;
            }
        }
        // With no target the data is only read through and Skipped comes back, which keeps the
        // reader in step with the entries.
        switch (ExtractEntryData(reader, write ? target : std::nullopt, entry.dosTime, &failure)) {
        case ExtractOutcome::Damaged:
            MsgInfo(DamagedPackageMessage(PackagePath), 0);
            ok = false;
            // This break leaves only the switch; the loop ends through ok in its condition.
            break;
        case ExtractOutcome::Failed:
            MsgInfo(failure, 2);
            ok = false;
            break;
        case ExtractOutcome::Written:
            // Tells the undo that the new file is in place, so that a takeBack renames the old
            // file back over it instead of dropping the second name.
            undo.written(*target);
            break;
        case ExtractOutcome::Skipped:
            break;
        }
        if (ok) {
            view.pgsbInstall->setValue(k);
            QCoreApplication::processEvents();
        }
    }
    reader.close();
    // Only a run in which every entry succeeded is kept.
    if (ok)
        undo.keep();
    else
        undo.takeBack();
    view.lbFileInfo->setVisible(false);
    view.lbFileSizeInfo->setVisible(false);
    return ok;
}
