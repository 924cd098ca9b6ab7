// The "new" main program that the updater tests serve: when started it leaves a file named
// "new-program-started" beside itself, holding its process id, and ends.
#include <filesystem>
#include <fstream>
#include <unistd.h>

int main() {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    std::ofstream(self.parent_path() / "new-program-started") << ::getpid() << '\n';
    return 0;
}
