#pragma once

#include <QStringList>

namespace cw::test {

// The texts of the message boxes shown so far, in order.
QStringList shownTexts();

} // namespace cw::test
