// The character editor on "dad" in front of each backdrop, on the bundled
// content. Offscreen and, under Xvfb, in a real window, whose frames are
// also kept as screenshots in the test folder.
#include <gtest/gtest.h>

#include "EditorsGolden.h"

#include <string>

#include "flixel/ui/FlxButton.h"
#include "runtime/Object.h"
#include "tempra/states/editors/CharacterEditorState.h"

namespace {

using tempra::states::editors::CharacterEditorState;

using CharacterEditorGoldenTest = editors_test::EditorsGoldenTest;

TEST_F(CharacterEditorGoldenTest, DadInFrontOfEitherBackdrop) {
  for (bool pixel : {false, true}) {
    SCOPED_TRACE(pixel ? "pixel" : "regular");
    shoot(
        flixel::FlxGame::InitialState::fromMaker(
            [] { return runtime::Ref<flixel::FlxState>(runtime::make<CharacterEditorState>("dad", true)); }),
        [&] {
          auto* editor = dynamic_cast<CharacterEditorState*>(state());
          ASSERT_NE(editor, nullptr);
          if (pixel) editor->changeBGbutton->onUpHandler();
          frames(2);
        },
        pixel ? "character_editor_pixel" : "character_editor_regular", editors_test::Shot{3, 2, true});
  }
}

}  // namespace
