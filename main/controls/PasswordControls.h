#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <optional>

class QWidget;
class TPimEdit;
class TPimSpeedButton;

// The controls the windows that ask for a password have in common.

// A box that hides what is typed behind '*', takes any character, moves on with Enter and shows
// black text on `focusBackColor` while it has the focus.
TPimEdit* MakePasswordEdit(const QRect& geometry, const QColor& focusBackColor, QWidget* parent);

// A flat speed button with the standard hover look and `hoverColor` as its hover colour; its
// font is the window's, at `fontPixelSize` when one is given.
TPimSpeedButton* MakeFlatSpeedButton(const QString& caption, const QRect& geometry, const QColor& hoverColor,
                                     std::optional<int> fontPixelSize, QWidget* parent);
