// The two friends beside the chart editor's grid: which pair stands where,
// the pose and tint of a note playback passes, the per-pose nudges of the
// offsets file, a friend without a picture, and the way back to idle.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "platform/app/Stage.h"
#include "platform/input/MouseEvent.h"
#include "runtime/Registry.h"
#include "tempra/states/editors/ChartingContent.h"
#include "tempra/states/editors/OurLittleFriend.h"

namespace {

using flixel::input::keyboard::FlxKey;
using tempra::states::editors::OurLittleFriend;

// The first section belongs to the opponent, so lanes from 0 up to the key count are the
// opponent's and the next group is the player's: of four keys, lane 1 is the opponent's and lane 6
// the player's. The empty second section gives a section change somewhere to go.
std::string chartOf(const std::string& notes, int keys = 4) {
  return R"({"song": "Test", "bpm": 150, "keys": )" + std::to_string(keys) +
         R"(, "lanes": 2, "player1": "bf", "player2": "dad", "arrowSkin": "default", "events": [],)"
         R"( "notes": [{"sectionBeats": 4, "mustHitSection": false, "sectionNotes": [)" +
         notes + "]}, {\"sectionBeats\": 4, \"sectionNotes\": []}]}";
}

// Gives "(none)" for a missing friend, a missing controller, no current animation or one without a
// name, so a stopped pose can be compared like any other.
std::string pose(const OurLittleFriend* f) {
  const auto* anim = f && f->animation ? f->animation->get_curAnim() : nullptr;
  return anim && anim->name ? *anim->name : std::string("(none)");
}

class ChartingFriendsTest : public game_test::ChartingContent {
 protected:
  // The music playing from 0, the clock moved to `ms` and one update run
  // over the notes the strum line has passed.
  void passTo(double ms, bool playing = true) {
    // Playback starts before the pause so that the paused case differs in nothing else: the clock
    // still moves to `ms` and the update still spans the notes from 0.
    flixel::sound::FlxSound* music = flixel::FlxG::sound->music.get();
    music->play(true, 0);
    if (!playing) music->pause();
    music->set_time(ms);
    // Set after the clock has moved and right before the update, so a note at 20 ms lies between
    // the last position and a clock at 50.
    editor()->lastConductorPos = 0;
    editor()->update(0.02);
  }
  // A friend named `name` from the tumbling root's drawing and `offsets`.
  void friendFiles(const std::string& name, const std::string& offsets) {
    namespace fs = std::filesystem;
    const fs::path built = fs::path(ZINDLE_BUILD_DIR) / "assets/shared/images/editors/friends";
    const fs::path here = fs::path(root) / "assets/shared/images/editors/friends";
    // The target folder must exist already, since copying a file does not create it. The picture
    // and its frame list take the new name together with the offsets text, as the friend is looked
    // up by that one name.
    for (const char* ext : {".png", ".xml"})
      fs::copy_file(built / ("tumbleroot" + std::string(ext)), here / (name + ext),
                    fs::copy_options::overwrite_existing);
    write("assets/shared/images/editors/friends/" + name + ".txt", offsets);
  }
};

// Needs no running game, as the registry answers by class name. Fields the parent class also has
// are filtered out, which leaves the friend's own to compare, order included.
TEST(OurLittleFriendRegistration, FoundByNameWithItsMembersInOrder) {
  const runtime::ClassInfo* cls = runtime::Registry::findClass("tempra.states.editors.OurLittleFriend");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->superClass()->name(), "flixel.FlxSprite");
  std::vector<std::string> own;
  for (const std::string& f : cls->instanceFields())
    if (cls->field(runtime::Symbol(f)) && !cls->superClass()->field(runtime::Symbol(f))) own.push_back(f);
  EXPECT_EQ(own, (std::vector<std::string>{"_colors", "_dances", "_offsetPath", "offsets"}));
  for (const char* m : {"buildOffsets", "sing"}) EXPECT_NE(cls->method(runtime::Symbol(m)), nullptr) << m;
  const runtime::ClassInfo* editor = runtime::Registry::findClass("tempra.states.editors.ChartingState");
  for (const char* m : {"addChartingUI", "createFriends", "resetLittleFriends"})
    EXPECT_NE(editor->method(runtime::Symbol(m)), nullptr) << m;
}

