// Scripts make the dialogue objects by dotted name, read and write their
// members, and change their statics.

#include <gtest/gtest.h>

#include "runtime/ClassInfo.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "runtime/Type.h"
#include "tempra/GameFixture.h"
#include "tempra/objects/DialogueBoxMarlo.h"
#include "tempra/objects/DialogueFixture.h"

namespace objects_test {
namespace {

using runtime::Dynamic;
using runtime::Symbol;

// Every name is looked up through the runtime registry, as a script would do it, so a class or
// member that was never registered comes back null. The lists are a minimum: a member registered
// beyond them does not fail the test.
TEST(DialogueRegistration, EveryClassListsItsMembersUnderItsBase) {
  struct Case {
    const char* name;
    const char* base;
    std::vector<const char*> fields;
    std::vector<const char*> methods;
    std::vector<const char*> statics;
  };
  const Case cases[] = {
      {"tempra.objects.DialogueCharacter",
       "flixel.FlxSprite",
       {"jsonFile", "dialogueAnimations", "startingPos", "isGhost", "curCharacter", "skiptimer", "skipping"},
       {"reloadCharacterJson", "reloadAnimations", "playAnim", "animationIsLoop"},
       {"IDLE_SUFFIX", "DEFAULT_CHARACTER", "DEFAULT_SCALE"}},
      {"tempra.objects.DialogueBoxMarlo",
       "flixel.group.FlxTypedSpriteGroup",
       {"dialogue",    "dialogueList", "finishThing",     "nextDialogueThing", "skipDialogueThing",
        "bgFade",      "box",          "textToType",      "arrayCharacters",   "currentText",
        "offsetPos",   "textBoxTypes", "curCharacter",    "dialogueStarted",   "dialogueEnded",
        "scrollSpeed", "daText",       "ignoreThisFrame", "lastCharacter",     "lastBoxType"},
       {"update", "startNextDialog", "spawnCharacters"},
       {"LEFT_CHAR_X", "RIGHT_CHAR_X", "DEFAULT_CHAR_Y", "DEFAULT_TEXT_X", "DEFAULT_TEXT_Y",
        "updateBoxOffsets", "parseDialogue"}},
      {"tempra.objects.DialogueBox",
       "flixel.group.FlxTypedSpriteGroup",
       {"box", "curCharacter", "dialogue", "dialogueList", "swagDialogue", "dropText", "finishThing",
        "nextDialogueThing", "skipDialogueThing", "portraitLeft", "portraitRight", "handSelect", "bgFade",
        "dialogueOpened", "dialogueStarted", "dialogueEnded", "isEnding"},
       {"update", "startDialogue", "cleanDialog"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const runtime::ClassInfo* cls = runtime::Registry::findClass(c.name);
    // These two checks stop the test, because the lines below go through both pointers. Classes
    // later in the table are then not looked at.
    ASSERT_NE(cls, nullptr);
    ASSERT_NE(cls->superClass(), nullptr);
    EXPECT_EQ(cls->superClass()->name(), c.base);
    EXPECT_TRUE(cls->canCreate());
    // The name is streamed into the failure message because all the lookups of a list share one
    // line of code, and the trace above names only the class.
    for (const char* f : c.fields) EXPECT_NE(cls->field(Symbol(f)), nullptr) << f;
    for (const char* m : c.methods) EXPECT_NE(cls->method(Symbol(m)), nullptr) << m;
    for (const char* s : c.statics) EXPECT_NE(cls->staticMember(Symbol(s)), nullptr) << s;
  }
}

class DialogueByName : public DialogueTest {
 protected:
  // Statics belong to the class and outlive a test. As fixture members, the snapshots are built
  // before the test body changes LEFT_CHAR_X and DEFAULT_SCALE.
  tempra_test::StaticsSnapshot portraits{"tempra.objects.DialogueCharacter"};
  tempra_test::StaticsSnapshot boxes{"tempra.objects.DialogueBoxMarlo"};
};

TEST_F(DialogueByName, AScriptMakesABoxFromAFileAndItsStaticsMoveThePortraits) {
  write("content/testmod/data/talk.json", conversation({R"({"portrait":"left","text":"a"})"}));
  const runtime::ClassInfo* cls = runtime::Registry::findClass("tempra.objects.DialogueBoxMarlo");
  // Both statics are written before the box is made, so the portrait the box builds must pick up
  // the new values by itself.
  cls->staticMember(Symbol("LEFT_CHAR_X"))->set(Dynamic(-10));
  runtime::Registry::findClass("tempra.objects.DialogueCharacter")
      ->staticMember(Symbol("DEFAULT_SCALE"))
      ->set(Dynamic(0.5));
  // Args is built from a pointer and a count, so the arguments stay in a named vector that lives
  // through the call.
  std::vector<Dynamic> path = {Dynamic("content/testmod/data/talk.json")};
  Dynamic list = cls->staticMember(Symbol("parseDialogue"))->call(runtime::Args(path.data(), path.size()));
  std::vector<Dynamic> args = {list};
  // The parsed list goes straight from one dynamic call into the constructor, without being turned
  // into a C++ type in between.
  Dynamic box = runtime::Type::createInstance(runtime::Type::resolveClass("tempra.objects.DialogueBoxMarlo"),
                                              runtime::Args(args.data(), args.size()));
  // A typed view of the same object the script handle holds, so the checks read native members and
  // not reflected ones.
  auto* made = box.as<tempra::objects::DialogueBoxMarlo>();
  ASSERT_TRUE(made);
  EXPECT_EQ(made->arrayCharacters[0]->startingPos, -10);
  // The width expected with the DEFAULT_SCALE of 0.5 set above.
  EXPECT_EQ(made->arrayCharacters[0]->get_width(), 50);
  // Written through reflection and read back through the native pointer, which shows that a
  // script's callback lands in the real member.
  runtime::Reflect::setProperty(box, Symbol("finishThing"),
                                Dynamic(runtime::makeFunction([](runtime::Args) { return Dynamic(); })));
  EXPECT_TRUE(made->finishThing);
}

}  // namespace
}  // namespace objects_test
