// The chart editor's panel: each widget change through the one handler,
// from the real tab widgets where the tabs build them, and the section
// operations behind the Section tab's buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "flixel/addons/ui/FlxUI.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUIDropDownMenu.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/addons/ui/FlxUISlider.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/text/FlxText.h"
#include "flixel/ui/FlxButton.h"
#include "flixel/ui/FlxButtonEvent.h"
#include "tempra/data/Conductor.h"
#include "tempra/objects/HealthIcon.h"
#include "tempra/objects/Note.h"
#include "tempra/states/editors/ChartingContent.h"

namespace {

using flixel::addons::ui::FlxUICheckBox;
using flixel::addons::ui::FlxUINumericStepper;
using runtime::Dynamic;
using tempra::data::Conductor;
using tempra::states::editors::ChartingState;

// At 150 BPM a beat lasts 400 ms and a four-beat section 1600 ms, so the fixed note at 2000 lies
// inside the second section, which runs from 1600 to 3200. Its lane 5 makes it count in the tests
// on key and group changes.
std::string chartOf(const std::string& notes = "", int keys = 4, int lanes = 2, const std::string& events = "[]") {
  return R"({"song": "Test", "bpm": 150, "speed": 1, "keys": )" + std::to_string(keys) + R"(, "lanes": )" +
         std::to_string(lanes) + R"(, "notes": [{"sectionBeats": 4, "mustHitSection": true, "sectionNotes": [)" +
         notes + R"(]}, {"sectionBeats": 4, "sectionNotes": [[2000, 5, 0, ""]]}], "events": )" + events +
         R"(, "player1": "bf", "player2": "dad", "arrowSkin": "default"})";
}

class ChartingTabsTest : public game_test::ChartingContent {
 protected:
  // Setting the value does not by itself bring the change to the editor here, so the event is
  // handed to getEvent() as the widget would send it.
  void change(const runtime::Ref<FlxUINumericStepper>& stepper, double value) {
    stepper->set_value(value);
    editor()->getEvent(FlxUINumericStepper::CHANGE_EVENT, Dynamic(stepper), Dynamic(), nullptr);
  }
  // The handler goes by the stepper's name, so a loose one is enough. Its wide range and three
  // decimals let values such as 180 or 3.7 arrive unchanged, where a real widget might limit them.
  runtime::Ref<FlxUINumericStepper> stepperNamed(const std::string& name) {
    auto stepper = runtime::make<FlxUINumericStepper>(0, 0, 1, 0, -10000, 10000, 3);
    stepper->name = name;
    return stepper;
  }
  // A stepper the tabs built, found by name.
  FlxUINumericStepper* built(const std::string& name) {
    // The list that guards the hotkeys also serves as the index of the tabs' steppers. A name that
    // is not in it gives null.
    for (const auto& s : editor()->blockPressWhileTypingOnStepper)
      if (s->name == name) return s.get();
    return nullptr;
  }
  void type(const runtime::Ref<ChartingState::InputText>& field, const std::string& text) {
    field->set_text(text);
    editor()->getEvent(flixel::addons::ui::FlxUIInputText::CHANGE_EVENT, Dynamic(field), Dynamic(), nullptr);
  }
  // A substring is enough, since a trace line may carry more than the name looked for.
  bool traced(const std::string& line) const {
    return std::any_of(traces.begin(), traces.end(), [&](const std::string& t) { return t.find(line) != std::string::npos; });
  }
  // The value comes back as JSON text, so a string keeps its quotes: "\"splashy\"" and not
  // splashy.
  static std::string chartText(const char* name) { return text(field(ChartingState::_song, name)); }
};

TEST_F(ChartingTabsTest, EachStepperChangeReachesTheChartOrTheEditor) {
  struct Case {
    const char* name;
    double value;
    std::function<void(ChartingState&)> check;
  };
  const Case cases[] = {
      {"song_bpm", 180,
       [](ChartingState& e) {
         EXPECT_EQ(e.tempBpm, 180);
         EXPECT_EQ(Conductor::get_bpm(), 180);
         EXPECT_EQ(chartText("bpm"), "180");
       }},
      {"song_speed", 2.5, [](ChartingState&) { EXPECT_EQ(chartText("speed"), "2.5"); }},
      {"section_beats", 3.7,
       [](ChartingState& e) {
         // The beats are cut to a whole number: 3.7 is stored as 3.
         EXPECT_EQ(text(field(field(ChartingState::_song, "notes").asArray()->get(0), "sectionBeats")), "3");
         // Three beats of four steps give 12 rows, 12 * 40 = 480 pixels.
         EXPECT_EQ(e.gridBG->get_height(), 3 * 4 * ChartingState::GRID_SIZE);
       }},
      {"section_bpm", 200,
       [](ChartingState&) {
         EXPECT_EQ(text(field(field(ChartingState::_song, "notes").asArray()->get(0), "bpm")), "200");
       }},
      {"note_susLength", 300, [](ChartingState&) { EXPECT_EQ(text(Dynamic(sectionNotes(0))), R"([[0,1,0]])"); }},
      {"song_strums", 3,
       [](ChartingState& e) {
         EXPECT_EQ(chartText("lanes"), "3");
         EXPECT_EQ(ChartingState::lanes, 3);
         // Three groups of four keys and one more receptor make 13.
         EXPECT_EQ(e.strumLineNotes->get_length(), 13);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new chart is opened for each case, so one stepper's change cannot help or hide the next.
    // The traces are cleared after it to keep the opening's own lines out.
    open(chartOf(R"([0, 1, 0, ""])"));
    traces.clear();
    change(stepperNamed(c.name), c.value);
    EXPECT_TRUE(traced(c.name));
    c.check(*editor());
  }
}

// A lane number is group * keys + column, so a new key count moves the notes of the later groups.
// Lane 5 of four keys is group 1, column 1, which with six keys is 6 + 1 = 7.
TEST_F(ChartingTabsTest, SixKeysInTwoGroupsRenumberEveryNoteAtOnce) {
  open(chartOf(R"([0, 5, 0, ""])"));
  FlxUINumericStepper* keys = built("song_keys");
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(keys->min, 4);
  EXPECT_EQ(keys->max, 9);
  EXPECT_EQ(keys->value, 4);
  // The real stepper is used, whose range of 4 to 9 was just checked; 6 lies inside it.
  change(runtime::Ref<FlxUINumericStepper>(keys), 6);
  EXPECT_EQ(chartText("keys"), "6");
  EXPECT_EQ(editor()->strumLineNotes->get_length(), 13);
  EXPECT_EQ(editor()->gridBG->get_width(), 520);
  EXPECT_EQ(editor()->UI_box->x, 800);
  EXPECT_EQ(ChartingState::initialKeyCount, 6);
  // The shown section and the one after, both in the new numbering.
  EXPECT_EQ(text(Dynamic(sectionNotes(0))), R"([[0,7,0,"",true]])");
  // The second section is not on screen but must change too, or its lane 5 would be read as column
  // 5 of the first group.
  EXPECT_EQ(text(Dynamic(sectionNotes(1))), R"([[2000,7,0,"",true]])");
}

TEST_F(ChartingTabsTest, AKeyOrStrumDecreaseThatWouldStrandNotesIsRefused) {
  struct Case {
    const char* stepper;
    int keys, lanes, lane;
    double wanted, kept;
  };
  // Column 4 of six keys, or the second group; the next section adds its
  // note at lane 5 to either count.
  for (const Case& c : {Case{"song_keys", 6, 2, 4, 4, 6}, Case{"song_strums", 4, 2, 5, 1, 2}}) {
    SCOPED_TRACE(c.stepper);
    open(chartOf("[0, " + std::to_string(c.lane) + R"(, 0, ""])", c.keys, c.lanes));
    errors.clear();
    // The whole chart is kept as text, so a change made halfway, such as one section renumbered
    // before the refusal, would show.
    const std::string before = text(ChartingState::_song);
    change(runtime::Ref<FlxUINumericStepper>(built(c.stepper)), c.wanted);
    EXPECT_EQ(text(ChartingState::_song), before);
    // The stepper has to go back as well, or the panel would show a count that the chart does not
    // have.
    EXPECT_EQ(built(c.stepper)->value, c.kept);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(": 2 notes"), std::string::npos) << errors[0];
  }
}

TEST_F(ChartingTabsTest, CheckBoxesByTheirLabels) {
  open(chartOf());
  const std::string leftBefore = editor()->leftIcon->getCharacter();
  editor()->check_mustHitSection->set_checked(false);
  // set_checked() changes the box without a click, so the click event is passed to the handler by
  // hand.
  editor()->getEvent(FlxUICheckBox::CLICK_EVENT, Dynamic(editor()->check_mustHitSection), Dynamic(), nullptr);
  EXPECT_EQ(text(field(field(ChartingState::_song, "notes").asArray()->get(0), "mustHitSection")), "false");
  // The turn passes to the opponent, so the icons must be refreshed by the same change.
  EXPECT_NE(editor()->leftIcon->getCharacter(), leftBefore);

  traces.clear();
  editor()->check_changeBPM->set_checked(true);
  editor()->getEvent(FlxUICheckBox::CLICK_EVENT, Dynamic(editor()->check_changeBPM), Dynamic(), nullptr);
  EXPECT_TRUE(traced("changed bpm shit"));
  // Turning on a section's tempo change leaves the song's own tempo alone.
  EXPECT_EQ(chartText("bpm"), "150");
}

// A selection may be a note, [time, lane, length], or an event group, [time, list of events]. Both
// share one field, so every handler has to tell them apart before writing.
TEST_F(ChartingTabsTest, NoteAndEventFieldsOnlyActOnWhatIsSelected) {
  open(chartOf(R"([100, 1, 0, ""])", 4, 2, R"([[500, [["Hey!", "a", "b"]]]])"));
  // A sustain with an event group selected, values with a note selected.
  editor()->curSelectedNote = events()->get(0);
  // In a group, element 1 is the list of events and there is no length to set, so the group must
  // come out untouched.
  change(stepperNamed("note_susLength"), 1);
  EXPECT_EQ(text(events()->get(0)), R"([500,[["Hey!","a","b"]]])");
  type(editor()->value1InputText, "BF");
  type(editor()->value2InputText, "0.4");
  // The values go to places 1 and 2 of the selected event and leave its name at 0.
  EXPECT_EQ(text(events()->get(0)), R"([500,[["Hey!","BF","0.4"]]])");

  editor()->curSelectedNote = Dynamic(sectionNotes(0)->get(0));
  // The same field that just edited the event must leave a note as it is.
  type(editor()->value1InputText, "x");
  EXPECT_EQ(text(Dynamic(sectionNotes(0))), R"([[100,1,0]])");

  struct Time {
    const char* typed;
    const char* stored;
  };
  // The cases run in order on one note. 250.5 is stored; 1e999 overflows to infinity and nan is no
  // number, so both keep 250.5. Text without a number becomes 0.
  for (const Time& t : {Time{"250.5", "250.5"}, Time{"1e999", "250.5"}, Time{"nan", "250.5"}, Time{"abc", "0"}}) {
    SCOPED_TRACE(t.typed);
    type(editor()->strumTimeInputText, t.typed);
    EXPECT_EQ(text(sectionNotes(0)->get(0).asArray()->get(0)), t.stored);
  }
  type(editor()->noteSplashesInputText, "splashy");
  EXPECT_EQ(chartText("splashSkin"), "\"splashy\"");
}

TEST_F(ChartingTabsTest, TheNoteTypeListNumbersItsTypesAndRetypesOnlyASelectedNote) {
  open(chartOf(R"([100, 1, 0, ""])", 4, 2, R"([[500, [["Hey!", "a", "b"]]]])"));
  ChartingState* e = editor();
  std::vector<std::string> labels;
  // A row without a label would show up as "?" and fail the comparison by name and not by a crash.
  for (const auto& row : e->noteTypeDropDown->list) labels.push_back(row->get_text().value_or("?"));
  EXPECT_EQ(labels, (std::vector<std::string>{"", "1. Alt Animation", "2. Hey!", "3. Hurt Note", "4. GF Sing",
                                              "5. No Animation", "6. Ghost Note"}));
  auto choose = [&](const char* id) {
    // The list's callback is called with the row's id as a string, just as the ids are compared
    // with numbers only after parsing.
    e->noteTypeDropDown->callback->call(std::array{Dynamic(std::string(id))});
  };
  const std::string untouched = text(Dynamic(sectionNotes(0)));
  choose("3");
  EXPECT_EQ(e->currentType, 3);
  EXPECT_EQ(text(Dynamic(sectionNotes(0))), untouched) << "with nothing selected only the type changes";

  struct Case {
    const char* id;
    int type;
    const char* note;
    const char* shown;  // the rendered note's type
  };
  // The cases follow one another on the same note. Type 0 removes the fourth element instead of
  // storing an empty string, and an id that is no number counts as 0.
  const Case cases[] = {
      {"2", 2, R"([100,1,0,"Hey!"])", "Hey!"},
      {"6", 6, R"([100,1,0,"Ghost Note"])", "Ghost Note"},
      {"0", 0, "[100,1,0]", ""},
      {"x", 0, "[100,1,0]", ""},
  };
  // The selection is the chart's own array and not a copy, so retyping it changes the section
  // directly.
  e->curSelectedNote = sectionNotes(0)->get(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    choose(c.id);
    EXPECT_EQ(e->currentType, c.type);
    EXPECT_EQ(text(sectionNotes(0)->get(0)), c.note);
    std::string shown = "none";
    // Rendered entries with a negative noteData are passed over. The section has one note, so the
    // loop finds a single type, and "none" would mean that nothing was drawn.
    for (const auto& m : e->curRenderedNotes->members)
      if (auto* n = dynamic_cast<tempra::objects::Note*>(m.get()); n && n->noteData >= 0)
        shown = n->noteType.value_or("");
    EXPECT_EQ(shown, c.shown) << "the grid is redrawn";
  }
}

TEST_F(ChartingTabsTest, TheEventListRenamesOnlyTheEditedEventOfASelectedGroup) {
  open(chartOf(R"([100, 1, 0, ""])", 4, 2, R"([[500, [["Hey!", "a", "b"], ["Set GF Speed", "2", ""]]]])"));
  ChartingState* e = editor();
  auto choose = [&](const char* id) {
    e->eventDropDown->callback->call(std::array{Dynamic(std::string(id))});
  };
  auto description = [&](int row) { return e->eventStuff->get(row).asArray()->get(1).toString(); };
  // Events and notes are joined into one text, so a write to either by mistake breaks the
  // comparison.
  const std::string chart = chartText("events") + text(Dynamic(sectionNotes(0)));

  choose("2");
  EXPECT_EQ(e->descText->text, description(2));
  EXPECT_EQ(chartText("events") + text(Dynamic(sectionNotes(0))), chart) << "nothing selected: only the help";
  // The list has 22 rows, so 999 is far past its end; the help text of row 2 must remain.
  choose("999");
  EXPECT_EQ(e->descText->text, description(2)) << "a row the list does not have changes nothing";

  e->curSelectedNote = sectionNotes(0)->get(0);
  choose("3");
  EXPECT_EQ(e->descText->text, description(3));
  EXPECT_EQ(chartText("events") + text(Dynamic(sectionNotes(0))), chart) << "a note is no event";

  e->curSelectedNote = events()->get(0);
  // Index 1 is the second event of the group. It takes the name of row 1, "Hey!", while its values
  // "2" and "" remain and the first event is not touched.
  e->curEventSelected = 1;
  choose("1");
  EXPECT_EQ(chartText("events"), R"([[500,[["Hey!","a","b"],["Hey!","2",""]]]])") << "the values stay";
  EXPECT_EQ(e->descText->text, description(1));
}

TEST_F(ChartingTabsTest, TheEventButtonsStepAddAndRemoveWithinTheSelectedGroup) {
  open(chartOf(R"([100, 1, 0, ""])", 4, 2, R"([[500, [["A", "", ""], ["B", "", ""], ["C", "", ""]]]])"));
  ChartingState* e = editor();
  flixel::addons::ui::FlxUI* tab = e->UI_box->getTabGroup("Events");
  ASSERT_NE(tab, nullptr);
  auto press = [&](const std::string& caption) {
    // Buttons are found by caption and their onUp is fired directly, so neither the mouse nor the
    // button's position matters. A caption that is not there fails the test.
    for (const auto& m : tab->get_members())
      if (auto* b = dynamic_cast<flixel::ui::FlxButton*>(m.get()); b && b->get_text() == caption) {
        b->onUp->fire();
        return;
      }
    ADD_FAILURE() << "no button " << caption;
  };
  auto names = [&] {
    std::string out;
    // Once the last event is removed the group is gone too, so reading entry 0 has to be guarded;
    // the result is then empty.
    if (events()->get_length() > 0)
      for (const Dynamic& event : events()->get(0).asArray()->get(1).asArray()->items)
        out += event.asArray()->get(0).toString().empty() ? "_" : event.asArray()->get(0).toString();
    return out;
  };

  // With a note selected the group is left alone and nothing is counted.
  e->curSelectedNote = sectionNotes(0)->get(0);
  for (const char* caption : {"-", "+", "<", ">"}) {
    SCOPED_TRACE(caption);
    press(caption);
    EXPECT_EQ(names(), "ABC");
    EXPECT_EQ(e->selectedEventText->text, "Selected Event: None");
  }

  struct Step {
    const char* button;
    const char* names;  // the group's events, "_" for an empty one
    const char* shown;
  };
  // The steps run in one sequence. "+" moves one place on from the current event, so from 1 of 3
  // it shows 2 of 4. The next "-" therefore takes away B and not the new event, and the one before
  // it, A, is shown.
  const Step steps[] = {
      {"<", "ABC", "Selected Event: 3 / 3"},   // from the first, round to the last
      {">", "ABC", "Selected Event: 1 / 3"},   // and on past the end to the first
      {"+", "ABC_", "Selected Event: 2 / 4"},  // one on from where it was, not to the new one
      {"-", "AC_", "Selected Event: 1 / 3"},
      {"<", "AC_", "Selected Event: 3 / 3"},
      {"-", "AC", "Selected Event: 2 / 2"},  // the last one gone, its neighbour is edited
      {"-", "A", "Selected Event: 1 / 1"},
      {"+", "A_", "Selected Event: 2 / 2"},  // in a group of one that is the new one
      {"-", "A", "Selected Event: 1 / 1"},
      {"-", "", "Selected Event: None"},  // the only event goes with its group
  };
  e->curSelectedNote = events()->get(0);
  e->curEventSelected = 0;
  // The fields were set directly, so this call brings the label in line with the first event
  // before the steps begin.
  e->changeEventSelected();
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.button) + " -> " + step.shown);
    press(step.button);
    EXPECT_EQ(names(), step.names);
    EXPECT_EQ(e->selectedEventText->text, step.shown);
  }
  EXPECT_EQ(events()->get_length(), 0);
  // The selection must be cleared along with the group, or later edits would go to an array that
  // is no longer in the chart.
  EXPECT_TRUE(e->curSelectedNote.isNull());
}

