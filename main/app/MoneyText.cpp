/*
 * Formats an amount through Money's fixed-string text with two decimals.
 */
#include "main/app/MoneyText.h"

QString MoneyText(cw::Money amount) {
    return amount.toFixedString(2, true);
}
