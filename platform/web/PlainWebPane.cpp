#include "platform/web/PlainWebPane.h"

#include "platform/core/AppPaths.h"
#include "platform/web/PaneAddress.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace cw {

PlainWebPane::PlainWebPane(QWidget* parent) : WebPane(parent), m_browser(new QTextBrowser(this)) {
    m_browser->setFrameShape(QFrame::NoFrame);
    // Links are judged and announced like any other load.
    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { follow(url.isRelative() ? m_browser->source().resolved(url) : url); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
}

void PlainWebPane::load(const QUrl& url) {
    m_address = url.isEmpty() ? QString() : url.toString();
    emit beforeNavigate(m_address);
    if (url.isLocalFile())
        m_browser->setSource(url);
    else
        m_browser->clear();
    emit documentComplete(m_address);
}

void PlainWebPane::blank() {
    m_address.clear();
    m_browser->clear();
}

void PlainWebPane::follow(const QUrl& url) {
    const PaneAddress page = resolvePaneUrl(url, AppPaths::appFolder());
    if (page.shown())
        load(page.url);
    else
        emit refused(page.reason);
}

} // namespace cw
