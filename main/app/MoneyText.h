#pragma once

#include "platform/core/Money.h"

#include <QString>

// An amount as the program's own windows show it: two decimals with thousands separators.
QString MoneyText(cw::Money amount);
