#pragma once

#include "main/app/uBase.h"
#include "main/controls/OptionalDateEdit.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace cw::data {
class DataSource;
}

// The editor of one event: title, text, event day and reminder day. It has no data of its own:
// Bind ties the title and text boxes to the caller's data source, so typing changes the caller's
// current row; the caller reads the two date pickers after "确定" and posts or cancels the row.
// Only "确定" accepts; any other way of closing rejects.
class TfmNoteSetUp final : public QDialog, public TfmBase {
    Q_OBJECT
public:
    explicit TfmNoteSetUp(QWidget* parent = nullptr);

    // Binds dbedt1 to the field "caption" and dbmmo1 to the field "memo" of `source`.
    void Bind(cw::data::DataSource* source);
    // "确定" first takes what is typed in the date pickers and writes what is typed in the title
    // and text; a refusal, or an empty title, keeps the editor open.
    void done(int result) override;

    QLabel* lbl3;
    QLineEdit* dbedt1;
    QLabel* lbl4;
    QPlainTextEdit* dbmmo1;
    QLabel* lbl1;
    QDateEdit* dtpWrite;
    QLabel* lbl2;
    OptionalDateEdit* dtpnote; // emptied: no reminder
    QPushButton* btn4;
    QPushButton* btn5;

protected:
    // Tab leaves a date picker for the next box instead of walking its year, month and day.
    bool eventFilter(QObject* watched, QEvent* event) override;
};
