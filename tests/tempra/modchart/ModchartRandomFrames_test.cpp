// Every registered name of both modifier sets at random values while the
// demo song plays: whatever a modchart sets, notes and receptors keep
// finite positions, angles, scales and alphas, and nothing crashes.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/Song.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/modchart/NamedMap.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/objects/shader/ColorSwap.h"
#include "tempra/states/PlayState.h"
#include "tempra/support/ScreenGame.h"

namespace {

namespace fs = std::filesystem;
using runtime::Dynamic;
using runtime::Ref;
using tempra::modchart::ModManager;
using tempra::states::PlayState;

// Loads the spark-step chart, starts PlayState on it and runs 1000 frames while the manager's
// values are redrawn every 100. SetUp copies the built assets into the test's root and sets two
// PlayState statics, which TearDown puts back. Each pass goes hold(), frame(), brokenSprites():
// the clock is fixed, the frame places the sprites, and the check reads the numbers that frame
// left in them.
const fs::path kBuild = ZINDLE_BUILD_DIR;

class ModchartRandomFramesTest : public game_test::ScreenGameTest {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    // fs::copy creates the target directory but not missing ones above it, so assets/songs has to
    // exist before assets/songs/spark-step is copied. For content the parent is the root itself. A
    // missing source makes the copy throw, so the assets must have been built first.
    for (const char* dir : {"assets/shared", "assets/fonts", "assets/songs/spark-step", "content"}) {
      fs::create_directories((fs::path(root) / dir).parent_path());
      fs::copy(kBuild / dir, fs::path(root) / dir, fs::copy_options::recursive);
    }
    // Statics outlive the test, so the old values are kept before they are overwritten.
    story_ = PlayState::isStoryMode;
    difficulty_ = PlayState::storyDifficulty;
    PlayState::isStoryMode = false;
    PlayState::storyDifficulty = 1;
  }
  void TearDown() override {
    // The game is let go before the statics it played with are reset, and the base fixture is torn
    // down last.
    game = nullptr;
    PlayState::instance = nullptr;
    PlayState::isStoryMode = story_;
    PlayState::storyDifficulty = difficulty_;
    PlayState::SONG = Dynamic();
    ScreenGameTest::TearDown();
  }

  // The frames' own clock: the tracks stand still where the frames put the
  // song, so each frame moves it 20 ms however the sound device keeps time.
  static void hold(PlayState& s, double position) {
    // After hold(s, 1980) the clock reads 1980 and the tracks 2000, which is where the frame's 20
    // ms step then brings the clock, so the two agree once the frame has run.
    tempra::data::Conductor::songPosition = position;
    if (flixel::sound::FlxSound* track = flixel::FlxG::sound->music.get()) {
      track->pause();
      track->set_time(position + 20);
    }
    // Vocals, like the music above, may be absent; the clock is set either way.
    if (s.vocals) {
      s.vocals->pause();
      s.vocals->set_time(position + 20);
    }
  }

  static bool finite(const flixel::FlxSprite& s) {
    return std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.angle) && std::isfinite(s.scale->x) &&
           std::isfinite(s.scale->y) && std::isfinite(s.alpha);
  }

  // Sprites placed this frame that hold a value that is not finite.
  static int brokenSprites(PlayState& s, int& placed) {
    int broken = 0;
    for (const Ref<flixel::FlxBasic>& member : s.playFields->members) {
      auto* field = dynamic_cast<tempra::objects::PlayField*>(member.get());
      if (!field) continue;
      for (const Ref<flixel::FlxBasic>& m : field->members)
        if (auto* r = dynamic_cast<tempra::objects::StrumNote*>(m.get())) {
          ++placed;
          const bool ok = finite(*r) && std::isfinite(r->colorSwap->daAlpha);
          broken += ok ? 0 : 1;
        }
    }
    for (const Ref<flixel::FlxBasic>& member : s.notes->members) {
      auto* n = dynamic_cast<tempra::objects::Note*>(member.get());
      if (!n || !n->alive) continue;
      ++placed;
      const bool ok = finite(*n) && std::isfinite(n->alphaMod) && std::isfinite(n->multSpeed) &&
                      (!n->colorSwap || std::isfinite(n->colorSwap->flash));
      broken += ok ? 0 : 1;
    }
    return broken;
  }

 private:
  bool story_ = false;
  int difficulty_ = 0;
};

TEST_F(ModchartRandomFramesTest, EveryNameAtRandomValuesKeepsEverySpriteFinite) {
  // The chart has to be in SONG before start(), as the state made by the maker below plays it.
  PlayState::SONG = tempra::data::Song::loadFromJson("spark-step", "spark-step");
  start(flixel::FlxGame::InitialState::fromMaker(
      [] { return Ref<flixel::FlxState>(runtime::make<PlayState>()); }));
  frame();
  auto* s = dynamic_cast<PlayState*>(state());
  ASSERT_NE(s, nullptr) << shownReport();
  auto* manager = dynamic_cast<ModManager*>(s->modManager.get());
  ASSERT_NE(manager, nullptr);
  // Waits up to 200 frames for the state to register its own modifiers, so that the default set is
  // added after them. If none appear the loop just ends, and the size check on the names is what
  // can still stop the test.
  for (int i = 0; i < 200 && manager->registry->order().empty(); ++i) frame();
  manager->registerDefaultModifiers();
  std::vector<std::string> names;
  for (const Dynamic& name : manager->registry->order()) names.push_back(name.toString());
  ASSERT_GT(names.size(), 100u);

  std::mt19937 random(72);
  std::uniform_real_distribution<double> value(-10, 10);
  int placed = 0, broken = 0;
  for (int f = 0; f < 1000; ++f) {
    if (f % 100 == 0)
      for (const std::string& name : names) manager->setValue(name, value(random));
    // The first pass puts the song back to 0, however many frames the wait above took; the last
    // one holds it at 19980 ms.
    hold(*s, f * 20.0);
    frame();
    broken += brokenSprites(*s, placed);
    // s is a raw pointer that the next pass uses again, so the test stops as soon as the game
    // shows another state.
    ASSERT_EQ(dynamic_cast<PlayState*>(state()), s) << shownReport();
  }
  // Adds up over all frames: a sprite that stays broken counts once in each.
  EXPECT_EQ(broken, 0) << "of " << placed << " sprites placed";
  EXPECT_GT(placed, 8000 + 10000) << "receptors of both fields every frame, and notes";
  // errors.front() is evaluated only when the check fails, and then the list has an entry.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
