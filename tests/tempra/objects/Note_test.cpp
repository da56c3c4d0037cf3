/*
 * Builds notes and hold chains in a small content root and checks their position, scale, timing,
 * links and reflection access. What a note derives while being built depends on shared state such
 * as the preferences, the number of lanes and the running song, so the tests set those before
 * making it. Hit state and colour alpha are worked out later, by update, from the song clock and
 * the note's field. Chains come as a list with the head at index 0 and the hold pieces after it,
 * joined by weak links.
 */
#include "tempra/objects/Note.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "flixel/FlxCamera.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/math/FlxRect.h"
#include "math/Vector3.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/objects/NoteFixture.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/shader/ColorSwap.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/SpeedEvent.h"

namespace {

using notes_test::NoteTest;
using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;
using tempra::data::ClientPrefs;
using tempra::data::Conductor;
using tempra::objects::Note;
using tempra::objects::PlayField;
using tempra::states::PlayState;

class NoteBuild : public NoteTest {
 protected:
  // A running gameplay state of the given scroll speed.
  Ref<PlayState> song(double speed = 1) {
    auto state = runtime::make<PlayState>();
    state->songSpeed = speed;
    PlayState::instance = state.get();
    // PlayState::instance holds a plain pointer, so the fixture keeps the reference that prevents
    // the state from being freed. A second call in the same test replaces it.
    running = state;
    return state;
  }
  Ref<PlayState> running;
  // Uses the scaled width, so a narrow hold piece and its wider head can be compared by their
  // midpoints.
  static double centre(const Note& n) { return n.x + n.get_width() / 2; }
};

TEST_F(NoteBuild, ATapNoteStandsInItsLaneFarAboveTheScreen) {
  struct Case {
    bool middleScroll;
    int lane;
    double x;
  };
  // Lanes are 112 px apart from 92, so lane 3 stands at 92 + 3 x 112 = 428. Middle scroll moves
  // the row 320 px left and keeps the spacing: lane 2 stands at -228 + 224 = -4.
  const Case cases[] = {{false, 0, 92}, {false, 1, 204}, {false, 3, 428}, {true, 0, -228}, {true, 2, -4}};
  for (const Case& c : cases) {
    ClientPrefs::middleScroll = c.middleScroll;
    auto n = note(0, c.lane);
    EXPECT_DOUBLE_EQ(n->x, c.x) << c.lane << (c.middleScroll ? " middle" : "");
    EXPECT_DOUBLE_EQ(n->y, -2000);
    // A note without neighbours links to itself in both directions, not to null, so code walking a
    // chain has to stop on that.
    EXPECT_EQ(n->get_prevNote(), n.get());
    EXPECT_EQ(n->get_nextNote(), n.get());
    EXPECT_DOUBLE_EQ(n->earlyHitMult, 1);
    EXPECT_DOUBLE_EQ(n->get_width(), 28) << "40 px frames at 0.7";
    EXPECT_EQ(playing(*n),
              std::string(std::vector<const char*>{"purple", "blue", "green", "red"}[c.lane]) + "Scroll");
    EXPECT_TRUE(n->colorSwap);
    EXPECT_EQ(n->shader.get(), n->colorSwap->shader.get());
  }
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(NoteBuild, TheNoteOffsetMovesTimesOutsideEditorsOnly) {
  ClientPrefs::noteOffset = 10;
  struct Case {
    const char* what;
    bool editor;
    std::function<void()> setUp;
    double strumTime, visualTime;
  };
  // With the offset of 10, a time of 1000 becomes 1010. Without a song the visual time is 1010 x
  // 0.45 = 454.5. With the speed change it counts from 500 at double rate and adds 100: 510 x 0.9
  // + 100 = 559. The editor case keeps 1000 and has no visual time, even though the song of the
  // case before is still running.
  const Case cases[] = {
      {"no song: the base rate", false, [] {}, 1010, 1010 * 0.45},
      {"a song's scroll velocity", false,
       [this] {
         auto state = song();
         state->speedChanges->push(
             Dynamic(runtime::make<tempra::states::SpeedEvent>(100, 500, 500, std::nullopt, 2)));
       },
       1010, (1010 - 500) * 0.45 * 2 + 100},
      {"an editor", true, [] {}, 1000, 0},
  };
  for (const Case& c : cases) {
    // The song has to exist before the note is made, because both times are worked out during
    // construction.
    c.setUp();
    auto n = note(1000, 0, nullptr, false, c.editor);
    EXPECT_DOUBLE_EQ(n->strumTime, c.strumTime) << c.what;
    EXPECT_DOUBLE_EQ(n->visualTime, c.visualTime) << c.what;
  }
}

TEST_F(NoteBuild, HoldPiecesStretchEveryPieceButTheLast) {
  struct Case {
    const char* what;
    int pieces;
    double speed;
    std::vector<std::string> anims;
    std::vector<double> scaleY;
  };
  // 120 BPM: a step is 125 ms, so a middle piece stretches by 125 / 100 x 1.05.
  // Pieces are sized to 0.7 across only: a reload keeps their height.
  const Case cases[] = {
      {"one piece", 1, 1, {"blueholdend"}, {1}},
      {"two pieces", 2, 1, {"bluehold", "blueholdend"}, {1.3125, 1}},
      {"three pieces at speed 2", 3, 2, {"bluehold", "bluehold", "blueholdend"}, {2.625, 2.625, 1}},
  };
  for (const Case& c : cases) {
    // The scroll speed enters the stretch when the pieces are built: 1.3125 at speed 1 doubles to
    // 2.625 at speed 2.
    song(c.speed);
    auto chain = hold(0, 1, c.pieces);
    for (int j = 0; j < c.pieces; ++j) {
      // The head takes index 0 of the chain, so piece j is found at j + 1.
      const Note& piece = *chain[size_t(j) + 1];
      EXPECT_EQ(playing(piece), c.anims[size_t(j)]) << c.what << " piece " << j;
      EXPECT_NEAR(piece.scale->y, c.scaleY[size_t(j)], 1e-12) << c.what << " piece " << j;
      // The base scale records the stretched height, which later changes of field or speed start
      // from.
      EXPECT_NEAR(piece.baseScaleY, c.scaleY[size_t(j)], 1e-12) << c.what << " piece " << j;
      EXPECT_DOUBLE_EQ(piece.scale->x, 0.7);
    }
    EXPECT_DOUBLE_EQ(chain[0]->scale->y, 0.7) << c.what << ": the head is never stretched";
    EXPECT_EQ(chain[0]->get_nextNote(), chain[1].get());
  }
}

TEST_F(NoteBuild, AHoldPieceIsFadedCentredUnderItsHeadAndHalfAsHittable) {
  auto chain = hold(0, 2, 2);
  for (size_t j = 1; j < chain.size(); ++j) {
    const Note& piece = *chain[j];
    EXPECT_DOUBLE_EQ(piece.alpha, 0.6);
    EXPECT_DOUBLE_EQ(piece.multAlpha, 0.6);
    EXPECT_FALSE(piece.copyAngle);
    EXPECT_TRUE(piece.hitsoundDisabled);
    EXPECT_DOUBLE_EQ(piece.earlyHitMult, 0.5);
    // The head is 28 px wide and a piece is 20 x 0.7 = 14 px, so 14 - 7 = 7 px centres it. The
    // second piece gets the same 7, so it is measured against the head and not against the
    // narrower piece before it.
    EXPECT_DOUBLE_EQ(piece.offsetX, 7) << "half the head's width less half its own";
    EXPECT_DOUBLE_EQ(centre(piece), centre(*chain[0]));
    // The previous link goes to the neighbour just before, so only the first piece points at the
    // head.
    EXPECT_EQ(piece.get_prevNote(), chain[j - 1].get());
  }
}

TEST_F(NoteBuild, TheStartOffsetIsAddedOnceMoreForATapNote) {
  // One lane with its own offsets for the tap and the hold end. The middle piece has none.
  install(
      R"({"noteAnimations": [[{"anim": "purpleScroll", "xmlName": "purple", "color": "purple", "offsets": [3, 4]},
                                  {"anim": "purplehold", "xmlName": "purple hold piece", "color": "purple"},
                                  {"anim": "purpleholdend", "xmlName": "pruple end hold", "color": "purple",
                                   "offsets": [1, 2]}]]})",
      1);
  auto n = note(0, 0);
  // Centring the 28 px note on its 40 px frame gives 6; the offset comes twice.
  EXPECT_DOUBLE_EQ(n->offset->x, 6 + 2 * 3);
  EXPECT_DOUBLE_EQ(n->offset->y, 6 + 2 * 4);
  auto piece = note(125, 0, n.get(), true);
  // A 14 px piece on a 20 px frame centres at -0.5 x -6 = 3, and its own 1 added once makes 4.
  // Added twice, as for the tap, it would be 5.
  EXPECT_DOUBLE_EQ(piece->offset->x, -0.5 * (14 - 20) + 1) << "a hold end adds its own once";
}

