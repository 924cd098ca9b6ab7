#pragma once

#include "platform/web/WebPane.h"

class QWebEngineView;

namespace cw {

// The web pane on the embedded browser engine.
class WebEnginePane final : public WebPane {
    Q_OBJECT
public:
    explicit WebEnginePane(QWidget* parent = nullptr);

    void navigate(const QString& address) override;
    QString currentAddress() const override;

private:
    QWebEngineView* m_view;
};

} // namespace cw
