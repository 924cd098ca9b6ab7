#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace cw::test {

// Types text into a widget as an input method would commit it: QTest::keyClicks cannot type
// Chinese, and this reaches the widget the same way a person's typing does.
void commitText(QWidget* widget, const QString& text);

// Calls `attempt` from a zero-delay timer and then every 10 ms while it returns false, until
// `timeoutMs` have passed; then calls `timedOut` (when given) instead.
void pollUntil(std::function<bool()> attempt, int timeoutMs, std::function<void()> timedOut = {});

// Runs `action` on the next modal dialog of the application (from a zero-delay timer), e.g. to
// fill it in and press its OK button. Gives up after `timeoutMs`.
void onNextModal(std::function<void(QWidget* dialog)> action, int timeoutMs = 5000);

} // namespace cw::test
