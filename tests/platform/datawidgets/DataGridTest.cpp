// What a data grid shows: default and configured columns, cell texts, frozen columns, titles.
#include "platform/datawidgets/DataGridHeader.h"
#include "platform/datawidgets/DataGridModel.h"
#include "platform/widgets/WholeTextDelegate.h"
#include "tests/platform/datawidgets/GridFixture.h"

#include <QAccessible>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>
#include <memory>

namespace {

using cw::test::u;

class DataGridView : public cw::test::GridFixture {};

// Without configured columns, the model makes one column per field of the query, in select order
// and titled with the field name, while the grid's own column list stays empty. Values show as
// plain field text, such as 88.125.
TEST_F(DataGridView, WithoutColumnsEveryFieldIsAColumnTitledWithItsName) {
    const QAbstractItemModel* model = grid->model();
    ASSERT_EQ(model->columnCount(), 7);
    QStringList titles;
    for (int c = 0; c < model->columnCount(); ++c)
        titles << model->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{u("ID"), u("WriteDate"), u("jf"), u("df"), u("zy"), u("Memo"), u("yh")}));
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(cell(0, 4), u("工资"));
    EXPECT_EQ(cell(1, 3), u("88.125"));
    EXPECT_EQ(grid->columnCount(), 0);
}

TEST_F(DataGridView, AResultSetThatGoesAwayLeavesAnEmptyGrid) {
    // The grid is pointed at a separate query. Destroying that query leaves the model with no
    // rows, the vertical header with no sections, and no current index.
    auto other = std::make_unique<cw::data::Query>(&connection);
    other->setSql(u("select ID,zy from jz"));
    ASSERT_TRUE(other->open().isOk());
    source.setDataSet(other.get());
    EXPECT_EQ(grid->model()->rowCount(), 3);
    other.reset();
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(grid->verticalHeader()->count(), 0) << "the views were told";
    EXPECT_FALSE(grid->currentIndex().isValid());
}

TEST_F(DataGridView, CellTextsFollowTheDisplayRule) {
    // The field's display handler returns an empty text for a zero amount, and a column's format
    // does not turn that blank back into 0.00.
    query.fieldByName(u("jf")).setDisplayHandler(
        [](const cw::data::Field& f) { return f.asMoney().isZero() ? QString() : f.asString(); });
    // NoSuchField names no field and gives an empty cell. ZY finds the field zy even though its
    // case differs.
    useColumns({u("jf"), u("df"), u("WriteDate"), u("yh"), u("NoSuchField"), u("ZY")});
    grid->column(0)->setDisplayFormat(u("#,##0.00"));
    grid->column(1)->setDisplayFormat(u("0.00"));
    // In this format mm stands for the month, so 2024-01-02 shows as 2024年01月02日.
    grid->column(2)->setDisplayFormat(u("yyyy年mm月dd日"));
    // The pick list is shorter than the key list, and a stored value with no pick text is shown as
    // it is stored, as with Z in row 2.
    grid->column(3)->setKeyList({u("A"), u("B"), u("C")});
    grid->column(3)->setPickList({u("甲"), u("乙")});

    const QStringList expected[] = {
        {u("1,234.50"), u("0.00"), u("2024年01月02日"), u("甲"), QString(), u("工资")},
        {QString(), u("88.125"), u("2024年01月03日"), u("乙"), QString(),
         u("午饭")}, // the handler's blank wins; money is never rounded away
        {QString(), u("0.00"), u("2024年01月04日"), u("Z"), QString(),
         u("房租")}, // a value without a pick text
    };
    for (int r = 0; r < 3; ++r) {
        QStringList row;
        for (int c = 0; c < 6; ++c)
            row << cell(r, c);
        EXPECT_EQ(row, expected[r]) << r;
    }
    EXPECT_FALSE(grid->model()->index(0, 4).flags() & Qt::ItemIsEditable) << "a missing field is not edited";
    EXPECT_TRUE(cw::MessageBox::shown().isEmpty()) << "a missing field is no error";
}

