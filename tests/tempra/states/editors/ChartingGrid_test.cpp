// The chart editor's grid: where a chart entry is drawn, how long its bar
// is, the labels on notes and events, when sections start, and the charts
// that would have broken the drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flixel/FlxSprite.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/sound/FlxSound.h"
#include "platform/display/BitmapData.h"
#include "tempra/data/Conductor.h"
#include "tempra/objects/Note.h"
#include "tempra/states/editors/AttachedFlxText.h"
#include "tempra/states/editors/ChartingContent.h"

namespace {

using flixel::FlxSprite;
using runtime::Dynamic;
using tempra::data::Conductor;
using tempra::objects::Note;
using tempra::states::editors::AttachedFlxText;
using tempra::states::editors::ChartingState;

// Pastes its arguments in as raw JSON text: sections is a comma-separated run without brackets,
// events a whole array with them. The default tempo sets the numbers used below: at 150 BPM a beat
// is 400 ms, a step 100 ms and a four-beat section 1600 ms.
std::string chartWith(const std::string& sections, const std::string& events = "[]", double bpm = 150,
                      int keys = 4, int lanes = 2) {
  return R"({"song": "Test", "bpm": )" + Dynamic(bpm).toString() + R"(, "keys": )" + std::to_string(keys) +
         R"(, "lanes": )" + std::to_string(lanes) + R"(, "notes": [)" + sections + R"(], "events": )" + events +
         R"(, "player1": "bf", "player2": "dad", "arrowSkin": "default"})";
}

// tempo goes in right after the note array's closing bracket, so a non-empty one must begin with
// its own comma, as in `, "changeBPM": true, "bpm": 100`.
std::string section(const std::string& notes = "", bool mustHit = true, double beats = 4,
                    const std::string& tempo = "") {
  return R"({"sectionBeats": )" + Dynamic(beats).toString() + R"(, "mustHitSection": )" +
         (mustHit ? "true" : "false") + R"(, "sectionNotes": [)" + notes + "]" + tempo + "}";
}

class ChartingGridTest : public game_test::ChartingContent {
 protected:
  // Keeps the group's order, so index 0 is the first drawn note. The cast skips empty slots and
  // members of other types. The pointers are borrowed from the group: fetch them again after each
  // redraw instead of holding on to them.
  std::vector<Note*> rendered(flixel::group::FlxTypedGroup* group) const {
    std::vector<Note*> notes;
    for (const auto& m : group->members)
      if (auto* n = dynamic_cast<Note*>(m.get())) notes.push_back(n);
    return notes;
  }
  // Type labels and event labels share this one group, so a test that draws both kinds gets them
  // in a single list, in member order.
  std::vector<AttachedFlxText*> labels() const {
    std::vector<AttachedFlxText*> out;
    for (const auto& m : editor()->curRenderedNoteType->members)
      if (auto* l = dynamic_cast<AttachedFlxText*>(m.get())) out.push_back(l);
    return out;
  }
};

TEST_F(ChartingGridTest, ANoteLiesOneCellPerStepOfTheZoomBelowItsSectionsStart) {
  // 100 BPM: a step is 150 ms.
  open(chartWith(section("[300, 0, 0]"), "[]", 100));
  ChartingState* e = editor();
  EXPECT_EQ(Conductor::stepCrotchet, 150);
  // curZoom is an index into zoomList, not a factor. The note lies 300 / 150 = 2 steps down: index
  // 2 gives 40 pixels a step and y 80, index 3 twice that, index 0 a quarter.
  for (const auto& [zoom, y] : {std::pair{2, 80.0}, {3, 160.0}, {0, 20.0}}) {
    e->curZoom = zoom;
    e->updateZoom();
    ASSERT_EQ(rendered(e->curRenderedNotes.get()).size(), 1u);
    EXPECT_EQ(rendered(e->curRenderedNotes.get())[0]->y, y) << "zoom " << e->zoomList[size_t(zoom)];
    // Data 0 is drawn at 40, not 0, because one 40-wide column lies left of the lanes; zoom must
    // change only y.
    EXPECT_EQ(rendered(e->curRenderedNotes.get())[0]->x, 40);
  }
}

TEST_F(ChartingGridTest, SectionsStartWhereTheOnesBeforeEndAtTheirTempo) {
  open(chartWith(section() + "," + section("", true, 4, R"(, "changeBPM": true, "bpm": 100)") + "," + section()));
  ChartingState* e = editor();
  // The first section lasts 4 * 400 = 1600 ms. The second switches to 100 BPM and lasts 4 * 600 =
  // 2400, ending at 4000. The third names no tempo and keeps 100 BPM, so it ends at 6400.
  const double starts[] = {0, 1600, 4000, 6400};
  for (int i = 0; i < 4; ++i) {
    ChartingState::curSec = 0;
    EXPECT_EQ(e->sectionStartTime(i), starts[i]) << i;
  }
  // Reaching back before the first section gives 0, not a negative time.
  EXPECT_EQ(e->sectionStartTime(-3), 0);
  ChartingState::curSec = 1;
  // curSec is a plain static, so setting it draws nothing; updateGrid is what takes up the section
  // and hands its tempo to Conductor.
  e->updateGrid();
  EXPECT_EQ(Conductor::get_bpm(), 100) << "the shown section's tempo";
}

TEST_F(ChartingGridTest, ASustainBarStartsAtTheNotesCentreAndIsAtLeastACellLong) {
  open(chartWith(section("[0, 0, 1], [0, 1, 0], [0, 2, 400]")));
  ChartingState* e = editor();
  std::vector<FlxSprite*> bars;
  for (const auto& m : e->curRenderedSustains->members) bars.push_back(dynamic_cast<FlxSprite*>(m.get()));
  ASSERT_EQ(bars.size(), 2u) << "no bar for a sustain of 0";
  EXPECT_EQ(bars[0]->get_height(), 40);
  EXPECT_EQ(bars[0]->get_width(), 8);
  // Lane 0 begins at x 40, its centre is 20 further, and half of the bar's width of 8 comes off so
  // the bar is centred on the note.
  EXPECT_EQ(bars[0]->x, 40 + 20 - 4);
  EXPECT_EQ(bars[0]->y, 20);
  // The bar starts half a cell down, so 20 comes off one cell plus 400 / 100 * 40 = 160, leaving
  // 180. The same sum for the 1 ms sustain would give 20.4, which is why its bar is raised to 40.
  EXPECT_EQ(bars[1]->get_height(), 40 + 160 - 20) << "400 ms is four steps";
}

TEST_F(ChartingGridTest, NeighbourSectionsShowEachNoteOnItsSideOfTheCurrentTurn) {
  // The middle section has the opposite mustHitSection to the shown one, so its two halves of four
  // lanes trade places: data 1 would lie at 80 and moves to 240, data 5 would lie at 240 and moves
  // to 80.
  open(chartWith(section() + "," + section("[1700, 1, 0], [1700, 5, 0]", false) + "," + section()));
  ChartingState* e = editor();
  const std::vector<Note*> next = rendered(e->nextRenderedNotes.get());
  ASSERT_EQ(next.size(), 2u);
  EXPECT_EQ(next[0]->x, 80 + 160) << "data 1 four columns right";
  EXPECT_EQ(next[1]->x, 240 - 160) << "data 5 four columns left";
  EXPECT_EQ(next[0]->alpha, 0.6);
  // The next grid begins below the shown one's 16 steps of 40 pixels, and 1700 ms is one step
  // after that section's start at 1600.
  EXPECT_EQ(next[0]->y, 640 + 40);
  EXPECT_TRUE(rendered(e->prevRenderedNotes.get()).empty());
  ChartingState::curSec = 2;
  e->updateGrid();
  EXPECT_EQ(rendered(e->prevRenderedNotes.get()).size(), 2u);
  EXPECT_TRUE(rendered(e->nextRenderedNotes.get()).empty()) << "the section each opening appends is empty";
}

TEST_F(ChartingGridTest, TypeLabelsShowTheTypesNumberOrAQuestionMark) {
  open(chartWith(section(R"([0, 0, 0, "Hurt Note"], [0, 1, 0, "Mystery"], [0, 2, 0, ""], [0, 3, 0])")));
  // A label takes its place from its sprite in its own update, so a frame has to pass before x and
  // y can be checked.
  frame();
  const std::vector<AttachedFlxText*> shown = labels();
  // Four notes give two labels: neither an empty type nor a missing one gets any. "Mystery" is a
  // type without a number and so shows the question mark.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]->text, "3");
  EXPECT_EQ(shown[1]->text, "?");
  EXPECT_EQ(shown[0]->xAdd, -32);
  EXPECT_EQ(shown[0]->yAdd, 6);
  EXPECT_EQ(shown[0]->x, 40 - 32);
  EXPECT_EQ(shown[0]->y, 6);
}

TEST_F(ChartingGridTest, EventLabelsNameTheirEventsAndAGroupSitsLower) {
  // An event entry is a time followed by a list of [name, value 1, value 2]. The first entry holds
  // one event and gets the long label with its values; the second holds two and gets only a count
  // and the names.
  open(chartWith(section(), R"([[100, [["Hey!", "BF", "1"]]], [300, [["Hey!", "", ""], ["Set GF Speed", "2", ""]]]])"));
  frame();
  const std::vector<AttachedFlxText*> shown = labels();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]->text, "Event: Hey! (100 ms)\nValue 1: BF\nValue 2: 1");
  EXPECT_EQ(shown[1]->text, "2 Events:\nHey!, Set GF Speed");
  EXPECT_EQ(shown[0]->xAdd, -410);
  EXPECT_EQ(shown[1]->yAdd, shown[0]->yAdd + 8);
  // getEventName is given the inner list, the entry's index 1, not the whole entry with its time.
  EXPECT_EQ(editor()->getEventName(ChartingContent::events()->get(1).asArray()->get(1)), "Hey!, Set GF Speed");
}

