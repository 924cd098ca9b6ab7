// The preview of a statement: what it lists and says before anything is written, and the tick of
// each row by mouse, keyboard and assistive technology, with the totals following every tick.
#include "main/journal/import/ColumnMappingPanel.h"
#include "main/journal/import/ImportGrid.h"
#include "tests/main/journal/import/ImportWindowFixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <limits>

namespace {

using cw::MessageBox;
using cw::import::ImportRowsModel;

// Every preview test opens the statement through importByMenu and checks the open TfmImport
// preview in that callback; checks placed after the callback see the state once the preview has
// closed.
class ImportPreview : public ImportWindowFixture {};

TEST_F(ImportPreview, ShowsTheFileItsLayoutAndItsRowsWithReasonsForThoseLeftOut) {
    // The checks on lblFile, lblLayout, the hidden mapping panel and the hidden cbbBank describe
    // the page loaded here, page 11.
    load(11);
    const QString path = usualAlipayFile();
    importByMenu(path, [&](TfmImport* preview) {
        EXPECT_EQ(preview->lblFile->text(), QStringLiteral("文件：支付宝交易明细.csv"));
        EXPECT_EQ(preview->lblLayout->text(), QStringLiteral("账单格式：支付宝账单"));
        EXPECT_FALSE(preview->pnlMapping->isVisible()) << "a known layout needs no mapping";
        EXPECT_FALSE(preview->cbbBank->isVisible()) << "the cash page has no bank";
        EXPECT_EQ(
            shownColumn(preview, ImportRowsModel::kDate),
            L({"2026-04-03 12:30:05", "2026-04-05 09:00:00", "2026-04-06 10:00:00", "2026-04-07 18:00:00"}));
        EXPECT_EQ(shownColumn(preview, ImportRowsModel::kFlow), L({"支出", "收入", "不计收支", "支出"}));
        EXPECT_EQ(shownColumn(preview, ImportRowsModel::kAmount),
                  L({"35.50", "200.00", "1,000.00", "12.34"}));
        EXPECT_EQ(shownColumn(preview, ImportRowsModel::kSummary),
                  L({"美团 外卖订单", "张三 红包", "余额宝 转入", "超市 购物"}));
        EXPECT_EQ(shownColumn(preview, ImportRowsModel::kStatus),
                  L({"交易成功", "交易成功", "交易成功", "交易关闭"}));
        // Rows three and four carry a reason and stand unticked, so the totals count only rows one
        // and two: income 200.00, expense 35.50, net 200.00 − 35.50 = 164.50.
        EXPECT_EQ(shownColumn(preview, ImportRowsModel::kReason), L({"", "", "不计收支", "交易关闭"}));
        EXPECT_EQ(ticks(preview), (QList<bool>{true, true, false, false}));
        EXPECT_EQ(totals(preview),
                  QStringLiteral("将导入 2 条记录|收入合计：200.00|支出合计：35.50|净额：164.50"));
        EXPECT_TRUE(preview->btnImport->isEnabled());
    });
    // QList::value(0) yields a default-constructed request when no dialog was recorded, so a
    // missing dialog fails the checks below instead of reading out of range.
    const cw::FileDialogRequest asked = cw::FileDialog::asked().value(0);
    EXPECT_EQ(asked.kind, cw::FileDialogRequest::Kind::Open);
    EXPECT_EQ(asked.caption, QStringLiteral("从账单导入"));
    EXPECT_EQ(asked.filter, QStringLiteral("账单文件|*.csv;*.xls;*.xlsx|所有文件|*.*"));
    // After the preview has closed, page 11 still has no stored ID, which the message ties to 取消.
    EXPECT_TRUE(stored(11, "ID").isEmpty()) << "取消 writes nothing";
    EXPECT_TRUE(MessageBox::shown().isEmpty());
}

// The bank row added on page 13 shares the date and the 35.50 expense of the first statement row,
// whose reason names that page, bank, date and summary; the second statement row, a day later,
// stays ticked.
TEST_F(ImportPreview, APaymentWhoseOtherSideIsOnAnotherPageStandsUntickedNamingIt) {
    // The bank's side, on the deposit page: paid through 支付宝 on the same day.
    addRow(13, QStringLiteral("2026-04-03"), QStringLiteral("0"), QStringLiteral("35.50"),
           QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("支付宝-美团 消费"),
           QStringLiteral("招商银行"));
    load(11);
    const QString path = alipayFile(
        QStringLiteral("支付宝交易明细.csv"),
        {QStringLiteral(
             "2026-04-03 12:30:05,餐饮美食,美团,m***@x.com,外卖订单,支出,35.50,招商银行储蓄卡(1234),"
             "交易成功,2026040322001,T1,,"),
         QStringLiteral(
             "2026-04-04 12:30:05,餐饮美食,美团,m***@x.com,外卖订单,支出,35.50,招商银行储蓄卡(1234),"
             "交易成功,2026040422001,T2,,")});
    importByMenu(path, [&](TfmImport* preview) {
        EXPECT_EQ(shownColumn(preview, ImportRowsModel::kReason),
                  L({"可能重复：银行存款（招商银行） 2026-04-03 的“支付宝-美团 消费”", ""}));
        EXPECT_EQ(ticks(preview), (QList<bool>{false, true}));
        // Ticking the flagged row adds its 35.50 to the other row's, so expense is 71.00 and net
        // is 0.00 − 71.00 = -71.00.
        preview->Rows()->setTicked(0, true);
        EXPECT_EQ(totals(preview),
                  QStringLiteral("将导入 2 条记录|收入合计：0.00|支出合计：71.00|净额：-71.00"))
            << "the person can tick it";
    });
}

TEST_F(ImportPreview, TheTotalsFollowTicksByMouseKeyboardAndAssistiveTechnology) {
    load(11);
    importByMenu(usualAlipayFile(), [&](TfmImport* preview) {
        cw::import::ImportGrid* grid = preview->grdRows;
        // tickCell scrolls the cell into view first, so that visualRect gives an on-screen
        // rectangle the mouse click can hit.
        const auto tickCell = [grid](int row) {
            const QModelIndex index = grid->model()->index(row, ImportRowsModel::kTick);
            grid->scrollTo(index);
            return index;
        };
        const struct {
            const char* how;
            std::function<void()> act;
            QList<bool> ticks;
            const char* totals;
        } steps[] = {
            {"a click on row 1's box unticks it",
             [&] {
                 const QRect cell = grid->visualRect(tickCell(0));
                 // The box sits at the cell's left, centred vertically.
                 const QPoint box(cell.left() + 10, cell.center().y());
                 QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, box);
             },
             {false, true, false, false},
             "将导入 1 条记录|收入合计：200.00|支出合计：0.00|净额：200.00"},
            {"Space on row 4, in its 金额 column, ticks the closed row",
             [&] {
                 grid->setFocus();
                 // The current cell is the amount column, not the tick column, so this step checks
                 // that Space toggles the row's tick from another column; row four's 12.34 gives
                 // net 200.00 − 12.34 = 187.66.
                 grid->setCurrentIndex(grid->model()->index(3, ImportRowsModel::kAmount));
                 QTest::keyClick(grid, Qt::Key_Space);
             },
             {false, true, false, true},
             "将导入 2 条记录|收入合计：200.00|支出合计：12.34|净额：187.66"},
            {"the toggle action of row 2's tick cell unticks it",
             [&] {
                 QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
                 // An ASSERT inside this lambda only returns from the lambda, so the loop below
                 // still compares this step's ticks and totals after a failure.
                 ASSERT_TRUE(table && table->tableInterface());
                 QAccessibleInterface* cell = table->tableInterface()->cellAt(1, ImportRowsModel::kTick);
                 ASSERT_TRUE(cell && cell->actionInterface());
                 EXPECT_TRUE(cell->state().checkable);
                 EXPECT_TRUE(cell->state().checked);
                 EXPECT_EQ(cell->role(), QAccessible::CheckBox);
                 // Unticking row two removes its 200.00 income, leaving net 0.00 − 12.34 = -12.34.
                 cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
                 EXPECT_FALSE(cell->state().checked);
             },
             {false, false, false, true},
             "将导入 1 条记录|收入合计：0.00|支出合计：12.34|净额：-12.34"},
            {"a neutral row ticked counts in neither sum",
             [&] { preview->Rows()->setTicked(2, true); },
             {false, false, true, true},
             "将导入 2 条记录|收入合计：0.00|支出合计：12.34|净额：-12.34"},
        };
        // Each step acts on the state the previous one left, so reordering the steps changes every
        // expected tick list and total after the moved one.
        for (const auto& step : steps) {
            SCOPED_TRACE(step.how);
            step.act();
            EXPECT_EQ(ticks(preview), step.ticks);
            EXPECT_EQ(totals(preview), QString::fromUtf8(step.totals));
        }
        // Unticking all four rows brings every total to 0.00 and should turn off btnImport.
        for (int row = 0; row < 4; ++row)
            preview->Rows()->setTicked(row, false);
        EXPECT_EQ(totals(preview),
                  QStringLiteral("将导入 0 条记录|收入合计：0.00|支出合计：0.00|净额：0.00"));
        EXPECT_FALSE(preview->btnImport->isEnabled()) << "nothing ticked, nothing to import";
    });
}

