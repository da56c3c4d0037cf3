#pragma once
// The text, menu and follower objects on a running engine over a temporary
// content root: a small alphabet atlas whose glyph sizes the tests know,
// typing sounds on the audio device (its null backend where there is no
// sound hardware), timers advanced by hand, and the preferences and the
// typing sound put back afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/GameProbe.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundTestFixture.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/BackendChoice.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/objects/Alphabet.h"
#include "tempra/support/ContentRoot.h"

namespace objects_test {

// One animation of the small atlas: its prefix, frame size and frames.
struct Glyph {
  std::string prefix;
  int width, height;
  int frames = 1;
};

// The first frame is 33 px wide, so a text size of 0.7 truncates to 23.
inline const std::vector<Glyph>& glyphs() {
  static const std::vector<Glyph> list = {
      {"a lowercase", 33, 40, 2}, {"b lowercase", 28, 50},  {"A capital", 40, 60},     {"B capital", 38, 60},
      {"A bold", 50, 70},         {"B bold", 48, 70},       {"1", 20, 45},             {"bold1", 26, 68},
      {"apostraphie", 8, 16},     {"-", 22, 6},             {"_", 30, 5},              {"PERIOD bold", 14, 14},
      {"bold (", 24, 72},         {"bold )", 24, 72},       {"bold -", 30, 10},        {"APOSTRAPHIE bold", 10, 20},
  };
  return list;
}

inline const Glyph& glyph(const std::string& prefix) {
  for (const Glyph& g : glyphs())
    if (g.prefix == prefix) return g;
  throw std::runtime_error("no glyph " + prefix);
}

class ObjectsTest : public game_test::ContentRootTest {
 protected:
  static void SetUpTestSuite() {
    setenv(platform::audio::BackendChoice::kOverrideVariable, "null", 0);
    platform::audio::AudioDevice::instance().update();
  }

  void SetUp() override {
    game = std::make_unique<probe::Game>(probe::initial<probe::ProbeState>());
    ContentRootTest::SetUp();
    antialiasing_ = tempra::data::ClientPrefs::globalAntialiasing;
    gpuCaching_ = tempra::data::ClientPrefs::gpuCaching;
    // Logic tests run without a GL device.
    tempra::data::ClientPrefs::gpuCaching = false;
    tempra::objects::Alphabet::soundDialog = nullptr;
    writeAlphabet();
  }

  void TearDown() override {
    tempra::objects::Alphabet::soundDialog = nullptr;
    tempra::data::ClientPrefs::globalAntialiasing = antialiasing_;
    tempra::data::ClientPrefs::gpuCaching = gpuCaching_;
    ContentRootTest::TearDown();
    game.reset();
  }

  bool audioMissing() const { return !platform::audio::AudioDevice::instance().available(); }

  // Every glyph frame is cut from the top left of one white sheet.
  void writeAlphabet() {
    writePng("assets/shared/images/alphabet.png", 64, 80, 0xFFFFFFFF);
    write("assets/shared/images/alphabet.xml", sparrow(glyphs(), "alphabet.png"));
  }

  static std::string sparrow(const std::vector<Glyph>& list, const std::string& image) {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"" << image << "\">\n";
    for (const Glyph& g : list)
      for (int i = 0; i < g.frames; ++i) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%04d", i);
        std::string name = g.prefix + digits;
        std::string escaped;
        for (char c : name) escaped += c == '<' ? "&lt;" : c == '&' ? "&amp;" : std::string(1, c);
        xml << "\t<SubTexture name=\"" << escaped << "\" x=\"0\" y=\"0\" width=\"" << g.width << "\" height=\""
            << g.height << "\"/>\n";
      }
    xml << "</TextureAtlas>\n";
    return xml.str();
  }

  // A tone long enough to still be playing while a test looks at it.
  void writeSound(const std::string& name, double seconds = 3) {
    std::vector<uint8_t> bytes = sound_test::tone(seconds);
    write("assets/shared/sounds/" + name + ".ogg", std::string(bytes.begin(), bytes.end()));
  }

  // The sounds of the front end that play now.
  static int playingSounds() {
    int n = 0;
    for (const auto& member : flixel::FlxG::sound->list->members)
      if (auto* s = dynamic_cast<flixel::sound::FlxSound*>(member.get()); s && s->get_playing()) ++n;
    return n;
  }

  // Advances every timer by `seconds`, as one frame would.
  static void tick(double seconds) { flixel::util::FlxTimer::globalManager->update(seconds); }

  std::unique_ptr<probe::Game> game;

 private:
  bool antialiasing_ = true;
  bool gpuCaching_ = true;
};

}  // namespace objects_test
