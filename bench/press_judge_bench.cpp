// How far from the key's going down a press is judged, on the game program
// itself under an X display: every note of the demo song pressed through
// XTest, aimed by the instrumental's own clock, with the game running its
// own loop. Every part is timed on one clock, the system's monotonic clock
// that the game stamps its events with (the game writes its song clock and
// each press on it):
//   - the instant the harness sends each key-down;
//   - stamp lag: the event's stamp minus the send instant (the X server's
//     and the input path's own lag, outside the game's judgement);
//   - judged error: the position the press was judged at (the instrumental
//     at the stamp) minus the instrumental's position at the send instant,
//     read from the game's clock samples;
//   - dispatch error: the sound's time as the handler ran (what judging at
//     dispatch reads) minus the same position;
//   - game part: the judged position minus the instrumental's position at
//     the stamp (what the game itself adds, whatever the X server does).
// Signed figures (positive: later) with their largest magnitude, in ms. Each
// press of a run goes to build/press-judge-bench-<run>.tsv.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/debug/bench/press_judge_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "e2e/GameSession.h"

namespace {

#ifdef ZINDLE_HAVE_XTEST

void report(benchmark::State& state, const char* name, const e2e::Spread& spread) {
  state.counters[std::string(name) + "_mean_ms"] = spread.mean();
  state.counters[std::string(name) + "_min_ms"] = spread.min();
  state.counters[std::string(name) + "_max_ms"] = spread.max();
  state.counters[std::string(name) + "_maxabs_ms"] = spread.maxAbs();
}

void BM_PressJudgedAtTheKeysInstant(benchmark::State& state) {
  const std::vector<e2e::ChartNote> notes = e2e::playerNotes(e2e::kDemoChart);
  static int run = 0;
  for (auto _ : state) {
    ++run;
    if (notes.empty()) {
      state.SkipWithError(("no player notes in " + e2e::kDemoChart.string()).c_str());
      break;
    }
    e2e::GameSession game;
    std::optional<std::string> why;
    try {
      why = game.open();
    } catch (const std::exception& e) {
      why = e.what();
    }
    if (why) {
      game.close({}, false);
      state.SkipWithError(why->c_str());
      break;
    }
    game.traceTiming();
    std::string failed;
    if (!game.writeSave(false) || !game.startGame()) failed = "the game did not start";
    if (failed.empty()) failed = game.bootIntoTheSong().value_or("");
    if (failed.empty()) {
      game.pressAtTheChartsTimes(notes);
      if (!game.waitFor("PROBE end ", 60, *game.startLine())) failed = "the song did not end";
    }
    game.stopGame();
    const std::vector<e2e::PressTiming> timings = game.pressTimings();
    e2e::Spread lag, judged, dispatched, dispatchLag, gamePart, aim;
    std::ofstream table(e2e::kBuild / ("press-judge-bench-" + std::to_string(run) + ".tsv"));
    table << "lane\taimed_ms\tsent_ns\tat_send_ms\tstamp_lag_ms\tjudged_err_ms"
             "\tdispatch_err_ms\tdispatch_lag_ms\tgame_part_ms\n";
    for (const e2e::PressTiming& t : timings) {
      const std::optional<double> atStamp = e2e::positionAt(game.clockSamples(), t.press.stamp);
      lag.ms.push_back(t.stampLagMs());
      judged.ms.push_back(t.judgedErrorMs());
      dispatched.ms.push_back(t.dispatchErrorMs());
      dispatchLag.ms.push_back(t.dispatchLagMs());
      aim.ms.push_back(t.atSend - t.sent.aimedAt);
      if (atStamp) gamePart.ms.push_back(t.press.judged - *atStamp);
      char row[300];
      std::snprintf(row, sizeof row, "%d\t%.1f\t%lld\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\n", t.sent.lane,
                    t.sent.aimedAt, static_cast<long long>(t.sent.at), t.atSend, t.stampLagMs(),
                    t.judgedErrorMs(), t.dispatchErrorMs(), t.dispatchLagMs(),
                    atStamp ? t.press.judged - *atStamp : 0.0);
      table << row;
    }
    // What the game wrote is kept only for a run that went wrong.
    const e2e::fs::path log = e2e::kBuild / "press-judge-bench.log";
    game.close(failed.empty() ? e2e::fs::path() : log, false);
    if (!failed.empty()) {
      state.SkipWithError((failed + "; the game's output is in " + log.string()).c_str());
      break;
    }
    if (timings.empty()) {
      state.SkipWithError("no press was traced (is the window focused?)");
      break;
    }
    state.counters["presses"] = double(timings.size());
    report(state, "stamp_lag", lag);
    report(state, "judged_err", judged);
    report(state, "dispatch_err", dispatched);
    report(state, "dispatch_lag", dispatchLag);
    report(state, "game_part", gamePart);
    report(state, "aim", aim);
  }
}
BENCHMARK(BM_PressJudgedAtTheKeysInstant)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

#else

void BM_PressJudgedAtTheKeysInstant(benchmark::State& state) {
  for (auto _ : state) state.SkipWithError("built without XTest (libxtst-dev)");
}
BENCHMARK(BM_PressJudgedAtTheKeysInstant);

#endif

}  // namespace