// The slider's value is cut to its whole part when it is stored: 1.8 gives 1 and 0.6 gives 0.
TEST_F(ChartingTabsTest, ThePlaybackSliderKeepsTheWholePart) {
  open(chartOf());
  auto slider = runtime::make<flixel::addons::ui::FlxUISlider>(Dynamic(editor()), std::string("playbackSpeed"), 0, 0,
                                                               0.5, 3);
  slider->name = "playbackSpeed";
  for (auto [value, rate] : {std::pair{1.8, 1.0}, std::pair{0.6, 0.0}}) {
    slider->value = value;
    editor()->getEvent(flixel::addons::ui::FlxUISlider::CHANGE_EVENT, Dynamic(slider), Dynamic(), nullptr);
    EXPECT_EQ(editor()->playbackSpeed, rate);
  }
}

}  // namespace

namespace {

// Six four-beat sections at 100 BPM: a step is 150 ms, a section 2400 ms.
std::string sixSections(const std::string& sectionTwoNotes, const std::string& events) {
  // Sections start at 0, 2400, 4800, 7200, 9600 and 12000. Notes go into the one at index 2, so
  // anything found elsewhere was put there by the operation under test.
  std::string notes;
  for (int i = 0; i < 6; ++i)
    notes += std::string(i ? ", " : "") + R"({"sectionBeats": 4, "sectionNotes": [)" + (i == 2 ? sectionTwoNotes : "") +
             "]}";
  return R"({"song": "Test", "bpm": 100, "keys": 4, "lanes": 2, "notes": [)" + notes + R"(], "events": )" + events +
         R"(, "player1": "bf", "player2": "dad", "arrowSkin": "default"})";
}

class ChartingSectionTest : public game_test::ChartingContent {
 protected:
  // Section 2 runs from 4800 up to 7200. One event lies exactly on its start and belongs to it;
  // the other lies exactly on its end and belongs to section 3, which tests both borders.
  void openOnSectionTwo() {
    open(sixSections(R"([5000, 1, 0, "Hey!", true], [6000, 2, 100, ""])",
                     R"([[4800, [["Hey!", "BF", ""]]], [7200, [["Next", "", ""]]]])"));
    editor()->changeSection(2);
  }
  static std::string notesOf(int index) { return text(Dynamic(sectionNotes(index))); }
};

// Pasting from section 2 into section 5 shifts by 3 * 2400 = 7200 ms: the note at 5000 goes to
// 12200 and the event at 4800 to 12000.
TEST_F(ChartingSectionTest, CopyAndPasteShiftByTheSectionsBetweenAndFollowTheFilters) {
  struct Case {
    bool notes, events;
    const char* pastedNotes;
    const char* pastedEvents;
  };
  const Case cases[] = {
      {true, true, R"([[12200,1,0,"Hey!",true],[13200,2,100]])", R"([12000,[["Hey!","BF",""]]])"},
      {false, true, "[]", R"([12000,[["Hey!","BF",""]]])"},
      {true, false, R"([[12200,1,0,"Hey!",true],[13200,2,100]])", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.notes) + std::to_string(c.events));
    openOnSectionTwo();
    editor()->copySection();
    editor()->changeSection(5);
    // The paste goes to the current section, so the case is worthless if the editor did not get
    // there.
    ASSERT_EQ(ChartingState::curSec, 5);
    editor()->pasteSection(c.notes, c.events);
    EXPECT_EQ(notesOf(5), c.pastedNotes);
    // The chart starts with two event groups; a paste with events adds one, and it comes last
    // because 12000 is the latest time.
    EXPECT_EQ(events()->get_length(), c.events ? 3 : 2);
    if (c.events) {
      EXPECT_EQ(text(events()->get(2)), c.pastedEvents);
    }
    // Clear with the same filters takes away what was pasted.
    editor()->clearSection(c.notes, c.events);
    // When notes were filtered out, the section was empty before the clear and stays so.
    EXPECT_EQ(notesOf(5), c.notes ? "[]" : c.pastedNotes);
    EXPECT_EQ(events()->get_length(), 2);
  }
}

