/*
 * Shows local pages in a text view held in a stacked layout, and announces each load at once with
 * beforeNavigate and then documentComplete. load sends http and https addresses to loadWebPage,
 * which here only announces them over an emptied view, and everything else to loadLocalPage. Links
 * from the view are judged again; a refused one emits its reason.
 */
#include "platform/web/PlainWebPane.h"

#include "platform/core/AppPaths.h"
#include "platform/web/LocalPageView.h"
#include "platform/web/PaneAddress.h"

#include <QStackedLayout>
#include <QUrl>

namespace cw {

PlainWebPane::PlainWebPane(QWidget* parent)
    : WebPane(parent), m_views(new QStackedLayout(this)), m_local(new LocalPageView(this)) {
    m_views->setContentsMargins(0, 0, 0, 0);
    // Added first, the text view is index 0, the view a subclass returns to when it leaves a web
    // page.
    m_views->addWidget(m_local);
    setFocusProxy(m_local);
    connect(m_local, &LocalPageView::linkChosen, this, &PlainWebPane::follow);
}

void PlainWebPane::load(const QUrl& url) {
    if (isWebAddress(url))
        loadWebPage(url);
    else
        loadLocalPage(url);
}

void PlainWebPane::loadLocalPage(const QUrl& url) {
    leaveWebPage();
    // The empty page is announced as the empty address.
    m_address = url.isEmpty() ? QString() : url.toString();
    emit beforeNavigate(m_address);
    if (url.isEmpty()) {
        m_local->clear();
    } else {
        m_local->setSource(url);
        // The view's own way back (Alt+Left, Backspace) would go to a page without telling.
        m_local->clearHistory();
    }
    emit documentComplete(m_address);
}

void PlainWebPane::loadWebPage(const QUrl& url) {
    m_address = url.toString();
    emit beforeNavigate(m_address);
    m_local->clear();
    emit documentComplete(m_address);
}

void PlainWebPane::blank() {
    leaveWebPage();
    m_address.clear();
    m_local->clear();
}

void PlainWebPane::follow(const QUrl& url) {
    const PaneAddress page = resolvePaneUrl(url, AppPaths::appFolder());
    if (page.shown())
        load(page.url);
    else
        emit refused(page.reason);
}

} // namespace cw
