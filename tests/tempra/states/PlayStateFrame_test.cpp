// The gameplay state playing a chart: notes joining their fields in time,
// the automatic lanes, notes given up, lane keys judged at the press, hits,
// misses, score and accuracy. Fields, callbacks, keys and the modifier
// manager are set up here as the countdown would, so the frame runs without
// the rest of the set-up.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "flixel/FlxG.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "tempra/backend/VocalGroup.h"
#include "flixel/GameProbe.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "platform/image/Image.h"
#include "platform/image/PngCodec.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/system/Clock.h"
#include "runtime/Anon.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/huds/BaseHUD.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/PlayStateFixture.h"

namespace {

using runtime::Dynamic;
using runtime::Ref;
using tempra::data::ClientPrefs;
using tempra::data::Conductor;
using tempra::data::scripts::Globals;
using tempra::objects::Character;
using tempra::objects::Note;
using tempra::objects::PlayField;
using tempra::states::PlayState;

// Indexed by lane. play() puts these codes into the state's keysArray and key() builds events from
// them, so changing one here changes both sides together.
constexpr int kLaneKeys[4] = {37, 40, 38, 39};

// Builds a chart with a single section. sectionNotes is pasted in as raw JSON, each note being
// [time, column, hold length] with an optional type name. extra lands directly after "lanes": 2,
// so it must begin with a comma. With mustHit true columns 0 to 3 belong to the player's field;
// with false they belong to the opponent's, and column 4 is the player's first lane.
std::string song(const std::string& sectionNotes, bool mustHit = true, const std::string& extra = "") {
  return "{\"song\": \"Frame Song\", \"bpm\": 120, \"speed\": 1, \"needsVoices\": false, \"keys\": 4, \"lanes\": 2" + extra +
         ", \"notes\": [{\"mustHitSection\": " + (mustHit ? "true" : "false") +
         ", \"sectionNotes\": " + sectionNotes + "}]}";
}

// Keeps what the state tells its HUD: the latest accuracy and score, how many score lines came,
// and the popups in order of arrival.
class RecordingHUD : public tempra::huds::BaseHUD {
 public:
  void onUpdateScore(const Dynamic& data, std::optional<bool>) override {
    accuracy = data.asAnon()->get(runtime::Symbol("accuracy")).asFloat();
    score = data.asAnon()->get(runtime::Symbol("score")).asInt();
    ++scoreLines;
  }
  void popUpScore(const std::string& rating, int32_t) override { popups.push_back(rating); }
  // Stays at -1 until the first score line, so a HUD that was told nothing differs from one told
  // an accuracy of 0.
  double accuracy = -1;
  int32_t score = 0;
  int scoreLines = 0;
  std::vector<std::string> popups;
};

// Names the animation a sprite is on. A null sprite, no controller, no current animation or an
// unnamed one all give an empty string, so a comparison fails with a message instead of crashing
// the test.
std::string shown(const flixel::FlxSprite* sprite) {
  auto* current = sprite && sprite->animation ? sprite->animation->get_curAnim() : nullptr;
  return current && current->name ? *current->name : std::string();
}

// Builds a state far enough for update() and the key handlers to run, and gives the tests short
// ways to move time, press keys and look at live notes. Tests that need a note after it has been
// hit or missed hold it in a Ref, because the helpers return bare pointers.
class PlayFrameTest : public playstate_test::PlayStateTest {
 protected:
  void SetUp() override {
    // The game is made before the base set-up and dropped after the base tear-down, so both run
    // while it exists, and so does the sound front end used just below.
    game_ = std::make_unique<probe::Game>(probe::initial<probe::ProbeState>());
    PlayStateTest::SetUp();
    // The music found here is set aside and put back in TearDown. While music is null a press is
    // judged from Conductor::songPosition, which lets the tests choose timing errors exactly.
    music_ = flixel::FlxG::sound->music;
    flixel::FlxG::sound->music = nullptr;
    // These preferences are static, and several tests leave them changed, such as controllerMode
    // after its loop. Setting them here keeps one test's choice from reaching the next.
    ClientPrefs::noteOffset = 0;
    ClientPrefs::ratingOffset = 0;
    ClientPrefs::ghostTapping = true;
    ClientPrefs::controllerMode = false;
    ClientPrefs::hitsoundVolume = 0;
    ClientPrefs::noteSplashes = true;
    flixel::FlxG::keys->reset();
    writeNoteAtlas("noteSplashes");
  }
  void TearDown() override {
    // Stops only a sound that a test installed itself; the one set aside in SetUp is left as it
    // was.
    if (flixel::FlxG::sound->music && flixel::FlxG::sound->music != music_) flixel::FlxG::sound->music->stop();
    flixel::FlxG::sound->music = music_;
    flixel::FlxG::keys->reset();
    PlayStateTest::TearDown();
    game_.reset();
  }

