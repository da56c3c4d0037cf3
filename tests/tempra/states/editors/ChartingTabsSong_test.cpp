// The chart editor's Song tab and the lists its tabs build from the mod
// folders: the questions before destructive actions, the audio folder of a
// title, and the character, stage, note-type and event scans.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/group/FlxSpriteGroup.h"
#include "flixel/text/FlxText.h"
#include "flixel/util/FlxSave.h"
#include "flixel/ui/FlxButton.h"
#include "flixel/ui/FlxButtonEvent.h"
#include "tempra/states/editors/ChartingContent.h"
#include "tempra/states/substates/Prompt.h"

namespace {

using runtime::Dynamic;
using tempra::states::editors::ChartingState;

// The title has a space so that its folder name differs from it, and the chart starts with one
// event and one note so that clearing either can be seen.
const char* kChart = R"({"song": "My Song", "bpm": 150, "keys": 4, "lanes": 2, "notes": [{"sectionBeats": 4,
  "sectionNotes": [[0, 1, 0, ""]]}], "events": [[0, [["Hey!", "", ""]]]], "player1": "bf", "player2": "dad",
  "arrowSkin": "default"})";

class ChartingSongTabTest : public game_test::ChartingContent {
 protected:
  // Searches the tab menu depth first through nested sprite groups. A later match overwrites an
  // earlier one, so captions used with it should be unique; no match gives null.
  flixel::ui::FlxButton* button(const std::string& caption) {
    flixel::ui::FlxButton* found = nullptr;
    std::function<void(flixel::FlxBasic*)> search = [&](flixel::FlxBasic* b) {
      if (auto* button = dynamic_cast<flixel::ui::FlxButton*>(b); button && button->get_text() == caption)
        found = button;
      if (auto* g = dynamic_cast<flixel::group::FlxTypedSpriteGroup*>(b))
        for (const auto& m : g->get_members()) search(m.get());
    };
    search(static_cast<flixel::FlxBasic*>(editor()->UI_box.get()));
    return found;
  }
  // Fires the release signal directly, with no mouse involved. A failed assertion here leaves just
  // this helper, not the calling test.
  void press(const std::string& caption) {
    flixel::ui::FlxButton* b = button(caption);
    ASSERT_NE(b, nullptr) << caption;
    b->onUp->fire();
  }
  // Null when no substate is open as well as when it is of another kind, since a dynamic_cast of
  // null is null.
  tempra::states::substates::Prompt* prompt() const {
    return dynamic_cast<tempra::states::substates::Prompt*>(editor()->subState.get());
  }
  static std::string eventsText() { return text(Dynamic(events())); }
  static std::string notesText() { return text(Dynamic(sectionNotes(0))); }
};

