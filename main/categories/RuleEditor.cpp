#include "main/categories/RuleEditor.h"

#include "main/app/MessageBoxes.h"
#include "main/categories/CategoryBox.h"
#include "main/categories/Reclassify.h"
#include "main/categories/RuleStore.h"
#include "platform/core/MoneyText.h"
#include "platform/data/Query.h"
#include "platform/widgets/ErrorBarrier.h"
#include "platform/widgets/WholeTextDelegate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace cw::categories {
namespace {

// How many caught entries 试一试 lists: enough to judge a rule by, few enough to show at once.
constexpr int kShownCaught = 200;

// The caption becomes the box's accessible name, which is what assistive technology reads for it.
QComboBox* newCombo(const char* name, const QString& caption, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(caption);
    return box;
}

QLineEdit* newLine(const char* name, const QString& caption, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(caption);
    return box;
}

// An amount box's bound: empty for none, nothing when the text is no amount.
bool readBound(const QLineEdit* box, std::optional<cw::Money>* bound) {
    const QString text = box->text().trimmed();
    if (text.isEmpty()) {
        *bound = std::nullopt;
        return true;
    }
    *bound = cw::Money::parse(text);
    // An empty box means no bound and is accepted; text that does not parse, or an amount below
    // zero, returns false.
    return bound->has_value() && **bound >= cw::Money();
}

} // namespace

