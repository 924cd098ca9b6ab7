#pragma once

#include <QApplication>
#include <QPointer>
#include <QString>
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

// Wraps a handler for connect(): an exception it raises ends the handler and is shown. The
// handler takes the signal's arguments, or none. The wrapper is callable only with arguments the
// handler can take (or with any, when it takes none), so that connect() counts them right.
template <class Handler> auto guarded(QWidget* owner, Handler handler) {
    return [ owner = QPointer<QWidget>(owner), handler = std::move(handler) ](auto&&... args) requires(
        std::is_invocable_v<const Handler&, decltype(args)...> || std::is_invocable_v<const Handler&>) {
        try {
            if constexpr (std::is_invocable_v<const Handler&, decltype(args)...>)
                handler(std::forward<decltype(args)>(args)...);
            else
                handler();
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
// out (a key press, a paint, a timer) stops at the event it came from and is shown there.
class Application final : public QApplication {
public:
    Application(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace cw
