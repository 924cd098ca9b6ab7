#include "platform/web/WebEnginePane.h"

#include "platform/core/AppPaths.h"
#include "platform/web/EngineProfile.h"
#include "platform/web/PaneAddress.h"

#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>

namespace cw {

namespace {

const QUrl& emptyPage() {
    static const QUrl url(QStringLiteral("about:blank"));
    return url;
}

// The engine's own empty documents, which hold nothing to judge.
bool isEmptyDocument(const QUrl& url) {
    return url == emptyPage() || url == QUrl(QStringLiteral("about:srcdoc"));
}

QString shownAddress(const QUrl& url) {
    if (url.isEmpty() || url == emptyPage())
        return QString();
    return EngineProfile::fromEngineUrl(url, AppPaths::appFolder()).toString();
}

// Asks the pane about every page a frame is going to load, whoever asked for it (the program,
// a link the person followed, a script or a redirect).
class Page final : public QWebEnginePage {
public:
    using Judge = std::function<bool(const QUrl& url, bool isMainFrame)>;
    Page(Judge judge, QObject* parent) : QWebEnginePage(parent), m_judge(std::move(judge)) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        return m_judge(url, isMainFrame);
    }

private:
    Judge m_judge;
};

} // namespace

WebEnginePane::WebEnginePane(QWidget* parent) : WebPane(parent) {
    EngineProfile::prepare();
    m_view = new QWebEngineView(this);
    auto* page =
        new Page([this](const QUrl& url, bool isMainFrame) { return admits(url, isMainFrame); }, m_view);
    m_view->setPage(page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // Every end of a load counts, a failed or interrupted one too; the empty pages shown for
    // refused addresses are told by their own address, as another load may already follow.
    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
            return;
        if (m_blanks > 0 && isEmptyDocument(info.url())) {
            --m_blanks;
            return;
        }
        emit documentComplete(shownAddress(m_view->url()));
    });
}

bool WebEnginePane::admits(const QUrl& url, bool isMainFrame) {
    if (isEmptyDocument(url)) {
        if (isMainFrame && m_blanks == 0)
            emit beforeNavigate(QString());
        return true;
    }
    const QString folder = AppPaths::appFolder();
    const PaneAddress page = resolvePaneUrl(EngineProfile::fromEngineUrl(url, folder), folder);
    if (!page.shown()) {
        if (isMainFrame)
            emit refused(page.reason);
        return false;
    }
    if (isMainFrame)
        emit beforeNavigate(shownAddress(url));
    return true;
}

void WebEnginePane::load(const QUrl& url) {
    const QUrl target = url.isEmpty() ? emptyPage() : EngineProfile::toEngineUrl(url, AppPaths::appFolder());
    // Moving to an anchor of the page already shown only scrolls it: the engine announces
    // neither the navigation nor its end, so the pane does, as for any other page.
    const bool sameDocument =
        target.hasFragment() && !m_view->url().isEmpty() &&
        target.adjusted(QUrl::RemoveFragment) == m_view->url().adjusted(QUrl::RemoveFragment);
    m_view->setUrl(target.isEmpty() ? emptyPage() : target);
    if (sameDocument) {
        emit beforeNavigate(shownAddress(target));
        emit documentComplete(shownAddress(target));
    }
}

void WebEnginePane::blank() {
    ++m_blanks;
    m_view->setUrl(emptyPage());
}

QString WebEnginePane::currentAddress() const {
    return shownAddress(m_view->url());
}

} // namespace cw
