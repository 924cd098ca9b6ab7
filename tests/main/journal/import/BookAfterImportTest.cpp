// The book after an import: the opening balance a statement implies, offered for an empty account;
// summaries and memos without the fillers statements write; the new rows selected and Ctrl+Z
// saying what it took back; 已导入 naming the page; the tick cell toggled by a click anywhere in
// it; 按自定义列读取 starting from the columns a payment service's layout read; the file named the
// same way in every message.
#include "main/journal/import/ColumnMappingPanel.h"
#include "main/journal/import/ImportGrid.h"
#include "platform/datawidgets/DataGrid.h"
#include "tests/main/journal/import/ImportWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QSignalSpy>

namespace {

using cw::MessageBox;
using cw::import::ImportRowsModel;

class BookAfterImport : public ImportWindowFixture {
protected:
    void SetUp() override {
        ImportWindowFixture::SetUp();
        panel->show();
        panel->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    }

    static void pressImport(TfmImport* preview) {
        ASSERT_TRUE(preview->btnImport->isEnabled());
        QTest::mouseClick(preview->btnImport, Qt::LeftButton);
    }

    void pressCtrlZ() {
        panel->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
        page->DbGrd->setFocus();
        QTest::keyClick(page->DbGrd, Qt::Key_Z, Qt::ControlModifier);
    }

    // A 招商银行 debit statement, newest row first, with its balance after each row.
    QString cmbFile() {
        return writeFile(QStringLiteral("招行流水.csv"),
                         QByteArray("记账日期,货币,交易金额,联机余额,交易摘要,对手信息,客户摘要\n"
                                    "2026-04-05,CNY,-20.00,1251.66,消费,超市,\n"
                                    "2026-04-02,CNY,\"1,234.00\",\"1,271.66\",代发,某公司,工资\n"));
    }

