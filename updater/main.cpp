/*
 * Creates the application, sets its names, shows the single update window and runs the event loop.
 */
#include "platform/widgets/ErrorBarrier.h"
#include "updater/uMain.h"

int main(int argc, char* argv[]) {
    cw::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("down"));
    QApplication::setApplicationDisplayName(QStringLiteral("下载更新"));
    TForm1 Form1;
    Form1.show();
    return app.exec();
}
