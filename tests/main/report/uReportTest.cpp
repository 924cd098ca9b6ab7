// The 收支报表 page under the offscreen platform: the table as shown and read out, the entries
// behind a cell, the charts' hover texts, the CSV file read back and the PDF written.
#include "main/report/uReport.h"
#include "main/report/ReportCharts.h"
#include "main/report/ReportModel.h"
#include "main/report/ReportOutput.h"
#include "main/search/AccountChooser.h"
#include "main/search/FoundEntries.h"
#include "platform/widgets/FileDialog.h"
#include "tests/main/report/ReportBook.h"
#include "tests/support/Gui.h"

#include <QAccessible>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>
#include <QChart>
#include <QChartView>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Shows a TfmReport over the ReportBook entries, with a chosen period of January to April 2026.
// The file dialog's queued answers are cleared before and after each test, so one test's answer
// cannot reach the next.
class ReportPage : public ReportBook {
protected:
    void SetUp() override {
        ReportBook::SetUp();
        cw::FileDialog::clearAsked();
        page = std::make_unique<TfmReport>();
        page->resize(1000, 700);
        page->show();
        page->cbbPeriod->setCurrentIndex(TfmReport::Chosen);
        page->dtpFrom->setDate(QDate(2026, 1, 1));
        // Together with the From date, this gives four month columns, 2026年1月 to 2026年4月.
        page->dtpTo->setDate(QDate(2026, 4, 1));
    }
    void TearDown() override {
        // The page is destroyed while the book opened by the base fixture still exists, before the
        // base TearDown deletes fmdm.
        page.reset();
        cw::FileDialog::clearAsked();
        ReportBook::TearDown();
    }

    // Returns the first row whose report line has this name, or -1 when there is none; model rows
    // follow report().lines one to one. Because 未分类 appears twice, its spending line is found
    // before its income line.
    int rowOf(const QString& name) const {
        for (int row = 0; row < page->model->rowCount(); ++row)
            if (page->model->report().lines[row].name == name)
                return row;
        return -1;
    }
    // The display text of every column of a row, name and share included.
    QStringList rowTexts(int row) const {
        QStringList texts;
        for (int c = 0; c < page->model->columnCount(); ++c)
            texts << page->model->index(row, c).data().toString();
        return texts;
    }

    // Reads the CSV with Python's csv module, opened as utf-8-sig so the byte order mark is
    // dropped, and gets the rows back as JSON arrays of strings. This checks quoting independently
    // of the page's own writer. If python3 does not run, the output is empty and an empty list is
    // returned.
    static QList<QStringList> readByPython(const QString& path) {
        QProcess python;
        python.start(QStringLiteral("python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import csv, json, sys\n"
                                     "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                                     "    print(json.dumps(list(csv.reader(f))))\n"),
                      path});
        EXPECT_TRUE(python.waitForFinished(30000));
        QList<QStringList> rows;
        for (const QJsonValue& row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
            QStringList cells;
            for (const QJsonValue& cell : row.toArray())
                cells << cell.toString();
            rows << cells;
        }
        return rows;
    }

    std::unique_ptr<TfmReport> page;
};

TEST_F(ReportPage, TheTableShowsThePeriodInTheMoneyFormat) {
    EXPECT_EQ(page->lblTitle->text(), QStringLiteral("收支报表 2026年1月至2026年4月，全部帐户"));
    EXPECT_EQ(page->model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("分类"));
    EXPECT_EQ(page->model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("2026年1月"));
    // Amounts have thousands separators and two decimals, and months without entries are blank.
    // The share is taken of the income total: 8000.25 / (8000.25 + 0.33 + 200) = 97.6%.
    EXPECT_EQ(rowTexts(rowOf(QStringLiteral("工资"))),
              L({"工资", "8,000.25", "", "", "", "8,000.25", "97.6%"}));
    // Sub-categories are indented with two full-width spaces; the share is 12.3 / 139.1 = 8.8%.
    EXPECT_EQ(rowTexts(rowOf(QStringLiteral("午餐"))), L({"　　午餐", "12.30", "", "", "", "12.30", "8.8%"}));
    // January 8000.58 - 14.10 = 7,986.48, February 200 - 95 = 105.00, March -30.00, total 8200.58
    // - 139.10 = 8,061.48. The share column is not compared.
    EXPECT_EQ(rowTexts(rowOf(QStringLiteral("净额"))).mid(0, 6),
              L({"净额", "7,986.48", "105.00", "-30.00", "", "8,061.48"}));

    // Choosing account 11 alone rebuilds the report; 工资 was booked on account 13, so it has no
    // row.
    page->btnAccounts->choose({11});
    EXPECT_EQ(page->lblTitle->text(), QStringLiteral("收支报表 2026年1月至2026年4月，现金帐户"));
    EXPECT_EQ(rowOf(QStringLiteral("工资")), -1);

    // With today pinned to 15 May 2026 by BookFixture, LastYear gives the twelve months of 2025.
    page->cbbPeriod->setCurrentIndex(TfmReport::LastYear);
    EXPECT_EQ(page->model->report().months.size(), 12);
    EXPECT_EQ(page->model->report().months.first(), QDate(2025, 1, 1));
}

