// Scripts reach the two dialogue editors by dotted name: every member, the
// statics and the operations, and a call by name acts on a live editor.
#include <gtest/gtest.h>

#include <vector>

#include "platform/system/Clipboard.h"
#include "runtime/ClassInfo.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "tempra/states/editors/DialogueEditorState.h"
#include "tempra/states/editors/DialogueEditorsContent.h"

namespace {

using runtime::Dynamic;
using runtime::Symbol;

// Checks one table row per class against the runtime registry. The table is a lower bound: a name
// listed here and missing from the registry fails, while a registered member that the table lacks
// goes unnoticed, so a new editor member has to be added here by hand to be covered.
TEST(DialogueEditorsRegistration, EveryMemberIsListedUnderTheStateBase) {
  struct Case {
    const char* name;
    std::vector<const char*> fields;
    std::vector<const char*> methods;
    std::vector<const char*> statics;
  };
  const Case cases[] = {
      {"tempra.states.editors.DialogueEditorState",
       {"character", "box", "daText", "selectedText", "animText", "defaultLine", "dialogueFile", "UI_box",
        "characterInputText", "lineInputText", "angryCheckbox", "speedStepper", "soundInputText",
        "curSelected", "curAnim", "blockPressWhileTypingOn", "transitioning", "_file"},
       {"create",
        "update",
        "getEvent",
        "copyDefaultLine",
        "addEditorBox",
        "addDialogueLineUI",
        "changeText",
        "reloadCharacter",
        "reloadText",
        "updateTextBox",
        "characterAnimSpeed",
        "ClipboardAdd",
        "saveDialogue",
        "loadDialogue",
        "onSaveComplete",
        "onSaveCancel",
        "onSaveError",
        "onLoadComplete",
        "onLoadCancel",
        "onLoadError"},
       {"DEFAULT_TEXT", "DEFAULT_SPEED", "DEFAULT_BUBBLETYPE"}},
      {"tempra.states.editors.DialogueCharacterEditorState",
       {"box",
        "daText",
        "tipText",
        "offsetLoopText",
        "offsetIdleText",
        "animText",
        "camGame",
        "camOther",
        "mainGroup",
        "hudGroup",
        "character",
        "ghostLoop",
        "ghostIdle",
        "curAnim",
        "UI_typebox",
        "UI_mainbox",
        "leftCheckbox",
        "centerCheckbox",
        "rightCheckbox",
        "curSelectedAnim",
        "animationArray",
        "animationDropDown",
        "animationInputText",
        "loopInputText",
        "idleInputText",
        "imageInputText",
        "scaleStepper",
        "xStepper",
        "yStepper",
        "blockPressWhileTypingOn",
        "currentGhosts",
        "lastTab",
        "transitioning",
        "_file"},
       {"create",         "update",          "getEvent",
        "addEditorBox",   "addTypeUI",       "addAnimationsUI",
        "addCharacterUI", "reloadCharacter", "updateCharTypeBox",
        "updateTextBox",  "reloadText",      "reloadAnimationsDropDown",
        "ClipboardAdd",   "loadCharacter",   "saveCharacter",
        "onSaveComplete", "onSaveCancel",    "onSaveError",
        "onLoadComplete", "onLoadCancel",    "onLoadError"},
       {"TIP_TEXT_MAIN", "TIP_TEXT_OFFSET", "DEFAULT_TEXT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const runtime::ClassInfo* cls = runtime::Registry::findClass(c.name);
    // These two checks stop the test because the pointers are used right after. The member checks
    // further down only record a failure, so one run reports every missing name of a class.
    ASSERT_NE(cls, nullptr);
    ASSERT_NE(cls->superClass(), nullptr);
    EXPECT_EQ(cls->superClass()->name(), "tempra.backend.MusicBeatState");
    EXPECT_TRUE(cls->canCreate());
    // Instance fields, methods and statics are looked up through three separate calls, so a name
    // registered as the wrong kind fails even though the class knows it.
    for (const char* f : c.fields) EXPECT_NE(cls->field(Symbol(f)), nullptr) << f;
    for (const char* m : c.methods) EXPECT_NE(cls->method(Symbol(m)), nullptr) << m;
    for (const char* s : c.statics) EXPECT_NE(cls->staticMember(Symbol(s)), nullptr) << s;
  }
}

class DialogueEditorsByNameTest : public game_test::DialogueEditorsContent {};

TEST_F(DialogueEditorsByNameTest, ACallByNameActsOnTheLiveEditor) {
  open("tempra.states.editors.DialogueEditorState");
  auto* editor = dynamic_cast<tempra::states::editors::DialogueEditorState*>(state());
  ASSERT_NE(editor, nullptr);
  // The reference holds the editor for the whole test, and each call by name goes through it, as a
  // call from a script would.
  const Dynamic self = Dynamic(runtime::Ref<runtime::Object>(editor));
  // Finds the method as a field of the editor, then calls it with the editor as receiver. A method
  // missing from the registration therefore fails here, even where the C++ class has it.
  auto call = [&](const char* name, std::vector<Dynamic> args) {
    return runtime::Reflect::callMethod(self, runtime::Reflect::field(self, Symbol(name)), args);
  };
  call("copyDefaultLine", {});
  // The copy returned by name goes into the live editor's own dialogue array, which gives
  // changeText a further line to step to: a step of 1 takes curSelected to 1.
  runtime::Reflect::field(editor->dialogueFile, Symbol("dialogue"))
      .asArray()
      ->push(call("copyDefaultLine", {}));
  call("changeText", {Dynamic(1)});
  EXPECT_EQ(editor->curSelected, 1);
  platform::system::Clipboard::setText("pasted");
  // ClipboardAdd is called without arguments and still returns the clipboard's text, so a script
  // may leave the argument out.
  EXPECT_EQ(call("ClipboardAdd", {}).toString(), "pasted");
  // The same value that was read from the C++ member above, now read by name: both ways must see
  // one field.
  EXPECT_EQ(runtime::Reflect::field(self, Symbol("curSelected")).asInt(), 1);
}

}  // namespace