  // The state after generation, with a player field (index 0) and an
  // opponent field played automatically (index 1), both with receptors.
  Ref<PlayState> play(const std::string& json) {
    chart(json);
    // generateSong() fills unspawnNotes from the chart. No note is in a field yet; that happens in
    // the first frame that brings it inside the spawn window.
    auto s = state();
    s->initNoteSkinning();
    s->generateSong();
    s->modManager = runtime::make<tempra::modchart::ModManager>(s.get());
    s->playFields = runtime::make<flixel::group::FlxTypedGroup>();
    s->grpNoteSplashes = runtime::make<flixel::group::FlxTypedGroup>();
    // The last two flags are what separate the fields: the player's waits for keys, the opponent's
    // plays itself. Both put their receptors at y 50, a number the placement test relies on.
    player = runtime::make<PlayField>(960, 50, 4, nullptr, true, false);
    opponent = runtime::make<PlayField>(320, 50, 4, nullptr, false, true);
    for (PlayField* f : {player.get(), opponent.get()}) {
      s->playFields->add(f);
      f->generateReceptors();
    }
    s->playerStrums = player;
    s->opponentStrums = opponent;
    // The callbacks capture a bare pointer, so they do not keep the state alive. The fields are
    // fixture members and may outlast it, which means a callback must not be run once the returned
    // state is gone.
    PlayState* raw = s.get();
    // Wraps a member handler as a runtime function whose arguments are the note and then the
    // field. Tests that replace a callback read a[0] and a[1] in the same order.
    auto bind = [raw](void (PlayState::*handler)(Note*, PlayField*)) {
      return runtime::makeFunction([raw, handler](runtime::Args a) {
        (raw->*handler)(a[0].as<Note>(), a[1].as<PlayField>());
        return Dynamic();
      });
    };
    // The opponent's field gets a hit callback only. Tests that count or record calls overwrite
    // these after play() returns and forward to the real handler where its effects matter.
    player->noteHitCallback = bind(&PlayState::goodNoteHit);
    player->noteMissCallback = bind(&PlayState::noteMiss);
    opponent->noteHitCallback = bind(&PlayState::opponentNoteHit);
    s->keysArray = runtime::makeArray();
    // Each lane holds a list of keys, not a single code, so even one key per lane is wrapped in an
    // array.
    for (int key : kLaneKeys) s->keysArray->items.emplace_back(runtime::makeArray({Dynamic(key)}));
    s->keysPressed = runtime::makeArray({Dynamic(false), Dynamic(false), Dynamic(false), Dynamic(false)});
    // These two flags say that the countdown has run and the song is under way. The test for
    // presses before the start sets startingSong back to true.
    s->startedCountdown = true;
    s->startingSong = false;
    s->vocals = nullptr;
    return s;
  }

  // One frame of `ms`.
  static void frame(PlayState* s, double ms) {
    // FlxG::elapsed and the argument of update() are both in seconds and must agree. A frame also
    // moves the song position on: at 1350, a frame of 1 ms runs the notes at 1351.
    flixel::FlxG::elapsed = ms / 1000;
    s->update(ms / 1000);
  }
  // A frame of no time at a song position: notes learn whether they can be hit.
  static void at(PlayState* s, double position) {
    // The position is set before the frame, and the frame lasts 0 ms, so the notes are handled at
    // exactly this position and not a little after it.
    Conductor::songPosition = position;
    frame(s, 0);
  }
  // stamp counts nanoseconds on the scale of Clock::nanos(). Tests judged by the song position
  // leave it at 0.
  static platform::input::KeyboardEvent key(int lane, int64_t stamp = 0) {
    platform::input::KeyboardEvent e;
    e.keyCode = kLaneKeys[lane];
    e.stamp = stamp;
    return e;
  }
  static void press(PlayState* s, int lane, int64_t stamp = 0) {
    auto e = key(lane, stamp);
    // The keyboard learns of the key before the state's handler runs, in the order that lets a
    // held key be told from a new press. A test pressing the same key again as a new press resets
    // the keyboard first.
    flixel::FlxG::keys->onKeyDown(e);
    s->onKeyPress(e);
  }
  static void release(PlayState* s, int lane) {
    auto e = key(lane);
    flixel::FlxG::keys->onKeyUp(e);
    s->onKeyRelease(e);
  }
  // Collects notes in group order, leaving out empty slots and notes no longer alive. Group order
  // is not time order: notes spawned in one frame stand with the latest first.
  static std::vector<Note*> live(PlayState* s) {
    std::vector<Note*> out;
    for (const auto& m : s->notes->members)
      if (auto* n = dynamic_cast<Note*>(m.get()); n && n->alive) out.push_back(n);
    return out;
  }
  // Returns the first live note in group order whose sustain flag matches, or null. With several
  // notes spawned together this is the latest of them, not the earliest.
  static Note* first(PlayState* s, bool sustain = false) {
    for (Note* n : live(s))
      if (n->isSustainNote == sustain) return n;
    return nullptr;
  }
  // A function that writes its name into `log` and answers `result`.
  runtime::Ref<runtime::Function> recorder(const std::string& name, Dynamic result = Dynamic()) {
    return runtime::makeFunction([this, name, result](runtime::Args) {
      log.push_back(name);
      return result;
    });
  }
  // A character on a one-colour atlas with the four sing poses, their
  // misses and "hurt".
  Ref<Character> singer(const std::string& name) {
    const char* poses[] = {"singLEFT", "singDOWN", "singUP", "singRIGHT", "singLEFTmiss", "singDOWNmiss",
                           "singUPmiss", "singRIGHTmiss", "hurt", "idle"};
    std::string xml = "<?xml version=\"1.0\"?>\n<TextureAtlas imagePath=\"figure.png\">\n";
    std::string anims;
    int index = 0;
    for (const char* pose : poses) {
      // Frames lie side by side, 8 pixels each, so the third pose starts at x 16. The " pose"
      // suffix keeps names apart: "singLEFT pose" is not the beginning of "singLEFTmiss pose0000",
      // although "singLEFT" alone would be.
      xml += std::string("  <SubTexture name=\"") + pose + " pose0000\" x=\"" + std::to_string(index * 8) +
             "\" y=\"0\" width=\"8\" height=\"8\"/>\n";
      anims += std::string(anims.empty() ? "" : ", ") + "{\"anim\": \"" + pose + "\", \"name\": \"" + pose +
               " pose\", \"fps\": 24, \"loop\": false, \"offsets\": [0, 0]}";
      ++index;
    }
    xml += "</TextureAtlas>\n";
    write("assets/shared/images/characters/figure.xml", xml);
    // Sized from the number of poses written above: ten poses give an 80 by 8 image and 640
    // pixels. Adding a pose to the list widens both the image and the atlas.
    platform::image::Image image{index * 8, 8, std::vector<uint32_t>(size_t(index) * 64, 0xFFFFFFFF)};
    platform::image::PngCodec::save(image, root + "/assets/shared/images/characters/figure.png");
    write("assets/shared/characters/" + name + ".json",
          "{\"image\": \"characters/figure\", \"animations\": [" + anims + "]}");
    // Built last, since the character finds its JSON, atlas and image by name among the files just
    // written.
    return runtime::make<Character>(0, 0, name, true);
  }

  // Replaced by every play() call, so a test that calls play() in a loop must set its callbacks
  // and owners again each time.
  Ref<PlayField> player, opponent;

