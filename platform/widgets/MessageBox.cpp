#include "platform/widgets/MessageBox.h"

#include "platform/widgets/BoxPlacement.h"

#include "platform/core/MessageDetails.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QSpacerItem>
#include <algorithm>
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
    QString text =
        request.details.isEmpty() ? request.text : request.text + QLatin1Char(' ') + request.details;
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

// What a title bar holds besides its caption: the window's icon, its buttons and their margins.
constexpr int kTitleBarExtras = 160;

// The caption as the title bar writes it: the window system adds the program's name after it.
QString shownTitle(const QString& caption) {
    const QString program = QGuiApplication::applicationDisplayName();
    if (program.isEmpty() || program == caption)
        return caption;
    return caption.isEmpty() ? program : caption + QStringLiteral(" \u2014 ") + program;
}

// A box that takes its place once it knows its size, which it works out as it shows: in the
// middle of the window the person is looking at, never at a corner of the screen. It is never
// narrower than its title bar needs for the whole caption, which is written in a bold font.
class PlacedBox final : public QMessageBox {
public:
    PlacedBox(Icon icon, const QString& caption, const QString& text, QWidget* owner)
        : QMessageBox(icon, caption, text, NoButton, owner) {}

protected:
    void showEvent(QShowEvent* event) override {
        if (!event->spontaneous())
            keepTitleWhole();
        QMessageBox::showEvent(event);
        if (!event->spontaneous())
            BoxPlacement::centre(this, parentWidget());
    }

private:
    // The box works out its width from its layout as it shows; a spacer across the layout
    // makes that width room enough for the title. The layout is made anew whenever the box's
    // parts change, so the spacer goes in last.
    void keepTitleWhole() {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (!grid || m_titleSpacer)
            return;
        QFont bold = font();
        bold.setBold(true);
        const int title = QFontMetrics(bold).horizontalAdvance(shownTitle(windowTitle())) + kTitleBarExtras;
        const QMargins margins = grid->contentsMargins();
        m_titleSpacer = new QSpacerItem(std::max(0, title - margins.left() - margins.right()), 0,
                                        QSizePolicy::Fixed, QSizePolicy::Minimum);
        grid->addItem(m_titleSpacer, grid->rowCount(), 0, 1, grid->columnCount());
    }

    QSpacerItem* m_titleSpacer = nullptr;
};

MessageAnswer showForReal(const MessageRequest& request) {
    QWidget* owner = request.owner ? request.owner.data() : QApplication::activeWindow();
    // Texts break lines with a lone carriage return, as the programs write them.
    QString text = request.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    PlacedBox box(toQt(request.icon), request.caption, text, owner);
    if (!request.details.isEmpty())
        box.setDetailedText(request.details);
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

MessageAnswer MessageBox::show(const MessageRequest& asked) {
    // A person reads only the program's words; the engine's go to the details.
    MessageRequest request = asked;
    const SplitMessage split = splitDetails(request.text);
    request.text = split.text;
    if (!split.details.isEmpty())
        request.details += (request.details.isEmpty() ? QString() : QStringLiteral("\n")) + split.details;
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
