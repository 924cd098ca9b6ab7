#include "platform/widgets/MessageBox.h"

#include "platform/widgets/BoxPlacement.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <deque>

namespace cw {
namespace {

struct Script {
    std::deque<MessageAnswer> answers;
    QList<MessageRequest> shown;
    QStringList unreadUnscripted;
    bool unattended = false;
};

// A test that runs a whole program names a file here: every box goes into it, one line of
// caption and text each, and is answered as in unattended mode.
QString logFile() {
    return qEnvironmentVariable("CW_MESSAGE_LOG");
}

Script& script() {
    static Script s = [] {
        Script fresh;
        fresh.unattended = !logFile().isEmpty();
        return fresh;
    }();
    return s;
}

void appendToLog(const MessageRequest& request) {
    QFile log(logFile());
    if (!log.open(QIODevice::Append | QIODevice::Text))
        return;
    QString text = request.text;
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    log.write((request.caption + QLatin1Char('\t') + text + QLatin1Char('\n')).toUtf8());
}

QMessageBox::Icon toQt(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// A box that takes its place once it knows its size, which it works out as it shows: in the
// middle of the window the person is looking at, never at a corner of the screen.
class PlacedBox final : public QMessageBox {
public:
    PlacedBox(Icon icon, const QString& caption, const QString& text, QWidget* owner)
        : QMessageBox(icon, caption, text, NoButton, owner) {}

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (!event->spontaneous())
            BoxPlacement::centre(this, parentWidget());
    }
};

MessageAnswer showForReal(const MessageRequest& request) {
    QWidget* owner = request.owner ? request.owner.data() : QApplication::activeWindow();
    // Texts break lines with a lone carriage return, as the programs write them.
    QString text = request.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    PlacedBox box(toQt(request.icon), request.caption, text, owner);
    if (request.topMost)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    QPushButton* ok = nullptr;
    QPushButton* yes = nullptr;
    if (request.buttons == MessageButtons::Ok) {
        ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
        box.setEscapeButton(ok);
    } else {
        yes = box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole);
        box.setDefaultButton(request.defaultNo ? no : yes);
        box.setEscapeButton(no);
    }
    box.exec();
    if (ok)
        return MessageAnswer::Ok;
    if (box.clickedButton() == yes)
        return MessageAnswer::Yes;
    return box.clickedButton() ? MessageAnswer::No : MessageAnswer::Closed;
}

} // namespace

MessageAnswer MessageBox::show(const MessageRequest& request) {
    Script& s = script();
    s.shown.append(request);
    if (!logFile().isEmpty())
        appendToLog(request);
    if (!s.answers.empty()) {
        const MessageAnswer answer = s.answers.front();
        s.answers.pop_front();
        return answer;
    }
    if (s.unattended) {
        s.unreadUnscripted.append(request.text);
        return request.buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Closed;
    }
    return showForReal(request);
}

MessageRequest MessageBox::forKind(const QString& text, int kind, const QString& caption,
                                   MessageButtons buttons) {
    const bool ask = buttons == MessageButtons::YesNo;
    MessageRequest r;
    r.text = text;
    r.buttons = buttons;
    switch (kind) {
    case 0:
        r.caption = ask ? QStringLiteral("询问") : QStringLiteral("提示");
        r.icon = ask ? MessageIcon::Question : MessageIcon::Information;
        break;
    case 1:
        r.caption = QStringLiteral("警告");
        r.icon = MessageIcon::Warning;
        break;
    case 2:
        r.caption = QStringLiteral("错误");
        r.icon = MessageIcon::Error;
        break;
    default:
        r.icon = MessageIcon::Information;
    }
    if (!caption.isEmpty())
        r.caption = caption;
    return r;
}

void MessageBox::setNextAnswer(MessageAnswer answer) {
    script().answers.push_back(answer);
}

void MessageBox::setUnattended(bool unattended) {
    script().unattended = unattended;
}

const QList<MessageRequest>& MessageBox::shown() {
    script().unreadUnscripted.clear();
    return script().shown;
}

QStringList MessageBox::takeUnreadUnscripted() {
    return std::exchange(script().unreadUnscripted, {});
}

void MessageBox::clearShown() {
    script().shown.clear();
    script().answers.clear();
}

} // namespace cw
