/*
 * Shows at least two decimals, more when held, grouped by thousands.
 */
#include "platform/core/MoneyText.h"

#include <algorithm>

namespace cw {

QString MoneyText(Money amount) {
    return amount.toFixedString(std::max(2, amount.decimals()), true);
}

} // namespace cw
