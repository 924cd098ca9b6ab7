/*
 * Keeps one process-wide injected fault that inject() sets and clear() resets. Each check function
 * fails only when the injected fault is of its own kind. The message functions build each error's
 * words around the path, written with the platform's native separators.
 */
#include "platform/core/FileFaults.h"

#include <QDir>

namespace cw::FileFaults {
namespace {
struct Injected {
    Fault fault = Fault::None;
    qint64 afterBytes = 0;
};
Injected& injected() {
    // A function-local static, so every writer and test in the process sees the same injected
    // fault until it is replaced.
    static Injected value;
    return value;
}
} // namespace

void inject(Fault fault, qint64 afterBytes) {
    // Both fields are replaced together; afterBytes matters only to DiskFull.
    injected() = {fault, afterBytes};
}

void clear() {
    injected() = {};
}

Status checkCreate(const QString& path) {
    if (injected().fault == Fault::NoPermission)
        return Status::error(noPermissionMessage(path));
    return Status::ok();
}

Status checkWrite(const QString& path, qint64 written, qint64 size) {
    // With afterBytes 100, a write of 20 after 80 written passes (100 is not past the limit),
    // while one of 20 after 90 fails (110 > 100).
    if (injected().fault == Fault::DiskFull && written + size > injected().afterBytes)
        return Status::error(diskFullMessage(path));
    return Status::ok();
}

Status checkRename(const QString& target) {
    if (injected().fault == Fault::RenameRefused)
        return Status::error(renameRefusedMessage(target));
    return Status::ok();
}

QString diskFullMessage(const QString& path) {
    return QStringLiteral("磁盘空间不足，无法写入文件“%1”").arg(QDir::toNativeSeparators(path));
}

QString noPermissionMessage(const QString& path) {
    return QStringLiteral("没有权限写入文件“%1”").arg(QDir::toNativeSeparators(path));
}

QString renameRefusedMessage(const QString& path) {
    return QStringLiteral("无法替换文件“%1”").arg(QDir::toNativeSeparators(path));
}

} // namespace cw::FileFaults
