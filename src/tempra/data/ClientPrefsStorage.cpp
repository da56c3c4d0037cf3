// Moving the preferences between memory, the two save slots and the engine.
//
// A save file is outside input: a value of the wrong kind keeps the field's
// current value (with one warning naming the field) rather than leaving a
// field that later readers cannot use, and lists keep the length the game
// indexes them by.

#include <algorithm>
#include <cmath>
#include <optional>

#include "flixel/FlxG.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/util/FlxSave.h"
#include "flixel/util/_FlxSave/FlxSharedObject.h"
#include "runtime/Anon.h"
#include "runtime/Numbers.h"
#include "runtime/Utf16.h"
#include "tempra/backend/Init.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Controls.h"
#include "tempra/data/PrefField.h"
#include "tempra/data/SaveSlot.h"
#include "tempra/data/options/ApplyFramerate.h"
#include "tempra/data/options/OptionRanges.h"

namespace tempra::data {

using flixel::FlxG;
using flixel::input::keyboard::FlxKey;
using flixel::util::FlxColor;
using runtime::Array;
using runtime::Dynamic;
using runtime::Ref;
using runtime::StringMap;
using Kind = PrefField::Kind;

namespace {

const char* const kKeySlot = "controls_OSKV";
const char* const kKeySlotPath = "pebblewick42";

void warnIgnored(const std::string& field) {
  FlxG::log->warn(Dynamic("ClientPrefs: the saved \"" + field + "\" is not of its preference's kind; kept " +
                          "the current value"));
}

std::optional<bool> asBool(const Dynamic& v) {
  if (v.isBool()) return v.asBool();
  if (v.isNumber()) return v.asFloat() != 0;
  if (v.isNull()) return false;
  return std::nullopt;
}

std::optional<Dynamic> asNumber(const Dynamic& v, bool integral) {
  if (v.isNull()) return integral ? Dynamic(0) : Dynamic::rawFloat(0);
  if (!v.isNumber()) return std::nullopt;
  if (integral) return Dynamic(v.asInt());
  return Dynamic::rawFloat(v.asFloat());
}

// A list of Ints as long as `current`; missing places keep their current
// entries, extra ones are dropped.
std::optional<Ref<Array>> intList(const Dynamic& v, const Array& current) {
  Array* saved = v.asArray();
  if (!saved) return std::nullopt;
  auto out = runtime::makeArray();
  for (size_t i = 0; i < current.items.size(); ++i) {
    if (i >= saved->items.size()) {
      out->items.push_back(current.items[i]);
      continue;
    }
    const Dynamic& item = saved->items[i];
    if (!item.isNumber()) return std::nullopt;
    out->items.emplace_back(item.asInt());
  }
  return out;
}

std::optional<Ref<Array>> hsvList(const Dynamic& v, const Array& current) {
  Array* saved = v.asArray();
  if (!saved) return std::nullopt;
  auto out = runtime::makeArray();
  for (size_t i = 0; i < current.items.size(); ++i) {
    Array* fallback = current.items[i].asArray();
    if (i >= saved->items.size() || !fallback) {
      out->items.push_back(fallback ? Dynamic(fallback->copy()) : current.items[i]);
      continue;
    }
    auto row = intList(saved->items[i], *fallback);
    if (!row) return std::nullopt;
    out->items.emplace_back(*row);
  }
  return out;
}

std::optional<Ref<Array>> stringList(const Dynamic& v, const Array& current) {
  Array* saved = v.asArray();
  if (!saved) return std::nullopt;
  auto out = runtime::makeArray();
  for (const Dynamic& item : saved->items) {
    if (!item.isString()) return std::nullopt;
    out->items.push_back(item);
  }
  for (size_t i = out->items.size(); i < current.items.size(); ++i) out->items.push_back(current.items[i]);
  return out;
}

bool sameKind(const Dynamic& saved, const Dynamic& current) {
  if (current.isBool()) return saved.isBool();
  if (current.isNumber()) return saved.isNumber() && std::isfinite(saved.asFloat());
  if (current.isString()) return saved.isString();
  return true;
}

void warnDefault(const std::string& field) {
  FlxG::log->warn(Dynamic("ClientPrefs: the saved \"" + field +
                          "\" is not of its preference's kind; set back " + "to its default"));
}

// `whose` says where the value came from: "the saved " on loading, "" on
// saving what the game holds.
void warnBrought(const char* whose, const std::string& field, double was, double now) {
  FlxG::log->warn(Dynamic("ClientPrefs: " + std::string(whose) + "\"" + field + "\" (" +
                          runtime::num::formatFloat(was) + ") is outside its option's range; it is now " +
                          runtime::num::formatFloat(now)));
}

constexpr const char* kSaved = "the saved ";
constexpr const char* kHeld = "";

// Saved modifiers join the current ones; a known modifier of the wrong kind
// goes back to its built-in entry.
bool mergeSettings(const Dynamic& v, StringMap& current, const std::string& field) {
  if (v.isNull()) return true;
  auto* saved = v.as<StringMap>();
  if (!saved) return false;
  for (const auto& [key, value] : saved->entries) {
    auto it = current.entries.find(key);
    if (it != current.entries.end() && !sameKind(value, it->second)) {
      Dynamic builtIn = builtInGameplaySetting(key);
      current.entries[key] = builtIn.isNull() ? it->second : builtIn;
      warnDefault(field + "." + key);
      continue;
    }
    current.entries[key] = value;
  }
  return true;
}

// Brings a number into `range`, with one warning when it was outside (a
// value that is no number goes to the range's low end).
double bounded(const char* whose, const std::string& field, double value, options::OptionRange range) {
  const double now = std::isnan(value) ? range.min : std::clamp(value, range.min, range.max);
  if (!(now == value)) warnBrought(whose, field, value, now);
  return now;
}

// The modifiers that have a number row hold what that row could set.
void boundSettings(StringMap& settings, const char* whose) {
  const bool constant =
      runtime::utf16::toLowerCase(settings.get(Dynamic("scrolltype")).toString()) == "constant";
  const std::pair<const char*, options::OptionRange> rows[] = {
      {"scrollspeed",
       {options::kScrollSpeedRange.min,
        constant ? options::kConstantScrollSpeedMax : options::kScrollSpeedRange.max}},
      {"healthgain", options::kHealthGainRange},
      {"healthloss", options::kHealthLossRange},
  };
  for (const auto& [key, range] : rows) {
    auto it = settings.entries.find(key);
    if (it == settings.entries.end() || !it->second.isNumber()) continue;
    const double value = it->second.asFloat();
    const double now = bounded(whose, std::string("gameplaySettings.") + key, value, range);
    if (now != value) it->second = Dynamic::rawFloat(now);
  }
}

// [gradient colours, gradient visible, grid colours, UI colour].
std::optional<Ref<Array>> preset(const Dynamic& v) {
  Array* saved = v.asArray();
  if (!saved || saved->items.size() != 4 || !saved->items[1].isBool() || !saved->items[3].isNumber())
    return std::nullopt;
  Array pair;
  pair.items = {Dynamic(0), Dynamic(0)};
  auto gradient = intList(saved->items[0], pair);
  auto grid = intList(saved->items[2], pair);
  Array* g = saved->items[0].asArray();
  Array* b = saved->items[2].asArray();
  if (!gradient || !grid || g->items.size() != 2 || b->items.size() != 2) return std::nullopt;
  return runtime::makeArray(
      {Dynamic(*gradient), saved->items[1], Dynamic(*grid), Dynamic(saved->items[3].asInt())});
}

bool mergePresets(const Dynamic& v, StringMap& current, const std::string& field) {
  if (v.isNull()) return true;
  auto* saved = v.as<StringMap>();
  if (!saved) return false;
  bool allGood = true;
  for (const auto& [name, value] : saved->entries) {
    if (auto p = preset(value))
      current.entries[name] = Dynamic(*p);
    else
      allGood = false;
  }
  if (!allGood) warnIgnored(field);
  return true;
}

// Replaces the preference with the saved value; false when the value is of
// the wrong kind.
bool load(const PrefField& f, const Dynamic& v) {
  switch (f.kind) {
    case Kind::Bool: {
      auto b = asBool(v);
      if (b) *static_cast<bool*>(f.target) = *b;
      return b.has_value();
    }
    case Kind::Int:
    case Kind::Color: {
      auto n = asNumber(v, true);
      if (!n) return false;
      if (f.kind == Kind::Int)
        *static_cast<int32_t*>(f.target) = n->asInt();
      else
        *static_cast<FlxColor*>(f.target) = FlxColor(static_cast<uint32_t>(n->asInt()));
      return true;
    }
    case Kind::Float: {
      auto n = asNumber(v, false);
      if (n) *static_cast<double*>(f.target) = n->asFloat();
      return n.has_value();
    }
    case Kind::String:
      if (!v.isString()) return false;
      *static_cast<std::string*>(f.target) = v.toString();
      return true;
    case Kind::IntList:
    case Kind::HsvList:
    case Kind::StringList: {
      auto& target = *static_cast<Ref<Array>*>(f.target);
      Array empty;
      const Array& current = target ? *target : empty;
      auto list = f.kind == Kind::IntList   ? intList(v, current)
                  : f.kind == Kind::HsvList ? hsvList(v, current)
                                            : stringList(v, current);
      if (list) target = *list;
      return list.has_value();
    }
    case Kind::SettingsMap:
    case Kind::PresetMap: {
      auto& target = *static_cast<Ref<StringMap>*>(f.target);
      if (!target) target = runtime::make<StringMap>();
      return f.kind == Kind::SettingsMap ? mergeSettings(v, *target, f.name)
                                         : mergePresets(v, *target, f.name);
    }
  }
  return false;
}

runtime::Anon* mainData() { return FlxG::save ? FlxG::save->data.get() : nullptr; }

// A saved key list without the codes that are no key (the "no key" marker
// stays: it holds a binding's place).
std::optional<Ref<Array>> keyList(const Dynamic& v, bool& dropped) {
  Array* saved = v.asArray();
  if (!saved) return std::nullopt;
  auto out = runtime::makeArray();
  for (const Dynamic& key : saved->items) {
    const bool usable = key.isNumber() && std::isfinite(key.asFloat()) &&
                        (key.asInt() == FlxKey::NONE || FlxKey::toString(key.asInt()).has_value());
    if (usable)
      out->items.emplace_back(key.asInt());
    else
      dropped = true;
  }
  return out;
}

bool hasUsableKey(const Dynamic& keys) {
  Array* list = keys.asArray();
  if (!list) return false;
  for (const Dynamic& key : list->items)
    if (key.asInt() != FlxKey::NONE) return true;
  return false;
}

// The menus cannot be left without a way to confirm, go back or move: such
// an action left with no key gets its built-in keys again.
void keepMenuKeys(StringMap& binds) {
  for (const char* action : {"accept", "back", "pause", "ui_left", "ui_down", "ui_up", "ui_right"}) {
    if (hasUsableKey(binds.get(Dynamic(action)))) continue;
    binds.set(Dynamic(action), builtInKeyBind(action));
    FlxG::log->warn(Dynamic(std::string("ClientPrefs: the saved \"customControls.") + action +
                            "\" has no key; it has its default keys again"));
  }
}

// The bindings as a save may hold them: each action a list of key codes
// (codes that are no key left out), every action the game binds present,
// and the menus with a way to confirm, go back and move. Lists that were
// fine stay the same objects.
void holdBindings(StringMap& binds) {
  for (auto& [action, keys] : binds.entries) {
    bool dropped = false;
    if (auto list = keyList(keys, dropped)) {
      if (!dropped) continue;
      keys = Dynamic(*list);
      FlxG::log->warn(
          Dynamic("ClientPrefs: codes that are no key were left out of \"customControls." + action + "\""));
    } else {
      const Dynamic builtIn = builtInKeyBind(action);
      keys = builtIn.isNull() ? Dynamic(runtime::makeArray()) : builtIn;
      warnDefault("customControls." + action);
    }
  }
  // An action missing (a save from before it existed) gets its built-in keys.
  for (const std::string& action : builtInKeyActions())
    if (!binds.entries.count(action)) binds.entries[action] = builtInKeyBind(action);
  keepMenuKeys(binds);
}

// Binds the controls slot; every write of it keeps the bindings whole,
// whoever changed them.
void bindKeySlot(flixel::util::FlxSave& slot) {
  SaveSlot::bind(slot, kKeySlot, kKeySlotPath);
  if (!slot._sharedObject) return;
  slot._sharedObject->beforeWrite = [](runtime::Anon& data) {
    if (data.size() == 0) return;
    const runtime::Symbol field("customControls");
    StringMap* saved = data.get(field).as<StringMap>();
    if (!saved) {
      if (!ClientPrefs::keyBinds) ClientPrefs::keyBinds = ClientPrefs::copyKeyBinds(nullptr);
      saved = ClientPrefs::keyBinds.get();
      data.set(field, Dynamic(ClientPrefs::keyBinds));
    }
    holdBindings(*saved);
  };
}

// What a row could set, before it is written: a script may have put any
// value in a preference, and a save holds only what the options allow.
void holdToRows() {
  using C = ClientPrefs;
  C::framerate = int32_t(bounded(kHeld, "framerate", C::framerate, options::kFramerateRange));
  C::noteOffset = int32_t(bounded(kHeld, "noteOffset", C::noteOffset, options::kNoteOffsetRange));
  if (!C::gameplaySettings) C::gameplaySettings = runtime::make<StringMap>();
  for (auto& [key, value] : C::gameplaySettings->entries) {
    const Dynamic builtIn = builtInGameplaySetting(key);
    if (builtIn.isNull() || sameKind(value, builtIn)) continue;
    value = builtIn;
    FlxG::log->warn(Dynamic("ClientPrefs: \"gameplaySettings." + key +
                            "\" is not of its preference's kind; set back to its default"));
  }
  boundSettings(*C::gameplaySettings, kHeld);
  for (const PrefField& f : persistedPrefs()) {
    if (f.kind != Kind::Float || std::isfinite(*static_cast<double*>(f.target))) continue;
    load(f, builtInPref(f));
    FlxG::log->warn(Dynamic("ClientPrefs: \"" + std::string(f.name) + "\" is no number; set back to its default"));
  }
}

// True when the slot held saved bindings.
bool loadKeyBinds() {
  auto slot = runtime::make<flixel::util::FlxSave>();
  bindKeySlot(*slot);
  Dynamic saved = slot->data ? slot->data->get(runtime::Symbol("customControls")) : Dynamic();
  slot->destroy();
  if (saved.isNull()) return false;
  auto* map = saved.as<StringMap>();
  if (!map) {
    warnIgnored("customControls");
    return false;
  }
  if (!ClientPrefs::keyBinds) ClientPrefs::keyBinds = runtime::make<StringMap>();
  for (const auto& [action, keys] : map->entries) {
    bool dropped = false;
    if (auto list = keyList(keys, dropped)) {
      ClientPrefs::keyBinds->entries[action] = Dynamic(*list);
      if (dropped)
        FlxG::log->warn(
            Dynamic("ClientPrefs: codes that are no key were left out of the saved \"customControls." +
                    action + "\""));
    } else {
      warnIgnored("customControls." + action);
    }
  }
  keepMenuKeys(*ClientPrefs::keyBinds);
  return true;
}

// A first start takes its frame rate from the display.
void pickFramerate(bool saved) {
  if (saved) return;
  double rate = ClientPrefs::displayRefreshRate ? ClientPrefs::displayRefreshRate() : 60.0;
  if (!std::isfinite(rate)) rate = 60;
  ClientPrefs::framerate = static_cast<int32_t>(std::clamp(rate, 60.0, 240.0));
}

void applySound(const runtime::Anon* data) {
  if (!data || !FlxG::sound) return;
  Dynamic volume = data->get(runtime::Symbol("volume"));
  if (volume.isBool() || (volume.isNumber() && std::isfinite(volume.asFloat())))
    FlxG::sound->set_volume(volume.asFloat());
  Dynamic muted = data->get(runtime::Symbol("mute"));
  if (!muted.isNull())
    if (auto b = asBool(muted)) FlxG::sound->muted = *b;
}

std::vector<int32_t> keysOf(const char* action) {
  Ref<Array> list = ClientPrefs::copyKey(
      ClientPrefs::keyBinds ? Ref<Array>(ClientPrefs::keyBinds->get(action).asArray()) : Ref<Array>());
  std::vector<int32_t> keys;
  for (const Dynamic& key : list->items) keys.push_back(key.asInt());
  return keys;
}

}  // namespace

void applyFramerate() {
  if (ClientPrefs::framerate > FlxG::drawFramerate) {
    FlxG::set_updateFramerate(ClientPrefs::framerate);
    FlxG::set_drawFramerate(ClientPrefs::framerate);
  } else {
    FlxG::set_drawFramerate(ClientPrefs::framerate);
    FlxG::set_updateFramerate(ClientPrefs::framerate);
  }
}

void ClientPrefs::loadPrefs() {
  runtime::Anon* data = mainData();
  auto fields = persistedPrefs();
  bool framerateSaved = false;
  for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
    runtime::Symbol name(it->name);
    if (!data || !data->has(name)) continue;
    Dynamic saved = data->get(name);
    if (it->target == &framerate) {
      // No frame rate, or one the engine cannot run at, counts as unsaved.
      if (!saved.isNull() && !saved.isNumber()) warnIgnored(it->name);
      if (!saved.isNumber() || saved.asInt() <= 0) continue;
      framerateSaved = true;
    }
    if (load(*it, saved)) continue;
    const Dynamic builtIn = builtInPref(*it);
    if (builtIn.isNull()) {
      warnIgnored(it->name);
      continue;
    }
    load(*it, builtIn);
    warnDefault(it->name);
  }
  if (gameplaySettings) boundSettings(*gameplaySettings, kSaved);
  if (framerateSaved) framerate = int32_t(bounded(kSaved, "framerate", framerate, options::kFramerateRange));
  if (data && data->has(runtime::Symbol("noteOffset")))
    noteOffset = int32_t(bounded(kSaved, "noteOffset", noteOffset, options::kNoteOffsetRange));
  applySound(data);
  pickFramerate(framerateSaved);
  applyFramerate();
  if (loadKeyBinds()) reloadControls();
}

