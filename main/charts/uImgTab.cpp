#include "main/charts/uImgTab.h"

#include "main/app/Refusal.h"
#include "main/app/SqlRunner.h"
#include "main/charts/ChartAnnotations.h"
#include "main/charts/ChartLook.h"
#include "main/charts/DensePlot.h"
#include "main/charts/PieLabels.h"
#include "platform/core/MoneyText.h"
#include "platform/data/Transaction.h"
#include "platform/widgets/ErrorBarrier.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QEvent>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <QValueAxis>

namespace {

const QEvent::Type kCloseRequest = QEvent::Type(QEvent::registerEventType());

// The chart statements; %1 is the page code.
const QString kBarsBoth = QStringLiteral(
    "select Sum(jf+jfother) as ssjf,Sum(df+dfother) as ssdf,WriteDate as sDate from Jz where iType=%1 and "
    "iType<>51 Group by WriteDate order by WriteDate");
const QString kBarsIncoming =
    QStringLiteral("select Sum(jf+jfother) as ssjf,WriteDate as sDate from Jz where "
                   "iType=%1 and iType<>51 Group by WriteDate order by WriteDate");
const QString kBarsOutgoing =
    QStringLiteral("select Sum(df+dfother) as ssdf,WriteDate as sDate from Jz where "
                   "iType=%1 and iType<>51 Group by WriteDate order by WriteDate");
const QString kBalanceChanges = QStringLiteral(
    "select Sum(jf+jfother-df-dfother) as ssye,WriteDate as sDate from Jz where iType=%1 and iType<>51 Group "
    "by WriteDate order by WriteDate");
// Events (codes 51 to 59) share the journal table but hold no money: the all-accounts views
// leave them out, or every event kind would show up as an account of 0.00.
const QString kKindBalances =
    QStringLiteral(" select Sum(jf+jfother-df-dfother) as ssYe ,first(bb.Caption) as sDate from Jz aa left "
                   "join ToolsList bb "
                   "  on (aa.itype=bb.itype) where   (aa.iType<51 or aa.iType>59) Group by aa.itype ");
// Without an ordering clause: the groups arrive in ascending date order, which the running
// total relies on.
const QString kTotalBalanceChanges = QStringLiteral(" select Sum(jf+jfother-df-dfother) as ssYe ,writedate "
                                                    "as sDate from Jz aa  where   (iType<51 or iType>59) "
                                                    "Group by  WriteDate  ");
const QString kTrendRows = QStringLiteral("select ye as ssye,WriteDate as sDate  from  tj order by ID ");

// The bars of direction 0 are the incoming side (column 0) and the outgoing side (column 1).
bool IsIncoming(int direction, int column) {
    return direction == TfmimgTab::kIncoming || (direction == TfmimgTab::kBothSides && column == 0);
}

QString BarTitle(int pageCode, int direction, int column) {
    const bool incoming = IsIncoming(direction, column);
    switch (pageCode) {
    case 11:
        return incoming ? QStringLiteral("现金收入金额") : QStringLiteral("现金支出金额");
    case 12:
        return incoming ? QStringLiteral("其他收入金额") : QStringLiteral("其他支出金额");
    case 13:
        return incoming ? QStringLiteral("存款+利息收益金额") : QStringLiteral("取款+扣除手续费金额");
    case 14:
        return incoming ? QStringLiteral("投资+投资收益金额") : QStringLiteral("投资损益金额");
    case 15:
        return incoming ? QStringLiteral("借入金额") : QStringLiteral("借出金额");
    default:
        if (direction == TfmimgTab::kBothSides)
            return QString();
        return incoming ? QStringLiteral("收入方向金额") : QStringLiteral("扣除方向金额");
    }
}

// The caption of btn2 after a chart of each kind: the view that the toggle switches to.
QString NextViewCaption(int chartKind) {
    switch (chartKind) {
    case TfmimgTab::kBalance:
        return QStringLiteral("直方图");
    case TfmimgTab::kTotalBalance:
        return QStringLiteral("饼状图");
    default:
        return QStringLiteral("走势图");
    }
}

QList<int> AllColumnsButTheLast(const cw::data::Query* resultSet) {
    QList<int> columns;
    for (int c = 0; c + 1 < resultSet->fieldCount(); ++c)
        columns.append(c);
    return columns;
}

} // namespace

