#include "platform/widgets/ErrorBarrier.h"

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

// Makes the system's dates and numbers Chinese before the application reads them: the toolkit's
// file dialog writes its files' dates in the system's format, not the program's.
int& withChineseSystemLocale(int& argc) {
    // A locale set for everything would win over the parts set here; what it said of characters
    // and sorting still holds.
    if (const QByteArray all = qgetenv("LC_ALL"); !all.isEmpty()) {
        for (const char* part : {"LC_CTYPE", "LC_COLLATE"}) {
            if (qEnvironmentVariableIsEmpty(part))
                qputenv(part, all);
        }
        qunsetenv("LC_ALL");
    }
    for (const char* part : {"LC_MESSAGES", "LC_TIME", "LC_NUMERIC", "LC_MONETARY", "LC_MEASUREMENT"})
        qputenv(part, "zh_CN.UTF-8");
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