TEST_F(NoteBuild, NoLanesMeansNoNote) {
  auto head = note(0, 0);
  // The lane count is a divisor while a note is built, so zero ends in an error and not in a note
  // with a wrong lane.
  Note::keys = 0;
  try {
    note(125, 0, head.get(), true);
    ADD_FAILURE() << "built";
  } catch (const runtime::Error& e) {
    EXPECT_STREQ(e.what(), "Mod by 0 Error.");
  }
  // The failed piece must not remain linked from the head: the error comes before the head's next
  // note is changed.
  EXPECT_EQ(head->get_nextNote(), head.get());
}

TEST_F(NoteBuild, QuantisationRoundsToTheNearestRowFirst) {
  // The cases fit a grid of 48 rows to a beat. A beat of 0.51 is 24.48 rows, rounds to row 24,
  // which is half a beat, and gives 8. A beat of 2.75 is row 132, which first divides evenly at 12
  // rows, a sixteenth. Row 1 fits nothing coarser than 192.
  const std::pair<double, int> cases[] = {{1, 4},        {0.5, 8},        {1.0 / 3, 12}, {0.25, 16},
                                          {1.0 / 6, 24}, {1.0 / 48, 192}, {0.51, 8},     {0, 4},
                                          {2.75, 16},    {0.125, 32}};
  for (const auto& [beat, quant] : cases) EXPECT_EQ(Note::getQuant(beat), quant) << beat;
}

