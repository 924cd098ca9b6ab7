#include "main/app/LoggingRules.h"
#include "main/app/ProgramEntry.h"
#include "platform/widgets/ErrorBarrier.h"

int main(int argc, char* argv[]) {
    ApplyLoggingRules();
    cw::Application app(argc, argv);
    ProgramEntry entry;
    if (!entry.start())
        return entry.exitCode();
    return entry.exec();
}
