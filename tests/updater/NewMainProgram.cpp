// The "new" main program that the updater tests serve: when started it leaves a file named
// "new-program-started" beside itself, holding its process id, and ends. It carries the version
// stamp of a release newer than the build's main program.
#include "platform/core/VersionStamp.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

[[gnu::used]] static constexpr char kVersionStamp[] = CW_VERSION_STAMP(CW_PROGRAM_VERSION);

int main() {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    std::ofstream(self.parent_path() / "new-program-started") << ::getpid() << '\n';
    return 0;
}
