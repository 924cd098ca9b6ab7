/*
 * Routes the three dialog kinds through ask(), which records each request in a process-wide
 * script. It then answers with the oldest queued name, or with a cancel in unattended mode, and
 * only otherwise shows the toolkit's dialog. Tests fill the queue with setNextFileName, read the
 * requests through asked(), and use takeUnreadUnscripted to find unattended cancels that nobody
 * checked.
 */
#include "platform/widgets/FileDialog.h"

#include <QFileDialog>
#include <deque>

namespace cw {
namespace {

struct Script {
    std::deque<QString> answers;
    QList<FileDialogRequest> asked;
    bool unattended = false;
    // Counts dialogs answered as a cancel in unattended mode since the last asked() or
    // takeUnreadUnscripted().
    int unreadUnscripted = 0;
};

Script& script() {
    static Script s;
    return s;
}

QString ask(const FileDialogRequest& request, QWidget* owner) {
    Script& s = script();
    // Every request is recorded, including the ones answered from the queue.
    s.asked.append(request);
    // Queued answers win even when unattended is off, and are used in the order they were pushed.
    if (!s.answers.empty()) {
        const QString answer = s.answers.front();
        s.answers.pop_front();
        return answer;
    }
    if (s.unattended) {
        ++s.unreadUnscripted;
        return QString();
    }
    switch (request.kind) {
    case FileDialogRequest::Kind::Open:
        return QFileDialog::getOpenFileName(owner, request.caption, request.folder,
                                            FileDialog::qtFilter(request.filter));
    case FileDialogRequest::Kind::Save:
        return QFileDialog::getSaveFileName(owner, request.caption, request.folder,
                                            FileDialog::qtFilter(request.filter), nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    case FileDialogRequest::Kind::Folder:
        return QFileDialog::getExistingDirectory(owner, request.caption, request.folder);
    }
    return QString();
}

} // namespace

QString FileDialog::getOpenFileName(QWidget* owner, const QString& caption, const QString& folder,
                                    const QString& filter) {
    return ask({FileDialogRequest::Kind::Open, caption, folder, filter}, owner);
}

QString FileDialog::getSaveFileName(QWidget* owner, const QString& caption, const QString& folder,
                                    const QString& filter) {
    return ask({FileDialogRequest::Kind::Save, caption, folder, filter}, owner);
}

QString FileDialog::getExistingDirectory(QWidget* owner, const QString& caption, const QString& folder) {
    return ask({FileDialogRequest::Kind::Folder, caption, folder, QString()}, owner);
}

QString FileDialog::qtFilter(const QString& filter) {
    // For example "数据文件|*.mdb;*.accdb|所有文件|*.*" gives "数据文件 (*.mdb *.accdb);;所有文件 (*.*)". A
    // trailing description without a pattern is dropped, and an empty filter gives empty text.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList lines;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        lines << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return lines.join(QStringLiteral(";;"));
}

void FileDialog::setNextFileName(const QString& path) {
    script().answers.push_back(path);
}

void FileDialog::setUnattended(bool unattended) {
    script().unattended = unattended;
}

const QList<FileDialogRequest>& FileDialog::asked() {
    // Reading the list counts as looking at every unscripted cancel so far.
    script().unreadUnscripted = 0;
    return script().asked;
}

int FileDialog::takeUnreadUnscripted() {
    return std::exchange(script().unreadUnscripted, 0);
}

void FileDialog::clearAsked() {
    // Queued answers go too; the unattended flag and the unread count stay as they were.
    script().asked.clear();
    script().answers.clear();
}

} // namespace cw