    // The rows the journal grid shows selected, in order.
    QList<int> selectedRows() const {
        QList<int> rows;
        for (const QModelIndex& index : page->DbGrd->selectionModel()->selectedIndexes()) {
            if (!rows.contains(index.row()))
                rows.append(index.row());
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }
};

// Into an empty account, a statement with balances offers the balance before its earliest row
// (its balance less what it moved), ticked; 导入 writes it first as the page's 期初余额, and Ctrl+Z
// takes it back with the rows.
TEST_F(BookAfterImport, AnEmptyAccountIsOfferedTheOpeningBalanceTheStatementImplies) {
    load(13);
    QSignalSpy messages(page, &TfmListPage::StatusMessage);
    importByMenu(cmbFile(), [&](TfmImport* preview) {
        ASSERT_TRUE(preview->chkOpening->isVisible());
        EXPECT_TRUE(preview->chkOpening->isChecked());
        EXPECT_EQ(preview->chkOpening->text(),
                  QStringLiteral("同时记入期初余额 37.66（2026-04-02，按账单中第一笔的余额推算）"))
            << "the earliest row is the last of a file listed newest first";
        EXPECT_FALSE(preview->lblOpening->isVisible());
        EXPECT_EQ(totals(preview),
                  QStringLiteral("将导入 2 条记录|收入合计：1,234.00|支出合计：20.00|净额：1,214.00"))
            << "the opening balance is no income";
        pressImport(preview);
    });
    EXPECT_EQ(stored(13, "zy"), L({"期初余额", "某公司 代发", "超市 消费"}));
    EXPECT_EQ(stored(13, "jf"), L({"37.66", "1234", "0"}));
    EXPECT_EQ(stored(13, "WriteDate").mid(0, 1), L({"2026-04-02"}));
    EXPECT_EQ(stored(13, "yh"), L({"招商银行", "招商银行", "招商银行"}));

    pressCtrlZ();
    EXPECT_TRUE(stored(13, "ID").isEmpty()) << "the opening balance goes with the import";
    EXPECT_EQ(messages.last().first().toString(), QStringLiteral("已撤销导入的 2 条记录"));
}

// What the preview says of the opening balance, page by page.
TEST_F(BookAfterImport, TheOpeningBalanceIsOfferedOnlyWhereTheAccountHasNoneAndTheFileCanSayIt) {
    const struct Case {
        const char* name;
        bool pageHasEntries;
        bool alipay; // else the 招商银行 file, which gives balances
        bool offered;
        const char* note;
    } cases[] = {
        {"a bank file on an empty page", false, false, true, ""},
        {"a bank file on a page with entries", true, false, false, ""},
        {"a file without balances on an empty page", false, true, false,
         "提示：这个帐户还没有期初余额，账单中也没有余额可以推算；帐户的余额将只由导入的记录算出。"},
        {"a file without balances on a page with entries", true, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        install.exec(QStringLiteral("delete from jz"));
        if (c.pageHasEntries)
            addRow(13, QStringLiteral("2026-03-01"), QStringLiteral("100"));
        load(13);
        importByMenu(c.alipay ? usualAlipayFile() : cmbFile(), [&](TfmImport* preview) {
            EXPECT_EQ(preview->chkOpening->isVisible(), c.offered);
            EXPECT_EQ(preview->lblOpening->isVisible(), *c.note != 0);
            EXPECT_EQ(preview->lblOpening->text(), QString::fromUtf8(c.note));
            if (c.offered) {
                // Unticked, nothing but the rows is written.
                preview->chkOpening->setChecked(false);
                pressImport(preview);
            }
        });
        if (c.offered) {
            EXPECT_EQ(stored(13, "zy"), L({"某公司 代发", "超市 消费"}));
        }
    }
}

// The fillers statements write in empty cells, and the midnight of a row given no time, reach
// neither the summary nor the memo (nor the preview's 日期).
TEST_F(BookAfterImport, SummariesAndMemosCarryNoFiller) {
    load(11);
    const struct Case {
        const char* row; // 日期,摘要,对方户名,备注,金额
        const char* date;
        const char* zy;
        const char* memo;
    } cases[] = {
        {"2026-04-02 00:00:00,工资,某公司,--,5000.00", "2026-04-02", "某公司 工资", ""},
        {"2026-04-03 09:15:30,----------,超市,—,-30.00", "2026-04-03 09:15:30", "超市", "09:15:30"},
        {"2026-04-04,网购,－－,转账附言,-12.00", "2026-04-04", "网购", "转账附言"},
        {"2026-04-05 00:00:00,-,--,-,-1.00", "2026-04-05", "", ""},
    };
    QString text = QStringLiteral("交易日期,摘要,对方户名,备注,金额\n");
    for (const Case& c : cases)
        text += QString::fromUtf8(c.row) + QLatin1Char('\n');
    importByMenu(writeFile(QStringLiteral("填充.csv"), text.toUtf8()), [&](TfmImport* preview) {
        cw::import::ColumnMappingPanel* mapping = preview->pnlMapping;
        mapping->choice(QStringLiteral("日期"))->setCurrentIndex(1);
        mapping->choice(QStringLiteral("摘要"))->setCurrentIndex(2);
        mapping->choice(QStringLiteral("交易对方"))->setCurrentIndex(3);
        mapping->choice(QStringLiteral("备注"))->setCurrentIndex(4);
        mapping->choice(QStringLiteral("金额（正负）"))->setCurrentIndex(5);
        QStringList dates;
        for (const Case& c : cases)
            dates << QString::fromUtf8(c.date);
        EXPECT_EQ(shownColumn(preview, ImportRowsModel::kDate), dates);
        pressImport(preview);
    });
    QStringList zy, memo;
    for (const Case& c : cases) {
        zy << QString::fromUtf8(c.zy);
        memo << QString::fromUtf8(c.memo);
    }
    EXPECT_EQ(stored(11, "zy"), zy);
    EXPECT_EQ(stored(11, "Memo"), memo);
}

// After 导入 the page lists every row with the new ones selected, the cursor on the first of
// them; Ctrl+Z then says how many it took back.
TEST_F(BookAfterImport, TheImportedRowsAreSelectedAndCtrlZSaysWhatItTookBack) {
    addRow(11, QStringLiteral("2026-04-04"), QStringLiteral("0"), QStringLiteral("8"), QStringLiteral("0"),
           QStringLiteral("0"), QStringLiteral("早饭"));
    addRow(11, QStringLiteral("2026-05-01"), QStringLiteral("0"), QStringLiteral("9"), QStringLiteral("0"),
           QStringLiteral("0"), QStringLiteral("午饭"));
    load(11);
    QSignalSpy messages(page, &TfmListPage::StatusMessage);
    importByMenu(usualAlipayFile(), [](TfmImport* preview) { pressImport(preview); });
    ASSERT_EQ(column("zy"), L({"美团 外卖订单", "早饭", "张三 红包", "午饭"}));
    EXPECT_EQ(selectedRows(), (QList<int>{0, 2}));
    EXPECT_EQ(page->DbGrd->currentIndex().row(), 0);
    EXPECT_EQ(messages.last().first().toString(), QStringLiteral("已导入 2 条记录，按 Ctrl+Z 撤销"));

    pressCtrlZ();
    EXPECT_EQ(column("zy"), L({"早饭", "午饭"}));
    EXPECT_EQ(messages.last().first().toString(), QStringLiteral("已撤销导入的 2 条记录"));
}

// A row the book holds says which page it went to, whichever page the file is opened on.
TEST_F(BookAfterImport, AlreadyImportedNamesThePageTheRowWentTo) {
    load(11);
    const QString path = usualAlipayFile();
    importByMenu(path, [](TfmImport* preview) { pressImport(preview); });
    for (const int code : {11, 13}) {
        SCOPED_TRACE(code);
        load(code);
        importByMenu(path, [&](TfmImport* preview) {
            EXPECT_EQ(shownColumn(preview, ImportRowsModel::kReason),
                      L({"已导入到现金帐户", "已导入到现金帐户", "不计收支", "交易关闭"}));
        });
    }
}

// A click anywhere in the 导入 cell ticks or unticks its row, not only one on the small box.
TEST_F(BookAfterImport, AClickAnywhereInTheTickCellTogglesIt) {
    load(11);
    importByMenu(usualAlipayFile(), [&](TfmImport* preview) {
        cw::import::ImportGrid* grid = preview->grdRows;
        const QRect cell = grid->visualRect(grid->model()->index(0, ImportRowsModel::kTick));
        const QPoint right(cell.right() - 3, cell.center().y());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, right);
        EXPECT_EQ(ticks(preview), (QList<bool>{false, true, false, false}));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(cell.center().x(), cell.bottom() - 2));
        EXPECT_EQ(ticks(preview), (QList<bool>{true, true, false, false}));
        const QRect amount = grid->visualRect(grid->model()->index(1, ImportRowsModel::kAmount));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, amount.center());
        EXPECT_EQ(ticks(preview), (QList<bool>{true, true, false, false})) << "other cells only select";
    });
}

