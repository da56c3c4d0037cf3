#include "platform/input/EventDispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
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

// A listener may dispatch the same event type again (a key that synthesises
// another); the outer walk goes on over its own list afterwards, and a
// listener that throws leaves the dispatcher usable.
TEST(EventDispatcherTest, NestedDispatchesAndThrowingListenersKeepEachWalkWhole) {
  EventDispatcher<KeyboardEvent> d;
  std::string order;
  d.add([&](KeyboardEvent& e) {
    order += "a" + std::to_string(e.keyCode);
    if (e.keyCode == 1) {
      // Enough new listeners that the inner walks need room of their own.
      for (int i = 0; i < 8; ++i) d.add([](KeyboardEvent&) {}, -1);
      KeyboardEvent inner;
      inner.keyCode = 2;
      d.dispatch(inner);
    }
  });
  d.add([&](KeyboardEvent& e) {
    order += "b" + std::to_string(e.keyCode);
    if (e.keyCode == 3) throw std::runtime_error("listener failed");
  });
  KeyboardEvent outer;
  outer.keyCode = 1;
  d.dispatch(outer);
  EXPECT_EQ(order, "a1a2b2b1");
  KeyboardEvent failing;
  failing.keyCode = 3;
  EXPECT_THROW(d.dispatch(failing), std::runtime_error);
  order.clear();
  KeyboardEvent after;
  after.keyCode = 4;
  d.dispatch(after);
  EXPECT_EQ(order, "a4b4");
}

}  // namespace
}  // namespace platform::input