TEST(AttachedFlxText, FollowsItsSpritesPlaceAngleAndAlphaOnly) {
  auto note = runtime::make<FlxSprite>(200, 300);
  note->set_angle(90);
  note->set_alpha(0.4);
  // The sprite is hidden so that the check of visible below can show that this property is not
  // taken over.
  note->set_visible(false);
  auto label = runtime::make<AttachedFlxText>(5, 7, 100, std::string("3"), 24);
  label->set_angle(10);
  label->set_alpha(0.9);
  label->update(0.02);
  EXPECT_EQ(label->x, 5) << "untracked it keeps its own";
  EXPECT_EQ(label->angle, 10);
  EXPECT_EQ(label->alpha, 0.9);
  label->xAdd = -32;
  label->yAdd = 6;
  label->set_sprTracker(note.get());
  label->update(0.02);
  // The sprite's place plus the offsets: 200 - 32 = 168 and 300 + 6 = 306. The label's own 5 and 7
  // no longer count, while angle and alpha are replaced outright, not added.
  EXPECT_EQ(label->x, 168);
  EXPECT_EQ(label->y, 306);
  EXPECT_EQ(label->angle, 90);
  EXPECT_DOUBLE_EQ(label->alpha, 0.4);
  EXPECT_TRUE(label->visible);
  // After the test lets go of the sprite, the next update must leave the label at its last place.
  note = nullptr;
  label->update(0.02);
  EXPECT_EQ(label->x, 168) << "a gone sprite stops the following";
}

