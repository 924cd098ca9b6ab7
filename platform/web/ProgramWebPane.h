#pragma once

#include "platform/web/EngineView.h"
#include "platform/web/PlainWebPane.h"

namespace cw {

// The programs' web pane. Local pages and the empty page are the plain pane's (Qt's own text
// view); the browser engine is loaded when the pane is first to show a page of the web, and only
// then, and shows the web pages in a view of its own. The rules for addresses are the same for
// both views: the engine's view asks the pane about every page it is going to load, and a local
// page it is asked for comes back to the text view.
class ProgramWebPane final : public PlainWebPane, private EngineViewHost {
    Q_OBJECT
public:
    explicit ProgramWebPane(QWidget* parent = nullptr);

    QString currentAddress() const override;

protected:
    void loadWebPage(const QUrl& url) override;
    void leaveWebPage() override;

private:
    bool admits(const QUrl& url, bool isMainFrame) override;
    void loadEnded(const QUrl& url) override;
    bool engineShown() const;
    // The engine's view, made at the first web page; false (after saying why) when the engine
    // cannot be loaded.
    bool makeEngineView(const QUrl& url);

    EngineView* m_engine = nullptr;
};

} // namespace cw
