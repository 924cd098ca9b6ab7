#include "platform/web/WebEnginePane.h"

#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <unistd.h>

namespace cw {

namespace {

// The browser engine refuses to start its sandbox for the superuser (and it cannot work in
// containers that run everything as root); it reads this setting once, when the first view
// starts the engine, so it is decided before then. A value set from outside is kept.
void prepareEngine() {
    static const bool prepared = [] {
        if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        return true;
    }();
    (void)prepared;
}

QString shownAddress(const QUrl& url) {
    if (url.isEmpty() || url == QUrl(QStringLiteral("about:blank")))
        return QString();
    return url.toString();
}

// Tells the pane about every page the main frame is going to load, whoever asked for it (the
// program or a link the person followed).
class Page final : public QWebEnginePage {
public:
    Page(WebPane* pane, QObject* parent) : QWebEnginePage(parent), m_pane(pane) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        if (isMainFrame)
            emit m_pane->beforeNavigate(shownAddress(url));
        return true;
    }

private:
    WebPane* m_pane;
};

} // namespace

WebEnginePane::WebEnginePane(QWidget* parent) : WebPane(parent) {
    prepareEngine();
    m_view = new QWebEngineView(this);
    m_view->setPage(new Page(this, m_view));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    connect(m_view, &QWebEngineView::loadFinished, this,
            [this](bool) { emit documentComplete(shownAddress(m_view->url())); });
}

void WebEnginePane::navigate(const QString& address) {
    const QUrl url = toUrl(address);
    // Moving to an anchor of the page already shown only scrolls it: the engine announces
    // neither the navigation nor its end, so the pane does, as for any other page.
    const bool sameDocument =
        url.hasFragment() && !m_view->url().isEmpty() &&
        url.adjusted(QUrl::RemoveFragment) == m_view->url().adjusted(QUrl::RemoveFragment);
    m_view->setUrl(url.isEmpty() ? QUrl(QStringLiteral("about:blank")) : url);
    if (sameDocument) {
        emit beforeNavigate(shownAddress(url));
        emit documentComplete(shownAddress(url));
    }
}

QString WebEnginePane::currentAddress() const {
    return shownAddress(m_view->url());
}

} // namespace cw
