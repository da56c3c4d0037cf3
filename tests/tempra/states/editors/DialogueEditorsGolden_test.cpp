// The dialogue editor with its line half typed, and the portrait editor in
// each of its two tabs, on the bundled content. Offscreen and, under Xvfb,
// in a real window; the window's frames are also kept as screenshots in the
// test folder.
#include <gtest/gtest.h>

#include "EditorsGolden.h"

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

namespace {

namespace fs = std::filesystem;
using flixel::FlxG;
using tempra::states::editors::DialogueCharacterEditorState;
using tempra::states::editors::DialogueEditorState;

using DialogueEditorsGoldenTest = editors_test::EditorsGoldenTest;

const editors_test::Shot kQuiet{1, 0, true};  // no pointer over the line

TEST_F(DialogueEditorsGoldenTest, TheDialogueEditorWithItsLineTyping) {
  shoot(
      flixel::FlxGame::InitialState::of<DialogueEditorState>(),
      [this] {
        auto* editor = dynamic_cast<DialogueEditorState*>(state());
        ASSERT_NE(editor, nullptr);
        frames(12);
        EXPECT_FALSE(editor->daText->finishedText) << "still typing";
      },
      "dialogue_editor_typing", kQuiet);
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
        std::string("portrait_editor_") + (tab[0] == 'C' ? "character" : "animations"), kQuiet);
  }
}

}  // namespace
