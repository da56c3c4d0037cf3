// The note-skin editor reached from the bundled demo song with key 9: it
// edits the song's own skin without reading it again, and once it is left
// the next song ends in freeplay, not in the chart editor.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "runtime/Dynamic.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/data/Song.h"
#include "tempra/states/FreeplayState.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/TitleState.h"
#include "tempra/states/editors/NoteSkinEditor.h"
#include "tempra/support/ScreenGame.h"

namespace {

namespace fs = std::filesystem;
using runtime::Ref;
using tempra::states::PlayState;
using tempra::states::editors::NoteSkinEditor;

class NoteSkinEditorFromSongTest : public game_test::ScreenGameTest {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    const fs::path built = ZINDLE_BUILD_DIR;
    for (const char* dir : {"assets/shared", "assets/fonts", "assets/songs/spark-step", "content"}) {
      fs::create_directories((fs::path(root) / dir).parent_path());
      fs::copy(built / dir, fs::path(root) / dir, fs::copy_options::recursive);
    }
    saved_ = {PlayState::isStoryMode, PlayState::chartingMode, PlayState::SONG, PlayState::noteSkin,
              NoteSkinEditor::name};
    fixedTimestep_ = flixel::FlxG::fixedTimestep;
    PlayState::isStoryMode = false;
    PlayState::chartingMode = false;
  }
  void TearDown() override {
    if (flixel::FlxG::sound && flixel::FlxG::sound->music) flixel::FlxG::sound->music->stop();
    game = nullptr;
    PlayState::instance = nullptr;
    PlayState::isStoryMode = saved_.story;
    PlayState::chartingMode = saved_.charting;
    PlayState::SONG = saved_.song;
    PlayState::noteSkin = saved_.skin;
    NoteSkinEditor::name = saved_.name;
    flixel::FlxG::fixedTimestep = fixedTimestep_;
    ScreenGameTest::TearDown();
  }
  PlayState* play() {
    PlayState::SONG = tempra::data::Song::loadFromJson("spark-step", "spark-step");
    start(flixel::FlxGame::InitialState::fromMaker(
        [] { return Ref<flixel::FlxState>(runtime::make<PlayState>()); }));
    frame();
    return dynamic_cast<PlayState*>(state());
  }
  NoteSkinEditor* editor() const { return dynamic_cast<NoteSkinEditor*>(state()); }

  struct Saved {
    bool story = false, charting = false;
    runtime::Dynamic song;
    Ref<tempra::data::NoteSkinHelper> skin;
    std::optional<std::string> name;
  } saved_;
  bool fixedTimestep_ = true;
};

TEST_F(NoteSkinEditorFromSongTest, KeyNineOpensTheSongsSkinAndTheNextSongEndsInFreeplay) {
  PlayState* song = play();
  ASSERT_NE(song, nullptr) << shownReport();
  frames(5);
  Ref<tempra::data::NoteSkinHelper> skin = PlayState::noteSkin;
  ASSERT_TRUE(skin);
  tap('9');
  for (int i = 0; i < 100 && !editor(); ++i) frame();
  NoteSkinEditor* e = editor();
  ASSERT_NE(e, nullptr) << shownReport();
  EXPECT_EQ(e->handler, skin) << "the song's skin, not read again";
  EXPECT_EQ(NoteSkinEditor::name, std::optional<std::string>("default"));
  EXPECT_EQ(e->nameInput->text, "default");
  // The way in plays its transition; the editor takes keys after it.
  for (int i = 0; i < 200 && e->subState; ++i) frame();

  tap(27);
  for (int i = 0; i < 200 && editor(); ++i) frame();
  EXPECT_NE(dynamic_cast<tempra::states::TitleState*>(state()), nullptr) << shownReport();
  EXPECT_FALSE(PlayState::chartingMode);
  game = nullptr;

  PlayState* next = play();
  ASSERT_NE(next, nullptr) << shownReport();
  next->endSong();
  frames(100);
  ASSERT_NE(state(), nullptr);
  EXPECT_NE(dynamic_cast<tempra::states::FreeplayState*>(state()), nullptr) << state()->getClass()->name();
}


// A mod that starts a sound on every note leaves sounds playing, tagged
// and untagged, when the editor opens over the song; choosing another skin
// rebuilds the editor's preview and Escape then leaves for the title with
// those sounds still in the engine's list. Nothing of it may end the game.
TEST_F(NoteSkinEditorFromSongTest, SoundsAModStartedOnEveryNoteOutliveTheEditorSafely) {
  const fs::path scripts = fs::path(root) / "content" / "scripts";
  fs::create_directories(scripts);
  {
    std::ofstream lua(scripts / "hits.lua");
    lua << "local n = 0\n"
           "local function hit() n = n + 1; playSound('hitsound', 0.1); "
           "playSound('hitsound', 0.1, 'hit' .. (n % 3)) end\n"
           "function opponentNoteHit() hit() end\n"
           "function goodNoteHit() hit() end\n"
           "function onUpdate() if n % 7 == 0 then playSound('scrollMenu', 0.1, 'menu') end end\n";
  }
  PlayState* song = play();
  ASSERT_NE(song, nullptr) << shownReport();
  // Long enough for the opponent's first notes to be hit.
  frames(600);
  ASSERT_NE(dynamic_cast<PlayState*>(state()), nullptr) << shownReport();
  int sounds = 0;
  for (const auto& member : flixel::FlxG::sound->list->members)
    if (member && member->exists) ++sounds;
  ASSERT_GE(sounds, 3) << "the mod's sounds play as the editor opens";
  tap('9');
  for (int i = 0; i < 100 && !editor(); ++i) frame();
  NoteSkinEditor* e = editor();
  ASSERT_NE(e, nullptr) << shownReport();
  for (int i = 0; i < 200 && e->subState; ++i) frame();
  ASSERT_FALSE(e->skinList.empty());
  e->chooseSkin(e->skinList.back());
  frames(20);
  e = editor();
  ASSERT_NE(e, nullptr) << shownReport();
  for (int i = 0; i < 200 && e->subState; ++i) frame();
  tap(27);
  for (int i = 0; i < 200 && editor(); ++i) frame();
  frames(100);
  // The title, or the first-start notice it opens with for a new player.
  ASSERT_NE(state(), nullptr);
  EXPECT_EQ(editor(), nullptr);
  EXPECT_EQ(shownReport(), "");
}

}  // namespace
