// 支付宝账单: the web export (交易号, 商家订单号, 交易创建时间 …, 金额（元）, 收/支, 交易状态) and the
// app exports (交易时间, 交易分类, 交易对方, 商品说明, 收/支, 金额, 收/付款方式, 交易状态, 交易订单号),
// every column found by its title, whatever the order.
//
// 支出 is outgoing and 收入 incoming. 不计收支, and the blank 收/支 of the web export, moved money
// between the person's own places (余额宝, funds) and are neutral ("不计收支"). A row whose status
// says it did not happen (交易关闭, 支付失败 …) is skipped with that status as its reason, whatever
// its 收/支: 支付宝 closes a purchase once it is wholly refunded.
//
// Refunds: 支付宝 writes a refund as a row of its own, marked 不计收支 (or blank), with a status
// such as 退款成功, and an order number that is the purchase's plus "_suffix". The purchase keeps
// its full amount. So a refund returns money and comes in, and the purchase stays outgoing: a
// partial refund leaves the difference. A wholly refunded purchase is closed, hence skipped, and
// its refund, when the purchase is in the same file, is skipped with it ("原交易关闭"), so the two
// come to nothing. A refund whose purchase is not in the file (bought in an earlier statement)
// comes in. Where the numbers do not pair (a refund numbered on its own, or a purchase whose
// number the file writes otherwise), a refund "退款-<商品说明>" goes with the latest purchase of
// that 商品说明 before it whose amount is no smaller, by the same rules: so the refunds of a closed
// purchase never come in as income.
//
// A move to one of the person's own cards (信用卡还款, 提现, 转出到银行卡, 转账到银行卡), which
// 支付宝 writes as 不计收支, went out of the account the file is of: it goes out as a transfer
// between own accounts. A payment made with a bank card is the service's side of a payment the
// bank's statement writes too (PaymentSides.h).

#include "main/statements/PaymentSides.h"
#include "main/statements/layouts/AmountColumns.h"
#include "main/statements/layouts/LayoutRegistry.h"

#include <QHash>

namespace cw::import {

namespace {

struct Columns {
    explicit Columns(const ColumnTitles& t)
        : date(t.find({"交易创建时间", "交易时间"})), amount(t.find({"金额(元)", "金额"})),
          direction(t.find({"收/支"})), status(t.find({"交易状态"})), counterparty(t.find({"交易对方"})),
          item(t.find({"商品名称", "商品说明"})), category(t.find({"交易分类", "类型"})),
          ownCategory(t.find({"交易分类"})), method(t.find({"收/付款方式"})), remark(t.find({"备注"})),
          number(t.find({"交易号", "交易订单号"})) {}
    // `category` is what tells a refund (the web export's 类型 too); `ownCategory` only the app
    // export's 交易分类, whose names are the book's starter categories.
    int date, amount, direction, status, counterparty, item, category, ownCategory, method, remark, number;
};

bool looksLikeRefund(const StatementRow& row, const QString& category) {
    return row.status.contains(QStringLiteral("退款")) || category == QStringLiteral("退款") ||
           row.item.startsWith(QStringLiteral("退款"));
}

bool isMoveToOwnCard(const QString& item) {
    for (const char16_t* word : {u"信用卡还款", u"提现", u"转出到银行卡", u"转账到银行卡"}) {
        if (item.contains(QStringView(word)))
            return true;
    }
    return false;
}

cw::Status readRow(const Columns& c, const RowCells& cells, StatementRow& row, bool& isRow) {
    if (cw::Status s = readAmountSize(cells, c.amount, row, isRow); !s || !isRow)
        return s;
    row.counterparty = cells.field(c.counterparty);
    const QString category = cells.field(c.category);
    row.item = cells.field(c.item).isEmpty() ? category : cells.field(c.item);
    row.method = cells.field(c.method);
    row.status = cells.field(c.status);
    row.remark = cells.field(c.remark);
    row.transactionNo = cells.field(c.number);
    row.category = cells.field(c.ownCategory);

    setPaymentFlow(row, cells.text(c.direction), looksLikeRefund(row, category));
    if (isMoveToOwnCard(row.item)) {
        row.ownTransfer = true;
        row.flow = Flow::Out;
        if (!isClosedStatus(row.status))
            row.skipReason.clear();
    }
    if (isBankCard(row.method))
        row.paymentSide = PaymentSide::Service;
    return cw::Status::ok();
}

// A refund whose purchase is `purchase` goes with it: skipped when the purchase is, incoming when
// the purchase went out.
void followPurchase(StatementRow& refund, const StatementRow& purchase) {
    const QString& skipped = purchase.skipReason;
    if (!skipped.isEmpty()) {
        refund.flow = Flow::In;
        refund.skipReason = QStringLiteral("原交易") +
                            (skipped.startsWith(QStringLiteral("交易")) ? skipped.mid(2) : skipped);
    } else if (purchase.flow == Flow::Out) {
        refund.flow = Flow::In;
        refund.skipReason.clear();
    }
}

bool isRefundRow(const StatementRow& row) {
    return row.flow != Flow::Out && !isClosedStatus(row.status) && !row.ownTransfer;
}

// Pairs by order number: a refund's is its purchase's plus "_suffix". Gives the refunds left
// unpaired.
std::vector<std::size_t> pairByNumber(std::vector<StatementRow>& rows) {
    // Refunds are few: the numbers of their purchases are gathered first, so that the whole file is
    // only looked up in that small set. The last row of a number is its purchase.
    constexpr std::size_t kNotInFile = std::size_t(-1);
    std::vector<std::pair<std::size_t, QString>> refunds;
    std::vector<std::size_t> unpaired;
    QHash<QString, std::size_t> purchases;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const StatementRow& row = rows[i];
        if (!isRefundRow(row))
            continue;
        const qsizetype cut = row.transactionNo.indexOf(QLatin1Char('_'));
        if (cut <= 0) {
            unpaired.push_back(i);
            continue;
        }
        refunds.emplace_back(i, row.transactionNo.left(cut));
        purchases.insert(refunds.back().second, kNotInFile);
    }
    if (!refunds.empty()) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (const auto found = purchases.find(rows[i].transactionNo); found != purchases.end())
                *found = i;
        }
    }
    for (const auto& [index, number] : refunds) {
        const std::size_t purchaseIndex = purchases.value(number);
        if (purchaseIndex == kNotInFile)
            unpaired.push_back(index);
        else
            followPurchase(rows[index], rows[purchaseIndex]);
    }
    return unpaired;
}