TfmimgTab::TfmimgTab(QWidget* parent) : QWidget(parent), TfmBase(this) {
    setObjectName(QStringLiteral("fmimgTab"));
    setWindowTitle(QStringLiteral("图表分析"));
    resize(757, 542);

    auto* chart = new QChart;
    ChartLook::applyToChart(chart);
    dbcht1 = new QChartView(chart, this);
    dbcht1->setObjectName(QStringLiteral("dbcht1"));
    dbcht1->setRenderHint(QPainter::Antialiasing);
    dbcht1->setFrameShape(QFrame::NoFrame);
    dbcht1->setAccessibleName(windowTitle());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dbcht1);
    m_annotations = new ChartAnnotations(chart, dbcht1);
    m_densePlot = new DensePlot(chart);

    btn2 = ChartLook::makeButton(QStringLiteral("走势图"), this);
    btn2->setObjectName(QStringLiteral("btn2"));
    btn2->hide();
    btn1 = ChartLook::makeButton(QStringLiteral("关闭"), this);
    btn1->setObjectName(QStringLiteral("btn1"));
    connect(btn1, &QPushButton::clicked, this, cw::guarded(this, [this] { btn1Click(); }));
    connect(btn2, &QPushButton::clicked, this, cw::guarded(this, [this] { btn2Click(); }));

    m_titleLines = {QString(), QString()};
    ApplyTitle();
    PlaceButtons();
}

TfmimgTab::~TfmimgTab() {
    m_annotations->clear();
    m_densePlot->clear();
}

void TfmimgTab::SetTitleLines(const QStringList& lines) {
    m_titleLines = lines;
    ApplyTitle();
}

void TfmimgTab::AddTitleLine(const QString& line) {
    m_titleLines.append(line);
    ApplyTitle();
}

void TfmimgTab::ApplyTitle() {
    QStringList lines = m_titleLines;
    if (!m_totalLine.isEmpty())
        lines.append(m_totalLine);
    ChartLook::setTitleLines(dbcht1->chart(), lines);
    ChartLook::setMargins(dbcht1->chart(), size(), dbcht1->chart()->title().isEmpty() ? 0 : lines.size());
}

void TfmimgTab::ShowChart(int pageCode, int chartKind, int chartDirection) {
    PageCode = pageCode;
    ChartKind = chartKind;
    ChartDirection = chartDirection;
    LoadChart();
}

void TfmimgTab::LoadChart() {
    qryBase2->close();
    qryBase3->close();
    ClearChart();
    // A close request still waiting was made by an earlier load; this one decides afresh.
    QCoreApplication::removePostedEvents(this, kCloseRequest);
    // Whatever fails from here on (a statement, a result without an expected column) ends the
    // load and is shown once, over this window; the chart stays empty.
    cw::runGuarded(this, [this] {
        switch (ChartKind) {
        case kBars: {
            const QString& sql = ChartDirection == kIncoming   ? kBarsIncoming
                                 : ChartDirection == kOutgoing ? kBarsOutgoing
                                                               : kBarsBoth;
            if (!TellRefusal(ExecSql(qryBase2, sql.arg(PageCode)), this))
                return;
            if (qryBase2->isEmpty())
                return RequestClose();
            PlotChart(qryBase2);
            break;
        }
        case kBalance:
        case kTotalBalance: {
            const QString sql = ChartKind == kBalance ? kBalanceChanges.arg(PageCode) : kTotalBalanceChanges;
            if (!TellRefusal(ExecSql(qryBase2, sql), this) || !TellRefusal(FillTrendTable(), this))
                return;
            if (qryBase3->rowCount() < 2)
                return RequestClose();
            PlotChart(qryBase3);
            break;
        }
        case kPie:
            if (!TellRefusal(ExecSql(qryBase2, kKindBalances), this))
                return;
            if (qryBase2->isEmpty())
                return RequestClose();
            PlotChart(qryBase2);
            break;
        default:
            return;
        }
        btn2->setText(NextViewCaption(ChartKind));
    });
}

