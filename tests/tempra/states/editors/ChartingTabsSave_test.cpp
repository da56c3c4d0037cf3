// The chart editor's files: the chart and its events written through the
// save dialog, the autosaved copy and its way back, and a chart reloaded
// for the current difficulty.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/group/FlxSpriteGroup.h"
#include "flixel/text/FlxText.h"
#include "flixel/ui/FlxButton.h"
#include "flixel/ui/FlxButtonEvent.h"
#include "flixel/util/FlxSave.h"
#include "platform/files/ScriptedPresenter.h"
#include "tempra/Paths.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/editors/ChartingContent.h"
#include "tempra/utils/DifficultyUtil.h"

namespace {

using runtime::Dynamic;
using tempra::states::PlayState;
using tempra::states::editors::ChartingState;

// Returns the bare song object, without the outer "song" wrapper that chart files on disk have.
// Both arguments are spliced in as they are: events must be valid JSON and title must need no
// escaping.
std::string chartOf(const std::string& title, const std::string& events) {
  return R"({"song": ")" + title + R"(", "bpm": 150, "keys": 4, "lanes": 2, "notes": [{"sectionBeats": 4, )"
         R"("sectionNotes": [[0, 1, 0, ""]]}], "events": )" + events +
         R"(, "player1": "bf", "player2": "dad", "arrowSkin": "default", "extra": {"kept": true}})";
}

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

class ChartingSaveTest : public game_test::ChartingContent {};

TEST_F(ChartingSaveTest, TheChartIsWrittenWithItsEventsInStableTimeOrder) {
  testsupport::ScriptedDialogs dialogs;
  mkdir("picked");
  // The times arrive as 2000, 500, 500. Sorting must give a, b, c: the two events at 500 keep the
  // order they came in, which an unstable sort would not promise.
  open(chartOf("My Song", R"([[2000, [["c", "", ""]]], [500, [["a", "", ""]]], [500, [["b", "", ""]]]])"));
  editor()->saveLevel();
  ASSERT_FALSE(dialogs->requests.empty());
  EXPECT_EQ(dialogs->requests.back().defaultName, "my-song.json");
  dialogs->choose(root + "/picked", "my-song.json");
  frame();
  const Dynamic saved = runtime::json::parse(readFile(root + "/picked/my-song.json"));
  const Dynamic song = field(saved, "song");
  EXPECT_EQ(text(field(song, "events")), R"([[500,[["a","",""]]],[500,[["b","",""]]],[2000,[["c","",""]]]])");
  // The nested extra object must come through whole, so the save may not write just a fixed set of
  // fields.
  EXPECT_EQ(text(field(song, "extra")), R"({"kept":true})");
  EXPECT_EQ(text(Dynamic(events())), text(field(song, "events"))) << "the chart itself is sorted";
}

TEST_F(ChartingSaveTest, TheEventsFileOfNoEventsIsTheBareLayout) {
  testsupport::ScriptedDialogs dialogs;
  mkdir("picked");
  open(chartOf("Test", "[]"));
  editor()->saveEvents();
  ASSERT_FALSE(dialogs->requests.empty());
  EXPECT_EQ(dialogs->requests.back().defaultName, "events.json");
  dialogs->choose(root + "/picked", "events.json");
  frame();
  EXPECT_EQ(readFile(root + "/picked/events.json"), "{\n\t\"song\": {\n\t\t\"events\": []\n\t}\n}");
}

TEST_F(ChartingSaveTest, TheAutosaveIsCompactAndReachesTheDisk) {
  open(chartOf("Test", "[]"));
  ASSERT_TRUE(flixel::FlxG::save->bind("chart-autosave"));
  ChartingState::autosaveSong();
  const Dynamic stored = flixel::FlxG::save->data->get(runtime::Symbol("autosave"));
  ASSERT_TRUE(stored.isString());
  EXPECT_EQ(stored.toString().rfind("{\"song\":{", 0), 0u) << stored.toString();
  // Holds for the whole text only because no value in this chart contains a space; a title such as
  // "My Song" would break it.
  EXPECT_EQ(stored.toString().find_first_of("\n\t "), std::string::npos);
  EXPECT_EQ(text(field(runtime::json::parse(stored.toString()), "song")), text(ChartingState::_song));
  // Another slot of the same name reads it from the disk.
  auto again = runtime::make<flixel::util::FlxSave>();
  ASSERT_TRUE(again->bind("chart-autosave"));
  EXPECT_EQ(again->data->get(runtime::Symbol("autosave")).toString(), stored.toString());
}

// Storage that takes no more bytes, as a full disk does (permissions do not
// stop the tests, which run as root), while it lives.
class FullStorage {
 public:
  // The signal handler is changed before the limit drops: a write past the limit raises SIGXFSZ,
  // which ends the process by default. With the signal ignored, the write fails with an error the
  // code can report.
  FullStorage() {
    getrlimit(RLIMIT_FSIZE, &before_);
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = before_;
    // Only the soft limit moves. The hard limit stays, so the destructor may raise the soft one
    // again without privileges.
    full.rlim_cur = 1;
    setrlimit(RLIMIT_FSIZE, &full);
  }
  ~FullStorage() {
    // The limit is lifted first, so the earlier handler is never back while the low limit still
    // holds.
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, signal_);
  }