TEST_F(ChartingSongTabTest, DestructiveButtonsAskFirstUnlessWarningsAreIgnored) {
  struct Case {
    const char* caption;
    std::function<bool()> changed;
  };
  const Case cases[] = {
      {"Clear events", [] { return eventsText() == "[]"; }},
      {"Clear notes", [] { return notesText() == "[]"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    // Opened afresh for each case: the case before has cleared part of the chart and turned the
    // warnings off.
    open(kChart);
    press(c.caption);
    frame();
    ASSERT_NE(prompt(), nullptr);
    EXPECT_EQ(prompt()->theText, "This action will clear current progress.\n\nProceed?");
    prompt()->cancel();
    frame();
    EXPECT_FALSE(c.changed()) << "CANCEL changes nothing";
    EXPECT_NE(eventsText(), "[]");
    EXPECT_NE(notesText(), "[]");

    editor()->ignoreWarnings = true;
    press(c.caption);
    frame();
    EXPECT_TRUE(c.changed());
  }
  // One clears only its own kind.
  open(kChart);
  editor()->ignoreWarnings = true;
  press("Clear notes");
  frame();
  EXPECT_NE(eventsText(), "[]");
}

TEST_F(ChartingSongTabTest, ReloadAudioTakesTheFolderOfTheTitle) {
  open(kChart);
  editor()->UI_songTitle->set_text("My Song");
  press("Reload Audio");
  // The folder is the formatted title, "my-song", while the chart keeps "My Song" as typed.
  EXPECT_EQ(editor()->currentSongName.value_or(""), "my-song");
  EXPECT_EQ(field(ChartingState::_song, "song").toString(), "My Song");
}

TEST_F(ChartingSongTabTest, LoadAutosaveWithoutAUsableCopyKeepsTheChart) {
  // The three copies are nothing at all, text that is not JSON, and JSON whose song is a number
  // instead of an object.
  for (const Dynamic& stored : {Dynamic(), Dynamic(std::string("not a chart")), Dynamic(std::string("{\"song\": 3}"))}) {
    SCOPED_TRACE(stored.toString());
    open(kChart);
    ASSERT_TRUE(flixel::FlxG::save->bind("chart-song-tab"));
    flixel::FlxG::save->data->set(runtime::Symbol("autosave"), stored);
    ChartingState* before = editor();
    const std::string chart = text(ChartingState::_song);
    errors.clear();
    press("Load Autosave");
    frame();
    EXPECT_EQ(editor(), before);
    EXPECT_EQ(text(ChartingState::_song), chart);
    EXPECT_EQ(errors.size(), 1u);
  }
}

TEST_F(ChartingSongTabTest, TheTabsListWhatTheModFoldersHold) {
  mkdir("assets/shared/data");
  write("assets/shared/data/stageList.txt", "zk\nstage\n");
  write("assets/shared/data/characterList.txt", "gf-dead\nbf\n");
  mkdir("content/stages");
  write("content/stages/zk.json", "{}");
  write("content/stages/park.json", "{}");
  mkdir("content/characters");
  write("content/characters/pico.json", "{}");
  write("content/characters/pico-dead.json", "{}");
  write("content/characters/bf.json", "{}");
  mkdir("content/custom_notetypes");
  write("content/custom_notetypes/spin.hx", "");
  write("content/custom_notetypes/spin.lua", "");
  write("content/custom_notetypes/twirl.hx", "");
  write("content/custom_notetypes/Hurt Note.lua", "");
  write("content/custom_notetypes/notes.txt", "");
  mkdir("content/custom_events");
  write("content/custom_events/Hey!.txt", "My own hey");
  write("content/custom_events/readme.txt", "nothing");
  open(kChart);
  ChartingState* e = editor();
  // The text file's names come first, then the folder's: stage, then park. The name zk is given in
  // both places and is still expected to be left out.
  EXPECT_EQ(e->stageList, (std::vector<std::string>{"stage", "park"}));
  // bf is in both the list file and the folder but may appear once. A name ending in -dead is kept
  // when the list file gives it, as with gf-dead, and left out when it is found in the folder, as
  // with pico-dead.
  EXPECT_EQ(std::count(e->characterList.begin(), e->characterList.end(), "bf"), 1);
  EXPECT_NE(std::find(e->characterList.begin(), e->characterList.end(), "gf-dead"), e->characterList.end());
  EXPECT_NE(std::find(e->characterList.begin(), e->characterList.end(), "pico"), e->characterList.end());
  EXPECT_EQ(std::find(e->characterList.begin(), e->characterList.end(), "pico-dead"), e->characterList.end());

  // One entry each, whichever of spin's files is listed first; the built-in
  // Hurt Note and the text file add none.
  std::vector<std::string> custom;
  // Custom types are numbered from 7 without gaps, so the walk ends at the first free key.
  for (int32_t key = 7; e->noteTypeIntMap->exists(Dynamic(key)); ++key)
    custom.push_back(e->noteTypeIntMap->get(Dynamic(key)).toString());
  std::sort(custom.begin(), custom.end());
  EXPECT_EQ(custom, (std::vector<std::string>{"spin", "twirl"}));
  EXPECT_TRUE(e->notetypeScripts->exists(Dynamic("twirl")));

  const int32_t rows = e->eventStuff->get_length();
  // The exact count catches a row too many as well as one too few; the last row pairs the event's
  // file name with the text in the file.
  ASSERT_EQ(rows, 23);
  EXPECT_EQ(text(e->eventStuff->get(rows - 1)), R"(["Hey!","My own hey"])");
}

TEST_F(ChartingSongTabTest, LoadEventsReplacesTheEventsOnlyWithAReadableFile) {
  struct Case {
    // A null file means that none is written; null events mean that the chart's own events must
    // stay.
    const char* file;
    const char* events;
  };
  const std::string kept = R"([[0,[["Hey!","",""]]]])";
  // The case with no file has to come first, as nothing in the loop deletes what a later one
  // writes.
  for (const Case& c : {Case{nullptr, nullptr}, Case{"not json", nullptr}, Case{R"({"song": {"events": 3}})", nullptr},
                        Case{R"({"song": {"events": [[100, [["Flash", "1", ""]]]]}})", R"([[100,[["Flash","1",""]]]])"}}) {
    SCOPED_TRACE(c.file ? c.file : "no file");
    mkdir("assets/songs/my-song");
    if (c.file) write("assets/songs/my-song/events.json", c.file);
    open(kChart);
    press("Load Events");
    // No frame runs in between: the press itself has to finish the load.
    EXPECT_EQ(eventsText(), c.events ? std::string(c.events) : kept);
  }
}

TEST_F(ChartingSongTabTest, TheSustainStepperReachesSixtyFourStepsAtTheOpeningTempo) {
  open(kChart);
  ChartingState* e = editor();
  ASSERT_NE(e->stepperSusLength, nullptr);
  // At 150 bpm a beat lasts 60000 / 150 = 400 ms and a step, a quarter of it, 100 ms. The maximum
  // is then 6400 ms, and the stepper moves by half a step.
  EXPECT_DOUBLE_EQ(e->stepperSusLength->max, 64 * 100.0);
  EXPECT_DOUBLE_EQ(e->stepperSusLength->stepSize, 50.0);
  EXPECT_EQ(e->stepperSusLength->name, "note_susLength");
}

}  // namespace
