#pragma once
// Weeks: groups of songs played in a row in story mode and listed together
// in freeplay, one JSON file "weeks/<name>.json" each in the shared assets
// or a mod folder; the statics hold the weeks the menus show, in order.

#include <optional>
#include <string>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Map.h"
#include "runtime/Object.h"

namespace tempra::data {

class WeekData : public runtime::Object {
  RUNTIME_OBJECT(WeekData)
 public:
  using Text = std::optional<std::string>;

  void construct(const runtime::Dynamic& weekFile, const std::string& fileName);

  std::string folder;
  runtime::Dynamic songs;
  runtime::Dynamic weekCharacters;
  Text weekBackground;
  Text weekBefore;
  Text storyName;
  Text weekName;
  runtime::Dynamic freeplayColor;
  bool startUnlocked = false;
  bool hiddenUntilUnlocked = false;
  bool hideStoryMode = false;
  bool hideFreeplay = false;
  Text difficulties;
  runtime::Dynamic beanDiffs;
  std::string fileName;

  // Week file name to WeekData.
  static runtime::Ref<runtime::StringMap> weeksLoaded;
  static std::vector<std::string> weeksList;

  // The parsed file; null when it is missing, empty or not JSON (logged).
  static runtime::Dynamic getWeekFile(const std::string& path);
  static void addWeek(const std::string& weekToCheck, const std::string& path, const std::string& directory,
                      int32_t i, int32_t originalLength);
  static void reloadWeekFiles(std::optional<bool> isStoryMode = {});
  static runtime::Dynamic createWeekFile();
  // A `songs` entry whole, as the menus read it by position: song name,
  // icon, colour [red, green, blue] and composer line; a new song's icon,
  // colour and line are the template's.
  static runtime::Dynamic songEntry(const std::string& name);
  // Gives each entry of a week's `songs` that has its name, icon and colour
  // a composer line: an empty one where there is none (older files have
  // three elements) or it is null. Whatever is there stays.
  static void completeSongEntries(const runtime::Dynamic& week);
  static Text getWeekFileName();
  static runtime::Ref<WeekData> getCurrentWeek();
  static void setDirectoryFromWeek(const runtime::Ref<WeekData>& data = nullptr);
  static void loadTheFirstEnabledMod();
};

}  // namespace tempra::data
