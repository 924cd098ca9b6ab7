#include "main/statements/layouts/LayoutRegistry.h"

#include <array>

namespace cw::import {

// Each layout's file defines its StatementLayout; this is the one place that names them.
extern const StatementLayout kAlipayLayout;
extern const StatementLayout kWechatLayout;
extern const StatementLayout kIcbcLayout;

std::span<const StatementLayout* const> knownLayouts() {
    // The order of trying (see the header): earlier wins where two layouts take one column row.
    static constexpr std::array kLayouts{
        &kAlipayLayout,
        &kWechatLayout,
        &kIcbcLayout,
    };
    return kLayouts;
}

} // namespace cw::import
