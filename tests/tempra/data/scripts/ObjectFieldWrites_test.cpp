// A script writing a value over one of the game's object fields (a camera
// of the song): what is no object of the field's class is refused as a
// script error and the field keeps its object; null empties it on purpose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Function.h"
#include "tempra/data/scripts/IrisErrors.h"
#include "tempra/data/scripts/LuaGameFixture.h"
#include "tempra/data/scripts/TempraIris.h"
#include "tesmara/iris/Iris.h"

namespace {

using runtime::Dynamic;
using runtime::Ref;
using tempra::data::scripts::TempraIris;
using tesmara::iris::Iris;

constexpr const char* kRefused = "\"camHUD\" holds an object;";

class ObjectFieldWritesTest : public lua_test::LuaGameTest {
 protected:
  void SetUp() override {
    LuaGameTest::SetUp();
    savedError_ = iris_test::recordIrisErrors(errors);
  }
  void TearDown() override {
    for (auto& script : scripts_) script->stop();
    scripts_.clear();
    Iris::error = savedError_;
    LuaGameTest::TearDown();
  }
  // Runs one HScript statement inside a function of the song's script.
  void runHScript(const std::string& statement) {
    Ref<TempraIris> script = TempraIris::fromString("function write() {\n" + statement + "\n}");
    scripts_.push_back(script);
    script->call("write");
  }
  bool reported(const std::string& part) const {
    for (const auto* lines : {&errors, &traces})
      for (const std::string& line : *lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> errors;

 private:
  Dynamic savedError_;
  std::vector<Ref<TempraIris>> scripts_;
};

struct Case {
  const char* value;  // as the script writes it
  bool refused;
};

TEST_F(ObjectFieldWritesTest, LuaSetPropertyRefusesWhatIsNoCamera) {
  const Case cases[] = {{"'x'", true}, {"3", true}, {"true", true}, {"{1, 2}", true}, {"nil", false}};
  int n = 0;
  for (const Case& c : cases) {
    play->camHUD = hud;
    auto script = start("scripts/write" + std::to_string(++n) + ".lua",
                        std::string("function write() ok, message = pcall(setProperty, 'camHUD', ") + c.value +
                            ") end");
    script->call("write");
    const std::string message = script->get("message").toString();
    if (c.refused) {
      EXPECT_EQ(script->get("ok").toString(), "false") << c.value;
      EXPECT_NE(message.find(kRefused), std::string::npos) << c.value << ": " << message;
      EXPECT_EQ(play->camHUD.get(), hud.get()) << c.value << " emptied the camera";
    } else {
      EXPECT_EQ(script->get("ok").toString(), "true") << c.value << ": " << message;
      EXPECT_EQ(play->camHUD.get(), nullptr) << "null is written on purpose";
    }
  }
  play->camHUD = hud;
}

TEST_F(ObjectFieldWritesTest, HScriptAssignmentRefusesWhatIsNoCamera) {
  struct Write {
    const char* value;
    bool refused;
    const flixel::FlxCamera* after;  // null: the field is emptied
  };
  const Write cases[] = {
      {"'x'", true, hud.get()},
      {"3", true, hud.get()},
      {"[1, 2]", true, hud.get()},
      {"game.boyfriend", true, hud.get()},
      {"game.camGame", false, game.get()},
      {"null", false, nullptr},
  };
  for (const Write& c : cases) {
    play->camHUD = hud;
    errors.clear();
    traces.clear();
    runHScript(std::string("game.camHUD = ") + c.value + ";");
    EXPECT_EQ(reported(kRefused), c.refused) << c.value;
    EXPECT_EQ(play->camHUD.get(), c.after) << c.value;
  }
  play->camHUD = hud;
}

}  // namespace