TEST_F(ChartingGridTest, OnlyALastEmptyTypeIsDroppedAndNumericTypesBecomeNames) {
  // An entry's type is at index 3 and a flag may follow at index 4. Dropping the empty type in
  // front of that true would shift the flag into the type's place, so only an empty type at the
  // very end goes. The number 3 is turned into its name; 99 has none and is removed.
  open(chartWith(section(R"([0, 0, 0, ""], [0, 1, 0, "", true], [0, 2, 0, 3], [0, 3, 0, 99])")));
  editor()->addNote(Dynamic(500), Dynamic(4));
  EXPECT_EQ(text(Dynamic(sectionNotes(0))),
            R"([[0,0,0],[0,1,0,"",true],[0,2,0,"Hurt Note"],[0,3,0],[500,4,0,"",true]])");
  editor()->updateGrid();
  EXPECT_EQ(text(sectionNotes(0)->get(4)), R"([500,4,0,"",true])") << "a placed note keeps its type";
}

TEST_F(ChartingGridTest, ALaneCountChangeMovesUnplacedNotesOnce) {
  open(chartWith(section("[0, 5, 0], [0, 1, 0]")));
  // Written straight into the chart, so the editor first meets the new key count in the next
  // updateGrid.
  runtime::Reflect::setField(ChartingState::_song, runtime::Symbol("keys"), Dynamic(6));
  editor()->updateGrid();
  // Data 5 is key 1 of the second lane group, 4 + 1, and becomes 6 + 1 = 7; data 1 is in the first
  // group and stays. The moved note gains a true at index 4, with null filling the type before it.
  EXPECT_EQ(text(Dynamic(sectionNotes(0))), "[[0,7,0,null,true],[0,1,0]]");
  ASSERT_FALSE(traces.empty());
  EXPECT_NE(traces.back().find("previous data: 5 | new data: 7"), std::string::npos) << traces.back();
  const size_t lines = traces.size();
  // The flag stops a second move: without it, each redraw could shift the note again, and the
  // trace would grow by a line.
  editor()->updateGrid();
  EXPECT_EQ(text(Dynamic(sectionNotes(0))), "[[0,7,0,null,true],[0,1,0]]");
  EXPECT_EQ(traces.size(), lines);
}

