#include "platform/widgets/ErrorBarrier.h"

#include "platform/widgets/ChineseLocale.h"
#include "platform/widgets/MessageBox.h"

#include <QLibraryInfo>
#include <QLocale>

namespace cw {

void ShowUnhandledError(const QString& message, QWidget* owner) {
    MessageRequest request;
    request.text = message;
    request.caption = QGuiApplication::applicationDisplayName();
    request.icon = MessageIcon::None;
    request.owner = owner;
    MessageBox::show(request);
}

QString MessageOf(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

namespace {

int& withChineseSystemLocale(int& argc) {
    UseChineseSystemLocale();
    return argc;
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(withChineseSystemLocale(argc), argv) {
    // The program's own widgets (a calendar, a date box) write dates and numbers the same way.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    // Without the toolkit's translations installed the texts stay English: the programs work on.
    if (m_toolkitTexts.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                            QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&m_toolkitTexts);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowUnhandledError(MessageOf(error));
        return false;
    }
}

} // namespace cw
