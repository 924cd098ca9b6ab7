/*
 * Runs the journal page of one account: qry2 lists the Jz rows whose iType equals PageCode, and
 * the entry dialog chosen by PageCode edits its current row. LoadJournal lists every row or one
 * day's, and loads, posts and deletes rebuild the analysis bar, which AnalysisBar::Build fills
 * through qry1 from the account's full list. Each open of qry2 hooks its amount fields anew, so
 * typed amounts go through AmountSetText. A transfer's two rows are written, deleted and kept
 * alike as a pair through TransferPair, and transfers, paired deletes, imports and reclassifying
 * each leave an undo step.
 */
#include "main/journal/uJz.h"

#include "main/app/MessageBoxes.h"
#include "main/app/SqlRunner.h"
#include "main/app/uDm.h"
#include "main/categories/Reclassify.h"
#include "main/charts/uImgTab.h"
#include "main/journal/AmountRange.h"
#include "main/journal/AnalysisBar.h"
#include "main/journal/CsvExport.h"
#include "main/journal/EntryDialogOpen.h"
#include "main/journal/import/StatementImport.h"
#include "main/journal/uJk.h"
#include "main/journal/uck.h"
#include "main/journal/utz.h"
#include "main/journal/uxj.h"
#include "main/statements/AmountText.h"
#include "main/statements/BankNames.h"
#include "main/statements/ImportUndo.h"
#include "main/transfers/TransferPair.h"
#include "main/transfers/uTransfer.h"
#include "platform/core/Clock.h"
#include "platform/core/DateText.h"
#include "platform/core/Money.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/SavedRow.h"
#include "platform/datawidgets/DataGrid.h"
#include "platform/widgets/ErrorBarrier.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/NavBar.h"

#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QSet>
#include <QTimer>
#include <memory>

