#pragma once

#include <QString>
#include <optional>

namespace cw {

// A whole number written as the product's configuration files and folder names write it:
// optional leading blanks, an optional sign, then decimal digits, or hexadecimal digits after
// "$" or "0x"; nothing may follow. Empty when the text is no such number or does not fit 32 bits.
std::optional<int> parseWholeNumber(const QString& text);

} // namespace cw
