// The game program as a user runs it, on an X display: with down-scroll
// saved in the preferences and a script that writes a small modchart when
// the modifiers are registered, and with a mod folder whose modchart takes
// the default modifier set through the demo song. Skipped without a
// display, XTest or the built program.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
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
    if (step < 15.5) {
      EXPECT_EQ(s.swap, 0) << s.song;
    }
    if (step > 18) {
      EXPECT_EQ(s.swap, 1) << s.song;
    }
    if (step < 23.5) {
      EXPECT_EQ(s.confusion, 0) << s.song;
    }
    if (step > 34) {
      EXPECT_EQ(s.confusion, 90) << s.song;
    }
    if (step > 26 && step < 31.5) {
      EXPECT_GT(s.confusion, 0) << s.song;
    }
    if (step > 18) {
      EXPECT_LT(s.x, 640) << "the player's lanes swapped to the left, at " << s.song;
    }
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

// One step of the mod's modchart: the values in play and the eight
// receptors' positions, the player's field first.
struct ModStep {
  double song = 0, drunk = 0, hidden = 0, infinite = 0, turn = 0;
  std::vector<double> receptors;
};

std::vector<ModStep> modSteps(const std::vector<e2e::Line>& lines) {
  std::vector<ModStep> out;
  for (const e2e::Line& l : lines) {
    const size_t at = l.text.find("MODCHART at ");
    if (at == std::string::npos) continue;
    std::istringstream in(l.text.substr(at + 12));
    ModStep s;
    in >> s.song >> s.drunk >> s.hidden >> s.infinite >> s.turn;
    for (double v; in >> v;) s.receptors.push_back(v);
    if (s.receptors.size() == 16) out.push_back(s);
  }
  return out;
}

// The mean absolute difference of two pictures over a box, per channel.
double boxDifference(const platform::image::Image& a, const platform::image::Image& b, int x0, int y0, int x1,
                     int y1) {
  double sum = 0;
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint32_t p = a.pixels[size_t(y) * a.width + x], q = b.pixels[size_t(y) * b.width + x];
      for (int shift : {0, 8, 16}) sum += std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
      count += 3;
    }
  return sum / count;
}

TEST_F(ModchartRun, AModsModchartTakesTheDefaultSetThroughTheDemoSong) {
  ASSERT_TRUE(writeSave(true)) << "the save did not open";
  const std::filesystem::path mod = std::filesystem::path(ZINDLE_FIXTURES) / "modchart-mod";
  std::filesystem::copy(
      mod, workFolder(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  ASSERT_TRUE(startGame()) << "the game did not start";
  const auto failed = bootIntoTheSong();
  ASSERT_FALSE(failed) << *failed;
  while (alive() && songPositionNow() < 750) pause(0.02);
  const platform::image::Image plain = screenshot();
  // Step 32: the figure of eight has been in full since step 24.
  while (alive() && songPositionNow() < 4000) pause(0.02);
  const platform::image::Image gathered = screenshot();
  while (alive() && songPositionNow() < 7000) pause(0.05);
  stopGame();
  std::filesystem::create_directories(kBuild / "test-tmp");
  platform::image::PngCodec::save(gathered, (kBuild / "test-tmp/modchart-run-infinite.png").string());

  for (const char* line : {"MODCHART drunk from ", "MODCHART infinite from ", "MODCHART turn from ",
                           "MODCHART mark 44 ", "MODCHART mark 48 ", "MODCHART mark 52 "}) {
    bool seen = false;
    for (const e2e::Line& l : lines()) seen |= l.text.find(line) != std::string::npos;
    EXPECT_TRUE(seen) << line << "did not show\n" << wholeLog();
  }
  // Besides its own lines and its start, anything naming the script, or
  // any error at all, is a script error.
  for (const e2e::Line& l : lines()) {
    const bool own = l.text.find("MODCHART") != std::string::npos || l.text.find(" initiated.") != std::string::npos;
    const bool names = l.text.find("modchart.hx") != std::string::npos;
    if ((names && !own) || l.text.find("ERROR") != std::string::npos || l.text.find("rror:") != std::string::npos)
      ADD_FAILURE() << "the modchart reported: " << l.text;
  }
  const std::vector<ModStep> seen = modSteps(lines());
  ASSERT_GT(seen.size(), 40u) << wholeLog();
  int gatheredSteps = 0;
  for (const ModStep& s : seen) {
    const double step = s.song / 125;
    // As above, what a step brings shows two steps later at the latest.
    if (step < 7.5) {
      EXPECT_EQ(s.drunk, 0) << s.song;
    }
    if (step > 14 && step < 15.5) {
      EXPECT_EQ(s.drunk, 1) << s.song;
    }
    if (step > 14 && step < 39.5) {
      EXPECT_EQ(s.hidden, 1) << s.song;
    }
    if (step > 26 && step < 39.5) {
      EXPECT_EQ(s.infinite, 1) << s.song;
      ++gatheredSteps;
      for (size_t i = 0; i < 16; i += 2) {
        EXPECT_NEAR(s.receptors[i], 584, 0.5) << "receptor " << i / 2 << " at " << s.song;
        EXPECT_NEAR(s.receptors[i + 1], 304, 0.5) << "receptor " << i / 2 << " at " << s.song;
      }
    }
    if (step > 54) {
      EXPECT_EQ(s.turn, 0.5) << s.song;
    }
  }
  EXPECT_GT(gatheredSteps, 5);
  // The receptor rows along the top emptied and the middle filled: both
  // boxes changed far more than the stage around them moves.
  const double top = boxDifference(plain, gathered, 100, 45, 1180, 160);
  const double middle = boxDifference(plain, gathered, 570, 290, 710, 430);
  EXPECT_GT(top, 8) << "the top rows still look as before";
  EXPECT_GT(middle, 8) << "nothing gathered in the middle";
}

#else

TEST(ModchartRun, NeedsXTest) { GTEST_SKIP() << "built without XTest"; }

#endif

}  // namespace
