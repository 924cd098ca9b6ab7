#pragma once

#include <QIcon>
#include <QList>
#include <functional>

class QPainter;

// The nine pictures of the main window's tool bar, for the buttons from left to right: cash,
// bank, investment, loan, overview, events, backup, exit, search. They follow the positions of the
// starter database's tool bar rows; another order of rows keeps the pictures by position.
QList<QIcon> ToolImages();

// Draws a picture given in a 24 x 24 grid at its normal and its double size.
QIcon PaintToolIcon(const std::function<void(QPainter&)>& draw);
