// The chart editor as it looks and as a player reaches it: a section with
// notes, a hold, a type label, two event labels, the cursor cell and both
// neighbour grids, offscreen and in a window (golden "chart_editor_section");
// and, in a real window on the X display, "7" in the demo song opening its
// chart, kept as a screenshot, where a clicked cell becomes a note of the
// gameplay's chart. The window part needs an X display (xvfb-run -s
// "-screen 0 1920x1080x24"); skipped without one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxObject.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/math/FlxRandom.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "platform/app/Application.h"
#include "platform/app/Stage.h"
#include "platform/gl/GLDevice.h"
#include "runtime/Json.h"
#include "runtime/Reflect.h"
#include "support/LinkTree.h"
#include "support/RunModes.h"
#include "tempra/Paths.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/data/Song.h"
#include "tempra/objects/Note.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/editors/ChartingState.h"
#include "tempra/support/ScreenGame.h"

// Last: it brings the X headers.
#include "EditorWindow.h"

namespace {

using flixel::FlxG;
using tempra::states::PlayState;
using tempra::states::editors::ChartingState;

class ChartingPicturesTest : public game_test::ScreenGameTest {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    ChartingState::curSec = 0;
    ChartingState::lastSong.clear();
    const std::filesystem::path built = std::filesystem::path(ZINDLE_BUILD_DIR) / "assets";
    testsupport::linkTree(built, root + "/assets");
  }
  void TearDown() override {
    if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();
    ScreenGameTest::TearDown();
    ChartingState::_song = runtime::Dynamic();
    ChartingState::vocals = nullptr;
    ChartingState::curSec = 0;
    ChartingState::lastSong.clear();
    PlayState::noteSkin = nullptr;
  }
  void close() {
    if (game->_state) game->_state->destroy();
    game->_state = nullptr;
    game = nullptr;
    tempra::backend::PlayerSettings::reset();
    if (FlxG::bitmap) FlxG::bitmap->reset();
  }
  ChartingState* editor() const { return dynamic_cast<ChartingState*>(state()); }
};

TEST_F(ChartingPicturesTest, ASectionWithNotesAHoldLabelsTheCursorAndItsNeighbours) {
  const std::string chart =
      R"({"song": "Test", "bpm": 150, "keys": 4, "lanes": 2, "arrowSkin": "default", "player1": "bf",)"
      R"( "player2": "dad", "notes": [)"
      R"({"sectionBeats": 4, "mustHitSection": true, "sectionNotes": [[1500, 0, 0]]},)"
      R"({"sectionBeats": 4, "mustHitSection": true, "sectionNotes": [[1600, 0, 0], [1800, 1, 0, "Hurt Note"],)"
      R"( [2000, 2, 600], [2400, 5, 0], [2800, 7, 0, "Hey!"]]},)"
      R"({"sectionBeats": 4, "mustHitSection": false, "sectionNotes": [[3300, 3, 0], [3400, 6, 0]]}],)"
      R"( "events": [[1700, [["Hey!", "BF", "0.6"]]], [2600, [["Camera Flash", "", ""], ["Set GF Speed", "2", ""]]]]})";
  testsupport::shootInEachRunMode(
      {"chart_editor_section", 8, "chart_editor_section"},
      [&](platform::app::Application& app) {
        app.device().setTarget(nullptr);
        flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
        PlayState::SONG = runtime::json::parse(chart);
        ChartingState::curSec = 1;
        ChartingState::lastSong = "test";
        // The same pair of friends in every run.
        FlxG::signals->postGameReset.addOnce([] { FlxG::random->set_initialSeed(1); });
        start(flixel::FlxGame::InitialState::of<ChartingState>());
        frames(3);
        ChartingState* e = editor();
        EXPECT_NE(e, nullptr);
        if (!e) return app.device().readPixels();
        // The camera follows the strum line, as the Song tab sets it to.
        FlxG::camera->follow(e->camPos.get());
        FlxG::camera->snapToTarget();
        FlxG::sound->music->set_time(2400);
        // Over lane 6, three steps into the section, in world terms.
        platform::app::Stage::current().setMousePosition(280 + 290, 360 - 320 + 125);
        frames(3);
        FlxG::camera->snapToTarget();
        frames(2);
        return app.device().readPixels();
      },
      [this] { close(); });
}

