// Property paths as Lua scripts use them: script objects before the target
// screen, index steps, maps, groups, class statics, the order of objects on
// the screen, and what hidden classes and huge indices do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/group/FlxTypedGroup.h"
#include "runtime/Bind.h"
#include "runtime/ScriptView.h"
#include "runtime/StaticsBuilder.h"
#include "tempra/data/scripts/LuaGameFixture.h"
#include "tempra/data/scripts/ModchartSprite.h"
#include "tempra/data/scripts/ModchartText.h"
#include "tempra/objects/Character.h"
#include "tempra/states/substates/GameOverSubstate.h"

namespace {

using runtime::Dynamic;
using runtime::Ref;
using tempra::data::scripts::ModchartSprite;
using tempra::data::scripts::ModchartText;
using tempra::data::scripts::TempraLua;
using tempra::states::substates::GameOverSubstate;

// What scripts must not reach: a class hidden from them with a static, and
// instances of a hidden class kept where a visible path leads.
double hiddenValue = 7;
class Secret : public runtime::Object {
  RUNTIME_OBJECT(Secret)
 public:
  double x = 3;
};
double visibleValue = 1;
// A name past the short-text size: paths over it must not outlive their text.
double numberWithALongName = 2;
// One instance serves both routes, the static of the visible class and an entry of the song's
// variables, so one look at its x shows whether either route let a write through.
Ref<Secret> exposedSecret = runtime::make<Secret>();

// The hidden classes are registered in full before they are hidden, fields and all. A nil that a
// script gets for them therefore comes from the hiding and not from a name the runtime never knew.
RUNTIME_REGISTER() {
  runtime::ScriptView::hide(
      runtime::StaticsBuilder("luapathsfixture.Hidden").staticField("value", &hiddenValue).info());
  runtime::ScriptView::hide(
      runtime::ClassBuilder<Secret>("luapathsfixture.Secret").field("x", &Secret::x).info());
  runtime::StaticsBuilder("luapathsfixture.Open")
      .staticField("value", &visibleValue)
      .staticField("numberWithALongName", &numberWithALongName)
      .staticField("secret", &exposedSecret);
}

class LuaPathsTest : public lua_test::LuaGameTest {
 protected:
  void SetUp() override {
    LuaGameTest::SetUp();
    script = start("scripts/paths.lua", R"(
      function get(path) local value = getProperty(path); if value == nil then return 'nil' end; return value end
      function set(path, value) return setProperty(path, value) end
    )");
    script->set("luaDebugMode", Dynamic(true));
  }
  void TearDown() override {
    GameOverSubstate::instance = nullptr;
    script = nullptr;
    LuaGameTest::TearDown();
  }
  // Null for nil: a hook's nil result would read as Function_Continue.
  Dynamic get(const std::string& path) {
    // The wrapper turns nil into the text 'nil' and this turns it back into a null Dynamic. A
    // property that holds the text 'nil' itself would read as null too, so the tests must not use
    // that value.
    const Dynamic value = script->call("get", runtime::makeArray({Dynamic(path)}).get());
    return value.isString() && value.stringRef() == "nil" ? Dynamic() : value;
  }
  Dynamic set(const std::string& path, const Dynamic& value) {
    return script->call("set", runtime::makeArray({Dynamic(path), value}).get());
  }
  // Runs a chunk of the script's own; its globals are read back by name.
  void run(const std::string& chunk) {
    // The chunk is wrapped in a function because the game's functions are not there yet while a
    // file is being loaded. The counter gives every run in a test its own file name. What the
    // chunk assigns without local stays a global of that script and can be read through last after
    // the call.
    last =
        start("scripts/chunk" + std::to_string(++chunks_) + ".lua", "function chunk()\n" + chunk + "\nend");
    last->set("luaDebugMode", Dynamic(true));
    last->call("chunk");
  }
  // The sprite goes into the tag map alone and not into the screen's members. A test that needs it
  // among them has to add it itself.
  Ref<ModchartSprite> tagged(const std::string& tag, double x) {
    auto sprite = runtime::make<ModchartSprite>(x, 0);
    play->modchartSprites->set(Dynamic(tag), Dynamic(sprite));
    return sprite;
  }
  // Adds at the end of the screen's members, which start out empty in these tests, so the first
  // call gives members[0]. The alpha is the mark by which a test recognises the object an index
  // led to.
  Ref<flixel::FlxSprite> member(double alpha) {
    auto sprite = runtime::make<flixel::FlxSprite>();
    sprite->set_alpha(alpha);
    play->add(sprite.get());
    return sprite;
  }
  static Ref<runtime::Array> list(std::initializer_list<Dynamic> items) { return runtime::makeArray(items); }

