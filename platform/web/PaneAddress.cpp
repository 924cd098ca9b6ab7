#include "platform/web/PaneAddress.h"

#include <QDir>
#include <QFileInfo>

namespace cw {

namespace {

// Long enough to recognise an address, short enough for one line of a status bar.
constexpr qsizetype kLongestName = 80;

// The address as it appears in a reason: one line, cut short when long (whole characters only).
QString nameOf(const QString& address) {
    QList<uint> characters = address.toUcs4();
    for (uint& c : characters) {
        if (!QChar::isPrint(c))
            c = ' ';
    }
    if (characters.size() <= kLongestName)
        return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()),
                                 characters.size());
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), kLongestName - 1) +
           QChar(0x2026);
}

PaneAddress shown(const QUrl& url) {
    return {PaneAddress::Verdict::Shown, url, QString()};
}

PaneAddress refused(const QString& reason) {
    return {PaneAddress::Verdict::Refused, QUrl(), reason};
}

PaneAddress refusedOutside(const QString& name) {
    return refused(QStringLiteral("已拒绝打开“%1”：本地页面只能来自本程序的文件夹。").arg(name));
}

PaneAddress refusedInvalid(const QString& name) {
    return refused(QStringLiteral("已拒绝打开“%1”：这不是有效的网页地址。").arg(name));
}

PaneAddress notFound(const QUrl& page, const QString& name) {
    return {PaneAddress::Verdict::NotFound, page, QStringLiteral("找不到页面“%1”。").arg(name)};
}

bool isInside(const QString& path, const QString& prefix) {
    return !prefix.isEmpty() && path.size() > prefix.size() && path.startsWith(prefix);
}

// A local page: the decoded path decides, so that "%2E%2E" or "%2F" cannot hide a way out, and
// the page loaded is the plain path that was judged, never the address as written.
PaneAddress localPage(const QUrl& url, const QString& name, const QString& programFolder) {
    const QString path = url.path(QUrl::FullyDecoded);
    // A host is a network name; a relative path has no place to start from; a NUL would cut the
    // name where the file system reads it.
    if (!url.host().isEmpty() || !path.startsWith(QLatin1Char('/')) || path.contains(QChar(0)))
        return refusedOutside(name);
    const QString plain = QDir::cleanPath(path);
    const QString prefix = paneFolderPrefix(programFolder);
    if (!isInside(plain, prefix))
        return refusedOutside(name);

    QUrl page = QUrl::fromLocalFile(plain);
    if (url.hasQuery())
        page.setQuery(url.query(QUrl::FullyEncoded));
    if (url.hasFragment())
        page.setFragment(url.fragment(QUrl::FullyEncoded));
    const QFileInfo file(plain);
    if (!file.exists())
        return notFound(page, name);
    // A symbolic link on the way may lead out of the folder (which may itself be reached
    // through one).
    if (!isInside(file.canonicalFilePath(), paneFolderPrefix(QFileInfo(prefix).canonicalFilePath())))
        return refusedOutside(name);
    if (!file.isFile())
        return notFound(page, name);
    return shown(page);
}

PaneAddress judge(const QUrl& url, const QString& name, const QString& programFolder) {
    if (url.isEmpty())
        return shown(QUrl());
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("file"))
        return localPage(url, name, programFolder);
    if (isWebAddress(url)) {
        if (!url.isValid() || url.host().isEmpty())
            return refusedInvalid(name);
        return shown(url);
    }
    return refused(
        QStringLiteral("已拒绝打开“%1”：只能打开本程序文件夹中的页面或 http、https 网页。").arg(name));
}

} // namespace

QString paneFolderPrefix(const QString& folder) {
    if (folder.isEmpty())
        return QString();
    const QString plain = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    return plain.endsWith(QLatin1Char('/')) ? plain : plain + QLatin1Char('/');
}

PaneAddress resolvePaneAddress(const QString& address, const QString& programFolder) {
    QString text = address.trimmed();
    if (text.isEmpty())
        return shown(QUrl());
    if (text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QUrl url(text, QUrl::TolerantMode);
    if (url.scheme().isEmpty())
        url = QUrl::fromUserInput(text);
    const QString name = nameOf(text);
    // Text that makes no address at all must not pass for the empty one.
    if (url.isEmpty() || !url.isValid())
        return refusedInvalid(name);
    return judge(url, name, programFolder);
}

bool isWebAddress(const QUrl& url) {
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

PaneAddress resolvePaneUrl(const QUrl& url, const QString& programFolder) {
    return judge(url, nameOf(url.toString()), programFolder);
}

} // namespace cw
