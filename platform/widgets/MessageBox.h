#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace cw {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No, Closed };

struct MessageRequest {
    QString text;
    QString caption;
    MessageIcon icon = MessageIcon::Information;
    MessageButtons buttons = MessageButtons::Ok;
    QPointer<QWidget> owner; // none: the box belongs to the application
    bool topMost = true;
    bool defaultNo = false; // a question whose 是 loses something: Enter answers 否
};

// The one way every program shows a message box. Tests script it: they queue the answers the
// person would give, and read back what was shown (text, caption, icon, buttons, owner).
class MessageBox final {
public:
    // Shows the box modally and returns the answer. A queued answer is returned without showing
    // anything; in unattended mode an unscripted box is not shown either and answers Ok (or
    // Closed for a question). Every request is recorded.
    static MessageAnswer show(const MessageRequest& request);

    // The caption and icon of the message kinds shared by the programs: 0 note ("提示", or "询问"
    // with a question icon for a question), 1 warning ("警告"), 2 error ("错误"); any other kind
    // has an empty caption and the information icon. A non-empty caption replaces the kind's.
    static MessageRequest forKind(const QString& text, int kind, const QString& caption,
                                  MessageButtons buttons);

    // ---- test seam ----
    // The next box answers `answer` without showing.
    static void setNextAnswer(MessageAnswer answer);
    static void setUnattended(bool unattended);
    // Every box shown so far; reading them counts as having looked at them.
    static const QList<MessageRequest>& shown();
    // The texts of the unscripted boxes that nobody has read back through shown(); reset by the
    // call. The test programs fail a test that leaves any.
    static QStringList takeUnreadUnscripted();
    // Forgets the boxes shown and the queued answers (not the unread ones).
    static void clearShown();

    MessageBox() = delete;
};

} // namespace cw
