/*
 * Compacts the database by passing its path and a fresh temporary-name template in the program's
 * folder to the database file helper.
 */
#include "main/maintenance/Compaction.h"

#include "main/app/AppFolder.h"
#include "platform/data/DatabaseFile.h"

cw::Status CompactDb(const QString& path) {
    return cw::data::DatabaseFile::compact(path, CompactionTemplate());
}

QString CompactionTemplate() {
    return AppFolder() + QStringLiteral("~ACPXXXXXX");
}
