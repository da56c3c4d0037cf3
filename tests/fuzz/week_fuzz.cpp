// Any bytes as a week file, the base week list and the mod list (split at
// zero bytes), with the same week file loose in a mod folder too. Both
// reloads list each week once, every listed week is loaded, and the mod
// made current is a plain folder name that the list enabled.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>

#include "content_root.h"
#include "runtime/Error.h"
#include "runtime/Map.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/data/WeekData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using tempra::data::WeekData;
  std::vector<std::string> parts = fuzz::split(data, size, 3);
  fuzz::writeFiles({{"assets/shared/weeks/fuzz.json", parts[0]},
                    {"assets/shared/weeks/weekList.txt", parts[1]},
                    {"content/M/weeks/loose.json", parts[0]},
                    {"content/M/weeks/weekList.txt", parts[1]},
                    {"modsList.txt", parts[2]}});
  try {
    for (bool story : {true, false}) {
      WeekData::reloadWeekFiles(story);
      std::set<std::string> seen;
      for (const std::string& name : WeekData::weeksList) {
        if (!seen.insert(name).second) std::abort();
        if (!WeekData::weeksLoaded->exists(runtime::Dynamic(name))) std::abort();
      }
    }
    WeekData::loadTheFirstEnabledMod();
    const std::string& mod = tempra::Paths::currentModDirectory;
    if (!mod.empty()) {
      if (!tempra::ContentFiles::allowed(mod)) std::abort();
      if (parts[2].find(mod + "|1") == std::string::npos) std::abort();
    }
  } catch (const runtime::Error&) {
  } catch (...) {
    std::abort();
  }
  tempra::Paths::currentModDirectory.clear();
  return 0;
}
