#pragma once

#include "platform/core/Money.h"
#include "platform/core/Status.h"

#include <QDate>
#include <QString>

namespace cw::data {
class Connection;
class SavedRow;
} // namespace cw::data

// 转账: a move of money between two of the person's own accounts, kept as two journal entries,
// one out of the first account and one into the second, each naming the other in TransferID and
// both in the book's first 转账 category (kind 3) when it has one. Each account's balance moves;
// the report counts the pair in neither income nor spending.
//
// The out entry holds the amount in df; the in entry in jf, or in jfother (投资金额) on the
// investment account.
namespace TransferPair {

struct Transfer {
    int fromCode = 11;
    QString fromBank; // deposit accounts only
    int toCode = 13;
    QString toBank;
    cw::Money amount;
    QDate date;
    QString summary;
};

struct Ids {
    qint64 out = 0;
    qint64 in = 0;
};

// Writes both entries in one transaction.
cw::Status Write(cw::data::Connection* connection, const Transfer& transfer, Ids* ids);
// The other entry of the pair `id` belongs to; 0 when it is no transfer (or its partner is gone).
qint64 PartnerOf(cw::data::Connection* connection, qint64 id);
// Whether the partner of `id` differs from it in date, amount or 摘要.
bool PartnerDiffers(cw::data::Connection* connection, qint64 id);
// Makes the partner of `id` agree with it: the same date, 摘要 and amount (on its own side).
cw::Status FollowPartner(cw::data::Connection* connection, qint64 id);
// Deletes `id` and its partner in one transaction, keeping both rows for an undo.
cw::Status DeleteBoth(cw::data::Connection* connection, qint64 id, cw::data::SavedRow* first,
                      cw::data::SavedRow* second);

} // namespace TransferPair
