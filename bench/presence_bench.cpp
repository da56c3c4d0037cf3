// A presence sent by a screen against the least it can cost, a copy of the
// record under a lock, in the same run:
// - with no desktop client answering, as on most machines;
// - while the client thread runs the layer's `process` without pause, so
//   that the two threads meet on the layer's lock at every call.
#include <benchmark/benchmark.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <string>

#include "platform/presence/PipeBackend.h"
#include "platform/presence/PresenceKit.h"
#include "tempra/api/DiscordClient.h"

namespace {

using Clock = std::chrono::steady_clock;
using platform::presence::PresenceKit;
using tempra::api::DiscordClient;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void run(benchmark::State& state, bool clientBusy) {
  // A folder no client listens in: the calls do all they do without a peer.
  PresenceKit::setBackend(
      std::make_shared<platform::presence::PipeBackend>(std::vector<std::string>{"/nonexistent-presence-folder"}));
  const auto interval = DiscordClient::processInterval;
  if (clientBusy) {
    DiscordClient::processInterval = std::chrono::milliseconds(0);
    DiscordClient::initialize();
  }
  std::mutex lock;
  PresenceKit::Presence kept;
  Clock::duration sendTime{}, copyTime{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    DiscordClient::changePresence("Freeplay", std::optional<std::string>("Selecting a song"),
                                  std::optional<std::string>("k"), true, 90000.0);
    auto t1 = Clock::now();
    {
      PresenceKit::Presence record = DiscordClient::presenceRecord(
          "Freeplay", std::optional<std::string>("Selecting a song"), std::optional<std::string>("k"), true, 90000.0);
      std::lock_guard<std::mutex> guard(lock);
      kept = record;
    }
    auto t2 = Clock::now();
    benchmark::DoNotOptimize(kept);
    sendTime += t1 - t0;
    copyTime += t2 - t1;
  }
  state.counters["ratio"] = seconds(sendTime) / seconds(copyTime);
  DiscordClient::shutdown();
  DiscordClient::processInterval = interval;
  PresenceKit::setBackend(nullptr);
}

void ChangePresenceOverLockedCopy(benchmark::State& state) { run(state, false); }
void ChangePresenceWhileProcessingOverLockedCopy(benchmark::State& state) { run(state, true); }

BENCHMARK(ChangePresenceOverLockedCopy);
BENCHMARK(ChangePresenceWhileProcessingOverLockedCopy);

}  // namespace
