#pragma once

namespace cw {

// Makes the navigation bar's headers and entries known to assistive technology: headers are
// push buttons that can be expanded, links are push buttons, text lines are static text; all are
// named by their captions, and the buttons offer the press action. Safe to call more than once.
void installNavBarAccessibility();

} // namespace cw
