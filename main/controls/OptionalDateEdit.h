#pragma once

#include <QDateEdit>

// A date picker that may be left empty, for a day the book can do without (an event's reminder
// day): the zero date, which the book reads as "no date", is shown empty, and emptying the text
// sets it. Any other text the picker cannot read goes back to the last day it held.
class OptionalDateEdit final : public QDateEdit {
    Q_OBJECT
public:
    explicit OptionalDateEdit(QWidget* parent = nullptr);

    bool isEmpty() const;

protected:
    QValidator::State validate(QString& input, int& pos) const override;
};
