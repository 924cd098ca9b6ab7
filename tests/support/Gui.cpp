/*
 * Test helpers that drive widgets through the event loop. commitText sends text as an input-method
 * commit. pollUntil retries a check on Qt timers without blocking, and onNextModal uses it to act
 * on the first modal widget that appears. The timers only fire while an event loop runs.
 */
#include "tests/support/Gui.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace cw::test {

void commitText(QWidget* widget, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

void pollUntil(std::function<bool()> attempt, int timeoutMs, std::function<void()> timedOut) {
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [attempt = std::move(attempt), timedOut = std::move(timedOut), clock, poll, timeoutMs]() mutable {
        if (attempt()) {
            *poll = nullptr; // break the cycle
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            if (timedOut)
                timedOut();
            *poll = nullptr;
            return;
        }
        // Each failed attempt schedules the next one 10 ms later. The timer lambda checks *poll
        // first, because it may have been cleared in the meantime.
        QTimer::singleShot(10, [poll] {
            if (*poll)
                (*poll)();
        });
    };
    QTimer::singleShot(0, [poll] {
        if (*poll)
            (*poll)();
    });
}

void onNextModal(std::function<void(QWidget* dialog)> action, int timeoutMs) {
    pollUntil(
        [action = std::move(action)] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal)
                action(modal);
            return modal != nullptr;
        },
        timeoutMs);
}

} // namespace cw::test
