#include "main/journal/uEntryDialog.h"

#include "main/app/BoxLinks.h"
#include "main/app/MessageBoxes.h"
#include "main/app/Refusal.h"
#include "main/categories/CategoryBox.h"
#include "platform/core/DateText.h"
#include "platform/data/DataSource.h"
#include "platform/widgets/ErrorBarrier.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kClientWidth = 368;
constexpr int kBoxWidth = 348;
constexpr int kMemoHeight = 89;
constexpr int kLineHeight = 22;
// The 分类 row under the 摘要: its box and the space above it.
constexpr int kCategoryRowHeight = kLineHeight + 4;

QLabel* NewLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QLineEdit* NewLineBox(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFixedHeight(kLineHeight);
    return box;
}

// Keeps a box's place in the layout while it is hidden, so that the boxes left in
// opening-balance mode stay where the person knows them.
void KeepPlaceWhenHidden(QWidget* widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

// A flat button that still reads as a button, and shows when it has the focus.
const char* const kButtonLook =
    "QPushButton { border: 1px solid #9a9a9a; border-radius: 2px; background: #f7f7f7; }"
    "QPushButton:hover { border-color: #3c7fb1; background: #e8f2fb; }"
    "QPushButton:focus { border-color: #3c7fb1; }"
    "QPushButton:pressed { background: #cfe3f5; }";

} // namespace

TfmEntryDialog::TfmEntryDialog(QWidget* parent, const EntryDialogFrame& frame)
    : QDialog(parent), TfmBase(this), m_dateInGroup(frame.datePlace == DatePlace::GroupFirstRow) {
    setObjectName(frame.formName);
    setWindowTitle(QString());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    lbl3 = NewLabel(QStringLiteral("lbl3"), QStringLiteral("摘要信息："), this);
    zy = NewLineBox(QStringLiteral("zy"), this);
    zy->setFixedWidth(kBoxWidth);
    lbl3->setBuddy(zy);
    lblCategory = NewLabel(QStringLiteral("lblCategory"), QStringLiteral("分类："), this);
    category = new cw::categories::CategoryBox(this);
    category->setFixedHeight(kLineHeight);
    lblCategory->setBuddy(category);
    connect(zy, &QLineEdit::textEdited, this, cw::guarded(this, [this] { ProposeCategory(); }));
    lbl4 = NewLabel(QStringLiteral("lbl4"), QStringLiteral("备注信息："), this);
    memo = new QPlainTextEdit(this);
    memo->setObjectName(frame.memoName);
    memo->setFixedSize(kBoxWidth, kMemoHeight);
    // Tab leaves the remarks like any other box instead of typing a tab.
    memo->setTabChangesFocus(true);
    lbl4->setBuddy(memo);

    lbl5 = NewLabel(QStringLiteral("lbl5"), QStringLiteral("记帐日期："), this);
    dtp1 = new QDateEdit(this);
    dtp1->setObjectName(QStringLiteral("dtp1"));
    dtp1->setCalendarPopup(true);
    dtp1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    ShowZeroDateEmpty(dtp1);
    dtp1->setFixedHeight(kLineHeight);
    dtp1->installEventFilter(this);
    lbl5->setBuddy(dtp1);
    connect(dtp1, &QDateEdit::dateChanged, this, cw::guarded(this, [this] { dtp1Change(); }));

    date = NewLineBox(QStringLiteral("date"), this);
    date->hide();
    AddBinding(zy, QStringLiteral("zy"));
    AddBinding(memo, QStringLiteral("memo"));
    AddBinding(date, QStringLiteral("WriteDate"));

    grp1 = new QGroupBox(this);
    grp1->setObjectName(QStringLiteral("grp1"));
    grp1->setFixedWidth(kBoxWidth);
    m_amountGrid = new QGridLayout(grp1);
    m_amountGrid->setContentsMargins(8, 4, 8, 4);
    m_amountGrid->setHorizontalSpacing(4);
    m_amountGrid->setVerticalSpacing(4);
    // Column 2 parts the two halves of a row.
    m_amountGrid->setColumnMinimumWidth(2, 6);
    // The left half holds the date picker, which needs a little more room than an amount.
    m_amountGrid->setColumnStretch(1, 6);
    m_amountGrid->setColumnStretch(4, 5);
    if (m_dateInGroup) {
        m_amountGrid->addWidget(lbl5, 0, 0);
        m_amountGrid->addWidget(dtp1, 0, 1);
    }

    btn1 = new QPushButton(QStringLiteral("确定"), this);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn2 = new QPushButton(QStringLiteral("取消"), this);
    btn2->setObjectName(QStringLiteral("btn2"));
    for (QPushButton* button : {btn1, btn2}) {
        button->setFlat(true);
        button->setStyleSheet(QString::fromLatin1(kButtonLook));
        // Enter in a box must never press a button behind the person's back (keyPressEvent).
        button->setAutoDefault(false);
    }
    btn1->setFixedSize(71, 23);
    btn2->setFixedSize(69, 23);
    connect(btn1, &QPushButton::clicked, this, [this] { btn1Click(); });
    connect(btn2, &QPushButton::clicked, this, [this] { btn2Click(); });

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(10, 4, 10, 6);
    page->setSpacing(0);
    page->addWidget(lbl3);
    page->addWidget(zy);
    page->addSpacing(4);
    auto* categoryRow = new QHBoxLayout;
    categoryRow->setSpacing(3);
    categoryRow->addWidget(lblCategory);
    categoryRow->addWidget(category, 1);
    page->addLayout(categoryRow);
    page->addSpacing(4);
    page->addWidget(lbl4);
    page->addWidget(memo);
    page->addSpacing(5);
    if (!m_dateInGroup) {
        m_dateRow = new QHBoxLayout;
        m_dateRow->setSpacing(3);
        m_dateRow->addWidget(lbl5);
        // The picker takes what the row leaves over.
        m_dateRow->addWidget(dtp1, 1);
        page->addLayout(m_dateRow);
        page->addSpacing(4);
    }
    page->addWidget(grp1);
    page->addSpacing(6);
    page->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    buttons->addWidget(btn1);
    buttons->addWidget(btn2);
    buttons->addStretch(1);
    page->addLayout(buttons);

    setFixedSize(kClientWidth, frame.clientHeight + kCategoryRowHeight);
}

