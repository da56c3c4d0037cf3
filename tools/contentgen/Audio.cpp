/*
 * Collects sound jobs from four sources, renders them on up to four threads and hands the encoded
 * results to the output. Each worker takes a job through rendering, levelling, an optional loop
 * seam and encoding, and leaves the outcome in the slot with the job's own index. Nothing reaches
 * the output until all workers have joined, so thread timing can't change the writing order. The
 * job list must stay untouched while workers run, since they read it without a lock.
 */
#include "Audio.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "Loudness.h"
#include "platform/audio/OggEncoder.h"

namespace contentgen {

namespace {

using synth::Track;

// Peaks stay a decibel under full scale, so decoding never clips.
constexpr double kCeiling = 0.89;
// A loop's last and first samples meet near silence over this long.
constexpr double kSeamSeconds = 0.004;

loudness::Measure measureTrack(const Track& t) {
  return loudness::measure([&t](size_t f, int c) { return c == 0 ? t.l[f] : t.r[f]; }, t.frames(), 2,
                           synth::kRate);
}

// The other fields mean something only while `error` is null.
struct Rendered {
  std::vector<uint8_t> ogg;
  std::string details;
  double seconds = 0;
  std::exception_ptr error;
};

// JSON has no infinity or NaN, so such a measurement is written as null.
std::string number(double v) {
  if (!std::isfinite(v)) return "null";
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  return buf;
}

// Music and voices to the common loudness; effects to their own, lower one.
loudness::Measure level(Track& track, const SoundJob& job) {
  loudness::Measure m = measureTrack(track);
  if (!std::isfinite(m.integrated)) throw std::runtime_error(job.path + " is silent");
  if (job.level == SoundJob::Level::Effect) {
    // With the header's figures the limit is -14 - 6 = -20 LUFS: -22 passes, -18 throws.
    if (job.effectLufs > kMusicLufs - kEffectHeadroom)
      throw std::runtime_error(job.path + " would be too loud");
    // The gain is the difference in decibels: a loudest moment of -30 aimed at -22 is raised by 8
    // dB. If the peak then passes the ceiling, the whole track is turned down, so an effect may
    // end quieter than asked.
    track.scale(synth::dbToGain(job.effectLufs - m.maxMomentary));
    if (track.peak() > kCeiling) track.scale(kCeiling / track.peak());
    return measureTrack(track);
  }
  // Limiting lowers the loudness a little; a few rounds settle it.
  for (int round = 0; round < 6; ++round) {
    track.scale(synth::dbToGain(kMusicLufs - m.integrated));
    synth::limit(track, kCeiling);
    m = measureTrack(track);
    if (std::fabs(m.integrated - kMusicLufs) < 0.05) break;
  }
  return m;
}

Rendered run(const SoundJob& job) {
  Rendered r;
  Track track = job.render();
  loudness::Measure m = level(track, job);
  // The seam comes after levelling, so the loudness in the details describes the track before the
  // fade, while the peak is read after it.
  if (job.looped) synth::fadeSeam(track, kSeamSeconds);
  r.seconds = double(track.frames()) / synth::kRate;
  std::vector<float> pcm = track.interleaved();
  r.ogg = platform::audio::OggEncoder::encode(pcm, 2, synth::kRate, {job.title, ""}, 0.3f);

  std::ostringstream d;
  d << "\"frames\": " << track.frames() << ", \"rate\": " << synth::kRate << ", \"channels\": 2"
    << ", \"level\": \"" << (job.level == SoundJob::Level::Music ? "music" : "effect") << "\""
    << ", \"lufs\": " << number(m.integrated) << ", \"loudest\": " << number(m.maxMomentary)
    << ", \"peak\": " << number(track.peak()) << ", \"looped\": " << (job.looped ? "true" : "false");
  if (job.bpm > 0) d << ", \"bpm\": " << number(job.bpm);
  if (!job.beats.empty()) {
    d << ", \"beats\": [";
    for (size_t i = 0; i < job.beats.size(); ++i) d << (i ? ", " : "") << number(job.beats[i]);
    d << "]";
  }
  r.details = d.str();
  return r;
}

}  // namespace

void writeSounds(Output& out, std::vector<SoundJob>& jobs) {
  auto start = std::chrono::steady_clock::now();
  std::vector<Rendered> results(jobs.size());
  std::atomic<size_t> next{0};
  auto worker = [&] {
    // The atomic increment gives each index to one worker, and `results` never changes size, so
    // the slots need no lock.
    for (size_t i; (i = next++) < jobs.size();) {
      try {
        results[i] = run(jobs[i]);
      } catch (...) {
        // An exception that left the thread function would end the program, so it is kept for the
        // main thread.
        results[i].error = std::current_exception();
      }
    }
  };
  // hardware_concurrency() may return 0, which the clamp turns into one thread.
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (auto& t : pool) t.join();

  double seconds = 0;
  uint64_t bytes = 0;
  for (size_t i = 0; i < jobs.size(); ++i) {
    // Of several failures the first in job order is reported, whichever happened first; sounds
    // before it have already been passed to `out`.
    if (results[i].error) std::rethrow_exception(results[i].error);
    out.sound(jobs[i].path, results[i].ogg, results[i].details);
    seconds += results[i].seconds;
    bytes += results[i].ogg.size();
  }
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("contentgen: %zu sounds, %.1f s of audio, %.1f KiB, rendered in %.2f s on %u threads\n",
              jobs.size(), seconds, bytes / 1024.0, took, threads);
}

void makeAudio(Output& out) {
  std::vector<SoundJob> jobs;
  // The longest renders first, so the threads finish together.
  addSongs(out, jobs);
  addMusic(jobs);
  addEffects(jobs);
  addDialogueSounds(jobs);
  writeSounds(out, jobs);
}

}  // namespace contentgen
