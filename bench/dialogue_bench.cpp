// A 50-line conversation against one of a single line, in the speech-bubble
// box: once the last line is typed, the letters still alive, the timers
// running and the sounds held must be those of one line, however many
// lines came before (each line's text, typing timer and typing sound go
// when the next line starts).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/FlxState.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "platform/audio/BackendChoice.h"
#include "platform/audio/OggEncoder.h"
#include "platform/image/PngCodec.h"
#include "runtime/Json.h"
#include "tempra/Paths.h"
#include "tempra/backend/DOVGame.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/objects/AlphaCharacter.h"
#include "tempra/objects/Alphabet.h"
#include "tempra/objects/DialogueBoxMarlo.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using runtime::Ref;
using runtime::WeakRef;
using tempra::objects::AlphaCharacter;
using tempra::objects::DialogueBoxMarlo;

// Writes a w by h sheet of opaque white pixels as a PNG; the frames cut from it need only a size,
// not a picture.
void picture(const std::string& path, int w, int h) {
  platform::image::Image sheet{w, h, std::vector<uint32_t>(size_t(w) * size_t(h), 0xFFFFFFFF)};
  platform::image::PngCodec::save(sheet, path);
}

// One frame per name, all cut from the top left of the sheet.
void atlas(const std::string& path, const std::vector<std::string>& names) {
  // The path comes without an extension, since the image and its XML description must sit side by
  // side under the same name. The 64 by 64 sheet is large enough for the 40 by 50 frame every name
  // shares.
  picture(path + ".png", 64, 64);
  std::ostringstream xml;
  xml << "<TextureAtlas imagePath=\"" << fs::path(path).filename().string() << ".png\">\n";
  for (const std::string& name : names)
    xml << "<SubTexture name=\"" << name << "0000\" x=\"0\" y=\"0\" width=\"40\" height=\"50\"/>\n";
  xml << "</TextureAtlas>\n";
  std::ofstream(path + ".xml") << xml.str();
}

void sound(const std::string& path) {
  // 2,205 mono samples at 22,050 Hz make a tone of a tenth of a second.
  std::vector<float> pcm(2205);
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = 0.3f * float(std::sin(double(i) * 0.1));
  std::vector<uint8_t> ogg = platform::audio::OggEncoder::encode(pcm, 1, 22050, {}, 0.1f);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(ogg.data()), std::streamsize(ogg.size()));
}

// Builds a small content folder on disk and then a game over it. The files are written and the
// content root set before the game is created, so that whatever it loads is found there.
struct Scene {
  Scene() {
    // The last argument, 0, keeps a value already in the environment, so a caller can still choose
    // another audio backend.
    setenv(platform::audio::BackendChoice::kOverrideVariable, "null", 0);
    root = benchsupport::scratchFolder("dialogue-bench");
    const std::string images = root + "/assets/shared/images/";
    fs::create_directories(images + "dialogue");
    fs::create_directories(root + "/assets/shared/sounds");
    flixel::system::frontEnds::AssetFrontEnd::setContentRoot(root);
    tempra::data::ClientPrefs::gpuCaching = false;
    std::vector<std::string> glyphs;
    // Only the 26 lowercase letters get a frame, so the text typed in talk() has to stay within a
    // to z.
    for (char c = 'a'; c <= 'z'; ++c) glyphs.push_back(std::string(1, c) + " lowercase");
    atlas(images + "alphabet", glyphs);
    atlas(images + "speech_bubble",
          {"speech bubble normal", "Speech Bubble Normal Open", "AHH speech bubble",
           "speech bubble loud open", "speech bubble middle", "Speech Bubble Middle Open",
           "AHH Speech Bubble middle", "speech bubble Middle loud open"});
    atlas(images + "dialogue/face", {"talk", "idle"});
    // The file name is the portrait that talk() names in each line, and "talk" and "idle" are the
    // frame names written to the face atlas just above.
    std::ofstream(images + "dialogue/bf.json")
        << R"({"image":"face","dialogue_pos":"right","scale":1,"position":[0,0],"animations":[)"
        << R"({"anim":"talk","loop_name":"talk","loop_offsets":[0,0],"idle_name":"idle","idle_offsets":[0,0]}]})";
    sound(root + "/assets/shared/sounds/dialogue.ogg");
    game = runtime::make<tempra::backend::DOVGame>(1280, 720, flixel::FlxGame::InitialState(), 60, 60, true);
    // The game's clock stands still; time passes only through the updates that talk() makes by
    // hand.
    game->getTimer = [] { return 0; };
    game->addToStage();
  }
  std::string root;
  Ref<tempra::backend::DOVGame> game;
};

