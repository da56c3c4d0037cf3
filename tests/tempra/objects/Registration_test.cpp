// Scripts reach the text, menu and follower objects by dotted name: each
// class is registered under its base with every member, and objects made
// through the registry behave as the ones made in code.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Array.h"
#include "runtime/ClassInfo.h"
#include "runtime/ListView.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "runtime/Type.h"
#include "tempra/objects/ObjectsFixture.h"

namespace objects_test {
namespace {

using runtime::Dynamic;
using runtime::Symbol;

// Needs no running game, as it reads nothing but the registry.
TEST(ObjectRegistration, EveryClassListsItsMembersUnderItsBase) {
  struct Case {
    const char* name;
    const char* base;
    std::vector<const char*> fields;
    std::vector<const char*> methods;
    std::vector<const char*> statics;
  };
  // An entry names what a class adds or overrides: AttachedText lists its tracker fields and
  // leaves the text members to the Alphabet entry. The check runs one way, from this table to the
  // registry, so a registered member absent from here goes unnoticed and a new one has to be added
  // by hand.
  const Case cases[] = {
      {"tempra.objects.AlphaCharacter", "flixel.FlxSprite", {"row", "textSize"},
       {"createLetter", "createNumber", "createSymbol", "createBoldLetter", "createBoldNumber", "createBoldSymbol"},
       {"alphabet", "numbers", "symbols"}},
      {"tempra.objects.Alphabet", "flixel.group.FlxTypedSpriteGroup",
       {"delay", "paused", "forceX", "targetY", "yMult", "xAdd", "yAdd", "isMenuItem", "textSize", "text",
        "_finalText", "yMulti", "lastSprite", "xPosResetted", "splitWords", "isBold", "lettersArray", "finishedText",
        "typed", "typingSpeed", "loopNum", "xPos", "curRow", "dialogueSound", "consecutiveSpaces", "typeTimer",
        "LONG_TEXT_ADD"},
       {"addText", "doSplitWords", "startTypedText", "timerCheck", "changeText", "killTheTimer", "snapToTarget",
        "update"},
       {"soundDialog", "setDialogueSound"}},
      {"tempra.objects.AttachedText", "tempra.objects.Alphabet",
       {"offsetX", "offsetY", "sprTracker", "copyVisible", "copyAlpha"}, {"update"}, {}},
      {"tempra.objects.AttachedSprite", "flixel.FlxSprite",
       {"sprTracker", "xAdd", "yAdd", "angleAdd", "alphaMult", "copyAngle", "copyAlpha", "copyVisible"}, {"update"}, {}},
      {"tempra.objects.TextTracker", "flixel.text.FlxText", {"centerX", "centerY", "offset_x", "offset_y", "sprTracker"},
       {"update"}, {}},
      {"tempra.objects.CheckboxThingie", "flixel.FlxSprite", {"sprTracker", "daValue", "copyAlpha", "offsetX", "offsetY"},
       {"set_daValue", "animationFinished", "update"}, {}},
      {"tempra.objects.MenuItem", "flixel.FlxSprite", {"targetY", "flashingInt", "isFlashing", "fakeFramerate"},
       {"startFlashing", "update"}, {}},
      {"tempra.objects.MenuCharacter", "flixel.FlxSprite", {"character", "hasConfirmAnimation"}, {"changeCharacter"},
       {"DEFAULT_CHARACTER"}},
      {"tempra.objects.RankIcon", "flixel.FlxSprite", {"rank", "sprTracker", "xAdd", "yAdd"}, {"setRank", "update"},
       {"offsets"}},
      {"tempra.objects.NoteSplash", "flixel.FlxSprite", {"colorSwap", "idleAnim", "textureLoaded", "data"},
       {"loadAnims", "setupNoteSplash", "playAnim", "update"}, {"handler", "keys"}},
      {"tempra.objects.NoteSustainCover", "flixel.FlxSprite",
       {"colorSwap", "idleAnim", "textureLoaded", "data", "parentNote"}, {"loadAnims", "setupNoteCover", "update"},
       {"handler", "keys"}},
      {"tempra.objects.DOVSprite", "flixel.FlxSprite",
       {"offsets", "curCharacter", "holdTimer", "stepsToHold", "canResetIdle", "imageFile", "jsonScale",
        "noAntialiasing", "originalFlipX", "animationsArray", "positionArray"},
       {"getCharacterFile", "loadFromJson", "playAnim", "addOffset", "update"}, {"DEFAULT_CHARACTER"}},
      {"tempra.objects.HealthIcon", "flixel.FlxSprite", {"sprTracker", "isOldIcon", "isPlayer", "char", "iconOffsets"},
       {"changeIcon", "swapOldIcon", "getCharacter", "update", "updateHitbox"}, {}},
      {"tempra.objects.Bar", "flixel.group.FlxTypedSpriteGroup",
       {"leftBar", "rightBar", "bg", "bgOffset", "valueFunction", "percent", "bounds", "leftToRight", "barCenter",
        "barWidth", "barHeight", "barOffset", "enabled"},
       {"setBounds", "setColors", "updateBar", "regenerateClips", "update"}, {}},
  };
  for (const Case& c : cases) {
    // Adds the class name to a failure message, since the checks below share the same lines for
    // the whole table.
    SCOPED_TRACE(c.name);
    const runtime::ClassInfo* cls = runtime::Registry::findClass(c.name);
    // These two pointers are used right after, so a missing class or base ends the test here and
    // later entries are not looked at. The member checks below carry on after a failure and print
    // the name that was not found.
    ASSERT_NE(cls, nullptr);
    ASSERT_NE(cls->superClass(), nullptr);
    // Compares the direct base, not a more distant ancestor.
    EXPECT_EQ(cls->superClass()->name(), c.base);
    EXPECT_TRUE(cls->canCreate());
    for (const char* f : c.fields) EXPECT_NE(cls->field(Symbol(f)), nullptr) << f;
    for (const char* m : c.methods) EXPECT_NE(cls->method(Symbol(m)), nullptr) << m;
    for (const char* s : c.statics) EXPECT_NE(cls->staticMember(Symbol(s)), nullptr) << s;
  }
}

// Makes the objects as a script would, by dotted name, on the game and the small alphabet atlas
// that the base fixture sets up.
class ObjectsByName : public ObjectsTest {
 protected:
  // The argument list is taken by value and handed on as a pointer and a count, so the vector has
  // to live until the constructor returns, which it does as a parameter.
  static Dynamic create(const char* name, std::vector<Dynamic> args) {
    return runtime::Type::createInstance(runtime::Type::resolveClass(name), runtime::Args(args.data(), args.size()));
  }
  static Dynamic get(const Dynamic& obj, const char* name) { return runtime::Reflect::getProperty(obj, Symbol(name)); }
};

TEST_F(ObjectsByName, ARowMadeByNameTakesItsDefaultsAndIsFollowedByAName) {
  // Of the four characters in "ab a" the space makes no letter, which leaves three entries in
  // lettersArray.
  Dynamic row = create("tempra.objects.Alphabet", {Dynamic(0), Dynamic(70), Dynamic(std::string("ab a")), Dynamic(true)});
  ASSERT_TRUE(row.isObject());
  EXPECT_EQ(get(row, "lettersArray").as<runtime::ListView>()->get_length(), 3);
  EXPECT_EQ(get(row, "typingSpeed").asFloat(), 0.05);
  // forceX starts at minus infinity, a value that no real position equals, so a forced x of 0 can
  // be told from none.
  EXPECT_EQ(get(row, "forceX").asFloat(), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(get(row, "LONG_TEXT_ADD").asFloat(), -24);
  EXPECT_TRUE(get(row, "isBold").asBool());

  // The image has to be in the content root before the icon is made, because the constructor is
  // given its name.
  writePng("assets/shared/images/credits/art.png", 150, 150);
  Dynamic icon = create("tempra.objects.AttachedSprite", {Dynamic(std::string("credits/art"))});
  // The tracker is handed over as a plain Dynamic, and reading it back must give the same object,
  // not a copy.
  runtime::Reflect::setProperty(icon, Symbol("sprTracker"), row);
  runtime::Reflect::setProperty(icon, Symbol("xAdd"), Dynamic(10));
  EXPECT_EQ(get(icon, "sprTracker").asObject(), row.asObject());
  // The method is looked up by name and called on the icon with no arguments, so update also has
  // to work when a script leaves out the elapsed time.
  runtime::Reflect::callMethod(icon, runtime::Reflect::field(icon, Symbol("update")), {});
  // The row stands at (0, 70). The follower adds its xAdd of 10 to x and its default yAdd of 0 to
  // y, giving 10 and 70.
  EXPECT_EQ(get(icon, "x").asFloat(), 10);
  EXPECT_EQ(get(icon, "y").asFloat(), 70);

  // With an empty argument list the position and the starting value come from the constructor's
  // defaults.
  Dynamic box = create("tempra.objects.CheckboxThingie", {});
  // Written as a property, the way a script assigns it. The table above also expects the setter,
  // set_daValue, to be registered as a method.
  runtime::Reflect::setProperty(box, Symbol("daValue"), Dynamic(true));
  EXPECT_TRUE(get(box, "daValue").asBool());
}

}  // namespace
}  // namespace objects_test
