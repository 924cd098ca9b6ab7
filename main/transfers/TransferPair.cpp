/*
 * Keeps two jz entries linked as the two sides of one transfer, where each row's TransferID holds
 * the other's ID. Write creates such a pair. mirrored accepts a pair only when the links point
 * both ways, and PartnerOf, PartnerDiffers, FollowPartner and DeleteBoth all go through it. The
 * outgoing side holds its amount in df. The incoming side holds it in jf, or in jfother when its
 * iType is kInvestment.
 */
#include "main/transfers/TransferPair.h"

#include "platform/core/DateText.h"
#include "platform/data/Connection.h"
#include "platform/data/Field.h"
#include "platform/data/SavedRow.h"
#include "platform/data/Statement.h"
#include "platform/data/Transaction.h"

#include <QVariant>

namespace TransferPair {
namespace {

// This iType code sends the incoming amount to jfother instead of jf, both in Write and in
// FollowPartner.
constexpr int kInvestment = 14;

QString inColumn(int code) {
    return code == kInvestment ? QStringLiteral("jfother") : QStringLiteral("jf");
}

// A failure to prepare is returned as it is, and the statement never runs.
cw::Status run(cw::data::Connection* connection, const QString& sql, const QVariantList& values) {
    cw::data::Statement statement;
    if (cw::Status s = connection->prepare(sql, &statement); !s)
        return s;
    return statement.run(values);
}

// The book's first category of kind 转账, or a null value.
QVariant transferCategory(cw::data::Connection* connection) {
    // Name <> '转账' is false for a category named 转账, so such a category sorts first, ahead of
    // SortOrder and ID. If any step fails, CategoryID is written as NULL.
    cw::data::Statement statement;
    bool hasRow = false;
    if (!connection->prepare(
            QStringLiteral("SELECT ID FROM Category WHERE Kind = 3 ORDER BY Name <> '转账', SortOrder, ID"),
            &statement) ||
        !statement.step(&hasRow) || !hasRow)
        return QVariant();
    return QVariant(statement.integerAt(0));
}

struct Entry {
    qint64 id = 0;
    int code = 0;
    QString date;
    QString summary;
    cw::Money in, out;
    qint64 partner = 0;
};

// The function returns false when prepare, bind or step fails, or when no row exists. in and out
// each sum both of their columns, so an amount is found whichever column holds it.
bool read(cw::data::Connection* connection, qint64 id, Entry* entry) {
    cw::data::Statement statement;
    bool hasRow = false;
    if (!connection->prepare(
            QStringLiteral("SELECT iType, WriteDate, zy, jf, jfother, df, dfother, TransferID FROM jz "
                           "WHERE ID = ?"),
            &statement) ||
        !statement.bind({id}) || !statement.step(&hasRow) || !hasRow)
        return false;
    entry->id = id;
    entry->code = int(statement.integerAt(0));
    entry->date = statement.textAt(1);
    entry->summary = statement.textAt(2);
    entry->in = statement.moneyAt(3) + statement.moneyAt(4);
    entry->out = statement.moneyAt(5) + statement.moneyAt(6);
    entry->partner = statement.integerAt(7);
    return true;
}

// The partner of `id` as it should be to agree with `id`.
bool mirrored(cw::data::Connection* connection, qint64 id, Entry* self, Entry* partner) {
    // A zero TransferID stops the check before the second read. The partner must also point back
    // to id, so a one-way link counts as no partner.
    return read(connection, id, self) && self->partner && read(connection, self->partner, partner) &&
           partner->partner == id;
}

} // namespace

// Both rows are inserted with zero amounts first, because each UPDATE needs the other row's ID as
// its TransferID. commit is reached only when all four statements succeed.
cw::Status Write(cw::data::Connection* connection, const Transfer& t, Ids* ids) {
    cw::data::Transaction transaction(connection);
    if (!transaction.status())
        return transaction.status();
    const QVariant category = transferCategory(connection);
    const QString date = cw::DateText::format(t.date);
    const QVariant amount = QVariant::fromValue(t.amount);
    const QString insert = QStringLiteral("INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother, zy, "
                                          "yh, CategoryID) VALUES (?, ?, 0, 0, 0, 0, ?, ?, ?)");
    if (cw::Status s = run(connection, insert, {t.fromCode, date, t.summary, t.fromBank, category}); !s)
        return s;
    // lastInsertRowId is read right after each insert, before the next statement can change it.
    ids->out = connection->lastInsertRowId();
    if (cw::Status s = run(connection, insert, {t.toCode, date, t.summary, t.toBank, category}); !s)
        return s;
    ids->in = connection->lastInsertRowId();
    if (cw::Status s = run(connection, QStringLiteral("UPDATE jz SET df = ?, TransferID = ? WHERE ID = ?"),
                           {amount, ids->in, ids->out});
        !s)
        return s;
    if (cw::Status s =
            run(connection,
                QStringLiteral("UPDATE jz SET %1 = ?, TransferID = ? WHERE ID = ?").arg(inColumn(t.toCode)),
                {amount, ids->out, ids->in});
        !s)
        return s;
    return transaction.commit();
}

qint64 PartnerOf(cw::data::Connection* connection, qint64 id) {
    Entry self, partner;
    return mirrored(connection, id, &self, &partner) ? partner.id : 0;
}

bool PartnerDiffers(cw::data::Connection* connection, qint64 id) {
    Entry self, partner;
    if (!mirrored(connection, id, &self, &partner))
        return false;
    // The money-holding side of self picks what is compared. If self has out 100 and in 0, then
    // self.out (100) is compared with partner.in, which is jf + jfother.
    const cw::Money amount = self.in.isZero() ? self.out : self.in;
    const cw::Money partnerAmount = self.in.isZero() ? partner.in : partner.out;
    return self.date != partner.date || self.summary != partner.summary || amount != partnerAmount;
}

cw::Status FollowPartner(cw::data::Connection* connection, qint64 id) {
    Entry self, partner;
    if (!mirrored(connection, id, &self, &partner))
        return cw::Status::ok();
    // The side of `id` that holds money says which side the partner holds it on.
    const bool selfIsIn = !self.in.isZero();
    const cw::Money amount = selfIsIn ? self.in : self.out;
    const QString sql =
        selfIsIn
            ? QStringLiteral("UPDATE jz SET WriteDate = ?, zy = ?, df = ?, dfother = 0 WHERE ID = ?")
            : QStringLiteral("UPDATE jz SET WriteDate = ?, zy = ?, jf = 0, jfother = 0, %1 = ? WHERE ID = ?")
                  .arg(inColumn(partner.code));
    return run(connection, sql, {self.date, self.summary, QVariant::fromValue(amount), partner.id});
}

cw::Status DeleteBoth(cw::data::Connection* connection, qint64 id, cw::data::SavedRow* first,
                      cw::data::SavedRow* second) {
    // The partner is looked up before any change. It is 0 when the pair is not mirrored, and
    // second is then left unread.
    const qint64 partner = PartnerOf(connection, id);
    // Both rows are saved before deletion, so the caller keeps copies of what the DELETE removes.
    if (cw::Status s = cw::data::SavedRow::read(connection, QStringLiteral("jz"), id, first); !s)
        return s;
    if (partner) {
        if (cw::Status s = cw::data::SavedRow::read(connection, QStringLiteral("jz"), partner, second); !s)
            return s;
    }
    cw::data::Transaction transaction(connection);
    if (!transaction.status())
        return transaction.status();
    if (cw::Status s = run(connection, QStringLiteral("DELETE FROM jz WHERE ID IN (?, ?)"), {id, partner});
        !s)
        return s;
    return transaction.commit();
}

} // namespace TransferPair