RuleEditor::RuleEditor(cw::data::Connection* connection, const CategoryList& categories,
                       const CategoryRule& rule, QWidget* parent)
    : QDialog(parent), m_connection(connection), m_categories(categories), m_rule(rule) {
    setObjectName(QStringLiteral("fmRule"));
    // An id of 0 marks a rule not yet stored, and done() relies on the same test to choose between
    // add and update.
    setWindowTitle(rule.id == 0 ? QStringLiteral("新建规则") : QStringLiteral("编辑规则"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    fieldBox = newCombo("field", QStringLiteral("查找位置"), this);
    for (const RuleField f : {RuleField::Any, RuleField::Summary, RuleField::Counterparty, RuleField::Memo})
        fieldBox->addItem(fieldName(f), int(f));
    fieldBox->setCurrentIndex(fieldBox->findData(int(rule.field)));
    matchBox = newCombo("match", QStringLiteral("匹配方式"), this);
    for (const MatchKind m : {MatchKind::Contains, MatchKind::StartsWith, MatchKind::Equals})
        matchBox->addItem(matchName(m), int(m));
    matchBox->setCurrentIndex(matchBox->findData(int(rule.match)));
    patternBox = newLine("pattern", QStringLiteral("文字"), this);
    patternBox->setMaxLength(255);
    patternBox->setText(rule.pattern);
    minBox = newLine("minAmount", QStringLiteral("最小金额"), this);
    maxBox = newLine("maxAmount", QStringLiteral("最大金额"), this);
    minBox->setPlaceholderText(QStringLiteral("不限"));
    maxBox->setPlaceholderText(QStringLiteral("不限"));
    if (rule.minAmount)
        minBox->setText(rule.minAmount->toPlainString());
    if (rule.maxAmount)
        maxBox->setText(rule.maxAmount->toPlainString());
    pageBox = newCombo("page", QStringLiteral("帐户"), this);
    pageBox->addItem(QStringLiteral("任意帐户"), 0);
    for (const JournalPage& page : kJournalPages)
        pageBox->addItem(QString::fromUtf8(page.name), page.code);
    // std::max(0, …) falls back to the first item, 任意帐户, when the stored page is not among
    // kJournalPages; a rule with no page looks up 0 and lands on that item too.
    pageBox->setCurrentIndex(std::max(0, pageBox->findData(rule.page.value_or(0))));
    bankBox = newCombo("bank", QStringLiteral("银行"), this);
    bankBox->setEditable(true);
    // The empty first item stands for any bank; because the box is editable, a bank missing from
    // the yh table can still be typed.
    bankBox->addItem(QString());
    cw::data::Query banks(connection);
    banks.setSql(QStringLiteral("select yh from yh order by ID"));
    // If the bank list cannot be read, the box offers only the empty item and whatever is typed.
    if (banks.open()) {
        for (int row = 0; row < banks.rowCount(); ++row)
            bankBox->addItem(banks.stringAt(row, 0));
    }
    // The edit text keeps the stored bank even when the list lacks it.
    bankBox->setEditText(rule.bank);
    bankBox->lineEdit()->setPlaceholderText(QStringLiteral("任意银行"));
    const auto bankForDeposits = [this] {
        bankBox->setEnabled(pageBox->currentData().toInt() == kDepositPage);
    };
    connect(pageBox, &QComboBox::currentIndexChanged, this, bankForDeposits);
    // Run once now so the bank box starts in the right state, then again on each page change;
    // rule() likewise stores a bank only for the deposit page.
    bankForDeposits();
    categoryBox = new CategoryBox(this);
    categoryBox->setCategories(categories, rule.categoryId);

    tryButton = new QPushButton(QStringLiteral("试一试"), this);
    tryButton->setObjectName(QStringLiteral("try"));
    // Not auto-default, so Enter in a text box presses 确定 rather than 试一试.
    tryButton->setAutoDefault(false);
    connect(tryButton, &QPushButton::clicked, this, cw::guarded(this, [this] { tryOut(); }));
    caught = new QLabel(this);
    caught->setObjectName(QStringLiteral("caught"));
    caughtList = new QTreeWidget(this);
    caughtList->setItemDelegate(new cw::WholeTextDelegate(caughtList));
    caughtList->setObjectName(QStringLiteral("caughtList"));
    caughtList->setAccessibleName(QStringLiteral("将归入的记录"));
    caughtList->setRootIsDecorated(false);
    caughtList->setUniformRowHeights(true);
    caughtList->setHeaderLabels(
        {QStringLiteral("日期"), QStringLiteral("帐户"), QStringLiteral("摘要"), QStringLiteral("金额")});
    caughtList->header()->setSectionResizeMode(2, QHeaderView::Stretch);

    okButton = new QPushButton(QStringLiteral("确定"), this);
    okButton->setObjectName(QStringLiteral("ok"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    cancelButton->setObjectName(QStringLiteral("cancel"));
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    auto* where = new QHBoxLayout;
    where->addWidget(fieldBox);
    where->addWidget(matchBox);
    where->addWidget(patternBox, 1);
    form->addRow(QStringLiteral("当："), where);
    auto* amounts = new QHBoxLayout;
    amounts->addWidget(minBox);
    amounts->addWidget(new QLabel(QStringLiteral("至"), this));
    amounts->addWidget(maxBox);
    form->addRow(QStringLiteral("金额："), amounts);
    auto* account = new QHBoxLayout;
    account->addWidget(pageBox);
    account->addWidget(bankBox, 1);
    form->addRow(QStringLiteral("帐户："), account);
    form->addRow(QStringLiteral("分类："), categoryBox);
    // Each label names the first box of its row for assistive technology.
    const QList<QWidget*> firstOfRow{fieldBox, minBox, pageBox, categoryBox};
    // `firstOfRow` is indexed by form row, so it must follow the order of the addRow calls above;
    // value() gives null for any row past its end.
    for (int row = 0; row < form->rowCount(); ++row) {
        if (auto* label = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget()))
            label->setBuddy(firstOfRow.value(row));
    }
    auto* tryRow = new QHBoxLayout;
    tryRow->addWidget(tryButton);
    tryRow->addWidget(caught, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* page = new QVBoxLayout(this);
    page->addLayout(form);
    page->addLayout(tryRow);
    page->addWidget(caughtList, 1);
    page->addLayout(buttons);
    setMinimumSize(460, 380);
    resize(560, 480);
}

std::optional<CategoryRule> RuleEditor::rule(QString* why) const {
    CategoryRule r = m_rule;
    // The combo boxes hold the enum values as ints, so the cast back gives the chosen field and
    // match kind.
    r.field = RuleField(fieldBox->currentData().toInt());
    r.match = MatchKind(matchBox->currentData().toInt());
    r.pattern = patternBox->text().trimmed();
    // A bad amount bound stops here, before the page and category are read, and `why` explains the
    // range expected.
    if (!readBound(minBox, &r.minAmount) || !readBound(maxBox, &r.maxAmount)) {
        *why = QStringLiteral("金额范围请输入不小于 0 的数字，或留空表示不限。");
        return std::nullopt;
    }
    const int page = pageBox->currentData().toInt();
    // Page 0 is the 任意帐户 item and stores no page.
    r.page = page == 0 ? std::nullopt : std::optional<int>(page);
    // A bank typed and then left behind by switching to another page is dropped, not stored.
    r.bank = page == kDepositPage ? bankBox->currentText().trimmed() : QString();
    const std::optional<qint64> category = categoryBox->chosenId();
    // CategoryBox gives no id when its text names no category in the list, and the message quotes
    // that text.
    if (!category) {
        *why = QStringLiteral("没有名为“%1”的分类。").arg(categoryBox->currentText().trimmed());
        return std::nullopt;
    }
    r.categoryId = *category;
    return r;
}

void RuleEditor::tryOut() {
    QString why;
    std::optional<CategoryRule> r = rule(&why);
    if (!r) {
        MsgInfo(why, 1, QString(), this);
        return;
    }
    int count = 0;
    std::vector<RuledEntry> shown;
    // The rule is tried without being stored, so the entries listed reflect the boxes as they
    // stand, saved or not.
    if (cw::Status s = EntriesCaughtBy(m_connection, *r, kShownCaught, &count, &shown); !s) {
        MsgInfo(s.message(), 2, QString(), this);
        return;
    }
    // Example: 350 caught entries with a limit of 200 gives "会归入 350 条记录，下面列出前 200 条"; 120 caught
    // gives the short form.
    caught->setText(
        count > int(shown.size())
            ? QStringLiteral("这条规则会归入 %1 条记录，下面列出前 %2 条。").arg(count).arg(shown.size())
            : QStringLiteral("这条规则会归入 %1 条记录。").arg(count));
    caughtList->clear();
    for (const RuledEntry& e : shown) {
        auto* item = new QTreeWidgetItem(caughtList);
        item->setText(0, e.day.toString(QStringLiteral("yyyy-MM-dd")));
        item->setText(1, pageName(e.page));
        item->setText(2, e.summary);
        item->setText(3, cw::MoneyText(e.amount));
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Column 2 (摘要) stretches, so only the other columns are fitted to their text.
    for (const int column : {0, 1, 3})
        caughtList->resizeColumnToContents(column);
}

void RuleEditor::done(int result) {
    if (result == QDialog::Accepted) {
        QString why;
        std::optional<CategoryRule> r = rule(&why);
        // An invalid form becomes an error status, so only a valid rule ever reaches RuleStore.
        cw::Status written = r ? cw::Status::ok() : cw::Status::error(why);
        // A rule with id 0 is added and receives its new id into r->id; any other rule is updated
        // in place.
        if (written && r->id == 0)
            written = RuleStore(m_connection).add(*r, false, &r->id);
        else if (written)
            written = RuleStore(m_connection).update(*r);
        if (!written) {
            MsgInfo(written.message(), 1, QString(), this);
            // Returning without QDialog::done keeps the dialog open, so the person can correct the
            // rule after a failed check or write.
            return;
        }
        // m_rule takes the stored rule only after a successful write; Cancel leaves it as it was
        // passed in.
        m_rule = *r;
    }
    QDialog::done(result);
}

} // namespace cw::categories
