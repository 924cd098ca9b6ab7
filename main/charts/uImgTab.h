#pragma once

#include "main/app/uBase.h"

#include <QStringList>
#include <QWidget>

class ChartAnnotations;
class DensePlot;
class QPushButton;
QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

// The chart page: bars of the daily incoming and outgoing sums of one account kind, the running
// balance of one kind or of all kinds together, and the pie of the balances by kind, drawn from
// the journal. Running balances are accumulated here and kept, one row per date, in the scratch
// table tj.
//
// How a page that owns one uses it (the journal page):
//     chart->SetTitleLines({caption});         // the chart's title, one entry per line
//     chart->ShowChart(code, kind, direction); // loads and draws; see below
//     chart->setParent(page); chart->setGeometry(page->rect()); chart->show(); chart->raise();
// The page stays the owner's: btn1 ("关闭") only hides it, and the next ShowChart reuses it.
// When there is nothing to draw (no rows; fewer than two dates for a running balance) the page
// hides itself once the event loop runs again, that is right after its owner has shown it.
// The all-accounts page (code 16 of the main window) adds the title line "我的帐户", shows the
// pie and makes btn2 visible, which then toggles between the pie and the total running balance.
class TfmimgTab final : public QWidget, public TfmBase {
    Q_OBJECT
public:
    // Chart kinds (ChartKind).
    static constexpr int kBars = 1;         // bars per date for one account kind
    static constexpr int kBalance = 2;      // running balance of one account kind
    static constexpr int kPie = 3;          // balances of all account kinds
    static constexpr int kTotalBalance = 4; // running balance of all account kinds
    // Sides of the bars (ChartDirection, kind 1 only).
    static constexpr int kBothSides = 0;
    static constexpr int kIncoming = 1; // jf + jfother
    static constexpr int kOutgoing = 2; // df + dfother
    // PageCode of the charts of all account kinds together.
    static constexpr int kAllAccounts = -1;

    explicit TfmimgTab(QWidget* parent = nullptr);
    ~TfmimgTab() override;

    // Stores the three values and loads the chart: runs its statement, fills tj for a running
    // balance, and draws. A failing statement has been shown (under "SQL执行错误！") and leaves
    // the chart empty; any other failure while loading leaves the chart as far as it got.
    void ShowChart(int pageCode, int chartKind, int chartDirection);

    // The chart's title, one entry per line (at first two empty lines, which keep the title
    // clear of the buttons).
    QStringList TitleLines() const { return m_titleLines; }
    void SetTitleLines(const QStringList& lines);
    void AddTitleLine(const QString& line);

    // Readability helpers of the chart drawn (axis labels, value marks, hover texts).
    const ChartAnnotations& Annotations() const { return *m_annotations; }
    // What draws bars and lines of more than DensePlot::kDenseFrom dates.
    const DensePlot& Dense() const { return *m_densePlot; }

    // The chart state.
    int PageCode = 0;
    int ChartKind = kBars;
    int ChartDirection = kBothSides;
    // The view toggle of the all-accounts page: 0 while the next click shows the total running
    // balance, 1 while it shows the pie.
    int ToggleState = 0;

    // Controls, by their design names.
    QChartView* dbcht1;
    QPushButton* btn2; // the view toggle; hidden unless the owner shows it
    QPushButton* btn1; // "关闭"

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LoadChart();
    // Fills the running-balance table from the changes on qryBase2, in one transaction; a
    // refusal leaves it as it was.
    [[nodiscard]] cw::Status FillTrendTable();
    void PlotChart(cw::data::Query* resultSet);
    void PlotBars(cw::data::Query* resultSet);
    void PlotBalance(cw::data::Query* resultSet);
    void PlotPie(cw::data::Query* resultSet);
    void ClearChart();
    void RequestClose();
    void btn1Click();
    void btn2Click();
    void ApplyTitle();
    void PlaceButtons();

    QStringList m_titleLines;
    QString m_totalLine; // the pie's whole, shown under the title lines
    ChartAnnotations* m_annotations;
    DensePlot* m_densePlot;
};
