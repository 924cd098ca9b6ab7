#pragma once

#include <QString>
#include <QStringList>

// Appends the names (not paths) of the folder's immediate subfolders, hidden ones included, in
// the order the file system gives them. A trailing separator on the folder is ignored; a folder
// that is empty text, does not exist or cannot be read adds nothing.
void ListSubfolders(const QString& folder, QStringList& list);
