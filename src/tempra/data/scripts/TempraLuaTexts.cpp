// The Lua host's look-up of a script text by name, apart from the host so
// that the texts the scripts make stay in one place.

#include "flixel/text/FlxText.h"
#include "runtime/Bind.h"
#include "runtime/Map.h"
#include "runtime/Reflect.h"
#include "tempra/data/scripts/TempraLua.h"
#include "tempra/states/PlayState.h"

namespace tempra::data::scripts {

using runtime::Dynamic;

// The running gameplay state's text tagged `name`, else its property of that
// name when that holds a text; null otherwise.
Dynamic TempraLua::getTextObject(const std::string& name) {
  states::PlayState* game = states::PlayState::instance.get();
  // Scripts ask from their hooks, which also run outside a song (a menu's
  // script, a host built by hand): there is simply no text then.
  if (!game) return {};
  const Dynamic key(name);
  const Dynamic found = game->modchartTexts && game->modchartTexts->exists(key)
                            ? game->modchartTexts->get(key)
                            : runtime::Reflect::getProperty(Dynamic(static_cast<runtime::Object*>(game)),
                                                            runtime::Symbol(name));
  auto* text = found.as<flixel::text::FlxText>();
  return text ? Dynamic(static_cast<runtime::Object*>(text)) : Dynamic();
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<TempraLua>("tempra.data.scripts.TempraLua", "tempra.data.scripts.TempraScript")
      .staticMethod("getTextObject", &TempraLua::getTextObject);
}

}  // namespace tempra::data::scripts
