#pragma once
// The achievement table and the record of unlocked achievements, a service
// for mod scripts: they unlock achievements by tag and ask after them. A
// row is [name, description, tag, hidden].

#include <cstdint>
#include <string>

#include "runtime/Array.h"
#include "runtime/Map.h"

namespace tempra::data {

class Achievements : public runtime::Object {
  RUNTIME_OBJECT(Achievements)
 public:
  static runtime::Ref<runtime::Array> achievementsStuff;
  // Tag to true once unlocked.
  static runtime::Ref<runtime::StringMap> achievementsMap;
  static int32_t henchmenDeath;

  static void unlockAchievement(const std::string& name);
  static bool isAchievementUnlocked(const std::string& name);
  // The first row with that tag, -1 when none has it.
  static int32_t getAchievementIndex(const std::string& name);
  // Adopts the main save slot's record, so later unlocks reach the file
  // with its next flush.
  static void loadAchievements();
};

}  // namespace tempra::data
