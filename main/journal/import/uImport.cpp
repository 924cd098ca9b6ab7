/*
 * Builds and drives the import preview dialog. The constructor loads categories and rules, asks
 * whether the page has entries, lays out the widgets and wires the signals. It then either lists
 * the statement the file's layout read or reads the sheet again through a column mapping.
 * Successful reads end in ShowStatement, which marks duplicates before the rows reach the model;
 * the model's totalsChanged refreshes the sums and its modelReset recomputes the opening balance
 * offer. Category choices go to the model, a learned rule is stored, reloaded and reapplied, and
 * btnImportClick checks the bank, remembers the mapping in use and accepts.
 */
#include "main/journal/import/uImport.h"

#include "main/app/MessageBoxes.h"
#include "main/app/Refusal.h"
#include "main/app/SqlRunner.h"
#include "main/app/uDm.h"
#include "main/categories/CategoryQuestion.h"
#include "main/categories/PreviewCategories.h"
#include "main/categories/RuleStore.h"
#include "main/journal/import/ColumnMappingPanel.h"
#include "main/journal/import/ImportGrid.h"
#include "main/journal/import/ImportRowsModel.h"
#include "main/journal/import/MappingMemory.h"
#include "main/statements/DuplicateCheck.h"
#include "main/statements/JournalEntryOf.h"
#include "main/statements/StatementReader.h"
#include "platform/core/MoneyText.h"
#include "platform/widgets/ErrorBarrier.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using cw::import::ImportRowsModel;

namespace {

// The page code for which the bank row is shown and BankName returns a name; on every other page
// the bank widgets stay hidden and BankName is empty.
constexpr int kDepositPage = 13;

// Selectable labels let the person copy the file name, the totals and the problem text.
QLabel* makeLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// An empty optional is shown as a too-large notice instead of a sum; ShowTotals keeps 导入 disabled
// while the income or expense sum is empty, though an empty net alone does not.
QString sumText(const std::optional<cw::Money>& sum) {
    return sum ? cw::MoneyText(*sum) : QStringLiteral("金额过大");
}

} // namespace