 private:
  std::unique_ptr<probe::Game> game_;
  Ref<flixel::sound::FlxSound> music_;
};

// ---- the frame ----

TEST_F(PlayFrameTest, NotesSpawnStrictlyInsideTheWindowWhichSlowSpeedsWiden) {
  struct Case {
    double speed, time, before, after;
  };
  // 0.5 widens the window to 6000 ms; 2 keeps 3000.
  const Case cases[] = {{1, 5000, 2000, 2001}, {0.5, 7000, 1000, 1001}, {2, 5000, 2000, 2001}};
  // The window is open at its far end. At speed 1 a note at 5000 is exactly 3000 ms away at 2000
  // and stays out; at 2001 it is 2999 ms away and spawns. Speed 0.5 does the same around 6000,
  // with 7000 against 1000.
  for (const Case& c : cases) {
    auto s = play(song("[[" + std::to_string(c.time) + ", 0, 0]]"));
    s->set_songSpeed(c.speed);
    at(s.get(), c.before);
    EXPECT_TRUE(live(s.get()).empty()) << c.speed;
    frame(s.get(), c.after - c.before);
    ASSERT_EQ(live(s.get()).size(), 1u) << c.speed;
    EXPECT_TRUE(live(s.get())[0]->spawned);
    EXPECT_EQ(live(s.get())[0]->get_playField(), player.get());
  }
}

TEST_F(PlayFrameTest, NotesDueTogetherAllSpawnTheLaterFirstInTheGroup) {
  auto s = play(song("[[1000, 0, 0], [1100, 1, 0]]"));
  at(s.get(), 0);
  auto notes = live(s.get());
  ASSERT_EQ(notes.size(), 2u);
  // Spawning goes in time order, but each new note is put in front of the last, so 1100 ends up
  // ahead of 1000.
  EXPECT_EQ(notes[0]->strumTime, 1100);
  EXPECT_TRUE(s->unspawnNotes->items.empty());
}

TEST_F(PlayFrameTest, AVetoedOrHomelessNoteIsDiscardedWithItsPieces) {
  // A vetoing script discards the note and its hold; the next note spawns
  // in the same frame.
  for (const char* hook : {"onSpawnNote"}) {
    auto s = play(song("[[1000, 0, 300], [1500, 1, 0]]"));
    auto h = host("hs");
    h->results[hook] = Globals::Function_Stop;
    // Lets one veto through. The first call brings the count to 0 and the Stop answer stands; the
    // second brings it to -1 and removes the answer before it is used, so the note at 1500 spawns.
    int vetoes = 1;
    h->onCall = [&](const std::string& f) {
      if (f == hook && --vetoes < 0) h->results.erase(hook);
    };
    s->hscriptArray->items.emplace_back(h);
    s->funkyScripts->items.emplace_back(h);
    // The head is held and its list of pieces copied before the frame, so both can still be
    // examined after the state has discarded them.
    Ref<Note> head(s->unspawnNotes->items.front().as<Note>());
    const auto pieces = head->tail;
    ASSERT_FALSE(pieces.empty());
    at(s.get(), 0);
    EXPECT_FALSE(head->alive);
    for (const auto& p : pieces) EXPECT_FALSE(p->alive);
    EXPECT_TRUE(head->ignoreNote);
    ASSERT_EQ(live(s.get()).size(), 1u) << hook;
    EXPECT_EQ(live(s.get())[0]->strumTime, 1500);
  }
  // With no field to take it the note goes and spawning waits a frame.
  auto s = play(song("[[1000, 0, 0], [1200, 1, 0]]"));
  s->playFields->clear();
  Ref<Note> homeless(s->unspawnNotes->items.front().as<Note>());
  at(s.get(), 0);
  EXPECT_FALSE(homeless->alive);
  EXPECT_EQ(s->unspawnNotes->items.size(), 1u) << "the next note waits";
  // Once a field is back, the next frame takes the waiting note at 1200; the homeless one does not
  // return.
  s->playFields->add(player.get());
  frame(s.get(), 1);
  EXPECT_EQ(live(s.get()).size(), 1u);
}

TEST_F(PlayFrameTest, AnUnhitPlayerNoteIsMissedOnceAfterTheKillOffset) {
  auto s = play(song("[[1000, 0, 0]]"));
  int misses = 0;
  // This callback only counts, so the note's removal checked below is the work of the frame itself
  // and not of the miss handler.
  player->noteMissCallback = runtime::makeFunction([&](runtime::Args) {
    ++misses;
    return Dynamic();
  });
  at(s.get(), 0);
  Ref<Note> n(first(s.get()));
  ASSERT_TRUE(n);
  at(s.get(), 1350);
  EXPECT_EQ(misses, 0) << "350 ms late is still in time";
  frame(s.get(), 1);
  EXPECT_EQ(misses, 1);
  EXPECT_FALSE(n->alive);
  EXPECT_TRUE(live(s.get()).empty());
  // The note has left the group by now, so more time past the limit cannot report it again.
  frame(s.get(), 100);
  EXPECT_EQ(misses, 1);
}

TEST_F(PlayFrameTest, AnAutoplayedFieldHitsNotesAtTheirTimeAndPiecesOnceHittable) {
  auto s = play(song("[[1000, 0, 0], [2000, 1, 250], [3000, 2, 0, \"No Animation\"]]", false));
  std::vector<double> hits;
  // Records the note's time and then forwards to the real handler, so that hit notes still leave
  // as they do in play.
  opponent->noteHitCallback = runtime::makeFunction([&, raw = s.get()](runtime::Args a) {
    Note* n = a[0].as<Note>();
    hits.push_back(n->strumTime);
    raw->opponentNoteHit(n, a[1].as<PlayField>());
    return Dynamic();
  });
  at(s.get(), 999);
  EXPECT_TRUE(hits.empty());
  at(s.get(), 1000);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], 1000);
  // The hold's pieces are hit once the song reaches their window.
  at(s.get(), 2000);
  ASSERT_EQ(hits[1], 2000);
  Note* last = nullptr;
  // Finds the latest piece of the hold, the one whose window opens last and so has the best chance
  // of still being closed at 2000.
  for (Note* n : live(s.get()))
    if (n->isSustainNote && (!last || n->strumTime > last->strumTime)) last = n;
  ASSERT_TRUE(last);
  // A piece becomes hittable at its own time minus this window, earlier than the piece's time
  // itself. The two frames below stand 1 ms on either side of that point.
  const double lastTime = last->strumTime, window = last->earlyHitMult * last->hitbox;
  // If the window were already open at 2000, the piece could have been hit there and the checks
  // around its opening would show nothing.
  ASSERT_GT(lastTime - window, 2000);
  at(s.get(), lastTime - window - 1);
  EXPECT_NE(hits.back(), lastTime) << "a piece waits until it can be hit";
  at(s.get(), lastTime - window + 1);
  EXPECT_EQ(hits.back(), lastTime);
  // An ignored note is never hit.
  Ref<Note> ignored;
  // One millisecond before its time the third note is in the group and not yet hit, so it can
  // still be marked as ignored.
  at(s.get(), 2999);
  for (Note* n : live(s.get()))
    if (n->strumTime == 3000) ignored = n;
  ASSERT_TRUE(ignored);
  ignored->ignoreNote = true;
  const size_t before = hits.size();
  at(s.get(), 3001);
  EXPECT_EQ(hits.size(), before);
}

