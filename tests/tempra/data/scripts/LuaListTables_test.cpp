// What a Lua script of a running song gets for the game's lists: lists (plain arrays and live
// views of an object's own list alike) arrive as tables keyed 1..n, objects
// in them with no Lua form as nothing; tables from the script keep their
// shapes.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "runtime/Anon.h"
#include "runtime/VectorView.h"
#include "tempra/data/scripts/LuaGameFixture.h"
#include "tempra/objects/AlphaCharacter.h"
#include "tempra/objects/Alphabet.h"
#include "tempra/objects/Character.h"
#include "tempra/states/PlayState.h"

namespace {

using runtime::Dynamic;
using runtime::Ref;
using tempra::data::scripts::TempraLua;
using tempra::states::PlayState;

// A line per list the script was given: "nil", or "table <#t> <t[1]>
// <entries>" where entries counts every key the table holds.
constexpr const char* kProbe = R"(
  function describe(t)
    if type(t) ~= 'table' then return type(t) end
    local entries = 0
    for _ in pairs(t) do entries = entries + 1 end
    return 'table ' .. #t .. ' ' .. tostring(t[1]) .. ' ' .. entries
  end
  function fromClass(cls, path) return describe(getPropertyFromClass(cls, path)) end
  function fromPath(path) return describe(getProperty(path)) end
  function given(t) return describe(t) end
  function length(path) return getProperty(path .. '.length') end
)";

// Changes lists on the game's side, has a Lua probe script fetch them, and compares the one-line
// description it returns with one built from the C++ list. The probe started in SetUp only reads;
// run() starts further scripts that act on the same game, so what they set can be checked through
// play. Lists are reached by three routes: a class path, a property path of the running state, or
// an argument to the call. Because a table of formless objects looks empty, the object tests also
// read the list's length by path.
class LuaListTablesTest : public lua_test::LuaGameTest {
 protected:
  void SetUp() override {
    LuaGameTest::SetUp();
    script = start("scripts/lists.lua", kProbe);
  }
  void TearDown() override {
    // The fixture's own reference to the script is dropped before the game it runs in is taken
    // down.
    script = nullptr;
    LuaGameTest::TearDown();
  }
  // The argument array is a temporary that lives until the end of this statement, long enough for
  // the call. Turning the result into text lets numbers and descriptions be compared alike: a
  // length of 2 is "2".
  std::string call(const std::string& name, std::initializer_list<Dynamic> args) {
    return script->call(name, runtime::makeArray(args).get()).toString();
  }
  // Runs a chunk as a script of its own.
  void run(const std::string& chunk) {
    // The counter gives each chunk a path of its own, starting with scripts/chunk1.lua. Starting
    // the script only defines chunk(); the call after it runs the body.
    start("scripts/chunk" + std::to_string(++chunks_) + ".lua", "function chunk()\n" + chunk + "\nend")
        ->call("chunk");
  }
  // Builds the line the probe's describe() gives for a plain list: {"4", "1", "2", "3"} becomes
  // "table 4 4 4", an empty list "table 0 nil 0". The size stands there twice because the probe
  // counts all keys as well as #t, so a stray extra key in the table would show.
  static std::string expected(const std::vector<std::string>& items) {
    return "table " + std::to_string(items.size()) + " " + (items.empty() ? "nil" : items[0]) + " " +
           std::to_string(items.size());
  }
  // Sends each item through the same Dynamic text form that call() uses, so both sides write
  // numbers the same way.
  template <class T>
  static std::vector<std::string> texts(const std::vector<T>& list) {
    std::vector<std::string> out;
    for (const T& item : list) out.push_back(Dynamic(item).toString());
    return out;
  }

  Ref<TempraLua> script;

 private:
  int chunks_ = 0;
};

TEST_F(LuaListTablesTest, ListsOfNumbersAndTextsArriveAsTables) {
  // A reference, so the lists set here are the ones the script reaches through FlxG.
  auto& sound = *flixel::FlxG::sound;
  sound.volumeUpKeys = {107, 187};
  sound.volumeDownKeys = {109, 189, 45};
  PlayState::storyPlaylist = runtime::makeArray({Dynamic("tutorial"), Dynamic("bopeebo")});
  EXPECT_EQ(call("fromClass", {Dynamic("flixel.FlxG"), Dynamic("sound.volumeUpKeys")}),
            expected(texts(sound.volumeUpKeys)))
      << "a live view of the sound front end's list";
  EXPECT_EQ(call("fromClass", {Dynamic("flixel.FlxG"), Dynamic("sound.volumeDownKeys")}),
            expected(texts(sound.volumeDownKeys)));
  EXPECT_EQ(call("fromClass", {Dynamic("tempra.states.PlayState"), Dynamic("storyPlaylist")}),
            expected({"tutorial", "bopeebo"}))
      << "a plain array static";

  // An animation's frame indices.
  run("addAnimation('boyfriend', 'long', {4, 1, 2, 3}, 24)\nobjectPlayAnimation('boyfriend', 'long', true)");
  // The frames are given out of order, so the leading 4 shows that the table starts with the
  // list's first item and not its smallest.
  auto* long_ = play->boyfriend->animation->getByName("long");
  ASSERT_NE(long_, nullptr);
  EXPECT_EQ(call("fromPath", {Dynamic("boyfriend.animation.curAnim.frames")}),
            expected({"4", "1", "2", "3"}));
  // Handing the frames to Lua must leave the animation's own list as it was.
  ASSERT_EQ(long_->frames->items.size(), 4u);

  // The same when the game hands a list to the script as an argument.
  EXPECT_EQ(
      call("given", {runtime::listView(&sound, &flixel::system::frontEnds::SoundFrontEnd::volumeDownKeys)}),
      expected(texts(sound.volumeDownKeys)));
}