TEST_F(ChartingGridTest, ATempoThatIsNoPositiveNumberIsSkippedWithOneWarning) {
  open(chartWith(section() + "," + section("", true, 4, R"(, "changeBPM": true, "bpm": 0)") + "," +
                 section("", true, 4, R"(, "changeBPM": true, "bpm": -5)") + "," + section()));
  ChartingState* e = editor();
  // Both bad tempos are passed over, so the three sections before this point keep 150 BPM: 3 *
  // 1600 = 4800. Used as given, 0 would make a beat endlessly long and -5 would make time run
  // backwards.
  EXPECT_EQ(e->sectionStartTime(3), 4800);
  ChartingState::curSec = 2;
  e->updateGrid();
  EXPECT_EQ(Conductor::get_bpm(), 150);
  size_t tempo = 0;
  for (const std::string& w : warnings) tempo += w.find("section's BPM") != std::string::npos;
  // One warning has to do for two bad sections and for repeated walks over them.
  EXPECT_EQ(tempo, 1u);
}

TEST_F(ChartingGridTest, KeysOrLanesBelowOneAreSetToOne) {
  open(chartWith(section("[0, 0, 0]"), "[]", 150, 0, -2));
  // The corrected values are written back into the chart itself, not just used for drawing.
  EXPECT_EQ(field(ChartingState::_song, "keys").asInt(), 1);
  EXPECT_EQ(field(ChartingState::_song, "lanes").asInt(), 1);
  // One key in one lane group plus the column left of the lanes makes 2 * 40 = 80.
  EXPECT_EQ(editor()->gridBG->get_width(), 80);
  size_t count = 0;
  for (const std::string& w : warnings) count += w.find("set to 1") != std::string::npos;
  EXPECT_EQ(count, 2u);
}