// m_file is a reference to file, so the caller's StatementFile must outlive the dialog: ReadAgain,
// UseTitleLine and DirectionValues read its sheet long after construction. m_layoutKnown is fixed
// here and decides, for the dialog's whole life, whether the mapping can be switched off.
TfmImport::TfmImport(QWidget* parent, int pageCode, const cw::import::StatementFile& file)
    : QDialog(parent), TfmBase(this), m_pageCode(pageCode), m_file(file),
      m_layoutKnown(file.layoutStatus.isOk()), m_model(new ImportRowsModel(this)) {
    setObjectName(QStringLiteral("fmImport"));
    setWindowTitle(QStringLiteral("从账单导入"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(860, 560);

    lblFile = makeLabel(this, "lblFile");
    lblFile->setText(QStringLiteral("文件：") + cw::import::ShownFileName(file.path));
    lblFile->setToolTip(QDir::toNativeSeparators(file.path));
    lblLayout = makeLabel(this, "lblLayout");
    chkMapping = new QCheckBox(QStringLiteral("按自定义列读取"), this);
    chkMapping->setObjectName(QStringLiteral("chkMapping"));
    chkMapping->setAccessibleName(chkMapping->text());
    pnlMapping = new cw::import::ColumnMappingPanel(this);
    lblProblem = makeLabel(this, "lblProblem");
    lblProblem->setStyleSheet(QStringLiteral("color: #b00000;"));
    lblProblem->setWordWrap(true);

    grdRows = new cw::import::ImportGrid(this);
    grdRows->setObjectName(QStringLiteral("grdRows"));
    grdRows->setAccessibleName(QStringLiteral("账单记录"));
    // Rules are read only after the categories are read. Any failure is reported, but the dialog
    // still opens.
    cw::Status categoriesRead = m_categories.load(fmdm->SysConn);
    if (categoriesRead)
        categoriesRead = m_rules.load(fmdm->SysConn);
    if (!categoriesRead)
        MsgInfo(QStringLiteral("读取分类失败，各行暂为未分类：%1").arg(categoriesRead.message()), 1,
                QString(), this);
    m_model->setCategoryBook(&m_categories, &m_rules, pageCode);
    m_model->setPageNames(AccountNames(fmdm->SysConn));
    // hasEntries starts true, so a failed query leaves m_pageEmpty false; the opening balance is
    // offered only when the page is known to have no entries.
    bool hasEntries = true;
    m_pageEmpty = cw::import::pageHasEntries(fmdm->SysConn, pageCode, &hasEntries).isOk() && !hasEntries;
    grdRows->setRowsModel(m_model);

    lblCount = makeLabel(this, "lblCount");
    lblIncome = makeLabel(this, "lblIncome");
    lblExpense = makeLabel(this, "lblExpense");
    lblNet = makeLabel(this, "lblNet");
    btnCategory = new QPushButton(QStringLiteral("设置分类..."), this);
    btnCategory->setObjectName(QStringLiteral("btnCategory"));
    btnCategory->setAccessibleName(btnCategory->text());
    btnCategory->setAutoDefault(false);
    chkOpening = new QCheckBox(this);
    chkOpening->setObjectName(QStringLiteral("chkOpening"));
    chkOpening->setChecked(true);
    lblOpening = makeLabel(this, "lblOpening");
    lblOpening->setWordWrap(true);
    lblBank = new QLabel(QStringLiteral("银行："), this);
    lblBank->setObjectName(QStringLiteral("lblBank"));
    cbbBank = new QComboBox(this);
    cbbBank->setObjectName(QStringLiteral("cbbBank"));
    cbbBank->setEditable(true);
    // A new name reaches the bank list when the rows are written, not on Enter.
    cbbBank->setInsertPolicy(QComboBox::NoInsert);
    cbbBank->setMinimumContentsLength(12);
    cbbBank->setAccessibleName(QStringLiteral("银行"));
    lblBank->setBuddy(cbbBank);
    btnImport = new QPushButton(QStringLiteral("导入"), this);
    btnImport->setObjectName(QStringLiteral("btnImport"));
    btnImport->setAccessibleName(btnImport->text());
    btnImport->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAccessibleName(btnCancel->text());

    auto* layout = new QVBoxLayout(this);
    auto* heading = new QHBoxLayout;
    heading->addWidget(lblFile, 1);
    heading->addWidget(lblLayout);
    heading->addWidget(chkMapping);
    layout->addLayout(heading);
    layout->addWidget(pnlMapping);
    layout->addWidget(lblProblem);
    layout->addWidget(grdRows, 1);
    layout->addWidget(chkOpening);
    layout->addWidget(lblOpening);
    auto* totals = new QHBoxLayout;
    for (QLabel* label : {lblCount, lblIncome, lblExpense, lblNet})
        totals->addWidget(label);
    totals->addStretch(1);
    totals->addWidget(btnCategory);
    layout->addLayout(totals);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblBank);
    buttons->addWidget(cbbBank);
    buttons->addStretch(1);
    buttons->addWidget(btnImport);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    const bool deposit = pageCode == kDepositPage;
    lblBank->setVisible(deposit);
    cbbBank->setVisible(deposit);
    if (deposit) {
        FillBanks();
        // A bank's own file says whose account it is.
        if (const QString bank = file.statement.bank; m_layoutKnown && !bank.isEmpty()) {
            const int listed = cbbBank->findText(bank);
            if (listed >= 0)
                cbbBank->setCurrentIndex(listed);
            else
                cbbBank->setEditText(bank);
        }
    }

    // These are connected before the read at the end of the constructor, so signals raised by that
    // first read already reach ShowTotals and ShowOpening.
    connect(m_model, &ImportRowsModel::totalsChanged, this, [this] { ShowTotals(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { ShowOpening(); });
    connect(btnImport, &QPushButton::clicked, this, cw::guarded(this, [this] { btnImportClick(); }));
    connect(btnCategory, &QPushButton::clicked, this, cw::guarded(this, [this] { ChooseCategory(); }));
    connect(grdRows, &QAbstractItemView::doubleClicked, this,
            cw::guarded(this, [this](const QModelIndex& cell) {
                // Only a double-click on the category column opens the chooser.
                if (cell.column() == ImportRowsModel::kCategory)
                    ChooseCategory();
            }));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(pnlMapping, &cw::import::ColumnMappingPanel::mappingChanged, this,
            cw::guarded(this, [this] { ReadAgain(); }));
    connect(chkMapping, &QCheckBox::toggled, this, cw::guarded(this, [this] { ReadAgain(); }));

    // A file no layout knows is read through a mapping; so is one whose column row has one remembered.
    cw::Status recalled;
    // recall runs only when the file has a column row. Its status is reported just below, and when
    // no mapping comes back the start mapping falls back to the layout's columns.
    const std::optional<cw::import::ColumnMapping> remembered =
        file.columnRow.isEmpty() ? std::nullopt
                                 : cw::import::MappingMemory::recall(file.columnRow, &recalled);
    TellRefusal(recalled, this);
    // The switch is offered only for a recognised file that has a column row to remember a mapping
    // against. Without it, MappingInUse is fixed: true for an unknown layout, false for a known
    // one.
    chkMapping->setVisible(m_layoutKnown && !file.columnRow.isEmpty());
    // Else a mapping starts from the columns the file's layout read, where it says them.
    std::optional<cw::import::ColumnMapping> start = remembered;
    // The layout's own columns seed the mapping only when the column row the layout read is the
    // same row the file found, so the titles and the columns line up.
    if (!start && m_layoutKnown && file.statement.columnRow == file.columnRow)
        start = cw::import::ColumnMapping::fromText(file.statement.columnsText);
    pnlMapping->setColumns(file.columnRow, file.sampleRow, start.value_or(cw::import::ColumnMapping()));
    // columnRowLine is a line of the file; rowAtLine turns it into an index into sheet.rows, and
    // -1 here means there is none.
    const int columnRow = file.columnRowLine > 0 ? cw::import::rowAtLine(file.sheet, file.columnRowLine) : -1;
    // A remembered mapping was found by this column row, which stands where it was found here.
    pnlMapping->setTitleLine(file.columnRowLine, file.sheet.rows.empty() ? 1 : file.sheet.rows.back().line);
    // The year of dates written without one: the file's name says it, else its title.
    cw::import::StatementYear year = cw::import::statementYearIn(QFileInfo(file.path).completeBaseName());
    // A year of 0 means the file name gave none. The rows above the column row are then searched,
    // but only if that row was found.
    if (year.year == 0 && columnRow >= 0)
        year = cw::import::statementYearAbove(file.sheet, std::size_t(columnRow));
    pnlMapping->setYear(year);
    connect(pnlMapping, &cw::import::ColumnMappingPanel::titleLineChanged, this,
            cw::guarded(this, [this](int line) { UseTitleLine(line); }));
    {
        // The blocker keeps the initial tick from firing ReadAgain before the branch below chooses
        // the first read.
        const QSignalBlocker quiet(chkMapping);
        chkMapping->setChecked(m_layoutKnown && remembered.has_value());
    }
    // A recognised file with no remembered mapping lists what its layout already read, with the
    // panel hidden. Anything else is read through the panel's mapping, and ReadAgain also sets the
    // panel's visibility.
    if (m_layoutKnown && !remembered) {
        pnlMapping->hide();
        ShowStatement(file.statement);
    } else {
        ReadAgain();
    }
    // Called directly so the count and sums are filled even if the first read raised no
    // totalsChanged.
    ShowTotals();
    grdRows->setFocus();
}

TfmImport::~TfmImport() = default;

// For a file of unknown layout this is true whatever the box says; for a recognised file it
// follows the tick.
bool TfmImport::MappingInUse() const {
    return !m_layoutKnown || chkMapping->isChecked();
}

// Every path sets both the problem text and the model. A failure empties the model, so rows from
// an earlier mapping cannot stay listed or be imported; a success clears the problem before
// listing.
void TfmImport::ReadAgain() {
    pnlMapping->setVisible(MappingInUse());
    if (!MappingInUse()) {
        ShowProblem(QString());
        ShowStatement(m_file.statement);
        return;
    }
    // Set before the usability check, so the caption says custom columns even while nothing is
    // listed.
    lblLayout->setText(QStringLiteral("账单格式：自定义列"));
    // The panel is given the current direction values before the mapping is taken from it for
    // reading.
    pnlMapping->setDirectionValues(DirectionValues(pnlMapping->mapping()));
    const cw::import::ColumnMapping mapping = pnlMapping->mapping();
    // The two messages differ only in whether the file's layout was recognised.
    if (!mapping.isUsable()) {
        m_model->setStatement({});
        ShowProblem(
            m_layoutKnown
                ? QStringLiteral("请为各列选择对应的内容：至少要有日期和金额（或收入、支出）。")
                : QStringLiteral("未能识别这个文件的账单格式，请为各列选择对应的内容：至少要有日期和金额"
                                 "（或收入、支出）。"));
        return;
    }
    cw::import::Statement statement;
    // readStatement fills statement from the whole sheet; on failure its message becomes the
    // problem text and nothing is listed.
    if (const cw::Status read = cw::import::readStatement(m_file.sheet, &mapping, statement); !read) {
        m_model->setStatement({});
        ShowProblem(read.message());
        return;
    }
    ShowProblem(QString());
    ShowStatement(std::move(statement));
}

// Titles come from the chosen line and the sample from the row just below it. A line with no row
// gives two empty lists, and choosing the last row gives titles but no sample. The panel's current
// mapping is passed back as the start.
void TfmImport::UseTitleLine(int line) {
    const int row = cw::import::rowAtLine(m_file.sheet, line);
    const QStringList titles = row < 0 ? QStringList() : m_file.sheet.rows[std::size_t(row)].cells;
    const QStringList sample = row < 0 || std::size_t(row) + 1 >= m_file.sheet.rows.size()
                                   ? QStringList()
                                   : m_file.sheet.rows[std::size_t(row) + 1].cells;
    pnlMapping->setColumns(titles, sample, pnlMapping->mapping());
    ReadAgain();
}

// Scans every row below the mapping's title line and keeps each non-empty value once, in
// first-seen order; e.g. direction cells 收入, 支出, 收入 and an empty one give [收入, 支出]. A row too
// short for the column yields an empty value and is skipped; a negative column or an unknown title
// line gives an empty list.
QStringList TfmImport::DirectionValues(const cw::import::ColumnMapping& mapping) const {
    QStringList values;
    const int row = cw::import::rowAtLine(m_file.sheet, mapping.titleLine);
    if (mapping.direction < 0 || row < 0)
        return values;
    for (std::size_t i = std::size_t(row) + 1; i < m_file.sheet.rows.size(); ++i) {
        const QString value = m_file.sheet.rows[i].cells.value(mapping.direction);
        if (!value.isEmpty() && !values.contains(value))
            values.append(value);
    }
    return values;
}

// Duplicate marking is checked against this page's stored entries before anything is listed. If
// the check fails, the grid is emptied instead of showing rows unmarked.
void TfmImport::ShowStatement(cw::import::Statement statement) {
    // In mapping mode ReadAgain has already set the custom caption, which the statement's own
    // caption must not overwrite.
    if (!MappingInUse())
        lblLayout->setText(QStringLiteral("账单格式：") + statement.layoutCaption);
    if (const cw::Status marked = cw::import::markDuplicates(fmdm->SysConn, m_pageCode, statement); !marked) {
        m_model->setStatement({});
        ShowProblem(QStringLiteral("无法检查重复的记录：") + marked.message());
        return;
    }
    m_model->setStatement(std::move(statement));
}

void TfmImport::ShowProblem(const QString& text) {
    lblProblem->setText(text);
    lblProblem->setVisible(!text.isEmpty());
}

// Yields three outcomes. A non-zero implied balance is offered with the checkbox, and a zero one
// hides the box and says the balance is 0. On an empty page with rows but no implied balance, the
// note says the account has none. A page that has entries gets neither the box nor the note.
void TfmImport::ShowOpening() {
    m_opening = m_pageEmpty ? cw::import::impliedOpeningBalance(m_model->statement()) : std::nullopt;
    const bool offered = m_opening && !m_opening->amount.isZero();
    chkOpening->setVisible(offered);
    if (offered) {
        chkOpening->setText(QStringLiteral("同时记入期初余额 %1（%2，按账单中第一笔的余额推算）")
                                .arg(cw::MoneyText(m_opening->amount), m_opening->day.toString(Qt::ISODate)));
        chkOpening->setAccessibleName(chkOpening->text());
    }
    QString note;
    if (m_pageEmpty && m_model->rowCount() > 0 && !m_opening)
        note = QStringLiteral("提示：这个帐户还没有期初余额，账单中也没有余额可以推算；"
                              "帐户的余额将只由导入的记录算出。");
    else if (m_opening && !offered)
        note = QStringLiteral("按账单中的余额推算，这个帐户的期初余额为 0。");
    lblOpening->setText(note);
    lblOpening->setAccessibleName(note);
    lblOpening->setVisible(!note.isEmpty());
}

// Zero is checked again because a zero balance only hides chkOpening, and the box starts ticked.
std::optional<cw::import::OpeningBalance> TfmImport::Opening() const {
    if (!m_opening || m_opening->amount.isZero() || !chkOpening->isChecked())
        return std::nullopt;
    return m_opening;
}

void TfmImport::ShowTotals() {
    const cw::import::ImportTotals totals = m_model->totals();
    lblCount->setText(QStringLiteral("将导入 %1 条记录").arg(totals.rows));
    lblIncome->setText(QStringLiteral("收入合计：") + sumText(totals.income));
    lblExpense->setText(QStringLiteral("支出合计：") + sumText(totals.expense));
    lblNet->setText(QStringLiteral("净额：") + sumText(totals.net));
    for (QLabel* label : {lblCount, lblIncome, lblExpense, lblNet})
        label->setAccessibleName(label->text());
    // Importing needs at least one ticked row and both income and expense sums present; e.g. 5
    // ticked rows with an income sum too large to hold leave 导入 disabled.
    btnImport->setEnabled(totals.rows > 0 && totals.income && totals.expense);
}

// Reads the bank names from table yh in ID order through qryBase1. A refused query leaves the list
// empty, and a failed next() ends the loop early. The selection and the edit text are then
// cleared, so no bank is picked until the constructor or the person picks one.
void TfmImport::FillBanks() {
    cbbBank->clear();
    if (TellRefusal(ExecSql(qryBase1, QStringLiteral("select * from yh order by ID")), this)) {
        for (cw::Status moved = cw::Status::ok(); moved && !qryBase1->eof(); moved = qryBase1->next())
            cbbBank->addItem(qryBase1->fieldByName(QStringLiteral("yh")).asString());
    }
    cbbBank->setCurrentIndex(-1);
    cbbBank->setEditText(QString());
}

const cw::import::Statement& TfmImport::Shown() const {
    return m_model->statement();
}

std::vector<std::size_t> TfmImport::TickedRows() const {
    return m_model->tickedRows();
}

QString TfmImport::BankName() const {
    // The name is trimmed, so one made only of spaces counts as empty and btnImportClick asks for
    // a bank.
    return m_pageCode == kDepositPage ? cbbBank->currentText().trimmed() : QString();
}

// selectedIndexes holds one index per selected cell, so a row appears once per selected cell;
// sorting and then unique leave each row once, e.g. cells (3,0), (1,2) and (3,1) give [1,3]. With
// nothing selected, the current cell's row is used.
std::vector<int> TfmImport::SelectedRows() const {
    std::vector<int> rows;
    if (const QItemSelectionModel* selection = grdRows->selectionModel()) {
        for (const QModelIndex& index : selection->selectedIndexes())
            rows.push_back(index.row());
        if (rows.empty() && selection->currentIndex().isValid())
            rows.push_back(selection->currentIndex().row());
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void TfmImport::ChooseCategory() {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) {
        MsgInfo(QStringLiteral("请先在列表中选中要设置分类的记录。"), 0, QString(), this);
        return;
    }
    // Id 0 is listed first for 未分类, and child categories are indented with a full-width space.
    QList<QPair<qint64, QString>> choices{{0, cw::categories::kUncategorized}};
    for (const cw::categories::Category* c : m_categories.choosable())
        choices.append({c->id, (c->parentId != 0 ? QStringLiteral("　") : QString()) + c->name});
    cw::categories::CategoryQuestion ask(this, QStringLiteral("设置分类"),
                                         QStringLiteral("选中的 %1 条记录的分类：").arg(rows.size()),
                                         choices);
    // The chooser starts on the first selected row's category. A name with no category, or an id
    // findData cannot find (-1), falls back to the first choice.
    const QString current = m_model->categories().nameAt(rows.front());
    if (const cw::categories::Category* c = m_categories.byName(current))
        ask.choiceBox->setCurrentIndex(std::max(0, ask.choiceBox->findData(c->id)));
    if (ask.exec() != QDialog::Accepted)
        return;
    const cw::categories::Category* chosen = m_categories.byId(ask.chosen());
    const QString name = chosen ? chosen->name : QString();
    m_model->chooseCategory(rows, name);
    // A rule is offered only for a real category, and it is built from the first selected row.
    if (chosen)
        OfferLearnedRule(rows.front(), chosen->id, name);
}

void TfmImport::OfferLearnedRule(int row, qint64 categoryId, const QString& name) {
    const cw::import::StatementRow& shown = m_model->statement().rows[std::size_t(row)];
    const std::optional<cw::categories::CategoryRule> rule =
        cw::categories::LearnedRule(shown.counterparty, shown.item, categoryId);
    // A rule that gives this category already would teach nothing.
    if (!rule || m_rules.categoryFor({cw::import::JournalEntryOf(shown).zy, shown.counterparty, QString(),
                                      shown.amount, m_pageCode, QString()}) == categoryId)
        return;
    if (!MsgAsk(cw::categories::LearnedRuleQuestion(*rule, name), 0, QString(), this))
        return;
    qint64 id = 0;
    // The rule is stored and then the whole rule set is reloaded, so m_rules holds it before
    // applyRules moves the other rows. A failed store or reload shows its message and leaves the
    // rows as they are.
    cw::Status learned = cw::categories::RuleStore(fmdm->SysConn).add(*rule, true, &id);
    if (learned)
        learned = m_rules.load(fmdm->SysConn);
    if (!learned) {
        MsgInfo(QStringLiteral("规则没有保存：%1").arg(learned.message()), 2, QString(), this);
        return;
    }
    m_model->applyRules(m_rules);
}

void TfmImport::btnImportClick() {
    // The bank is checked first, so no mapping is remembered for an import that does not go ahead.
    if (m_pageCode == kDepositPage && BankName().isEmpty()) {
        MsgInfo(QStringLiteral("请选择这些记录所属的银行。"), 0, QString(), this);
        cbbBank->setFocus();
        return;
    }
    // A mapping not remembered is told; the rows are still imported as the person chose.
    if (MappingInUse())
        TellRefusal(cw::import::MappingMemory::remember(m_file.columnRow, pnlMapping->mapping()), this);
    accept();
}
