#pragma once

#include <functional>

namespace updater_test {

// Runs the event loop until `done` holds or `timeoutMs` has passed; whether it holds.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000);

} // namespace updater_test