// All four notes fall due in one frame, and each hit takes its note out of the group while the
// walk over that group is still going on.
TEST_F(PlayFrameTest, TheWalkOverNotesSurvivesHandlersRemovingNotes) {
  // Every handler call removes the note after the hit one in the group:
  // no note is visited twice and none is skipped.
  auto s = play(song("[[1000, 0, 0], [1000, 1, 0], [1000, 2, 0], [1000, 3, 0]]", false));
  std::vector<Note*> seen;
  opponent->noteHitCallback = runtime::makeFunction([&, raw = s.get()](runtime::Args a) {
    Note* n = a[0].as<Note>();
    seen.push_back(n);
    raw->opponentNoteHit(n, a[1].as<PlayField>());
    return Dynamic();
  });
  // Spawns all four in a frame of their own, so the frame at 1000 starts its walk with the whole
  // group in place.
  at(s.get(), 0);
  ASSERT_EQ(live(s.get()).size(), 4u);
  at(s.get(), 1000);
  EXPECT_EQ(seen.size(), 4u);
  // Sorting by pointer brings a repeated note next to itself, where std::unique finds it. Four
  // entries with no repeats mean that each note was visited exactly once.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
  EXPECT_TRUE(live(s.get()).empty());
}

// A hit handler that changes a modifier's value moves the notes the walk
// places after the hit one in the same frame, not those before it.
TEST_F(PlayFrameTest, AHitHandlersModifierValueMovesTheNotesPlacedAfterItInTheSameFrame) {
  // The walk visits the later note first: notes spawned together go in
  // front of one another.
  auto s = play(song("[[1000, 0, 0], [900, 4, 0], [1100, 4, 0]]", false));
  // In this chart the note at 1000 is the opponent's and is hit automatically, while 900 and 1100
  // are the player's and are left unhit. The group stands as 1100, 1000, 900, so the hit falls
  // between the two notes being watched.
  auto* mods = static_cast<tempra::modchart::ModManager*>(s->modManager.get());
  mods->registerEssentialModifiers();
  mods->registerDefaultModifiers();
  mods->setValue("drunk", 0.5);
  // The modifier changes only after the hit, in the middle of the walk. Notes visited earlier in
  // that frame have already been placed with the old value.
  opponent->noteHitCallback = runtime::makeFunction([&, raw = s.get()](runtime::Args a) {
    raw->opponentNoteHit(a[0].as<Note>(), a[1].as<PlayField>());
    mods->setValue("transformX", 100);
    return Dynamic();
  });
  at(s.get(), 0);
  Note *before = nullptr, *after = nullptr;
  for (Note* n : live(s.get())) {
    if (n->strumTime == 1100) before = n;
    if (n->strumTime == 900) after = n;
  }
  ASSERT_TRUE(before && after);
  at(s.get(), 999);
  // Taken 1 ms before the hit, so that almost all the movement measured below comes from the
  // modifier. The note at 900 is then 100 ms late at most, not late enough to be given up.
  const double beforeX = before->x, afterX = after->x;
  at(s.get(), 1000);
  EXPECT_NEAR(after->x - afterX, 100, 1) << "placed after the handler ran";
  EXPECT_NEAR(before->x - beforeX, 0, 1) << "placed before it";
  // The same position again, but now the whole walk runs with the new value, so the note at 1100
  // moves as well.
  at(s.get(), 1000);
  EXPECT_NEAR(before->x - beforeX, 100, 1) << "the next frame";
}

TEST_F(PlayFrameTest, ReceptorsAndNotesArePlacedInTheirColumns) {
  auto s = play(song("[[1000, 2, 0]]"));
  at(s.get(), 0);
  auto* receptor = player->receptor(2);
  Note* n = first(s.get());
  ASSERT_TRUE(receptor && n);
  EXPECT_EQ(receptor->y, 50);
  EXPECT_DOUBLE_EQ(n->x, receptor->x);
  // At speed 1 a millisecond is worth 0.45 pixels: 1000 ms gives 450, which puts the note at y
  // 500. At its own time the distance is 0 and it lies on the receptor.
  EXPECT_NEAR(n->y, 50 + 1000 * 0.45, 1e-6) << "the note is its distance below the receptor";
  at(s.get(), 1000);
  EXPECT_NEAR(n->y, 50, 1e-6);
}

// ---- key input ----

