#pragma once

#include "platform/core/Money.h"
#include "platform/core/Status.h"

#include <QString>

// Reads an amount typed by a person, strictly: an optional sign, digits and at most one decimal
// separator ('.' or the locale's), at least one digit, no more than two significant decimals (a
// fraction of a cent would be shown rounded and summed whole), and at most kMaxAmount in size.
// Anything else is refused with a message in Chinese naming the text; nothing is rounded.
cw::Status ParseAmount(const QString& text, cw::Money* amount);

// The largest amount taken: amounts with decimals are stored as binary fractions, which keep
// their cents exactly only below this size.
inline constexpr cw::Money kMaxAmount = cw::Money::fromUnits(999999999999900);
