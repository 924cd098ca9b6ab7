/*
 * Classifies statement rows by plain substring tests for Chinese words, payment-service names and
 * bank-card words; markBankRows uses them to flag a bank statement's repayments and
 * payment-service sides.
 */
#include "main/statements/PaymentSides.h"

namespace cw::import {

bool namesPaymentService(const QString& text) {
    for (const char16_t* name : {u"支付宝", u"财付通", u"微信"}) {
        if (text.contains(QStringView(name)))
            return true;
    }
    return false;
}

bool isBankCard(const QString& method) {
    for (const char16_t* word : {u"银行", u"信用卡", u"储蓄卡", u"借记卡"}) {
        if (method.contains(QStringView(word)))
            return true;
    }
    return false;
}

void markBankRows(std::vector<StatementRow>& rows) {
    const QString repayment = QStringLiteral("还款");
    for (StatementRow& row : rows) {
        // Neutral rows get neither mark.
        if (row.flow == Flow::Neutral)
            continue;
        // Marks are only set, never cleared, and one row may get both.
        if (row.item.contains(repayment) || row.counterparty.contains(repayment))
            row.ownTransfer = true;
        if (namesPaymentService(row.counterparty) || namesPaymentService(row.item) ||
            namesPaymentService(row.remark))
            row.paymentSide = PaymentSide::Bank;
    }
}

} // namespace cw::import
