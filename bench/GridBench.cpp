// A journal page's grid over 100,000 rows: opening the list, building ten columns from their
// configuration string, showing the grid and going to the last row (Subject), against opening
// the same list and going to its last row without a grid (Baseline).
#include "bench/JournalFixture.h"
#include "bench/Ratios.h"
#include "main/app/GridStr.h"
#include "platform/data/Connection.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/datawidgets/DataGrid.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace cw::bench {
namespace {

// The same list statement as the journal benchmark; %1 is filled with the fixture's account code.
const QString kJournalList = QStringLiteral("Select ID,jfother,Jf,Df,Dfother,WriteDate,iType,Memo,Zy,yh from "
                                            "Jz where iType=%1      order by WriteDate,ID");

// Ten columns with every kind of setting a journal page uses.
const QString kTenColumns = QString::fromUtf8("(ro=0;rh=22;rsa=0;umt=1;fc=1;cdv=[lt=1])#"
                                              "(WriteDate,tc=记帐日期,wh=90,at=1,df=yyyy-mm-dd);"
                                              "(jf,tc=金额|收入金额,wh=100,at=2,\"df=#,##0.00\");"
                                              "(df,tc=金额|支出金额,wh=100,at=2,\"df=#,##0.00\");"
                                              "(jfother,tc=其他|其他收入,wh=90,at=2,df=0.00);"
                                              "(dfother,tc=其他|其他支出,wh=90,at=2,df=0.00);"
                                              "(zy,tc=摘要信息,wh=150,at=0,im=1);"
                                              "(Memo,tc=备注信息,wh=200,at=0,rc=1);"
                                              "(yh,tc=银行,wh=80,kl=/1/2,pl=无/工行/农行);"
                                              "(iType,tc=类别,wh=50,kl=11/13,pl=现金/存款);"
                                              "(ID,tc=编号,wh=60,rc=1,df=#,##0);");

// Members are built in declaration order, so the query receives a connection that already exists.
// A failed open aborts the process.
struct Journal {
    data::Connection connection;
    data::Query query{&connection};
    Journal() {
        connection.setDatabasePath(JournalFixture::instance().databasePath());
        if (!connection.open())
            std::abort();
        query.setSql(kJournalList.arg(JournalFixture::instance().accountCode()));
    }
};

// The data source outlives every iteration and is shared by all of them. Each iteration builds a
// new page, grid and layout as locals of the loop body, so tearing them down is timed too.
void GridSetup_Subject(benchmark::State& state) {
    Journal journal;
    data::DataSource source;
    source.setDataSet(&journal.query);
    int rows = 0;
    for (auto _ : state) {
        QWidget page;
        auto* grid = new DataGrid(&page);
        auto* layout = new QVBoxLayout(&page);
        layout->addWidget(grid);
        grid->setDataSource(&source);
        page.resize(713, 429);
        // The query is opened after the grid is bound to the source and before the columns are
        // applied, so the ten columns are built over an open data set.
        if (!journal.query.open())
            state.SkipWithError("open failed");
        ApplyGridStr(grid, kTenColumns);
        page.show();
        // Moving to the last row after the grid is shown puts the grid's work toward the final
        // rows inside the timed region.
        if (!journal.query.last())
            state.SkipWithError("move failed");
        QApplication::processEvents(); // paints the last rows
        // Taken from the grid's model, so the counter shows how many rows the grid holds after the
        // last iteration.
        rows = grid->model()->rowCount();
        // Closing lets the next iteration open the query again from a closed state.
        journal.query.close();
    }
    state.counters["rows"] = double(rows);
}

// The same open, last and close as the Subject, with no widgets, so the ratio measures what the
// grid adds.
void GridSetup_Baseline(benchmark::State& state) {
    Journal journal;
    for (auto _ : state) {
        if (!journal.query.open())
            state.SkipWithError("open failed");
        if (!journal.query.last())
            state.SkipWithError("move failed");
        benchmark::DoNotOptimize(journal.query.rowCount());
        journal.query.close();
    }
}

const bool registered = [] {
    // The grid counts as met if it takes at most one and a half times the bare query's time.
    setRatioTarget("GridSetup", 1.5);
    benchmark::RegisterBenchmark("GridSetup/Subject", GridSetup_Subject)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("GridSetup/Baseline", GridSetup_Baseline)->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
} // namespace cw::bench
