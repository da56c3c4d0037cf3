#pragma once
// Charts: one song at one difficulty, read from "songs/<folder>/<file>.json"
// of a mod or of the base assets. A chart is kept as the dynamic record the
// file holds under "song", so members nobody here knows survive a write
// back; `Song` is the typed form scripts may build.

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace tempra::data {

class Song : public runtime::Object {
  RUNTIME_OBJECT(Song)
 public:
  using Text = std::optional<std::string>;

  void construct(const std::string& song, const runtime::Ref<runtime::Array>& notes, double bpm);

  std::string song;
  runtime::Ref<runtime::Array> notes;
  runtime::Ref<runtime::Array> events;
  double bpm = 0;
  bool needsVoices = true;
  std::string arrowSkin = "default";
  Text splashSkin;
  double speed = 1;
  Text stage;
  int32_t keys = 4;
  int32_t lanes = 2;
  std::string player1 = "bf";
  std::string player2 = "dad";
  std::string gfVersion = "gf";

  // Finds, parses and converts a chart; throws runtime::Error naming the
  // file when there is none or it holds no chart. Sets the stage's asset
  // directory unless `jsonInput` is "events".
  static runtime::Dynamic loadFromJson(const std::string& jsonInput, const Text& folder = {},
                                       std::optional<bool> modsOnly = {});
  // The root's "song" object, marked as a valid score.
  static runtime::Dynamic parseJSONshit(const std::string& rawJson);
  // Brings a record of the older layout up to date in place: the third
  // character's old name, the lane counts, and events kept among notes.
  static void onLoadJson(const runtime::Dynamic& songJson);
};

class Section : public runtime::Object {
  RUNTIME_OBJECT(Section)
 public:
  void construct(double sectionBeats = 4);

  runtime::Ref<runtime::Array> sectionNotes;
  double sectionBeats = 4;
  int32_t lengthInSteps = 16;
  bool gfSection = false;
  int32_t typeOfSection = 0;
  bool mustHitSection = true;
};

}  // namespace tempra::data
