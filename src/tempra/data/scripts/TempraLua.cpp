#include "tempra/data/scripts/TempraLua.h"

#include "flixel/FlxSprite.h"
#include "runtime/Bind.h"
#include "runtime/Map.h"
#include "runtime/Reflect.h"
#include "runtime/Trace.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/states/PlayState.h"

namespace tempra::data::scripts {

namespace {

runtime::Dynamic step(const runtime::Dynamic& holder, const std::string& name) {
  if (auto* map = holder.as<runtime::MapObject>()) return map->get(runtime::Dynamic(name));
  return runtime::Reflect::getProperty(holder, runtime::Symbol(name));
}

}  // namespace

void TempraLua::construct(const std::string& path, const std::optional<std::string>& name) {
  scriptType = "lua";
  scriptName = name.value_or(path);
  RUNTIME_TRACE(runtime::Dynamic("Error on lua script! " + path + ": Lua scripts are not run by this build"));
}

runtime::Dynamic TempraLua::call(const std::string&, runtime::Array*) { return Globals::Function_Continue; }

runtime::Dynamic TempraLua::getPropertyLoopThingWhatever(const std::vector<std::string>& path, bool checkForTextsToo,
                                                         bool getProperty) {
  if (path.empty()) return {};
  states::PlayState* screen = states::PlayState::instance.get();
  runtime::Dynamic current;
  if (flixel::FlxSprite* tagged = screen ? screen->getLuaObject(path[0], checkForTextsToo) : nullptr)
    current = runtime::Dynamic(static_cast<runtime::Object*>(tagged));
  else if (screen)
    current = step(runtime::Dynamic(static_cast<runtime::Object*>(screen)), path[0]);
  const size_t end = getProperty ? path.size() - 1 : path.size();
  for (size_t i = 1; i < end && !current.isNull(); ++i) current = step(current, path[i]);
  return current;
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<TempraLua>("tempra.data.scripts.TempraLua", "tempra.data.scripts.TempraScript")
      .constructor<std::string, std::optional<std::string>>({runtime::Dynamic()})
      .staticMethod("getPropertyLoopThingWhatever", &TempraLua::getPropertyLoopThingWhatever,
                    {runtime::Dynamic(true), runtime::Dynamic(true)});
}

}  // namespace tempra::data::scripts