TEST_F(NoteBuild, QuantStylesGiveNotesTheirQuantisation) {
  ClientPrefs::noteSkin = "Quants";
  auto head = note(125, 0);  // a sixteenth into the measure at 120 BPM
  // By its own time this piece would be an eighth: 250 ms is half a beat at 120 BPM. Getting 16
  // shows that the value comes from the head.
  auto piece = note(250, 0, head.get(), true);
  EXPECT_EQ(head->quant, 16);
  EXPECT_EQ(piece->quant, 16) << "a hold piece takes its previous note's";
  ClientPrefs::noteSkin = "Vanilla";
  // Under a style that does not use quantisation the same time keeps the default of 4.
  EXPECT_EQ(note(125, 0)->quant, 4);
}

TEST_F(NoteBuild, TheHitWindowIsSymmetricAndHalfAsWideForHoldPieces) {
  auto tap = note(1000, 0);
  auto piece = note(1125, 0, tap.get(), true);
  struct Case {
    Note* n;
    double songPosition;
    bool hittable;
  };
  // hitbox is the safe zone at construction: 160 ms.
  const Case cases[] = {{tap.get(), 840, true},       {tap.get(), 1160, true},
                        {tap.get(), 839.999, false},  {tap.get(), 1160.001, false},
                        {piece.get(), 1045, true},    {piece.get(), 1205, true},
                        {piece.get(), 1044.9, false}, {piece.get(), 1205.1, false}};
  for (const Case& c : cases) {
    Conductor::songPosition = c.songPosition;
    // canBeHit and noteDiff are refreshed by update, so the clock is set first. The difference is
    // positive while the note is still to come.
    c.n->update(0);
    EXPECT_EQ(c.n->canBeHit, c.hittable) << c.n->strumTime << " at " << c.songPosition;
    EXPECT_DOUBLE_EQ(c.n->noteDiff, c.n->strumTime - c.songPosition);
  }
}