TEST_F(PlayFrameTest, APressHitsTheEarliestNoteOfItsLaneNotesUnderAMillisecondApartKeepTheirOrder) {
  struct Case {
    double listedFirst, listedSecond, expectedHit;
  };
  // The field lists the two notes in this order; the sort compares whole
  // milliseconds.
  const Case cases[] = {{1000.4, 1000, 1000.4}, {1020, 1000, 1000}};
  for (const Case& c : cases) {
    auto s = play(song("[[1000, 0, 0], [1100, 0, 0]]"));
    at(s.get(), 0);
    ASSERT_EQ(player->notes.size(), 2u);
    // The times are rewritten on the spawned notes, because only then is the order within the
    // field's list settled and can be set against the order in time.
    player->notes[0]->strumTime = c.listedFirst;
    player->notes[1]->strumTime = c.listedSecond;
    std::vector<double> hit;
    player->noteHitCallback = runtime::makeFunction([&, raw = s.get()](runtime::Args a) {
      hit.push_back(a[0].as<Note>()->strumTime);
      raw->goodNoteHit(a[0].as<Note>(), a[1].as<PlayField>());
      return Dynamic();
    });
    at(s.get(), 1000);
    press(s.get(), 0);
    ASSERT_EQ(hit.size(), 1u) << "one note per field and press";
    EXPECT_NEAR(hit[0], c.expectedHit, 1e-9) << c.listedFirst;
    EXPECT_EQ(live(s.get()).size(), 1u) << "the other note waits";
    flixel::FlxG::keys->reset();
  }
}

TEST_F(PlayFrameTest, AHeldKeyHitsOnceUnlessControllerModeIsOn) {
  for (bool controller : {false, true}) {
    ClientPrefs::controllerMode = controller;
    // The notes are 10 ms apart and both can be hit at 1000, so a second press that counted would
    // find one to take.
    auto s = play(song("[[1000, 0, 0], [1010, 0, 0]]"));
    at(s.get(), 0);
    at(s.get(), 1000);
    press(s.get(), 0);
    // Moves the key from just pressed to held, which makes the next press of it a repeat. Without
    // this step both presses would look new.
    flixel::FlxG::keys->update();
    press(s.get(), 0);  // the system's key repeat
    EXPECT_EQ(s->songHits, controller ? 2 : 1) << controller;
    flixel::FlxG::keys->reset();
  }
}

TEST_F(PlayFrameTest, AnEmptyLaneIsAGhostTapPunishedOnlyWithGhostTappingOff) {
  for (bool ghostTapping : {true, false}) {
    ClientPrefs::ghostTapping = ghostTapping;
    auto s = play(song("[[5000, 0, 0]]"));
    auto h = host("hs");
    s->funkyScripts->items.emplace_back(h);
    s->hscriptArray->items.emplace_back(h);
    at(s.get(), 1000);
    // The frame before also writes script calls to the log; clearing it leaves only what the press
    // causes.
    log.clear();
    press(s.get(), 1);
    std::vector<std::string> calls;
    // Keeps the hook calls and drops the score and rating ones, so that the comparison is about
    // the order of the tap, miss and key hooks alone.
    for (const std::string& line : log)
      if (line.find(" call ") != std::string::npos && line.find("onUpdateScore") == std::string::npos &&
          line.find("onRecalculateRating") == std::string::npos)
        calls.push_back(line);
    const std::vector<std::string> expected =
        ghostTapping ? std::vector<std::string>{"hs call onGhostTap", "hs call onKeyPress"}
                     : std::vector<std::string>{"hs call onGhostTap", "hs call noteMissPress", "hs call onKeyPress"};
    EXPECT_EQ(calls, expected) << ghostTapping;
    EXPECT_EQ(s->songMisses, ghostTapping ? 0 : 1);
    // Health starts at 1 and the punished tap takes 0.05. The lane is marked as pressed in both
    // cases.
    EXPECT_NEAR(s->health, ghostTapping ? 1 : 0.95, 1e-9);
    EXPECT_TRUE(s->keysPressed->get(1).isTrue());
    flixel::FlxG::keys->reset();
  }
}

TEST_F(PlayFrameTest, BotplayIgnoresPressesButReleasesStillRestTheReceptor) {
  auto s = play(song("[[1000, 0, 0]]"));
  at(s.get(), 0);
  at(s.get(), 1000);
  // The flag is written directly and not through set_cpuControlled(), which would also make the
  // player's field play itself and hit the waiting note.
  s->cpuControlled = true;
  auto* receptor = player->receptor(0);
  receptor->playAnim("confirm", true);
  press(s.get(), 0);
  EXPECT_EQ(s->songHits, 0);
  EXPECT_EQ(shown(receptor), "confirm");
  release(s.get(), 0);
  EXPECT_EQ(shown(receptor), "static");
  s->cpuControlled = false;
  flixel::FlxG::keys->reset();
  // The same note is still there and is hit at once, which shows that the flag alone held back the
  // earlier press.
  press(s.get(), 0);
  EXPECT_EQ(s->songHits, 1);
}

TEST_F(PlayFrameTest, APressIsJudgedWhereTheMusicWasWhenTheKeyWentDown) {
  writeOgg("assets/songs/frame-song/Inst.ogg");
  auto s = play(song("[[1000, 0, 0]]"));
  auto music = runtime::make<flixel::sound::FlxSound>();
  music->loadEmbedded(Dynamic(tempra::Paths::returnSound(std::nullopt, "frame-song/Inst", std::string("songs"))));
  // Well inside the song, so a position 16 ms earlier is one too, and
  // playing for longer than that: an instant before the sound began reads
  // its start.
  music->play(true, 5000);
  if (!music->get_playing()) GTEST_SKIP() << "no audio device";
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  // With music installed, a press is judged from where the sound is playing and no longer from the
  // song position alone.
  flixel::FlxG::sound->music = music;
  struct Case {
    double late;  // when the key went down, against the note
    bool stamped;
    const char* rating;
  };
  // Dispatched 16 ms after the key went down.
  const Case cases[] = {{10, true, "epic"}, {10, false, "sick"}, {-30, true, "sick"}, {-30, false, "epic"}};
  for (const Case& c : cases) {
    at(s.get(), 0);
    Ref<Note> n(first(s.get()));
    ASSERT_TRUE(n);
    // Clock and music position are read for the same instant, so everything below is reckoned from
    // one pair and the time the test itself takes does not enter.
    const int64_t now = platform::system::Clock::nanos();
    const double playingNow = music->timeAt(now);
    const int64_t down = now - 16'000'000;
    // The music stood at playingNow - 16 when the key went down; subtracting late puts the note
    // that far before the press, or after it when late is negative.
    n->strumTime = playingNow - 16 - c.late;
    // The frame worked this out for the note's old time, and the note has been moved since, so it
    // is set by hand.
    n->canBeHit = true;
    const double frameTime = Conductor::songPosition;
    // At dispatch the press takes the time it is handled at.
    press(s.get(), 0, c.stamped ? down : now);
    EXPECT_EQ(n->rating, c.rating) << c.late << (c.stamped ? " stamped" : " at dispatch");
    EXPECT_EQ(Conductor::songPosition, frameTime) << "the frame's position comes back";
    flixel::FlxG::keys->reset();
    // The press has used up the note, so each case gets a new state and a new note.
    s = play(song("[[1000, 0, 0]]"));
  }
}