TEST_F(LuaListTablesTest, ListsOfObjectsArriveAsTablesOfNothing) {
  // Makes sure the state has at least one member; with none, "table 0 nil 0" would be right for an
  // empty list and prove nothing.
  play->add(runtime::make<flixel::FlxSprite>().get());
  const size_t members = play->members.size();
  ASSERT_GT(members, 0u);
  EXPECT_EQ(call("fromPath", {Dynamic("members")}), "table 0 nil 0")
      << "a table, not nil: objects have no Lua form";
  // The length comes from the list itself and not from the converted table, so it still counts the
  // objects that have no Lua form.
  EXPECT_EQ(call("length", {Dynamic("members")}), std::to_string(members));

  auto group = runtime::make<flixel::group::FlxTypedGroup>();
  group->add(runtime::make<flixel::FlxSprite>().get());
  group->add(runtime::make<flixel::FlxSprite>().get());
  // Storing the group under a name gives the script a path to it, variables.grp.
  play->variables->set(Dynamic("grp"), Dynamic(group));
  EXPECT_EQ(call("fromPath", {Dynamic("variables.grp.members")}), "table 0 nil 0");
  EXPECT_EQ(call("length", {Dynamic("variables.grp.members")}), "2");
  EXPECT_EQ(call("given", {Dynamic(group)}), "nil") << "the group itself has none either";

  auto title = runtime::make<tempra::objects::Alphabet>();
  // Letters are put in directly, so the count is known to be 3 without laying out any text.
  for (int i = 0; i < 3; ++i) title->lettersArray.push_back(runtime::make<tempra::objects::AlphaCharacter>());
  play->variables->set(Dynamic("title"), Dynamic(title));
  EXPECT_EQ(call("fromPath", {Dynamic("variables.title.lettersArray")}), "table 0 nil 0");
  EXPECT_EQ(call("length", {Dynamic("variables.title.lettersArray")}), "3");
}

TEST_F(LuaListTablesTest, TablesFromTheScriptKeepTheirShapes) {
  // Only the last of these tables comes back as an array. An empty table, a fractional key, a text
  // key beside a number, and a lone key of 16777216 each become an object whose field names are
  // the keys as text.
  run("setProperty('variables.empty', {})\n"
      "setProperty('variables.frac', {[1.5] = true})\n"
      "setProperty('variables.mixed', {x = 1, [2] = 'b'})\n"
      "setProperty('variables.far', {[16777216] = 'x'})\n"
      "setProperty('variables.near', {[2] = 'x'})");
  // Looks the value up anew on each use; the pointers taken from it stay good because the
  // variables map still holds the object.
  const auto value = [&](const char* name) { return play->variables->get(Dynamic(name)); };
  ASSERT_NE(value("empty").asAnon(), nullptr);
  EXPECT_EQ(value("empty").asAnon()->size(), 0u);
  ASSERT_NE(value("frac").asAnon(), nullptr);
  EXPECT_TRUE(value("frac").asAnon()->get(runtime::Symbol("1.5")).isTrue());
  ASSERT_NE(value("mixed").asAnon(), nullptr);
  EXPECT_EQ(value("mixed").asAnon()->fieldNames().size(), 2u);
  EXPECT_EQ(value("mixed").asAnon()->get(runtime::Symbol("x")).asInt(), 1);
  EXPECT_EQ(value("mixed").asAnon()->get(runtime::Symbol("2")).toString(), "b");
  ASSERT_NE(value("far").asAnon(), nullptr) << "one far key makes no sixteen-million-slot array";
  EXPECT_EQ(value("far").asAnon()->get(runtime::Symbol("16777216")).toString(), "x");
  ASSERT_NE(value("near").asArray(), nullptr);
  ASSERT_EQ(value("near").asArray()->items.size(), 2u);
  // Lua counts from 1, so key 2 lands at index 1 and the unset key 1 leaves a null at index 0.
  EXPECT_TRUE(value("near").asArray()->items[0].isNull());
  EXPECT_EQ(value("near").asArray()->items[1].toString(), "x");
}

}  // namespace
