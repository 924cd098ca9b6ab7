#include "platform/widgets/ErrorBarrier.h"
#include "setup/uMainForm.h"

int main(int argc, char* argv[]) {
    cw::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Install"));
    // The pages come and go; the program ends when the host window closes, not before.
    QApplication::setQuitOnLastWindowClosed(false);
    TfmMainForm fmMainForm;
    QObject::connect(&fmMainForm, &TfmMainForm::ended, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    fmMainForm.show();
    return QApplication::exec();
}