TEST_F(NoteBuild, ANoteIsTooLateJustPastTheSafeZoneAndStaysSo) {
  auto tap = note(1000, 0);
  auto inEditor = note(1000, 0, nullptr, false, true);
  auto opponent = note(1000, 0);
  opponent->hitByOpponent = true;
  // The note is exactly 160 ms late here. The comparison is strict, so only the extra 0.001 ms
  // below makes it too late.
  Conductor::songPosition = 1160;
  for (Note* n : {tap.get(), inEditor.get(), opponent.get()}) n->update(0);
  EXPECT_FALSE(tap->tooLate) << "exactly the safe zone late";
  Conductor::songPosition = 1160.001;
  for (Note* n : {tap.get(), inEditor.get(), opponent.get()}) n->update(0);
  EXPECT_TRUE(tap->tooLate);
  EXPECT_DOUBLE_EQ(tap->alpha, 0.3);
  EXPECT_TRUE(inEditor->tooLate);
  EXPECT_DOUBLE_EQ(inEditor->alpha, 1) << "editors do not fade";
  // A note of the opponent counts as hit once its time has passed, and therefore does not become
  // too late.
  EXPECT_TRUE(opponent->wasGoodHit);
  EXPECT_FALSE(opponent->tooLate);
  // Turning the clock back puts the note in the future again, yet the flag holds. Code that
  // rewinds a song cannot rely on update to clear it.
  Conductor::songPosition = 0;
  tap->update(0);
  EXPECT_TRUE(tap->tooLate) << "never reset by the note";
}

TEST_F(NoteBuild, TheColourSwapAlphaCarriesBothFactorsAndTheFieldsBaseAlpha) {
  auto n = note(0, 0);
  n->alphaMod = 0.5;
  n->alphaMod2 = 0.5;
  n->update(0);
  // The two factors multiply to 0.5 x 0.5 = 0.25. On the field its base alpha of 0.4 comes in as
  // well and gives 0.1, but only after the next update.
  EXPECT_DOUBLE_EQ(n->colorSwap->daAlpha, 0.25);
  auto field = runtime::make<PlayField>(0, 0);
  field->baseAlpha = 0.4;
  field->addNote(n.get());
  n->update(0);
  EXPECT_DOUBLE_EQ(n->colorSwap->daAlpha, 0.1);
}

TEST_F(NoteBuild, AnotherFieldMovesTheNoteAndRescalesIt) {
  auto small = runtime::make<PlayField>(0, 0), big = runtime::make<PlayField>(0, 0);
  small->scale = 0.5;
  big->scale = 2;
  auto chain = hold(0, 0, 2);
  Note& tap = *chain[0];
  Note& middle = *chain[1];
  // The stretch is remembered before any move, because the height of the middle piece must come
  // through every field change unaltered.
  const double stretch = middle.baseScaleY;
  for (Note* n : {&tap, &middle})
    runtime::Reflect::setProperty(Dynamic(n), Symbol("playField"), Dynamic(small));
  EXPECT_EQ(small->notes, (std::vector<Note*>{&tap, &middle}));
  EXPECT_DOUBLE_EQ(tap.scale->x, 0.35);
  EXPECT_DOUBLE_EQ(tap.scale->y, 0.35);
  EXPECT_DOUBLE_EQ(middle.scale->x, 0.35);
  EXPECT_DOUBLE_EQ(middle.scale->y, stretch) << "hold pieces scale horizontally only";
  EXPECT_DOUBLE_EQ(tap.defScale->x, 0.35);
  EXPECT_DOUBLE_EQ(tap.get_daWidth(), 56);

  tap.set_playField(small.get());
  EXPECT_EQ(small->notes.size(), 2u) << "the same field changes nothing";
  // Moving to another field takes the note out of the old list as well as adding it to the new
  // one. The scale starts again from 0.7, so 0.7 x 2 = 1.4, and is not built on the 0.35 left by
  // the small field.
  tap.set_playField(big.get());
  middle.set_playField(big.get());
  EXPECT_TRUE(small->notes.empty());
  EXPECT_EQ(big->notes, (std::vector<Note*>{&tap, &middle}));
  EXPECT_DOUBLE_EQ(tap.scale->x, 1.4);
  EXPECT_DOUBLE_EQ(middle.scale->y, stretch);
  // Without a field the note returns to its unscaled values, a scale of 0.7 and a width of 112.
  tap.set_playField(nullptr);
  EXPECT_DOUBLE_EQ(tap.scale->x, 0.7);
  EXPECT_DOUBLE_EQ(tap.defScale->y, 0.7);
  EXPECT_DOUBLE_EQ(tap.get_daWidth(), 112);
}

