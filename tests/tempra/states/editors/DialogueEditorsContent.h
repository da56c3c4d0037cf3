#pragma once
// The screen fixture the two dialogue editors run on: the built images
// (the speech bubble, the bundled portrait and the alphabet), fonts, the
// typing sounds and the menu music under the content root; a scripted file
// dialog; the rich presence states sent; and helpers to write test
// portraits and atlases into the global mod folder.

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "platform/files/ScriptedPresenter.h"
#include "platform/presence/PresenceKit.h"
#include "runtime/Registry.h"
#include "support/LinkTree.h"
#include "tempra/Paths.h"
#include "tempra/support/ScreenGame.h"

namespace game_test {

class DialogueEditorsContent : public ScreenGameTest {
 protected:
  struct Presences : platform::presence::PresenceKit::Backend {
    void presence(const platform::presence::PresenceKit::Presence& p) override { sent.push_back(p); }
    std::vector<platform::presence::PresenceKit::Presence> sent;
  };

  void SetUp() override {
    ScreenGameTest::SetUp();
    const std::filesystem::path built = std::filesystem::path(ZINDLE_BUILD_DIR);
    for (const char* folder : {"images", "sounds", "music"})
      testsupport::linkTree(built / "assets/shared" / folder, root + "/assets/shared/" + folder);
    testsupport::linkTree(built / "assets/fonts", root + "/assets/fonts");
    mkdir("picked");
    presences = std::make_shared<Presences>();
    platform::presence::PresenceKit::setBackend(presences);
  }
  void TearDown() override {
    dialogs->cancelAll();
    if (game) frame();
    if (flixel::FlxG::sound && flixel::FlxG::sound->music) flixel::FlxG::sound->music->stop();
    platform::presence::PresenceKit::setBackend(nullptr);
    tempra::Paths::currentModDirectory.clear();
    ScreenGameTest::TearDown();
  }
  void open(const char* className) {
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    start(flixel::FlxGame::InitialState::fromType(runtime::Registry::findClass(className)));
    frame();
  }
  std::string lastPresenceState() const {
    return presences->sent.empty() ? std::string() : presences->sent.back().state.value_or("<none>");
  }

  // An atlas "images/dialogue/<name>" of one strip: frames `width` wide and
  // 100 tall, `count` frames for each prefix.
  void writeAtlas(const std::string& name, int width, const std::vector<std::string>& prefixes,
                  int count = 2) {
    const int frames = int(prefixes.size()) * count;
    writePng("content/images/dialogue/" + name + ".png", width * frames, 100);
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"" << name << ".png\">\n";
    int x = 0;
    for (const std::string& prefix : prefixes)
      for (int i = 0; i < count; ++i, x += width)
        xml << "  <SubTexture name=\"" << prefix << "000" << i << "\" x=\"" << x << "\" y=\"0\" width=\""
            << width << "\" height=\"100\"/>\n";
    xml << "</TextureAtlas>\n";
    write("content/images/dialogue/" + name + ".xml", xml.str());
  }
  void writePortrait(const std::string& name, const std::string& json) {
    write("content/images/dialogue/" + name + ".json", json);
  }
  static std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A key held for one frame and let go in the next, with others held too.
  void press(std::initializer_list<int> keys) {
    for (int key : keys) keyDown(key);
    frame();
    for (int key : keys) keyUp(key);
    frame();
  }

  testsupport::ScriptedDialogs dialogs;
  std::shared_ptr<Presences> presences;
};

}  // namespace game_test
