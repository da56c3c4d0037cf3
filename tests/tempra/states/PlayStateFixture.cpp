/*
 * Prepares tests to build a gameplay state from a chart they supply. The skin, stage and
 * script-variable statics are swapped out before a test and put back after it, from a record
 * shared by the whole file, so set-up and teardown must run in pairs. In between, a test makes its
 * chart the current song and then asks for a state or for script hosts that write to the test's
 * log.
 */
#include "tempra/states/PlayStateFixture.h"

#include <filesystem>
#include <fstream>

#include "platform/audio/OggEncoder.h"
#include "runtime/Json.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/data/scripts/TempraIris.h"

namespace playstate_test {

namespace fs = std::filesystem;
using runtime::Dynamic;
using tempra::states::PlayState;

namespace {
struct SkinStatics {
  runtime::Ref<tempra::data::NoteSkinHelper> skin;
  std::string arrow, splash, cover, stage;
  bool pixel = false;
};
SkinStatics saved;
}  // namespace

void PlayStateTest::SetUp() {
  NoteTest::SetUp();
  // The values follow the field order of SkinStatics; four neighbours are strings, so a swap would
  // still compile. The copy comes before noteSkin is cleared, or null would be restored.
  saved = {PlayState::noteSkin, PlayState::arrowSkin, PlayState::noteSplashSkin, PlayState::noteCoverSkin,
           PlayState::curStage, PlayState::isPixelStage};
  PlayState::noteSkin = nullptr;
  defaultVars_ = tempra::data::scripts::TempraIris::defaultVars;
  tempra::data::scripts::TempraIris::defaultVars = runtime::make<runtime::StringMap>();
  write("assets/shared/noteskins/default.json", "{}");
}

void PlayStateTest::TearDown() {
  if (PlayState::instance) PlayState::instance = nullptr;
  PlayState::noteSkin = saved.skin;
  PlayState::arrowSkin = saved.arrow;
  PlayState::noteSplashSkin = saved.splash;
  PlayState::noteCoverSkin = saved.cover;
  PlayState::curStage = saved.stage;
  PlayState::isPixelStage = saved.pixel;
  // Drops the skin reference, which the file-level record would otherwise keep.
  saved = {};
  tempra::data::scripts::TempraIris::defaultVars = defaultVars_;
  NoteTest::TearDown();
}

void PlayStateTest::writeInst(const std::string& folder, double seconds) {
  const int rate = 8000;
  // Mono silence: 30 s at 8000 samples a second gives 240000 zeros.
  std::vector<float> pcm(size_t(seconds * rate), 0.0f);
  std::vector<uint8_t> bytes = platform::audio::OggEncoder::encode(pcm, 1, rate, {}, 0.1f);
  fs::path file = fs::path(root) / ("assets/songs/" + folder + "/Inst.ogg");
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void PlayStateTest::chart(const std::string& json, double instSeconds) {
  PlayState::SONG = runtime::json::parse(json);
  std::string folder = PlayState::SONG.asAnon()->get(runtime::Symbol("song")).toString();
  // "Spark Step" becomes "spark-step". The cast matters because tolower is undefined for negative
  // values.
  for (char& c : folder) c = c == ' ' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
  if (instSeconds > 0) writeInst(folder, instSeconds);
  const Dynamic bpm = PlayState::SONG.asAnon()->get(runtime::Symbol("bpm"));
  // Without a positive numeric tempo the Conductor keeps the one it had.
  if (bpm.isNumber() && bpm.asFloat() > 0) tempra::data::Conductor::set_bpm(bpm.asFloat());
}

runtime::Ref<PlayState> PlayStateTest::state() {
  auto s = runtime::make<PlayState>();
  PlayState::instance = s;
  return s;
}

runtime::Ref<RecordingHost> PlayStateTest::host(const std::string& name, const std::string& type) {
  return runtime::make<RecordingHost>(name, type, &log);
}

}  // namespace playstate_test
