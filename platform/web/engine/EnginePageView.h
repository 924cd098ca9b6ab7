#pragma once

#include "platform/web/EngineView.h"

#include <QWidget>

class QWebEngineView;

namespace cw {

// A view of the browser engine that asks its host about every page a frame is going to load,
// whoever asked for it (the pane, a link the person followed, a script or a redirect), and tells
// it when a load of the main frame ends.
class EnginePageView final : public QWidget, public EngineView {
    Q_OBJECT
public:
    EnginePageView(EngineViewHost* host, QWidget* parent);

    QWidget* widget() override { return this; }
    void load(const QUrl& url) override;
    QUrl url() const override;

private:
    EngineViewHost* m_host;
    QWebEngineView* m_view;
};

} // namespace cw
