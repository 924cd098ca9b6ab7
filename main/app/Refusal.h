#pragma once

#include "platform/core/Status.h"

#include <QString>

class QWidget;

// The one route by which a window tells a person that something they asked for was refused.

// The words of a refusal: its own, or, for a data set that refused by its kind alone (not open,
// not writable, the row gone), the program's words for that kind. Empty for success and for a
// refusal that has nothing to tell (a blank statement).
QString RefusalText(const cw::Status& status);

// Tells `status` once, in the program's error box owned by and centred on `owner`, the window that
// asked: "SQL执行错误！" over a statement that failed, "错误" otherwise. Nothing for success or a
// refusal without words. Answers whether it was a success.
bool TellRefusal(const cw::Status& status, QWidget* owner);
