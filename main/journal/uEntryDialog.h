#pragma once

#include "main/app/uBase.h"
#include "main/categories/CategoryList.h"
#include "main/categories/CategoryRules.h"
#include "platform/core/Status.h"

#include <QDialog>
#include <QList>
#include <initializer_list>
#include <vector>

class QDateEdit;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace cw::data {
class DataSource;
}
namespace cw::categories {
class CategoryBox;
}

// Where an entry dialog's date row stands.
enum class DatePlace {
    GroupFirstRow, // row 0 of the group box, left half
    AboveGroup,    // a line of its own above the group box, which the dialog may extend (DateRow)
};

// The half of a row of the group box that an amount box and its label take.
enum class RowHalf { Left, Right };

// What an amount box does in opening-balance mode.
enum class InOpening {
    Stays,        // as in any other entry
    TakesBalance, // stays, its label reading "期初余额"
    Hidden,       // hidden with its label
};

// One amount box of an entry dialog with its label, and the dialog's members that receive them.
struct AmountBoxPlace {
    struct Box {
        QString column;     // the journal column, also the box's name ("jf")
        QLineEdit** member; // receives the box
    } box;
    struct Label {
        QString name;    // "lbl1"
        QLabel** member; // receives the label
        QString caption; // "收入金额："
    } label;
    struct Cell {
        int row; // inside the group box
        RowHalf half;
    } at;
    bool enterMovesOn = true; // Enter in the box moves the focus on (jfKeyPress)
    InOpening inOpening = InOpening::Stays;
};

// What tells one entry dialog from another, besides its amount boxes.
struct EntryDialogFrame {
    QString formName; // window name ("fmxj")
    QString memoName; // name of the remarks box ("mm")
    int clientHeight;
    DatePlace datePlace;
};

// The entry dialog of one journal row: the common part of the cash, deposit, loan and investment
// dialogs. Every box edits a column of the journal's current row in place (cw::FieldLink), so
// the dialog never posts or cancels; it answers Accepted ("确定") or Rejected ("取消", the close
// box, Escape) and the journal page posts or cancels the row.
//
// When the journal lists no row, BindEntry turns the dialog into opening-balance mode: it says
// "请设置期初金额", is titled "期初设置", hides the boxes its table marks and writes "期初余额"
// as the row's summary. The caption is empty otherwise.
//
// Focus moves through the dialog's own order, then 确定 and 取消, wrapping to the first; hidden
// boxes are skipped. Enter moves on in the boxes the table marks; elsewhere Enter presses only a
// button that has the focus.
//
// The 分类 box under the 摘要 edits the row's CategoryID (and the CategoryName the list shows
// beside it) when the journal's rows carry them. While a new entry's 摘要 is typed, the box
// proposes the category the book's rules give, until the person chooses one. A name the list
// does not have keeps the dialog open on 确定.
//
// A dialog's constructor places its amount boxes (PlaceAmounts) and then sets its focus order.
class TfmEntryDialog : public QDialog, public TfmBase {
    Q_OBJECT
public:
    // Binds every box to the current row of `source`'s result set, which is in insert or edit
    // state; call once, before showing the dialog. A result set lacking one of the dialog's
    // columns throws cw::data::DataError.
    void BindEntry(cw::data::DataSource* source);
    // Whether BindEntry found the journal list empty and asked for the opening balance.
    bool isOpeningBalance() const { return m_opening; }
    // Writes what is still typed in a box before 确定 closes the dialog: the journal page posts
    // only once the dialog is gone. A text its column refuses, or no amount in any box, keeps
    // the dialog open.
    void done(int result) override;

    QLabel* lbl3;
    QLineEdit* zy;
    QLabel* lblCategory;
    cw::categories::CategoryBox* category;
    QLabel* lbl4;
    QPlainTextEdit* memo;
    QLabel* lbl5;
    QDateEdit* dtp1;
    QLineEdit* date; // hidden; bound to WriteDate
    QGroupBox* grp1;
    QPushButton* btn1;
    QPushButton* btn2;

protected:
    TfmEntryDialog(QWidget* parent, const EntryDialogFrame& frame);

    // Builds the amount boxes into the group box, each under its label and bound to its column
    // by BindEntry, and hands each box and label to the members its row names. Call once.
    void PlaceAmounts(std::initializer_list<AmountBoxPlace> amounts);
    // The line that holds the date row when it stands outside the group box.
    QHBoxLayout* DateRow() const { return m_dateRow; }
    // The order in which Enter and Tab move through the dialog's own controls, the order in
    // which a person reads them. The 分类 box follows the 摘要; 确定 and 取消 follow the last.
    // The dialog opens with the focus in the amount box that holds the entry's amount, or, for
    // an entry without one yet, on `startOfNewEntry` (the first visible control when hidden).
    void SetFocusOrder(std::initializer_list<QWidget*> order, QWidget* startOfNewEntry);
    // A further box bound to `column` by BindEntry.
    void AddBinding(QWidget* box, const QString& column);
    // Writes `text` into a column of the row being filled, as typing would.
    cw::Status WriteColumn(const QString& column, const QString& text);
    cw::data::DataSource* Source() const { return m_source; }

    // Runs after every box is bound.
    virtual void EntryBound() {}
    // Whether what the dialog's own boxes hold makes an entry, checked on 确定 once the amounts
    // did; a dialog that says no has told the person why and put the focus where it is missing.
    virtual bool EntryComplete() { return true; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void EnterOpeningBalanceMode();
    bool HasAmount();
    void jfKeyPress(QKeyEvent* key);
    void dtp1Change();
    void btn1Click();
    void btn2Click();
    void ShowRowDate();
    QWidget* FirstFocus() const;
    void BindCategory();
    void ProposeCategory();
    bool WriteCategory();

    struct PlacedAmount {
        QLabel* label;
        QLineEdit* box;
        int row;
        InOpening inOpening;
    };

    bool m_dateInGroup;
    std::vector<PlacedAmount> m_amounts;
    QList<QPair<QWidget*, QString>> m_bindings;
    QList<QWidget*> m_focusOrder;
    QWidget* m_startOfNewEntry = nullptr;
    QHBoxLayout* m_dateRow = nullptr;
    QGridLayout* m_amountGrid;
    cw::data::DataSource* m_source = nullptr;
    bool m_opening = false;
    bool m_hasCategory = false;
    bool m_writingCategory = false;
    bool m_enterMovedOn = false; // the Enter being handled moved the focus on from an amount box
    cw::categories::CategoryList m_categories;
    cw::categories::RuleSet m_rules;
};
