/*
 * Builds the password box and flat speed button that password windows share, each parented to the
 * given widget, placed at the given geometry and returned for the caller to connect.
 */
#include "main/controls/PasswordControls.h"

#include "main/controls/PimColors.h"
#include "main/controls/PimEdit.h"
#include "main/controls/PimSpeedButton.h"

TPimEdit* MakePasswordEdit(const QRect& geometry, const QColor& focusBackColor, QWidget* parent) {
    auto* edit = new TPimEdit(parent);
    edit->setGeometry(geometry);
    edit->setPasswordChar(QLatin1Char('*'));
    // tvAll lets every typed character through the edit's filter, so a password may hold any
    // character.
    edit->setTextType(TPimEdit::tvAll);
    edit->setEnterAsTab(true);
    edit->setFocusCustomColor(true);
    edit->setFocusFontColor(pim::clBlack);
    edit->setFocusBackColor(focusBackColor);
    return edit;
}

TPimSpeedButton* MakeFlatSpeedButton(const QString& caption, const QRect& geometry, const QColor& hoverColor,
                                     std::optional<int> fontPixelSize, QWidget* parent) {
    auto* button = new TPimSpeedButton(caption, parent);
    button->setGeometry(geometry);
    button->setFlat(true);
    // Without a size the button keeps the font it inherits from its parent.
    if (fontPixelSize) {
        QFont font = button->font();
        font.setPixelSize(*fontPixelSize);
        button->setFont(font);
    }
    button->setMouseEnterStyle(TPimSpeedButton::ssNone);
    button->setMouseEnterColor(hoverColor);
    return button;
}