TEST_F(PlayFrameTest, BeforeTheSongStartsAPressUsesTheSongPosition) {
  auto s = play(song("[[-100, 0, 0]]"));
  auto music = runtime::make<flixel::sound::FlxSound>();
  flixel::FlxG::sound->music = music;  // the previous song's, stopped at 0
  // A position far from the note: a press judged against this music would be seconds off and could
  // not be an epic.
  music->set_time(5000);
  s->startingSong = true;
  // Spawns the note first; the next frame, 10 ms before its time, makes it hittable.
  at(s.get(), -500);
  at(s.get(), -110);
  press(s.get(), 0, platform::system::Clock::nanos());
  ASSERT_EQ(s->songHits, 1);
  EXPECT_EQ(s->epics, 1) << "judged 10 ms off, not against the stopped music";
}

// ---- hits and misses ----

TEST_F(PlayFrameTest, TimingErrorsPickTheJudgementAndTheScore) {
  struct Case {
    double offsetMs;  // song position minus note time
    int ratingOffset;
    const char* rating;
    int score;
  };
  // The rating offset adds to an early press: 30 ms early with an offset of 20 counts as 50 and is
  // "good", while 40 ms early with no offset is still "sick".
  const Case cases[] = {{10, 0, "epic", 500}, {-30, 20, "good", 200}, {-40, 0, "sick", 350}};
  for (const Case& c : cases) {
    ClientPrefs::ratingOffset = c.ratingOffset;
    auto s = play(song("[[1000, 0, 0]]"));
    at(s.get(), 0);
    at(s.get(), 1000 + c.offsetMs);
    Ref<Note> n(first(s.get()));
    press(s.get(), 0);
    EXPECT_EQ(n->rating, c.rating) << c.offsetMs;
    EXPECT_EQ(s->songScore, c.score);
    EXPECT_EQ(s->songHits, 1);
    EXPECT_EQ(s->totalPlayed, 1);
    EXPECT_EQ(s->combo, 1);
    EXPECT_FALSE(n->alive) << "a hit note leaves";
    flixel::FlxG::keys->reset();
  }
}

TEST_F(PlayFrameTest, AHurtNoteRunsTheMissHandlerSplashesAndHurts) {
  writeNoteAtlas("HURTNOTE_assets");
  auto s = play(song("[[1000, 0, 0, \"Hurt Note\"]]"));
  Ref<Character> owner = singer("hurter");
  // The pose checked below is played on the field's owner, so the field needs a character that has
  // a "hurt" animation.
  player->set_owner(owner.get());
  at(s.get(), 1000);
  Ref<Note> n(first(s.get()));
  ASSERT_TRUE(n && n->hitCausesMiss);
  // Set by hand, so the press does not depend on the note having become hittable in the frame that
  // spawned it.
  n->canBeHit = true;
  int missed = 0;
  player->noteMissCallback = runtime::makeFunction([&, raw = s.get()](runtime::Args a) {
    ++missed;
    raw->noteMiss(a[0].as<Note>(), a[1].as<PlayField>());
    return Dynamic();
  });
  s->combo = 5;
  const double health = s->health;
  press(s.get(), 0);
  EXPECT_EQ(missed, 1);
  EXPECT_EQ(s->combo, 0) << "pressing it is the miss";
  // The cost is the note's own missHealth scaled by the state's healthLoss, the same sum as for an
  // ordinary miss.
  EXPECT_NEAR(s->health, health - n->missHealth * s->healthLoss, 1e-9);
  EXPECT_EQ(s->songMisses, 1);
  EXPECT_EQ(s->songHits, 0);
  EXPECT_EQ(n->rating, "unknown") << "no judgement";
  EXPECT_EQ(s->grpNoteSplashes->countLiving(), 1);
  EXPECT_EQ(shown(owner.get()), "hurt");
  EXPECT_TRUE(owner->specialAnim);
  EXPECT_FALSE(n->alive);
}

TEST_F(PlayFrameTest, AHurtNoteLetPassCostsNothing) {
  writeNoteAtlas("HURTNOTE_assets");
  auto s = play(song("[[1000, 0, 0, \"Hurt Note\"]]"));
  at(s.get(), 1000);
  Ref<Note> n(first(s.get()));
  ASSERT_TRUE(n && n->hitCausesMiss);
  n->ignoreNote = false;  // so that passing it counts as a miss at all
  int missed = 0;
  player->noteMissCallback = runtime::makeFunction([&, raw = s.get()](runtime::Args a) {
    ++missed;
    raw->noteMiss(a[0].as<Note>(), a[1].as<PlayField>());
    return Dynamic();
  });
  s->combo = 5;
  const double health = s->health;
  // Two seconds past the note, far beyond the limit for giving it up, so the frame calls the miss
  // handler without any press.
  at(s.get(), 3000);
  // The handler did run, so the unchanged combo, health and miss count below come from its own
  // choice to charge nothing.
  ASSERT_EQ(missed, 1);
  EXPECT_EQ(s->combo, 5);
  EXPECT_DOUBLE_EQ(s->health, health);
  EXPECT_EQ(s->songMisses, 0);
}

