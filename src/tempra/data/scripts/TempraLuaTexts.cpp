// Script texts and the Lua functions that make, show and change any text of
// the gameplay state: the host's look-up of a text by name with them, so
// that the texts the scripts make stay in one place.

#include "flixel/text/FlxText.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/data/scripts/ModchartText.h"
#include "tempra/data/scripts/TempraLuaApi.h"
#include "tempra/data/scripts/TempraLuaObjects.h"
#include "runtime/Bind.h"
#include "runtime/Map.h"
#include "runtime/Reflect.h"
#include "flixel/group/FlxTypedGroup.h"
#include "tempra/data/scripts/Globals.h"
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

namespace {

using llua::LuaText;

flixel::text::FlxText* textOf(const LuaText& tag) {
  if (!tag) return nullptr;
  return TempraLua::getTextObject(*tag).as<flixel::text::FlxText>();
}

ModchartText* taggedText(const LuaText& tag) {
  states::PlayState* game = TempraLua::runningGame();
  if (!game || !game->modchartTexts || !tag) return nullptr;
  return game->modchartTexts->get(Dynamic(*tag)).as<ModchartText>();
}

}  // namespace

namespace lua_api {

void makeLuaText(TempraLua& self, LuaText tag, LuaText text, int32_t width, double x, double y) {
  states::PlayState* game = TempraLua::runningGame();
  if (!game || !game->modchartTexts) return;
  const std::string key = lua_objects::tagOf(tag);
  self.resetTextTag(key);
  auto made = runtime::make<ModchartText>(x, y, text.value_or(""), double(width));
  game->modchartTexts->set(Dynamic(key), Dynamic(static_cast<runtime::Object*>(made.get())));
}

void addLuaText(TempraLua&, LuaText tag) {
  ModchartText* text = taggedText(tag);
  if (!text || text->wasAdded) return;
  auto* screen = Globals::getInstance().as<flixel::group::FlxTypedGroup>();
  if (!screen) return;
  screen->add(text);
  text->wasAdded = true;
}

void removeLuaText(TempraLua&, LuaText tag, Dynamic destroy) {
  states::PlayState* game = TempraLua::runningGame();
  lua_objects::removeTagged<ModchartText>(game ? game->modchartTexts.get() : nullptr, tag,
                                          lua_objects::truth(destroy, true));
}

void setTextString(TempraLua&, LuaText tag, LuaText text) {
  if (auto* found = textOf(tag)) found->set_text(text.value_or("null"));
}

void setTextSize(TempraLua&, LuaText tag, int32_t size) {
  if (auto* found = textOf(tag)) found->set_size(size);
}

void setTextWidth(TempraLua&, LuaText tag, double width) {
  if (auto* found = textOf(tag)) found->set_fieldWidth(width);
}

void setTextBorder(TempraLua&, LuaText tag, int32_t size, LuaText color) {
  auto* found = textOf(tag);
  if (!found) return;
  found->set_borderSize(size);
  found->set_borderColor(TempraLua::colorFromText(color));
}

void setTextColor(TempraLua&, LuaText tag, LuaText color) {
  if (auto* found = textOf(tag)) found->set_color(TempraLua::colorFromText(color));
}

void setTextFont(TempraLua&, LuaText tag, LuaText newFont) {
  auto* found = textOf(tag);
  // A font name that would leave the content root sets nothing.
  if (!found || !ContentFiles::allowed(newFont.value_or(""))) return;
  found->set_font(Paths::font(newFont.value_or("null")));
}

void setTextItalic(TempraLua&, LuaText tag, bool italic) {
  if (auto* found = textOf(tag)) found->set_italic(italic);
}

void setTextAlignment(TempraLua&, LuaText tag, std::optional<LuaText> alignment) {
  auto* found = textOf(tag);
  if (!found) return;
  const std::string name = lua_objects::trimmedLower(alignment.value_or(LuaText("left")));
  found->set_alignment(name == "center" || name == "right" ? name : std::string("left"));
}

Dynamic getTextString(TempraLua&, LuaText tag) {
  auto* found = textOf(tag);
  return found ? Dynamic(found->get_text()) : Dynamic();
}

int32_t getTextSize(TempraLua&, LuaText tag) {
  auto* found = textOf(tag);
  return found ? found->get_size() : -1;
}

Dynamic getTextFont(TempraLua&, LuaText tag) {
  auto* found = textOf(tag);
  const std::optional<std::string> font = found ? found->get_font() : std::nullopt;
  return font ? Dynamic(*font) : Dynamic();
}

double getTextWidth(TempraLua&, LuaText tag) {
  auto* found = textOf(tag);
  return found ? found->get_fieldWidth() : 0;
}

}  // namespace lua_api

RUNTIME_REGISTER() {
  runtime::ClassBuilder<TempraLua>("tempra.data.scripts.TempraLua", "tempra.data.scripts.TempraScript")
      .staticMethod("getTextObject", &TempraLua::getTextObject);
}

}  // namespace tempra::data::scripts