TEST_F(ChartingSectionTest, TheFifthElementSurvivesPasteAndDuetButNotCopyLast) {
  openOnSectionTwo();
  editor()->duetNotes();
  // The copies follow the originals, four lanes on: 1 becomes 5 and 2 becomes 6. The type and the
  // fifth element are carried along.
  EXPECT_EQ(notesOf(2), R"([[5000,1,0,"Hey!",true],[6000,2,100],[5000,5,0,"Hey!",true],[6000,6,100]])");

  editor()->changeSection(3);
  editor()->copyLastSection(1);
  // One section back means a shift of 2400 ms, so 5000 becomes 7400. The type is copied but the
  // trailing true is not.
  EXPECT_EQ(notesOf(3), R"([[7400,1,0,"Hey!"],[8400,2,100],[7400,5,0,"Hey!"],[8400,6,100]])");
  // Only the group there at the start is copied, once.
  EXPECT_EQ(text(Dynamic(events())), R"([[4800,[["Hey!","BF",""]]],[7200,[["Next","",""]]],[7200,[["Hey!","BF",""]]]])");
}

TEST_F(ChartingSectionTest, CopyLastSectionPastTheChartChangesNothing) {
  openOnSectionTwo();
  const std::string before = text(ChartingState::_song);
  errors.clear();
  // From section 2, going 40 back leads below section 0. The request must be reported once and
  // leave the chart as it was.
  editor()->copyLastSection(40);
  EXPECT_EQ(text(ChartingState::_song), before);
  EXPECT_EQ(errors.size(), 1u);
  // A distance of 0 would copy the section onto itself and double its notes, so it must do
  // nothing.
  editor()->copyLastSection(0);
  EXPECT_EQ(text(ChartingState::_song), before);
}