cw::Status TfmimgTab::FillTrendTable() {
    // One unit of work: a failure on any row leaves tj as it was before the chart was asked for.
    cw::data::Transaction transaction(qryBase3->connection());
    bool filled = false;
    // Rows posted before a failure stay in the result set's memory though the database lost
    // them; nothing is drawn from it then.
    const auto closeUnlessFilled = qScopeGuard([&] {
        if (!filled)
            qryBase3->close();
    });
    cw::Status status = transaction.status();
    if (status)
        status = ClearTrendTable();
    if (status)
        status = ExecSql(qryBase3, kTrendRows);
    const cw::data::Field& change = qryBase2->fieldByName(QStringLiteral("ssye"));
    const cw::data::Field& date = qryBase2->fieldByName(QStringLiteral("sDate"));
    cw::data::Field& balance = qryBase3->fieldByName(QStringLiteral("ssye"));
    cw::data::Field& day = qryBase3->fieldByName(QStringLiteral("sDate"));
    cw::Money total;
    if (status)
        status = qryBase2->first();
    for (; status && !qryBase2->eof(); status = qryBase2->next()) {
        // A running balance past what an amount can hold is no balance: said once, nothing drawn.
        const std::optional<cw::Money> next = total.plus(change.asMoney());
        if (!next) {
            status = cw::Status::error(
                QStringLiteral("无法画出走势图：到 %1 为止的累计余额超出可记录的范围（约正负 922 万亿）。")
                    .arg(date.asString()));
            break;
        }
        total = *next;
        status = qryBase3->append();
        if (status)
            status = balance.setValue(QVariant::fromValue(total));
        if (status)
            status = day.setValue(date.value());
        if (status)
            status = qryBase3->post();
        if (!status)
            break;
    }
    if (status)
        status = transaction.commit();
    filled = status.isOk();
    return status;
}

void TfmimgTab::PlotChart(cw::data::Query* resultSet) {
    ClearChart();
    switch (ChartKind) {
    case kBars:
        PlotBars(resultSet);
        break;
    case kBalance:
    case kTotalBalance:
        PlotBalance(resultSet);
        break;
    case kPie:
        PlotPie(resultSet);
        break;
    default:
        break;
    }
    // What a screen reader says of the chart: its title and what it draws.
    QStringList description;
    for (const QString& line : std::as_const(m_titleLines))
        if (!line.isEmpty())
            description.append(line);
    description.append(m_annotations->rows().titles.join(QStringLiteral("、")));
    description.append(QStringLiteral("%1 项").arg(m_annotations->rows().rowCount()));
    dbcht1->setAccessibleDescription(description.join(QStringLiteral("，")));
}

void TfmimgTab::PlotBars(cw::data::Query* resultSet) {
    ChartRows rows = ChartRows::read(resultSet, AllColumnsButTheLast(resultSet));
    QChart* chart = dbcht1->chart();
    auto* series = new QBarSeries;
    series->setBarWidth(0.7); // wide enough to carry a value mark over each bar of a short book
    chart->addSeries(series);
    QCategoryAxis* axisX = ChartLook::attachAxes(chart, series, rows, true);
    // The chart component makes an item of every bar, which takes seconds for thousands of
    // dates: then the bar sets carry no values, only the legend entries, and the dense plot
    // draws the bars.
    const bool dense = rows.rowCount() > DensePlot::kDenseFrom;
    for (int column = 0; column < rows.columns.size(); ++column) {
        rows.titles.append(BarTitle(PageCode, ChartDirection, column));
        auto* set = new QBarSet(rows.titles.last());
        if (!dense)
            set->append(ChartLook::toDoubles(rows.columns[column]));
        ChartLook::styleBarSet(set, IsIncoming(ChartDirection, column));
        series->append(set);
    }
    ChartLook::setLegendAt(chart, Qt::AlignBottom);
    if (dense)
        m_densePlot->showBars(series, rows);
    m_annotations->attachBars(series, axisX, std::move(rows), dense);
}

