#pragma once

#include <QIcon>
#include <QList>

// The pictures of the list pages' tool bars and display menus, by index: 0 add, 1 change,
// 2 save, 3 cancel, 4 delete, 5 display, 6 list, 7 choose a date.
QList<QIcon> ListImages();