TEST_F(ChartingFriendsTest, EitherPairStandsOnItsBoardBesideThePanel) {
  std::set<std::string> seen;
  // Seeds far apart: the first draw of a small seed is always small.
  for (int32_t step = 0; step < 40 && seen.size() < 2; ++step) {
    // The seed has to be set before the editor opens, because the pair is drawn while it is being
    // built. The largest one, 1 + 39 * 53000000 = 2067000001, still fits in 32 bits.
    friendsSeed = 1 + step * 53000000;
    open(chartOf(""));
    ChartingState* e = editor();
    ASSERT_TRUE(e->littleBF && e->littleDad && e->littleStage);
    // The player's friend tells which pair was drawn, and the opponent's must then be its partner:
    // a mixed pair fails here.
    const bool first = e->littleBF->_offsetPath == "images/editors/friends/tumbleroot";
    SCOPED_TRACE(e->littleBF->_offsetPath);
    EXPECT_EQ(e->littleDad->_offsetPath,
              first ? "images/editors/friends/opp" : "images/editors/friends/fella");
    if (!first) {
      EXPECT_EQ(e->littleBF->_offsetPath, "images/editors/friends/bf");
    }
    seen.insert(e->littleBF->_offsetPath);
    EXPECT_DOUBLE_EQ(e->littleBF->x, 885);
    EXPECT_DOUBLE_EQ(e->littleDad->x, 685);
    for (OurLittleFriend* f : {e->littleBF.get(), e->littleDad.get()}) {
      // The feet stand 50 pixels above the bottom of a 720-pixel screen whatever the picture's
      // height, as the top is worked out from the scaled height.
      EXPECT_DOUBLE_EQ(f->y, 720 - f->get_height() - 50);
      EXPECT_DOUBLE_EQ(f->get_width(), 100);
      EXPECT_EQ(pose(f), "idle");
    }
    EXPECT_DOUBLE_EQ(e->littleStage->x, e->littleDad->x);
    // The board starts at the friend's feet, raised by 10 pixels for the first pair, and shares
    // the friend's scale.
    EXPECT_DOUBLE_EQ(e->littleStage->y, e->littleDad->y + e->littleDad->get_height() - (first ? 10 : 0));
    EXPECT_DOUBLE_EQ(e->littleStage->scale->y, e->littleDad->scale->x);
    // Board, then the opponent's friend, then the player's on top.
    auto index = [&](flixel::FlxBasic* b) {
      for (size_t i = 0; i < e->members.size(); ++i)
        if (e->members[i].get() == b) return int(i);
      return -1;
    };
    EXPECT_LT(index(e->littleStage.get()), index(e->littleDad.get()));
    EXPECT_LT(index(e->littleDad.get()), index(e->littleBF.get()));
    endGame();
  }
  EXPECT_EQ(seen.size(), 2u) << "both pairs come up";
}

