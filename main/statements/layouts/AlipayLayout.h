#pragma once

#include "main/statements/StatementRow.h"
#include "main/statements/layouts/ColumnTitles.h"
#include "platform/core/Status.h"
#include "platform/sheet/Sheet.h"

#include <cstddef>

namespace cw::import {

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
// comes in.
class AlipayLayout {
public:
    static bool matches(const ColumnTitles& titles);
    [[nodiscard]] static cw::Status read(const cw::sheet::Sheet& sheet, std::size_t columnRow,
                                         Statement& out);
};

} // namespace cw::import
