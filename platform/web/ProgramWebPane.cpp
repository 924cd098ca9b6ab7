#include "platform/web/ProgramWebPane.h"

#include "platform/core/AppPaths.h"
#include "platform/web/EngineLoader.h"
#include "platform/web/PaneAddress.h"

#include <QStackedLayout>
#include <QUrl>

namespace cw {

ProgramWebPane::ProgramWebPane(QWidget* parent) : PlainWebPane(parent) {}

bool ProgramWebPane::engineShown() const {
    return m_engine && m_views->currentWidget() == m_engine->widget();
}

QString ProgramWebPane::currentAddress() const {
    return engineShown() ? m_engine->url().toString() : PlainWebPane::currentAddress();
}

bool ProgramWebPane::makeEngineView(const QUrl& url) {
    if (m_engine)
        return true;
    QString why;
    EngineLibrary* library = loadEngineLibrary(&why);
    if (!library) {
        PlainWebPane::blank();
        emit refused(QStringLiteral("无法打开网页“%1”：本程序的浏览器组件无法载入（%2）。")
                         .arg(url.toDisplayString(), why));
        return false;
    }
    m_engine = library->createView(this, this);
    m_views->addWidget(m_engine->widget());
    return true;
}

void ProgramWebPane::loadWebPage(const QUrl& url) {
    if (!makeEngineView(url))
        return;
    // Moving to an anchor of the page already shown only scrolls it: the engine announces
    // neither the navigation nor its end, so the pane does, as for any other page.
    const QUrl shown = engineShown() ? m_engine->url() : QUrl();
    const bool sameDocument = url.hasFragment() && !shown.isEmpty() &&
                              url.adjusted(QUrl::RemoveFragment) == shown.adjusted(QUrl::RemoveFragment);
    m_views->setCurrentWidget(m_engine->widget());
    setFocusProxy(m_engine->widget());
    m_engine->load(url);
    if (sameDocument) {
        emit beforeNavigate(url.toString());
        emit documentComplete(url.toString());
    }
}

void ProgramWebPane::leaveWebPage() {
    if (!engineShown())
        return;
    m_views->setCurrentIndex(0);
    setFocusProxy(m_views->currentWidget());
    // The web page stops (its scripts, its sounds) while the pane shows something else.
    m_engine->load(QUrl());
}

bool ProgramWebPane::admits(const QUrl& url, bool isMainFrame) {
    const PaneAddress page = resolvePaneUrl(url, AppPaths::appFolder());
    if (!page.shown()) {
        if (isMainFrame)
            emit refused(page.reason);
        return false;
    }
    if (!isWebAddress(page.url)) {
        // Never the engine's: a local page (or the empty one) a web page goes to is shown by the
        // text view, once the engine has let go of this request.
        if (isMainFrame)
            QMetaObject::invokeMethod(
                this, [this, target = page.url] { loadLocalPage(target); }, Qt::QueuedConnection);
        return false;
    }
    if (isMainFrame && engineShown())
        emit beforeNavigate(url.toString());
    return isMainFrame ? engineShown() : true;
}

void ProgramWebPane::loadEnded(const QUrl& url) {
    if (engineShown() && !url.isEmpty())
        emit documentComplete(url.toString());
}

} // namespace cw