// Built on the first call and kept for the rest of the process, so every run shares one game and
// one content folder.
Scene& scene() {
  static Scene s;
  return s;
}

struct Live {
  double letters = 0, timers = 0, sounds = 0;
};

// Plays `lines` lines of twelve letters each through to the end of the
// last one's typing, then counts what is still alive.
Live talk(int lines) {
  std::string json = R"({"dialogue":[)";
  for (int i = 0; i < lines; ++i)
    json += std::string(i ? "," : "") + R"({"portrait":"bf","text":"abcdefghijkl","speed":0.01})";
  json += "]}";
  auto box = runtime::make<DialogueBoxMarlo>(runtime::json::parse(json));
  // Weak handles, so that holding on to a letter for the count does not itself keep it alive.
  std::vector<WeakRef<AlphaCharacter>> letters;
  for (int i = 0; i < lines; ++i) {
    if (i > 0) box->startNextDialog();
    // 30 steps of 1/60 s give each line half a second. At one letter per step, twelve letters need
    // only 12 of them.
    for (int step = 0; step < 30; ++step) {
      flixel::util::FlxTimer::globalManager->update(1.0 / 60);
      flixel::FlxG::sound->update(1.0 / 60);
      box->update(1.0 / 60);
    }
    // Gathered once the line is typed and before the next startNextDialog(), while daText still
    // holds this line's letters. Fifty lines of twelve give 600 handles, of which 12 should still
    // lock at the end.
    for (const auto& member : box->daText->get_members())
      if (auto* letter = dynamic_cast<AlphaCharacter*>(member.get())) letters.emplace_back(letter);
  }
  Live live;
  for (const auto& letter : letters) live.letters += letter.lock() ? 1 : 0;
  // Counts every timer in the global manager, including any left over from an earlier
  // conversation. This and the other counts must come before destroy(), which ends the
  // conversation being measured.
  live.timers = double(flixel::util::FlxTimer::globalManager->timers().size());
  for (const auto& member : flixel::FlxG::sound->list->members)
    if (member && member->exists) live.sounds += 1;
  box->destroy();
  // The sound list and the asset tracking are global, so they are emptied here to keep one
  // conversation's leftovers out of the next one's counts.
  flixel::FlxG::sound->list->clear();
  tempra::Paths::currentTrackedAssets->clear();
  tempra::Paths::localTrackedAssets.clear();
  return live;
}

void BM_FiftyLineConversationKeepsOnlyTheLastLine(benchmark::State& state) {
  scene();
  // Overwritten on each iteration, so the counters report the last one.
  Live fifty, one;
  for (auto _ : state) {
    fifty = talk(50);
    one = talk(1);
  }
  state.counters["letters_50_lines"] = fifty.letters;
  state.counters["letters_1_line"] = one.letters;
  state.counters["timers_50_lines"] = fifty.timers;
  state.counters["timers_1_line"] = one.timers;
  state.counters["sounds_50_lines"] = fifty.sounds;
  state.counters["sounds_1_line"] = one.sounds;
  // 12 letters over 12 gives 1; if every line's letters stayed, it would be 600 over 12, or 50.
  // The floor of 1 avoids dividing by zero when no letter is left.
  state.counters["letters_ratio"] = fifty.letters / std::max(1.0, one.letters);
}
BENCHMARK(BM_FiftyLineConversationKeepsOnlyTheLastLine)->Iterations(3);

}  // namespace
