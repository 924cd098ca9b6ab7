/*
 * Builds the 查找 window: condition boxes in a grid, a state line beneath them, and a
 * FoundEntriesView under that, with a SearchRunner on the book's database file. Every change to
 * any box calls Search. Search reads the boxes through Conditions and either shows the amount
 * message or starts the runner. The runner's finished and failed signals then fill the grid or the
 * state line. A row asked to open is passed on as OpenEntry.
 */
#include "main/search/uSearch.h"

#include "main/app/uDm.h"
#include "main/search/AccountChooser.h"
#include "main/search/FoundEntries.h"
#include "main/search/SearchRunner.h"
#include "platform/core/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A caption with its box: the caption names the box for assistive technology too.
QLabel* caption(const QString& text, QWidget* box, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(box);
    // Names the box after its caption without the full-width colon, so "金额：" gives 金额.
    box->setAccessibleName(QString(text).remove(QStringLiteral("：")));
    return label;
}

} // namespace

// m_accounts is built from the system connection before any widget, since the account chooser and
// every result use it.
TfmSearch::TfmSearch(QWidget* parent) : QWidget(parent), m_accounts(fmdm->SysConn) {
    setObjectName(QStringLiteral("fmSearch"));
    setWindowTitle(QStringLiteral("查找"));
    setAccessibleName(windowTitle());

    edtText = new QLineEdit(this);
    edtText->setObjectName(QStringLiteral("edtText"));
    edtText->setPlaceholderText(QStringLiteral("摘要、备注、银行或分类中的文字"));
    edtText->setClearButtonEnabled(true);
    edtAmount = new QLineEdit(this);
    edtAmount->setObjectName(QStringLiteral("edtAmount"));
    edtAmount->setPlaceholderText(QStringLiteral("如 100 或 100-200"));
    chkDates = new QCheckBox(QStringLiteral("日期从"), this);
    chkDates->setObjectName(QStringLiteral("chkDates"));
    const QDate today = cw::Clock::now().date();
    // By default the range runs from the first of the current month to today, e.g. the 15th of a
    // month gives the 1st to the 15th.
    dtpFrom = new QDateEdit(QDate(today.year(), today.month(), 1), this);
    dtpFrom->setObjectName(QStringLiteral("dtpFrom"));
    dtpTo = new QDateEdit(today, this);
    dtpTo->setObjectName(QStringLiteral("dtpTo"));
    for (QDateEdit* date : {dtpFrom, dtpTo}) {
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        date->setCalendarPopup(true);
        // Both dates stay disabled until 日期从 is checked.
        date->setEnabled(false);
    }
    btnAccounts = new AccountChooser(m_accounts, this);
    btnAccounts->setObjectName(QStringLiteral("btnAccounts"));
    cbbCategory = new QComboBox(this);
    cbbCategory->setObjectName(QStringLiteral("cbbCategory"));
    FillCategoryBox(cbbCategory, fmdm->SysConn);
    chkEvents = new QCheckBox(QStringLiteral("同时查找事件"), this);
    chkEvents->setObjectName(QStringLiteral("chkEvents"));
    lblState = new QLabel(this);
    lblState->setObjectName(QStringLiteral("lblState"));
    found = new FoundEntriesView(this);

    auto* conditions = new QGridLayout;
    conditions->addWidget(caption(QStringLiteral("查找："), edtText, this), 0, 0);
    conditions->addWidget(edtText, 0, 1, 1, 3);
    conditions->addWidget(caption(QStringLiteral("金额："), edtAmount, this), 0, 4);
    conditions->addWidget(edtAmount, 0, 5);
    // The check box carries its own text, so it gets no caption; dtpFrom is given 日期从 as its
    // accessible name further on, having no label of its own.
    conditions->addWidget(chkDates, 1, 0);
    conditions->addWidget(dtpFrom, 1, 1);
    conditions->addWidget(caption(QStringLiteral("至"), dtpTo, this), 1, 2);
    conditions->addWidget(dtpTo, 1, 3);
    conditions->addWidget(caption(QStringLiteral("帐户："), btnAccounts, this), 1, 4);
    conditions->addWidget(btnAccounts, 1, 5);
    conditions->addWidget(caption(QStringLiteral("分类："), cbbCategory, this), 2, 0);
    conditions->addWidget(cbbCategory, 2, 1, 1, 3);
    conditions->addWidget(chkEvents, 2, 4, 1, 2);
    conditions->setColumnStretch(1, 1);
    conditions->setColumnStretch(3, 1);
    dtpFrom->setAccessibleName(QStringLiteral("日期从"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(conditions);
    layout->addWidget(lblState);
    layout->addWidget(found, 1);

    // The runner gets the book's file path rather than this connection, so it can open a
    // connection of its own.
    m_runner = new SearchRunner(fmdm->SysConn->databasePath(), this);
    connect(m_runner, &SearchRunner::finished, this, [this](const EntrySearch::Result& result) {
        // Clears "正在查找..." once the newest result arrives.
        lblState->clear();
        found->setEntries(result, m_accounts);
    });
    connect(m_runner, &SearchRunner::failed, this,
            [this](const QString& message) { lblState->setText(QStringLiteral("查找失败：") + message); });
    connect(found, &FoundEntriesView::openRequested, this, &TfmSearch::OpenEntry);

    connect(edtText, &QLineEdit::textChanged, this, &TfmSearch::Search);
    connect(edtAmount, &QLineEdit::textChanged, this, &TfmSearch::Search);
    // Turning dates on or off searches again, since Conditions reads the dates only while the box
    // is checked.
    connect(chkDates, &QCheckBox::toggled, this, [this](bool on) {
        dtpFrom->setEnabled(on);
        dtpTo->setEnabled(on);
        Search();
    });
    connect(dtpFrom, &QDateEdit::dateChanged, this, &TfmSearch::Search);
    connect(dtpTo, &QDateEdit::dateChanged, this, &TfmSearch::Search);
    connect(btnAccounts, &AccountChooser::chosenChanged, this, &TfmSearch::Search);
    connect(cbbCategory, &QComboBox::currentIndexChanged, this, &TfmSearch::Search);
    connect(chkEvents, &QCheckBox::toggled, this, &TfmSearch::Search);
    // Searching once with the starting conditions (no text, no dates, any category) fills the
    // window before anything is typed.
    Search();
}

TfmSearch::~TfmSearch() = default;

void TfmSearch::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Focus goes to the text box each time the window is shown, so typing starts a search straight
    // away.
    edtText->setFocus();
}

bool TfmSearch::Conditions(EntrySearch::Criteria* criteria) const {
    criteria->text = edtText->text();
    bool valid = true;
    // Empty amount text gives no condition and keeps valid true; text that is no amount or range
    // sets it false.
    criteria->amount = EntrySearch::ParseAmountFilter(edtAmount->text(), &valid);
    // While the box is unchecked, from and to stay invalid dates, which leave both ends open.
    if (chkDates->isChecked()) {
        criteria->from = dtpFrom->date();
        criteria->to = dtpTo->date();
    }
    criteria->accounts = btnAccounts->chosen();
    int kind = 0;
    CategoryChoice(cbbCategory, &kind, &criteria->category.id);
    // The number is taken as Kind: 0 Any, 1 Uncategorized, 2 One.
    criteria->category.kind = EntrySearch::CategoryFilter::Kind(kind);
    criteria->includeEvents = chkEvents->isChecked();
    return valid;
}

bool TfmSearch::Searching() const {
    return m_runner->busy();
}

void TfmSearch::Search() {
    EntrySearch::Criteria criteria;
    // An amount that cannot be read starts nothing. A search already under way still delivers its
    // result, and the grid keeps what it shows.
    if (!Conditions(&criteria)) {
        lblState->setText(QStringLiteral("金额应是一个数目或范围，如 100 或 100-200"));
        return;
    }
    lblState->setText(QStringLiteral("正在查找..."));
    m_runner->start(criteria);
}
