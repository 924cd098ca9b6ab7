#pragma once

#include "platform/core/Money.h"

#include <QString>
#include <optional>

namespace cw::import {

// An amount as statements write it: an optional sign before or after "¥"/"￥", thousands
// separators in groups of three, an optional trailing "元", and the exponent a workbook's number
// may carry ("7.0000000000000007E-2"); as card statements write it, a currency code before it
// ("CNY 123.18", "JPY1000.00"), a country after it ("12.50(CN)"), and parentheses for a negative
// ("(35.00)"). The value is rounded to cents, halves away from zero,
// from its decimal digits, never through a binary float: statements hold cents, and the digits
// past them are the binary noise of a workbook's number cell. Anything else, or an amount too
// large to keep exactly, gives nothing.
std::optional<cw::Money> parseStatementAmount(QString text);

// The currency code an amount cell starts with ("JPY" of "JPY 1000.00"); empty when it has none.
QString amountCurrency(const QString& text);

// Whether an amount cell says "no amount": empty, or the "-" and "/" that statements put in the
// unused one of their income and spending columns.
bool isBlankAmount(const QString& text);

} // namespace cw::import
