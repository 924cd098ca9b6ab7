#pragma once

#include <QWidget>
#include <functional>

class QUrl;

namespace cw {

// A pane that shows one web page: a page of the program's folder (with its stylesheets and
// pictures) or a page of the web. Addresses are given as stored: a local file address may hold
// backslashes in its path, which the pane turns into slashes before loading; an empty address
// shows an empty page without an error.
class WebPane : public QWidget {
    Q_OBJECT
public:
    using Factory = std::function<WebPane*(QWidget* parent)>;

    // The program's web pane (an embedded browser), or what the installed factory makes.
    static WebPane* create(QWidget* parent = nullptr);
    // Replaces what create() makes (tests use a lighter pane); an empty factory restores the
    // embedded browser.
    static void setFactory(Factory factory);

    virtual void navigate(const QString& address) = 0;
    // The address of the page shown (or being loaded); empty for the empty page.
    virtual QString currentAddress() const = 0;

    // The address as the pane loads it: trimmed, backslashes of a local file address turned
    // into slashes.
    static QString normalized(const QString& address);
    // The address to load; the empty address gives an empty url.
    static QUrl toUrl(const QString& address);

signals:
    // The pane is about to load the page at `address`.
    void beforeNavigate(const QString& address);
    // The pane has loaded (or failed to load) the page at `address`.
    void documentComplete(const QString& address);

protected:
    explicit WebPane(QWidget* parent) : QWidget(parent) {}
};

} // namespace cw