TEST_F(ChartingGridTest, ASectionOfAHundredThousandEntriesDrawsABoundedPartAndKeepsTheRest) {
  // 100,000 notes in the shown section and its neighbours, a note far past
  // the song's end, and 100,000 events in the shown section's span.
  std::string many, events;
  for (int i = 0; i < 100000; ++i) {
    // Times run from 1600.0 to 3199.9, inside section 1 at 150 BPM, and repeat every 1600 entries,
    // so many share the same time. Each note has a type, which gives each drawn one a label to
    // count.
    const std::string time = std::to_string(1600 + (i % 1600)) + "." + std::to_string(i % 10);
    many += (i ? ", [" : "[") + time + ", " + std::to_string(i % 8) + ", 0, \"Alt Animation\"]";
    events += (i ? ", [" : "[") + time + R"(, [["Hey!", "BF", "0.1"]]])";
  }
  many += ", [1.7e10, 0, 0]";
  const std::string beside = section(many);
  open(chartWith(section(many) + "," + beside + "," + beside, "[" + events + "]"));
  ChartingState* e = editor();
  ChartingState::curSec = 1;
  e->updateGrid();
  EXPECT_EQ(rendered(e->curRenderedNotes.get()).size(), 1000u) << "500 notes and 500 events";
  EXPECT_EQ(labels().size(), 1000u);
  // These notes carry times of section 1 yet are drawn for section 2: a neighbour is filled from
  // its own note list, under the same limit of 500.
  EXPECT_EQ(rendered(e->nextRenderedNotes.get()).size(), 500u);
  EXPECT_EQ(rendered(e->prevRenderedNotes.get()).size(), 0u) << "section 0 is no previous one";
  ChartingState::curSec = 2;
  e->updateGrid();
  EXPECT_EQ(rendered(e->prevRenderedNotes.get()).size(), 500u);
  // Nothing of the chart went: it saves as it was read.
  EXPECT_EQ(field(field(ChartingState::_song, "notes").asArray()->get(1), "sectionNotes").asArray()->items.size(),
            100001u);
  EXPECT_EQ(field(ChartingState::_song, "events").asArray()->items.size(), 100000u);
  size_t said = 0;
  for (const std::string& w : warnings) said += w.find("more than the editor draws (500 notes and 500 events)") != std::string::npos;
  // Several sections and redraws pass the limit, but the warning is given once.
  EXPECT_EQ(said, 1u) << ::testing::PrintToString(warnings);
}

TEST_F(ChartingGridTest, TallGridsComeInPiecesAndShortOnesAreStillDrawn) {
  open(chartWith(section("", true, 6) + "," + section("", true, 0.5)));
  ChartingState* e = editor();
  e->curZoom = 10;
  e->updateZoom();
  // Six beats are 24 steps of 40 pixels, 960 in all, and the zoom at index 10 multiplies that by
  // 24.
  EXPECT_EQ(e->gridBG->get_height(), 23040);
  EXPECT_LE(e->gridBG->get_pixels()->height(), 4096);
  double covered = 0;
  // The filter picks the shown grid's pieces: 360 is nine columns of 40, and the range of y leaves
  // out the neighbours above and below. The bitmaps' own heights are added up, so a stretched
  // short piece could not hide a gap.
  for (const auto& m : e->gridLayer->members)
    if (auto* s = dynamic_cast<FlxSprite*>(m.get()); s && s->get_width() == 360 && s->y >= 0 && s->y < 23040) {
      EXPECT_LE(s->get_pixels()->height(), 4096);
      covered += s->get_pixels()->height();
    }
  EXPECT_EQ(covered, 23040) << "the pieces of the current grid";
  ChartingState::curSec = 1;
  e->curZoom = 0;
  e->updateZoom();
  // Half a beat is two steps, 80 pixels at full size and 20 at a quarter.
  EXPECT_EQ(e->gridBG->get_height(), 20) << "shorter than a cell";
}