void TfmEntryDialog::PlaceAmounts(std::initializer_list<AmountBoxPlace> amounts) {
    for (const AmountBoxPlace& amount : amounts) {
        QLabel* label = NewLabel(amount.label.name, amount.label.caption, grp1);
        QLineEdit* box = NewLineBox(amount.box.column, grp1);
        // An amount is typed from the keyboard's digits; an input method has nothing to offer.
        box->setAttribute(Qt::WA_InputMethodEnabled, false);
        label->setBuddy(box);
        const int column = amount.at.half == RowHalf::Left ? 0 : 3;
        m_amountGrid->addWidget(label, amount.at.row, column);
        m_amountGrid->addWidget(box, amount.at.row, column + 1);
        if (amount.enterMovesOn)
            box->installEventFilter(this);
        AddBinding(box, amount.box.column);
        m_amounts.push_back({label, box, amount.at.row, amount.inOpening});
        *amount.label.member = label;
        *amount.box.member = box;
    }
}

void TfmEntryDialog::SetFocusOrder(std::initializer_list<QWidget*> order, QWidget* startOfNewEntry) {
    m_focusOrder = order;
    m_startOfNewEntry = startOfNewEntry;
    const qsizetype summary = m_focusOrder.indexOf(zy);
    m_focusOrder.insert(summary < 0 ? m_focusOrder.size() : summary + 1, category);
    m_focusOrder << btn1 << btn2;
    for (qsizetype i = 1; i < m_focusOrder.size(); ++i)
        setTabOrder(m_focusOrder[i - 1], m_focusOrder[i]);
}

void TfmEntryDialog::AddBinding(QWidget* box, const QString& column) {
    m_bindings.append({box, column});
}

void TfmEntryDialog::BindEntry(cw::data::DataSource* source) {
    m_source = source;
    const cw::data::Query* rows = source->dataSet();
    // Only the rows the journal lists count, not the one being added.
    if (rows && rows->rowCount() == 0)
        EnterOpeningBalanceMode();
    for (const auto& [box, column] : m_bindings)
        LinkBox(box, source, column);
    ShowRowDate();
    BindCategory();
    EntryBound();
}

void TfmEntryDialog::BindCategory() {
    cw::data::Query* rows = m_source->dataSet();
    m_hasCategory = rows && rows->fieldIndex(QStringLiteral("CategoryID")) >= 0 &&
                    rows->fieldIndex(QStringLiteral("CategoryName")) >= 0;
    lblCategory->setVisible(m_hasCategory);
    category->setVisible(m_hasCategory);
    if (!m_hasCategory) {
        // Rows without categories: the dialog closes up over the row it would take.
        setFixedSize(width(), height() - kCategoryRowHeight);
        return;
    }
    cw::Status loaded = m_categories.load(rows->connection());
    if (loaded)
        loaded = m_rules.load(rows->connection());
    if (!loaded)
        MsgInfo(QStringLiteral("读取分类失败：%1").arg(loaded.message()), 2, QString(), this);
    category->setCategories(m_categories, rows->fieldByName(QStringLiteral("CategoryID")).asInteger());
    connect(rows, &cw::data::Query::fieldChanged, this, cw::guarded(this, [this] { ProposeCategory(); }));
}

