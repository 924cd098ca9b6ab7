// The web panes' address check, on the input as an address of its own and as a local page's path
// under the program's folder (as a book row with loc set gives it), and on the engine's round
// trip through the program's scheme. A page shown must be a file inside the folder after its
// links are followed, or a web page over http or https; a reason must be one short line.
#include "platform/web/EngineProfile.h"
#include "platform/web/PaneAddress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QTemporaryDir* world = nullptr;

QString programFolder() {
    return world->filePath(QStringLiteral("app"));
}

void check(bool holds) {
    if (!holds)
        std::abort();
}

bool isInside(const QString& path, const QString& folder) {
    return path.startsWith(folder + QLatin1Char('/'));
}

void checkShown(const QUrl& url) {
    if (url.isEmpty())
        return;
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
        check(!url.host().isEmpty());
        return;
    }
    check(url.scheme() == QLatin1String("file") && url.host().isEmpty());
    const QString path = url.path(QUrl::FullyDecoded);
    check(!path.contains(QChar(0)) && path == QDir::cleanPath(path) && isInside(path, programFolder()));
    const QFileInfo file(path);
    check(file.isFile() && isInside(file.canonicalFilePath(), QFileInfo(programFolder()).canonicalFilePath()));
    // The engine asks for the page under the program's scheme and judges it again on the way
    // back: the same page, with the same query and fragment.
    const QUrl back = cw::EngineProfile::fromEngineUrl(cw::EngineProfile::toEngineUrl(url, programFolder()),
                                                       programFolder());
    const cw::PaneAddress again = cw::resolvePaneUrl(back, programFolder());
    check(again.shown() && again.url == url);
}

void checkResult(const cw::PaneAddress& result) {
    if (result.shown()) {
        check(result.reason.isEmpty());
        checkShown(result.url);
        return;
    }
    check(!result.reason.isEmpty() && result.reason.size() < 200);
    for (const uint c : result.reason.toUcs4())
        check(QChar::isPrint(c));
    if (result.verdict == cw::PaneAddress::Verdict::Refused)
        check(result.url.isEmpty());
}

} // namespace

// The program's folder holds a page, a folder and links out; a secret lies beside it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    world = new QTemporaryDir;
    QDir dir(world->path());
    if (!world->isValid() || !dir.mkpath(QStringLiteral("app/pages/sub")) || !dir.mkpath(QStringLiteral("outside")))
        return 1;
    for (const QString& name : {QStringLiteral("app/pages/a.html"), QStringLiteral("outside/secret.html")}) {
        QFile file(world->filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
    }
    QFile::link(world->filePath(QStringLiteral("outside/secret.html")),
                world->filePath(QStringLiteral("app/pages/out.html")));
    QFile::link(world->filePath(QStringLiteral("outside")), world->filePath(QStringLiteral("app/pages/outdir")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    checkResult(cw::resolvePaneAddress(text, programFolder()));
    checkResult(cw::resolvePaneAddress(QStringLiteral("file://") + programFolder() + QLatin1Char('/') + text,
                                       programFolder()));
    checkResult(cw::resolvePaneUrl(QUrl(text), programFolder()));
    return 0;
}
