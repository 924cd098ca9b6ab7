#include "setup/ListSubfolders.h"

#include <QDir>

void ListSubfolders(const QString& folder, QStringList& list) {
    // Empty text would name the working folder here, which is not the folder asked for.
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    if (!dir.exists())
        return;
    list.append(
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted));
}
