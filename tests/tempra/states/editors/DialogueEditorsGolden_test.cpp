// The dialogue editor with its line half typed, and the portrait editor in
// each of its two tabs, on the bundled content. Offscreen and, under Xvfb,
// in a real window; the window's frames are also kept as screenshots in the
// test folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "platform/app/Application.h"
#include "platform/gl/GLDevice.h"
#include "support/LinkTree.h"
#include "support/RunModes.h"
#include "tempra/Paths.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/objects/Alphabet.h"
#include "tempra/states/editors/DialogueCharacterEditorState.h"
#include "tempra/states/editors/DialogueEditorState.h"
#include "tempra/support/ScreenGame.h"

namespace {

namespace fs = std::filesystem;
using flixel::FlxG;
using tempra::states::editors::DialogueCharacterEditorState;
using tempra::states::editors::DialogueEditorState;

class DialogueEditorsGoldenTest : public game_test::ScreenGameTest {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    const fs::path built = fs::path(ZINDLE_BUILD_DIR) / "assets";
    for (const char* folder : {"images", "sounds", "music"})
      testsupport::linkTree(built / "shared" / folder, root + "/assets/shared/" + folder);
    testsupport::linkTree(built / "fonts", root + "/assets/fonts");
  }
  void TearDown() override {
    if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();
    tempra::Paths::currentModDirectory.clear();
    ScreenGameTest::TearDown();
  }
  void close() {
    if (game->_state) game->_state->destroy();
    game->_state = nullptr;
    game = nullptr;
    tempra::backend::PlayerSettings::reset();
    if (FlxG::bitmap) FlxG::bitmap->reset();
  }
  void shoot(flixel::FlxGame::InitialState initial, const std::function<void()>& arrange,
             const std::string& name) {
    testsupport::shootInEachRunMode(
        {"tempra-editors/" + name, 8, name},
        [&](platform::app::Application& app) {
          app.device().setTarget(nullptr);
          flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
          start(initial);
          frames(1);
          if (FlxG::mouse) FlxG::mouse->set_visible(false);
          arrange();
          return app.device().readPixels();
        },
        [this] { close(); });
  }
};

TEST_F(DialogueEditorsGoldenTest, TheDialogueEditorWithItsLineTyping) {
  shoot(
      flixel::FlxGame::InitialState::of<DialogueEditorState>(),
      [this] {
        auto* editor = dynamic_cast<DialogueEditorState*>(state());
        ASSERT_NE(editor, nullptr);
        frames(12);
        EXPECT_FALSE(editor->daText->finishedText) << "still typing";
      },
      "dialogue_editor_typing");
}

TEST_F(DialogueEditorsGoldenTest, ThePortraitEditorInEachTab) {
  for (const char* tab : {"Character", "Animations"}) {
    SCOPED_TRACE(tab);
    shoot(
        flixel::FlxGame::InitialState::of<DialogueCharacterEditorState>(),
        [&] {
          auto* editor = dynamic_cast<DialogueCharacterEditorState*>(state());
          ASSERT_NE(editor, nullptr);
          editor->UI_mainbox->set_selected_tab_id(tab);
          frames(40);
        },
        std::string("portrait_editor_") + (tab[0] == 'C' ? "character" : "animations"));
  }
}

}  // namespace
