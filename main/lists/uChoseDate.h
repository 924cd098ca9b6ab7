#pragma once

#include "main/app/uBase.h"

#include <QDialog>

class QDateEdit;
class QPushButton;

// The modal date chooser of the journal and event pages: a date picker preset to today and
// "确定". Only "确定" accepts; any other way of closing rejects.
class TfmChooseDate final : public QDialog, public TfmBase {
    Q_OBJECT
public:
    explicit TfmChooseDate(QWidget* parent = nullptr);

    // The date picked, at midnight (a naive date-time).
    QDateTime chosenDate() const;

    QDateEdit* dtp1;
    QPushButton* btn1;
};
