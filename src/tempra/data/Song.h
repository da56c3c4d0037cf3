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

  // How much of a chart the game plays, so that no chart can make a song's
  // loading take the machine's memory: the table of rows grows with the
  // furthest note, and every note and hold piece is a sprite of about
  // 18 KB. Notes further than MAX_TIME ms from the start (two hours) or on
  // a row past MAX_ROWS (beat 43,690) are left out, and so is every note
  // past MAX_NOTES, hold pieces counted (under a gigabyte in all); each
  // with one warning naming the bound. A long song's densest charts hold a
  // few thousand notes and some ten thousand pieces.
  static constexpr double MAX_TIME = 2 * 60 * 60 * 1000.0;
  static constexpr int32_t MAX_ROWS = 1 << 21;
  static constexpr size_t MAX_NOTES = 50000;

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
