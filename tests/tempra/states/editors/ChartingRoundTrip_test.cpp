// Each bundled chart opened in the chart editor and saved unchanged reads
// back through the game's chart loader as it was: the same members,
// sections, notes and events, apart from the empty section an opening
// appends at the end. A note with an empty type and one with none are the
// same note.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flixel/text/FlxText.h"
#include "platform/files/ScriptedPresenter.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "tempra/data/Song.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/editors/ChartingContent.h"

namespace {

using runtime::Array;
using runtime::Dynamic;
using tempra::states::PlayState;

// The chart as text with every note's empty type left out, and without
// `dropLast` trailing sections.
std::string normalised(const Dynamic& chart, size_t dropLast = 0) {
  Dynamic copy = runtime::json::parse(runtime::json::stringify(chart));
  if (Array* sections = runtime::Reflect::field(copy, runtime::Symbol("notes")).asArray()) {
    for (size_t i = 0; i < dropLast && !sections->items.empty(); ++i) sections->items.pop_back();
    for (const Dynamic& section : sections->items)
      if (Array* notes = runtime::Reflect::field(section, runtime::Symbol("sectionNotes")).asArray())
        for (const Dynamic& note : notes->items)
          if (Array* entry = note.asArray(); entry && entry->items.size() == 4) {
            const Dynamic type = entry->items[3];
            if (type.isNull() || (type.isString() && type.toString().empty())) entry->items.pop_back();
          }
  }
  return runtime::json::stringify(copy);
}

class ChartingRoundTripTest : public game_test::ChartingContent {
 protected:
  void SetUp() override {
    ChartingContent::SetUp();
    const std::filesystem::path built = std::filesystem::path(ZINDLE_BUILD_DIR) / "assets";
    testsupport::linkTree(built / "songs", root + "/assets/songs");
    for (const char* folder : {"data", "stages"})
      if (std::filesystem::exists(built / folder)) testsupport::linkTree(built / folder, root + "/assets/" + folder);
  }
};

TEST_F(ChartingRoundTripTest, EachBundledChartSavedUnchangedReadsBackTheSame) {
  struct Case {
    const char* song;
    const char* file;
  };
  const Case cases[] = {
      {"spark-step", "spark-step"},   {"spark-step", "spark-step-hard"},
      {"cloud-chase", "cloud-chase"}, {"cloud-chase", "cloud-chase-hard"},
      {"moonlit-duet", "moonlit-duet"}, {"moonlit-duet", "moonlit-duet-hard"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Dynamic original = tempra::data::Song::loadFromJson(c.file, std::string(c.song));
    ASSERT_FALSE(original.isNull());
    const size_t sections = runtime::Reflect::field(original, runtime::Symbol("notes")).asArray()->items.size();
    // The editor edits the chart it is given in place; it gets its own copy.
    testsupport::ScriptedDialogs dialogs;
    tempra::states::editors::ChartingState::curSec = 0;
    tempra::states::editors::ChartingState::lastSong.clear();
    PlayState::SONG = tempra::data::Song::loadFromJson(c.file, std::string(c.song));
    start(flixel::FlxGame::InitialState::fromType(
        runtime::Registry::findClass("tempra.states.editors.ChartingState")));
    frames(3);
    ASSERT_NE(editor(), nullptr);
    const std::string folder = root + "/content/songs/" + c.song;
    std::filesystem::create_directories(folder);
    editor()->saveLevel();
    ASSERT_FALSE(dialogs->requests.empty());
    dialogs->choose(folder, "round-trip.json");
    frame();
    endGame();

    const Dynamic saved = tempra::data::Song::loadFromJson("round-trip", std::string(c.song));
    ASSERT_FALSE(saved.isNull());
    const Array* back = runtime::Reflect::field(saved, runtime::Symbol("notes")).asArray();
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->items.size(), sections + 1);
    const Dynamic appended = back->items.back();
    EXPECT_EQ(runtime::json::stringify(runtime::Reflect::field(appended, runtime::Symbol("sectionNotes"))), "[]");
    EXPECT_EQ(normalised(saved, 1), normalised(original));
  }
}

}  // namespace
