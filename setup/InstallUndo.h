#pragma once

#include "platform/core/Status.h"

#include <QList>
#include <QString>
#include <QStringList>

// What one run of the file copy changed on the disk, so that a run that stops half way (a
// damaged package, a full disk) can be taken back: files it wrote where there were none go,
// folders it made go again once empty, and each file of an earlier installation that it
// replaced is put back as it was (the same file, its times and permissions). Until the run is
// kept, a replaced file stays on the disk under a second, hidden name beside it.
class InstallUndo final {
public:
    InstallUndo() = default;
    InstallUndo(const InstallUndo&) = delete;
    InstallUndo& operator=(const InstallUndo&) = delete;
    // Takes back whatever was not kept.
    ~InstallUndo();

    // Creates `folder` with its missing parents, remembering those this run made.
    void makeFolder(const QString& folder);
    // Called before a file is written at `target`: an existing file there is kept aside. An
    // error when it cannot be, and then nothing may be written there.
    cw::Status beforeWriting(const QString& target);
    // Called once a file has been written whole at `target`.
    void written(const QString& target);

    // Puts everything back as it was before the run.
    void takeBack();
    // The run is done: the files kept aside are dropped.
    void keep();

private:
    struct Replaced {
        QString target;
        QString aside;
        bool linked = false;  // the old file is still at `target` too, until written over
        bool written = false; // the new file is in place
    };
    Replaced* replacedAt(const QString& target);

    QList<Replaced> m_replaced;
    QStringList m_created; // files that did not exist before
    QStringList m_folders; // in the order they were made
};