#ifdef ZINDLE_HAVE_XTEST

class ChartingFromTheGameplay : public ChartingPicturesTest {
 protected:
  void SetUp() override {
    ChartingPicturesTest::SetUp();
    testsupport::linkTree(std::filesystem::path(ZINDLE_BUILD_DIR) / "content", root + "/content");
    saved_ = {PlayState::isStoryMode, PlayState::chartingMode, PlayState::storyDifficulty};
    PlayState::isStoryMode = false;
    PlayState::storyDifficulty = 1;
    window.SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    window.step = [this] { frame(); };
  }
  void TearDown() override {
    if (game) frame();
    window.step = nullptr;
    game = nullptr;
    PlayState::instance = nullptr;
    PlayState::isStoryMode = saved_.story;
    PlayState::chartingMode = saved_.charting;
    PlayState::storyDifficulty = saved_.difficulty;
    ChartingPicturesTest::TearDown();
    window.TearDown();
  }
  editors_test::EditorWindow window{"chart editor from the gameplay"};
  struct {
    bool story = false, charting = false;
    int32_t difficulty = 1;
  } saved_;
};

TEST_F(ChartingFromTheGameplay, SevenInTheDemoSongOpensItsChartAndAClickedCellIsANoteOfIt) {
  PlayState::SONG = tempra::data::Song::loadFromJson("spark-step", std::string("spark-step"));
  ASSERT_FALSE(PlayState::SONG.isNull());
  flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
  start(flixel::FlxGame::InitialState::of<PlayState>());
  FlxG::autoPause = false;
  for (int i = 0; i < 200 && !dynamic_cast<PlayState*>(state()); ++i) frame();
  ASSERT_NE(dynamic_cast<PlayState*>(state()), nullptr);
  frames(20);
  ASSERT_TRUE(window.key(XK_7, true));
  ASSERT_TRUE(window.key(XK_7, false));
  for (int i = 0; i < 200 && !editor(); ++i) frame();
  ChartingState* e = editor();
  ASSERT_NE(e, nullptr) << "7 opened no chart editor";
  EXPECT_EQ(ChartingState::_song.asObject(), PlayState::SONG.asObject());
  EXPECT_EQ(e->currentSongName, std::optional<std::string>("spark-step"));
  frames(60);  // the fade in is over
  window.shot("chart_editor_demo_song_window");

  // A cell of lane 7 with no note on it, below the strum line's first cell.
  const double x = 8 * 40 + 20;
  double y = -1;
  for (double row = 2; row < 15 && y < 0; ++row) {
    bool taken = false;
    for (const auto& m : e->curRenderedNotes->members)
      if (auto* n = dynamic_cast<tempra::objects::Note*>(m.get()); n && n->x == 320 && n->y == row * 40) taken = true;
    if (!taken) y = row * 40 + 20;
  }
  ASSERT_GE(y, 0);
  const flixel::FlxCamera& camera = *FlxG::camera;
  window.click(int(x - camera.scroll->x), int(y - camera.scroll->y));
  frame();
  runtime::Array* section =
      runtime::Reflect::field(runtime::Reflect::field(PlayState::SONG, runtime::Symbol("notes")).asArray()->get(
                                  ChartingState::curSec),
                              runtime::Symbol("sectionNotes"))
          .asArray();
  ASSERT_NE(section, nullptr);
  ASSERT_FALSE(e->curSelectedNote.isNull());
  EXPECT_EQ(section->items.back().asObject(), e->curSelectedNote.asObject());
  EXPECT_EQ(section->items.back().asArray()->get(1).asInt(), 7);
}

#endif  // ZINDLE_HAVE_XTEST

}  // namespace
