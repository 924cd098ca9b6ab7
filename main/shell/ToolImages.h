#pragma once

#include <QIcon>
#include <QList>

// The nine pictures of the main window's tool bar, for the buttons from left to right: cash,
// bank, investment, loan, overview, events, backup, exit, search. They follow the positions of the
// starter database's tool bar rows; another order of rows keeps the pictures by position.
QList<QIcon> ToolImages();
