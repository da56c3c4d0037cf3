// Characters, note skins, stages and whole songs made and dropped over and
// over leave no graphic, frame collection or frame behind: what one round
// leaves (the pictures the path cache keeps on purpose) is all that is
// left after twenty more, and a release of the path cache takes that too,
// back to the counts from before the first round.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/util/typeLimit/NextState.h"
#include "support/LiveGraphics.h"
#include "tempra/Paths.h"
#include "tempra/data/Song.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/CharacterFixture.h"
#include "tempra/objects/NoteFixture.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/Stage.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/states/PlayState.h"
#include "tempra/support/ScreenGame.h"

namespace {

namespace fs = std::filesystem;
using runtime::Dynamic;
using runtime::Ref;
using testsupport::LiveGraphics;

constexpr int kRounds = 20;

// What the game does between two screens: forgets the pictures of the last
// screen, then disposes of those no screen asked for since.
void releasePathCache() {
  tempra::Paths::clearStoredMemory();
  tempra::Paths::clearUnusedMemory();
}

// One round, then twenty more: the counts after the first and after the
// last agree, and after a release of the path cache they are those of the
// release after the first round, which are those from before it.
void expectSteady(const std::function<void()>& round) {
  const LiveGraphics before = LiveGraphics::now();
  round();
  const LiveGraphics afterOne = LiveGraphics::now();
  releasePathCache();
  const LiveGraphics released = LiveGraphics::now();
  EXPECT_LT(released.graphics, afterOne.graphics) << "the round loaded no picture";
  round();
  for (int i = 1; i < kRounds; ++i) round();
  EXPECT_EQ(LiveGraphics::now(), afterOne);
  releasePathCache();
  EXPECT_EQ(LiveGraphics::now(), released);
  EXPECT_EQ(released, before);
}

class CharacterLifetimeTest : public characters_test::CharacterTest {};

TEST_F(CharacterLifetimeTest, CharactersMadeAndDroppedLeaveNothing) {
  figure("walker",
         {characters_test::entry("idle", "pose idle"), characters_test::entry("singLEFT", "pose left")});
  expectSteady([] {
    for (bool player : {false, true}) {
      auto c = runtime::make<tempra::objects::Character>(0, 0, "walker", player);
      c->playAnim("singLEFT", true);
      c->update(1.0 / 60);
      c->dance();
    }
  });
}

TEST_F(CharacterLifetimeTest, StagesMadeAndDroppedLeaveNothing) {
  writeAtlas("scenery", {{"sway", 3}}, 8);
  writeAtlas("wall", {{"wall", 1}}, 8);
  write("content/stages/yard.json", R"({"defaultZoom": 0.9})");
  write("content/stages/yard.hx",
        "function onLoad() {\n"
        "  add(new BGSprite('scenery', 0, 0, 0.9, 0.9, ['sway'], true));\n"
        "  add(new BGSprite('wall', 100, 0));\n"
        "}\n");
  expectSteady([this] {
    auto stage = runtime::make<tempra::objects::Stage>("yard");
    stage->buildStage();
    ASSERT_EQ(stage->length, 2) << (warnings.empty() ? std::string() : warnings.front());
    stage->update(1.0 / 60);
    stage->destroy();
    // The play screen stops a stage's script among its own; the script
    // holds the stage, so left running the two would keep each other.
    stage->curStageScript->stop();
  });
}

class NoteSkinLifetimeTest : public notes_test::NoteTest {};

TEST_F(NoteSkinLifetimeTest, NoteSkinsMadeAndDroppedLeaveNothing) {
  expectSteady([this] {
    install();
    auto field = runtime::make<tempra::objects::PlayField>(640.0, 50.0, 4);
    field->generateReceptors();
    for (const Ref<tempra::objects::Note>& n : hold(0, 1, 2)) {
      field->addNote(n.get());
      n->update(1.0 / 60);
    }
    auto strum = runtime::make<tempra::objects::StrumNote>(0, 0.0, 0.0, 2);
    strum->playAnim("confirm", true);
    strum->update(1.0 / 60);
    // The next skin takes the first one's place.
    install();
  });
}

class SongLifetimeTest : public game_test::ScreenGameTest {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    const fs::path built = fs::path(ZINDLE_BUILD_DIR);
    for (const char* dir : {"assets/shared", "assets/fonts", "assets/songs/spark-step", "content"}) {
      fs::create_directories((fs::path(root) / dir).parent_path());
      fs::copy(built / dir, fs::path(root) / dir, fs::copy_options::recursive);
    }
    song_ = tempra::states::PlayState::SONG;
    story_ = tempra::states::PlayState::isStoryMode;
    tempra::states::PlayState::isStoryMode = false;
  }
  void TearDown() override {
    tempra::states::PlayState::instance = nullptr;
    tempra::states::PlayState::SONG = song_;
    tempra::states::PlayState::isStoryMode = story_;
    ScreenGameTest::TearDown();
  }
  static void skipTransitions() {
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
  }
  // The demo song from its start to its end, then left for an empty screen.
  void playThrough() {
    tempra::states::PlayState::SONG = tempra::data::Song::loadFromJson("spark-step", "spark-step");
    skipTransitions();
    flixel::FlxG::switchState(flixel::util::typeLimit::NextState::fromMaker(
        [] { return Ref<flixel::FlxState>(runtime::make<tempra::states::PlayState>()); }));
    frames(5);
    auto* s = dynamic_cast<tempra::states::PlayState*>(state());
    ASSERT_NE(s, nullptr) << shownReport();
    s->startSong();
    frames(10);
    // What the instrumental's end runs.
    s->finishSong(true);
    frames(5);
    skipTransitions();
    flixel::FlxG::switchState(
        flixel::util::typeLimit::NextState::fromMaker([] { return runtime::make<flixel::FlxState>(); }));
    frames(5);
    tempra::states::PlayState::instance = nullptr;
  }

 private:
  Dynamic song_;
  bool story_ = false;
};

TEST_F(SongLifetimeTest, ASongPlayedToTheEndAndLeftLeavesNothing) {
  start(flixel::FlxGame::InitialState::fromMaker([] { return runtime::make<flixel::FlxState>(); }));
  frame();
  const LiveGraphics before = LiveGraphics::now();
  playThrough();
  const LiveGraphics afterOne = LiveGraphics::now();
  for (int i = 0; i < 3; ++i) playThrough();
  EXPECT_EQ(LiveGraphics::now(), afterOne);
  releasePathCache();
  EXPECT_EQ(LiveGraphics::now(), before);
}

}  // namespace
