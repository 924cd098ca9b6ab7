#pragma once

#include "platform/core/Money.h"

#include <QString>

namespace cw {

// An amount as a person reads it anywhere in the programs: thousands separators and two
// decimals ("1,234,567.80", "-12.35", "0.00"). An amount that holds a fraction of a cent (a book
// written before amounts were held to cents) shows it, so that what is read adds up to the sums
// shown. Typing and files keep plain decimals (Money::toPlainString).
QString MoneyText(Money amount);

} // namespace cw