// Every frame, a hold that sustains itself beyond the chart's lanes asks its
// field for a hit, and what a hit changes reaches the notes after it in the
// same frame.
TEST_F(PlayFrameTest, SelfSustainingHoldsAskTheirFieldForHitsEachFrame) {
  struct Case {
    const char* name;
    bool sustaining, chained, fieldTakesKeys;
    int hits;
  };
  const Case cases[] = {
      {"no piece sustains itself", false, false, true, 0},
      {"a piece that sustains itself", true, false, true, 1},
      {"a hit that makes the next piece sustain itself", true, true, true, 2},
      {"a field that takes no keys", true, false, false, 0},
  };
  for (const Case& c : cases) {
    auto s = play(song("[[1000, 0, 500]]"));
    at(s.get(), 1000);
    std::vector<Note*> pieces;
    for (Note* n : live(s.get()))
      if (n->isSustainNote) pieces.push_back(n);
    ASSERT_GE(pieces.size(), 2u) << c.name;
    if (c.sustaining) {
      pieces[0]->doAutoSustain = true;
      // The chart has four keys, 0 to 3, so 5 lies outside its lanes, where no key press could ask
      // for the hit.
      pieces[0]->noteData = 5;
    }
    // A field that plays itself is one that takes no keys, so the two flags are opposites.
    player->autoPlayed = !c.fieldTakesKeys;
    std::vector<Note*> hit;
    player->noteHitCallback = runtime::makeFunction([&](runtime::Args a) {
      hit.push_back(a[0].as<Note>());
      // Only the first hit changes the second piece. That piece stands later in the group, so the
      // walk already under way reaches it and the count becomes 2.
      if (c.chained && hit.size() == 1) {
        pieces[1]->doAutoSustain = true;
        pieces[1]->noteData = 5;
      }
      return Dynamic();
    });
    // Called directly and once, so the count belongs to a single pass and not to several frames.
    s->keyShit();
    EXPECT_EQ(int(hit.size()), c.hits) << c.name;
  }
}

TEST_F(PlayFrameTest, AHeldPieceGivesHealthOnlyAndStays) {
  auto s = play(song("[[1000, 0, 250]]"));
  at(s.get(), 0);
  Note* piece = first(s.get(), true);
  ASSERT_TRUE(piece);
  const double before = s->health;
  // Goes straight to the hit handler, as no press is needed for a held piece. Only health changes:
  // the combo and the number of judged notes stay at 0.
  s->goodNoteHit(piece, player.get());
  EXPECT_NEAR(s->health, before + piece->hitHealth, 1e-12);
  EXPECT_EQ(s->combo, 0);
  EXPECT_EQ(s->totalPlayed, 0);
  EXPECT_TRUE(piece->wasGoodHit);
  EXPECT_TRUE(piece->alive);
  EXPECT_NE(std::find(live(s.get()).begin(), live(s.get()).end(), piece), live(s.get()).end());
}

TEST_F(PlayFrameTest, AChordSingsItsFirstNoteAndShowsTheOthersAsGhosts) {
  auto s = play(song("[[1000, 0, 0], [1000, 3, 0]]"));
  Ref<Character> owner = singer("chorder");
  player->set_owner(owner.get());
  at(s.get(), 1000);
  Note* left = nullptr;
  Note* right = nullptr;
  for (Note* n : live(s.get())) (n->noteData == 0 ? left : right) = n;
  ASSERT_TRUE(left && right);
  // The handler is called directly to fix which note of the chord comes first; the group itself
  // lists them the other way round.
  s->goodNoteHit(left, player.get());
  EXPECT_EQ(shown(owner.get()), "singLEFT");
  // The character remembers the row it last sang. The second note has the same row, so it is shown
  // on a ghost and does not replace the pose.
  EXPECT_EQ(owner->mostRecentRow, left->row);
  s->goodNoteHit(right, player.get());
  EXPECT_EQ(shown(owner.get()), "singLEFT") << "the chord keeps its first pose";
  ASSERT_GE(owner->doubleGhosts.size(), 2u);
  EXPECT_TRUE(owner->doubleGhosts[1]->visible);
  EXPECT_EQ(shown(owner->doubleGhosts[1].get()), "singRIGHT");
}

TEST_F(PlayFrameTest, AMissBreaksTheComboAndCostsHealthAndScoreExceptPracticeKeepsScore) {
  for (bool practice : {false, true}) {
    auto s = play(song("[[1000, 0, 0]]"));
    s->practiceMode = practice;
    s->combo = 12;
    s->songScore = 100;
    // A factor other than 1 shows that the loss is scaled: health falls from 1 by twice the note's
    // missHealth.
    s->healthLoss = 2;
    at(s.get(), 0);
    Ref<Note> n(first(s.get()));
    s->noteMiss(n.get(), player.get());
    EXPECT_EQ(s->combo, 0);
    EXPECT_NEAR(s->health, 1 - n->missHealth * 2, 1e-12);
    // An ordinary miss takes 10 points. Practice holds the score still, but the combo, health,
    // miss and accuracy counts change all the same.
    EXPECT_EQ(s->songScore, practice ? 100 : 90);
    EXPECT_EQ(s->songMisses, 1);
    EXPECT_EQ(s->totalPlayed, 1);
  }
}

TEST_F(PlayFrameTest, AMissableNoteOnlySoundsAndTakesItsDuplicates) {
  auto s = play(song("[[1000, 0, 0], [1200, 0, 0]]"));
  at(s.get(), 0);
  auto notes = live(s.get());
  ASSERT_EQ(notes.size(), 2u);
  // The group has the later note first, so notes[1] is the one at 1000 and notes[0] the one at
  // 1200.
  Ref<Note> missed(notes[1]), duplicate(notes[0]);
  // Half a millisecond apart on the same lane, the two count as copies of one note.
  duplicate->strumTime = missed->strumTime + 0.5;
  missed->canMiss = true;
  s->combo = 3;
  s->noteMiss(missed.get(), player.get());
  EXPECT_FALSE(duplicate->alive) << "a stacked copy goes";
  // The miss handler does not remove the missed note itself; it only clears the copies stacked on
  // it.
  EXPECT_TRUE(missed->alive);
  EXPECT_EQ(s->combo, 3);
  EXPECT_EQ(s->songMisses, 0);
  EXPECT_EQ(s->health, 1);
}