void ClientPrefs::saveSettings() {
  holdToRows();
  if (runtime::Anon* data = mainData()) {
    auto fields = persistedPrefs();
    for (auto it = fields.rbegin(); it != fields.rend(); ++it)
      data->set(runtime::Symbol(it->name), prefValue(*it));
    FlxG::save->flush();
  } else {
    FlxG::log->error(Dynamic("ClientPrefs: the main save slot is not bound; the preferences were not saved"));
  }
  auto slot = runtime::make<flixel::util::FlxSave>();
  bindKeySlot(*slot);
  if (!keyBinds) keyBinds = copyKeyBinds(nullptr);
  if (slot->data) slot->data->set(runtime::Symbol("customControls"), Dynamic(keyBinds));
  slot->flush();
  slot->destroy();
}

void ClientPrefs::reloadControls() {
  if (backend::PlayerSettings::player1)
    backend::PlayerSettings::player1->controls->setKeyboardScheme(KeyboardScheme::solo(), true);
  backend::Init::muteKeys = keysOf("volume_mute");
  backend::Init::volumeDownKeys = keysOf("volume_down");
  backend::Init::volumeUpKeys = keysOf("volume_up");
  if (!FlxG::sound) return;
  FlxG::sound->muteKeys = backend::Init::muteKeys;
  FlxG::sound->volumeDownKeys = backend::Init::volumeDownKeys;
  FlxG::sound->volumeUpKeys = backend::Init::volumeUpKeys;
}

}  // namespace tempra::data