TEST_F(NoteBuild, ASpeedFactorStretchesMiddlePiecesOnly) {
  auto chain = hold(0, 0, 2);
  // The heights are noted first, since the three kinds of note start from different ones and only
  // the middle piece may change.
  const double middle = chain[1]->scale->y, end = chain[2]->scale->y, tap = chain[0]->scale->y;
  for (const auto& n : chain) runtime::Reflect::setProperty(Dynamic(n), Symbol("multSpeed"), Dynamic(2));
  EXPECT_DOUBLE_EQ(chain[1]->scale->y, middle * 2);
  EXPECT_DOUBLE_EQ(chain[1]->baseScaleY, middle * 2);
  EXPECT_DOUBLE_EQ(chain[2]->scale->y, end);
  EXPECT_DOUBLE_EQ(chain[0]->scale->y, tap);
  EXPECT_DOUBLE_EQ(chain[1]->multSpeed, 2);
  // With four lanes, 5 lies past the count, so the ratio is divided by 1.6 and 1.6 / 1.6 = 1 keeps
  // the height. Lane 4 equals the count and meets neither case, so even a ratio of 3 does nothing.
  chain[1]->noteData = 5;
  chain[1]->resizeByRatio(1.6);
  EXPECT_DOUBLE_EQ(chain[1]->scale->y, middle * 2) << "lanes past the count use ratio / 1.6";
  chain[1]->noteData = 4;
  chain[1]->resizeByRatio(3);
  EXPECT_DOUBLE_EQ(chain[1]->scale->y, middle * 2) << "the lane equal to the count is left alone";
}

TEST_F(NoteBuild, AClipRectangleIsKeptAsGiven) {
  auto n = note(0, 0);
  // Fractions are used because rounding would show: 1.6 would become 2, and 3.3 would become 3.
  runtime::Reflect::setProperty(Dynamic(n), Symbol("clipRect"),
                                Dynamic(flixel::math::FlxRect::get(0.4, 1.6, 10.5, 3.3)));
  ASSERT_TRUE(n->clipRect);
  EXPECT_DOUBLE_EQ(n->clipRect->y, 1.6);
  EXPECT_DOUBLE_EQ(n->clipRect->width, 10.5);
  ASSERT_TRUE(n->_frame);
  EXPECT_NEAR(n->_frame->frame->height, 3.3, 1e-9) << "applied to the shown frame at once";
}

