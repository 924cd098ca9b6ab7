// 从账单导入 of a 10,000-row 支付宝 statement up to the preview: the file read off the user-interface
// thread (GBK decoded, CSV parsed, the layout's rows read), the rows already in the book marked,
// and the preview window built and shown with its grid, against the raw parse of the same bytes
// with the same decoder into strings (Baseline: decoded text split into lines and cells).
//
// ImportPreviewRules: the same preview of a statement whose rows carry no 交易分类, so that every
// row's category comes from the rules, with 300 rules that catch no row (each row tries them all)
// against the same preview with no rule at all.
#include "bench/BenchInstall.h"
#include "bench/Ratios.h"
#include "main/journal/import/ImportRowsModel.h"
#include "main/journal/import/StatementFile.h"
#include "main/journal/import/uImport.h"

#include <QApplication>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace cw::bench {
namespace {

constexpr int kRows = 10000;

// A 支付宝 app export of kRows rows as downloaded: GBK, preamble, column row, rows of every kind,
// each of 交易分类 `category`.
QString writeStatement(const QTemporaryDir& dir, const QString& category = QStringLiteral("餐饮美食")) {
    QString text = QStringLiteral(
        "------------------------------------------------------------------------------------\r\n"
        "导出信息：\r\n姓名：某人\r\n"
        "交易时间,交易分类,交易对方,对方账号,商品说明,收/支,金额,收/"
        "付款方式,交易状态,交易订单号,商家订单号,备注,\r\n");
    const char* const flows[] = {"支出", "收入", "支出", "不计收支"};
    for (int i = 0; i < kRows; ++i) {
        const QDateTime at = QDateTime(QDate(2025, 1, 1), QTime(8, 0)).addSecs(qint64(i) * 977);
        text += QStringLiteral("%1,%8,商户%2,m***@x.com,订单 %3,%4,%5.%6,花呗,交易成功,2025%7\t,T%7,,\r\n")
                    .arg(at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                    .arg(i % 97)
                    .arg(i)
                    .arg(QString::fromUtf8(flows[i % 4]))
                    .arg(1 + i % 500)
                    .arg(i % 100, 2, 10, QLatin1Char('0'))
                    .arg(i, 24, 10, QLatin1Char('0'))
                    .arg(category);
    }
    const QString path = dir.filePath(QStringLiteral("支付宝交易明细.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        std::abort();
    QStringEncoder gbk("GB18030");
    file.write(gbk.encode(text));
    return path;
}

// The preview of the statement at `path`, built and shown once per iteration.
void showPreviews(benchmark::State& state, const QString& path) {
    QWidget owner;
    int rows = 0;
    for (auto _ : state) {
        import::StatementFile file;
        bool cancelled = false;
        if (!import::ReadStatementFile(&owner, path, file, &cancelled)) {
            state.SkipWithError("the statement was not read");
            return;
        }
        TfmImport preview(&owner, 11, file);
        preview.show();
        QApplication::processEvents();
        rows = preview.Rows()->rowCount();
    }
    state.counters["rows"] = rows;
}

void ImportPreview_Subject(benchmark::State& state) {
    BenchInstall install;
    QTemporaryDir dir;
    showPreviews(state, writeStatement(dir));
}

// The book's rules replaced by `count` rules that catch none of the statement's rows.
void keepRules(int count) {
    QString sql = QStringLiteral("DELETE FROM CategoryRule;");
    for (int i = 0; i < count; ++i)
        sql += QStringLiteral("INSERT INTO CategoryRule (SortOrder, Field, MatchKind, Pattern, CategoryID) "
                              "VALUES (%1, %2, %3, '规则%1', 1);")
                   .arg(i)
                   .arg(i % 4)
                   .arg(i % 3);
    if (!fmdm->SysConn->execute(sql))
        std::abort();
}

void ImportPreviewRules_Subject(benchmark::State& state) {
    BenchInstall install;
    keepRules(300);
    QTemporaryDir dir;
    showPreviews(state, writeStatement(dir, QStringLiteral("/")));
}

void ImportPreviewRules_Baseline(benchmark::State& state) {
    BenchInstall install;
    keepRules(0);
    QTemporaryDir dir;
    showPreviews(state, writeStatement(dir, QStringLiteral("/")));
}

void ImportPreview_Baseline(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = writeStatement(dir);
    qsizetype rowsRead = 0;
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            std::abort();
        QStringDecoder gbk("GB18030");
        const QString text = gbk.decode(file.readAll());
        std::vector<QStringList> rows;
        for (const QStringView line : QStringView(text).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            QStringList row;
            for (const QStringView cell : line.split(QLatin1Char(',')))
                row.append(cell.trimmed().toString());
            rows.push_back(std::move(row));
        }
        rowsRead = qsizetype(rows.size());
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rowsRead);
}

const bool registered = [] {
    setRatioTarget("ImportPreview", 2.0);
    benchmark::RegisterBenchmark("ImportPreview/Subject", ImportPreview_Subject)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ImportPreview/Baseline", ImportPreview_Baseline)
        ->Unit(benchmark::kMillisecond);
    setRatioTarget("ImportPreviewRules", 1.3);
    benchmark::RegisterBenchmark("ImportPreviewRules/Subject", ImportPreviewRules_Subject)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ImportPreviewRules/Baseline", ImportPreviewRules_Baseline)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
} // namespace cw::bench