// The offsets text has one line and lines go to poses by number, so it moves pose 0 alone. The
// tint follows the same number, with 4 as the white idle.
TEST_F(ChartingFriendsTest, APosesTintAndTheOffsetsNudgeOnlyTheirPose) {
  mkdir("assets/shared/images/editors/friends");
  friendFiles("nudged", "5, -3");
  open(chartOf(""));
  auto f = runtime::make<OurLittleFriend>(std::string("nudged"));
  struct Case {
    int dir;
    const char* pose;
    uint32_t tint;
  };
  const Case cases[] = {{0, "left", 0xFFFF00FF},
                        {1, "down", 0xFF00FFFF},
                        {2, "up", 0xFF00FF00},
                        {3, "right", 0xFFFF0000},
                        {4, "idle", 0xFFFFFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    f->sing(c.dir);
    EXPECT_EQ(pose(f.get()), c.pose);
    // Compares red, green and blue and leaves out the top byte, which holds the alpha.
    EXPECT_EQ(f->color & 0xFFFFFF, c.tint & 0xFFFFFF);
  }
  // Pose 1 has no line in the text, so its offset serves as the level to measure from. The nudge
  // is multiplied by the friend's scale: at a scale of 0.5, the 5 and -3 would move it by 2.5 and
  // -1.5.
  f->sing(1);
  const double cx = f->offset->x, cy = f->offset->y;
  f->sing(0);
  EXPECT_NEAR(f->offset->x, cx + 5 * f->scale->x, 1e-9);
  EXPECT_NEAR(f->offset->y, cy - 3 * f->scale->y, 1e-9);
  EXPECT_EQ(f->offsets->size(), 1u);
  // Past the named poses: the pose stops and the tint goes black.
  f->sing(5);
  EXPECT_EQ(pose(f.get()), "(none)");
  EXPECT_EQ(f->color & 0xFFFFFF, 0u);
  // The text moved on disk is read again when asked.
  write("assets/shared/images/editors/friends/nudged.txt", "0, 0\n0, 0\n0, 0\n0, 0\n7, 1");
  // The rewritten file has no effect until this call; its five lines then replace the single entry
  // read before.
  f->buildOffsets();
  EXPECT_EQ(f->offsets->size(), 5u);
}

// Without frames there is no pose to play, yet the tint must still follow the number: green for 2,
// and black for 7, which is past the last one.
TEST_F(ChartingFriendsTest, AFriendWithoutAPictureHasNoFramesYetTakesTints) {
  open(chartOf(""));
  auto f = runtime::make<OurLittleFriend>(std::string("nobody"));
  EXPECT_EQ(f->frames, nullptr);
  EXPECT_EQ(f->_offsetPath, "");
  f->sing(2);
  EXPECT_EQ(f->color & 0xFFFFFF, 0x00FF00u);
  f->sing(7);
  EXPECT_EQ(f->color & 0xFFFFFF, 0u);
  // One that climbs out of the content root is simply not found.
  auto outside = runtime::make<OurLittleFriend>(std::string("../../../../etc/passwd"));
  EXPECT_EQ(outside->frames, nullptr);
  frames(2);
}

// Each line gives one pair, and a part that is no number becomes NaN instead of dropping the line.
// That keeps line numbers matched to poses: the blank line in the last case still takes the second
// place, so "4,5" stays third. Spaces and a carriage return are ignored, "2x" reads as 2, and a
// third value is left out.
TEST_F(ChartingFriendsTest, OffsetsTextReadsAnyLineWithoutFault) {
  struct Case {
    const char* text;
    std::vector<std::pair<double, double>> read;  // NaN written as 1e300
  };
  // NaN is unequal even to itself, so the tables mark it with a number no case uses, and the loop
  // below asks `isnan` wherever that mark stands.
  const double nan = 1e300;
  const Case cases[] = {
      {"5, -3", {{5, -3}}},
      {"  1,2 \r\n 3 , 4\n", {{1, 2}, {3, 4}}},
      {"", {{nan, nan}}},
      {"7", {{7, nan}}},
      {"a, b\n1.5e1, 2x", {{nan, nan}, {15, 2}}},
      {"1,2,3\n\n4,5", {{1, 2}, {nan, nan}, {4, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto read = OurLittleFriend::readOffsets(c.text);
    ASSERT_EQ(read.size(), c.read.size());
    for (size_t i = 0; i < read.size(); ++i) {
      for (auto [got, want] :
           {std::pair{read[i].first, c.read[i].first}, std::pair{read[i].second, c.read[i].second}}) {
        if (want == nan) {
          EXPECT_TRUE(std::isnan(got)) << i;
        } else {
          EXPECT_DOUBLE_EQ(got, want) << i;
        }
      }
    }
  }
}

// The lane is split into side and column by the key count: lane 10 of six is 10 - 6 = 4 on the
// player's side. The paused case repeats the first one's notes and expects both friends idle and
// white, so passing a note without playback must not make them sing.
TEST_F(ChartingFriendsTest, APassedNoteMakesItsSidesFriendSingItsColumn) {
  writeOgg("assets/songs/test/Inst.ogg");
  struct Case {
    int keys;
    const char* notes;
    const char* player;
    const char* opponent;
    uint32_t opponentTint;
    bool playing;
  };
  const Case cases[] = {
      // Lane 6 of 4 keys is the player's third column; lane 1 the opponent's second.
      {4, "[20, 6, 0], [20, 1, 0]", "up", "down", 0x00FFFF, true},
      // Column 5 of six keys stops the pose and tints black; column 4 is idle.
      {6, "[20, 5, 0], [20, 10, 0]", "idle", "(none)", 0x000000, true},
      {4, "[20, 6, 0], [20, 1, 0]", "idle", "idle", 0xFFFFFF, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.keys) + (c.playing ? " playing" : " paused"));
    open(chartOf(c.notes, c.keys));
    passTo(50, c.playing);
    EXPECT_EQ(pose(editor()->littleBF.get()), c.player);
    EXPECT_EQ(pose(editor()->littleDad.get()), c.opponent);
    EXPECT_EQ(editor()->littleDad->color & 0xFFFFFF, c.opponentTint);
    flixel::FlxG::sound->music->stop();
    endGame();
  }
}

// Each way of moving is tried on friends put in a singing pose first; the check before it makes
// sure that the idle seen afterwards comes from the move and not from a friend that was idle all
// along.
TEST_F(ChartingFriendsTest, MovingThroughTheSongByHandReturnsBothToIdle) {
  writeOgg("assets/songs/test/Inst.ogg");
  open(chartOf("[20, 6, 0], [20, 1, 0]"));
  ChartingState* e = editor();
  auto singing = [&] {
    e->littleBF->sing(0);
    e->littleDad->sing(3);
  };
  auto idle = [&] { return pose(e->littleBF.get()) == "idle" && pose(e->littleDad.get()) == "idle"; };
  // Sent through the stage like a real wheel turn, so it takes a frame for the editor to react.
  auto wheel = [&] {
    platform::input::MouseEvent event;
    event.delta = 1;
    platform::app::Stage::current().mouseWheel.dispatch(event);
    frame();
  };
  // The key is held for one frame and released in the next, which keeps it from still being down
  // when another way is tried.
  auto holdW = [&] {
    keyDown(FlxKey::W);
    frame();
    keyUp(FlxKey::W);
    frame();
  };
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"section change", [&] { e->changeSection(1); }},
      {"reset", [&] { e->resetSection(); }},
      {"pause toggle", [&] { ChartingState::togglePause(); }},
      {"wheel", wheel},
      {"W", holdW},
  };
  for (const auto& [name, way] : ways) {
    SCOPED_TRACE(name);
    singing();
    ASSERT_FALSE(idle());
    way();
    EXPECT_TRUE(idle());
    // The pause toggle can leave the song running, and playback would pass the notes at 20 ms and
    // pose the friends by itself. Pausing here starts each way from a still song.
    flixel::FlxG::sound->music->pause();
  }
}

}  // namespace
