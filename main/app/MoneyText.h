#pragma once

#include "platform/core/Money.h"

#include <QString>

// An amount as the program's windows show it: the journal grids' money format (thousands
// separators, two decimals, more where the amount holds more: nothing is rounded away).
QString MoneyText(cw::Money amount);