// 按自定义列读取 on a 支付宝 file starts from the columns its layout read: the same rows, the
// moves 不计收支 marked as saying neither way.
TEST_F(BookAfterImport, CustomColumnsStartFromThoseAPaymentServiceLayoutRead) {
    load(11);
    importByMenu(usualAlipayFile(), [&](TfmImport* preview) {
        const QStringList amounts = shownColumn(preview, ImportRowsModel::kAmount);
        preview->chkMapping->setChecked(true);
        cw::import::ColumnMappingPanel* mapping = preview->pnlMapping;
        EXPECT_EQ(mapping->choice(QStringLiteral("日期"))->currentText().section(QStringLiteral("（"), 0, 0),
                  QStringLiteral("交易时间"));
        EXPECT_EQ(
            mapping->choice(QStringLiteral("收支方向"))->currentText().section(QStringLiteral("（"), 0, 0),
            QStringLiteral("收/支"));
        EXPECT_EQ(mapping->choice(QStringLiteral("“不计收支”表示"))->currentText(), QStringLiteral("不明"));
        EXPECT_EQ(shownColumn(preview, ImportRowsModel::kAmount), amounts);
        EXPECT_EQ(shownColumn(preview, ImportRowsModel::kFlow).mid(0, 2), L({"支出", "收入"}));
        EXPECT_EQ(shownColumn(preview, ImportRowsModel::kSummary).mid(0, 2),
                  L({"美团 外卖订单", "张三 红包"}));
    });
}

// Every message names the file by its name, its full path on the line below; the preview shows
// the path as its name's tooltip.
TEST_F(BookAfterImport, MessagesNameTheFileByItsNameWithItsPathBelow) {
    load(11);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"空.csv", QByteArray()},
        {"不是账单.csv", QByteArray("天气,很好\n今天,不错\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeFile(QString::fromUtf8(c.name), c.bytes);
        MessageBox::clearShown();
        cw::FileDialog::setNextFileName(path);
        page->actimport->trigger();
        ASSERT_EQ(shownTexts().size(), 1);
        const QStringList lines = shownTexts().first().split(QLatin1Char('\n'));
        EXPECT_TRUE(lines.first().contains(QStringLiteral("文件“%1”：").arg(QString::fromUtf8(c.name))))
            << lines.first().toStdString();
        EXPECT_EQ(lines.last(), QDir::toNativeSeparators(path));
    }
    const QString path = usualAlipayFile();
    importByMenu(path, [&](TfmImport* preview) {
        EXPECT_EQ(preview->lblFile->text(), QStringLiteral("文件：支付宝交易明细.csv"));
        EXPECT_EQ(preview->lblFile->toolTip(), QDir::toNativeSeparators(path));
    });
}

} // namespace
