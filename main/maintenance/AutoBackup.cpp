#include "main/maintenance/AutoBackup.h"

#include "main/app/AppFolder.h"
#include "main/app/DatabaseSchema.h"
#include "main/app/MessageBoxes.h"
#include "main/app/Settings.h"
#include "main/app/uDm.h"
#include "platform/core/AppPaths.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Clock.h"
#include "platform/core/FileFaults.h"
#include "platform/core/FileLock.h"
#include "platform/data/DatabaseFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>

namespace AutoBackup {
namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

QString statePath() {
    return AppFolder() + cw::AppPaths::localPath(QStringLiteral("data\\autobackup.state"));
}

struct State {
    QString copy;            // file name of the last copy in folder(), checked or not
    QString stamp;           // what the database file looked like when it was made
    QString failure;         // a message not yet told
    int keep = kDefaultKeep; // the number to keep when that copy was made
};

State readState() {
    QFile file(statePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A file that cannot be read back only costs one more copy.
    const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
    return {json.value(QLatin1String("copy")).toString(), json.value(QLatin1String("stamp")).toString(),
            json.value(QLatin1String("failure")).toString(),
            json.value(QLatin1String("keep")).toInt(kDefaultKeep)};
}

// Best effort: when even this small file cannot be written, the copy is tried again at the next
// end anyway, since the copy remembered is still the older one.
void writeState(const State& state) {
    const QJsonObject json{{QLatin1String("copy"), state.copy},
                           {QLatin1String("stamp"), state.stamp},
                           {QLatin1String("failure"), state.failure},
                           {QLatin1String("keep"), state.keep}};
    (void)cw::AtomicFile::writeAll(statePath(), QJsonDocument(json).toJson());
}

// What the database file looks like: the engine's change counter, its size and its time of
// change. A file put in place by a restore or a compaction differs in at least one of them.
QString stampOf(const QString& database) {
    quint32 counter = 0;
    if (!cw::data::DatabaseFile::readChangeCounter(database, &counter))
        return QString();
    const QFileInfo info(database);
    return QStringLiteral("%1/%2/%3")
        .arg(counter)
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch());
}

// The names of the copies this feature makes, and no other file of the folder.
const QRegularExpression& copyName() {
    static const QRegularExpression pattern(QStringLiteral("^main-(\\d{8}-\\d{6})(?:-(\\d+))?\\.mdb$"));
    return pattern;
}

// What a copy is called from the end that made it until a start has checked it.
QString unchecked(const QString& name) {
    return name + QLatin1String(".unchecked");
}

// Newer copies first: by time, then by the number added within one second.
bool newerFirst(const QString& a, const QString& b) {
    const QRegularExpressionMatch x = copyName().match(a);
    const QRegularExpressionMatch y = copyName().match(b);
    if (x.captured(1) != y.captured(1))
        return x.captured(1) > y.captured(1);
    const int nx = x.captured(2).isEmpty() ? 1 : x.captured(2).toInt();
    const int ny = y.captured(2).isEmpty() ? 1 : y.captured(2).toInt();
    return nx > ny;
}

// A name that no file of the folder has, checked or not: two ends within one second must not
// share a copy.
QString freshName() {
    const QString base =
        QStringLiteral("main-") + cw::Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base + QStringLiteral(".mdb");
    for (int n = 2; QFileInfo::exists(folder() + name) || QFileInfo::exists(folder() + unchecked(name)); ++n)
        name = QStringLiteral("%1-%2.mdb").arg(base).arg(n);
    return name;
}

cw::Status makeCopy(const QString& database, QString* name) {
    if (!QFileInfo(folder()).isDir()) {
        if (cw::Status s = cw::FileFaults::checkCreate(folder()); !s)
            return s;
        if (!QDir().mkpath(folder()))
            return cw::Status::error(QStringLiteral("无法建立这个文件夹。"));
    }
    *name = freshName();
    return cw::data::DatabaseFile::snapshot(database, folder() + unchecked(*name));
}

QString failureMessage(const QString& reason) {
    return QStringLiteral("上次退出时，数据没能自动备份到文件夹“%1”：%2\n数据文件和以前的备份都没有改动，"
                          "下次正常退出时程序会再备份一次。")
        .arg(shown(folder()), reason);
}

// Removes the oldest copies so that `keep` remain, `made` among them. A message naming the
// copies that could not be removed, or an empty text.
QString rotate(int keep, const QString& made) {
    QStringList copies = QDir(folder()).entryList(QDir::Files);
    copies.removeIf([&](const QString& name) { return name == made || !copyName().match(name).hasMatch(); });
    std::sort(copies.begin(), copies.end(), newerFirst);
    QStringList stuck;
    for (qsizetype i = copies.size() - 1; i >= keep - 1 && i >= 0; --i) {
        if (!QFile::remove(folder() + copies[i]))
            stuck << copies[i];
    }
    if (stuck.isEmpty())
        return QString();
    return QStringLiteral(
               "上次退出时，数据已自动备份到文件夹“%1”，但较早的备份文件 %2 无法删除，请检查该文件夹。")
        .arg(shown(folder()), stuck.join(QStringLiteral("、")));
}

// The names the copies still waiting for their check will have, oldest first.
QStringList uncheckedCopies() {
    const QString suffix = unchecked(QString());
    QStringList names;
    for (const QString& file : QDir(folder()).entryList(QDir::Files)) {
        if (!file.endsWith(suffix))
            continue;
        const QString name = file.chopped(suffix.size());
        if (copyName().match(name).hasMatch())
            names << name;
    }
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return newerFirst(b, a); });
    return names;
}

