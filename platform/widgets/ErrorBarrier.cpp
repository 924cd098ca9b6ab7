#include "platform/widgets/ErrorBarrier.h"

#include "platform/widgets/MessageBox.h"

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

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowUnhandledError(MessageOf(error));
        return false;
    }
}

} // namespace cw
