#pragma once

#include "main/statements/StatementRow.h"
#include "main/statements/layouts/ColumnTitles.h"
#include "platform/core/Status.h"
#include "platform/sheet/Sheet.h"

#include <cstddef>

namespace cw::import {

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
// row marked "/" (its 交易类型 or status naming the refund) still returns money and comes in.
class WechatLayout {
public:
    static bool matches(const ColumnTitles& titles);
    [[nodiscard]] static cw::Status read(const cw::sheet::Sheet& sheet, std::size_t columnRow,
                                         Statement& out);
};

} // namespace cw::import
