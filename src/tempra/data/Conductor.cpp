#include "tempra/data/Conductor.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Numbers.h"
#include "runtime/StaticGuards.h"
#include "runtime/Trace.h"
#include "tempra/data/ClientPrefs.h"

namespace tempra::data {

using runtime::Anon;
using runtime::Dynamic;
using runtime::Symbol;

namespace {

const Symbol kStepTime("stepTime"), kSongTime("songTime"), kBpm("bpm"), kStepCrotchet("stepCrotchet");

// floor(x + 0.5), halves toward positive infinity, held inside 32 bits so
// a hostile chart cannot make the conversion undefined.
int32_t nearest(double x) { return runtime::num::checkedInt(std::floor(x + 0.5)); }

Dynamic change(int32_t stepTime, double songTime, double bpm, double stepCrotchet) {
  return Dynamic(runtime::makeAnon({{kStepTime, Dynamic(stepTime)},
                                    {kSongTime, Dynamic(songTime)},
                                    {kBpm, Dynamic(bpm)},
                                    {kStepCrotchet, Dynamic(stepCrotchet)}}));
}

Dynamic sectionAt(const Dynamic& song, int32_t index) {
  Anon* chart = song.asAnon();
  Dynamic notes = chart ? chart->get(Symbol("notes")) : Dynamic();
  runtime::Array* sections = notes.asArray();
  if (!sections || index < 0 || static_cast<size_t>(index) >= sections->items.size()) return {};
  return sections->items[static_cast<size_t>(index)];
}

// The map's changes read out once, so a look-up is a binary search over
// numbers rather than a walk over every record. It is taken again whenever
// the map is another array or has another length than last time.
class ChangeIndex {
 public:
  using Tempo = Conductor::Tempo;

  // The last change whose `member` is present and at or before `at`, in
  // map order; null when none is.
  const Tempo* lastChange(Symbol member, double at) {
    refresh();
    const Keys& keys = member == kSongTime ? bySongTime_ : byStepTime_;
    const std::optional<size_t> found = keys.lastAtOrBefore(at);
    return found ? &changes_[*found] : nullptr;
  }
  Anon* record(const Tempo* tempo) const { return records_[static_cast<size_t>(tempo - changes_.data())].get(); }

  void refresh() {
    runtime::Array* map = Conductor::bpmChangeMap.get();
    const size_t size = map ? map->items.size() : 0;
    if (map == map_.get() && size == size_) return;
    map_ = Conductor::bpmChangeMap;
    size_ = size;
    changes_.clear();
    records_.clear();
    bySongTime_.clear();
    byStepTime_.clear();
    for (size_t i = 0; i < size; ++i) add(map->items[i].asAnon());
  }

 private:
  // One member's values with the changes they belong to, in map order.
  struct Keys {
    std::vector<double> values;
    std::vector<size_t> changes;
    bool ascending = true;  // no value below the one before, and none NaN

    void add(double value, size_t change) {
      if (!values.empty() && !(value >= values.back())) ascending = false;
      values.push_back(value);
      changes.push_back(change);
    }
    void clear() {
      values.clear();
      changes.clear();
      ascending = true;
    }
    std::optional<size_t> lastAtOrBefore(double at) const {
      if (!ascending) return walk(at);
      // Ascending: the values at or before `at` are a prefix.
      const auto end = std::upper_bound(values.begin(), values.end(), at);
      if (end == values.begin() || !(at >= values.front())) return std::nullopt;
      return changes[static_cast<size_t>(end - values.begin()) - 1];
    }
    // A map out of order (a hostile chart's sections of negative length, a
    // script's own map) is walked whole, as it always was.
    std::optional<size_t> walk(double at) const {
      std::optional<size_t> last;
      for (size_t i = 0; i < values.size(); ++i)
        if (at >= values[i]) last = changes[i];
      return last;
    }
  };

  void add(Anon* a) {
    if (!a) return;
    const Dynamic stepTime = a->get(kStepTime), songTime = a->get(kSongTime);
    if (stepTime.isNull() && songTime.isNull()) return;
    const size_t at = changes_.size();
    changes_.push_back({stepTime.asFloat(), songTime.asFloat(), a->get(kBpm).asFloat(), a->get(kStepCrotchet).asFloat()});
    records_.emplace_back(a);
    if (!songTime.isNull()) bySongTime_.add(songTime.asFloat(), at);
    if (!stepTime.isNull()) byStepTime_.add(stepTime.asFloat(), at);
  }