// Swapping exchanges the first two groups and leaves a third alone: with six keys 1 becomes 7, 8
// becomes 2 and 13 stays. With one group there is nothing to exchange.
TEST_F(ChartingSectionTest, SwapAndMirrorFollowTheKeyCount) {
  struct Case {
    int keys, lanes;
    const char* notes;
    const char* swapped;
    const char* mirrored;
  };
  const Case cases[] = {
      {4, 2, R"([0, 1, 0, ""], [0, 6, 0, ""])", R"([[0,5,0],[0,2,0]])", R"([[0,6,0],[0,1,0]])"},
      {6, 3, R"([0, 1, 0, ""], [0, 8, 0, ""], [0, 13, 0, ""])", R"([[0,7,0],[0,2,0],[0,13,0]])",
       R"([[0,10,0],[0,3,0],[0,16,0]])"},
      {4, 1, R"([0, 1, 0, ""])", R"([[0,1,0]])", R"([[0,2,0]])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys * 10 + c.lanes);
    open(R"({"song": "Test", "bpm": 100, "keys": )" + std::to_string(c.keys) + R"(, "lanes": )" +
         std::to_string(c.lanes) + R"(, "notes": [{"sectionBeats": 4, "sectionNotes": [)" + c.notes +
         R"(]}], "events": [], "player1": "bf", "player2": "dad", "arrowSkin": "default"})");
    editor()->swapSection();
    EXPECT_EQ(notesOf(0), c.swapped);
    // The mirror works on the swapped notes and turns each within its own group. With six keys,
    // lane 7 is column 1 of the second group and goes to 6 + (5 - 1) = 10.
    editor()->mirrorNotes();
    EXPECT_EQ(notesOf(0), c.mirrored);
  }
}

}  // namespace
