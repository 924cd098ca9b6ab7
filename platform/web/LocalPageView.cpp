#include "platform/web/LocalPageView.h"

#include "platform/core/AppPaths.h"
#include "platform/web/PaneAddress.h"

#include <QFile>
#include <QUrl>

namespace cw {

LocalPageView::LocalPageView(QWidget* parent) : QTextBrowser(parent) {
    setFrameShape(QFrame::NoFrame);
    // Text wraps to the pane; a picture wider than the pane is cut at its right edge rather than
    // scrolled (the banner's picture gives way to its title).
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { emit linkChosen(url.isRelative() ? source().resolved(url) : url); });
}

QVariant LocalPageView::loadResource(int, const QUrl& name) {
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    // Only files are read (never the web), and only those the rules for addresses let a pane show.
    if (!url.isLocalFile())
        return QVariant();
    const PaneAddress part = resolvePaneUrl(url, AppPaths::appFolder());
    if (!part.shown() || part.url.isEmpty())
        return QVariant();
    QFile file(part.url.toLocalFile());
    if (!file.open(QIODevice::ReadOnly))
        return QVariant();
    return file.readAll();
}

} // namespace cw
