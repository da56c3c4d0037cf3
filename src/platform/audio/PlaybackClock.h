#pragma once
// A playing sound's clock: device positions smoothed on the monotonic clock.
// Devices report positions in coarse, jittery steps (the null backend moves
// once per mixing period, and single reads are off by tens of milliseconds),
// while the song clock must be steady. So the clock extrapolates from an
// anchor at the sound's rate, nudges the anchor by a small fraction of the
// error at each fresh device value, snaps only on large errors (a stall, a
// seek the device made itself) and never reports a value below one it has
// already reported. Pure: device values and instants come from the caller.
//
// Every anchor is kept for a while with the value the clock had reached when
// it was set, so a past instant (a key event's stamp, read a frame later)
// gets exactly what `read` gave or would have given at that instant, not a
// value extrapolated backwards from a later anchor.

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform::audio {

class PlaybackClock {
 public:
  // Fraction of the error taken at each fresh device value.
  static constexpr double kCorrection = 0.1;
  // Largest step one correction makes, so a single wild read (reads are off
  // by up to 34 ms on the null backend) barely moves the clock.
  static constexpr double kMaxStepMs = 0.5;
  // Errors beyond this are taken whole at once.
  static constexpr double kSnapMs = 60.0;
  // How far the clock may run past the last fresh device value: a device
  // that stops delivering (underrun, end of data) stops the clock soon after.
  static constexpr double kMaxLeadMs = 250.0;
  // Past anchors kept for `at`: fresh device values come about every 6 ms on
  // the null backend, so this covers most of a second.
  static constexpr size_t kHistory = 128;

  // Starts (or restarts after a seek) at `positionMs` at instant `nowNs`.
  void start(double positionMs, int64_t nowNs, double rate = 1.0);
  // A new playback rate from `nowNs` on (pitch); the position stays continuous.
  void setRate(double rate, int64_t nowNs);
  // A device position read at `nowNs`. Repeated values are not fresh and
  // carry no information about the current position, so they are ignored.
  void observe(double deviceMs, int64_t nowNs);
  // The device played out everything it had at `positionMs` (an underrun: a
  // stalled process did not feed it) and starts again from there at
  // `nowNs`. The clock stood at `positionMs` from the instant it reached it
  // until now, so that past instants in the gap read the position where the
  // sound stood, and goes on from there instead of from where it had run on
  // to. (Whoever maps the clock onto the sound never showed more than the
  // data played, so nothing it reported steps back.)
  void hold(double positionMs, int64_t nowNs);
  // The smoothed position at `nowNs`, never below an earlier result.
  double read(int64_t nowNs);
  // The position `read` gives (or gave) at any instant: from the anchor in
  // force then, never below what the clock had reached when that anchor was
  // set. Before the start, the start position; before the oldest anchor
  // kept, extrapolated backwards from it.
  double at(int64_t instantNs) const;

  double rate() const { return current_.rate; }

 private:
  struct Anchor {
    int64_t ns = 0;
    double ms = 0;
    double rate = 1;
    double lastDeviceMs = 0;
    // What the clock had reached when this anchor was set.
    double floorMs = 0;
  };

  static double extrapolate(const Anchor& anchor, int64_t instantNs);
  void replace(const Anchor& next);

  // The `i`-th past anchor counting back from the newest (0).
  const Anchor& pastFromNewest(size_t i) const { return past_[(oldest_ + pastCount_ - 1 - i) % kHistory]; }

  Anchor current_;
  // A ring, oldest first from `oldest_`: the audio thread sets an anchor at
  // every fresh device value and must not allocate for it.
  std::array<Anchor, kHistory> past_{};
  size_t oldest_ = 0;
  size_t pastCount_ = 0;
  bool haveDevice_ = false;
  // Anchors older than `past_` were dropped: no start position before it.
  bool truncated_ = false;
  double floorMs_ = 0;
};

}  // namespace platform::audio
