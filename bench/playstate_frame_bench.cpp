// The gameplay frame: one update with 200 live notes (30 % of them holds)
// against a loop that only positions the same notes (ratio), heap
// allocations per warm frame (none), and each note placed once per frame
// (count); presses judged at their stamps against the same presses judged
// when handled a frame later (mean and max error, ratio).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "math/Vector3.h"
#include "platform/audio/OggEncoder.h"
#include "platform/audio/SoundData.h"
#include "platform/image/PngCodec.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/system/Clock.h"
#include "runtime/Json.h"
#include "runtime/Trace.h"
#include "support/AllocationCounter.h"
#include "support/ScratchFolder.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/PlayField.h"
#include "tempra/states/PlayState.h"

namespace {

namespace fs = std::filesystem;
using bench::allocations;
using Clock = std::chrono::steady_clock;
using runtime::Dynamic;
using runtime::Ref;
using tempra::data::Conductor;
using tempra::objects::Note;
using tempra::objects::PlayField;
using tempra::states::PlayState;

// About 200 live notes: heads under 20 ms apart over the 3000 ms window,
// three in ten with a hold of two pieces (the run counts them exactly).
constexpr int kHeads = 154;
constexpr double kSpacing = 19.4;

struct Content {
  // Writes the few files a song needs: an empty skin, a plain atlas picture with no frames listed,
  // and a silent instrumental. It then points the process-wide content root at them and builds the
  // chart text.
  Content() {
    path = benchsupport::scratchFolder("playstate-frame-bench");
    fs::create_directories(path + "/assets/shared/images");
    fs::create_directories(path + "/assets/shared/noteskins");
    fs::create_directories(path + "/assets/songs/bench");
    std::ofstream(path + "/assets/shared/noteskins/default.json") << "{}";
    platform::image::Image image{64, 64, std::vector<uint32_t>(64 * 64, 0xFF336699)};
    platform::image::PngCodec::save(image, path + "/assets/shared/images/NOTE_assets.png");
    std::ofstream(path + "/assets/shared/images/NOTE_assets.xml") << "<TextureAtlas></TextureAtlas>";
    const int rate = 8000;
    // 60 * 8000 = 480,000 mono samples of silence, far longer than the chart, whose last head is
    // at 100 + 153 * 19.4 = 3068.2 ms.
    std::vector<float> pcm(size_t(60 * rate), 0.0f);
    std::vector<uint8_t> ogg = platform::audio::OggEncoder::encode(pcm, 1, rate, {}, 0.1f);
    std::ofstream(path + "/assets/songs/bench/Inst.ogg", std::ios::binary)
        .write(reinterpret_cast<const char*>(ogg.data()), std::streamsize(ogg.size()));
    flixel::system::frontEnds::AssetFrontEnd::setContentRoot(path);
    tempra::data::ClientPrefs::gpuCaching = false;
    // Trace output is swallowed, so printing neither adds to the timings nor mixes with the
    // results.
    runtime::Trace::setFunction([](const Dynamic&, const runtime::PosInfos*) {});
    std::string notes;
    for (int i = 0; i < kHeads; ++i) {
      if (i) notes += ",";
      // The first three of every ten heads are holds. Head 12, for example, has 12 % 10 = 2, so it
      // is a hold of 160 ms, at 100 + 12 * 19.4 = 332.8 ms in column 12 % 4 = 0.
      const bool hold = i % 10 < 3;
      notes += "[" + std::to_string(100 + i * kSpacing) + "," + std::to_string(i % 4) + "," +
               (hold ? "160" : "0") + "]";
    }
    chart = "{\"song\": \"bench\", \"bpm\": 120, \"speed\": 1, \"needsVoices\": false, \"keys\": 4, \"notes\": "
            "[{\"mustHitSection\": true, \"sectionNotes\": [" + notes + "]}]}";
    // The same tempo as the chart's bpm field; the two have to be changed together.
    Conductor::set_bpm(120);
  }
  std::string path, chart;
};

// Both benchmarks share one folder and one chart, made on the first call.
Content& content() {
  static Content c;
  return c;
}

// A state past its countdown with a player field and an opponent field,
// every note of the chart spawned.
Ref<PlayState> playing() {
  // One game object lasts for the whole run; a second call of this function reuses it and only
  // builds a new state.
  static Ref<flixel::FlxGame> game{new flixel::FlxGame()};
  flixel::FlxG::game = game.get();
  if (!flixel::FlxG::sound) flixel::FlxG::sound = runtime::make<flixel::system::frontEnds::SoundFrontEnd>();
  // The first use of content() falls here, so the files exist and the content root is set before
  // the skin and the song are loaded.
  PlayState::SONG = runtime::json::parse(content().chart);
  auto s = runtime::make<PlayState>();
  PlayState::instance = s;
  s->initNoteSkinning();
  s->generateSong();
  // The state's create is never called, so the modifier manager, the field group and both fields
  // are put together by hand.
  s->modManager = runtime::make<tempra::modchart::ModManager>(s.get());
  s->playFields = runtime::make<flixel::group::FlxTypedGroup>();
  s->playerStrums = runtime::make<PlayField>(960, 50, 4, nullptr, true, false);
  s->opponentStrums = runtime::make<PlayField>(320, 50, 4, nullptr, false, true);
  for (PlayField* f : {s->playerStrums.get(), s->opponentStrums.get()}) {
    s->playFields->add(f);
    f->generateReceptors();
  }
  // The flags are set directly, so the update below takes the song as already running instead of
  // counting down first.
  s->startedCountdown = true;
  s->startingSong = false;
  Conductor::songPosition = 0;
  flixel::FlxG::elapsed = 0;
  // Spawns the notes with the clock held at 0, so callers get a full field before any song time
  // has passed.
  s->update(0);
  return s;
}

void BM_FrameWithLiveNotesAgainstPositioningThem(benchmark::State& state) {
  auto s = playing();
  // An unchecked cast, valid because playing() has just stored a ModManager here.
  auto* mods = static_cast<tempra::modchart::ModManager*>(s->modManager.get());
  // Plain pointers without ownership: they must not be used after the state is destroyed.
  std::vector<Note*> live;
  for (const auto& m : s->notes->members)
    if (auto* n = dynamic_cast<Note*>(m.get()); n && n->alive) live.push_back(n);
  // Warm: the frame's buffers reach their size.
  for (int i = 0; i < 3; ++i) s->update(0);
  Clock::duration frame{}, positioning{};
  long frameAllocations = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    const long before = allocations.load();
    // Zero elapsed time, so the 2000 measured frames add no song time and each one works on the
    // same notes.
    s->update(0);
    // Counted before the positioning loop starts, so only the update's own allocations are
    // included.
    frameAllocations += allocations.load() - before;
    auto t1 = Clock::now();
    for (Note* n : live) {
      // Distance still to travel, positive for notes ahead: at position 0 and speed 1, a note at
      // 500 gives -((0 - 500) * 1) = 500.
      const double diff = -((Conductor::visualPosition - n->visualTime) * s->songSpeed);
      ::math::Vector3* pos = mods->getPos(n->strumTime, diff, n->strumTime - Conductor::songPosition, 0,
                                          n->noteData, n->lane, n, nullptr, n->vec3Cache.get()).get();
      n->set_x(pos->x + n->offsetX);
      n->set_y(pos->y + n->offsetY);
    }
    positioning += Clock::now() - t1;
    frame += t1 - t0;
    ++frames;
  }
  // Each live note is placed once per frame: every one moves off NaN.
  for (Note* n : live) n->set_x(NAN);
  // NaN survives arithmetic, so adjusting the old x would leave it NaN; only a freshly assigned
  // position makes it finite. placed_per_frame equal to live_notes means no note was missed.
  s->update(0);
  int placed = 0;
  for (Note* n : live) placed += std::isfinite(n->x);
  int holds = 0;
  for (Note* n : live) holds += n->isSustainNote;
  state.counters["live_notes"] = double(live.size());
  state.counters["hold_pieces"] = double(holds);
  state.counters["placed_per_frame"] = double(placed);
  // Divided by the frames counted in the loop; the warm-up updates and the NaN check are not among
  // them.
  state.counters["frame_us"] = std::chrono::duration<double, std::micro>(frame).count() / double(frames);
  state.counters["positioning_us"] = std::chrono::duration<double, std::micro>(positioning).count() / double(frames);
  state.counters["ratio"] = state.counters["frame_us"] / state.counters["positioning_us"];
  state.counters["allocations_per_frame"] = double(frameAllocations) / double(frames);
  s->destroy();
  PlayState::instance = nullptr;
}
BENCHMARK(BM_FrameWithLiveNotesAgainstPositioningThem)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// Presses exactly on their notes, each handled up to a 60 fps frame after
// the key went down: judged at the stamp, and judged when handled.
void BM_PressesJudgedAtTheirStampsAgainstAtDispatch(benchmark::State& state) {
  auto s = playing();
  auto music = runtime::make<flixel::sound::FlxSound>();
  music->loadData(platform::audio::SoundData::load(content().path + "/assets/songs/bench/Inst.ogg"));
  music->play();
  // The test needs music that is really playing, because the notes' times are taken from its
  // position; without a device it is skipped.
  if (!music->get_playing()) {
    state.SkipWithError("no audio device");
    return;
  }
  flixel::FlxG::sound->music = music;
  // One column bound to one key code, the same 37 the events below carry; the notes are made for
  // column 0.
  s->keysArray = runtime::makeArray({Dynamic(runtime::makeArray({Dynamic(37)}))});
  // Written by the callback below, which captures it by reference. The state is captured there as
  // a raw pointer, since a Ref would let the state keep itself alive through its own field.
  double judged = 0;
  // The error the judgement sees: the note against the press's position.
  s->playerStrums->noteHitCallback = runtime::makeFunction([raw = s.get(), &judged](runtime::Args a) {
    // Measured before goodNoteHit runs, so nothing that call does to the note or the position can
    // alter the figure.
    judged = std::abs(a[0].as<Note>()->strumTime - Conductor::songPosition);
    raw->goodNoteHit(a[0].as<Note>(), a[1].as<PlayField>());
    return Dynamic();
  });
  tempra::data::ClientPrefs::controllerMode = true;  // every press counts, no key state needed
  // A fixed seed gives the same series of delays on every run.
  std::mt19937 random(7);
  // From 0 to 16.67 ms, 8.33 on average, which is about the mean error to expect when presses are
  // judged on handling.
  std::uniform_real_distribution<double> late(0, 1000.0 / 60);
  // Index 0 holds presses judged when handled, index 1 those judged at their stamp.
  double sum[2] = {0, 0}, worst[2] = {0, 0};
  int64_t presses = 0;
  for (auto _ : state) {
    // Both kinds alternate within an iteration, but each draws its own delay, so compare their
    // means and not single pairs.
    for (int stamped = 0; stamped < 2; ++stamped) {
      auto note = runtime::make<Note>(0, 0, nullptr, false, false, 0);
      s->playerStrums->addNote(note.get());
      s->notes->add(note.get());
      const double delayMs = late(random);
      const int64_t now = platform::system::Clock::nanos();
      // Milliseconds to nanoseconds: a delay of 5 ms puts the key press 5,000,000 ns before now.
      const int64_t down = now - int64_t(delayMs * 1e6);
      // The note is moved to where the music was when the key went down, which makes the press
      // exact by construction.
      note->strumTime = music->timeAt(down);
      // Set by hand because no update runs between adding the note and pressing the key.
      note->canBeHit = true;
      platform::input::KeyboardEvent e;
      e.keyCode = 37;
      // With a delay of 10 ms, the stamped press should be judged near 0 ms off and the other
      // about 10 ms off.
      e.stamp = stamped ? down : now;
      s->onKeyPress(e);
      // Read straight after onKeyPress, relying on the hit callback having run inside that call.
      const double error = judged;
      sum[stamped] += error;
      worst[stamped] = std::max(worst[stamped], error);
    }
    // Counts pairs, so it is the right divisor for either sum.
    ++presses;
  }
  state.counters["stamped_mean_ms"] = sum[1] / double(presses);
  state.counters["stamped_max_ms"] = worst[1];
  state.counters["dispatch_mean_ms"] = sum[0] / double(presses);
  state.counters["dispatch_max_ms"] = worst[0];
  // The small floor keeps the division defined if the dispatch errors add up to zero.
  state.counters["mean_ratio"] = sum[1] / std::max(sum[0], 1e-9);
  // controllerMode and the music slot are global, so both are put back before the state goes.
  tempra::data::ClientPrefs::controllerMode = false;
  music->stop();
  flixel::FlxG::sound->music = nullptr;
  s->destroy();
  PlayState::instance = nullptr;
}
BENCHMARK(BM_PressesJudgedAtTheirStampsAgainstAtDispatch)->Iterations(500);

}  // namespace
