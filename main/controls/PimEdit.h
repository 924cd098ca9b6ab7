#pragma once

#include <QColor>
#include <QLineEdit>

// The product's one-line edit box: a standard line edit that can restrict what is typed to a
// class of characters, moves the focus on with Enter (optionally) and the Up/Down arrows, and
// shows its own colours while it has the focus.
//
// The character filter applies to typing only (keys and input-method commits); text set by the
// program or pasted from the context menu is taken as it is. Keys that type no character
// (arrows, Delete, Home, ...) are never filtered. Ctrl+letter combinations count as the control
// character they type, so in the restricted classes Ctrl+C/V/X/A are dropped.
class TPimEdit final : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(TTextType Orvo_TextType READ textType WRITE setTextType)
    Q_PROPERTY(QString Orvo_TextValidChars READ textValidChars WRITE setTextValidChars)
    Q_PROPERTY(bool Orvo_EnterAsTab READ enterAsTab WRITE setEnterAsTab)
    Q_PROPERTY(bool Orvo_FoCusCustomColor READ focusCustomColor WRITE setFocusCustomColor)
    Q_PROPERTY(QColor Orvo_FoCusFontColor READ focusFontColor WRITE setFocusFontColor)
    Q_PROPERTY(QColor Orvo_FoCusBackColor READ focusBackColor WRITE setFocusBackColor)

public:
    // Character classes. Backspace and Enter pass in every class but tvCustom, where Backspace
    // always passes and Enter only when it is one of the valid characters.
    enum TTextType : quint8 {
        tvDigital,        // 0-9
        tvLetter,         // A-Z a-z
        tvDigital_Letter, // 0-9 A-Z a-z
        tvPhoneCode,      // ( ) - 0-9
        tvInteger,        // - 0-9
        tvFloat,          // - . 0-9
        tvAll,            // anything
        tvCustom,         // the characters of Orvo_TextValidChars
    };
    Q_ENUM(TTextType)

    // Starts as tvAll, no valid characters, Enter as Tab on, focus colours on (black on yellow).
    explicit TPimEdit(QWidget* parent = nullptr);

    // The property setters only store their value; a change takes effect at the next key or
    // focus change.
    TTextType textType() const { return m_textType; }
    void setTextType(TTextType type) { m_textType = type; }
    const QString& textValidChars() const { return m_textValidChars; }
    void setTextValidChars(const QString& chars) { m_textValidChars = chars; }
    bool enterAsTab() const { return m_enterAsTab; }
    void setEnterAsTab(bool on) { m_enterAsTab = on; }
    bool focusCustomColor() const { return m_focusCustomColor; }
    void setFocusCustomColor(bool on) { m_focusCustomColor = on; }
    const QColor& focusFontColor() const { return m_focusFontColor; }
    void setFocusFontColor(const QColor& color) { m_focusFontColor = color; }
    const QColor& focusBackColor() const { return m_focusBackColor; }
    void setFocusBackColor(const QColor& color) { m_focusBackColor = color; }

    // The colours the edit had when it last received the focus; they come back when it leaves.
    const QColor& savedFontColor() const { return m_savedFontColor; }
    const QColor& savedBackColor() const { return m_savedBackColor; }

    // The current text and background colours.
    QColor fontColor() const;
    QColor backColor() const;
    void setFontColor(const QColor& color);
    void setBackColor(const QColor& color);

    // Hides the text behind `mask` (as a password box does); a null character shows it again.
    void setPasswordChar(QChar mask);

    // Whether a typed character gets through the current class.
    bool acceptsChar(QChar c) const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    QColor m_savedFontColor;
    QColor m_savedBackColor;
    bool m_focusCustomColor = true;
    bool m_enterAsTab = true;
    bool m_showingFocusColors = false; // the focus colours are on, the saved ones are the edit's own
    QColor m_focusBackColor;
    QColor m_focusFontColor;
    QString m_textValidChars;
    TTextType m_textType = tvAll;
};
