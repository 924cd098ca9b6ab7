#pragma once

#include "main/app/uBase.h"
#include "main/categories/CategoryList.h"
#include "main/categories/CategoryRules.h"
#include "main/journal/import/StatementFile.h"
#include "main/statements/ColumnMapping.h"
#include "main/statements/OpeningBalance.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace cw::import {
class ColumnMappingPanel;
class ImportGrid;
class ImportRowsModel;
} // namespace cw::import

// The preview of a statement file before anything is written (fmImport): the file's name, its
// layout as recognised ("支付宝账单", "微信支付账单", "工商银行", or "自定义列" when read through
// the person's column mapping), the grid of its rows with a tick each, and what the ticked rows
// come to: how many, 收入合计, 支出合计 and 净额, exact to the cent, following every tick.
//
// Rows the book already holds, or that might repeat a stored entry, are marked before they are
// shown (and so start unticked with their reason). A file of no known layout opens with the
// column mapping shown and nothing listed until a usable mapping is chosen; a mapping remembered
// for the file's column row is used at once. A recognised file can be read through a mapping too
// (按自定义列读取). The mapping in use when 导入 is pressed is remembered for the column row.
//
// Each row shows its category (the file's 交易分类, else the book's rules, else 未分类). 设置分类...
// (or a double-click on a row's 分类) gives the selected rows the category the person picks, and
// then offers to remember it as a rule ("以后“美团”都记为“餐饮美食”？"), which at once moves the
// other rows no person and no file gave a category.
//
// On the deposit page (13) the bank is chosen from the page's bank list (table yh) or typed.
//
// A page with no entry yet has no opening balance. Where the statement gives balances, the
// preview offers the one they imply (impliedOpeningBalance), ticked, to be written with the rows
// as the page's 期初余额 (Opening); otherwise it says the account has none.
//
// 导入 accepts with the ticked rows (Shown, TickedRows, BankName, Opening); 取消 or closing writes
// nothing.
class TfmImport final : public QDialog, public TfmBase {
    Q_OBJECT
public:
    TfmImport(QWidget* parent, int pageCode, const cw::import::StatementFile& file);
    ~TfmImport() override;

    // The statement as listed (its rows marked), and the indexes of the ticked rows into it.
    const cw::import::Statement& Shown() const;
    std::vector<std::size_t> TickedRows() const;
    QString BankName() const;
    // The opening balance to write with the rows: offered and left ticked.
    std::optional<cw::import::OpeningBalance> Opening() const;
    cw::import::ImportRowsModel* Rows() const { return m_model; }
    // Asks for a category for the selected rows and offers the rule it teaches (设置分类...).
    void ChooseCategory();

    QLabel* lblFile; // the file's name, its full path as the tooltip
    QLabel* lblLayout;
    QCheckBox* chkMapping;
    cw::import::ColumnMappingPanel* pnlMapping;
    QLabel* lblProblem;
    cw::import::ImportGrid* grdRows;
    QLabel* lblCount;
    QLabel* lblIncome;
    QLabel* lblExpense;
    QLabel* lblNet;
    QPushButton* btnCategory;
    QCheckBox* chkOpening; // the offered opening balance
    QLabel* lblOpening;    // that the account has none, where the statement cannot say it
    QLabel* lblBank;
    QComboBox* cbbBank;
    QPushButton* btnImport;
    QPushButton* btnCancel;

private:
    // Lists `statement`'s rows after marking those the book already holds.
    void ShowStatement(cw::import::Statement statement);
    // Reads the file through the mapping the panel shows, or through its layout when the mapping
    // is switched off; a mapping that is not usable, or rows it cannot read, list nothing and say why.
    void ReadAgain();
    // Offers the titles of the file's line `line` in the mapping, as the person says they stand there.
    void UseTitleLine(int line);
    // The values of the mapping's direction column below its titles, each once, in file order.
    QStringList DirectionValues(const cw::import::ColumnMapping& mapping) const;
    void ShowProblem(const QString& text);
    // Offers the opening balance the statement shown implies, on a page without entries.
    void ShowOpening();
    void ShowTotals();
    void FillBanks();
    void btnImportClick();
    bool MappingInUse() const;

    // The selected rows of the grid, in order.
    std::vector<int> SelectedRows() const;
    void OfferLearnedRule(int row, qint64 categoryId, const QString& name);

    int m_pageCode;
    cw::categories::CategoryList m_categories;
    cw::categories::RuleSet m_rules;
    const cw::import::StatementFile& m_file;
    bool m_layoutKnown;
    bool m_pageEmpty = false;
    std::optional<cw::import::OpeningBalance> m_opening;
    cw::import::ImportRowsModel* m_model;
};