namespace {

// The category's name is computed beside the entry, neither joined nor a bare subquery (whose
// column the engine traces to Category): either would leave the rows without one table to be
// written back to. The entry dialog sets it with CategoryID.
const QString kJournalColumns = QStringLiteral(
    "Select ID,jfother,Jf,Df,Dfother,WriteDate,iType,Memo,Zy,yh,CategoryID,"
    "ifnull((select Name from Category where Category.ID=Jz.CategoryID),'') as CategoryName from Jz ");
// %1 takes the page code; rows run by date and, within a day, by ID.
const QString kListAll = kJournalColumns + QStringLiteral("where iType=%1 order by WriteDate,ID");
// %2 takes the day as cw::DateText::format writes it, set between the # marks of the date literal.
const QString kListOfDate =
    kJournalColumns + QStringLiteral("where iType=%1 and WriteDate=#%2# order by WriteDate,ID");
// The four amount columns; HookListFields gives each the amount parse, the valid characters and
// the zero blanking.
const char* const kAmountFields[] = {"jf", "jfother", "df", "dfother"};

// The one local file a drag carries, or empty text.
QString droppedFile(const QMimeData* data) {
    // Anything but exactly one URL, or one URL that is not a local file, gives empty text.
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().first().isLocalFile())
        return QString();
    const QString path = data->urls().first().toLocalFile();
    // A local path naming a folder, or nothing that exists, is refused here.
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace

Tfmjz::Tfmjz(QWidget* parent)
    : TfmListPage(parent, {{"btn1", "btn2", "btn4", "btn6", "btn7", "btn8"}, QStringLiteral("显示"), 51}) {
    setObjectName(QStringLiteral("fmjz"));
    setWindowTitle(QStringLiteral("记帐"));
    resize(713, 429);

    // qry2 is the listed query; qry1 serves only BuildAnalysisBar.
    qry2 = new cw::data::Query(fmdm->SysConn, this);
    qry2->setObjectName(QStringLiteral("qry2"));
    qry1 = new cw::data::Query(fmdm->SysConn, this);
    qry1->setObjectName(QStringLiteral("qry1"));
    SetListQuery(qry2);
    // The grid neither adds nor removes rows itself, so deletion comes through aADelExecute, which
    // keeps a transfer's two rows together.
    DbGrd->setAllowInsert(false);
    DbGrd->setAllowDelete(false);
    DbGrd->setMultiLevelTitles(true);
    DbGrd->setWiderFind(QStringLiteral("在全部帐户中查找"));
    connect(DbGrd, &cw::DataGrid::findWider, this, &Tfmjz::SearchEverywhere);

    // The date argument matters only for jmDate; 全部 and 当天 pass the current time, which
    // LoadJournal does not use for them.
    actshowall = AddDisplayAction("actshowall", QStringLiteral("全部记账信息"), 6,
                                  [this] { LoadJournal(PageCode, jmAll, cw::Clock::now()); });
    actcurr = AddDisplayAction("actcurr", QStringLiteral("当天记账信息"), 6,
                               [this] { LoadJournal(PageCode, jmToday, cw::Clock::now()); });
    actshowchoose = AddDisplayAction("actshowchoose", QStringLiteral("选择记账信息..."), 7,
                                     [this] { actshowchooseExecute(); });
    pm1->addSeparator();
    actexportcsv = AddDisplayAction("actexportcsv", QStringLiteral("导出到CSV文件..."), 6,
                                    [this] { actexportcsvExecute(); });
    actimport =
        AddDisplayAction("actimport", QStringLiteral("从账单导入..."), 7, [this] { actimportExecute(); });
    actreclassify =
        AddDisplayAction("actreclassify", QStringLiteral("重新分类"), 6, [this] { actreclassifyExecute(); });
    acttransfer = AddDisplayAction("acttransfer", QStringLiteral("转账..."), 7, [this] { NewTransfer(); });
    setAcceptDrops(true);

    mpr1 = AnalysisBar::NewAnalysisBar(this);
    mpr1->setObjectName(QStringLiteral("mpr1"));
    PageRow()->addWidget(mpr1);

    // Created hidden; AnalysisButtonClick shows it over the page and resizeEvent keeps it the
    // page's size.
    ChartForm = new TfmimgTab(this);
    ChartForm->hide();

    // The list's fields are made anew at every open of qry2, by whatever opens it: they get their
    // amount parse and displays there, so an entry dialog over the list parses amounts right
    // whether or not the page has loaded it.
    connect(qry2, &cw::data::Query::afterOpen, this, cw::guarded(this, [this] { HookListFields(); }));
    connect(qry2, &cw::data::Query::afterInsert, this, cw::guarded(this, [this] { qry2AfterInsert(); }));
    // The bar is rebuilt before FollowTransfer asks about the partner row.
    connect(qry2, &cw::data::Query::afterPost, this, cw::guarded(this, [this] {
                qry2AfterPost();
                FollowTransfer();
            }));
    connect(qry2, &cw::data::Query::afterDelete, this, cw::guarded(this, [this] { qry2AfterPost(); }));
    connect(mpr1, &cw::NavBar::itemClicked, this,
            cw::guarded(this, [this](cw::NavBarItem* item) { AnalysisButtonClick(item); }));
}

Tfmjz::~Tfmjz() = default;

void Tfmjz::resizeEvent(QResizeEvent* event) {
    TfmListPage::resizeEvent(event);
    ChartForm->setGeometry(rect());
}

// The shown day, read by BuildAnalysisBar, is set before the list loads: empty for jmAll, today
// for jmToday, the chosen date for jmDate. An unknown mode keeps the day it had and hands LoadList
// empty query text.
void Tfmjz::LoadJournal(int pageCode, int mode, const QDateTime& date) {
    // A chart left open belongs to the list as it was.
    ChartForm->hide();
    PageCode = pageCode;
    if (mode == jmAll)
        m_shownDay.reset();
    else if (mode == jmToday)
        m_shownDay = cw::Clock::today().date();
    else if (mode == jmDate)
        m_shownDay = date.date();
    LoadList([this, mode, date] {
        if (mode == jmAll)
            return kListAll.arg(PageCode);
        if (mode == jmToday)
            return kListOfDate.arg(PageCode).arg(cw::DateText::format(cw::Clock::today().date()));
        // Only the date part counts: any time on a chosen day lists exactly that day's entries.
        if (mode == jmDate)
            return kListOfDate.arg(PageCode).arg(cw::DateText::format(date.date()));
        return QString();
    });
}

// AmountsOutOfRangeNotice gives empty text when every amount fits; otherwise the notice is shown,
// and the flag, handed by address to AnalysisBar::Build, records that it was.
void Tfmjz::ListLoaded() {
    // Told once per load; the sums below then fail without a second box.
    const QString outOfRange = AmountsOutOfRangeNotice(*qry2);
    m_amountsOutOfRangeTold = !outOfRange.isEmpty();
    if (m_amountsOutOfRangeTold)
        MsgInfo(outOfRange, 2, QString(), this);
    BuildAnalysisBar();
}

void Tfmjz::HookListFields() {
    // Digits, signs and '.', plus the locale's decimal point so a locale writing ',' can type it;
    // where the point is '.' it just appears twice.
    const QString validChars = QStringLiteral("0123456789+-.") + QLocale().decimalPoint();
    for (const char* name : kAmountFields) {
        cw::data::Field& field = qry2->fieldByName(QLatin1String(name));
        field.setSetTextHandler(&Tfmjz::AmountSetText);
        field.setValidChars(validChars);
    }
    for (const char* name : kAmountFields)
        BlankZeroField(qry2, QLatin1String(name));
    BlankZeroDateField(qry2, QStringLiteral("WriteDate"));
}

// Blank or all-space text stores 0 instead of failing. Other text must pass ParseAmount, whose
// failing Status is returned as is so the caller sees the refusal; for example "  " stores 0 and
// "12.50" stores the cw::Money it parses to.
cw::Status Tfmjz::AmountSetText(cw::data::Field& field, const QString& text) {
    if (text.trimmed().isEmpty())
        return field.setValue(qint64(0));
    cw::Money amount;
    if (cw::Status s = ParseAmount(text, &amount); !s)
        return s;
    return field.setValue(QVariant::fromValue(amount));
}

void Tfmjz::BuildAnalysisBar() {
    // The sums are always built from the account's whole list (kListAll), even while one day is
    // shown; m_shownDay goes beside it, empty for the full list.
    AnalysisBar::Build(mpr1, qry1, PageCode, kListAll.arg(PageCode), &m_amountsOutOfRangeTold, this, m_shownDay);
}

// A new row starts dated today in this page's account with all four amounts 0. Each write is
// reported on its own, so one failing does not stop the rest.
void Tfmjz::qry2AfterInsert() {
    ReportFailure(qry2->fieldByName(QStringLiteral("WriteDate"))
                      .setAsString(cw::DateText::format(cw::Clock::today().date())));
    ReportFailure(qry2->fieldByName(QStringLiteral("iType")).setValue(qint64(PageCode)));
    for (const char* name : {"JF", "DF", "jfother", "Dfother"})
        ReportFailure(qry2->fieldByName(QLatin1String(name)).setValue(qint64(0)));
}

void Tfmjz::qry2AfterPost() {
    BuildAnalysisBar();
}

// A page code without a dialog returns null unbound; ShowRowDialog then shows nothing and leaves
// *confirmed untouched.
std::unique_ptr<TfmEntryDialog> Tfmjz::CreateEntryDialog() {
    std::unique_ptr<TfmEntryDialog> dialog;
    switch (PageCode) {
    case 11:
    case 12: // the other accounts have no columns of their own: income and spending, as cash
        dialog = std::make_unique<Tfmxj>(this);
        break;
    case 13:
        dialog = std::make_unique<Tfmck>(this);
        break;
    case 14:
        dialog = std::make_unique<Tfmtz>(this);
        break;
    case 15:
        dialog = std::make_unique<Tfmjk>(this);
        break;
    default:
        return dialog;
    }
    // Bound before the caller shows it, as BindEntry requires; a list lacking one of the dialog's
    // columns throws from here.
    dialog->BindEntry(ds1);
    return dialog;
}

// The first argument is not used, and the dialog lives only inside this call.
cw::Status Tfmjz::ShowRowDialog(bool, bool* confirmed) {
    EntryDialogOpen = true;
    // Cleared also when a step below raises.
    const std::unique_ptr<bool, void (*)(bool*)> reset(&EntryDialogOpen, [](bool* open) { *open = false; });
    if (const std::unique_ptr<TfmEntryDialog> dialog = CreateEntryDialog())
        *confirmed = dialog->exec() == QDialog::Accepted;
    // Page 13 records the row's yh bank name whether the dialog was confirmed or not, and even
    // when no dialog was made.
    if (PageCode == 13)
        RememberBank();
    return cw::Status::ok();
}

// A failure to store the name is reported here and not passed on: ShowRowDialog still returns ok.
void Tfmjz::RememberBank() {
    const QString name = qry2->fieldByName(QStringLiteral("yh")).asString();
    if (cw::Status s = RememberBankName(qry2->connection(), name); !s)
        ReportFailure(s);
}

// A row still being typed must be stored first, or no transfer dialog opens. Both rows are written
// straight through the connection, so the list is reloaded to show them.
void Tfmjz::NewTransfer() {
    if (!PostPending())
        return;
    TfmTransfer dialog(PageCode, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    TransferPair::Transfer transfer;
    dialog.Read(&transfer);
    TransferPair::Ids ids;
    if (const cw::Status s = TransferPair::Write(qry2->connection(), transfer, &ids); !s) {
        ReportFailure(s);
        return;
    }
    ReloadList();
    // The cursor goes to this page's half of the pair: the out row when this page is the source
    // account, else the in row; a row not in the list (rowOfId below 0) leaves the cursor where
    // the reload put it.
    if (const int row = qry2->rowOfId(transfer.fromCode == PageCode ? ids.out : ids.in); row >= 0)
        (void)qry2->moveTo(row);
    BuildAnalysisBar();
    cw::data::Connection* connection = qry2->connection();
    // Undo deletes both rows by the out row's id; the copies DeleteBoth saves are local to the
    // lambda and dropped.
    RememberUndo(QStringLiteral("已记下转账，按 Ctrl+Z 可撤销。"), [connection, ids] {
        cw::data::SavedRow first, second;
        return TransferPair::DeleteBoth(connection, ids.out, &first, &second);
    });
}

void Tfmjz::aADelExecute() {
    // A stored row belongs to an open, non-empty list and is not being inserted; an unsaved new
    // row gives id 0 and takes the ordinary delete, as does a row without a transfer partner.
    const bool stored = qry2->isOpen() && !qry2->isEmpty() && qry2->state() != cw::data::DataSetState::Insert;
    const qint64 id = stored ? qry2->rowIdAt(qry2->recNo()) : 0;
    if (!id || !TransferPair::PartnerOf(qry2->connection(), id)) {
        TfmListPage::aADelExecute();
        return;
    }
    if (!MsgAsk(QStringLiteral("这是一笔转账，另一帐户中对应的一笔将一起删除。是否要删除这两笔记录？"), 0,
                QString(), this))
        return;
    // The current row's unposted edits are dropped before both rows are deleted through the
    // connection.
    qry2->cancel();
    // Shared with the undo lambda, which outlives this call; DeleteBoth fills them, and undo
    // restores second only when it holds a row.
    auto first = std::make_shared<cw::data::SavedRow>();
    auto second = std::make_shared<cw::data::SavedRow>();
    if (const cw::Status s = TransferPair::DeleteBoth(qry2->connection(), id, first.get(), second.get());
        !s) {
        ReportFailure(s);
        return;
    }
    ReloadList();
    BuildAnalysisBar();
    cw::data::Connection* connection = qry2->connection();
    RememberUndo(
        kDeletedMessage,
        [connection, first, second]() -> cw::Status {
            if (cw::Status s = first->restore(connection); !s)
                return s;
            return second->isEmpty() ? cw::Status::ok() : second->restore(connection);
        },
        id);
}

// Runs after each post of qry2. When the current row is half of a transfer whose partner now
// differs, the person may let FollowPartner change the partner too; a refusal leaves the two rows
// different.
void Tfmjz::FollowTransfer() {
    if (qry2->isEmpty())
        return;
    const qint64 id = qry2->rowIdAt(qry2->recNo());
    if (!TransferPair::PartnerDiffers(qry2->connection(), id))
        return;
    if (!MsgAsk(QStringLiteral("这是一笔转账。是否同样修改另一帐户中对应的一笔？"), 0, QString(), this))
        return;
    ReportFailure(TransferPair::FollowPartner(qry2->connection(), id));
}

QString Tfmjz::DeleteQuestion() const {
    return QStringLiteral("是否要删除该记录？");
}

void Tfmjz::AnalysisButtonClick(cw::NavBarItem* item) {
    // The 全部 button reloads the full list even from an empty one; every chart button needs an
    // open, non-empty list.
    if (item && item->tag() == AnalysisBar::aiShowAll) {
        LoadJournal(PageCode, jmAll, cw::Clock::now());
        return;
    }
    if (!qry2->isOpen() || qry2->isEmpty() || !item)
        return;
    // Bars on both sides unless the tag says otherwise: aiIncoming and aiOutgoing keep bars but
    // one side, aiTrend switches to the balance chart, and any other tag shows nothing.
    int kind = TfmimgTab::kBars;
    int direction = TfmimgTab::kBothSides;
    switch (item->tag()) {
    case AnalysisBar::aiBars:
        break;
    case AnalysisBar::aiIncoming:
        direction = TfmimgTab::kIncoming;
        break;
    case AnalysisBar::aiOutgoing:
        direction = TfmimgTab::kOutgoing;
        break;
    case AnalysisBar::aiTrend:
        kind = TfmimgTab::kBalance;
        break;
    default:
        return;
    }
    ChartForm->SetTitleLines({windowTitle()});
    ChartForm->ShowChart(PageCode, kind, direction);
    // The chart covers the page (and so the panel the page fills) until its 关闭.
    ChartForm->setGeometry(rect());
    ChartForm->show();
    ChartForm->raise();
}

void Tfmjz::actexportcsvExecute() {
    if (!qry2->isOpen())
        return;
    // The file holds what is stored: a row still being typed is stored first, or nothing is written.
    if (!PostPending())
        return;
    // The first export proposes the page title as a .csv file in the home folder, 记账信息 when the
    // title is empty; later exports start from the path last written.
    if (m_exportPath.isEmpty()) {
        QString name = windowTitle().isEmpty() ? QStringLiteral("记账信息") : windowTitle();
        // A caption is not a file name: characters that no file system takes become "_".
        for (QChar& c : name) {
            // For example a title "A/B" gives "A_B.csv".
            if (QStringLiteral("/\\:*?\"<>|").contains(c))
                c = QLatin1Char('_');
        }
        m_exportPath = QDir::home().filePath(name + QStringLiteral(".csv"));
    }
    // Empty text back means nothing was written; the remembered path and the status line then stay
    // as they were.
    const QString written = ExportGridToCsv(this, *DbGrd, m_exportPath);
    if (written.isEmpty())
        return;
    m_exportPath = written;
    emit StatusMessage(
        QStringLiteral("已导出 %1 条记录到 %2").arg(qry2->rowCount()).arg(QDir::toNativeSeparators(written)));
}

void Tfmjz::actshowchooseExecute() {
    // No date chosen leaves the list as it is.
    if (const std::optional<QDateTime> date = ChooseDate())
        LoadJournal(PageCode, jmDate, *date);
}

void Tfmjz::actimportExecute() {
    if (!qry2->isOpen())
        return;
    // The dialog opens in the folder of the last imported file, or the home folder before any
    // import.
    const QString path = cw::FileDialog::getOpenFileName(
        this, QStringLiteral("从账单导入"), m_importFolder.isEmpty() ? QDir::homePath() : m_importFolder,
        QStringLiteral("账单文件|*.csv;*.xls;*.xlsx|所有文件|*.*"));
    if (!path.isEmpty())
        ImportFile(path);
}

// Shared by the menu and file drops; a drop reaches here later from the event loop, so the open
// list is checked again.
void Tfmjz::ImportFile(const QString& path) {
    if (!qry2->isOpen())
        return;
    // The import reloads the list: a row still being typed is stored first, or nothing is read.
    if (!PostPending())
        return;
    // Remembered before importing, so a cancelled or failed import still sets the next dialog's
    // folder.
    m_importFolder = QFileInfo(path).absolutePath();
    const std::optional<cw::import::ImportDone> done = cw::import::ImportStatementFile(this, PageCode, path);
    // An empty result leaves the list and the undo steps untouched.
    if (!done)
        return;
    // The new entries may lie on any day: the list shows them all.
    LoadJournal(PageCode, jmAll, cw::Clock::now());
    SelectEntries(done->entryIds);
    // Undo removes the written rows through SysConn; the last text reports the undo with the same
    // count.
    RememberUndo(
        QStringLiteral("已导入 %1 条记录，按 Ctrl+Z 撤销").arg(done->rows),
        [written = done->written] { return cw::import::undoImport(fmdm->SysConn, *written); }, -1,
        QStringLiteral("已撤销导入的 %1 条记录").arg(done->rows));
}

// One pass over the list, stopping once it holds as many matches as ids were given. For ids {7,
// 9}, with 9 at row 2 and 7 at row 5, rows 2 and 5 are selected and row 2 becomes current. Ids not
// listed are skipped; a repeated id makes the pass run to the end.
void Tfmjz::SelectEntries(const std::vector<qint64>& ids) {
    const QSet<qint64> wanted(ids.begin(), ids.end());
    std::vector<int> rows;
    for (int row = 0; row < qry2->rowCount() && rows.size() < ids.size(); ++row) {
        if (wanted.contains(qry2->rowIdAt(row)))
            rows.push_back(row);
    }
    if (rows.empty())
        return;
    ReportFailure(qry2->moveTo(rows.front()));
    DbGrd->selectRows(rows);
}

void Tfmjz::CategoriesChanged() {
    // A row that will not post keeps the list as it is; otherwise the reload brings each row's
    // CategoryName from the Category table again.
    if (qry2->isOpen() && PostPending())
        ReloadList();
}

void Tfmjz::actreclassifyExecute() {
    if (!qry2->isOpen() || !PostPending())
        return;
    // The rules are read afresh from SysConn each time; a failure to read them or to reclassify
    // gives the same message.
    cw::categories::RuleSet rules;
    cw::categories::Reclassified done;
    cw::Status s = rules.load(fmdm->SysConn);
    if (s)
        s = cw::categories::ReclassifyPage(fmdm->SysConn, rules, PageCode, &done);
    if (!s) {
        MsgInfo(QStringLiteral("重新分类失败：%1").arg(s.message()), 2, QString(), this);
        return;
    }
    // Nothing reclassified leaves no undo step.
    if (done.entries.empty()) {
        MsgInfo(QStringLiteral("没有可按规则分类的未分类记录。"), 0, QString(), this);
        return;
    }
    ReloadList();
    // The lambda holds its own copy of done, which tells UndoReclassify what to put back.
    RememberUndo(QStringLiteral("已为 %1 条记录分类，按 Ctrl+Z 撤销").arg(done.entries.size()),
                 [done] { return cw::categories::UndoReclassify(fmdm->SysConn, done); });
}

void Tfmjz::dragEnterEvent(QDragEnterEvent* event) {
    // Accepted only for one local file while the list is open, so the page refuses any other drag.
    if (!droppedFile(event->mimeData()).isEmpty() && qry2->isOpen())
        event->acceptProposedAction();
    else
        event->ignore();
}

void Tfmjz::dropEvent(QDropEvent* event) {
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty() || !qry2->isOpen()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The drag ends first; the preview then runs as after the menu's file dialog.
    QTimer::singleShot(0, this, cw::guarded(this, [this, path] { ImportFile(path); }));
}
