// The character editor and its crosshair by dotted name: every member the
// screen lists, the constructor's defaults, the crosshair's picture, and a
// call by name on a live editor.
#include <gtest/gtest.h>

#include <vector>

#include "flixel/graphics/FlxGraphic.h"
#include "platform/display/BitmapData.h"
#include "platform/system/Clipboard.h"
#include "runtime/ClassInfo.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "support/Golden.h"
#include "tempra/objects/Character.h"
#include "tempra/states/editors/CharacterEditorContent.h"
#include "tempra/states/editors/CharacterEditorState.h"
#include "tempra/states/editors/Crosshair.h"

namespace {

using runtime::Dynamic;
using runtime::Symbol;
using tempra::states::editors::CharacterEditorState;

// Looks each name up on the registered class as a lookup by name would. The check runs one way: a
// name listed here but not registered fails, while a registered member absent from these lists
// goes unnoticed, so a new member has to be added here by hand.
TEST(CharacterEditorRegistration, EveryMemberIsListedUnderTheStateBase) {
  // These are the registered names, which can differ from the C++ ones. "char" is a C++ keyword,
  // so that member is char_ in code but must be found as "char".
  const std::vector<const char*> fields = {"char",
                                           "ghostChar",
                                           "textAnim",
                                           "bgLayer",
                                           "charLayer",
                                           "dumbTexts",
                                           "curAnim",
                                           "daAnim",
                                           "goToPlayState",
                                           "hiddenChars",
                                           "camFollow",
                                           "UI_box",
                                           "UI_characterbox",
                                           "camEditor",
                                           "camHUD",
                                           "camMenu",
                                           "changeBGbutton",
                                           "leHealthIcon",
                                           "characterList",
                                           "cameraFollowPointer",
                                           "healthBarBG",
                                           "onPixelBG",
                                           "OFFSET_X",
                                           "TemplateCharacter",
                                           "charDropDown",
                                           "imageInputText",
                                           "healthIconInputText",
                                           "singDurationStepper",
                                           "scaleStepper",
                                           "positionXStepper",
                                           "positionYStepper",
                                           "positionCameraXStepper",
                                           "positionCameraYStepper",
                                           "flipXCheckBox",
                                           "noAntialiasingCheckBox",
                                           "healthColorStepperR",
                                           "healthColorStepperG",
                                           "healthColorStepperB",
                                           "ghostDropDown",
                                           "animationDropDown",
                                           "animationInputText",
                                           "animationXCam",
                                           "animationYCam",
                                           "animationNameInputText",
                                           "animationIndicesInputText",
                                           "animationNameFramerate",
                                           "animationLoopCheckBox",
                                           "_file"};
  const std::vector<const char*> methods = {"create",
                                            "loadChar",
                                            "reloadBGs",
                                            "genBoyOffsets",
                                            "updatePointerPos",
                                            "updatePresence",
                                            "update",
                                            "getEvent",
                                            "addSettingsUI",
                                            "addCharacterUI",
                                            "addAnimationsUI",
                                            "reloadCharacterOptions",
                                            "resetHealthBarColor",
                                            "reloadCharacterImage",
                                            "reloadAnimationDropDown",
                                            "reloadGhost",
                                            "findAnimationByName",
                                            "reloadCharacterDropDown",
                                            "ClipboardAdd",
                                            "saveCharacter",
                                            "onSaveComplete",
                                            "onSaveCancel",
                                            "onSaveError"};
  const runtime::ClassInfo* cls = runtime::Registry::findClass("tempra.states.editors.CharacterEditorState");
  // The assertions stop the test here on a missing class or base, because the lines after them
  // dereference both pointers.
  ASSERT_NE(cls, nullptr);
  ASSERT_NE(cls->superClass(), nullptr);
  EXPECT_EQ(cls->superClass()->name(), "tempra.backend.MusicBeatState");
  // The next test depends on this, since it builds the editor through the class's create().
  EXPECT_TRUE(cls->canCreate());
  // EXPECT with the name streamed in lets one run report every missing member, instead of stopping
  // at the first.
  for (const char* f : fields) EXPECT_NE(cls->field(Symbol(f)), nullptr) << f;
  for (const char* m : methods) EXPECT_NE(cls->method(Symbol(m)), nullptr) << m;
  EXPECT_NE(runtime::Registry::findClass("tempra.states.editors.Crosshair"), nullptr);
}

// Builds the editor without a running game, so the values checked are those the constructor
// leaves, before a screen is opened. That is why characterList is still empty here, although an
// open editor has it filled for the character drop-down.
TEST(CharacterEditorRegistration, TheConstructorByNameTakesItsDefaults) {
  // The empty argument list makes the constructor supply its own values for the character name and
  // the return flag. The Ref owns the object, and e below only borrows it, so editor has to stay
  // in scope for the rest of the test.
  runtime::Ref<runtime::Object> editor =
      runtime::Registry::findClass("tempra.states.editors.CharacterEditorState")->create({});
  auto* e = dynamic_cast<CharacterEditorState*>(editor.get());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->daAnim, "ghost");
  EXPECT_TRUE(e->goToPlayState);
  // A vector comparison, so the order of the hidden names counts as well as their presence.
  EXPECT_EQ(e->hiddenChars, (std::vector<std::string>{"dk", "bfwobbo", "wobbo-dead"}));
  EXPECT_EQ(e->OFFSET_X, 300);
  EXPECT_EQ(e->curAnim, 0);
  EXPECT_FALSE(e->onPixelBG);
  EXPECT_TRUE(e->characterList.empty());
}

