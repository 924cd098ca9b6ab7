#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace cw {

// What a window asks of a file dialog.
struct FileDialogRequest {
    enum class Kind { Open, Save, Folder };
    Kind kind = Kind::Open;
    QString caption;
    QString folder; // where the dialog starts; may name a file to propose
    QString filter; // "description|pattern" pairs separated by '|', e.g. "数据文件|*.mdb"
};

// The one way the programs ask a person for a file or folder name. Tests script it as they
// script message boxes: they queue the name the person would choose (an empty name is a
// cancel) and read back what was asked.
class FileDialog final {
public:
    // The chosen path, or empty text when the person cancelled. A save dialog does not ask about
    // overwriting: the window decides what an existing file means.
    static QString getOpenFileName(QWidget* owner, const QString& caption, const QString& folder,
                                   const QString& filter);
    static QString getSaveFileName(QWidget* owner, const QString& caption, const QString& folder,
                                   const QString& filter);
    static QString getExistingDirectory(QWidget* owner, const QString& caption, const QString& folder);

    // Turns the "description|pattern|description|pattern" form into the dialog's filter lines.
    static QString qtFilter(const QString& filter);

    // ---- test seam ----
    // The next dialog answers `path` without showing; empty text answers as a cancel.
    static void setNextFileName(const QString& path);
    // In unattended mode an unscripted dialog is not shown and answers as a cancel.
    static void setUnattended(bool unattended);
    // The dialogs asked for so far (reading them counts as having looked at them).
    static const QList<FileDialogRequest>& asked();
    // Unscripted dialogs that nobody has read back through asked(); reset by the call.
    static int takeUnreadUnscripted();
    static void clearAsked();

    FileDialog() = delete;
};

} // namespace cw
