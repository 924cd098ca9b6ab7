// 微信支付账单: the CSV and the workbook exports (交易时间, 交易类型, 交易对方, 商品, 收/支, 金额(元),
// 支付方式, 当前状态, 交易单号, 商户单号, 备注), every column found by its title. Amounts come as "¥28.16"
// text or as workbook numbers with binary noise; both are read to the cent.
//
// 支出 is outgoing and 收入 incoming; "/" marks 零钱 and 零钱通 moves, top-ups, withdrawals, fund
// purchases and card repayments, which are neutral ("不计收支"); the fee of a withdrawal, which the
// file gives only in its remark ("服务费¥0.10"), follows it as an outgoing row numbered
// "<交易单号>-服务费". A status that says the payment
// did not happen (已关闭, 支付失败 …) skips the row with that status as its reason.
//
// Refunds: 微信支付 writes a refund as a new 收入 row and leaves the purchase as the 支出 it was,
// only changing its status to 已全额退款 or 已退款(￥…). Both rows therefore count as they are: a
// whole refund and its purchase come to nothing, a partial one leaves the difference. A refund
// row marked "/" (its 交易类型 or status naming the refund) still returns money and comes in. A
// refund's summary says 退款: its 商品 becomes "退款-<商品>" where neither it nor the counterparty
// says so already.
//
// A move to one of the person's own cards (信用卡还款, 零钱提现, 零钱通转出-到<bank>) went out of
// the account the file is of: it goes out as a transfer between own accounts, a withdrawal's fee
// apart, so that the transfer is what reached the card. A payment made with a bank card is the
// service's side of a payment the bank's statement writes too (PaymentSides.h).

#include "main/statements/PaymentSides.h"
#include "main/statements/StatementAmount.h"
#include "main/statements/layouts/AmountColumns.h"
#include "main/statements/layouts/LayoutRegistry.h"

#include <QRegularExpression>

namespace cw::import {

namespace {

struct Columns {
    explicit Columns(const ColumnTitles& t)
        : date(t.find({"交易时间"})), type(t.find({"交易类型"})), counterparty(t.find({"交易对方"})),
          item(t.find({"商品"})), direction(t.find({"收/支"})), amount(t.find({"金额(元)", "金额"})),
          method(t.find({"支付方式"})), status(t.find({"当前状态"})), number(t.find({"交易单号"})),
          remark(t.find({"备注"})) {}
    int date, type, counterparty, item, direction, amount, method, status, number, remark;
};

// 信用卡还款, 零钱提现, and 零钱通转出 to a bank card ("零钱通转出-到工商银行(9876)"), not to 零钱.
bool isMoveToOwnCard(const QString& type) {
    return type.contains(QStringLiteral("信用卡还款")) || type.contains(QStringLiteral("零钱提现")) ||
           (type.startsWith(QStringLiteral("零钱通转出-到")) && isBankCard(type));
}

cw::Status readRow(const Columns& c, const RowCells& cells, StatementRow& row, bool& isRow) {
    if (cw::Status s = readAmountSize(cells, c.amount, row, isRow); !s || !isRow)
        return s;
    const QString type = cells.field(c.type);
    row.counterparty = cells.field(c.counterparty);
    row.item = cells.field(c.item).isEmpty() ? type : cells.field(c.item);
    row.method = cells.field(c.method);
    row.status = cells.field(c.status);
    row.transactionNo = cells.field(c.number);
    row.remark = cells.field(c.remark);

    const QString refund = QStringLiteral("退款");
    const QString direction = cells.text(c.direction);
    setPaymentFlow(row, direction, type.contains(refund) || row.status.contains(refund));
    // A purchase keeps its 支出 when it is refunded, and a payment received its 收入 when it is
    // sent back; the refund itself names the refund in its type, or comes with neither.
    const bool isRefund =
        row.flow == Flow::In &&
        (type.contains(refund) || (row.status.contains(refund) && direction != QStringLiteral("收入")));
    if (isRefund && !row.item.contains(refund) && !row.counterparty.contains(refund))
        row.item = QStringLiteral("退款-") + row.item;
    if (isMoveToOwnCard(type)) {
        row.ownTransfer = true;
        row.flow = Flow::Out;
        if (!isClosedStatus(row.status))
            row.skipReason.clear();
    }
    if (isBankCard(row.method))
        row.paymentSide = PaymentSide::Service;
    return cw::Status::ok();
}

// A withdrawal from 零钱 is a move, but its fee, written only in the remark ("服务费¥0.10"), is
// spent: it follows the withdrawal as an outgoing row of its own, under a number of its own.
void addWithdrawalFees(std::vector<StatementRow>& rows) {
    static const QRegularExpression fee(QStringLiteral("^服务费\\s*([¥￥]?[0-9.,]+)$"));
    std::vector<StatementRow> withFees;
    withFees.reserve(rows.size());
    for (StatementRow& row : rows) {
        const QRegularExpressionMatch m = fee.match(row.remark);
        const std::optional<cw::Money> amount =
            m.hasMatch() ? parseStatementAmount(m.captured(1)) : std::nullopt;
        const bool moved = row.skipReason == neutralReason() || (row.ownTransfer && row.skipReason.isEmpty());
        const bool charged = moved && amount && *amount > cw::Money() && *amount <= row.amount;
        if (charged && row.ownTransfer)
            row.amount -= *amount;
        withFees.push_back(std::move(row));
        if (!charged)
            continue;
        StatementRow charge = withFees.back();
        charge.flow = Flow::Out;
        charge.amount = *amount;
        charge.item += QStringLiteral("服务费");
        charge.transactionNo += QStringLiteral("-服务费");
        charge.skipReason.clear();
        charge.ownTransfer = false;
        charge.paymentSide = PaymentSide::None;
        withFees.push_back(std::move(charge));
    }
    rows = std::move(withFees);
}

// The columns as a person's mapping: the size with its 收/支 ("/" says neither way).
ColumnMapping asMapping(const Columns& c) {
    ColumnMapping m;
    m.date = c.date;
    m.amount = c.amount;
    m.direction = c.direction;
    m.summary = c.item;
    m.counterparty = c.counterparty;
    m.remark = c.remark;
    m.transactionNo = c.number;
    return m;
}

bool matchesColumnRow(const ColumnTitles& t) {
    return t.has({"交易时间"}) && t.has({"交易类型"}) && t.has({"收/支"}) && t.has({"金额(元)", "金额"}) &&
           t.has({"当前状态"});
}

cw::Status readRows(const cw::sheet::Sheet& sheet, std::size_t columnRow, Statement& out) {
    return readTitledStatement(
        sheet, columnRow,
        TitledLayout<Columns>{.readRow = &readRow, .lastPass = &addWithdrawalFees, .mapping = &asMapping},
        out);
}

} // namespace

extern const StatementLayout kWechatLayout{
    .id = "微信支付账单",
    .caption = "微信支付账单",
    .source = "微信支付",
    .bank = nullptr,
    .matches = &matchesColumnRow,
    .read = &readRows,
};

} // namespace cw::import
