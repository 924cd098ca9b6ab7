#include "main/statements/ImportKeys.h"

#include "platform/core/Digest64.h"

#include <QHash>

namespace cw::import {
namespace {

// Between the parts of a key: a character no statement cell holds, so that parts never run into
// each other ("a|b" + "c" is not "a" + "b|c").
const QChar kSeparator(0x1F);

// Only whether the money left: a layout may read a refund as neutral or as incoming depending on
// whether its purchase is in the same file, and the row must stay the same row either way.
QChar sideCode(Flow flow) {
    return flow == Flow::Out ? QLatin1Char('O') : QLatin1Char('I');
}

QString baseKey(const QString& family, const StatementRow& row) {
    QString key;
    key.reserve(family.size() + row.transactionNo.size() + row.item.size() + row.counterparty.size() + 64);
    key += family;
    const auto part = [&key](const QString& text) {
        key += kSeparator;
        key += text;
    };
    if (!row.transactionNo.isEmpty()) {
        part(row.transactionNo);
    } else {
        part(row.time.toString(row.hasTimeOfDay ? QStringLiteral("yyyy-MM-dd HH:mm:ss")
                                                : QStringLiteral("yyyy-MM-dd")));
        part(row.item);
        part(row.counterparty);
        part(row.balance ? row.balance->toPlainString() : QString());
    }
    part(QString(sideCode(row.flow)));
    part(row.amount.toPlainString());
    return key;
}

} // namespace

bool HasCertainKey(const StatementRow& row) {
    return !row.transactionNo.isEmpty() || row.balance.has_value();
}

QStringList ImportKeys(const Statement& statement) {
    QStringList keys;
    keys.reserve(qsizetype(statement.rows.size()));
    QHash<QString, int> seen;
    seen.reserve(qsizetype(statement.rows.size()));
    for (const StatementRow& row : statement.rows) {
        QString key = baseKey(statement.layoutId, row);
        const int occurrence = ++seen[key];
        if (occurrence > 1)
            key += QLatin1Char('#') + QString::number(occurrence);
        keys.append(key);
    }
    return keys;
}

QList<qint64> ImportKeyDigests(const Statement& statement) {
    if (!statement.keyDigests.isEmpty() && statement.keyDigests.size() == qsizetype(statement.rows.size()))
        return statement.keyDigests;
    const QStringList keys = ImportKeys(statement);
    QList<qint64> digests;
    digests.reserve(keys.size());
    for (const QString& key : keys)
        digests.append(cw::digest64(key));
    return digests;
}

} // namespace cw::import
