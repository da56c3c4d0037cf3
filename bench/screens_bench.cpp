// The game's screen base and game object against the engine's own:
// - a screen's update with the song clock running through steps, beats and
//   sections, and no menu script, against a plain state's update of the
//   same members, with heap allocations per update (which must be zero);
// - a frame's update and draw through the game object's guards against the
//   engine's unguarded update and draw on the same game and state.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "flixel/FlxBasic.h"
#include "flixel/FlxG.h"
#include "flixel/FlxState.h"
#include "flixel/util/FlxSave.h"
#include "runtime/Anon.h"
#include "runtime/Json.h"
#include "support/AllocationCounter.h"
#include "support/Restore.h"
#include "tempra/backend/DOVGame.h"
#include "tempra/backend/MusicBeatState.h"
#include "tempra/data/Conductor.h"
#include "tempra/states/PlayState.h"

namespace {

using bench::allocations;
using Clock = std::chrono::steady_clock;

constexpr int kMembers = 2000;

class Counter : public flixel::FlxBasic {
 public:
  void update(double elapsed) override { total += elapsed; }
  void draw() override { ++draws; }
  double total = 0;
  long draws = 0;
};

void fill(flixel::FlxState& state, std::vector<runtime::Ref<Counter>>& keep) {
  for (int i = 0; i < kMembers; ++i) {
    keep.push_back(runtime::make<Counter>());
    state.add(keep.back().get());
  }
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void ScreenUpdateOverPlainState(benchmark::State& state) {
  using tempra::data::Conductor;
  const double bpm = Conductor::get_bpm();
  benchsupport::Restore keep(tempra::states::PlayState::SONG, flixel::FlxG::save, Conductor::songPosition,
                             Conductor::bpmChangeMap);
  // A chart of 16-step sections with a tempo change, and a save slot with
  // data, as every screen of a running game sees them.
  std::string sections = "[";
  for (int i = 0; i < 64; ++i) sections += std::string(i ? "," : "") + (i == 8 ? "{\"changeBPM\": true, \"bpm\": 150}" : "{}");
  tempra::states::PlayState::SONG = runtime::json::parse("{\"bpm\": 120, \"notes\": " + sections + "]}");
  Conductor::set_bpm(120);
  Conductor::mapBPMChanges(tempra::states::PlayState::SONG);
  flixel::FlxG::save = runtime::make<flixel::util::FlxSave>();
  flixel::FlxG::save->data = runtime::makeAnon();

  std::vector<runtime::Ref<Counter>> members;
  auto screen = runtime::make<tempra::backend::MusicBeatState>();
  auto plain = runtime::make<flixel::FlxState>();
  fill(*screen, members);
  fill(*plain, members);
  Conductor::songPosition = 0;
  screen->update(1.0 / 60);  // the first update sizes what it keeps
  Clock::duration screenTime{}, plainTime{};
  long screenAllocations = 0, plainAllocations = 0;
  for (auto _ : state) {
    Conductor::songPosition += 1000.0 / 60;
    if (Conductor::songPosition > 60000) Conductor::songPosition = 0;
    long before = allocations;
    auto t0 = Clock::now();
    screen->update(1.0 / 60);
    auto t1 = Clock::now();
    screenAllocations += allocations - before;
    before = allocations;
    plain->update(1.0 / 60);
    auto t2 = Clock::now();
    plainAllocations += allocations - before;
    screenTime += t1 - t0;
    plainTime += t2 - t1;
    benchmark::ClobberMemory();
  }
  const double n = double(state.iterations());
  state.counters["ratio"] = seconds(screenTime) / seconds(plainTime);
  state.counters["allocs/update screen"] = benchmark::Counter(double(screenAllocations) / n);
  state.counters["allocs/update plain"] = benchmark::Counter(double(plainAllocations) / n);
  screen->destroy();
  plain->destroy();
  Conductor::set_bpm(bpm);
}

BENCHMARK(ScreenUpdateOverPlainState);

void GuardedFrameOverEngineFrame(benchmark::State& state) {
  auto game = runtime::make<tempra::backend::DOVGame>(1280, 720, flixel::FlxGame::InitialState(), 60, 60, true);
  int32_t now = 0;
  game->getTimer = [&now] { return now; };
  game->addToStage();
  std::vector<runtime::Ref<Counter>> keep;
  fill(*game->_state, keep);
  game->update();
  game->draw();
  Clock::duration guardedTime{}, engineTime{};
  long guardedAllocations = 0;
  for (auto _ : state) {
    long before = allocations;
    auto t0 = Clock::now();
    game->update();
    game->draw();
    auto t1 = Clock::now();
    guardedAllocations += allocations - before;
    game->flixel::FlxGame::update();
    game->flixel::FlxGame::draw();
    auto t2 = Clock::now();
    guardedTime += t1 - t0;
    engineTime += t2 - t1;
    benchmark::ClobberMemory();
  }
  const double n = double(state.iterations());
  state.counters["ratio"] = seconds(guardedTime) / seconds(engineTime);
  state.counters["allocs/frame guarded"] = benchmark::Counter(double(guardedAllocations) / n);
  game->_state->destroy();
  game->_state = nullptr;
}

BENCHMARK(GuardedFrameOverEngineFrame);

}  // namespace
