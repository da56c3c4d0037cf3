// The editor hub with two real mod folders, and the menu character editor
// with the edited character in each of its three slots, on the bundled
// content. Offscreen and, under Xvfb, in a real window; the window's frames
// are also kept as screenshots in the test folder.
#include <gtest/gtest.h>

#include "EditorsGolden.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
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
#include "tempra/states/editors/MasterEditorMenu.h"
#include "tempra/states/editors/MenuCharacterEditorState.h"

namespace {

namespace fs = std::filesystem;
using flixel::FlxG;
using tempra::states::editors::MasterEditorMenu;
using tempra::states::editors::MenuCharacterEditorState;

using editors_test::EditorsGoldenTest;

TEST_F(EditorsGoldenTest, TheHubWithTwoModFoldersAndTheSecondLoaded) {
  mkdir("content/alpha mod");
  mkdir("content/beta");
  tempra::Paths::currentModDirectory = "beta";
  shoot(
      flixel::FlxGame::InitialState::of<MasterEditorMenu>(), [this] { frames(50); }, "hub_two_mods");
}

TEST_F(EditorsGoldenTest, TheMenuCharacterEditorInEachSlot) {
  struct Case {
    int slot;
    const char* name;
  };
  for (const Case& c : {Case{0, "menu_character_opponent"}, Case{1, "menu_character_boyfriend"},
                        Case{2, "menu_character_girlfriend"}}) {
    SCOPED_TRACE(c.name);
    shoot(
        flixel::FlxGame::InitialState::of<MenuCharacterEditorState>(),
        [&] {
          auto* editor = dynamic_cast<MenuCharacterEditorState*>(state());
          ASSERT_NE(editor, nullptr);
          FlxG::mouse->set_visible(false);
          flixel::addons::ui::FlxUICheckBox* boxes[] = {editor->opponentCheckbox.get(),
                                                        editor->boyfriendCheckbox.get(),
                                                        editor->girlfriendCheckbox.get()};
          boxes[c.slot]->click();
        },
        c.name);
  }
}

}  // namespace