TEST_F(ChartingGridTest, AWideTallGridDrawsNoMorePixelsThanSixteenPiecesOfANarrowOne) {
  struct Case {
    int keys, lanes;
    double width, drawnRows;
  };
  // No more pixels than 16 pieces of the usual grid, 360 wide; past 5760
  // wide not even its first piece is whole.
  for (const Case& c : {Case{4, 2, 360, 16 * 4080}, Case{50, 1, 2040, 11520}, Case{145, 1, 5840, 4024}}) {
    open(chartWith(section("", true, 1000), "[]", 150, c.keys, c.lanes));
    ChartingState* e = editor();
    // Checked first because the pieces below are found by this width; a wrong one would match
    // nothing.
    ASSERT_EQ(e->gridBG->get_width(), c.width);
    const double height = e->gridBG->get_height();
    double covered = 0;
    for (const auto& m : e->gridLayer->members)
      if (auto* s = dynamic_cast<FlxSprite*>(m.get()); s && s->get_width() == c.width && s->y >= 0 && s->y < height)
        covered += s->get_pixels()->height();
    // Unbounded, the next case would fill gigabytes.
    ASSERT_EQ(covered, c.drawnRows) << c.keys << " keys";
    // 1000 beats are 4000 steps, 160000 pixels high, so even the narrow grid is drawn only in
    // part, while gridBG still reports the full height that places are worked out from.
    EXPECT_GT(height, covered) << "the grid keeps its whole height";
    // Each case opens a game of its own, so the current one is ended before the next begins.
    endGame();
  }
}

TEST_F(ChartingGridTest, WithoutAnInstrumentalASeekStaysInItsSection) {
  open(chartWith(section() + "," + section() + "," + section()));
  editor()->changeSection(2);
  frame();
  EXPECT_EQ(ChartingState::curSec, 2);
  // Section 2 starts after two sections of 1600 ms. Music with nothing loaded must still hold the
  // time it is set to, or the following frame would work out another section.
  EXPECT_EQ(flixel::FlxG::sound->music->get_time(), 3200);
  EXPECT_NE(editor()->nextGridBG->get_width(), 1) << "no end to pass";
}

TEST_F(ChartingGridTest, AnUnreadableCharacterFileNamesItselfAndGivesTheName) {
  write("assets/shared/characters/broken.json", "{ not json");
  // Valid JSON, but healthicon is a number where a name is needed, so this file fails at a later
  // point than the broken one and must end the same way.
  write("assets/shared/characters/noicon.json", R"({"healthicon": 5})");
  open();
  for (const char* name : {"broken", "noicon"}) {
    const size_t before = errors.size();
    EXPECT_EQ(editor()->loadHealthIconFromCharacter(name), name);
    ASSERT_EQ(errors.size(), before + 1);
    EXPECT_NE(errors.back().find(std::string(name) + ".json"), std::string::npos) << errors.back();
  }
  EXPECT_EQ(editor()->loadHealthIconFromCharacter("bf"), "bf");
}

TEST_F(ChartingGridTest, EntriesOfAnyKindStayWhereTheyAre) {
  // Covers a negative lane, text where numbers belong, entries that are no arrays, an empty array,
  // and numbers far beyond an integer's range. The events lack their list or have something else
  // in its place.
  open(chartWith(section(R"([0, -1, 0], ["x", 1, 0], [0, "a", 0], 7, null, [1e300, 1e300, 1e300], [])"),
                 R"([[0], 5, [100, 7], [200, [[1]]]])"));
  // The text is taken after opening, so the comparison shows what one more redraw does to the
  // entries, not what loading did.
  const std::string notes = text(Dynamic(sectionNotes(0)));
  const std::string all = text(Dynamic(ChartingContent::events()));
  editor()->updateGrid();
  EXPECT_EQ(text(Dynamic(sectionNotes(0))), notes);
  EXPECT_EQ(text(Dynamic(ChartingContent::events())), all);
}

}  // namespace
