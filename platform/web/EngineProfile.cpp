#include "platform/web/EngineProfile.h"

#include "platform/core/AppPaths.h"
#include "platform/web/PaneAddress.h"

#include <QFile>
#include <QMimeDatabase>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <unistd.h>

namespace cw::EngineProfile {

namespace {

constexpr char kScheme[] = "cwpage";
constexpr char kHost[] = "program";

bool isProgramPage(const QUrl& url) {
    return url.scheme() == QLatin1String(kScheme);
}

// `url` under another scheme, host and (decoded) path; its query and fragment stay.
QUrl moved(QUrl url, const QString& scheme, const QString& host, const QString& path) {
    url.setUserInfo(QString());
    url.setPort(-1);
    url.setScheme(scheme);
    url.setHost(host);
    url.setPath(path, QUrl::DecodedMode);
    return url;
}

// Serves the program's pages and what they refer to. A page may name any path, so every
// request is judged again like an address before a file is opened.
class ProgramPageHandler final : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob* job) override {
        if (job->requestMethod() != "GET") {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        const QString folder = AppPaths::appFolder();
        const PaneAddress page = resolvePaneUrl(fromEngineUrl(job->requestUrl(), folder), folder);
        if (!page.shown() || page.url.isEmpty()) {
            job->fail(page.verdict == PaneAddress::Verdict::NotFound
                          ? QWebEngineUrlRequestJob::UrlNotFound
                          : QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        const QString path = page.url.toLocalFile();
        // The engine reads the file on a thread of its own until the job is gone.
        auto* file = new QFile(path);
        if (!file->open(QIODevice::ReadOnly)) {
            delete file;
            job->fail(QWebEngineUrlRequestJob::RequestFailed);
            return;
        }
        QObject::connect(job, &QObject::destroyed, file, &QObject::deleteLater);
        job->reply(QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toUtf8(),
                   file);
    }
};

// Keeps the program's pages and the web apart: a program page loads nothing from elsewhere (no
// picture, script or request that could carry what it shows away), and a web page loads nothing
// of the program's. Whole-page navigations are the pane's to judge.
class RequestGuard final : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
            return;
        if (isProgramPage(info.firstPartyUrl()) != isProgramPage(info.requestUrl()))
            info.block(true);
    }
};

// The browser engine refuses to start its sandbox for the superuser (and it cannot work in
// containers that run everything as root); it reads this setting once, when the first view
// starts the engine, so it is decided before then. A value set from outside is kept.
void prepareSandbox() {
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

// The scheme must be known before the engine starts. It is not a local scheme, so the rules
// for files do not hold back the pages' own stylesheets and pictures; nor may its pages fetch
// one another by script.
void registerProgramScheme() {
    QWebEngineUrlScheme scheme(kScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    QWebEngineUrlScheme::registerScheme(scheme);
}

} // namespace

void prepare() {
    static const bool prepared = [] {
        prepareSandbox();
        registerProgramScheme();
        QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
        profile->installUrlSchemeHandler(kScheme, new ProgramPageHandler(profile));
        profile->setUrlRequestInterceptor(new RequestGuard(profile));
        QWebEngineSettings* settings = profile->settings();
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        return true;
    }();
    (void)prepared;
}

QUrl toEngineUrl(const QUrl& url, const QString& programFolder) {
    if (!url.isLocalFile())
        return url;
    const QString prefix = paneFolderPrefix(programFolder);
    const QString path = url.path(QUrl::FullyDecoded);
    if (prefix.isEmpty() || !path.startsWith(prefix))
        return QUrl();
    return moved(url, QLatin1String(kScheme), QLatin1String(kHost), path.mid(prefix.size() - 1));
}

QUrl fromEngineUrl(const QUrl& url, const QString& programFolder) {
    if (!isProgramPage(url))
        return url;
    // The path is kept as it is (a way out included) so that judging it sees it whole.
    return moved(url, QStringLiteral("file"), QString(),
                 paneFolderPrefix(programFolder) + url.path(QUrl::FullyDecoded).mid(1));
}

} // namespace cw::EngineProfile
