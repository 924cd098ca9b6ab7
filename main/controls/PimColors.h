#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

// The named colours the product's controls and windows are drawn with, by the names its forms
// use. clBtnFace and clMenu follow the system's colours, so they are read from the palette at use.
namespace pim {

inline constexpr QColor clBlack{0x00, 0x00, 0x00};
inline constexpr QColor clWhite{0xFF, 0xFF, 0xFF};
inline constexpr QColor clGray{0x80, 0x80, 0x80};
inline constexpr QColor clRed{0xFF, 0x00, 0x00};
inline constexpr QColor clGreen{0x00, 0x80, 0x00};
inline constexpr QColor clYellow{0xFF, 0xFF, 0x00};
inline constexpr QColor clBlue{0x00, 0x00, 0xFF};
inline constexpr QColor clNavy{0x00, 0x00, 0x80};
inline constexpr QColor clSkyBlue{0xA6, 0xCA, 0xF0};
inline constexpr QColor clOlive{0x80, 0x80, 0x00};
inline constexpr QColor clSilver{0xC0, 0xC0, 0xC0};

// The system's button face.
inline QColor clBtnFace() {
    return QGuiApplication::palette().color(QPalette::Button);
}

// The system's menu background.
inline QColor clMenu() {
    return QGuiApplication::palette().color(QPalette::Window);
}

} // namespace pim
