/*
 * Checks the window settings a fresh configuration holds and how command-line arguments change
 * them, with rejected options counted through the log.
 */
#include "platform/app/WindowConfig.h"

#include <gtest/gtest.h>

#include "platform/system/Log.h"

namespace platform::app {
namespace {

TEST(WindowConfigTest, DefaultsAreTheGamesWindow) {
  WindowConfig c;
  EXPECT_EQ(c.width, 1280);
  EXPECT_EQ(c.height, 720);
  EXPECT_EQ(c.title, "Vs. Zindle");
  EXPECT_EQ(c.frameRate, 60);
  EXPECT_TRUE(c.resizable);
  EXPECT_FALSE(c.fullscreen);
  EXPECT_FALSE(c.vsync);
  EXPECT_EQ(c.colorDepth, 32);
  EXPECT_TRUE(c.depth);
  EXPECT_TRUE(c.stencil);
}

TEST(WindowConfigTest, WindowOptionsOverrideAndOtherArgumentsPassThrough) {
  std::vector<std::string> warnings;
  // The sink holds a reference to the local list, so it has to be replaced before the test
  // returns.
  system::Log::setSink([&](system::Log::Level, const std::string& t) { warnings.push_back(t); });
  WindowConfig c;
  auto rest = c.applyArguments({"--window-width=800", "--headless", "--window-fullscreen", "--window-VSYNC=true",
                                "--window-title=Test run", "--window-height=-5", "--window-colour=red",
                                "--window-frameRate=144", "--frames", "3"});
  system::Log::setSink(nullptr);
  EXPECT_EQ(c.width, 800);
  EXPECT_EQ(c.height, 720) << "a negative height is refused";
  EXPECT_TRUE(c.fullscreen);
  EXPECT_TRUE(c.vsync) << "the context attribute, by any case";
  EXPECT_EQ(c.title, "Test run");
  EXPECT_EQ(c.frameRate, 144);
  // Only arguments without the window prefix come back, in their order; the unknown colour option
  // is dropped too.
  EXPECT_EQ(rest, (std::vector<std::string>{"--headless", "--frames", "3"}));
  // One for the height of -5 and one for the unknown colour option.
  EXPECT_EQ(warnings.size(), 2u);
}

}  // namespace
}  // namespace platform::app
