#pragma once

#include <QIcon>
#include <functional>

class QPainter;

// Draws a picture given in a 24 x 24 grid at its normal and its double size: the tool bar's and
// the list pages' pictures alike.
QIcon PaintToolIcon(const std::function<void(QPainter&)>& draw);