 private:
  rlimit before_{};
  void (*signal_)(int) = nullptr;
};

TEST_F(ChartingSaveTest, AnAutosaveThatCannotBeWrittenIsReportedAndTheLastOneStillLoads) {
  open(chartOf("First", "[]"));
  ASSERT_TRUE(flixel::FlxG::save->bind("chart-autosave"));
  ChartingState::autosaveSong();
  ASSERT_TRUE(errors.empty()) << testing::PrintToString(errors);
  runtime::Reflect::setField(ChartingState::_song, runtime::Symbol("song"), Dynamic("Second"));
  {
    // The limit covers the whole process, so its scope is kept to the one call; the file work
    // further down needs it lifted.
    FullStorage full;
    ChartingState::autosaveSong();
  }
  bool reported = false;
  for (const std::string& line : errors) reported = reported || line.find("could not be autosaved") != std::string::npos;
  EXPECT_TRUE(reported) << testing::PrintToString(errors);

  // The next start reads the copy that reached the disk, and loads it.
  flixel::util::_FlxSave::FlxSharedObject::all->entries.clear();
  // With the shared objects cleared, a new save object has no copy in memory to fall back on, so
  // "Second" cannot come from there.
  flixel::FlxG::save = runtime::make<flixel::util::FlxSave>();
  ASSERT_TRUE(flixel::FlxG::save->bind("chart-autosave"));
  const Dynamic stored = flixel::FlxG::save->data->get(runtime::Symbol("autosave"));
  ASSERT_TRUE(stored.isString());
  EXPECT_EQ(field(field(runtime::json::parse(stored.toString()), "song"), "song").toString(), "First");
  ChartingState* before = editor();
  tempra::states::editors::ChartingState::lastSong.clear();
  for (const auto& m : editor()->UI_box->get_members())
    if (auto* tab = dynamic_cast<flixel::group::FlxTypedSpriteGroup*>(m.get()))
      for (const auto& w : tab->get_members())
        if (auto* b = dynamic_cast<flixel::ui::FlxButton*>(w.get()); b && b->get_text() == "Load Autosave")
          b->onUp->fire();
  // Stops as soon as the editor is replaced, and after 100 frames at the latest, so a load that
  // never happens fails the checks below instead of hanging.
  for (int i = 0; i < 100 && editor() == before; ++i) frame();
  frame();
  ASSERT_NE(editor(), nullptr);
  EXPECT_NE(editor(), before);
  EXPECT_EQ(field(ChartingState::_song, "song").toString(), "First");
}

TEST_F(ChartingSaveTest, LoadJsonReadsTheChartOfTheCurrentDifficulty) {
  using tempra::utils::DifficultyUtil;
  // Both statics outlive this test, so they are copied here and put back on its last lines.
  const auto difficulties = DifficultyUtil::difficulties;
  const int32_t difficulty = PlayState::storyDifficulty;
  DifficultyUtil::difficulties = {"Easy", "Normal", "Hard"};
  mkdir("assets/songs/test");
  // The file name carries the difficulty: index 2 is Hard, read from the path of "test-Hard".
  // Index 1, Normal, uses plain test.json, and no file is written for index 0, Easy.
  write("assets/songs/test/" + tempra::Paths::formatToSongPath("test-Hard") + ".json", "{\"song\": " + chartOf("Hard one", "[]") + "}");
  write("assets/songs/test/test.json", "{\"song\": " + chartOf("Normal one", "[]") + "}");
  struct Case {
    int32_t difficulty;
    const char* title;
  };
  for (const Case& c : {Case{2, "Hard one"}, Case{1, "Normal one"}}) {
    SCOPED_TRACE(c.difficulty);
    // Reopening puts the title back to "Test", which the wait below depends on: it ends once the
    // title is something else.
    open(chartOf("Test", "[]"));
    PlayState::storyDifficulty = c.difficulty;
    editor()->loadJson("Test");
    for (int i = 0; i < 100 && field(ChartingState::_song, "song").toString() == "Test"; ++i) frame();
    EXPECT_EQ(field(ChartingState::_song, "song").toString(), c.title) << testing::PrintToString(errors);
    ASSERT_NE(editor(), nullptr);
  }
  // A missing chart leaves the editor and its chart as they were.
  ChartingState* kept = editor();
  // Taken as text, so a change made inside the same chart object would show too.
  const std::string chart = text(ChartingState::_song);
  PlayState::storyDifficulty = 0;
  editor()->loadJson("Test");
  frame();
  EXPECT_EQ(editor(), kept);
  EXPECT_EQ(text(ChartingState::_song), chart);
  DifficultyUtil::difficulties = difficulties;
  PlayState::storyDifficulty = difficulty;
}

}  // namespace
