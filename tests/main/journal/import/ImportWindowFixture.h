#pragma once

#include "main/journal/import/ImportRowsModel.h"
#include "main/journal/import/uImport.h"
#include "platform/widgets/FileDialog.h"
#include "tests/main/journal/JournalPageFixture.h"
#include "tests/support/Gui.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <functional>

// A journal page with statement files written by the test into a folder of its own, and the
// preview answered from a timer.
class ImportWindowFixture : public JournalPageFixture {
protected:
    void SetUp() override {
        JournalPageFixture::SetUp();
        cw::FileDialog::clearAsked();
    }

    void TearDown() override {
        cw::FileDialog::clearAsked();
        JournalPageFixture::TearDown();
    }

    // A 支付宝 app export as downloaded: GBK, a preamble, the column row, `rows` (each a line of
    // cells after the column row's order), and a footer.
    QString alipayFile(const QString& name, const QStringList& rows) {
        QString text = QStringLiteral(
            "------------------------------------------------------------------------------------\r\n"
            "导出信息：\r\n姓名：某人\r\n起始时间：[2026-04-01 00:00:00]    终止时间：[2026-04-30 "
            "23:59:59]\r\n"
            "------------------------支付宝支付科技有限公司  电子客户回单------------------------\r\n"
            "交易时间,交易分类,交易对方,对方账号,商品说明,收/支,金额,收/"
            "付款方式,交易状态,交易订单号,商家订单号,备注,\r\n");
        for (const QString& row : rows)
            text += row + QStringLiteral("\r\n");
        QStringEncoder gbk("GB18030");
        return writeFile(name, gbk.encode(text));
    }

    // The four rows most tests read: one out, one in, one neutral, one closed.
    QString usualAlipayFile(const QString& name = QStringLiteral("支付宝交易明细.csv")) {
        return alipayFile(
            name,
            {
                QStringLiteral(
                    "2026-04-03 "
                    "12:30:05,餐饮美食,美团,m***@x.com,外卖订单,支出,35.50,花呗,交易成功,2026040322001,T1,,"),
                QStringLiteral(
                    "2026-04-05 09:00:00,转账红包,张三,z***,红包,收入,200.00,余额,交易成功,2026040522002,,,"),
                QStringLiteral(
                    "2026-04-06 "
                    "10:00:00,投资理财,余额宝,/,转入,不计收支,1000.00,余额,交易成功,2026040622003,,,"),
                QStringLiteral(
                    "2026-04-07 18:00:00,日用百货,超市,/,购物,支出,12.34,花呗,交易关闭,2026040722004,,,"),
            });
    }

    // A bank's CSV of no known layout (UTF-8): a title line, the column row, `rows`.
    QString bankFile(const QString& name, const QStringList& rows) {
        QString text =
            QStringLiteral("某某银行交易明细\n账号,6222020200001234\n记账日期,摘要,对方户名,金额,余额\n");
        for (const QString& row : rows)
            text += row + QLatin1Char('\n');
        return writeFile(name, text.toUtf8());
    }

    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Runs `step` (which opens the preview) and, on the preview, `withPreview`; the preview is
    // then cancelled unless `withPreview` closed it. Fails when no preview came.
    void onPreview(const std::function<void()>& step, const std::function<void(TfmImport*)>& withPreview) {
        bool seen = false;
        cw::test::onNextModal([&](QWidget* modal) {
            auto* preview = qobject_cast<TfmImport*>(modal);
            if (!preview) {
                ADD_FAILURE() << "another window: " << modal->metaObject()->className();
                modal->close();
                return;
            }
            seen = true;
            withPreview(preview);
            if (preview->isVisible())
                preview->reject();
        });
        step();
        EXPECT_TRUE(seen) << "no preview opened";
    }

    // 从账单导入... with `path` chosen in the file dialog.
    void importByMenu(const QString& path, const std::function<void(TfmImport*)>& withPreview) {
        cw::FileDialog::setNextFileName(path);
        onPreview([this] { page->actimport->trigger(); }, withPreview);
    }

    static QString totals(const TfmImport* preview) {
        return QStringList{preview->lblCount->text(), preview->lblIncome->text(), preview->lblExpense->text(),
                           preview->lblNet->text()}
            .join(QLatin1Char('|'));
    }

    // One column of the preview's grid, as shown.
    static QStringList shownColumn(const TfmImport* preview, int column) {
        QStringList values;
        const QAbstractItemModel* model = preview->Rows();
        for (int row = 0; row < model->rowCount(); ++row)
            values << model->index(row, column).data().toString();
        return values;
    }

    static QList<bool> ticks(const TfmImport* preview) {
        QList<bool> values;
        for (int row = 0; row < preview->Rows()->rowCount(); ++row)
            values << preview->Rows()->isTicked(row);
        return values;
    }

    QTemporaryDir dir;
};
