/*
 * Wraps a QWebEngineView whose page asks the host, through admits(), about every navigation except
 * the engine's own empty documents, and tells the host each time a load ends. The empty page is an
 * empty QUrl on the host's side: load() turns it into about:blank, and url() turns the engine's
 * empty documents back into it.
 */
#include "platform/web/engine/EnginePageView.h"

#include "platform/web/engine/EngineProfile.h"

#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace cw {

namespace {

const QUrl& emptyPage() {
    static const QUrl url(QStringLiteral("about:blank"));
    return url;
}

// The engine's own empty documents, which hold nothing to judge.
bool isEmptyDocument(const QUrl& url) {
    // about:srcdoc is what the engine names a frame filled from its srcdoc attribute.
    return url.isEmpty() || url == emptyPage() || url == QUrl(QStringLiteral("about:srcdoc"));
}

class Page final : public QWebEnginePage {
public:
    Page(EngineViewHost* host, QObject* parent) : QWebEnginePage(parent), m_host(host) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        return isEmptyDocument(url) || m_host->admits(url, isMainFrame);
    }

private:
    EngineViewHost* m_host;
};

} // namespace

EnginePageView::EnginePageView(EngineViewHost* host, QWidget* parent) : QWidget(parent), m_host(host) {
    // Must come before the first QWebEngineView, because the engine reads the sandbox and graphics
    // settings when it starts.
    EngineProfile::prepare();
    m_view = new QWebEngineView(this);
    auto* page = new Page(host, m_view);
    m_view->setPage(page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // Every end of a load counts, a failed or interrupted one too.
    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        // Succeeded, failed and stopped statuses all report, so the host's count of pending loads
        // always comes back down.
        if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus)
            m_host->loadEnded(url());
    });
}

void EnginePageView::load(const QUrl& url) {
    m_view->setUrl(url.isEmpty() ? emptyPage() : url);
}

QUrl EnginePageView::url() const {
    const QUrl shown = m_view->url();
    // Mapping about:blank back to empty is what makes currentAddress() empty for the empty page.
    return isEmptyDocument(shown) ? QUrl() : shown;
}

} // namespace cw
