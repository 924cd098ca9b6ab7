#pragma once

#include "platform/core/Money.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace cw::import {

// Which way a statement row moved the person's money. Neutral rows moved it between the person's
// own places (to and from a fund, a card repayment) or did not move it at all.
enum class Flow { In, Out, Neutral };

// Which side of a payment made through a payment service (支付宝, 微信支付) a row is: both the
// service's statement and the bank's write it, so the book may hold its other side already.
enum class PaymentSide {
    None,
    Service, // the service's row of a payment made with a bank card
    Bank,    // the bank's row of a payment made through a service (对方 支付宝-…, 财付通 …)
};

// One transaction of a statement file, as the program understands it whatever the layout.
struct StatementRow {
    int line = 0;              // where the row stands in the file (line or sheet row), for messages
    QDateTime time;            // the transaction's moment; 00:00:00 when the file gives no time
    bool hasTimeOfDay = false; // whether the file gave a time of day
    Flow flow = Flow::Neutral;
    cw::Money amount;      // never negative; the flow says which way
    QString counterparty;  // 交易对方, or the bank's 对方户名
    QString item;          // 商品说明 / 商品, or the bank's 摘要
    QString method;        // 收/付款方式
    QString status;        // 交易状态 as the file says it
    QString remark;        // 备注 and what else the file says of the row
    QString transactionNo; // 交易号 / 交易单号 / 流水号, trimmed text; empty when the file has none
    QString category;      // the file's own category (支付宝's 交易分类); empty when it has none
    std::optional<cw::Money> balance; // the account's balance after the row, where the file gives it
    QString skipReason;               // empty: written unless the person unticks it; else why it is not
    // A move between the person's own accounts (a card repayment, a withdrawal to one's own card): a
    // real movement of this account, counted as neither spending nor income (a 转账 category), and
    // linked on import to its other side where the book holds it.
    bool ownTransfer = false;
    PaymentSide paymentSide = PaymentSide::None;
    int importedPage = 0; // the journal page of the book's entry for a row 已导入; else 0
};

// A statement file read through its layout.
struct Statement {
    QString layoutId;      // the layout's stable identifier, which begins its rows' import keys
    QString layoutCaption; // the layout as the person sees it: "支付宝账单", "自定义列" …
    QString bank;          // the bank a bank's layout names ("招商银行"); empty otherwise
    QStringList columnRow; // the column row as found in the file
    // The columns a layout read, as ColumnMapping::toText writes them, for a mapping of the file
    // to start from; empty for the layouts that read otherwise.
    QString columnsText;
    std::vector<StatementRow> rows;
    // The rows' import keys as the book keeps them (ImportKeyDigests), once the duplicate check
    // has made them, so that the writer does not make them again; empty before. The rows must
    // not change once they are made.
    QList<qint64> keyDigests;
};

} // namespace cw::import