// Checks a copy as a restore source is checked and, synced to the disk, gives it its name. A copy
// that fails is removed: it would only stand in the way of a good one.
cw::Status settle(const QString& name) {
    const QString waiting = folder() + unchecked(name);
    cw::Status settled = cw::data::DatabaseFile::validate(waiting, ProgramSchema());
    if (settled)
        settled = cw::AtomicFile::moveOver(waiting, folder() + name);
    if (!settled)
        QFile::remove(waiting);
    return settled;
}

} // namespace

int keepFromText(const QString& text) {
    bool number = false;
    const int keep = text.trimmed().toInt(&number);
    return number && keep >= 0 ? keep : kDefaultKeep;
}

int keepSetting(cw::Status* refused) {
    return keepFromText(Settings::value(QStringLiteral("AutoBackupKeep"), QString(), refused));
}

QString folder() {
    return AppFolder() + cw::AppPaths::localPath(QStringLiteral("data\\backup\\"));
}

Outcome atExit(int keep) {
    if (keep <= 0)
        return Outcome::Off;
    const QString database = Tfmdm::databasePath();
    State state = readState();
    // Taken before the copy: a write by another instance meanwhile makes the next end copy again.
    const QString stamp = stampOf(database);
    if (!stamp.isEmpty() && stamp == state.stamp && !state.copy.isEmpty() &&
        (QFileInfo::exists(folder() + state.copy) || QFileInfo::exists(folder() + unchecked(state.copy))))
        return Outcome::Unchanged;

    QString name;
    if (const cw::Status made = makeCopy(database, &name); !made) {
        state.failure = failureMessage(made.message());
        writeState(state);
        return Outcome::Failed;
    }
    state.copy = name;
    state.stamp = stamp;
    state.keep = keep;
    writeState(state);
    return Outcome::Made;
}

void checkNewCopies() {
    // Two programs started at once would check the same copies: the second leaves them to the
    // first, and lists them only under the lock, or it would find the first one's work gone.
    cw::FileLock lock;
    if (!lock.tryLock(folder(), cw::FileLock::Mode::Exclusive))
        return;
    const QStringList names = uncheckedCopies();
    if (names.isEmpty())
        return;
    State state = readState();
    QStringList settled;
    QStringList told;
    if (!state.failure.isEmpty())
        told << state.failure;
    for (const QString& name : names) {
        if (const cw::Status s = settle(name); s)
            settled << name;
        else
            told << failureMessage(s.message());
    }
    if (!settled.isEmpty()) {
        const QString made = settled.contains(state.copy) ? state.copy : settled.last();
        if (const QString stuck = rotate(state.keep, made); !stuck.isEmpty())
            told << stuck;
    }
    state.failure = told.join(QStringLiteral("\n\n"));
    writeState(state);
}

QString takeFailure() {
    State state = readState();
    const QString failure = state.failure;
    if (!failure.isEmpty()) {
        state.failure.clear();
        writeState(state);
    }
    return failure;
}

void reportFailure() {
    if (const QString failure = takeFailure(); !failure.isEmpty())
        MsgInfo(failure, 1);
}

} // namespace AutoBackup