// The delegate's own view of a cell, as it draws it.
struct CellProbe : cw::WholeTextDelegate {
    // Subclassing gives access to the delegate's protected initStyleOption, so option builds the
    // style option that a view fills in before the delegate draws the cell.
    QStyleOptionViewItem option(QAbstractItemView* view, const QModelIndex& index) const {
        QStyleOptionViewItem o;
        o.initFrom(view->viewport());
        o.widget = view;
        o.rect = view->visualRect(index);
        o.textElideMode = view->textElideMode();
        initStyleOption(&o, index);
        return o;
    }
};

TEST_F(DataGridView, AnAmountIsNeverCutAtItsEndAndANarrowColumnShowsItWholeOnHover) {
    // The value is changed under the query and the query is opened again so the grid reads it.
    // With no column format, the amount gets the program's money format, with grouping and two
    // decimals.
    install.exec(u("UPDATE jz SET jf = 98000000000 WHERE ID = 1"));
    ASSERT_TRUE(query.open().isOk());
    useColumns({u("jf"), u("zy")}); // no display format: the program's money format
    const QModelIndex amount = grid->model()->index(0, 0);
    EXPECT_EQ(amount.data().toString(), u("98,000,000,000.00"));

    // Any earlier tooltip is hidden, and the lambda waits up to 2 s for it to go, so a leftover
    // tip is not read as this cell's. A ToolTip help event at the cell's centre then asks the view
    // for a tip, and an empty text means none appeared.
    const auto hover = [&](const QModelIndex& index) {
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
        const QPoint at = grid->visualRect(index).center();
        QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(grid->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    CellProbe probe;
    struct Case {
        int width;
        bool cut;
    };
    // At 60 pixels the amount is cut from the left and the hover shows it whole; at 400 pixels it
    // fits and no tooltip appears.
    for (const Case c : {Case{60, true}, Case{400, false}}) {
        SCOPED_TRACE(c.width);
        grid->setColumnWidth(0, c.width);
        const QStyleOptionViewItem drawn = probe.option(grid, amount);
        EXPECT_EQ(drawn.textElideMode, Qt::ElideLeft) << "an amount loses its start, never its end";
        EXPECT_EQ(cw::WholeTextDelegate::isCut(drawn), c.cut);
        EXPECT_EQ(hover(amount), c.cut ? u("98,000,000,000.00") : QString());
    }
    // A text column 12 pixels wide elides at the right, and the hover shows the whole text.
    grid->setColumnWidth(1, 12);
    EXPECT_EQ(probe.option(grid, grid->model()->index(0, 1)).textElideMode, Qt::ElideRight) << "text keeps its start";
    EXPECT_EQ(hover(grid->model()->index(0, 1)), u("工资"));
}

TEST_F(DataGridView, AlignmentByColumnOrByTheFieldsKind) {
    // jf, an amount, is aligned right and zy, a text, is aligned left, both centred vertically. A
    // column's own alignment replaces both parts.
    useColumns({u("jf"), u("zy"), u("zy")});
    grid->column(2)->setHorizontalAlignment(Qt::AlignHCenter);
    grid->column(2)->setVerticalAlignment(Qt::AlignBottom);
    const auto alignment = [&](int c) {
        return Qt::Alignment(grid->model()->index(0, c).data(Qt::TextAlignmentRole).toInt());
    };
    EXPECT_EQ(alignment(0), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(alignment(1), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(alignment(2), Qt::AlignHCenter | Qt::AlignBottom);
}

TEST_F(DataGridView, MemoCellsAreDrawnWrappedAndRowsKeepTheirHeight) {
    useColumns({u("zy"), u("Memo")});
    // The memo field is marked through MemoRole and keeps its line breaks in the cell text. Even
    // so, every row stays at the 22-pixel default, in a Fixed vertical header.
    grid->setDefaultRowHeight(22);
    EXPECT_FALSE(grid->model()->index(0, 0).data(cw::DataGridModel::MemoRole).toBool());
    EXPECT_TRUE(grid->model()->index(0, 1).data(cw::DataGridModel::MemoRole).toBool());
    EXPECT_EQ(cell(0, 1), u("第一行\n第二行\n第三行"));
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(grid->rowHeight(r), 22);
    EXPECT_EQ(grid->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
}

// While row sizing is off, resizing one section leaves the default height alone. Once it is on,
// the sections become Interactive, and dragging row 1 to 34 sets the default and every row to 34.
// processEvents lets the grid handle each resize first.
TEST_F(DataGridView, DraggingOneRowSetsTheHeightOfAllRowsWhereAllowed) {
    grid->setDefaultRowHeight(22);
    grid->verticalHeader()->resizeSection(1, 30);
    QApplication::processEvents();
    EXPECT_EQ(grid->defaultRowHeight(), 22) << "row sizing is off";

    grid->setRowSizingAllowed(true);
    EXPECT_EQ(grid->verticalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    grid->verticalHeader()->resizeSection(1, 34);
    QApplication::processEvents();
    EXPECT_EQ(grid->defaultRowHeight(), 34);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(grid->rowHeight(r), 34) << r;
}

TEST_F(DataGridView, FittedColumnsShareTheWidthInProportionAndFollowIt) {
    useColumns({u("zy"), u("Memo")});
    // Widths of 100 and 300 set a ratio of 1:3. For each window size, the two columns must add up
    // to the viewport width, and the tolerance of 3 allows for whole-pixel rounding; for example,
    // a 400-pixel viewport gives 100 and 300.
    grid->column(0)->setWidth(100);
    grid->column(1)->setWidth(300);
    grid->setFitColumnsToWidth(true);
    for (const int width : {420, 700, 300}) {
        window.resize(width, 260);
        QApplication::processEvents();
        SCOPED_TRACE(width);
        const int available = grid->viewport()->width();
        EXPECT_EQ(grid->columnWidth(0) + grid->columnWidth(1), available);
        EXPECT_NEAR(grid->columnWidth(1), 3 * grid->columnWidth(0), 3);
    }
    // Rebuilt columns are fitted as well.
    grid->setDataSource(nullptr);
    // Detaching the source, clearing the columns, adding one column and attaching the source again
    // rebuilds the columns, and the single column then fills the viewport.
    grid->clearColumns();
    grid->addColumn()->setFieldName(u("zy"));
    grid->setDataSource(&source);
    EXPECT_EQ(grid->columnWidth(0), grid->viewport()->width());
}

TEST_F(DataGridView, FrozenColumnsStayWhenTheGridScrollsSideways) {
    useColumns({u("WriteDate"), u("zy"), u("jf"), u("df"), u("Memo"), u("yh")});
    for (int c = 0; c < 6; ++c)
        grid->column(c)->setWidth(c == 0 ? 90 : 150);
    grid->setFrozenColumnCount(1);
    QApplication::processEvents();

    // The frozen part is a separate child table named frozenColumns, lying over the left of the
    // viewport. It is as wide as the frozen first column, 90 pixels, and every other column in it
    // is hidden.
    auto* frozen = grid->findChild<QTableView*>(u("frozenColumns"));
    ASSERT_NE(frozen, nullptr);
    EXPECT_TRUE(frozen->isVisible());
    EXPECT_EQ(frozen->width(), 90);
    EXPECT_FALSE(frozen->isColumnHidden(0));
    for (int c = 1; c < 6; ++c)
        EXPECT_TRUE(frozen->isColumnHidden(c)) << c;
    EXPECT_EQ(frozen->geometry().left(), grid->viewport()->geometry().left());

    // Scrolling fully to the right moves the main view but not the frozen table, whose column 0
    // still starts at 0.
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    ASSERT_GT(grid->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(frozen->geometry().left(), grid->viewport()->geometry().left())
        << "the frozen part does not move";
    EXPECT_EQ(frozen->visualRect(frozen->model()->index(0, 0)).left(), 0);

    // Going to a scrolled column brings it out from under the frozen part.
    grid->setCurrentIndex(grid->model()->index(0, 1));
    EXPECT_GE(grid->visualRect(grid->model()->index(0, 1)).left(), frozen->width());

    // Setting the count back to 0 hides the frozen table.
    grid->setFrozenColumnCount(0);
    EXPECT_FALSE(frozen->isVisible());
}

TEST_F(DataGridView, FrozenColumnsScrollUpAndDownWithTheGrid) {
    cw::data::Query many(&connection);
    // The recursive statement inserts 200 rows of iType 12, which is enough to scroll. The frozen
    // table follows the grid's vertical scroll value and shows the same top row.
    install.exec(u("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<200) "
                   "INSERT INTO jz (iType, WriteDate, zy) SELECT 12, '2024-02-01', 'row ' || i FROM n"));
    many.setSql(u("select ID,WriteDate,zy from jz where iType=12 order by ID"));
    ASSERT_TRUE(many.open().isOk());
    source.setDataSet(&many);
    grid->setFrozenColumnCount(1);
    QApplication::processEvents();
    auto* frozen = grid->findChild<QTableView*>(u("frozenColumns"));
    grid->verticalScrollBar()->setValue(120);
    EXPECT_EQ(frozen->verticalScrollBar()->value(), 120);
    EXPECT_EQ(frozen->rowAt(0), grid->rowAt(0));
    // The source is put back on the fixture's query before many goes out of scope.
    source.setDataSet(&query);
}

TEST_F(DataGridView, MultiLevelTitlesSplitAtTheBar) {
    useColumns({u("jf"), u("df"), u("zy")});
    // A bar in a title splits it into levels only while multi-level titles are on; when they are
    // off, the whole title is one level. The header's level count is the most levels of any
    // column, two here, and its size hint doubles in height. After processEvents, its actual
    // height follows the hint.
    grid->column(0)->setTitle(u("金额|收入"));
    grid->column(1)->setTitle(u("金额|支出"));
    grid->column(2)->setTitle(u("摘要"));
    auto* header = qobject_cast<cw::DataGridHeader*>(grid->horizontalHeader());
    ASSERT_NE(header, nullptr);

    grid->setMultiLevelTitles(false);
    const int oneLevel = header->sizeHint().height();
    EXPECT_EQ(header->levels(0), QStringList{u("金额|收入")});
    EXPECT_EQ(header->levelCount(), 1);

    grid->setMultiLevelTitles(true);
    EXPECT_EQ(header->levels(0), (QStringList{u("金额"), u("收入")}));
    EXPECT_EQ(header->levels(2), QStringList{u("摘要")});
    EXPECT_EQ(header->levelCount(), 2);
    EXPECT_EQ(header->sizeHint().height(), 2 * oneLevel);
    QApplication::processEvents();
    EXPECT_EQ(header->height(), header->sizeHint().height());
}

TEST_F(DataGridView, TheGridAndEveryColumnTitleHaveAccessibleNames) {
    useColumns({u("jf"), u("zy")});
    grid->column(0)->setTitle(u("金额|收入"));
    grid->column(1)->setTitle(u("摘要"));
    // The grid reports a fixed accessible name, and each column header's name joins its title's
    // levels with a space. Only children with the ColumnHeader role are collected, so cells and
    // other parts are skipped.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->text(QAccessible::Name), u("数据表格"));
    QStringList headers;
    for (int i = 0; i < table->childCount(); ++i) {
        QAccessibleInterface* child = table->child(i);
        if (child && child->role() == QAccessible::ColumnHeader)
            headers << child->text(QAccessible::Name);
    }
    EXPECT_EQ(headers, (QStringList{u("金额 收入"), u("摘要")}));
}

} // namespace
