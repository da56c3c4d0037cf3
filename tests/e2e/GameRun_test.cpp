// The game program itself, started as a user starts it, on an X display:
// from boot through the title, the menu and freeplay into the bundled demo
// song and back, keys pressed through XTest. Skipped without a display,
// XTest or the built program.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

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
  const auto back = waitFor("FreeplayState", shownWithin, *end);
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

// Every note pressed at its time by the instrumental's own clock, each press
// followed on the monotonic clock from the key's send to its judgement: a
// hit is judged at the position the instrumental had when the key went down
// (within 5 ms of the send instant, the X server's own lag aside), and with
// the aim exact every hit is epic and the stored accuracy is whole.
TEST_F(GameRun, PressingTheLanesAtTheChartsTimesHitsEveryNoteAndStoresTheScore) {
  const std::vector<e2e::ChartNote> notes = e2e::playerNotes(e2e::kDemoChart);
  ASSERT_FALSE(notes.empty());
  writeSave(false);
  traceTiming();
  startGame();
  bootIntoTheSong();
  if (HasFatalFailure()) {
    ADD_FAILURE() << wholeLog();
    return;
  }
  pressAtTheChartsTimes(notes);
  const auto end = waitFor("PROBE end ", 60, *startLine());
  ASSERT_TRUE(end) << wholeLog();
  const auto back = waitFor("FreeplayState", shownWithin, *end);
  EXPECT_TRUE(back) << "the song did not return to freeplay";
  stopGame();
  const std::string line = lines()[*end].text;
  int misses = -1, hits = -1, score = -1;
  double accuracy = -1;
  std::sscanf(line.substr(line.find("PROBE end ")).c_str(), "PROBE end %d %d %d %lf", &misses, &hits, &score,
              &accuracy);
  EXPECT_EQ(misses, 0) << line;
  EXPECT_EQ(hits, int(notes.size())) << line;
  EXPECT_GT(score, 0);

  // The judgement of each tap note hit, by the note's time (as the script
  // prints it).
  std::map<double, std::string> ratings;
  for (const e2e::Line& l : lines()) {
    const size_t at = l.text.find("PROBE hit ");
    if (at == std::string::npos) continue;
    double note = 0, position = 0, music = 0;
    char sustain[8] = {}, rating[16] = {};
    if (std::sscanf(l.text.c_str() + at, "PROBE hit %lf %7s %lf %lf %15s", &note, sustain, &position, &music,
                    rating) == 5 &&
        std::string(sustain) == "false")
      ratings[note] = rating;
  }
  EXPECT_EQ(ratings.size(), notes.size());
  const auto ratingOf = [&ratings](double note) -> std::optional<std::string> {
    const auto near = ratings.lower_bound(note - 0.01);
    if (near == ratings.end() || near->first > note + 0.01) return std::nullopt;
    return near->second;
  };

  // Each key-down: sent, stamped, judged. The stamp lag is the X server's
  // and the input path's, outside the game: a press it made late is judged
  // late by as much, so the send-side bound holds for presses stamped
  // within 1 ms of their send, and every press is held to the stamp side.
  const std::vector<e2e::PressTiming> timings = pressTimings();
  EXPECT_EQ(timings.size(), notes.size()) << "key-downs the game did not take as presses";
  e2e::Spread lag, judged, aim;
  std::string lateStamps;
  bool exactAim = true;
  for (const e2e::PressTiming& t : timings) {
    const std::optional<double> atStamp = e2e::positionAt(clockSamples(), t.press.stamp);
    ASSERT_TRUE(atStamp);
    lag.ms.push_back(t.stampLagMs());
    judged.ms.push_back(t.judgedErrorMs());
    aim.ms.push_back(t.atSend - t.sent.aimedAt);
    const std::string what = "the press aimed at " + std::to_string(t.sent.aimedAt) + " ms, sent at " +
                             std::to_string(t.atSend) + " ms, stamped " + std::to_string(t.stampLagMs()) +
                             " ms after its send";
    EXPECT_NEAR(t.press.judged, *atStamp, 5.0) << what;
    if (t.stampLagMs() <= 1.0)
      EXPECT_NEAR(t.press.judged, t.atSend, 5.0) << what;
    else
      lateStamps += "  " + what + ": judged " + std::to_string(t.judgedErrorMs()) + " ms after its send\n";
    // A press sent on its note and stamped promptly is epic; one the
    // harness sent late (a loaded machine) may fairly miss the window.
    const bool exact = std::abs(t.atSend - t.sent.aimedAt) <= 3 && t.stampLagMs() <= 10;
    if (exact) {
      EXPECT_EQ(ratingOf(t.sent.aimedAt).value_or("none"), "epic") << what;
    }
    exactAim = exactAim && exact;
  }
  std::printf(
      "stamp lag mean %.3f max %.3f ms; judged against the send mean %+.3f max |%.3f| ms; aim mean %+.3f "
      "max |%.3f| ms\n%s",
      lag.mean(), lag.max(), judged.mean(), judged.maxAbs(), aim.mean(), aim.maxAbs(), lateStamps.c_str());

  const auto scores = storedScores();
  auto stored = std::find_if(scores.begin(), scores.end(),
                             [](const auto& entry) { return entry.first.rfind("spark-step", 0) == 0; });
  std::string keys;
  for (const auto& [key, value] : scores) keys += key + "=" + std::to_string(value) + " ";
  ASSERT_NE(stored, scores.end()) << "no score of the demo song in the save: " << keys;
  EXPECT_EQ(stored->second, score);
  const auto accuracies = storedRatings();
  const auto storedAccuracy = accuracies.find(stored->first);
  ASSERT_NE(storedAccuracy, accuracies.end()) << "no accuracy of the demo song in the save";
  EXPECT_NEAR(storedAccuracy->second, accuracy, 1e-9) << line;
  // With every press on its note, the accuracy is whole.
  if (exactAim)
    EXPECT_EQ(storedAccuracy->second, 1.0);
  else
    std::printf(
        "some press was sent over 3 ms off its note or stamped over 10 ms late: the accuracy is not held "
        "to 1\n");
}

#else

TEST(GameRun, NeedsXTest) { GTEST_SKIP() << "built without XTest"; }

#endif

}  // namespace
