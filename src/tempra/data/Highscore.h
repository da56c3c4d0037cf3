#pragma once
// Best scores and ratings of songs and story weeks per difficulty, kept in
// the main save slot and flushed whenever one changes. A key is the name in
// folder form followed by the difficulty's file suffix.

#include <cstdint>
#include <string>

#include "runtime/Map.h"
#include "runtime/Object.h"

namespace runtime {
class Anon;
struct StaticInfo;
}

namespace tempra::data {

class Highscore : public runtime::Object {
  RUNTIME_OBJECT(Highscore)
 public:
  static runtime::Ref<runtime::StringMap> weekScores;
  static runtime::Ref<runtime::StringMap> weekRatings;
  static runtime::Ref<runtime::StringMap> songScores;
  static runtime::Ref<runtime::StringMap> songRating;

  static std::string formatSong(const std::string& song, int32_t diff);
  static void setScore(const std::string& song, int32_t score);
  static void setRating(const std::string& song, double rating);
  static void setWeekScore(const std::string& week, int32_t score);
  static void setWeekRating(const std::string& week, double rating);
  static int32_t getScore(const std::string& song, int32_t diff);
  static double getRating(const std::string& song, int32_t diff);
  static int32_t getWeekScore(const std::string& week, int32_t diff);
  static double getWeekRating(const std::string& week, int32_t diff);
  static void saveScore(const std::string& song, int32_t score = 0, int32_t diff = 0, double rating = -1);
  static void saveWeekScore(const std::string& week, int32_t score = 0, int32_t diff = 0);
  static void saveWeekRating(const std::string& week, double rating = 0, int32_t diff = 0);
  static void resetSong(const std::string& song, int32_t diff = 0);
  static void resetWeek(const std::string& week, int32_t diff = 0);
  // Marks a story week finished, in `StoryMenuState::weekCompleted` and in
  // what the player earned; the caller writes the save.
  static void completeWeek(const std::string& week);
  // Adopts each stored map; a stored field that is not a map is ignored
  // with a warning. From then on every write of the main save keeps the
  // player's records (`keepRecords`).
  static void load();
  // Puts the records the game keeps for the player back into the main
  // save's record when a script removed or retyped them: the score and
  // rating maps, the weeks completed, the first start done. Entries of
  // those maps that are not of their kind are dropped, with a warning, and
  // every entry the game stored since `load` (scores, ratings, weeks done)
  // is put back where a script removed, lowered or retyped it. Only the
  // game's own calls count: through the registry, the set, save and reset
  // functions change the maps alone, and the next write undoes a loss.
  static void keepRecords(runtime::Anon& data);
  // Makes a registered static map refuse null and values of other kinds
  // from scripts, naming the record (`name`) and what it maps to (`of`).
  static void refuseAllButMaps(runtime::StaticInfo& field, const std::string& name, const std::string& of);
};

}  // namespace tempra::data
