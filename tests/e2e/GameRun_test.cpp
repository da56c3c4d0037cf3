// The game program itself, started as a user starts it, on an X display:
// from boot through the title, the menu and freeplay into the bundled demo
// song and back, keys pressed through XTest. Skipped without a display,
// XTest or the built program.
#include <gtest/gtest.h>

#include "platform/image/PngCodec.h"

#include "e2e/GameSession.h"

namespace {

#ifdef ZINDLE_HAVE_XTEST

using e2e::kBuild;

class GameRun : public ::testing::Test, protected e2e::GameSession {
 protected:
  void SetUp() override {
    if (const auto why = open()) GTEST_SKIP() << *why;
  }
  void TearDown() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The files are kept when the test failed, for a look at the save.
    close(kBuild / "test-tmp" / ("game-run-" + name + ".log"), HasFailure());
  }
  void writeSave(bool botplay) { ASSERT_TRUE(GameSession::writeSave(botplay)) << "the save did not open"; }
  void startGame() { ASSERT_TRUE(GameSession::startGame()) << "the game did not start"; }
  void bootIntoTheSong() {
    const auto failed = GameSession::bootIntoTheSong();
    ASSERT_FALSE(failed) << *failed;
  }
};

// Distinct colours in a rectangle of the picture.
size_t colours(const platform::image::Image& image, int x0, int y0, int x1, int y1) {
  std::vector<uint32_t> seen;
  for (int y = std::max(0, y0); y < std::min(image.height, y1); y += 2)
    for (int x = std::max(0, x0); x < std::min(image.width, x1); x += 2)
      seen.push_back(image.pixels[size_t(y) * image.width + x]);
  std::sort(seen.begin(), seen.end());
  return size_t(std::unique(seen.begin(), seen.end()) - seen.begin());
}

TEST_F(GameRun, BotplayPlaysTheDemoSongThroughToFreeplayWithoutAMiss) {
  writeSave(true);
  startGame();
  bootIntoTheSong();
  if (HasFatalFailure()) {
    ADD_FAILURE() << wholeLog();
    return;
  }
  // Mid-song: the stage, both characters, the receptors and notes.
  while (alive() && songPositionNow() < 20000) pause(0.05);
  const platform::image::Image shot = screenshot();
  platform::image::PngCodec::save(shot, (kBuild / "test-tmp/game-run-mid-song.png").string());
  ASSERT_GT(shot.width, 0);
  const int w = shot.width, h = shot.height;
  EXPECT_GT(colours(shot, 0, h / 3, w, h), 40u) << "no stage or characters";
  EXPECT_GT(colours(shot, w / 2, 0, w, h / 4), 8u) << "no player receptors or notes";
  EXPECT_GT(colours(shot, 0, 0, w / 2, h / 4), 8u) << "no opponent receptors or notes";

  const auto end = waitFor("PROBE end ", 120, *startLine());
  ASSERT_TRUE(end) << wholeLog();
  const auto back = waitFor("FreeplayState", 30, *end);
  EXPECT_TRUE(back) << "the song did not return to freeplay";
  stopGame();
  // "PROBE end <misses> <hits> <score>"
  const std::string line = lines()[*end].text;
  int misses = -1, hits = -1, score = -1;
  std::sscanf(line.substr(line.find("PROBE end ")).c_str(), "PROBE end %d %d %d", &misses, &hits, &score);
  EXPECT_EQ(misses, 0) << line;
  const std::string all = wholeLog();
  for (const char* bad : {"Could not find", "oh no its returning null"})
    EXPECT_EQ(all.find(bad), std::string::npos) << bad << " in:\n" << all;
}

TEST_F(GameRun, PressingTheLanesAtTheChartsTimesHitsEveryNoteAndStoresTheScore) {
  const std::vector<e2e::ChartNote> notes = e2e::playerNotes(e2e::kDemoChart);
  ASSERT_FALSE(notes.empty());
  writeSave(false);
  startGame();
  bootIntoTheSong();
  if (HasFatalFailure()) {
    ADD_FAILURE() << wholeLog();
    return;
  }
  pressAtTheChartsTimes(notes);
  const auto end = waitFor("PROBE end ", 60, *startLine());
  ASSERT_TRUE(end) << wholeLog();
  const auto back = waitFor("FreeplayState", 30, *end);
  EXPECT_TRUE(back) << "the song did not return to freeplay";
  stopGame();
  const std::string line = lines()[*end].text;
  int misses = -1, hits = -1, score = -1;
  std::sscanf(line.substr(line.find("PROBE end ")).c_str(), "PROBE end %d %d %d", &misses, &hits, &score);
  EXPECT_EQ(misses, 0) << line;
  EXPECT_EQ(hits, int(notes.size())) << line;
  EXPECT_GT(score, 0);
  const auto scores = storedScores();
  auto stored = std::find_if(scores.begin(), scores.end(),
                             [](const auto& entry) { return entry.first.rfind("spark-step", 0) == 0; });
  std::string keys;
  for (const auto& [key, value] : scores) keys += key + "=" + std::to_string(value) + " ";
  ASSERT_NE(stored, scores.end()) << "no score of the demo song in the save: " << keys;
  EXPECT_EQ(stored->second, score);
}

#else

TEST(GameRun, NeedsXTest) { GTEST_SKIP() << "built without XTest"; }

#endif

}  // namespace
