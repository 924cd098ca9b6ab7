#pragma once

#include <QString>

class QWidget;

// The program's own message boxes. `kind` 0, 1, 2 give the captions "提示" ("询问" when asking),
// "警告", "错误" with their icons; any other kind an empty caption and the information icon.
// A non-empty `caption` replaces the kind's. Without an owner the box belongs to the application.
void MsgInfo(const QString& text, int kind, const QString& caption = QString(), QWidget* owner = nullptr);
// True exactly when the person answers Yes.
bool MsgAsk(const QString& text, int kind, const QString& caption = QString(), QWidget* owner = nullptr);
// MsgAsk for a question whose 是 loses data: the box opens with 否 as its default answer.
bool MsgAskDefaultNo(const QString& text, int kind, QWidget* owner = nullptr);
