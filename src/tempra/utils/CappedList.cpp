/*
 * Bounds a list by returning it unchanged when it fits, or else a new array of its leading
 * entries, leaving the source as it was.
 */
#include "tempra/utils/CappedList.h"

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"

namespace tempra::utils {

runtime::Ref<runtime::Array> cappedList(runtime::Array* list, size_t max, const std::string& owner,
                                        const char* entries) {
  // A null list comes back as null without a warning, and a list of exactly `max` entries is not
  // cut.
  if (!list || list->items.size() <= max) return runtime::Ref<runtime::Array>(list);
  if (flixel::FlxG::log)
    flixel::FlxG::log->warn(runtime::Dynamic("The " + owner + " lists " + std::to_string(list->items.size()) + " " +
                                             entries + "; only the first " + std::to_string(max) + " are read."));
  auto kept = runtime::makeArray();
  kept->items.assign(list->items.begin(), list->items.begin() + std::ptrdiff_t(max));
  return kept;
}

}  // namespace tempra::utils
