#pragma once

#include "platform/web/WebPane.h"

class QTextBrowser;

namespace cw {

// A light web pane without a browser engine: it shows local pages as rich text (no scripts, little
// of their stylesheets) and web pages not at all, and reports every load at once. It serves
// where the browser engine cannot run, such as the tests under the offscreen platform.
class PlainWebPane final : public WebPane {
    Q_OBJECT
public:
    explicit PlainWebPane(QWidget* parent = nullptr);

    QString currentAddress() const override { return m_address; }

protected:
    void load(const QUrl& url) override;
    void blank() override;

private:
    // A link of the page shown, judged like any address; a refused one leaves the page.
    void follow(const QUrl& url);

    QTextBrowser* m_browser;
    QString m_address;
};

} // namespace cw
