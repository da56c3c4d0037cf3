#pragma once
// The kinds of asset the asset front end serves; each value's text is the
// one messages name ("image", "text", ...).

#include <optional>
#include <string>

namespace flixel::system::frontEnds {

enum class FlxAssetType { BINARY, FONT, IMAGE, SOUND, TEXT };

std::string assetTypeName(FlxAssetType type);
// The registry's upper-case type name; none for no type.
std::optional<std::string> toOpenFlType(std::optional<FlxAssetType> type);

}  // namespace flixel::system::frontEnds
