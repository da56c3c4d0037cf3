/*
 * Turns asset types into their lower-case and upper-case names by table lookup.
 */
#include "flixel/system/frontEnds/FlxAssetType.h"

#include "runtime/Bind.h"

namespace flixel::system::frontEnds {

namespace {
// Indexed by the enum's value, so both tables must follow its order: IMAGE is 2.
const char* const kNames[] = {"binary", "font", "image", "sound", "text"};
const char* const kPlatformNames[] = {"BINARY", "FONT", "IMAGE", "SOUND", "TEXT"};
}  // namespace

std::string assetTypeName(FlxAssetType type) { return kNames[int(type)]; }

std::optional<std::string> toOpenFlType(std::optional<FlxAssetType> type) {
  if (!type) return std::nullopt;
  return kPlatformNames[int(*type)];
}

}  // namespace flixel::system::frontEnds
