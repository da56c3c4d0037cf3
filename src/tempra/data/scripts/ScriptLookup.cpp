/*
 * Locating a script and starting it are two separate steps here. The search asks the HScript
 * host's path lookup first, then optionally an asset library's text, then the Lua places, and its
 * answer is plain data: a kind, a path and perhaps the text. Nothing runs until that answer is
 * passed to open, which picks the host class by kind.
 */
#include "tempra/data/scripts/ScriptLookup.h"

#include <vector>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/data/scripts/TempraIris.h"
#include "tempra/data/scripts/TempraLua.h"

namespace tempra::data::scripts {

using flixel::system::frontEnds::FlxAssetType;

namespace {

bool libraryHas(const std::string& id) {
  auto& assets = flixel::FlxG::assets;
  return assets && assets->exists && assets->exists(id, FlxAssetType::TEXT);
}

FoundScript luaFile(const std::string& base) {
  const std::string key = base + ".lua";
  std::vector<std::string> places;
  // An empty mod name would make a path starting with a slash, so that place is left out.
  // Otherwise the active mod's copy wins over the mod root's.
  if (!Paths::currentModDirectory.empty())
    places.push_back(Paths::mods(Paths::currentModDirectory + "/" + key));
  places.push_back(Paths::mods(key));
  for (const std::string& place : places)
    if (ContentFiles::exists(place)) return {FoundScript::Kind::LuaFile, place, {}};
  const std::string asset = Paths::getPath(key, std::string("TEXT"));
  if (libraryHas(asset)) return {FoundScript::Kind::LuaFile, asset, {}};
  return {};
}

}  // namespace

FoundScript ScriptLookup::find(const std::string& base, bool libraryText) {
  const std::string path = TempraIris::getPath(base);
  // getPath hands the base back unchanged when it finds nothing, so only this test shows a real
  // hit.
  if (ContentFiles::exists(path)) return {FoundScript::Kind::HScriptFile, path, {}};
  if (libraryText && libraryHas(path))
    if (auto text = flixel::FlxG::assets->getTextUnsafe(path))
      return {FoundScript::Kind::HScriptText, path, *text};
  return luaFile(base);
}

runtime::Ref<TempraScript> ScriptLookup::open(const FoundScript& found) {
  switch (found.kind) {
    case FoundScript::Kind::HScriptFile:
      return TempraIris::fromFile(found.path);
    case FoundScript::Kind::HScriptText:
      return TempraIris::fromString(found.text);
    case FoundScript::Kind::LuaFile:
      return runtime::make<TempraLua>(found.path);
    case FoundScript::Kind::None:
      break;
  }
  return nullptr;
}

}  // namespace tempra::data::scripts