  runtime::Ref<runtime::Array> map_;
  size_t size_ = 0;
  std::vector<Tempo> changes_;
  std::vector<runtime::Ref<Anon>> records_;
  Keys bySongTime_, byStepTime_;
};

ChangeIndex& changeIndex() {
  static ChangeIndex index;
  return index;
}

// The conversions run every frame: they read the change in place rather
// than building a record for the tempo before the first change.
Conductor::Tempo tempoAt(Symbol member, double at) {
  const Conductor::Tempo* last = changeIndex().lastChange(member, at);
  if (!last) return {0, 0, Conductor::get_bpm(), Conductor::stepCrotchet};
  return *last;
}

Dynamic changeAt(Symbol member, double at) {
  ChangeIndex& index = changeIndex();
  if (const Conductor::Tempo* last = index.lastChange(member, at)) return Dynamic(index.record(last));
  return change(0, 0, Conductor::get_bpm(), Conductor::stepCrotchet);
}

}  // namespace

double Conductor::bpm_ = 100;
double Conductor::visualPosition = 0;
double Conductor::crotchet = 600;
double Conductor::stepCrotchet = 150;
double Conductor::songPosition = 0;
double Conductor::lastSongPos = 0;
double Conductor::offset = 0;
int32_t Conductor::ROWS_PER_BEAT = 48;
int32_t Conductor::BEATS_PER_MEASURE = 4;
int32_t Conductor::ROWS_PER_MEASURE = 192;
int32_t Conductor::MAX_NOTE_ROW = 1 << 30;
double Conductor::safeZoneOffset = ClientPrefs::safeFrames / 60 * 1000;
runtime::Ref<runtime::Array> Conductor::bpmChangeMap = runtime::makeArray();

namespace {

void warn(const std::string& text) {
  if (flixel::FlxG::log) flixel::FlxG::log->warn(Dynamic(text));
}

// What a script writes into the clock: a finite position, and a beat or
// step no shorter than the fastest tempo's, so the walks over steps,
// sections and hold pieces stay bounded. Anything else is refused with a
// warning and the clock keeps what it had.
constexpr double kShortestCrotchet = 60 * 1000 / Conductor::MAX_BPM;

// Keeps `value` in `kept` when it is at least `shortest` (NaN is not).
double setLength(double& kept, double value, double shortest, const char* what) {
  if (value >= shortest && std::isfinite(value)) return kept = value;
  warn("A " + std::string(what) + " of " + Dynamic(value).toString() +
       " is ignored: it must be a finite number of at least " + Dynamic(shortest).toString() + " ms");
  return kept;
}

double setSongPosition(double value) {
  if (std::isfinite(value)) return Conductor::songPosition = value;
  warn("A song position of " + Dynamic(value).toString() + " is ignored: it must be a finite number");
  return Conductor::songPosition;
}

double setCrotchet(double value) {
  return setLength(Conductor::crotchet, value, kShortestCrotchet, "beat length (crotchet)");
}

double setStepCrotchet(double value) {
  return setLength(Conductor::stepCrotchet, value, kShortestCrotchet / 4, "step length (stepCrotchet)");
}

}  // namespace

double Conductor::set_bpm(double value) {
  if (!playableTempo(value)) {
    warn("A tempo of " + Dynamic(value).toString() + " is ignored: it must be a finite number from 1 to 15000");
    return bpm_;
  }
  bpm_ = value;
  crotchet = 60 / value * 1000;
  stepCrotchet = 60 / value * 1000 * 0.25;
  return value;
}

double Conductor::calculateCrochet(double bpm) { return 60 / bpm * 1000; }

void Conductor::mapBPMChanges(const Dynamic& song) {
  bpmChangeMap = runtime::makeArray();
  Anon* chart = song.asAnon();
  double current = chart ? chart->get(kBpm).asFloat() : 0;
  int32_t totalSteps = 0;
  double totalPos = 0;
  Dynamic notes = chart ? chart->get(Symbol("notes")) : Dynamic();
  runtime::Array* sections = notes.asArray();
  const size_t count = sections ? sections->items.size() : 0;
  for (size_t i = 0; i < count; ++i) {
    Anon* section = sections->items[i].asAnon();
    Dynamic changes = section ? section->get(Symbol("changeBPM")) : Dynamic();
    if (changes.isBool() && changes.asBool()) {
      Dynamic tempo = section->get(kBpm);
      // A tempo that is missing, not a number or out of the playable range
      // would stop, reverse or all but freeze the clock; such a section keeps
      // the tempo before it.
      if (!tempo.isNumber() || !playableTempo(tempo.asFloat())) {
        if (flixel::FlxG::log)
          flixel::FlxG::log->warn("Section " + std::to_string(i) +
                                  " changes to a tempo that is not a number from 1 to 15000");
      } else if (tempo.asFloat() != current) {
        current = tempo.asFloat();
        bpmChangeMap->items.push_back(change(totalSteps, totalPos, current, 60 / current * 1000 * 0.25));
      }
    }
    int32_t deltaSteps = nearest(getSectionBeats(song, static_cast<int32_t>(i)) * 4);
    totalSteps = static_cast<int32_t>(static_cast<int64_t>(totalSteps) + deltaSteps);
    if (i + 1 < count) totalPos += 60 / current * 1000 * 0.25 * deltaSteps;
  }
  changeIndex().refresh();
  RUNTIME_TRACE(Dynamic("new BPM map BUDDY " + Dynamic(bpmChangeMap).toString()));
}

Dynamic Conductor::getBPMFromSeconds(double time) { return changeAt(kSongTime, time); }

Dynamic Conductor::getBPMFromStep(double step) { return changeAt(kStepTime, step); }

Conductor::Tempo Conductor::tempoAtTime(double time) { return tempoAt(kSongTime, time); }

double Conductor::getStep(double time) {
  const Tempo last = tempoAt(kSongTime, time);
  return last.stepTime + (time - last.songTime) / last.stepCrotchet;
}

double Conductor::getStepRounded(double time) {
  const Tempo last = tempoAt(kSongTime, time);
  return last.stepTime + std::floor(time - last.songTime) / last.stepCrotchet;
}

double Conductor::getBeat(double time) { return getStep(time) / 4; }

int32_t Conductor::getBeatRounded(double time) { return nearest(std::floor(getStepRounded(time) / 4)); }

double Conductor::getBeatInMeasure(double time) {
  const Tempo last = tempoAt(kSongTime, time);
  return (time - last.songTime) / (last.stepCrotchet * 4);
}

double Conductor::getCrotchetAtTime(double time) { return tempoAt(kSongTime, time).stepCrotchet * 4; }

double Conductor::timeSinceLastBPMChange(double time) { return time - tempoAt(kSongTime, time).songTime; }

double Conductor::beatToSeconds(double beat) {
  double step = beat * 4;
  const Tempo last = tempoAt(kStepTime, step);
  return last.songTime + (step - last.stepTime) / (last.bpm / 60) * 0.25 * 1000;
}

int32_t Conductor::beatToRow(double beat) { return nearest(ROWS_PER_BEAT * beat); }

double Conductor::rowToBeat(int32_t row) { return static_cast<double>(row) / ROWS_PER_BEAT; }

double Conductor::noteRowToBeat(double row) { return row / ROWS_PER_BEAT; }

int32_t Conductor::secsToRow(double time) { return nearest(ROWS_PER_BEAT * getStep(time) / 4); }

double Conductor::getSectionBeats(const Dynamic& song, int32_t section) {
  Anon* s = sectionAt(song, section).asAnon();
  Dynamic beats = s ? s->get(Symbol("sectionBeats")) : Dynamic();
  return beats.isNumber() ? beats.asFloat() : 4;
}

RUNTIME_REGISTER() {
  using C = Conductor;
  runtime::ClassBuilder<C>("tempra.data.Conductor")
      .staticProperty("bpm", &C::get_bpm, &C::set_bpm)
      .staticField("visualPosition", &C::visualPosition)
      .staticProperty("crotchet", +[] { return C::crotchet; }, &setCrotchet)
      .staticProperty("stepCrotchet", +[] { return C::stepCrotchet; }, &setStepCrotchet)
      .staticProperty("songPosition", +[] { return C::songPosition; }, &setSongPosition)
      .staticField("lastSongPos", &C::lastSongPos)
      .staticField("offset", &C::offset)
      .staticField("ROWS_PER_BEAT", &C::ROWS_PER_BEAT)
      .staticField("BEATS_PER_MEASURE", &C::BEATS_PER_MEASURE)
      .staticField("ROWS_PER_MEASURE", &C::ROWS_PER_MEASURE)
      .staticField("MAX_NOTE_ROW", &C::MAX_NOTE_ROW)
      .staticField("safeZoneOffset", &C::safeZoneOffset)
      .staticField("bpmChangeMap", &C::bpmChangeMap)
      .staticMethod("set_bpm", &C::set_bpm)
      .staticMethod("calculateCrochet", &C::calculateCrochet)
      .staticMethod("mapBPMChanges", &C::mapBPMChanges)
      .staticMethod("getBPMFromSeconds", &C::getBPMFromSeconds)
      .staticMethod("getBPMFromStep", &C::getBPMFromStep)
      .staticMethod("getStep", &C::getStep)
      .staticMethod("getStepRounded", &C::getStepRounded)
      .staticMethod("getBeat", &C::getBeat)
      .staticMethod("getBeatRounded", &C::getBeatRounded)
      .staticMethod("getBeatInMeasure", &C::getBeatInMeasure)
      .staticMethod("getCrotchetAtTime", &C::getCrotchetAtTime)
      .staticMethod("timeSinceLastBPMChange", &C::timeSinceLastBPMChange)
      .staticMethod("beatToSeconds", &C::beatToSeconds)
      .staticMethod("beatToRow", &C::beatToRow)
      .staticMethod("beatToNoteRow", &C::beatToNoteRow)
      .staticMethod("rowToBeat", &C::rowToBeat)
      .staticMethod("noteRowToBeat", &C::noteRowToBeat)
      .staticMethod("secsToRow", &C::secsToRow)
      .staticMethod("getSectionBeats", &C::getSectionBeats);
  // The chart model sizes its row tables by them.
  runtime::StaticGuards::constant("tempra.data.Conductor",
                                  {"ROWS_PER_BEAT", "BEATS_PER_MEASURE", "ROWS_PER_MEASURE", "MAX_NOTE_ROW"});
}

}  // namespace tempra::data
