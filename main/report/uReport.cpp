/*
 * Shows the 收支报表 page and drives it. A period choice sets the month boxes in PeriodChosen, and
 * each change of the boxes or accounts runs Reload. Reload builds the report, feeds the same
 * report to the table model and the charts, and enables export and printing only when the build
 * succeeded. Selecting a row shows that line's trend in the charts. A double click or Enter lists
 * the entries behind the cell. Export, printing and the entry windows all take their period from
 * the model's months, so they name what was last built.
 */
#include "main/report/uReport.h"

#include "main/app/MessageBoxes.h"
#include "main/app/uDm.h"
#include "main/journal/CsvExport.h"
#include "main/report/ReportCharts.h"
#include "main/report/ReportModel.h"
#include "main/report/ReportOutput.h"
#include "main/search/AccountChooser.h"
#include "main/search/FoundEntries.h"
#include "platform/core/Clock.h"
#include "platform/widgets/WholeTextDelegate.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

// m_accounts is built in the initializer so that it is ready for the chooser and for every entry
// window this page opens.
TfmReport::TfmReport(QWidget* parent) : QWidget(parent), m_accounts(fmdm->SysConn) {
    setObjectName(QStringLiteral("fmReport"));
    setWindowTitle(QStringLiteral("收支报表"));
    setAccessibleName(windowTitle());

    cbbPeriod = new QComboBox(this);
    cbbPeriod->setObjectName(QStringLiteral("cbbPeriod"));
    cbbPeriod->addItems({QStringLiteral("本月"), QStringLiteral("上月"), QStringLiteral("本年"),
                         QStringLiteral("去年"), QStringLiteral("自选月份")});
    cbbPeriod->setAccessibleName(QStringLiteral("期间"));
    auto* periodLabel = new QLabel(QStringLiteral("期间："), this);
    periodLabel->setBuddy(cbbPeriod);
    const QDate today = cw::Clock::now().date();
    dtpFrom = new QDateEdit(QDate(today.year(), 1, 1), this);
    dtpFrom->setObjectName(QStringLiteral("dtpFrom"));
    dtpFrom->setAccessibleName(QStringLiteral("从"));
    dtpTo = new QDateEdit(today, this);
    dtpTo->setObjectName(QStringLiteral("dtpTo"));
    dtpTo->setAccessibleName(QStringLiteral("至"));
    auto* fromLabel = new QLabel(QStringLiteral("从"), this);
    fromLabel->setBuddy(dtpFrom);
    auto* toLabel = new QLabel(QStringLiteral("至"), this);
    toLabel->setBuddy(dtpTo);
    // Only year and month are shown; the boxes stay disabled until 自选月份 is chosen.
    for (QDateEdit* month : {dtpFrom, dtpTo}) {
        month->setDisplayFormat(QStringLiteral("yyyy-MM"));
        month->setEnabled(false);
    }
    btnAccounts = new AccountChooser(m_accounts, this);
    btnAccounts->setObjectName(QStringLiteral("btnAccounts"));
    auto* accountsLabel = new QLabel(QStringLiteral("帐户："), this);
    accountsLabel->setBuddy(btnAccounts);
    btnExport = new QPushButton(QStringLiteral("导出到CSV文件..."), this);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    btnPrint = new QPushButton(QStringLiteral("打印..."), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);

    model = new ReportModel(this);
    grdReport = new QTableView(this);
    grdReport->setObjectName(QStringLiteral("grdReport"));
    grdReport->setAccessibleName(QStringLiteral("收支报表"));
    grdReport->setModel(model);
    grdReport->setItemDelegate(new cw::WholeTextDelegate(grdReport));
    grdReport->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdReport->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the grid instead of walking its cells.
    grdReport->setTabKeyNavigation(false);
    grdReport->verticalHeader()->hide();
    // Enter on the grid is caught in eventFilter to open the entries of the current cell.
    grdReport->installEventFilter(this);
    charts = new ReportCharts(this);
    charts->setObjectName(QStringLiteral("tabCharts"));

    auto* bar = new QHBoxLayout;
    bar->addWidget(periodLabel);
    bar->addWidget(cbbPeriod);
    bar->addWidget(fromLabel);
    bar->addWidget(dtpFrom);
    bar->addWidget(toLabel);
    bar->addWidget(dtpTo);
    bar->addWidget(accountsLabel);
    bar->addWidget(btnAccounts);
    bar->addStretch(1);
    // The commands sit on the title's line: beside the period boxes they are cut on a narrow window.
    auto* titleLine = new QHBoxLayout;
    titleLine->addWidget(lblTitle, 1);
    titleLine->addWidget(btnExport);
    titleLine->addWidget(btnPrint);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(grdReport);
    split->addWidget(charts);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    // The table asks for all the height its rows need; without a floor the charts open as a strip.
    charts->setMinimumHeight(180);
    grdReport->setMinimumHeight(120);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(titleLine);
    layout->addWidget(split, 1);

    // Each of these changes reloads the report; PeriodChosen blocks the month boxes' signals so
    // that it triggers only one reload of its own.
    connect(cbbPeriod, &QComboBox::currentIndexChanged, this, &TfmReport::PeriodChosen);
    connect(dtpFrom, &QDateEdit::dateChanged, this, &TfmReport::Reload);
    connect(dtpTo, &QDateEdit::dateChanged, this, &TfmReport::Reload);
    connect(btnAccounts, &AccountChooser::chosenChanged, this, &TfmReport::Reload);
    connect(btnExport, &QPushButton::clicked, this, &TfmReport::ExportCsv);
    connect(btnPrint, &QPushButton::clicked, this, &TfmReport::PrintReport);
    connect(grdReport, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { ShowEntries(index.row(), index.column()); });
    connect(grdReport->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Invalid indexes, as after the model is reset, leave the charts as they are.
                if (current.isValid())
                    charts->showTrend(model->report().lines.at(current.row()));
            });
    // The month boxes start at the period the drop-down shows (本月), not at the boxes' own dates.
    PeriodChosen();
}

