#pragma once
// Which pop-ups get a box. A box stops the game until the player closes it,
// so a script that fails in a loop (or calls for pop-ups in one) would
// leave the player closing boxes for ever: a text gets its box once a run,
// and one screen shows a few boxes at most. What is held back still
// reaches the log.

#include <mutex>
#include <string>
#include <unordered_set>

namespace tempra::utils {

class PopUpGate {
 public:
  static constexpr int kPerScreen = 3;

  // Whether the pop-up `title`/`message`, raised while `screen` shows,
  // gets a box; it counts as shown when it does.
  bool admit(const void* screen, const std::string& title, const std::string& message) {
    std::lock_guard<std::mutex> hold(mutex_);
    if (screen != screen_) {
      screen_ = screen;
      onScreen_ = 0;
    }
    if (onScreen_ >= kPerScreen) return false;
    // The title's length first, so that no title and message run together
    // into another pair's.
    if (!shown_.insert(std::to_string(title.size()) + ":" + title + message).second) return false;
    ++onScreen_;
    return true;
  }

 private:
  std::mutex mutex_;
  std::unordered_set<std::string> shown_;
  const void* screen_ = nullptr;
  int onScreen_ = 0;
};

}  // namespace tempra::utils