TEST_F(ReportPage, ACellOpensItsEntriesAndOneOfThemOpensInItsJournal) {
    QSignalSpy open(page.get(), &TfmReport::OpenEntry);
    QString total;
    // Runs when the entries dialog opens: it keeps the total text, and pressing Return on the grid
    // opens the first entry.
    cw::test::onNextModal([&](QWidget* dialog) {
        auto* view = dialog->findChild<FoundEntriesView*>();
        total = view->total->text();
        view->grid->setFocus();
        QTest::keyClick(view->grid, Qt::Key_Return); // the first entry, 午饭
    });
    // monthColumn turns month index 0 into the model column for 2026年1月.
    const QModelIndex cell = page->model->index(rowOf(QStringLiteral("餐饮")), ReportModel::monthColumn(0));
    page->grdReport->setCurrentIndex(cell);
    page->grdReport->setFocus();
    // The modal handler above runs during this key press, before the checks below.
    QTest::keyClick(page->grdReport, Qt::Key_Return);
    // 12.3 + 0.1 + 0.2 = 12.60 of spending, the same as the cell.
    EXPECT_EQ(total, QStringLiteral("共 3 条，收入 0.00，支出 12.60"));
    ASSERT_EQ(open.size(), 1);
    // The signal's first argument is the account code of the opened entry; 午饭 was booked on 11.
    EXPECT_EQ(open[0][0].toInt(), 11);
}

TEST_F(ReportPage, AScreenReaderReadsEachCellWithItsLineAndColumn) {
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(page->grdReport);
    ASSERT_TRUE(grid && grid->tableInterface());
    EXPECT_EQ(grid->text(QAccessible::Name), QStringLiteral("收支报表"));
    QAccessibleInterface* cell =
        grid->tableInterface()->cellAt(rowOf(QStringLiteral("交通")), ReportModel::monthColumn(2));
    ASSERT_TRUE(cell);
    // The accessible name joins the line name, the month header and the amount as shown in the
    // table.
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("交通，2026年3月：30.00"));
    // The buttons' accessible names equal their visible text.
    for (QPushButton* button : {page->btnExport, page->btnPrint})
        EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), button->text());
}

TEST_F(ReportPage, TheChartsShowAmountsAndShares) {
    // The slices are the top-level categories plus 未分类, largest first, each share taken of 139.10:
    // 101.5 gives 73.0%, 30 gives 21.6% and 7.6 gives 5.5%.
    EXPECT_EQ(page->charts->SliceTexts(),
              (QStringList{QStringLiteral("未分类：101.50（73.0%）"), QStringLiteral("交通：30.00（21.6%）"),
                           QStringLiteral("餐饮：7.60（5.5%）")}));
    const auto* pie = qobject_cast<QPieSeries*>(page->charts->spendingView->chart()->series().value(0));
    ASSERT_NE(pie, nullptr);
    ASSERT_EQ(pie->count(), 3);
    for (const QPieSlice* slice : pie->slices())
        EXPECT_TRUE(slice->isLabelVisible()) << "each slice large enough for its label";
    EXPECT_FALSE(page->charts->spendingView->chart()->legend()->isVisible()) << "no small slice to list";
    // One text per month, with both sides.
    EXPECT_EQ(page->charts->BarTexts().first(), QStringLiteral("2026年1月\n收入：8,000.58\n支出：14.10"));
    // April, which has no entries, still gets its own text.
    EXPECT_EQ(page->charts->BarTexts().size(), 4);
}

TEST_F(ReportPage, ExportIsReadBackAndThePdfIsWritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("报表"));
    // The dialog answers with a path that has no extension; the export writes path plus .csv.
    cw::FileDialog::setNextFileName(path);
    page->btnExport->click();
    const QList<QStringList> rows = readByPython(path + QStringLiteral(".csv"));
    ASSERT_GE(rows.size(), 3);
    // The title is alone in the first row and the headers come next. Amounts in the CSV are plain
    // decimals with blanks for empty months, unlike the formatted table.
    EXPECT_EQ(rows[0], QStringList{QStringLiteral("收支报表 2026年1月至2026年4月，全部帐户")});
    EXPECT_EQ(rows[1], L({"分类", "2026年1月", "2026年2月", "2026年3月", "2026年4月", "合计", "占比"}));
    EXPECT_TRUE(rows.contains(L({"餐饮", "12.6", "-5", "", "", "7.6", "5.5%"})));
    QFile raw(path + QStringLiteral(".csv"));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // The file starts with the UTF-8 byte order mark and its lines end in CRLF.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.contains("\r\n"));

    const QString pdf = dir.filePath(QStringLiteral("报表.pdf"));
    // WritePdf is called directly with the page's model and title; a written PDF begins with
    // %PDF-.
    ASSERT_TRUE(ReportOutput::WritePdf(*page->model, page->Title(), pdf));
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5) == "%PDF-");
}

TEST_F(ReportPage, PrintShowsAPreview) {
    bool previewed = false;
    // The preview is recognised by its object name and then closed, so the click returns.
    cw::test::onNextModal([&](QWidget* dialog) {
        previewed = dialog->objectName() == QStringLiteral("fmPrintPreview");
        dialog->close();
    });
    page->btnPrint->click();
    EXPECT_TRUE(previewed);
}

} // namespace
