#pragma once

#include "main/statements/StatementRow.h"
#include "main/statements/layouts/ColumnTitles.h"
#include "platform/core/Status.h"
#include "platform/sheet/Sheet.h"

#include <cstddef>

namespace cw::import {

// 工商银行: the CSV of its online bank, for debit and credit cards alike (交易日期, 摘要, 交易场所,
// separate income and expense columns, 余额, 对方户名 …), every column found by its title. The
// amounts booked to the account (记账金额(收入), 记账金额(支出)) are preferred to the amounts of the
// transaction, which are in its own currency; older files name them 收入金额/支出金额 or 收入/支出.
// The 合计 footer is no transaction. A balance that is no amount (a masked one) is left out.
class IcbcLayout {
public:
    static bool matches(const ColumnTitles& titles);
    [[nodiscard]] static cw::Status read(const cw::sheet::Sheet& sheet, std::size_t columnRow,
                                         Statement& out);
};

} // namespace cw::import
