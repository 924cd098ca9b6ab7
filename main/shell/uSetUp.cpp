/*
 * Builds the settings dialog from three queries on fmdm's SysConn, each feeding a DataSource and a
 * DataGrid made by makeGrid: qry3 fills the left grid, qry1 the grid beside the navigation bar,
 * and qry2 the bottom grid under a vertical splitter. FormShow fills the bar from ReadNavigation
 * and opens qry2 and qry3; choosing a bar header or item reopens qry1 through ShowToolsListRows.
 * Leaving a grid, choosing other rows and closing all go through postPending, which writes the
 * query's pending change and tells any refusal, so a failed write stops the step that asked for
 * it.
 */
#include "main/shell/uSetUp.h"

#include "main/app/MessageBoxes.h"
#include "main/app/Refusal.h"
#include "main/app/SqlRunner.h"
#include "main/app/uDm.h"
#include "main/shell/NavigationRows.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/datawidgets/DataGrid.h"
#include "platform/widgets/ErrorBarrier.h"
#include "platform/widgets/NavBar.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QSplitter>
#include <QVBoxLayout>

TfmSetup::TfmSetup(QWidget* parent)
    : QDialog(parent), TfmBase(this), qry1(new cw::data::Query(fmdm->SysConn, this)),
      qry2(new cw::data::Query(fmdm->SysConn, this)), qry3(new cw::data::Query(fmdm->SysConn, this)),
      ds1(new cw::data::DataSource(this)), ds2(new cw::data::DataSource(this)),
      ds3(new cw::data::DataSource(this)) {
    setObjectName(QStringLiteral("fmSetup"));
    setWindowTitle(QStringLiteral("参数设置"));
    resize(640, 425);
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    ds1->setDataSet(qry1);
    ds2->setDataSet(qry2);
    ds3->setDataSet(qry3);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The bottom grid's height is the person's to change.
    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(7);
    Splitter1->setChildrenCollapsible(false);
    layout->addWidget(Splitter1);

    auto* upper = new QWidget(Splitter1);
    auto* columns = new QHBoxLayout(upper);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    DBGridEh2 = makeGrid("DBGridEh2", ds3, upper);
    // The bank grid and the bar keep fixed widths; DBGridEh1, added with stretch 1, takes whatever
    // width is left.
    DBGridEh2->setFixedWidth(217);
    columns->addWidget(DBGridEh2);

    pnl2 = new QWidget(upper);
    pnl2->setObjectName(QStringLiteral("pnl2"));
    auto* middle = new QHBoxLayout(pnl2);
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    mpr = new cw::NavBar(pnl2);
    mpr->setObjectName(QStringLiteral("mpr"));
    mpr->setFixedWidth(153);
    mpr->setBackground(QColor(0xC0, 0xC0, 0xC0), QColor(0xA8, 0xA8, 0xA8));
    mpr->setBorder(5);
    middle->addWidget(mpr);
    DBGridEh1 = makeGrid("DBGridEh1", ds1, pnl2);
    middle->addWidget(DBGridEh1, 1);
    columns->addWidget(pnl2, 1);

    DBGrd1 = makeGrid("DBGrd1", ds2, Splitter1);
    Splitter1->addWidget(upper);
    Splitter1->addWidget(DBGrd1);
    // Only the upper part stretches, so a taller window grows the upper grids while the bottom
    // grid keeps its height.
    Splitter1->setStretchFactor(0, 1);
    // The start sizes split the 425-pixel height as 425 − 72 − 7 = 346 for the upper part, the
    // 7-pixel handle, and 72 for the bottom grid.
    Splitter1->setSizes({425 - 72 - 7, 72});

    // Headers and items both go to ShowToolsListRows, which tells them apart by their type.
    connect(mpr, &cw::NavBar::headerActivated, this,
            cw::guarded(this, [this](cw::NavBarGroup* header) { ShowToolsListRows(header); }));
    connect(mpr, &cw::NavBar::itemClicked, this,
            cw::guarded(this, [this](cw::NavBarItem* item) { ShowToolsListRows(item); }));
}

cw::DataGrid* TfmSetup::makeGrid(const char* name, cw::data::DataSource* source, QWidget* parent) {
    auto* grid = new cw::DataGrid(parent);
    grid->setObjectName(QLatin1String(name));
    grid->horizontalHeader()->setFont(ProgramFont(12));
    grid->setDataSource(source);
    // Leaving the grid leaves its row: what was typed is written.
    connect(grid, &cw::DataGrid::exited, this, [this, source] { postPending(source->dataSet()); });
    connect(grid, &cw::DataGrid::refused, this,
            [this](const cw::Status& reason) { TellRefusal(reason, this); });
    // A deletion asks first, with no as the default answer; a removal the data set refuses is
    // told.
    connect(grid, &cw::DataGrid::deleteRequested, this, [this, source] {
        if (!MsgAskDefaultNo(QStringLiteral("是否要删除该记录？"), 0, QString(), this))
            return;
        TellRefusal(source->dataSet()->remove(), this);
    });
    return grid;
}

void TfmSetup::FormShow() {
    // Shown again, the bar is built anew rather than twice.
    mpr->clear();
    QList<NavigationHeader> headers;
    cw::Status childrenRefused;
    if (!TellRefusal(ReadNavigation(qryBase1, qryBase2, &headers, &childrenRefused), this)) {
        // The reject is queued, so the dialog closes only after FormShow has returned.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    for (const NavigationHeader& row : headers) {
        cw::NavBarGroup* header = mpr->addHeader(row.header.caption, row.header.tag);
        header->setObjectName(QStringLiteral("header%1").arg(row.header.tag));
        for (const NavigationEntry& child : row.children)
            header->addItem(child.caption, child.tag);
    }
    // Headers read before a child failure still stay in the bar, and the failure is told
    // afterwards.
    TellRefusal(childrenRefused, this);
    TellRefusal(ExecSql(qry2, QStringLiteral("Select  * from GridStr order by ID")), this);
    TellRefusal(ExecSql(qry3, QStringLiteral("Select  * from yh order by ID")), this);
}

void TfmSetup::ShowToolsListRows(QObject* sender) {
    QString sql;
    // For a header whose tag is 5, the query matches "(pid=0 and id=5) or pid=5": that top row and
    // the rows under it.
    if (const auto* header = qobject_cast<cw::NavBarGroup*>(sender))
        sql = QStringLiteral("Select * from ToolsList where (pid=0 and id=%1) or pid=%1 order by Pid,ID")
                  .arg(header->tag());
    else if (const auto* item = qobject_cast<cw::NavBarItem*>(sender))
        sql = QStringLiteral("Select * from ToolsList where iType=%1 order by Pid,ID").arg(item->tag());
    else
        return;
    // Rows typed into the list are written before it shows other rows.
    if (postPending(qry1))
        TellRefusal(ExecSql(qry1, sql), this);
}

bool TfmSetup::postPending(cw::data::Query* query) {
    // A missing or closed query has nothing pending, so it never blocks the caller.
    if (!query || !query->isOpen())
        return true;
    return TellRefusal(query->checkBrowseMode(), this);
}

void TfmSetup::done(int result) {
    // The queries are written in order, and the first refusal stops the close before the later
    // queries are tried.
    for (cw::data::Query* query : {qry1, qry2, qry3}) {
        if (!postPending(query))
            return;
    }
    QDialog::done(result);
}
