#include "main/ProgramEntry.h"
#include "main/app/LoggingRules.h"
#include "platform/core/VersionStamp.h"
#include "platform/widgets/ChineseLocale.h"
#include "platform/widgets/ErrorBarrier.h"

// Read from this file by the updater, which installs only a release newer than this program.
[[gnu::used]] static constexpr char kVersionStamp[] = CW_VERSION_STAMP(CW_PROGRAM_VERSION);

int main(int argc, char* argv[]) {
    // First of all: setting the logging rules reads the system's locale.
    cw::UseChineseSystemLocale();
    ApplyLoggingRules();
    cw::Application app(argc, argv);
    ProgramEntry entry;
    if (!entry.start())
        return entry.exitCode();
    return entry.exec();
}
