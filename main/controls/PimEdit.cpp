#include "main/controls/PimEdit.h"

#include "main/controls/PimColors.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kEnter = 13;

bool isDigit(char16_t u) {
    return u >= u'0' && u <= u'9';
}
bool isLetter(char16_t u) {
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// The characters a key types, as the filter sees them: Backspace, Enter and Escape as their
// control characters, Ctrl+letter as the control character it stands for (Ctrl+V is 22), keys
// that type nothing as empty text. Qt does not give these uniformly across platforms, so they
// are derived from the key itself.
QString typedText(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Backspace:
        return QString(QChar(kBackspace));
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QString(QChar(kEnter));
    case Qt::Key_Escape:
        return QString(QChar(char16_t(27)));
    case Qt::Key_Delete:
        return QString();
    default:
        break;
    }
    const Qt::KeyboardModifiers mods = event->modifiers();
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && event->key() >= Qt::Key_A &&
        event->key() <= Qt::Key_Z)
        return QString(QChar(char16_t(event->key() - Qt::Key_A + 1)));
    return event->text();
}

} // namespace

TPimEdit::TPimEdit(QWidget* parent)
    : QLineEdit(parent), m_focusBackColor(pim::clYellow), m_focusFontColor(pim::clBlack) {
    m_savedFontColor = fontColor();
    m_savedBackColor = backColor();
}

QColor TPimEdit::fontColor() const {
    return palette().color(QPalette::Active, QPalette::Text);
}

QColor TPimEdit::backColor() const {
    return palette().color(QPalette::Active, QPalette::Base);
}

// Only the active and inactive looks change: a disabled edit keeps the style's disabled colours.
void TPimEdit::setFontColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::Text, color);
    p.setColor(QPalette::Inactive, QPalette::Text, color);
    setPalette(p);
}

void TPimEdit::setBackColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::Base, color);
    p.setColor(QPalette::Inactive, QPalette::Base, color);
    setPalette(p);
}

void TPimEdit::setPasswordChar(QChar mask) {
    if (mask.isNull()) {
        setEchoMode(QLineEdit::Normal);
        setStyleSheet(QString());
        return;
    }
    setEchoMode(QLineEdit::Password);
    // The style decides the mask character; a style sheet is the documented way to choose it.
    setStyleSheet(QStringLiteral("lineedit-password-character: %1;").arg(int(mask.unicode())));
}

bool TPimEdit::acceptsChar(QChar c) const {
    const char16_t u = c.unicode();
    const bool editKey = u == kBackspace || u == kEnter;
    switch (m_textType) {
    case tvDigital:
        return editKey || isDigit(u);
    case tvLetter:
        return editKey || isLetter(u);
    case tvDigital_Letter:
        return editKey || isDigit(u) || isLetter(u);
    case tvPhoneCode:
        return editKey || isDigit(u) || u == u'(' || u == u')' || u == u'-';
    case tvInteger:
        return editKey || isDigit(u) || u == u'-';
    case tvFloat:
        return editKey || isDigit(u) || u == u'-' || u == u'.';
    case tvAll:
        return true;
    case tvCustom:
        return u == kBackspace || m_textValidChars.contains(c);
    }
    return false;
}

void TPimEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!m_focusCustomColor)
        return;
    // The window's activation can bring a second focus-in without a focus-out between them; the
    // focus colours must not then be remembered as the edit's own.
    if (!m_showingFocusColors) {
        m_savedFontColor = fontColor();
        m_savedBackColor = backColor();
    }
    setFontColor(m_focusFontColor);
    setBackColor(m_focusBackColor);
    m_showingFocusColors = true;
}

void TPimEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (!m_focusCustomColor)
        return;
    setFontColor(m_savedFontColor);
    setBackColor(m_savedBackColor);
    m_showingFocusColors = false;
}

void TPimEdit::keyPressEvent(QKeyEvent* event) {
    // The arrows get the edit's own handling first and then move on; the key stays unconsumed
    // either way, whatever Enter-as-Tab says.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        QLineEdit::keyPressEvent(event);
        if (event->key() == Qt::Key_Up)
            focusPreviousChild();
        else
            focusNextChild();
        return;
    }

    const QString typed = typedText(event);
    if (!typed.isEmpty()) {
        for (const QChar c : typed) {
            if (!acceptsChar(c)) {
                // A refused key does nothing here, but the window still sees it (Escape still
                // closes a dialog).
                event->ignore();
                return;
            }
        }
        if (m_enterAsTab && typed == QChar(kEnter))
            focusNextChild();
    }
    QLineEdit::keyPressEvent(event);
}

void TPimEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    QString kept;
    for (const QChar c : commit) {
        if (acceptsChar(c))
            kept += c;
    }
    if (kept == commit) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
}
