#pragma once

#include <QWidget>
#include <functional>

class QUrl;

namespace cw {

// A pane that shows one web page: a page of the program's folder (with its stylesheets and
// pictures) or a page of the web over http or https. Addresses are given as stored and judged
// by resolvePaneAddress against the program's folder (AppPaths::appFolder()): a local file
// address may hold backslashes in its path; an empty address shows an empty page without an
// error; a refused or missing page shows the empty page and says why through `refused`.
class WebPane : public QWidget {
    Q_OBJECT
public:
    using Factory = std::function<WebPane*(QWidget* parent)>;

    // The programs' web pane (ProgramWebPane), or what the installed factory makes.
    static WebPane* create(QWidget* parent = nullptr);
    // Replaces what create() makes (tests use a pane that never loads the browser engine); an
    // empty factory restores the programs' pane.
    static void setFactory(Factory factory);

    void navigate(const QString& address);
    // The address of the page shown (or being loaded); empty for the empty page.
    virtual QString currentAddress() const = 0;

signals:
    // The pane is about to load the page at `address`.
    void beforeNavigate(const QString& address);
    // The pane has loaded (or failed to load) the page at `address`.
    void documentComplete(const QString& address);
    // A page was not shown: its address was refused or names no page. `reason` says so for the
    // person, naming the address. An address given to navigate() leaves the empty page, which
    // is not announced; a page the page shown asked for (a link) leaves that page as it was.
    void refused(const QString& reason);

protected:
    explicit WebPane(QWidget* parent) : QWidget(parent) {}

    // Loads an accepted address (the empty url: the empty page) and announces it through
    // beforeNavigate and documentComplete.
    virtual void load(const QUrl& url) = 0;
    // Shows the empty page without announcing it.
    virtual void blank() = 0;
};

} // namespace cw
