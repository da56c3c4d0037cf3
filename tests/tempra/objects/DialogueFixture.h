#pragma once
// The dialogue objects on a running engine at 50 steps a second (a 20 ms
// frame is one step of 0.02 s), with player 1 on the keyboard, a small
// speech-bubble atlas, one portrait atlas, portrait files for "left",
// "center" and "right" in a test mod and the shared "bf" one, and the
// dialogue sounds, each of its own length so a test can tell them apart.

#include <algorithm>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/FlxState.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "platform/app/Stage.h"
#include "platform/input/KeyboardEvent.h"
#include "tempra/Paths.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/objects/DialogueCharacter.h"
#include "tempra/objects/DialogueFiles.h"
#include "tempra/objects/ObjectsFixture.h"

namespace objects_test {

// Lengths in seconds of the fixture's sounds.
inline std::string sideOf(const tempra::objects::DialogueCharacter& portrait) {
  return tempra::objects::DialogueFiles::stringOf(portrait.jsonFile, "dialogue_pos");
}

constexpr double kTypingLength = 3, kCloseLength = 1, kClickLength = 1.5, kPixelTextLength = 2;

class DialogueTest : public ObjectsTest {
 protected:
  static constexpr int kEnter = 13;

  void SetUp() override {
    ObjectsTest::SetUp();
    // Without a scratch root every write below would land in the working folder.
    ASSERT_FALSE(root.empty()) << "no scratch content root could be made";
    game.reset();
    game = std::make_unique<probe::Game>(probe::initial<probe::ProbeState>(), 50, 50);
    tempra::backend::PlayerSettings::init();
    tempra::Paths::currentModDirectory = "testmod";
    writeBubbles();
    writeFaces("assets/shared/images/dialogue/face");
    portrait("bf",
             R"({"image":"face","dialogue_pos":"right","scale":1,"position":[0,0],"animations":[)" +
                 talkEntry("talk") + "]}",
             "assets/shared/");
    portrait("left", R"({"image":"face","dialogue_pos":"left","scale":1,"position":[0,0],"animations":[)" +
                         talkEntry("talk") + "]}");
    portrait("center",
             R"({"image":"face","dialogue_pos":"center","scale":1,"position":[0,0],"animations":[)" +
                 talkEntry("talk") + "]}");
    portrait("right", R"({"image":"face","dialogue_pos":"right","scale":1,"position":[0,0],"animations":[)" +
                          talkEntry("talk") + "]}");
    writeSound("dialogue", kTypingLength);
    writeSound("dialogueClose", kCloseLength);
    writeSound("clickText", kClickLength);
    writeSound("pixelText", kPixelTextLength);
  }

  void TearDown() override {
    if (flixel::FlxG::keys) flixel::FlxG::keys->reset();
    tempra::backend::PlayerSettings::reset();
    tempra::Paths::currentModDirectory.clear();
    if (flixel::FlxG::sound->music) flixel::FlxG::sound->music->stop();
    ObjectsTest::TearDown();
  }

  static std::string talkEntry(const std::string& anim, const std::string& loop = "talk",
                               const std::string& idle = "idle", const std::string& loopOffsets = "[1,2]",
                               const std::string& idleOffsets = "[3,4]") {
    return R"({"anim":")" + anim + R"(","loop_name":")" + loop + R"(","loop_offsets":)" + loopOffsets +
           R"(,"idle_name":")" + idle + R"(","idle_offsets":)" + idleOffsets + "}";
  }

  // A portrait file; by default in the test mod.
  void portrait(const std::string& name, const std::string& json,
                const std::string& under = "content/testmod/") {
    write(under + "images/dialogue/" + name + ".json", json);
  }

  // A 100 x 200 portrait atlas: "talk" 3 frames, "idle" 2, "shout" 2, "rest" 1.
  void writeFaces(const std::string& path) {
    writePng(path + ".png", 100, 200, 0xFF3366CC);
    write(
        path + ".xml",
        sparrow({{"talk", 100, 200, 3}, {"idle", 100, 200, 2}, {"shout", 100, 200, 2}, {"rest", 100, 200, 1}},
                "face.png"));
  }

  // Openings of 3 frames and one-frame loops, 200 x 100.
  void writeBubbles() {
    writePng("assets/shared/images/speech_bubble.png", 200, 100, 0xFFFFFFFF);
    std::vector<Glyph> list;
    for (const char* open : {"Speech Bubble Normal Open", "speech bubble loud open",
                             "Speech Bubble Middle Open", "speech bubble Middle loud open"})
      list.push_back({open, 200, 100, 3});
    for (const char* loop :
         {"speech bubble normal", "AHH speech bubble", "speech bubble middle", "AHH Speech Bubble middle"})
      list.push_back({loop, 200, 100, 1});
    write("assets/shared/images/speech_bubble.xml", sparrow(list, "speech_bubble.png"));
  }

  // A conversation as a dialogue file's text.
  static std::string conversation(const std::vector<std::string>& lines) {
    std::string out = R"({"dialogue":[)";
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "," : "") + lines[i];
    return out + "]}";
  }

  void frame() { game->frame(20); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Confirm down for one frame, up in the next.
  void confirm() {
    key(kEnter, true);
    frame();
    key(kEnter, false);
    frame();
  }
  static void key(int code, bool down) {
    platform::input::KeyboardEvent e;
    e.keyCode = code;
    (down ? platform::app::Stage::current().keyDown : platform::app::Stage::current().keyUp).dispatch(e);
  }

  // Sounds now playing whose length is `seconds`.
  static int playing(double seconds) {
    int n = 0;
    for (const auto& member : flixel::FlxG::sound->list->members)
      if (auto* s = dynamic_cast<flixel::sound::FlxSound*>(member.get());
          s && s->get_playing() && std::abs(s->get_length() / 1000 - seconds) < 0.05)
        ++n;
    return n;
  }

  flixel::FlxState& state() { return *game->state(); }
};

}  // namespace objects_test