void TfmEntryDialog::ProposeCategory() {
    cw::data::Query* rows = m_source ? m_source->dataSet() : nullptr;
    // Only a new entry: an entry written before keeps what it has until the person changes it.
    // The opening balance is no income or spending; the box's own write proposes nothing.
    if (!m_hasCategory || m_opening || m_writingCategory || !rows ||
        rows->state() != cw::data::DataSetState::Insert)
        return;
    const auto money = [rows](const char* column) {
        const int index = rows->fieldIndex(QLatin1String(column));
        return index < 0 ? cw::Money() : rows->field(index)->asMoney();
    };
    const auto text = [rows](const char* column) {
        const int index = rows->fieldIndex(QLatin1String(column));
        return index < 0 ? QString() : rows->field(index)->asString();
    };
    const cw::categories::RuleSubject subject = cw::categories::SubjectOfEntry(
        zy->text(), text("Memo"), money("jf"), money("jfother"), money("df"), money("dfother"),
        int(rows->fieldByName(QStringLiteral("iType")).asInteger()), text("yh"));
    category->propose(m_rules.categoryFor(subject).value_or(0));
}

bool TfmEntryDialog::WriteCategory() {
    if (!m_hasCategory)
        return true;
    const std::optional<qint64> chosen = category->chosenId();
    if (!chosen) {
        MsgInfo(QStringLiteral("没有名为“%1”的分类。请从列表中选择，或清空它（未分类）。")
                    .arg(category->currentText().trimmed()),
                2, QString(), this);
        category->setFocus(Qt::OtherFocusReason);
        return false;
    }
    cw::data::Query* rows = m_source->dataSet();
    if (rows->fieldByName(QStringLiteral("CategoryID")).asInteger() == *chosen)
        return true;
    const cw::categories::Category* c = m_categories.byId(*chosen);
    const QScopedValueRollback writing(m_writingCategory, true);
    cw::Status s = WriteColumn(QStringLiteral("CategoryID"), c ? QString::number(c->id) : QString());
    if (s)
        s = WriteColumn(QStringLiteral("CategoryName"), c ? c->name : QString());
    if (!s) {
        TellRefusal(s, this);
        return false;
    }
    return true;
}

void TfmEntryDialog::EnterOpeningBalanceMode() {
    m_opening = true;
    MsgInfo(QStringLiteral("请设置期初金额"), 0, QString(), this);
    setWindowTitle(windowTitle() + QStringLiteral("期初设置"));
    for (const PlacedAmount& amount : m_amounts) {
        if (amount.inOpening == InOpening::TakesBalance)
            amount.label->setText(QStringLiteral("期初余额"));
        if (amount.inOpening != InOpening::Hidden)
            continue;
        // A row left empty closes up; a half row keeps its place.
        const int row = amount.row;
        const bool rowStays = (m_dateInGroup && row == 0) ||
                              std::any_of(m_amounts.cbegin(), m_amounts.cend(), [row](const PlacedAmount& a) {
                                  return a.row == row && a.inOpening != InOpening::Hidden;
                              });
        for (QWidget* w : {static_cast<QWidget*>(amount.label), static_cast<QWidget*>(amount.box)}) {
            if (rowStays)
                KeepPlaceWhenHidden(w);
            w->hide();
        }
    }
    if (cw::Status s = WriteColumn(QStringLiteral("zy"), QStringLiteral("期初余额")); !s)
        TellRefusal(s, this);
}

void TfmEntryDialog::ShowRowDate() {
    const cw::data::Query* rows = m_source ? m_source->dataSet() : nullptr;
    if (!rows)
        return;
    // Showing the row's date is no change by the person: nothing is written back.
    const QSignalBlocker quiet(dtp1);
    dtp1->setDate(rows->fieldByName(QStringLiteral("WriteDate")).asDateTime().date());
}

cw::Status TfmEntryDialog::WriteColumn(const QString& column, const QString& text) {
    cw::data::Query* rows = m_source ? m_source->dataSet() : nullptr;
    if (!rows)
        return cw::Status::ok();
    if (rows->state() == cw::data::DataSetState::Browse) {
        if (cw::Status s = rows->edit(); !s)
            return s;
    }
    return rows->fieldByName(column).setAsString(text);
}

