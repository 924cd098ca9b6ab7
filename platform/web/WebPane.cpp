#include "platform/web/WebPane.h"

#include "platform/web/WebEnginePane.h"

#include <QUrl>

namespace cw {

namespace {
WebPane::Factory& installedFactory() {
    static WebPane::Factory factory;
    return factory;
}
} // namespace

WebPane* WebPane::create(QWidget* parent) {
    if (installedFactory())
        return installedFactory()(parent);
    return new WebEnginePane(parent);
}

void WebPane::setFactory(Factory factory) {
    installedFactory() = std::move(factory);
}

QString WebPane::normalized(const QString& address) {
    QString result = address.trimmed();
    if (result.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return result;
}

QUrl WebPane::toUrl(const QString& address) {
    const QString text = normalized(address);
    if (text.isEmpty())
        return QUrl();
    const QUrl url(text, QUrl::TolerantMode);
    // An address typed without its scheme ("www.example.com") is a web address.
    return url.scheme().isEmpty() ? QUrl::fromUserInput(text) : url;
}

} // namespace cw