TEST_F(PlayFrameTest, PracticeHitsCountTowardsAccuracy) {
  auto s = play(song("[[1000, 0, 0], [1500, 1, 0], [2000, 2, 0]]"));
  s->practiceMode = true;
  at(s.get(), 0);
  at(s.get(), 1000);
  press(s.get(), 0);
  at(s.get(), 1500);
  press(s.get(), 1);
  EXPECT_EQ(s->songScore, 0);
  EXPECT_EQ(s->songHits, 0);
  EXPECT_EQ(s->totalPlayed, 2);
  at(s.get(), 2000);
  Ref<Note> third(first(s.get()));
  s->noteMiss(third.get(), player.get());
  // Two epics count in full and the miss as nothing, out of three notes played, although the score
  // and the hit count stayed at 0.
  EXPECT_NEAR(s->ratingPercent, 2.0 / 3, 1e-12);
  EXPECT_NE(s->ratingName, "Perfect!!");
}

TEST_F(PlayFrameTest, AStoppedRecalculationFreezesTheRankButTheScoreLineUpdates) {
  auto s = play(song("[[1000, 0, 0], [1500, 1, 0], [2000, 2, 0]]"));
  auto hud = runtime::make<RecordingHUD>(s.get());
  s->playHUD = hud;
  at(s.get(), 0);
  at(s.get(), 1000);
  press(s.get(), 0);
  at(s.get(), 1500);
  press(s.get(), 1);
  at(s.get(), 2000);
  Ref<Note> third(first(s.get()));
  s->noteMiss(third.get(), player.get());
  // Two thirds is 66.666..., which is cut to 66.66 after two decimals; rounding would give 66.67.
  EXPECT_DOUBLE_EQ(hud->accuracy, 66.66) << "floored, not rounded";
  EXPECT_EQ(hud->popups, (std::vector<std::string>{"epic", "epic"}));

  auto h = host("hs");
  h->results["onRecalculateRating"] = Globals::Function_Stop;
  s->funkyScripts->items.emplace_back(h);
  const double percent = s->ratingPercent;
  const std::string name = s->ratingName;
  const auto label = s->ratingFC;
  const int lines = hud->scoreLines;
  // Changes the counters a rating is worked out from. If the stopped recalculation went ahead, 2
  // out of 3 would become 2 out of 10 and the percentage would drop.
  s->songMisses = 20;
  s->totalPlayed = 10;
  s->RecalculateRating(true);
  EXPECT_EQ(s->ratingPercent, percent);
  EXPECT_EQ(s->ratingName, name);
  EXPECT_EQ(s->ratingFC, label);
  EXPECT_EQ(hud->scoreLines, lines + 1);
}

TEST_F(PlayFrameTest, ALaneTheSkinHasNoSingPoseForSingsNothing) {
  auto s = play(song("[[1000, 0, 0]]"));
  Ref<Character> owner = singer("mute");
  player->set_owner(owner.get());
  owner->playAnim("idle", true);
  at(s.get(), 1000);
  Ref<Note> n(first(s.get()));
  // The character has sing poses for four lanes, so lane 7 has none. The lane has no key either,
  // which is why the handler is called directly.
  n->noteData = 7;
  s->goodNoteHit(n.get(), player.get());
  EXPECT_EQ(shown(owner.get()), "idle");
  EXPECT_EQ(s->songHits, 1);
}

TEST_F(PlayFrameTest, BotplaySwitchesOnlyThePlayersFields) {
  auto s = play(song("[]"));
  // Turned off first, since the opponent's field starts out playing itself and a wrong switch
  // would otherwise go unseen.
  opponent->autoPlayed = false;
  s->set_cpuControlled(true);
  EXPECT_TRUE(player->autoPlayed);
  EXPECT_FALSE(opponent->autoPlayed);
  EXPECT_TRUE(s->cpuControlled);
}

}  // namespace

namespace {

TEST_F(PlayFrameTest, HealthAboveTheBoundIsToldAsIsAndLimitedByTheNextFrame) {
  auto s = play(song("[]"));
  std::vector<double> told;
  struct HealthHUD : RecordingHUD {
    // A local struct cannot use the function's own variables, so the list is reached through this
    // pointer, which must be set before the HUD is attached.
    std::vector<double>* told = nullptr;
    void onHealthChange(double value) override { told->push_back(value); }
  };
  auto healthHud = runtime::make<HealthHUD>(s.get());
  healthHud->told = &told;
  s->playHUD = healthHud;
  // The setter stores 5 and reports it unchanged. The following frame, though it lasts 0 ms,
  // brings health down to 2 and reports once more, hence the two entries.
  s->set_health(5);
  EXPECT_EQ(s->health, 5);
  frame(s.get(), 0);
  EXPECT_EQ(s->health, 2);
  EXPECT_EQ(told, (std::vector<double>{5, 2}));
}

TEST_F(PlayFrameTest, ReceptorsGoBackToTheirColumnsByField) {
  auto s = play(song("[]"));
  // Puts every receptor at a place no column has, so one that was not reset is easy to recognise.
  for (PlayField* f : {player.get(), opponent.get()})
    for (const auto& m : f->members) static_cast<flixel::FlxSprite*>(m.get())->set_x(-999);
  s->resetStrumPositions(1, 100);
  auto* moved = player->receptor(1);
  const double w = moved->get_swagWidth();
  // The row is laid out around the given centre: half a width and two more to the left, then one
  // width per column, then 54. For column 1 at 100 this comes to 154 - 1.5 * w.
  EXPECT_NEAR(moved->x, 100 - w / 2 - 2 * w + w + 54, 1e-9);
  EXPECT_EQ(opponent->receptor(1)->x, -999) << "only the player's fields";
  // With -1 the opponent's field is reset too, and with no position given it is laid out around
  // its own baseX.
  s->resetStrumPositions(-1);
  EXPECT_NEAR(opponent->receptor(1)->x, opponent->baseX - w / 2 - 2 * w + w + 54, 1e-9);
}

}  // namespace
