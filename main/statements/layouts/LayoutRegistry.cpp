#include "main/statements/layouts/LayoutRegistry.h"

#include <array>

namespace cw::import {

// Each layout's file defines its StatementLayout; this is the one place that names them.
extern const StatementLayout kAlipayLayout;
extern const StatementLayout kWechatLayout;
extern const StatementLayout kIcbcLayout;
extern const StatementLayout kCmbDebitLayout;
extern const StatementLayout kCmbCreditLayout;
extern const StatementLayout kBocDebitLayout;
extern const StatementLayout kBocCreditLayout;
extern const StatementLayout kCcbDebitLayout;
extern const StatementLayout kAbcDebitLayout;
extern const StatementLayout kBocomDebitLayout;
extern const StatementLayout kBocomCreditLayout;
extern const StatementLayout kCgbCreditLayout;
extern const StatementLayout kCiticCreditLayout;
extern const StatementLayout kSpdbDebitLayout;

std::span<const StatementLayout* const> knownLayouts() {
    // The order of trying (see the header): earlier wins where two layouts take one column row.
    static constexpr std::array kLayouts{
        &kAlipayLayout,      &kWechatLayout,    &kIcbcLayout,        &kCmbDebitLayout,  &kCmbCreditLayout,
        &kBocDebitLayout,    &kBocCreditLayout, &kCcbDebitLayout,    &kAbcDebitLayout,  &kBocomDebitLayout,
        &kBocomCreditLayout, &kCgbCreditLayout, &kCiticCreditLayout, &kSpdbDebitLayout,
    };
    return kLayouts;
}

} // namespace cw::import
