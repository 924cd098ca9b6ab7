#pragma once

#include <QString>
#include <QUrl>

namespace cw {

// What a web pane makes of an address. Addresses come from the book, which may come from
// anywhere, so a pane shows only two kinds of page: a local page that lies inside the program's
// folder, and a web page over http or https. Every other address is refused.
struct PaneAddress {
    enum class Verdict {
        Shown,    // `url` is the page to load; an empty url is the empty page
        Refused,  // outside the program's folder, a network file name, another scheme, no address
        NotFound, // a local page inside the folder that does not exist or is no file
    };
    Verdict verdict = Verdict::Shown;
    // Shown: the address to load, a local page as a file address with its path made plain (no
    // "." or ".." parts, no doubled separators), keeping its query and fragment. NotFound: the
    // plain address of the missing page. Refused: empty.
    QUrl url;
    // Refused and NotFound: one sentence for the person that names the address (shortened when
    // long, control characters blanked).
    QString reason;

    bool shown() const { return verdict == Verdict::Shown; }
};

// A folder as a plain absolute path ending in one separator, the form a judged local page's path
// begins with; empty when no folder is given.
QString paneFolderPrefix(const QString& folder);

// An address as stored in the book or typed: surrounding blanks are dropped; a local file
// address may be written with backslashes; one without a scheme ("www.example.com") is a web
// address, one beginning with "/" a local file. The empty address is the empty page.
PaneAddress resolvePaneAddress(const QString& address, const QString& programFolder);

// Whether a judged address is a page of the web (http or https), which only the browser engine
// shows, rather than a local page or the empty page.
bool isWebAddress(const QUrl& url);

// An address already parsed (a navigation a page asked for). A local page is judged by its path
// after decoding, made plain, with symbolic links followed: it must end inside `programFolder`.
PaneAddress resolvePaneUrl(const QUrl& url, const QString& programFolder);

} // namespace cw