// Row 5 and column 5 are opaque white and the rest is clear, which makes 11 + 11 - 1 = 21 lit
// pixels. The picture must measure 11 by 11 although it is made with 64, 64, so those arguments
// don't decide its size.
TEST(CharacterEditorCrosshair, AnElevenPixelPlusSignOnNothing) {
  auto picture = runtime::make<tempra::states::editors::Crosshair>(64, 64);
  ASSERT_EQ(picture->width(), 11);
  ASSERT_EQ(picture->height(), 11);
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 11; ++x) {
      // For example (5,0) and (0,5) lie on an arm and expect white, while (4,4) expects 0.
      const uint32_t expected = x == 5 || y == 5 ? 0xFFFFFFFFu : 0u;
      // Alpha is compared at every pixel but colour only on the arms, because the colour bits
      // under a fully clear pixel have no visible effect and are left open.
      EXPECT_EQ(picture->getPixel32(x, y) >> 24, expected >> 24) << x << "," << y;
      if (expected) {
        EXPECT_EQ(picture->getPixel32(x, y), expected) << x << "," << y;
      }
    }
  EXPECT_TRUE(testsupport::matchesGolden(picture->toImage(), "character_editor_crosshair", 0));
}

// Adds nothing to the shared fixture. It gives the test its own suite name while keeping the
// fixture's way of opening and closing the editor.
class CharacterEditorByNameTest : public game_test::CharacterEditorContent {};

TEST_F(CharacterEditorByNameTest, ACallByNameActsOnTheLiveEditor) {
  // This suite has no SetUp of its own to add the content, so the test does it, before open()
  // needs the character.
  addEditorContent();
  open("dad", true);
  CharacterEditorState* e = editor();
  ASSERT_NE(e, nullptr);
  // Takes a further reference to the editor the game is already running, so the calls below act on
  // that instance and not on a new one.
  const Dynamic self = Dynamic(runtime::Ref<runtime::Object>(e));
  // Fetches the method as a value by name, then invokes it with self as the receiver. A wrong or
  // unregistered name therefore shows up in this helper, not as a compile error.
  auto call = [&](const char* name, std::vector<Dynamic> args) {
    return runtime::Reflect::callMethod(self, runtime::Reflect::field(self, Symbol(name)), args);
  };
  // Compares addresses: reading "char" by name has to yield the very object that char_ holds.
  EXPECT_EQ(runtime::Reflect::field(self, Symbol("char")).asObject(),
            static_cast<runtime::Object*>(e->char_.get()));
  EXPECT_EQ(
      runtime::Reflect::field(call("findAnimationByName", {Dynamic("singUP")}), Symbol("anim")).toString(),
      "singUP");
  // A name with no matching animation gives null, not an empty entry.
  EXPECT_TRUE(call("findAnimationByName", {Dynamic("nothing")}).isNull());
  // The line break at the end is deliberate: it has to be trimmed before the text is joined to the
  // prefix, or the results below would end in a newline.
  platform::system::Clipboard::setText("LEFT\n");
  EXPECT_EQ(call("ClipboardAdd", {Dynamic("sing")}).toString(), "singLEFT");
  // A "v" at the end of the prefix is dropped before the clipboard text is added, so "singv" and
  // "sing" give the same result.
  EXPECT_EQ(call("ClipboardAdd", {Dynamic("singv")}).toString(), "singLEFT");
  // Without an argument the prefix counts as empty, leaving the trimmed clipboard text alone.
  EXPECT_EQ(call("ClipboardAdd", {}).toString(), "LEFT");
}

}  // namespace
