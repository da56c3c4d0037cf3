#pragma once
// The song clock: the song position and tempo, the tempo changes of the
// current chart, and conversions between milliseconds, steps (a quarter
// beat), beats and rows (1/48 of a beat) across those changes. A tempo
// change is a record {stepTime, songTime, bpm, stepCrotchet}.

#include <cstdint>

#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace tempra::data {

class Conductor : public runtime::Object {
  RUNTIME_OBJECT(Conductor)
 public:
  static double get_bpm() { return bpm_; }
  // Also sets `crotchet` and `stepCrotchet`; every write of `bpm` goes here.
  // A tempo that is not playable is refused with a warning and the clock
  // keeps the one it had.
  static double set_bpm(double value);

  // The tempi the clock can run at, the same for a chart and for a script:
  // below one beat a minute the countdown alone outlasts any session, and
  // above 15000 a step is shorter than a millisecond, so walking the song's
  // sections or hold pieces step by step never ends.
  static constexpr double MIN_BPM = 1;
  static constexpr double MAX_BPM = 15000;
  static bool playableTempo(double bpm) { return bpm >= MIN_BPM && bpm <= MAX_BPM; }

  static double visualPosition;
  static double crotchet;
  static double stepCrotchet;
  static double songPosition;
  static double lastSongPos;
  static double offset;
  static int32_t ROWS_PER_BEAT;
  static int32_t BEATS_PER_MEASURE;
  static int32_t ROWS_PER_MEASURE;
  static int32_t MAX_NOTE_ROW;
  static double safeZoneOffset;
  static runtime::Ref<runtime::Array> bpmChangeMap;

  static double calculateCrochet(double bpm);
  static void mapBPMChanges(const runtime::Dynamic& song);
  static runtime::Dynamic getBPMFromSeconds(double time);
  static runtime::Dynamic getBPMFromStep(double step);
  static double getStep(double time);
  static double getStepRounded(double time);
  static double getBeat(double time);
  static int32_t getBeatRounded(double time);
  static double getBeatInMeasure(double time);
  static double getCrotchetAtTime(double time);
  static double timeSinceLastBPMChange(double time);
  static double beatToSeconds(double beat);
  static int32_t beatToRow(double beat);
  static int32_t beatToNoteRow(double beat) { return beatToRow(beat); }
  static double rowToBeat(int32_t row);
  static double noteRowToBeat(double row);
  static int32_t secsToRow(double time);
  static double getSectionBeats(const runtime::Dynamic& song, int32_t section);

  // A tempo change read out as numbers.
  struct Tempo {
    double stepTime, songTime, bpm, stepCrotchet;
  };
  // The change in effect at a time as `getBPMFromSeconds` finds it, the
  // current tempo from the start before the first, without building a
  // record.
  static Tempo tempoAtTime(double time);

 private:
  static double bpm_;
};

}  // namespace tempra::data
