#pragma once

#include <QTextBrowser>

namespace cw {

// A page of the program's folder as rich text with its stylesheet and pictures (Qt's own text
// view: no scripts, the subset of HTML and CSS that QTextDocument knows). Everything a page
// refers to is judged like an address and read only from inside the program's folder; links
// are not followed but handed on through `linkChosen`, made whole against the page shown.
class LocalPageView final : public QTextBrowser {
    Q_OBJECT
public:
    explicit LocalPageView(QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;

signals:
    void linkChosen(const QUrl& url);
};

} // namespace cw
