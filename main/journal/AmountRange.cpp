/*
 * Finds journal entries whose amounts cannot be read and turns a sum failure caused by them into a
 * single notice. OpenSums runs the sum statement. Only a failure whose message equals
 * kSumOutOfRange takes the notice path. That path opens a second query on the same connection with
 * entriesSql, and AmountsOutOfRangeNotice names the first bad row from it.
 */
#include "main/journal/AmountRange.h"

#include "main/app/MessageBoxes.h"
#include "main/app/Refusal.h"
#include "main/app/SqlRunner.h"
#include "platform/data/JetFunctions.h"
#include "platform/data/Query.h"

QString AmountsOutOfRangeNotice(const cw::data::Query& list) {
    QList<int> amounts;
    // Only the amount columns the list actually has are checked; one it lacks (fieldIndex -1) is
    // skipped.
    for (const char* name : {"jf", "jfother", "df", "dfother"}) {
        if (const int index = list.fieldIndex(QLatin1String(name)); index >= 0)
            amounts.append(index);
    }
    const QList<int> rows = list.rowsWithAmountsOutOfRange(amounts);
    if (rows.isEmpty())
        return QString();
    const auto text = [&](const char* column) {
        const int index = list.fieldIndex(QLatin1String(column));
        // A column the list lacks gives empty text rather than failing.
        return index < 0 ? QString() : list.stringAt(rows.first(), index);
    };
    QString notice =
        QStringLiteral("以下记录的金额超出可记录的范围（约正负 922 万亿），无法读取，列表中显示为空，"
                       "合计也无法计算：\r%1 “%2”")
            .arg(text("WriteDate"), text("Zy"));
    // With three bad rows the notice names the first and adds "另有 2 条记录也是如此。".
    if (rows.size() > 1)
        notice += QStringLiteral("\r另有 %1 条记录也是如此。").arg(rows.size() - 1);
    return notice;
}

bool OpenSums(cw::data::Query* query, const QString& sql, const QString& entriesSql, bool* told,
              QWidget* owner) {
    query->setSql(sql);
    const cw::Status opened = query->open();
    if (opened)
        return true;
    // Any other failure is re-run through ExecSql so its message is shown the usual way; the
    // result is whatever TellRefusal answers.
    if (opened.message() != QString::fromUtf8(cw::data::kSumOutOfRange))
        return TellRefusal(ExecSql(query, sql), owner);
    // Already told during this load: fail quietly, so the second sum of the bar does not show the
    // box again.
    if (*told)
        return false;
    // The list shown may not hold the entry: it is looked for among all the sums count.
    cw::data::Query entries(query->connection());
    entries.setSql(entriesSql);
    const QString notice = entries.open() ? AmountsOutOfRangeNotice(entries) : QString();
    // If the entries cannot be opened, or none of them is out of range, the raw failure message is
    // shown instead.
    MsgInfo(notice.isEmpty() ? opened.message() : notice, 2, QString(), owner);
    *told = true;
    return false;
}
