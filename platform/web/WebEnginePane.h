#pragma once

#include "platform/web/WebPane.h"

class QWebEngineView;

namespace cw {

// The web pane on the embedded browser engine. Local pages load under the program's own scheme
// (see EngineProfile) but are announced and reported under their file addresses; every page a
// page itself goes to (a link, a script, a redirect) is judged like an address given to
// navigate().
class WebEnginePane final : public WebPane {
    Q_OBJECT
public:
    explicit WebEnginePane(QWidget* parent = nullptr);

    QString currentAddress() const override;

protected:
    void load(const QUrl& url) override;
    void blank() override;

private:
    // Whether the engine may go to `url` in the pane's main frame or one of its inner frames.
    bool admits(const QUrl& url, bool isMainFrame);

    QWebEngineView* m_view;
    // Empty pages asked for by blank() whose load has not ended: they are not announced.
    int m_blanks = 0;
};

} // namespace cw