TfmReport::~TfmReport() = default;

// With today in month M of year Y, 本月 is M to M, 上月 the month before (January's is December of
// Y-1), 本年 January of Y to M, and 去年 January to December of Y-1. Each is held as the first day of
// its month.
void TfmReport::PeriodChosen() {
    const QDate today = cw::Clock::now().date();
    const QDate month(today.year(), today.month(), 1);
    const bool chosen = cbbPeriod->currentIndex() == Chosen;
    dtpFrom->setEnabled(chosen);
    dtpTo->setEnabled(chosen);
    // 自选月份 keeps whatever months the boxes hold and just reloads with them.
    if (chosen) {
        Reload();
        return;
    }
    QDate from, to;
    // The cast relies on the drop-down items being added in the enum's order.
    switch (Period(cbbPeriod->currentIndex())) {
    case ThisMonth:
        from = to = month;
        break;
    case LastMonth:
        from = to = month.addMonths(-1);
        break;
    case ThisYear:
        from = QDate(today.year(), 1, 1);
        to = month;
        break;
    case LastYear:
        from = QDate(today.year() - 1, 1, 1);
        to = QDate(today.year() - 1, 12, 1);
        break;
    case Chosen:
        break;
    }
    // The month boxes show the period chosen, and one reload follows.
    const QSignalBlocker blockFrom(dtpFrom), blockTo(dtpTo);
    dtpFrom->setDate(from);
    dtpTo->setDate(to);
    Reload();
}

void TfmReport::Reload() {
    IncomeReport::Options options;
    options.from = dtpFrom->date();
    options.to = dtpTo->date();
    // A reversed range is swapped, so from is never after to.
    if (options.to < options.from)
        std::swap(options.from, options.to);
    options.accounts = btnAccounts->chosen();
    IncomeReport::Report report;
    const cw::Status status = IncomeReport::Build(fmdm->SysConn, options, &report);
    // The model and charts take the report even when the build failed; the title then carries the
    // error and export and printing are disabled.
    model->setReport(report);
    charts->setReport(report);
    // Columns are resized after each reload because the number of months and the widths of the
    // amounts change.
    grdReport->resizeColumnsToContents();
    lblTitle->setText(status ? Title() : QStringLiteral("无法生成报表：") + status.message());
    btnExport->setEnabled(bool(status));
    btnPrint->setEnabled(bool(status));
}

// Names the months actually built, not the boxes' current dates.
QString TfmReport::Title() const {
    return QStringLiteral("收支报表 %1，%2")
        .arg(ReportModel::periodName(model->report().months), btnAccounts->chosenText());
}

bool TfmReport::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grdReport && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both Return and the keypad's Enter open entries; returning true keeps the view from
        // handling the key as well.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && grdReport->currentIndex().isValid()) {
            ShowEntries(grdReport->currentIndex().row(), grdReport->currentIndex().column());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfmReport::ShowEntries(int row, int column) {
    // Both the double click and Enter come here, so the row is checked against the model first.
    if (row < 0 || row >= model->rowCount())
        return;
    const IncomeReport::Line line = model->report().lines.at(row);
    // The 分类 and 占比 columns stand for the whole period.
    const int month = model->monthOf(column).value_or(-1);
    // A heading has no entries of its own, so nothing opens.
    if (line.kind == IncomeReport::Line::Heading)
        return;
    EntrySearch::Result entries;
    if (const cw::Status s = IncomeReport::Entries(fmdm->SysConn, model->report(), line, month, &entries);
        !s) {
        // On failure only a message is shown and no window opens.
        MsgInfo(s.message(), 2, QString(), this);
        return;
    }
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("fmReportEntries"));
    dialog.setWindowTitle(QStringLiteral("%1 %2").arg(
        line.name, month < 0 ? ReportModel::periodName(model->report().months)
                             : ReportModel::monthName(model->report().months.value(month))));
    auto* view = new FoundEntriesView(&dialog);
    view->grid->setAccessibleName(dialog.windowTitle());
    view->setEntries(entries, m_accounts);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(view);
    dialog.resize(720, 400);
    // Opening an entry accepts the dialog, which ends its modal loop, then passes the journal code
    // and id on through OpenEntry.
    connect(view, &FoundEntriesView::openRequested, &dialog, [this, &dialog](int code, qint64 id) {
        dialog.accept();
        emit OpenEntry(code, id);
    });
    dialog.exec();
}

void TfmReport::ExportCsv() {
    const QString path =
        AskCsvPath(this, m_exportPath.isEmpty() ? Title() + QStringLiteral(".csv") : m_exportPath);
    if (path.isEmpty())
        return;
    if (const cw::Status s = ReportOutput::WriteCsv(*model, Title(), path); !s) {
        MsgInfo(QStringLiteral("导出失败：%1").arg(s.message()), 2, QString(), this);
        return;
    }
    // The path is remembered only after a successful write.
    m_exportPath = path;
}

void TfmReport::PrintReport() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(Title());
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("fmPrintPreview"));
    preview.setWindowTitle(QStringLiteral("打印预览"));
    // The preview may ask for its pages again, as on a page setup change, and each time Print
    // rebuilds the HTML with the current title.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { ReportOutput::Print(*model, Title(), target); });
    preview.exec();
}
