// A book the person cannot write (the file set read-only, or its folder): it opens for reading,
// the reason is ready to be told, and every list, chart and export works on it; nothing writes
// to the file.
#include "main/app/uDm.h"
#include "main/charts/uImgTab.h"
#include "main/journal/uJz.h"
#include "platform/core/Clock.h"
#include "platform/core/DateText.h"
#include "platform/data/Query.h"
#include "platform/datawidgets/GridCsv.h"
#include "platform/widgets/MessageBox.h"
#include "tests/support/Files.h"
#include "tests/support/ReadOnlyPath.h"
#include "tests/support/TempInstall.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(ReadOnlyBook, ListsChartsAndExportsWorkAndNothingIsWritten) {
    const struct {
        const char* name;
        const char* readOnly; // under the installation
        const char* reason;
    } cases[] = {{"the file", "data/main.mdb", "设为只读"}, {"the data folder", "data", "文件夹"}};
    // Each case makes a fresh installation with two type-11 entries and snapshots the file. It
    // then makes either the file or the data folder read-only before the module opens it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cw::test::TempInstall install;
        install.exec(QStringLiteral(
            "INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother, zy) VALUES "
            "(11, '2026-05-01', 100, 0, 0, 0, '工资'), (11, '2026-05-03', 0, 30.5, 0, 0, '午餐')"));
        const QByteArray before = cw::test::contentOf(install.databasePath());
        cw::test::ReadOnlyPath readOnly(install.folder() + QString::fromUtf8(c.readOnly));
        if (!readOnly.isReadOnly())
            GTEST_SKIP() << readOnly.whyNot().toStdString();
        cw::MessageBox::clearShown();
        {
            Tfmdm dm;
            // The global fmdm points at this module while it lives and is cleared at the end of
            // the block, before dm is destroyed.
            fmdm = &dm;
            ASSERT_TRUE(dm.openStatus().isOk()) << dm.openStatus().message().toStdString();
            EXPECT_TRUE(dm.SysConn->isReadOnly());
            // The notice names the cause: 设为只读 for the file, 文件夹 for the folder.
            EXPECT_TRUE(dm.ReadOnlyNotice().contains(QString::fromUtf8(c.reason)))
                << dm.ReadOnlyNotice().toStdString();

            // The list and its sums.
            QWidget panel;
            auto* page = new Tfmjz(&panel);
            page->LoadJournal(11, jmAll, cw::Clock::now());
            EXPECT_EQ(page->qry2->rowCount(), 2);
            // The running balance fills tj before it draws.
            auto* chart = new TfmimgTab(&panel);
            chart->ShowChart(11, TfmimgTab::kBalance, TfmimgTab::kBothSides);
            const auto lines = chart->dbcht1->chart()->series();
            ASSERT_EQ(lines.size(), 1);
            auto* line = qobject_cast<QLineSeries*>(lines.first());
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->count(), 2);
            // The balance after 100 in and 30.5 out is 100 − 30.5 = 69.5 at the second point.
            EXPECT_DOUBLE_EQ(line->at(1).y(), 69.5);
            // The export goes elsewhere.
            QTemporaryDir exports;
            const QString csv = exports.filePath(QStringLiteral("导出.csv"));
            // The CSV goes to a temporary folder outside the installation, so exporting needs no
            // write to the book's location.
            ASSERT_TRUE(cw::GridCsv::write(*page->DbGrd, csv).isOk());
            EXPECT_TRUE(QString::fromUtf8(cw::test::contentOf(csv)).contains(QStringLiteral("午餐")));
            EXPECT_TRUE(cw::MessageBox::shown().isEmpty());

            // A change is refused in the person's words.
            ASSERT_TRUE(page->qry2->edit().isOk());
            ASSERT_TRUE(page->qry2->fieldByName(QStringLiteral("zy")).setValue(QStringLiteral("改")).isOk());
            // Editing and setting the field succeed in memory. Only post reaches the file, and it
            // is refused with 只能读取 in the message.
            const cw::Status posted = page->qry2->post();
            EXPECT_FALSE(posted.isOk());
            EXPECT_TRUE(posted.message().contains(QStringLiteral("只能读取")))
                << posted.message().toStdString();
            // Cancel drops the pending edit before the page and module go.
            page->qry2->cancel();
            fmdm = nullptr;
        }
        // A byte-for-byte match with the snapshot shows that nothing was written, not even by
        // opening.
        EXPECT_EQ(cw::test::contentOf(install.databasePath()), before);
        cw::MessageBox::clearShown();
    }
}

TEST(ReadOnlyBook, AWritableBookSaysNothing) {
    cw::test::TempInstall install;
    Tfmdm dm;
    ASSERT_TRUE(dm.openStatus().isOk());
    EXPECT_FALSE(dm.SysConn->isReadOnly());
    EXPECT_TRUE(dm.ReadOnlyNotice().isEmpty());
}

} // namespace
