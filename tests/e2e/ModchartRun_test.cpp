// The game program as a user runs it, on an X display, with down-scroll
// saved in the preferences and a mod's script that writes a small
// modchart when the modifiers are registered. Skipped without a display,
// XTest or the built program.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/image/PngCodec.h"

#include "e2e/GameSession.h"

namespace {

#ifdef ZINDLE_HAVE_XTEST

using e2e::kBuild;

// Queues a set, an ease and a callback by modifier name, and reports each
// step: the player's first receptor, the nearest tap note ahead and the
// two eased values.
constexpr const char* kModchart = R"(function postModifierRegister() {
  modManager.queueSet(16, "opponentSwap", 1, 0);
  modManager.queueEase(24, 32, "confusion", 90, "quadOut", 0);
  modManager.queueFuncOnce(20, function(event, step) { trace("MODCHART called " + step); });
}
function onStepHit() {
  var receptor = game.playerStrums.members[0];
  var ahead = "none";
  for (n in game.notes.members)
    if (n != null && n.strumTime > Conductor.songPosition) {
      ahead = n.strumTime + " " + n.y;
      break;
    }
  trace("MODCHART at " + Conductor.songPosition + " " + receptor.x + " " + receptor.y + " " +
    modManager.getValue("opponentSwap", 0) + " " + modManager.getValue("confusion", 0) + " " + ahead);
}
)";

struct Step {
  double song, x, y, swap, confusion, noteTime = -1, noteY = 0;
};

class ModchartRun : public ::testing::Test, protected e2e::GameSession {
 protected:
  void SetUp() override {
    if (const auto why = open()) GTEST_SKIP() << *why;
  }
  void TearDown() override { close(kBuild / "test-tmp" / "modchart-run.log", HasFailure()); }

  std::vector<Step> steps() const {
    std::vector<Step> out;
    for (const e2e::Line& l : lines()) {
      const size_t at = l.text.find("MODCHART at ");
      if (at == std::string::npos) continue;
      Step s{};
      const int read = std::sscanf(l.text.c_str() + at, "MODCHART at %lf %lf %lf %lf %lf %lf %lf", &s.song, &s.x, &s.y,
                                   &s.swap, &s.confusion, &s.noteTime, &s.noteY);
      if (read >= 5) out.push_back(s);
    }
    return out;
  }
};

TEST_F(ModchartRun, DownScrollAndAModsModchartPlayInTheDemoSong) {
  ASSERT_TRUE(writeSave(true, true)) << "the save did not open";
  addScript("modchart.hx", kModchart);
  ASSERT_TRUE(startGame()) << "the game did not start";
  const auto failed = bootIntoTheSong();
  ASSERT_FALSE(failed) << *failed;
  while (alive() && songPositionNow() < 5000) pause(0.05);
  const platform::image::Image shot = screenshot();
  std::filesystem::create_directories(kBuild / "test-tmp");
  platform::image::PngCodec::save(shot, (kBuild / "test-tmp/modchart-run-downscroll.png").string());
  stopGame();

  const std::vector<Step> seen = steps();
  ASSERT_GT(seen.size(), 20u) << wholeLog();
  bool called = false;
  for (const e2e::Line& l : lines()) called |= l.text.find("MODCHART called ") != std::string::npos;
  EXPECT_TRUE(called) << "the callback of step 20 did not run";
  for (const Step& s : seen) {
    const double step = s.song / 125;
    EXPECT_NEAR(s.y, 570, 0.01) << "receptors along the bottom, at " << s.song;
    // A step hit is reported before that frame's timeline has run, and a
    // frame on a loaded machine can last more than a step: what a step
    // brings shows two steps later at the latest.
    if (step < 15.5) EXPECT_EQ(s.swap, 0) << s.song;
    if (step > 18) EXPECT_EQ(s.swap, 1) << s.song;
    if (step < 23.5) EXPECT_EQ(s.confusion, 0) << s.song;
    if (step > 34) EXPECT_EQ(s.confusion, 90) << s.song;
    if (step > 26 && step < 31.5) EXPECT_GT(s.confusion, 0) << s.song;
    if (step > 18) EXPECT_LT(s.x, 640) << "the player's lanes swapped to the left, at " << s.song;
  }
  // Notes coming down: above the receptors and lower at a later step.
  int followed = 0;
  for (size_t i = 1; i < seen.size(); ++i)
    if (seen[i].noteTime > 0 && seen[i].noteTime == seen[i - 1].noteTime) {
      ++followed;
      EXPECT_LT(seen[i].noteY, 570);
      EXPECT_GT(seen[i].noteY, seen[i - 1].noteY) << "at " << seen[i].song;
    }
  EXPECT_GT(followed, 0) << "no note was seen on its way";
}

#else

TEST(ModchartRun, NeedsXTest) { GTEST_SKIP() << "built without XTest"; }

#endif

}  // namespace
