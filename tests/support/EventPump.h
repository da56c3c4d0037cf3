#pragma once
// Running a test application's event loop until what it waits for arrived.

#include <chrono>
#include <functional>
#include <thread>

#include "platform/app/Application.h"

namespace testsupport {

// Reads and delivers the application's window events until `done` holds or
// `ms` milliseconds pass; whether `done` came true.
inline bool pumpEventsUntil(platform::app::Application& app, const std::function<bool()>& done, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    app.pumpEvents();
    app.deliverEvents();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

}  // namespace testsupport