  Ref<TempraLua> script, last;

 private:
  int chunks_ = 0;
};

TEST_F(LuaPathsTest, PathsReadScriptObjectsFirstThenTheTargetScreen) {
  play->boyfriend->set_x(700);
  EXPECT_TRUE(get("boyfriend.x") == Dynamic(700.0));
  // The name now stands for two things, the song's field with x 700 and a tagged sprite with x 5.
  // With more than one step in the path the tag wins.
  tagged("boyfriend", 5);
  EXPECT_TRUE(get("boyfriend.x") == Dynamic(5)) << "the script sprite of that tag";
  EXPECT_TRUE(get("boyfriend").isNull()) << "one step reads the screen's field, an object with no Lua form";

  game->set_zoom(1.25);
  EXPECT_TRUE(get("camGame.zoom") == Dynamic(1.25));
  auto overlay = Ref<GameOverSubstate>(new GameOverSubstate());
  overlay->startedDeath = true;
  GameOverSubstate::instance = overlay;
  play->isDead = true;
  EXPECT_TRUE(get("camGame.zoom").isNull()) << "the overlay has no game camera of its own";
  EXPECT_EQ(get("startedDeath").toString(), "true") << "while dead the overlay is read";
  EXPECT_TRUE(get("boyfriend.x") == Dynamic(5)) << "script objects still come first";
  // instance still points at the overlay here, so the flag alone brings the reads back to the
  // song's screen.
  play->isDead = false;
  EXPECT_TRUE(get("camGame.zoom") == Dynamic(1.25));
}

TEST_F(LuaPathsTest, IndexStepsAndMaps) {
  for (double alpha : {0.1, 0.2, 0.3, 0.4}) member(alpha);
  play->boyfriendCameraOffset = list({Dynamic(10), Dynamic(20), Dynamic(30), Dynamic(40)});
  play->opponentCameraOffset =
      list({Dynamic(list({Dynamic(1), Dynamic(2)})), Dynamic(list({Dynamic(3), Dynamic(4)}))});
  struct Case {
    const char* path;
    Dynamic expected;
  };
  // The text in brackets is read as a leading whole number: '3x' gives 3 and so 40, '+1' gives 1
  // and so 20, and 'a' has no number and gives 0, the first item. An index below zero, past the
  // end or too large to hold reads null. In [[1,2],[3,4]] the steps [1][0] pick 3, and a further
  // [0] on that number reads null.
  const Case cases[] = {
      {"members[2].alpha", Dynamic(0.3)},
      {"boyfriendCameraOffset[a]", Dynamic(10)},
      {"boyfriendCameraOffset[3x]", Dynamic(40)},
      {"boyfriendCameraOffset[+1]", Dynamic(20)},
      {"boyfriendCameraOffset[4]", Dynamic()},
      {"boyfriendCameraOffset[-1]", Dynamic()},
      {"boyfriendCameraOffset[99999999999999999999]", Dynamic()},
      {"opponentCameraOffset[1][0]", Dynamic(3)},
      {"opponentCameraOffset[1][0][0]", Dynamic()},
      {"songScore[0]", Dynamic()},
      {"nothing[0].alpha", Dynamic()},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(get(c.path) == c.expected) << c.path << " read " << get(c.path).toString();

  EXPECT_EQ(set("variables.foo", Dynamic("bar")).toString(), "true");
  EXPECT_EQ(play->variables->get(Dynamic("foo")).toString(), "bar");
  EXPECT_EQ(get("variables.foo").toString(), "bar");
  // The entry is a real list with an item at 0, so a null from variables.grid[0] comes from
  // looking for grid among the fields alone.
  play->variables->set(Dynamic("grid"), Dynamic(list({Dynamic(1)})));
  EXPECT_TRUE(get("variables.grid[0]").isNull()) << "an index step reads a field, never a map's entry";

  set("members[1].alpha", Dynamic(0.9));
  EXPECT_DOUBLE_EQ(get("members[1].alpha").asFloat(), 0.9);
  set("boyfriendCameraOffset[5]", Dynamic(7));
  // The list had four items. Writing at index 5 first fills index 4 with null and then stores 7,
  // which makes the length 6.
  EXPECT_EQ(play->boyfriendCameraOffset->toString(), "[10,20,30,40,null,7]")
      << "a write past the end grows the list";
  set("opponentCameraOffset[0][1]", Dynamic(9));
  EXPECT_TRUE(get("opponentCameraOffset[0][1]") == Dynamic(9));
  EXPECT_EQ(set("nothing.x", Dynamic(1)).toString(), "true") << "true even when nothing was written";
  EXPECT_EQ(set("nothing[0]", Dynamic(1)).toString(), "true");
}

TEST_F(LuaPathsTest, GrowingAListPastItsBoundIsAScriptError) {
  play->boyfriendCameraOffset = list({Dynamic(1)});
  // try returns pcall's second result, which is the error text if the call raised and
  // setProperty's own result if not. Index 16777216 would need 16777217 items, one more than the
  // bound, so it is the smallest index to be refused.
  run("local function try(f, ...) local ok, message = pcall(f, ...); return message end\n"
      "e = try(setProperty, 'boyfriendCameraOffset[16777216]', 1)\nok = try(setProperty, "
      "'boyfriendCameraOffset[3]', 2)");
  EXPECT_NE(last->get("e").toString().find("CALLBACK ERROR! A list cannot grow past 16777216 items"),
            std::string::npos)
      << last->get("e").toString();
  // One item plus a write at index 3 makes four. The count also shows that the refused write left
  // the list as short as it was.
  EXPECT_EQ(play->boyfriendCameraOffset->get_length(), 4) << "a smaller index grows it";
}

TEST_F(LuaPathsTest, HiddenClassesAndObjectsReadNilAndTakeNoWrite) {
  play->variables->set(Dynamic("secret"), Dynamic(exposedSecret));
  run(R"(
    hiddenStatic = getPropertyFromClass('luapathsfixture.Hidden', 'value')
    wrote = setPropertyFromClass('luapathsfixture.Hidden', 'value', 99)
    openStatic = getPropertyFromClass('luapathsfixture.Open', 'value')
    throughOpen = getPropertyFromClass('luapathsfixture.Open', 'secret.x')
    setPropertyFromClass('luapathsfixture.Open', 'secret.x', 99)
    throughMap = getProperty('variables.secret.x')
    setProperty('variables.secret.x', 99)
  )");
  EXPECT_TRUE(last->get("hiddenStatic").isNull());
  // setPropertyFromClass answers true for a write it did not do, so only the C++ variable can tell
  // that 99 never arrived.
  EXPECT_EQ(last->get("wrote").toString(), "true");
  EXPECT_DOUBLE_EQ(hiddenValue, 7);
  EXPECT_TRUE(last->get("openStatic") == Dynamic(1));
  EXPECT_TRUE(last->get("throughOpen").isNull());
  EXPECT_TRUE(last->get("throughMap").isNull());
  EXPECT_DOUBLE_EQ(exposedSecret->x, 3);
}

TEST_F(LuaPathsTest, ClassStatics) {
  // width belongs to the whole process and not to the test, so the chunk sets it back to 1280
  // after trying 1000. The globals keep what was read at each moment: width from before the first
  // write, after from between the two.
  run(R"(
    width = getPropertyFromClass('flixel.FlxG', 'width')
    unknown = getPropertyFromClass('no.such.Class', 'width')
    wrote = setPropertyFromClass('no.such.Class', 'width', 3)
    setPropertyFromClass('flixel.FlxG', 'width', 1000)
    after = getPropertyFromClass('flixel.FlxG', 'width')
    setPropertyFromClass('flixel.FlxG', 'width', 1280)
    setPropertyFromClass('luapathsfixture.Open', 'numberWithALongName', 5)
    long = getPropertyFromClass('luapathsfixture.Open', 'numberWithALongName')
  )");
  EXPECT_TRUE(last->get("long") == Dynamic(5));
  EXPECT_DOUBLE_EQ(numberWithALongName, 5);
  EXPECT_TRUE(last->get("width") == Dynamic(1280.0));
  EXPECT_TRUE(last->get("unknown").isNull());
  EXPECT_EQ(last->get("wrote").toString(), "true");
  EXPECT_TRUE(last->get("after") == Dynamic(1000.0));
  EXPECT_EQ(flixel::FlxG::width, 1280);
}

TEST_F(LuaPathsTest, GroupsAndListsOfLists) {
  auto first = member(0.5);
  play->notes = runtime::make<flixel::group::FlxTypedGroup>();
  auto note = runtime::make<flixel::FlxSprite>();
  note->set_alpha(0.25);
  play->notes->add(note.get());
  play->boyfriendCameraOffset = list({Dynamic(list({Dynamic(5), Dynamic(6)}))});
  run(R"(
    noteAlpha = getPropertyFromGroup('notes', 0, 'alpha')
    missing = getPropertyFromGroup('notes', 3, 'alpha')
    noGroup = getPropertyFromGroup('nothing', 0, 'alpha')
    inner = getPropertyFromGroup('boyfriendCameraOffset', 0, 1)
    named = getPropertyFromGroup('boyfriendCameraOffset', 0, 300)
    memberAlpha = getPropertyFromGroup('members', 0, 'alpha')
    setPropertyFromGroup('notes', 0, 'alpha', 0.75)
    setPropertyFromGroup('boyfriendCameraOffset', 0, 0, 50)
    setPropertyFromGroup('nothing', 0, 'alpha', 1)
  )");
  EXPECT_TRUE(last->get("noteAlpha") == Dynamic(0.25));
  EXPECT_TRUE(last->get("missing").isNull());
  EXPECT_EQ(traced("Object #3 from group: notes doesn't exist!"), 1u);
  EXPECT_TRUE(last->get("noGroup").isNull());
  // The chunk names this group twice, first in a read and then in a write. A count of 1 means that
  // the write to a group that doesn't exist passes without a message.
  EXPECT_EQ(traced("Object #0 from group: nothing doesn't exist!"), 1u);
  EXPECT_TRUE(last->get("inner") == Dynamic(6)) << "a whole number field indexes the inner list";
  EXPECT_TRUE(last->get("named").isNull()) << "300 is a field name";
  EXPECT_TRUE(last->get("memberAlpha") == Dynamic(0.5));
  EXPECT_DOUBLE_EQ(note->alpha, 0.75);
  EXPECT_EQ(play->boyfriendCameraOffset->toString(), "[[50,6]]");
  EXPECT_EQ(traced("ERROR: "), 0u);
}

TEST_F(LuaPathsTest, RemovingFromAGroupKillsUnlessKeptAlive) {
  play->notes = runtime::make<flixel::group::FlxTypedGroup>();
  auto kept = runtime::make<flixel::FlxSprite>();
  auto dropped = runtime::make<flixel::FlxSprite>();
  play->notes->add(kept.get());
  play->notes->add(dropped.get());
  play->boyfriendCameraOffset = list({Dynamic(1), Dynamic(2), Dynamic(1)});
  // The first call takes kept out of the group and leaves it alive. That moves dropped from index
  // 1 to index 0, which is why the second call uses 0 again. The last three calls name no group, a
  // field that is no group and an index past the end; each has to pass without an error.
  run(R"(
    removeFromGroup('notes', 0, true)
    removeFromGroup('notes', 0)
    removeFromGroup('boyfriendCameraOffset', 2)
    removeFromGroup('nothing', 0)
    removeFromGroup('songScore', 0)
    removeFromGroup('notes', 7)
  )");
  EXPECT_TRUE(kept->alive);
  EXPECT_TRUE(kept->exists);
  EXPECT_FALSE(dropped->alive);
  EXPECT_TRUE(play->notes->members.empty()) << "both spliced out";
  EXPECT_EQ(dropped->animation, nullptr) << "destroyed";
  // Index 2 of [1,2,1] holds 1, and the list then removes by value, so the 1 at index 0 goes and
  // [2,1] is left. Removal by position would have left [1,2].
  EXPECT_EQ(play->boyfriendCameraOffset->toString(), "[2,1]") << "a list drops the first equal item";
  EXPECT_EQ(traced("ERROR: "), 0u);
}

TEST_F(LuaPathsTest, TheOrderOfObjectsOnTheScreen) {
  auto a = member(1);
  auto b = member(1);
  tagged("spr", 0)->wasAdded = false;
  play->variables->set(Dynamic("n"), Dynamic(3));
  // The members go from [a, b] to [b, a] when the first is sent to 10, and to [spr, b, a] when spr
  // is given 0. setObjectOrder thus also puts an object on the screen that was not there.
  run(R"(
    first = getObjectOrder('members[1]')
    offScreen = getObjectOrder('spr')
    nothing = getObjectOrder('ghost')
    notAnObject = getObjectOrder('variables.n')
    setObjectOrder('members[0]', 10)
    moved = getObjectOrder('members[1]')
    setObjectOrder('spr', 0)
    sprNow = getObjectOrder('spr')
    setObjectOrder('ghost', 0)
  )");
  EXPECT_TRUE(last->get("first") == Dynamic(1));
  EXPECT_TRUE(last->get("offScreen") == Dynamic(-1));
  EXPECT_TRUE(last->get("nothing") == Dynamic(-1));
  EXPECT_TRUE(last->get("notAnObject") == Dynamic(-1));
  // Three of the reads give the same -1, so the messages are what tells them apart. ghost is
  // reported once by the read and once by the write.
  EXPECT_EQ(traced("Object ghost doesn't exist!"), 2u);
  EXPECT_EQ(traced("Object spr doesn't exist!"), 0u) << "not a member is no message";
  EXPECT_EQ(traced("Object variables.n doesn't exist!"), 1u);
  EXPECT_EQ(play->members.back().get(), a.get()) << "past the end appends";
  EXPECT_TRUE(last->get("sprNow") == Dynamic(0));
}

TEST_F(LuaPathsTest, ResettingATagTakesTheObjectOutOfTheGame) {
  auto sprite = tagged("spr", 0);
  sprite->wasAdded = true;
  play->add(sprite.get());
  auto text = runtime::make<ModchartText>(0, 0, "words", 0);
  text->wasAdded = true;
  play->add(text.get());
  play->modchartTexts->set(Dynamic("txt"), Dynamic(text));
  const size_t before = play->members.size();
  script->resetSpriteTag("spr");
  script->resetTextTag("txt");
  // The two calls from here match nothing: unknown is no tag at all, and spr was never a text. The
  // check against before - 2 would show it if either took something out.
  script->resetSpriteTag("unknown");
  script->resetTextTag("spr");
  EXPECT_FALSE(sprite->alive);
  EXPECT_FALSE(text->alive);
  EXPECT_EQ(play->members.size(), before - 2) << "spliced out";
  EXPECT_EQ(sprite->animation, nullptr) << "destroyed";
  EXPECT_FALSE(play->modchartSprites->exists(Dynamic("spr")));
  EXPECT_FALSE(play->modchartTexts->exists(Dynamic("txt")));
}

TEST_F(LuaPathsTest, CamerasByName) {
  play->camOther = runtime::make<flixel::FlxCamera>();
  // Capitals and the cam in front make no difference, and a name that fits neither of the other
  // two cameras, the empty text included, gives the game camera.
  const std::pair<const char*, flixel::FlxCamera*> cases[] = {
      {"HUD", hud.get()},
      {"camhud", hud.get()},
      {"CamOther", play->camOther.get()},
      {"other", play->camOther.get()},
      {"", game.get()},
      {"game", game.get()},
      {"anything", game.get()},
  };
  for (const auto& [name, camera] : cases) EXPECT_EQ(TempraLua::cameraFromString(name), camera) << name;
}

TEST_F(LuaPathsTest, TheGroupHelpersLookIntoAMapOnlyAtTheEnd) {
  play->variables->set(Dynamic("inner"), Dynamic(runtime::make<runtime::StringMap>()));
  // The helper is called directly here, without Lua. With the map itself as the start, the first
  // step is also the last, so n is looked up as a key: null until it is set, then 4.
  EXPECT_TRUE(script->getGroupStuff(Dynamic(play->variables), "n").isNull());
  play->variables->set(Dynamic("n"), Dynamic(4));
  EXPECT_TRUE(script->getGroupStuff(Dynamic(play->variables), "n") == Dynamic(4));
  EXPECT_TRUE(script->getGroupStuff(Dynamic(play), "variables.n") == Dynamic(4));
  EXPECT_TRUE(script->getGroupStuff(Dynamic(play), "variables.inner.n").isNull())
      << "maps on the way are fields";
  script->setGroupStuff(Dynamic(play), "boyfriend.x", Dynamic(12));
  EXPECT_DOUBLE_EQ(play->boyfriend->x, 12);
  // The write is dropped here, unlike setProperty with variables.foo, which does create the key,
  // so this helper cannot be used to fill a map.
  script->setGroupStuff(Dynamic(play), "variables.m", Dynamic(1));
  EXPECT_FALSE(play->variables->exists(Dynamic("m"))) << "a write never enters a map";
}

}  // namespace
