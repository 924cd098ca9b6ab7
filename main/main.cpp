#include "main/ProgramEntry.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ProgramEntry entry;
    if (!entry.start())
        return entry.exitCode();
    return entry.exec();
}
