#pragma once

#include "platform/web/WebPane.h"

class QStackedLayout;

namespace cw {

class LocalPageView;

// A light web pane without a browser engine: it shows local pages in Qt's own text view (no
// scripts, the subset of HTML and CSS that view knows) with their links and anchors, and web
// pages not at all; every load is reported at once. The tests' panes are of this kind, and the
// program's pane (ProgramWebPane) is one that shows web pages in the browser engine as well.
class PlainWebPane : public WebPane {
    Q_OBJECT
public:
    explicit PlainWebPane(QWidget* parent = nullptr);

    QString currentAddress() const override { return m_address; }

protected:
    void load(const QUrl& url) override;
    void blank() override;
    // A page of the web, which this pane announces and leaves empty.
    virtual void loadWebPage(const QUrl& url);
    // Whatever else the pane shows gives way to the view of local pages.
    virtual void leaveWebPage() {}
    // Shows a local page (or the empty page) and announces it.
    void loadLocalPage(const QUrl& url);

    // The views of the pane, one shown at a time; the first is the view of local pages.
    QStackedLayout* m_views;

private:
    // A link of the page shown, judged like any address; a refused one leaves the page.
    void follow(const QUrl& url);

    LocalPageView* m_local;
    QString m_address;
};

} // namespace cw
