// Save files of Lua scripts, kept by name in the running song, and the
// files and images scripts read or keep in the cache.

#include <string>

#include "flixel/graphics/FlxGraphic.h"
#include "flixel/util/FlxSave.h"
#include "runtime/Anon.h"
#include "runtime/Map.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/data/scripts/TempraLua.h"
#include "tempra/data/scripts/TempraLuaApi.h"
#include "tempra/states/PlayState.h"

namespace tempra::data::scripts::lua_api {

using flixel::util::FlxSave;

namespace {

constexpr const char* kSaveFolder = "zadiruvevuredev";

runtime::StringMap* saves() {
  states::PlayState* game = TempraLua::runningGame();
  return game ? game->modchartSaves.get() : nullptr;
}

// The save of that name, or none after telling the script (in debug mode)
// so.
FlxSave* saveOrTell(TempraLua& self, const std::string& name) {
  runtime::StringMap* all = saves();
  FlxSave* save = all ? all->get(Dynamic(name)).as<FlxSave>() : nullptr;
  if (!save) self.luaTrace("Save file not initialized: " + name);
  return save;
}

}  // namespace

void initSaveData(TempraLua& self, LuaText name, LuaText folder) {
  runtime::StringMap* all = saves();
  if (!all) return;
  const std::string key = name.value_or("null");
  if (all->exists(Dynamic(key))) {
    self.luaTrace("Save file already initialized: " + key);
    return;
  }
  // The slot's file lies under the save folder by the same rule as every
  // read of content: outside it nothing is bound, read or written.
  const std::string place = folder.value_or(kSaveFolder);
  if (!ContentFiles::allowed(key) || !ContentFiles::allowed(place)) return;
  // The player's preferences, scores and key bindings are no script's,
  // under whatever name and folder it finds them: nothing is bound, so the
  // name stays uninitialized.
  if (FlxSave::isGameSlot(key, Dynamic(place))) {
    self.luaTrace("The save \"" + key + "\" in \"" + place + "\" is one of the game's own: a script cannot use it",
                  true);
    return;
  }
  auto save = runtime::make<FlxSave>();
  save->bind(key, Dynamic(place));
  all->set(Dynamic(key), Dynamic(static_cast<runtime::Object*>(save.get())));
}

void flushSaveData(TempraLua& self, LuaText name) {
  if (FlxSave* save = saveOrTell(self, name.value_or("null"))) save->flush();
}

Dynamic getDataFromSave(TempraLua& self, LuaText name, LuaText field) {
  FlxSave* save = saveOrTell(self, name.value_or("null"));
  if (!save || !save->data) return {};
  return save->data->get(runtime::Symbol(field.value_or("null")));
}

void setDataFromSave(TempraLua& self, LuaText name, LuaText field, Dynamic value) {
  FlxSave* save = saveOrTell(self, name.value_or("null"));
  if (!save) return;
  if (!save->data) save->data = runtime::makeAnon({});
  save->data->set(runtime::Symbol(field.value_or("null")), std::move(value));
}

Dynamic getTextFromFile(TempraLua&, LuaText path, bool ignoreModFolders) {
  const std::string key = path.value_or("null");
  if (!ContentFiles::allowed(key)) return {};
  const Paths::Text text = Paths::getTextFromFile(key, ignoreModFolders);
  return text ? Dynamic(*text) : Dynamic();
}

void precacheImage(TempraLua&, LuaText name) {
  const std::string key = name.value_or("null");
  if (ContentFiles::allowed(key)) Paths::returnGraphic(key);
}

bool clearUnusedMemory(TempraLua&) {
  Paths::clearUnusedMemory();
  return true;
}

}  // namespace tempra::data::scripts::lua_api