// Pairs the refunds `refunds` by item: "退款-" and the purchase's 商品说明, an amount no larger
// than the purchase's, not before it; the latest such purchase.
void pairByItem(std::vector<StatementRow>& rows, const std::vector<std::size_t>& refunds) {
    const QString prefix = QStringLiteral("退款-");
    QHash<QString, std::vector<std::size_t>> purchasesOf;
    for (const std::size_t i : refunds) {
        if (rows[i].item.startsWith(prefix) && rows[i].item.size() > prefix.size())
            purchasesOf.insert(rows[i].item.mid(prefix.size()), {});
    }
    if (purchasesOf.isEmpty())
        return;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].flow != Flow::Out || rows[i].ownTransfer)
            continue;
        if (const auto found = purchasesOf.find(rows[i].item); found != purchasesOf.end())
            found->push_back(i);
    }
    for (const std::size_t i : refunds) {
        StatementRow& refund = rows[i];
        if (!refund.item.startsWith(prefix))
            continue;
        const StatementRow* best = nullptr;
        for (const std::size_t p : purchasesOf.value(refund.item.mid(prefix.size()))) {
            const StatementRow& purchase = rows[p];
            if (purchase.amount < refund.amount || purchase.time > refund.time)
                continue;
            if (!best || purchase.time > best->time)
                best = &purchase;
        }
        if (best)
            followPurchase(refund, *best);
    }
}

// Refunds go with their purchases where the file holds them.
void pairRefunds(std::vector<StatementRow>& rows) {
    pairByItem(rows, pairByNumber(rows));
}

// The columns as a person's mapping: the size with its 收/支, where 不计收支 says neither way.
ColumnMapping asMapping(const Columns& c) {
    ColumnMapping m;
    m.date = c.date;
    m.amount = c.amount;
    m.direction = c.direction;
    m.unclearValues = {QStringLiteral("不计收支")};
    m.summary = c.item;
    m.counterparty = c.counterparty;
    m.remark = c.remark;
    m.transactionNo = c.number;
    return m;
}

bool matchesColumnRow(const ColumnTitles& t) {
    return t.has({"收/支"}) && t.has({"交易状态"}) && t.has({"交易对方"}) &&
           t.has({"交易创建时间", "交易时间"}) && t.has({"金额(元)", "金额"}) &&
           t.has({"交易号", "交易订单号"});
}

cw::Status readRows(const cw::sheet::Sheet& sheet, std::size_t columnRow, Statement& out) {
    return readTitledStatement(
        sheet, columnRow,
        TitledLayout<Columns>{.readRow = &readRow, .lastPass = &pairRefunds, .mapping = &asMapping}, out);
}

} // namespace

extern const StatementLayout kAlipayLayout{
    .id = "支付宝账单",
    .caption = "支付宝账单",
    .source = "支付宝",
    .bank = nullptr,
    .matches = &matchesColumnRow,
    .read = &readRows,
};

} // namespace cw::import
