#pragma once

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QTranslator>
#include <exception>
#include <type_traits>
#include <utility>

namespace cw {

// The programs' last line against a failure that no step handled: inside platform/ errors are
// values, but a program's handler may raise (asking a result for a column it lacks raises
// cw::data::DataError). Such an error never travels through the toolkit's frames: the handler is
// wrapped by guarded(), which shows the error's message in a simple box captioned with the
// application's title and ends the handler; the program goes on.

// Shows `message` as an unhandled failure, owned by `owner` (or the application).
void ShowUnhandledError(const QString& message, QWidget* owner = nullptr);
QString MessageOf(const std::exception& error);

namespace detail {
// Calls the handler with the signal's arguments, or with none when it takes none. The call is
// made here, where it depends on the handler's type, so that the form not taken is never checked.
template <class Handler, class... Args> void callWith(const Handler& handler, Args&&... args) {
    if constexpr (std::is_invocable_v<const Handler&, Args...>)
        handler(std::forward<Args>(args)...);
    else
        handler();
}
} // namespace detail

// Wraps a handler for connect(): an exception it raises ends the handler and is shown. The
// handler takes the signal's arguments, or none.
template <class Handler> auto guarded(QWidget* owner, Handler handler) {
    return [owner = QPointer<QWidget>(owner), handler = std::move(handler)](auto&&... args) {
        try {
            detail::callWith(handler, std::forward<decltype(args)>(args)...);
        } catch (const std::exception& error) {
            ShowUnhandledError(MessageOf(error), owner);
        }
    };
}

// Runs `handler` now under the same barrier; false when it raised.
template <class Handler> bool runGuarded(QWidget* owner, Handler&& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        ShowUnhandledError(MessageOf(error), owner);
        return false;
    }
}

// The application object of the programs: an exception that a window's own event handler lets
// out (a key press, a paint, a timer) stops at the event it came from and is shown there. The
// toolkit's own windows and menus (a file dialog, a text box's context menu) speak Chinese, as
// the programs do, whatever the system's language.
class Application final : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    QTranslator m_toolkitTexts;
};

} // namespace cw
