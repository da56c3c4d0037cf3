// A script writing a name that the object's class does not have: nothing is
// written, and the script is told once for each class and name (a Lua
// script through its trace, an HScript through the script log), while the
// Lua functions still answer true and raise nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Function.h"
#include "runtime/Symbol.h"
#include "tempra/data/scripts/LuaGameFixture.h"
#include "tempra/data/scripts/TempraIris.h"
#include "tempra/objects/Character.h"
#include "tesmara/iris/Iris.h"

namespace {

using runtime::Dynamic;
using runtime::Ref;
using tempra::data::scripts::TempraIris;
using tempra::data::scripts::TempraLua;
using tesmara::iris::Iris;

// Iris::warn is static, so the fixture swaps in a recorder for each test and puts the old handler
// back afterwards.
class ScriptDroppedWritesTest : public lua_test::LuaGameTest {
 protected:
  void SetUp() override {
    LuaGameTest::SetUp();
    savedWarn_ = Iris::warn;
    Iris::warn = Dynamic(runtime::makeFunction(
        [this](runtime::Args a) {
          // Only the first argument is kept; a call without any is recorded as an empty line
          // instead of reading past the end.
          warnings.push_back(a.empty() ? "" : a[0].toString());
          return Dynamic();
        },
        2));
  }
  void TearDown() override {
    // The hosts stop while the recorder is still in place. The old handler must come back before
    // the fixture goes, since the recorder writes into its list.
    for (auto& h : irises_) h->stop();
    irises_.clear();
    Iris::warn = savedWarn_;
    LuaGameTest::TearDown();
  }
  // Counts lines, not occurrences: a line adds one however often it holds the part.
  size_t warned(const std::string& part) const {
    size_t n = 0;
    for (const std::string& line : warnings) n += line.find(part) != std::string::npos;
    return n;
  }
  // Keeps the host in the list, so TearDown can stop it even when an assertion ends the test
  // early.
  Ref<TempraIris> hscript(const std::string& source) {
    Ref<TempraIris> made = TempraIris::fromString(source);
    irises_.push_back(made);
    return made;
  }

  std::vector<std::string> warnings;

 private:
  Dynamic savedWarn_;
  std::vector<Ref<TempraIris>> irises_;
};

TEST_F(ScriptDroppedWritesTest, ALuaWriteToNoFieldIsWarnedAboutOnceAndStillAnswersTrue) {
  Ref<TempraLua> lua = start("scripts/writes.lua", R"(
    function write(path, value) return setProperty(path, value) end
    function writeStatic(cls, path, value) return setPropertyFromClass(cls, path, value) end
  )");
  const auto write = [&](const char* path) {
    return lua->call("write", runtime::makeArray({Dynamic(path), Dynamic(5)}).get());
  };
  // Taken once the script is loaded and before the first write, so the nine writes below are all
  // that could add names. A failed lookup must not register the name it looked for, or scripts
  // could grow the table without end.
  const size_t namesBefore = runtime::Symbol::count();
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(write("boyfriend.luaOnlyNoSuchField").isTrue());
    EXPECT_TRUE(write("dad.luaOnlyNoSuchField").isTrue());
    EXPECT_TRUE(
        lua->call("writeStatic",
                  runtime::makeArray({Dynamic("flixel.FlxG"), Dynamic("luaNoSuchStatic"), Dynamic(1)}).get())
            .isTrue());
  }
  // Six writes, three to each of two characters, give one line, because the class and the name
  // decide and not the object.
  EXPECT_EQ(tracedContaining("Field \"luaOnlyNoSuchField\" of tempra.objects.Character is not registered"),
            1u)
      << "once for the class and name, whichever object";
  EXPECT_EQ(tracedContaining("Field \"luaNoSuchStatic\" of flixel.FlxG is not registered"), 1u);
  EXPECT_EQ(runtime::Symbol::count(), namesBefore) << "the names stay no names";

  // Emptied so that the zero counts at the end speak only of the writes that follow.
  traces.clear();
  EXPECT_TRUE(write("boyfriend.x").isTrue());
  EXPECT_EQ(play->boyfriend->x, 5);
  // The path goes through the variables map to an object without a class, where any new field is
  // allowed and so nothing is warned about.
  play->variables->set(Dynamic("record"), Dynamic(runtime::makeAnon()));
  EXPECT_TRUE(write("variables.record.anything").isTrue());
  EXPECT_EQ(tracedContaining("is not registered"), 0u) << "a known field and an object's new field";
  EXPECT_EQ(tracedContaining("CALLBACK ERROR"), 0u);
}

TEST_F(ScriptDroppedWritesTest, AnHScriptWriteToNoFieldIsWarnedAboutOnce) {
  // Each call makes a new sprite, yet the warning comes once in three calls. The result is 3 + 1 =
  // 4, so the dropped writes do not stop the function and the good ones take effect.
  Ref<TempraIris> h = hscript(
      "import flixel.FlxSprite;\n"
      "import flixel.FlxG;\n"
      "function write() {\n"
      "  var s = new FlxSprite();\n"
      "  s.hxOnlyNoSuchField = 1;\n"
      "  s.x = 3;\n"
      "  FlxG.hxNoSuchStatic = 2;\n"
      "  var o = {};\n"
      "  o.fresh = 1;\n"
      "  return s.x + o.fresh;\n"
      "}");
  ASSERT_TRUE(h->parsingException.isNull()) << h->parsingException.toString();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(h->call("write").asInt(), 4);
  // Scripts make the sprite class's script form.
  EXPECT_EQ(warned("Field \"hxOnlyNoSuchField\" of tempra.data.scripts.HScriptSprite is not registered"), 1u);
  EXPECT_EQ(warned("Field \"hxNoSuchStatic\" of flixel.FlxG is not registered"), 1u);
  // The two lines found above are the only ones: s.x and o.fresh add none.
  EXPECT_EQ(warned("is not registered"), 2u) << "nothing for a known field or an object's new one";
}

}  // namespace
