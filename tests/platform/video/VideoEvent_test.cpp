/*
 * Checks how listeners are ordered and what a dispatch does when a listener dispatches again,
 * adds, removes or clears midway, with no media involved. Listeners record their calls in locals
 * of the test, which the assertions read afterwards.
 */
#include "platform/video/VideoEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::video {
namespace {

TEST(VideoEventTest, HigherPriorityFirstThenInTheOrderAdded) {
  VideoEvent event;
  std::string order;
  const std::pair<char, int> listeners[] = {{'a', 0}, {'b', 5}, {'c', 0}, {'d', -9999}, {'e', 5}, {'f', 1}};
  for (const auto& [name, priority] : listeners)
    event.add([&order, name = name] { order += name; }, false, priority);
  event.dispatch();
  EXPECT_EQ(order, "befacd");
}

TEST(VideoEventTest, OnceListenersRunOnceEvenWhenDispatchNests) {
  VideoEvent event;
  int once = 0, always = 0;
  // The nested dispatch must skip this listener, or it would recurse without end. The counter
  // below runs once in the nested dispatch, once in the outer one and once in the second, which
  // makes 3.
  event.add(
      [&] {
        ++once;
        event.dispatch();
      },
      true);
  event.add([&] { ++always; });
  event.dispatch();
  event.dispatch();
  EXPECT_EQ(once, 1);
  EXPECT_EQ(always, 3);
  EXPECT_EQ(event.size(), 1u);
}

TEST(VideoEventTest, ChangesDuringADispatch) {
  VideoEvent event;
  std::vector<std::string> heard;
  VideoEvent::Id later = 0;
  event.add([&] {
    heard.push_back("first");
    event.remove(later);
    // Heard from the next dispatch on: the second dispatch adds another of these, yet "added"
    // appears there only once.
    event.add([&] { heard.push_back("added"); });
  });
  later = event.add([&] { heard.push_back("removed"); });
  event.dispatch();
  EXPECT_EQ(heard, std::vector<std::string>{"first"});
  heard.clear();
  event.dispatch();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "added"}));

  event.removeAll();
  EXPECT_EQ(event.size(), 0u);
  int calls = 0;
  event.add([&] {
    ++calls;
    event.removeAll();
  });
  event.add([&] { ++calls; });
  event.dispatch();
  EXPECT_EQ(calls, 1) << "cleared listeners are not called";
  EXPECT_FALSE(event.remove(12345));
}

}  // namespace
}  // namespace platform::video