// Chain and field links are weak: no link keeps a note alive, and a
// destroyed or freed note leaves every list it was in.
TEST_F(NoteBuild, LinksKeepNothingAliveAndDestroyedNotesLeaveEveryList) {
  // A weak reference watches the note without holding it, so it turns empty as soon as the last
  // real owner lets go.
  runtime::WeakRef<Note> alone;
  {
    auto n = note(0, 0);
    alone = n.get();
  }
  EXPECT_FALSE(alone.get()) << "its own previous note does not keep it";

  auto chain = hold(0, 0, 3);
  runtime::WeakRef<Note> head = chain[0].get();
  // The head is linked in two ways, as previous note of one piece and as parent of another, so
  // that both links are seen to turn null when it is freed.
  chain[2]->set_parent(chain[0].get());
  chain[0] = nullptr;
  EXPECT_FALSE(head.get());
  EXPECT_EQ(chain[1]->get_prevNote(), nullptr);
  EXPECT_EQ(chain[2]->get_parent(), nullptr);

  auto camera = runtime::make<flixel::FlxCamera>(0, 0, 640, 480, 1);
  flixel::CameraList cameras{camera};
  auto field = runtime::make<PlayField>(0, 0), other = runtime::make<PlayField>(0, 0);
  // Added twice on purpose: destroying the note has to remove every entry, since one left behind
  // would be a dangling pointer in the list.
  field->addNote(chain[2].get());
  field->addNote(chain[2].get());
  other->addNote(chain[3].get());
  chain[2]->destroy();
  EXPECT_TRUE(field->notes.empty()) << "both places";
  // The neighbours of the destroyed note still update and draw, so they must cope with a link to a
  // note that is gone.
  for (size_t j : {1u, 3u}) {
    chain[j]->set_cameras(&cameras);
    chain[j]->update(0.1);
    chain[j]->draw();
  }
  // A second destroy on the same note has to be harmless before its last reference is dropped.
  chain[2]->destroy();
  chain[2] = nullptr;
  chain[1]->destroy();
  // This note is only released, not destroyed, so it is freeing it that must take it out of the
  // other field's list.
  chain[3] = nullptr;
  EXPECT_TRUE(other->notes.empty()) << "a note freed without destroy leaves too";
  camera->clearDrawStack();
}

TEST_F(NoteBuild, EveryMemberIsReachableByName) {
  auto n = note(500, 1);
  const Dynamic v(n);
  EXPECT_EQ(runtime::Reflect::getProperty(v, Symbol("prevNote")).asObject(), n.get());
  // Some names are computed by getters and not stored, so the reads go through getProperty. The
  // width is the unscaled 112 px lane width, not the 28 px of the sprite.
  EXPECT_DOUBLE_EQ(runtime::Reflect::getProperty(v, Symbol("daWidth")).asFloat(), 112);
  EXPECT_TRUE(runtime::Reflect::getProperty(v, Symbol("vec3Cache")).as<math::Vector3>());
  EXPECT_EQ(runtime::Reflect::getProperty(v, Symbol("rating")).toString(), "unknown");
  EXPECT_DOUBLE_EQ(runtime::Reflect::getProperty(v, Symbol("missHealth")).asFloat(), 0.0475);
  EXPECT_TRUE(runtime::Reflect::getProperty(v, Symbol("noteType")).isNull());
  // The write goes through the setter, which is what turns on gfNote.
  runtime::Reflect::setProperty(v, Symbol("noteType"), Dynamic("GF Sing"));
  EXPECT_TRUE(n->gfNote);
  const Dynamic cls(runtime::Type::resolveClass("tempra.objects.Note"));
  EXPECT_DOUBLE_EQ(runtime::Reflect::field(cls, Symbol("swagWidth")).asFloat(), 112);
  EXPECT_EQ(runtime::Reflect::field(cls, Symbol("quants")).asArray()->get_length(), 11);
  EXPECT_EQ(runtime::Reflect::field(cls, Symbol("defaultNotes")).asArray()->get(1).toString(), "GF Sing");
  // Only time and lane are passed. The remaining constructor arguments take their defaults, so the
  // new note becomes its own previous note.
  const Dynamic args[] = {Dynamic::rawFloat(0.5), Dynamic(2)};
  Dynamic made = runtime::Type::createInstance(runtime::Type::resolveClass("tempra.objects.Note"), args);
  ASSERT_TRUE(made.as<Note>());
  EXPECT_EQ(made.as<Note>()->noteData, 2);
  EXPECT_EQ(made.as<Note>()->get_prevNote(), made.as<Note>());
}

}  // namespace
