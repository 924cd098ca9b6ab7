// A stand-in for a running program in the instance registry tests: registers under the name it
// is given, in the registry root it is given, as running the program file it is given (itself
// when none is), says so on its output and waits to be killed.
#include "platform/core/InstanceRegistry.h"

#include <QCoreApplication>
#include <cstdio>
#include <unistd.h>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 3 && argc != 4)
        return 2;
    cw::InstanceRegistry::setRootOverride(QString::fromLocal8Bit(argv[1]));
    cw::InstanceRegistry registration(QString::fromLocal8Bit(argv[2]),
                                      argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString());
    std::puts(registration.isRegistered() ? "registered" : "failed");
    std::fflush(stdout);
    for (;;)
        ::pause();
}
