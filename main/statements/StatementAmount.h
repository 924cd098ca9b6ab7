#pragma once

#include "platform/core/Money.h"

#include <QString>
#include <optional>

namespace cw::import {

// An amount as statements write it: an optional sign before or after "¥"/"￥", thousands
// separators in groups of three, an optional trailing "元", and the exponent a workbook's number
// may carry ("7.0000000000000007E-2"). The value is rounded to cents, halves away from zero,
// from its decimal digits, never through a binary float: statements hold cents, and the digits
// past them are the binary noise of a workbook's number cell. Anything else, or an amount too
// large to keep exactly, gives nothing.
std::optional<cw::Money> parseStatementAmount(QString text);

// Whether an amount cell says "no amount": empty, or the "-" and "/" that statements put in the
// unused one of their income and spending columns.
bool isBlankAmount(const QString& text);

} // namespace cw::import