TEST_F(ImportPreview, AccessibleCellsAreNamedByTheirColumnAndEveryControlHasAName) {
    load(13);
    importByMenu(usualAlipayFile(), [&](TfmImport* preview) {
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(preview->grdRows);
        ASSERT_TRUE(table && table->tableInterface());
        EXPECT_EQ(table->role(), QAccessible::Table);
        EXPECT_EQ(table->tableInterface()->rowCount(), 4);
        EXPECT_EQ(table->tableInterface()->cellAt(0, ImportRowsModel::kSummary)->text(QAccessible::Name),
                  QStringLiteral("摘要：美团 外卖订单"));
        EXPECT_EQ(table->tableInterface()->cellAt(2, ImportRowsModel::kReason)->text(QAccessible::Name),
                  QStringLiteral("说明：不计收支"));
        // A cell reached by index answers to the same numbering the view uses for focus events.
        QAccessibleInterface* cell = table->tableInterface()->cellAt(3, ImportRowsModel::kAmount);
        // Going from cell to child index and back must give the same interface.
        EXPECT_EQ(table->child(table->indexOfChild(cell)), cell);
        // The expression evaluates to 1, and the child at that index is expected to be a column
        // header.
        EXPECT_EQ(table->child(0 * 0 + 1)->role(), QAccessible::ColumnHeader);

        // Only push buttons, combo boxes, check boxes and the grid must carry an accessible name,
        // and only when visible within the preview; hidden controls are skipped, and a failure
        // reports the control's objectName.
        for (QWidget* control : preview->findChildren<QWidget*>()) {
            const bool readable = qobject_cast<QPushButton*>(control) || qobject_cast<QComboBox*>(control) ||
                                  qobject_cast<QCheckBox*>(control) || control == preview->grdRows;
            if (readable && control->isVisibleTo(preview)) {
                EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
            }
        }
    });
}

} // namespace

