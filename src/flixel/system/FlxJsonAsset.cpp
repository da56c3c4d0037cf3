/*
 * Turns JSON text, an asset path or already parsed data into one dynamic value, using the runtime
 * parser or the asset front end.
 */
#include "flixel/system/FlxJsonAsset.h"

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "runtime/Bind.h"
#include "runtime/Json.h"
#include "runtime/StaticsBuilder.h"

namespace flixel::system {

runtime::Dynamic FlxJsonAsset::fromDataString(const std::string& text) { return runtime::json::parse(text); }

runtime::Dynamic FlxJsonAsset::fromPath(const std::string& path) { return FlxG::assets->getJsonUnsafe(path); }

runtime::Dynamic FlxJsonAsset::getData(const runtime::Dynamic& asset) {
  if (!asset.isString()) return asset;
  std::string text = asset.toString();
  // The ID test wins over parsing, so an asset named "12" is loaded rather than read as the number
  // 12.
  if (FlxG::assets->exists(text, std::nullopt)) return FlxG::assets->getJsonUnsafe(text);
  return runtime::json::parse(text);
}

RUNTIME_REGISTER() {
  runtime::StaticsBuilder("flixel.system.FlxJsonAsset")
      .staticMethod("fromDataString", &FlxJsonAsset::fromDataString)
      .staticMethod("fromPath", &FlxJsonAsset::fromPath)
      .staticMethod("getData", &FlxJsonAsset::getData);
}

}  // namespace flixel::system
