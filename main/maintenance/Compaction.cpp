#include "main/maintenance/Compaction.h"

#include "main/app/AppFolder.h"
#include "platform/data/DatabaseFile.h"

bool CompactDb(const QString& path) {
    // The rebuilt file is first written under a fresh "~ACP" name in the program's folder.
    return cw::data::DatabaseFile::compact(path, AppFolder() + QStringLiteral("~ACPXXXXXX")).isOk();
}
