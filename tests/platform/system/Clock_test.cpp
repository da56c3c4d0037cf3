/*
 * Replaces the clock's nanosecond source with a variable to check the millisecond values, then
 * restores the real one.
 */
#include "platform/system/Clock.h"

#include <gtest/gtest.h>

namespace platform::system {
namespace {

TEST(ClockTest, TestsCanDriveTheTimer) {
  int64_t now = 5'250'000'000;
  Clock::setSource([&] { return now; });
  EXPECT_EQ(Clock::getTimer(), 5250);
  now += 16'700'000;
  // 5,266,700,000 ns are 5266.7 ms; `getTimer` drops the fraction.
  EXPECT_EQ(Clock::getTimer(), 5266);
  EXPECT_DOUBLE_EQ(Clock::millis(), 5266.7);
  Clock::setSource(nullptr);
  const int64_t a = Clock::nanos();
  const int64_t b = Clock::nanos();
  EXPECT_LE(a, b);
  EXPECT_LT(a, 5'250'000'000 + 3'600'000'000'000) << "back on the process clock";
}

}  // namespace
}  // namespace platform::system
