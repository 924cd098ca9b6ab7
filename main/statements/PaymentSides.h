#pragma once

#include "main/statements/StatementRow.h"

#include <QString>
#include <vector>

namespace cw::import {

// Where a statement row stands among the person's own accounts: a move between two of them, or
// one side of a payment made through a payment service, which the service's statement and the
// bank's both write.

// Whether `text` (a 对方, 摘要 or remark) names a payment service: 支付宝, 财付通 (微信支付's
// payment company) or 微信.
bool namesPaymentService(const QString& text);

// Whether a payment service's 收/付款方式 is a bank card ("招商银行(1234)", "交通银行信用卡(7449)"),
// as opposed to the service's own balance (余额, 余额宝, 零钱, 零钱通) or its credit (花呗).
bool isBankCard(const QString& method);

// The bank's rows: a repayment (还款 in its 摘要 or 对方: 信用卡还款, 自动还款, a card's 还款) is a
// move between own accounts, and a row naming a payment service in its 对方, 摘要 or remark is the
// bank's side of a payment made through it.
void markBankRows(std::vector<StatementRow>& rows);

} // namespace cw::import
