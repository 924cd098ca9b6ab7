#pragma once

#include "platform/core/Status.h"

#include <QString>

// What 数据恢复 does around replacing the live book: the question before it, naming the chosen
// file and the time it was last written, and a copy of the book it replaces. The copy goes to the
// automatic backup's folder (data\backup) as before-restore-YYYYMMDD-HHMMSS.mdb, a name the
// automatic backup's rotation never removes, so that the person can go back whenever they like.
namespace RestoreBook {

// "当前帐本的全部数据将被替换为“NAME”（保存于 YYYY-MM-DD HH:MM），是否继续？" for the file at
// `source` (its name without the folder, and its time of change in local time).
QString Question(const QString& source);

// Copies the book at `live`, which no connection has open, into the backup folder (made when
// missing) as a consistent, checked copy under a name no file there has yet (a second restore in
// the same second gets "-2", "-3" ... before the extension). `copy` receives the copy's path.
cw::Status KeepCurrentBook(const QString& live, QString* copy);

// What the person is told after a restore that kept the book it replaced at `copy`.
QString RestoredMessage(const QString& copy);

} // namespace RestoreBook
