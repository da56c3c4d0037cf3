#include "platform/input/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/input/KeyboardEvent.h"

namespace platform::input {
namespace {

TEST(EventDispatcherTest, HigherPriorityFirstThenRegistrationOrder) {
  EventDispatcher<KeyboardEvent> d;
  std::string order;
  d.add([&](KeyboardEvent&) { order += "a"; });
  d.add([&](KeyboardEvent&) { order += "b"; }, 5);
  d.add([&](KeyboardEvent&) { order += "c"; });
  d.add([&](KeyboardEvent&) { order += "d"; }, 5);
  KeyboardEvent e;
  d.dispatch(e);
  EXPECT_EQ(order, "bdac");
}

TEST(EventDispatcherTest, StopImmediatePropagationKeepsAPreventedKeyFromLaterListeners) {
  EventDispatcher<KeyboardEvent> d;
  std::vector<int> seen;
  // The keyboard registers first and stops TAB.
  d.add([&](KeyboardEvent& e) {
    if (e.keyCode == 9) {
      e.stopImmediatePropagation();
      e.stopPropagation();
    }
  });
  d.add([&](KeyboardEvent& e) { seen.push_back(e.keyCode); });
  for (int code : {65, 9, 66}) {
    KeyboardEvent e;
    e.keyCode = code;
    d.dispatch(e);
  }
  EXPECT_EQ(seen, (std::vector<int>{65, 66}));
}

TEST(EventDispatcherTest, ChangesDuringADispatchApplyFromTheNextEvent) {
  EventDispatcher<KeyboardEvent> d;
  std::string order;
  EventDispatcher<KeyboardEvent>::Id second = 0;
  d.add([&](KeyboardEvent&) {
    order += "1";
    d.remove(second);
    d.add([&](KeyboardEvent&) { order += "3"; });
  });
  second = d.add([&](KeyboardEvent&) { order += "2"; });
  KeyboardEvent e;
  d.dispatch(e);
  EXPECT_EQ(order, "1");
  EXPECT_FALSE(d.remove(second));
  EXPECT_EQ(d.size(), 2u);
}

}  // namespace
}  // namespace platform::input
