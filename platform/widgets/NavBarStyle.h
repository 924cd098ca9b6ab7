#pragma once

#include <QColor>

// The look shared by the parts of the navigation bar: white headers with dark blue captions over
// a lighter body, in the manner of an explorer bar.
namespace cw::NavBarStyle {

inline constexpr int kHeaderHeight = 25;
inline constexpr int kItemPadding = 3; // above and below an item's text
inline constexpr int kItemIndent = 10; // left of an item's text

inline QColor captionColor() {
    return QColor(33, 93, 198);
}
inline QColor hoverColor() {
    return QColor(66, 142, 255);
}
inline QColor textColor() {
    return QColor(0, 0, 0);
}
inline QColor headerColor() {
    return QColor(255, 255, 255);
}
inline QColor headerShadeColor() {
    return QColor(198, 211, 247);
}
inline QColor bodyColor() {
    return QColor(214, 223, 247);
}
inline QColor bodyBorderColor() {
    return QColor(255, 255, 255);
}

} // namespace cw::NavBarStyle