namespace {

// Sums that money cannot hold are no number at all, never a wrapped one (and 导入 is off); they
// come back when a tick brings them into range again.
TEST(ImportRowsModelTotals, ASumBeyondWhatMoneyHoldsHasNoValueUntilTicksBringItBack) {
    using cw::import::Flow;
    // half is max/2 + 1, so two of them add up to max + 1, which is one past what std::int64_t
    // holds.
    const cw::Money half = cw::Money::fromUnits(std::numeric_limits<std::int64_t>::max() / 2 + 1);
    cw::import::Statement statement;
    for (const Flow flow : {Flow::In, Flow::In, Flow::Out}) {
        cw::import::StatementRow row;
        row.flow = flow;
        row.amount = flow == Flow::Out ? cw::Money::fromUnits(10000) : half;
        statement.rows.push_back(row);
    }
    ImportRowsModel model;
    model.setStatement(statement);
    // Income from the two halves overflows and has no value, while the net, max + 1 − 10000 = max
    // − 9999, fits and is exact.
    EXPECT_FALSE(model.totals().income.has_value());
    EXPECT_EQ(model.totals().net, cw::Money::fromUnits(std::numeric_limits<std::int64_t>::max() - 9999))
        << "the net is exact where it fits, though the income alone does not";
    EXPECT_EQ(model.totals().expense, cw::Money::fromUnits(10000));
    // With row 1 unticked, income is a single half and the net becomes half − 10000; tickedRows
    // lists the remaining indices in ascending order.
    model.setTicked(1, false);
    EXPECT_EQ(model.totals().income, half);
    EXPECT_EQ(model.totals().net, half - cw::Money::fromUnits(10000));
    EXPECT_EQ(model.tickedRows(), (std::vector<std::size_t>{0, 2}));
}

} // namespace
