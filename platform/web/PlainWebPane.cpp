#include "platform/web/PlainWebPane.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace cw {

PlainWebPane::PlainWebPane(QWidget* parent) : WebPane(parent), m_browser(new QTextBrowser(this)) {
    m_browser->setFrameShape(QFrame::NoFrame);
    // Links go through navigate(), so that they are announced like any other load.
    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        navigate(url.isRelative() ? m_browser->source().resolved(url).toString() : url.toString());
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
}

void PlainWebPane::navigate(const QString& address) {
    const QUrl url = toUrl(address);
    m_address = url.isEmpty() ? QString() : url.toString();
    emit beforeNavigate(m_address);
    if (url.isLocalFile() && QFileInfo::exists(url.toLocalFile()))
        m_browser->setSource(url);
    else
        m_browser->clear();
    emit documentComplete(m_address);
}

} // namespace cw
