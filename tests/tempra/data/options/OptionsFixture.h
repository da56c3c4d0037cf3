#pragma once
// A running game on the fake clock whose state hosts the options overlays,
// over a content root with the bundled pictures, characters and fonts and
// menu sounds long enough to be counted while they play. The rates, the
// preferences, the FPS overlay, the presence backend and the colour menus'
// remembered cursors are put back after each test.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Main.h"
#include "flixel/FlxG.h"
#include "flixel/FlxState.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/util/FlxSave.h"
#include "flixel/util/_FlxSave/FlxSharedObject.h"
#include "platform/audio/OggEncoder.h"
#include "platform/presence/PresenceKit.h"
#include "platform/text/Font.h"
#include "support/LinkTree.h"
#include "tempra/Paths.h"
#include "tempra/backend/DebugDisplay.h"
#include "tempra/data/options/NotesSubState.h"
#include "tempra/data/options/OptionsState.h"
#include "tempra/data/options/QuantNotesSubState.h"
#include "tempra/support/ScreenGame.h"

namespace options_test {

namespace fs = std::filesystem;

constexpr int kEnter = 13, kEscape = 27, kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kR = 82;

// Holds the overlays; draws nothing of its own.
class Host : public flixel::FlxState {};

// Every presence the game sends.
struct PresenceLog : platform::presence::PresenceKit::Backend {
  void presence(const platform::presence::PresenceKit::Presence& p) override {
    details.push_back(p.details.value_or(""));
  }
  std::vector<std::string> details;
};

class OptionsTest : public game_test::ScreenGameTest {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    const fs::path built = fs::path(ZINDLE_BUILD_DIR);
    fs::create_directories(root + "/assets/shared");
    for (const char* folder : {"images", "characters"})
      testsupport::linkTree(built / "assets/shared" / folder, root + "/assets/shared/" + folder);
    testsupport::linkTree(built / "assets/fonts", root + "/assets/fonts");
    for (const char* sound : {"scrollMenu", "cancelMenu", "confirmMenu", "hitsound"})
      writeLongOgg(std::string("assets/shared/sounds/") + sound + ".ogg");
    for (const char* music : {"menuTheme", "breakfast"})
      writeLongOgg(std::string("assets/shared/music/") + music + ".ogg");
    platform::text::Font::registerFont(root + "/assets/fonts/bahn.ttf", true, "assets/fonts/bahn.ttf");
    flixel::FlxG::save = runtime::make<flixel::util::FlxSave>();
    flixel::FlxG::save->bind("tempra", runtime::Dynamic("KorvoTeam/Vs.-Zindle"));
    presences = std::make_shared<PresenceLog>();
    platform::presence::PresenceKit::setBackend(presences);
    fpsVar_ = ::Main::fpsVar;
    using namespace tempra::data::options;
    cursors_ = {NotesSubState::curSelected, NotesSubState::typeSelected, QuantNotesSubState::curSelected,
                QuantNotesSubState::typeSelected};
    onPlayState_ = OptionsState::onPlayState;
    if (startInSetUp) startHost();
  }
  void startHost() {
    start(flixel::FlxGame::InitialState::fromMaker(
        [] { return runtime::Ref<flixel::FlxState>(runtime::make<Host>()); }));
    frame();
  }
  void TearDown() override {
    stopSounds();
    if (flixel::FlxG::sound && flixel::FlxG::sound->music) flixel::FlxG::sound->music->stop();
    ScreenGameTest::TearDown();
    platform::presence::PresenceKit::setBackend(nullptr);
    ::Main::fpsVar = fpsVar_;
    using namespace tempra::data::options;
    NotesSubState::curSelected = cursors_[0];
    NotesSubState::typeSelected = cursors_[1];
    QuantNotesSubState::curSelected = cursors_[2];
    QuantNotesSubState::typeSelected = cursors_[3];
    OptionsState::onPlayState = onPlayState_;
  }

  // Opens the overlay over the host and runs the frame that creates it.
  template <class T>
  T* open(runtime::Ref<T> overlay) {
    state()->openSubState(overlay.get());
    frame();
    return overlay.get();
  }
  flixel::FlxState* top() const {
    flixel::FlxState* s = state();
    while (s && s->subState) s = s->subState.get();
    return s;
  }

  // Down for one frame; up again before the next.
  void press(int key) {
    keyDown(key);
    frame();
    keyUp(key);
  }
  // Held over `count` frames of 20 ms, then released and one more frame.
  void hold(int key, int count) {
    keyDown(key);
    frames(count);
    keyUp(key);
    frame();
  }

  // The main save's field as its file holds it now, read through a fresh
  // slot.
  static runtime::Dynamic savedField(const char* name) {
    forgetOpenSlots();
    auto reread = runtime::make<flixel::util::FlxSave>();
    reread->bind("tempra", runtime::Dynamic("KorvoTeam/Vs.-Zindle"));
    const runtime::Dynamic value = reread->data ? reread->data->get(name) : runtime::Dynamic();
    forgetOpenSlots();
    return value;
  }
  // Slots are kept once opened: without this a bind would give the one in
  // memory instead of the file.
  static void forgetOpenSlots() {
    if (flixel::util::_FlxSave::FlxSharedObject::all)
      flixel::util::_FlxSave::FlxSharedObject::all->entries.clear();
  }

  // How many sounds of that name play now.
  int playing(const std::string& sound) const {
    runtime::Ref<flixel::sound::SoundAsset> asset = tempra::Paths::sound(sound);
    int count = 0;
    for (const auto& member : flixel::FlxG::sound->list->members) {
      auto* played = dynamic_cast<flixel::sound::FlxSound*>(member.get());
      if (played && played->get_playing() && asset && played->data() == asset->data) ++count;
    }
    return count;
  }
  void stopSounds() const {
    if (!flixel::FlxG::sound) return;
    for (const auto& member : flixel::FlxG::sound->list->members)
      if (auto* s = dynamic_cast<flixel::sound::FlxSound*>(member.get())) s->stop();
  }
  // Ten seconds of a quiet tone: a test counts it as playing throughout.
  void writeLongOgg(const std::string& path) {
    std::vector<float> pcm(22050 * 10);
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = 0.01f * float(std::sin(double(i) * 0.125));
    const std::vector<uint8_t> bytes = platform::audio::OggEncoder::encode(pcm, 1, 22050, {}, 0.1f);
    write(path, std::string(bytes.begin(), bytes.end()));
  }

  std::shared_ptr<PresenceLog> presences;
  // Off for tests that open a GL context first.
  bool startInSetUp = true;

 private:
  runtime::Ref<tempra::backend::DebugDisplay> fpsVar_;
  std::vector<int32_t> cursors_;
  bool onPlayState_ = false;
};

}  // namespace options_test