void TfmimgTab::PlotBalance(cw::data::Query* resultSet) {
    // The balance is read by name; every other column but the dates would draw it again.
    ChartRows rows = ChartRows::read(resultSet, {resultSet->fieldByName(QStringLiteral("ssYe")).index()});
    QChart* chart = dbcht1->chart();
    auto* series = new QLineSeries;
    series->setName(QStringLiteral("走势图分析"));
    chart->addSeries(series);
    ChartLook::styleLine(series, rows.rowCount());
    rows.titles = {QStringLiteral("余额")};
    QCategoryAxis* axisX = ChartLook::attachAxes(chart, series, rows, false);
    // As with bars: the chart component strokes thousands of segments slowly, so a long line
    // is drawn by the dense plot and the series keeps only its legend entry.
    if (rows.rowCount() > DensePlot::kDenseFrom) {
        m_densePlot->showLine(series, rows);
    } else {
        QList<QPointF> points;
        points.reserve(rows.rowCount());
        for (int row = 0; row < rows.rowCount(); ++row)
            points.append(QPointF(row, rows.columns.first().at(row).toDouble()));
        series->replace(points);
    }
    ChartLook::setLegendAt(chart, Qt::AlignBottom);
    m_annotations->attachLine(series, axisX, std::move(rows));
}

void TfmimgTab::PlotPie(cw::data::Query* resultSet) {
    ChartRows rows = ChartRows::read(resultSet, {resultSet->fieldByName(QStringLiteral("ssYe")).index()});
    rows.titles = {QStringLiteral("余额")};
    QList<PieLabels::Part> parts;
    for (int row = 0; row < rows.rowCount(); ++row)
        parts.append({rows.labels.at(row), rows.columns.first().at(row)});
    QChart* chart = dbcht1->chart();
    auto* series = new QPieSeries;
    series->setName(QStringLiteral("饼状图分析"));
    series->setPieSize(0.62);
    chart->addSeries(series);
    ChartLook::setLegendAt(chart, Qt::AlignRight);
    PieLabels::Fill(chart, series, parts);
    // The whole the shares are of stands under the title.
    m_totalLine = QStringLiteral("合计 %1").arg(cw::MoneyText(PieLabels::Whole(parts)));
    ApplyTitle();
    m_annotations->attachPie(series, std::move(rows));
}

void TfmimgTab::ClearChart() {
    if (!m_totalLine.isEmpty()) {
        m_totalLine.clear();
        ApplyTitle();
    }
    m_annotations->clear();
    m_densePlot->clear();
    QChart* chart = dbcht1->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

void TfmimgTab::RequestClose() {
    QCoreApplication::postEvent(this, new QEvent(kCloseRequest));
}

bool TfmimgTab::event(QEvent* event) {
    if (event->type() == kCloseRequest) {
        close();
        return true;
    }
    return QWidget::event(event);
}

void TfmimgTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ApplyTitle();
    PlaceButtons();
}

void TfmimgTab::PlaceButtons() {
    constexpr int kEdge = 6;
    btn2->move(kEdge, kEdge);
    btn1->move(width() - btn1->width() - kEdge, kEdge);
    btn2->raise();
    btn1->raise();
}

void TfmimgTab::btn1Click() {
    close();
}

void TfmimgTab::btn2Click() {
    // The toggle names the view the next click shows; ShowChart loads the chart for it.
    if (ToggleState == 1) {
        ShowChart(kAllAccounts, kPie, kBothSides);
        btn2->setText(QStringLiteral("走势图"));
    } else {
        ShowChart(kAllAccounts, kTotalBalance, kBothSides);
        btn2->setText(QStringLiteral("饼状图"));
    }
    ToggleState = ToggleState == 0 ? 1 : 0;
}
