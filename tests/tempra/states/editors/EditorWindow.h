#pragma once
// The window, pointer and keyboard of a desktop game, driving the game a
// screen fixture starts instead of a probe game of its own: each input the
// window hears is followed by `step`, one frame of that game. Include it
// last: it brings the X headers.

#include <functional>
#include <string>

#include "support/DesktopGame.h"

#ifdef ZINDLE_HAVE_XTEST

namespace editors_test {

class EditorWindow : public testsupport::DesktopGame {
 public:
  explicit EditorWindow(const std::string& title) : DesktopGame(title) {}
  void TestBody() override {}
  void SetUp() override {
    DesktopGame::SetUp();
    game_.reset();
  }
  void TearDown() override { DesktopGame::TearDown(); }
  using DesktopGame::app_;
  using DesktopGame::click;
  using DesktopGame::key;
  using DesktopGame::tap;

  std::function<void()> step;

 protected:
  void afterInput() override {
    if (step) step();
  }
};

}  // namespace editors_test

#endif  // ZINDLE_HAVE_XTEST
