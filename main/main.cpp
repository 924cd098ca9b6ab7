#include "main/MessageBoxes.h"
#include "main/uDm.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cashwren"));
    QApplication::setApplicationDisplayName(QStringLiteral("Cashwren"));

    fmdm = new Tfmdm(&app);
    if (!fmdm->openStatus()) {
        MsgInfo(fmdm->openStatus().message(), 2);
        return 1;
    }
    return 0;
}