void TfmEntryDialog::dtp1Change() {
    // A date only: the time of day the picker may hold is never written.
    if (cw::Status s = WriteColumn(QStringLiteral("WriteDate"), cw::DateText::format(dtp1->date())); !s)
        TellRefusal(s, this);
}

void TfmEntryDialog::btn1Click() {
    accept();
}

void TfmEntryDialog::btn2Click() {
    reject();
}

void TfmEntryDialog::done(int result) {
    if (result == QDialog::Accepted &&
        (!CommitBoxes(this) || !HasAmount() || !EntryComplete() || !WriteCategory()))
        return;
    QDialog::done(result);
}

// An entry without an amount on either side is no entry: the person is told which boxes take
// one, and the focus goes to the first of them.
bool TfmEntryDialog::HasAmount() {
    const cw::data::Query* rows = m_source ? m_source->dataSet() : nullptr;
    if (!rows)
        return true;
    QStringList captions;
    QLineEdit* first = nullptr;
    for (const PlacedAmount& amount : m_amounts) {
        if (!rows->fieldByName(amount.box->objectName()).asMoney().isZero())
            return true;
        if (!amount.box->isVisibleTo(this))
            continue;
        QString caption = amount.label->text();
        if (caption.endsWith(QStringLiteral("：")))
            caption.chop(1);
        captions << QStringLiteral("“%1”").arg(caption);
        if (!first)
            first = amount.box;
    }
    if (captions.isEmpty())
        return true;
    const QString last = captions.takeLast();
    const QString which =
        captions.isEmpty() ? last : captions.join(QStringLiteral("、")) + QStringLiteral("或") + last;
    MsgInfo(QStringLiteral("请在%1中输入金额").arg(which), 2, QString(), this);
    first->setFocus(Qt::OtherFocusReason);
    return false;
}

bool TfmEntryDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The date picker would walk its year, month and day with Tab; here Tab leaves it.
        if (watched == dtp1 && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            focusNextPrevChild(!back);
            return true;
        }
        if (watched != dtp1)
            jfKeyPress(key);
    }
    return QDialog::eventFilter(watched, event);
}

void TfmEntryDialog::jfKeyPress(QKeyEvent* key) {
    // The key still reaches the box; the dialog's own handler makes sure it presses nothing, not
    // even the button the focus has just moved to.
    m_enterMovedOn = false;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        m_enterMovedOn = focusNextPrevChild(true);
}

bool TfmEntryDialog::focusNextPrevChild(bool next) {
    if (m_focusOrder.isEmpty())
        return QDialog::focusNextPrevChild(next);
    // The focus may sit in a part of a control (the text of the date picker or the bank combo).
    qsizetype at = -1;
    for (QWidget* w = focusWidget(); w && w != this && at < 0; w = w->parentWidget())
        at = m_focusOrder.indexOf(w);
    const qsizetype count = m_focusOrder.size();
    for (qsizetype step = 1; step <= count; ++step) {
        const qsizetype index = at < 0 ? (next ? step - 1 : count - step)
                                       : ((at + (next ? step : -step)) % count + count) % count;
        QWidget* candidate = m_focusOrder[index];
        if (candidate->isVisibleTo(this) && candidate->isEnabled()) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

void TfmEntryDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter presses the button that has the focus and nothing else; an Enter that moved the
        // focus on from an amount box has done its work.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && !m_enterMovedOn)
            button->click();
        m_enterMovedOn = false;
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfmEntryDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    if (const QScreen* where = screen()) {
        QRect placed = frameGeometry();
        placed.moveCenter(where->availableGeometry().center());
        move(placed.topLeft());
    }
    if (QWidget* first = FirstFocus())
        first->setFocus(Qt::TabFocusReason);
}

// The amount is what a person most often comes to change: the focus starts in the box that
// holds it. A new entry starts where its dialog says.
QWidget* TfmEntryDialog::FirstFocus() const {
    const auto usable = [this](QWidget* w) { return w && w->isVisibleTo(this) && w->isEnabled(); };
    const cw::data::Query* rows = m_source ? m_source->dataSet() : nullptr;
    for (const PlacedAmount& amount : m_amounts) {
        if (rows && usable(amount.box) && !rows->fieldByName(amount.box->objectName()).asMoney().isZero())
            return amount.box;
    }
    if (usable(m_startOfNewEntry))
        return m_startOfNewEntry;
    const auto first = std::find_if(m_focusOrder.cbegin(), m_focusOrder.cend(), usable);
    return first == m_focusOrder.cend() ? nullptr : *first;
}
