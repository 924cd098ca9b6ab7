/*
 * Builds the download addresses. The release address comes from update.ini when it holds a usable
 * http or https address, otherwise from the product site. The signature and statement addresses
 * append a suffix to the release's path.
 */
#include "updater/UpdateAddress.h"

#include <QFileInfo>
#include <QSettings>

namespace UpdateAddress {
namespace {
const QString kProgramName = QStringLiteral("tallyo.exe");

QUrl withSuffix(const QUrl& release, const QString& suffix) {
    QUrl url = release;
    // Only the path changes, so the host, port and query of the release address carry over.
    url.setPath(release.path() + suffix);
    return url;
}
} // namespace

QUrl productSite() {
    return QUrl(QStringLiteral("http://www.cashwren.com/") + kProgramName);
}

QUrl forFolder(const QString& updaterFolder) {
    // The folder already ends with its separator, so plain concatenation gives the file's path.
    const QString iniPath = updaterFolder + QStringLiteral("update.ini");
    if (!QFileInfo::exists(iniPath))
        return productSite();
    const QSettings ini(iniPath, QSettings::IniFormat);
    QUrl url(ini.value(QStringLiteral("Update/Url")).toString().trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return productSite();
    // A path such as "/updates/" gains the program's file name; an empty path first gets "/".
    if (url.path().isEmpty() || url.path().endsWith(QLatin1Char('/')))
        url.setPath(url.path() + (url.path().isEmpty() ? QStringLiteral("/") : QString()) + kProgramName);
    return url;
}

QUrl signatureOf(const QUrl& release) {
    return withSuffix(release, QStringLiteral(".sig"));
}

QUrl statementOf(const QUrl& release) {
    return withSuffix(release, QStringLiteral(".release"));
}

} // namespace UpdateAddress
