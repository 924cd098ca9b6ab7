#include "platform/web/engine/EngineProfile.h"

#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <unistd.h>

namespace cw::EngineProfile {

namespace {

// Whole-page navigations are the pane's to judge; everything a page loads besides (pictures,
// scripts, frames' parts, requests) must not come from the computer's files.
class RequestGuard final : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
            return;
        if (info.requestUrl().isLocalFile())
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

} // namespace

void prepare() {
    static const bool prepared = [] {
        prepareSandbox();
        // The engine's views draw through OpenGL; a program that links the engine from the start
        // has this chosen before its application object exists, one that loads it later chooses
        // it before the first view.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
        profile->setUrlRequestInterceptor(new RequestGuard(profile));
        QWebEngineSettings* settings = profile->settings();
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        return true;
    }();
    (void)prepared;
}

} // namespace cw::EngineProfile
