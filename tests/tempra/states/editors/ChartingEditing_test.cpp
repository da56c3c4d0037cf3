// Editing on the chart editor's grid, through the mouse as a user clicks
// and through the operations the keys and tabs call: placing notes and
// events, their Control twins, selecting, retyping and deleting, stacked
// duplicates, event groups, the vortex keys and the note pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUIDropDownMenu.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/sound/FlxSound.h"
#include "tempra/data/Conductor.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/states/editors/ChartingContent.h"

namespace {

using runtime::Dynamic;
using tempra::data::Conductor;
using tempra::objects::Note;
using tempra::objects::StrumNote;
using tempra::states::editors::ChartingState;

// Builds a chart with one four-beat section whose notes and events are JSON pasted in unescaped,
// so a caller passes bare entries such as `[0, 1, 0]` for notes but a whole array for events. At
// 150 bpm a beat lasts 400 ms and a step 100 ms; with 40-pixel rows, one row down the grid is 100
// ms later. The times expected in the tests below rest on that.
std::string chartOf(const std::string& notes = "", const std::string& events = "[]", int keys = 4, int lanes = 2) {
  return R"({"song": "Test", "bpm": 150, "keys": )" + std::to_string(keys) + R"(, "lanes": )" +
         std::to_string(lanes) + R"(, "notes": [{"sectionBeats": 4, "mustHitSection": true, "sectionNotes": [)" +
         notes + R"(]}], "events": )" + events + R"(, "player1": "bf", "player2": "dad", "arrowSkin": "default"})";
}

class ChartingEditingTest : public game_test::ChartingContent {
 protected:
  // Collects the note sprites on the grid in member order, event markers included; the cast drops
  // empty slots and members of other classes. The pointers are borrowed from the group, so they go
  // stale once an edit redraws the grid and must then be fetched again.
  std::vector<Note*> notes() const {
    std::vector<Note*> out;
    for (const auto& m : editor()->curRenderedNotes->members)
      if (auto* n = dynamic_cast<Note*>(m.get())) out.push_back(n);
    return out;
  }
  std::string selected() const { return text(editor()->curSelectedNote); }
  std::string section0() const { return text(Dynamic(sectionNotes(0))); }
  // Clicks at a point of the grid: the camera follows the strum line, so the
  // point is on screen where the camera's scroll puts it. The scroll has a
  // fraction and the pointer's place in the world is taken whole, rounded
  // down: the first whole pixel on screen at or past the point lands on it.
  void click(double x, double y, std::initializer_list<int> held = {}) {
    const auto& scroll = *flixel::FlxG::camera->scroll;
    // With a scroll of 90.4 the point 205 lies at 114.6 on screen; rounded up, pixel 115 maps back
    // to 205.4, which is taken as 205. Rounding down would give 204.4 and so 204, a pixel short of
    // the point and, at a cell's edge, in the wrong cell.
    ChartingContent::click(std::ceil(x - scroll.x), std::ceil(y - scroll.y), held);
  }
  void rightClick(double x, double y) {
    const auto& scroll = *flixel::FlxG::camera->scroll;
    ChartingContent::rightClick(std::ceil(x - scroll.x), std::ceil(y - scroll.y));
  }
};

// The first 40 pixels across are the event column and the lanes follow, so x 125 falls in cell 3,
// which is lane 2. Downwards y 205 snaps to 200, five rows or 500 ms.
TEST_F(ChartingEditingTest, AClickOnTheGridPlacesANoteOrAnEventAtTheSnappedCell) {
  open();
  click(125, 205);
  EXPECT_EQ(section0(), R"([[500,2,0,"",true]])");
  EXPECT_EQ(selected(), R"([500,2,0,"",true])");
  EXPECT_EQ(editor()->dummyArrow->y, 200);
  EXPECT_EQ(editor()->dummyArrow->x, 120);

  // Left of x 40 the click makes an event group instead of a note: y 90 snaps to 80, which is 200
  // ms. The new group is selected, with its single event at index 0.
  click(20, 90);
  ASSERT_EQ(events()->get_length(), 1);
  EXPECT_EQ(text(events()->get(0)), R"([200,[["","",""]]])");
  EXPECT_EQ(editor()->curSelectedNote.asObject(), events()->get(0).asObject());
  EXPECT_EQ(editor()->curEventSelected, 0);
  EXPECT_TRUE(std::any_of(traces.begin(), traces.end(),
                          [](const std::string& t) { return t.find("added note") != std::string::npos; }));

  // This is the spot of the first click, so the note is found and removed before Shift can matter.
  // The next click hits an empty spot, where Shift drops the snapping: 250 / 40 rows of 100 ms
  // give 625, while a snapped click would give 600.
  click(125, 205, {kShift});
  EXPECT_EQ(sectionNotes(0)->get_length(), 0) << "over a note the click deletes it";
  click(125, 250, {kShift});
  EXPECT_EQ(text(sectionNotes(0)->items.back()), R"([625,2,0,"",true])") << "Shift follows the exact mouse";
}

// The twin's lane is the clicked lane plus 4, wrapped at 8 whatever the key count: lane 6 gives
// 10, so 2, and with six keys lane 9 gives 13, so 5. The clicked note is stored first and its twin
// second, and an event gets no twin.
TEST_F(ChartingEditingTest, ControlAddsATwinFourLanesOnInEight) {
  struct Case {
    int keys, lanes;
    double x;
    const char* notes;
  };
  // The x values pick the lane by the 40-pixel cells after the event column: 85 is lane 1, 165
  // lane 3, 285 lane 6 and 405 lane 9.
  const Case cases[] = {
      {4, 2, 85, R"([[0,1,0,"",true],[0,5,0,"",true]])"},
      {4, 2, 285, R"([[0,6,0,"",true],[0,2,0,"",true]])"},
      {4, 2, 20, "[]"},
      {6, 2, 165, R"([[0,3,0,"",true],[0,7,0,"",true]])"},
      {6, 2, 405, R"([[0,9,0,"",true],[0,5,0,"",true]])"},
      {4, 1, 85, R"([[0,1,0,"",true]])"},  // the twin would fall outside one group
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    // The first case opens the editor and later ones reopen it on a new chart, so no note or event
    // carries over into the next count.
    if (first) open(chartOf("", "[]", c.keys, c.lanes));
    else reopenOn(chartOf("", "[]", c.keys, c.lanes));
    first = false;
    click(c.x, 10, {kControl});
    EXPECT_EQ(section0(), c.notes);
    // An x of 40 or less is the event column, where the note list stays empty and the click shows
    // up as one event instead.
    if (c.x > 40) {
      EXPECT_EQ(text(editor()->curSelectedNote), text(sectionNotes(0)->get(0))) << "the first stays";
    } else {
      EXPECT_EQ(events()->get_length(), 1);
    }
  }
}

// The steps build on each other: each click works on the chart the one before left behind. Both
// notes are in lane 1, at x 85; y 10 hits the note at 0 ms and y 100 the row from 80 to 120, which
// is the note at 200 ms.
TEST_F(ChartingEditingTest, AClickOnANoteDeletesSelectsOrRetypesIt) {
  open(chartOf(R"([0, 1, 0], [200, 1, 0, "Hey!"])"));
  // Set ahead of the clicks so that a Control click, which selects, can be seen to leave it alone,
  // and an Alt click has a type to write.
  editor()->currentType = 3;
  rightClick(85, 10);
  EXPECT_EQ(section0(), R"([[0,1,0],[200,1,0,"Hey!"]])") << "a right click alone leaves it";
  click(85, 10, {kControl});
  EXPECT_EQ(selected(), "[0,1,0]");
  EXPECT_EQ(editor()->currentType, 3) << "a note without a type leaves the current type";
  click(85, 10, {kAlt});
  EXPECT_EQ(section0(), R"([[0,1,0,"Hurt Note"],[200,1,0,"Hey!"]])");
  // A typed note takes the type chosen before the click, not the one it shows when selected.
  click(85, 100, {kAlt});
  EXPECT_EQ(section0(), R"([[0,1,0,"Hurt Note"],[200,1,0,"Hurt Note"]])");
  EXPECT_EQ(editor()->currentType, 3);
  EXPECT_EQ(editor()->noteTypeDropDown->get_selectedLabel(), std::optional<std::string>("3. Hurt Note"));
  // Type 0 has no name to store, so retyping cuts the entry back to three items instead of leaving
  // an empty fourth.
  editor()->currentType = 0;
  click(85, 100, {kAlt});
  EXPECT_EQ(section0(), R"([[0,1,0,"Hurt Note"],[200,1,0]])") << "the plain type leaves no name";
  EXPECT_EQ(editor()->currentType, 0);
  // The selection is still on the note at 200 ms from the last Alt click. Deleting a different
  // note must not clear it; deleting the selected one, as the next click does, must.
  click(85, 10);
  EXPECT_EQ(section0(), R"([[200,1,0]])");
  EXPECT_EQ(selected(), R"([200,1,0])") << "another entry stays selected";
  click(85, 100);
  EXPECT_EQ(section0(), "[]");
  EXPECT_TRUE(editor()->curSelectedNote.isNull()) << "the deleted entry was selected";
}

// Two identical notes share a cell and a third sits in the next lane, to show that the click
// reaches the whole stack but not its neighbour. Deleting empties the selection; selecting and
// retyping walk the stack and end on the second entry.
TEST_F(ChartingEditingTest, OneClickActsOnEveryNoteUnderTheMouse) {
  struct Case {
    const char* name;
    std::initializer_list<int> held;
    const char* after;
    int selected;  // the entry left selected, -1 for none
  };
  const Case cases[] = {
      {"plain", {}, "[[0,3,0]]", -1},
      {"alt", {kAlt}, R"([[0,2,0,"Hey!"],[0,2,0,"Hey!"],[0,3,0]])", 1},
      {"control", {kControl}, "[[0,2,0],[0,2,0],[0,3,0]]", 1},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string chart = chartOf("[0, 2, 0], [0, 2, 0], [0, 3, 0]");
    if (first)
      open(chart);
    else
      reopenOn(chart);
    first = false;
    editor()->currentType = 2;
    // The two entries print the same text, so the object's address is the one way to tell which of
    // them is selected. It is taken before the click, while the list is still whole.
    const runtime::Object* second = sectionNotes(0)->get(1).asObject();
    click(125, 10, c.held);
    EXPECT_EQ(section0(), c.after);
    if (c.selected < 0) {
      EXPECT_TRUE(editor()->curSelectedNote.isNull());
    } else {
      EXPECT_EQ(editor()->curSelectedNote.asObject(), second) << "both were taken in turn";
    }
  }
}

// The fourth item of a note holds its type, but an event group has just a time and a list of
// events, so writing a type into it would damage the entry. Both ways of setting a type are tried
// on a selected group: the Alt click and the drop-down's callback.
TEST_F(ChartingEditingTest, AnEventGroupNeverTakesANoteType) {
  const char* group = R"([100,[["Hey!","",""]]])";
  open(chartOf("", std::string("[") + group + "]"));
  ChartingState* e = editor();
  e->currentType = 3;
  click(20, 45, {kAlt});
  EXPECT_EQ(text(events()->get(0)), group);
  ASSERT_EQ(e->curSelectedNote.asObject(), events()->get(0).asObject()) << "the click still selects it";
  // The callback receives the chosen index as text. It still changes the current type, though the
  // selected group must stay as it was.
  e->noteTypeDropDown->callback->call(std::array{Dynamic(std::string("2"))});
  EXPECT_EQ(text(events()->get(0)), group);
  EXPECT_EQ(e->currentType, 2) << "the next note placed is of the type chosen";
}

// Each selection of a stacked note moves on to the next matching entry and returns to the first
// after the last. With two entries, three selections give first, second, first.
TEST_F(ChartingEditingTest, StackedDuplicatesAreSelectedInTurn) {
  open(chartOf("[0, 2, 0], [0, 2, 0]"));
  ChartingState* e = editor();
  Note* sprite = notes().at(0);
  const runtime::Object* first = sectionNotes(0)->get(0).asObject();
  const runtime::Object* second = sectionNotes(0)->get(1).asObject();
  std::vector<const runtime::Object*> picked;
  for (int i = 0; i < 3; ++i) {
    e->selectNote(sprite);
    picked.push_back(e->curSelectedNote.asObject());
    // Selecting redraws the grid, so the sprite used a moment ago is no longer the one on it.
    sprite = notes().at(0);
  }
  EXPECT_EQ(picked, (std::vector<const runtime::Object*>{first, second, first}));
}

// Selecting a group starts at its last event, index 2 of three. Stepping wraps at both ends: one
// forward gives 0, one back gives 2 and another back gives 1. Deleting the marker removes the
// whole group, not just the event stepped to.
TEST_F(ChartingEditingTest, AnEventGroupIsSteppedThroughBothWays) {
  open(chartOf("", R"([[100, [["Hey!", "", ""], ["Set GF Speed", "2", ""], ["Camera Flash", "", ""]]]])"));
  ChartingState* e = editor();
  Note* marker = nullptr;
  for (Note* n : notes())
    if (n->noteData < 0) marker = n;
  ASSERT_NE(marker, nullptr);
  e->selectNote(marker);
  EXPECT_EQ(e->curEventSelected, 2);
  std::vector<int> steps;
  for (int change : {1, -1, -1}) {
    e->changeEventSelected(change);
    steps.push_back(e->curEventSelected);
  }
  EXPECT_EQ(steps, (std::vector<int>{0, 2, 1}));
  // Selecting redrew the grid: the marker to delete is the new one.
  marker = nullptr;
  for (Note* n : notes())
    if (n->noteData < 0) marker = n;
  ASSERT_NE(marker, nullptr);
  e->deleteNote(marker);
  EXPECT_EQ(events()->get_length(), 0);
  EXPECT_TRUE(e->curSelectedNote.isNull());
}

// The change is added to the hold length and the sum is held at zero: 200 + 150 is 350, and 350 -
// 500 would be -150. In an event group the third item is not a hold length, so the call must leave
// it untouched.
TEST_F(ChartingEditingTest, SustainsNeverGoBelowZeroAndEventsKeepTheirs) {
  open(chartOf("[0, 1, 200]", R"([[100, [["Hey!", "", ""]]]])"));
  ChartingState* e = editor();
  e->curSelectedNote = sectionNotes(0)->get(0);
  e->changeNoteSustain(150);
  EXPECT_EQ(section0(), "[[0,1,350]]");
  e->changeNoteSustain(-500);
  EXPECT_EQ(section0(), "[[0,1,0]]");
  e->curSelectedNote = events()->get(0);
  e->changeNoteSustain(100);
  EXPECT_EQ(text(events()->get(0)), R"([100,[["Hey!","",""]]])");
}

// With four keys, entry lane 9 is group 9 / 4 = 2, column 1, drawn at 40 + 9 * 40 = 400. The
// sprite keeps group and column apart, so selecting and deleting must join them again to find the
// entry that says 9.
TEST_F(ChartingEditingTest, ANoteOfTheThirdGroupIsFoundThroughItsLane) {
  open(chartOf("[0, 9, 0]", "[]", 4, 3));
  ChartingState* e = editor();
  ASSERT_EQ(notes().size(), 1u);
  EXPECT_EQ(notes()[0]->lane, 2);
  EXPECT_EQ(notes()[0]->x, 400);
  e->selectNote(notes()[0]);
  EXPECT_EQ(selected(), "[0,9,0]");
  e->deleteNote(notes()[0]);
  EXPECT_EQ(section0(), "[]");
}

// The length in steps is four per beat, so 2.5 beats give 10, and the bpm is the song's 150. The
// full text is compared, which pins the order of the fields as well as their values.
TEST_F(ChartingEditingTest, AddSectionAppendsAnEmptyTurnOfThePlayer) {
  open();
  const int before = field(ChartingState::_song, "notes").asArray()->get_length();
  editor()->addSection(2.5);
  runtime::Array* sections = field(ChartingState::_song, "notes").asArray();
  ASSERT_EQ(sections->get_length(), before + 1);
  EXPECT_EQ(text(sections->items.back()),
            R"({"sectionBeats":2.5,"bpm":150,"changeBPM":false,"mustHitSection":true,"gfSection":false,)"
            R"("sectionNotes":[],"typeOfSection":0,"altAnim":false,"lengthInSteps":10})");
}

// Numbers a script or a chart can push past the integer range (a huge
// section, a zoom step past the list, a step offset that is no number) come
// out held at its ends or as 0, never as whatever the hardware makes of them.
TEST_F(ChartingEditingTest, NumbersPastTheIntegerRangeAreHeldAtItsEnds) {
  open();
  ChartingState* e = editor();
  e->addSection(1e300);
  EXPECT_EQ(field(field(ChartingState::_song, "notes").asArray()->items.back(), "lengthInSteps").asInt(),
            2147483647);
  EXPECT_EQ(e->recalculateSteps(std::nan("")), 0);
  EXPECT_EQ(e->recalculateSteps(1e300), 2147483647);
  e->curZoom = 99;
  e->updateZoom();
  EXPECT_EQ(e->zoomTxt->get_text(), "Zoom: 2147483647 / 1");
}

// The first call finds the note at time 0 in lane 2 and removes it; the same call on the now empty
// spot adds one. Lane 40 has no receptor to aim with, so that call skips the search and adds
// straight away.
TEST_F(ChartingEditingTest, AVortexKeyDeletesTheNoteAtTheStrumLineElseAddsOne) {
  open(chartOf("[0, 2, 0]"));
  ChartingState* e = editor();
  // The receptors the keys aim with show only in vortex mode.
  ChartingState::vortex = true;
  frame();
  e->doANoteThing(0, 2, 0);
  EXPECT_EQ(section0(), "[]") << "deleted, nothing added";
  e->doANoteThing(0, 2, 0);
  EXPECT_EQ(section0(), R"([[0,2,0,"",true]])");
  e->doANoteThing(0, 40, 0);
  EXPECT_EQ(sectionNotes(0)->get_length(), 2) << "a key past the receptors only adds";
}

// With the music at 500 ms the note at 0 has been passed and dims to 0.4, while the one at 1000 is
// still ahead. The pulse tints the selected note alone; the other stays white.
TEST_F(ChartingEditingTest, PassedNotesDimAndTheSelectionPulsesGrey) {
  open(chartOf("[0, 1, 0], [1000, 2, 0]"));
  ChartingState* e = editor();
  e->curSelectedNote = sectionNotes(0)->get(1);
  flixel::FlxG::sound->music->set_time(500);
  frame();
  std::vector<Note*> shown = notes();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_DOUBLE_EQ(shown[0]->alpha, 0.4);
  EXPECT_DOUBLE_EQ(shown[1]->alpha, 1);
  // The expected grey is worked out from the phase the editor reached, so it does not hang on the
  // length of a frame. The level swings between 0.4 and 1; at 0.7 it is 178.5, which rounds to
  // 179, and the same byte fills red, green and blue.
  const double v = 0.7 + 0.3 * std::sin(M_PI * e->colorSine);
  const uint32_t c = uint32_t(std::floor(255 * v + 0.5));
  EXPECT_GT(e->colorSine, 0);
  EXPECT_EQ(shown[1]->color, 0xFF000000u | c << 16 | c << 8 | c);
  EXPECT_EQ(shown[0]->color, 0xFFFFFFFFu);
}

TEST_F(ChartingEditingTest, ACrossedNoteFlashesItsReceptorAndSoundsOncePerColumn) {
  writeOgg("assets/songs/test/Inst.ogg");
  writeOgg("assets/shared/sounds/hitsound.ogg");
  struct Case {
    int keys;
    const char* notes;
    size_t sounds;
    std::vector<double> pans;
  };
  // Lanes 1 and 5 of four keys are both column 1, so the second stays silent. With six keys, lanes
  // 4, 5 and 1 are separate columns and all sound; lanes below 4 play to the left and the rest to
  // the right.
  const Case cases[] = {
      {4, "[20, 1, 500], [20, 5, 0]", 1, {-0.3}},
      {6, "[20, 4, 0], [20, 5, 0], [20, 1, 0]", 3, {-0.3, 0.3, 0.3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    open(chartOf(c.notes, "[]", c.keys));
    ChartingState* e = editor();
    for (auto* box : {&e->playSoundBf, &e->playSoundDad}) {
      *box = runtime::make<flixel::addons::ui::FlxUICheckBox>(0, 0, std::string("x"));
      (*box)->set_checked(true);
    }
    // The update counts as crossed what lies between this position and the music's. From 0 to 50
    // ms that takes in the notes at 20.
    e->lastConductorPos = 0;
    flixel::sound::FlxSound* music = flixel::FlxG::sound->music.get();
    music->play(true, 0);
    music->set_time(50);
    // A played sound may be a recycled one: the new ones are those playing now that were not before.
    auto playingSounds = [] {
      std::vector<flixel::sound::FlxSound*> out;
      for (const auto& member : flixel::FlxG::sound->list->members)
        if (auto* s = dynamic_cast<flixel::sound::FlxSound*>(member.get()))
          if (s->exists && s->get_playing()) out.push_back(s);
      return out;
    };
    const std::vector<flixel::sound::FlxSound*> before = playingSounds();
    e->lastConductorPos = 0;
    e->update(0.02);
    std::vector<double> pans;
    for (flixel::sound::FlxSound* s : playingSounds())
      if (std::find(before.begin(), before.end(), s) == before.end()) pans.push_back(std::round(s->get_pan() * 10) / 10);
    // The order of the sound list is of no interest, so the pans are sorted to match the ascending
    // lists in the cases. They were rounded to a tenth for an exact comparison.
    std::sort(pans.begin(), pans.end());
    EXPECT_EQ(pans.size(), c.sounds);
    EXPECT_EQ(pans, c.pans);
    auto* receptor = dynamic_cast<StrumNote*>(e->strumLineNotes->members[1].get());
    // The receptor stays lit for the hold, 500 ms or 0.5 s, plus 0.15 s; the 0.02 s update has
    // already been taken off.
    if (c.keys == 4) {
      EXPECT_NEAR(receptor->resetAnim, 0.5 + 0.15 - 0.02, 1e-9) << "less the frame it has had";
    }
    music->stop();
    endGame();
  }
}

}  // namespace
