#include "main/controls/OptionalDateEdit.h"

#include "platform/core/DateText.h"

OptionalDateEdit::OptionalDateEdit(QWidget* parent) : QDateEdit(parent) {
    setMinimumDate(cw::DateText::zeroDateTime().date());
    // An empty special text would switch the special text off: a blank stands for nothing.
    setSpecialValueText(QStringLiteral(" "));
}

bool OptionalDateEdit::isEmpty() const {
    return date() == minimumDate();
}

// The picker's own reading of empty text is "not finished yet", which leaving the box or Enter
// answers with the old day: here it is the blank that stands for the zero date.
QValidator::State OptionalDateEdit::validate(QString& input, int& pos) const {
    if (!input.trimmed().isEmpty())
        return QDateEdit::validate(input, pos);
    input = specialValueText();
    pos = 0;
    return QValidator::Acceptable;
}
