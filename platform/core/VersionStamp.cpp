#include "platform/core/VersionStamp.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QStringView>
#include <algorithm>
#include <cstring>
#include <string_view>

namespace cw::VersionStamp {
namespace {

constexpr int kMostNumbers = 8;
constexpr int kMostDigits = 9;

// The marker alone is followed by the string's end here, not by a version: a program that
// links this reader does not read as stamped twice.
constexpr std::string_view kMarker = CW_VERSION_STAMP("");
// Longest version text: eight numbers of nine digits and their seven dots.
constexpr qsizetype kLongest = kMostNumbers * kMostDigits + kMostNumbers - 1;

QList<quint32> numbersOf(const QString& version) {
    QList<quint32> numbers;
    for (const QStringView part : QStringView(version).split(QLatin1Char('.')))
        numbers.append(part.toUInt());
    return numbers;
}

// The version that follows a marker at `at`, ended by the NUL of its string; empty when the
// bytes there are no stamp.
QString versionAt(std::string_view bytes, size_t at) {
    const size_t start = at + kMarker.size();
    const size_t end = bytes.find('\0', start);
    if (end == std::string_view::npos || end - start > size_t(kLongest))
        return QString();
    const QString text = QString::fromLatin1(bytes.substr(start, end - start));
    return isVersion(text) ? text : QString();
}

} // namespace

bool isVersion(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() > kMostNumbers)
        return false;
    return std::all_of(parts.begin(), parts.end(), [](const QString& part) {
        return !part.isEmpty() && part.size() <= kMostDigits &&
               std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    });
}

int compare(const QString& a, const QString& b) {
    const QList<quint32> x = numbersOf(a);
    const QList<quint32> y = numbersOf(b);
    for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i) {
        const quint32 left = x.value(i, 0);
        const quint32 right = y.value(i, 0);
        if (left != right)
            return left < right ? -1 : 1;
    }
    return 0;
}

Status read(const QString& path, QString* version) {
    version->clear();
    QFile file(path);
    const QString unreadable =
        QStringLiteral("无法读取程序文件“%1”，无法确定它的版本").arg(QDir::toNativeSeparators(path));
    if (!file.open(QIODevice::ReadOnly))
        return Status::error(unreadable);
    const qint64 size = file.size();
    if (size == 0)
        return Status::ok();
    // A mapping reads a program of many megabytes without a copy in memory.
    const uchar* mapped = file.map(0, size);
    if (!mapped)
        return Status::error(unreadable);
    const std::string_view bytes(reinterpret_cast<const char*>(mapped), size_t(size));
    for (size_t at = bytes.find(kMarker); at != std::string_view::npos; at = bytes.find(kMarker, at + 1)) {
        const QString found = versionAt(bytes, at);
        if (found.isEmpty())
            continue;
        if (!version->isEmpty()) {
            version->clear();
            return Status::error(QStringLiteral("程序文件“%1”中有不止一个版本标记，无法确定它的版本")
                                     .arg(QDir::toNativeSeparators(path)));
        }
        *version = found;
    }
    return Status::ok();
}

} // namespace cw::VersionStamp
