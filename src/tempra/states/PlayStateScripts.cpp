// The gameplay state's side of its mod scripts: calling many scripts and
// combining their answers, publishing variables, registering hosts, the
// on-screen script output and the helpers scripts reach by name.

#include <algorithm>
#include <exception>
#include <memory>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/group/FlxTypedSpriteGroup.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "runtime/Reflect.h"
#include "runtime/Trace.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/data/Controls.h"
#include "tempra/data/scripts/DebugLuaText.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/data/scripts/ScriptStarts.h"
#include "tempra/data/scripts/TempraIris.h"
#include "tempra/data/scripts/TempraLua.h"
#include "tempra/huds/BaseHUD.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/Stage.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/states/PlayState.h"

namespace tempra::states {

using data::scripts::Globals;
using runtime::Dynamic;
using runtime::makeArray;
using runtime::Ref;

namespace {

void warn(const std::string& text) {
  if (flixel::FlxG::log) flixel::FlxG::log->warn(Dynamic(text));
}

void trace(const std::string& text) { runtime::Trace::trace(Dynamic(text)); }

// The host an item is, told by its registered class where that is one of
// the hosts' own: every hook asks every host, and a dynamic cast per host
// costs more than the walk's other steps together.
data::scripts::TempraScript* scriptOf(const Dynamic& item) {
  runtime::Object* object = item.asObject();
  if (!object) return nullptr;
  const runtime::ClassInfo* cls = object->getClass();
  if (cls && (cls == data::scripts::TempraIris::staticClassSlot() || cls == data::scripts::TempraLua::staticClassSlot() ||
              cls == data::scripts::TempraScript::staticClassSlot()))
    return static_cast<data::scripts::TempraScript*>(object);
  return dynamic_cast<data::scripts::TempraScript*>(object);
}

// Answers are nearly always Ints, which compare as Ints under the value
// rules too.
bool same(const Dynamic& a, const Dynamic& b) {
  if (a.isInt() && b.isInt()) return a.asInt() == b.asInt();
  return a == b;
}

// An item that is no host of ours is a script object all the same, asked
// by name.
std::string nameOfOther(const Dynamic& item) {
  return runtime::Reflect::getProperty(item, runtime::Symbol("scriptName")).toString();
}

Dynamic callOther(const Dynamic& item, const std::string& event, runtime::Array* args) {
  const Dynamic arguments[] = {Dynamic(event), args ? Dynamic(Ref<runtime::Array>(args)) : Dynamic()};
  return runtime::Reflect::call(item, runtime::Symbol("call"), runtime::Args(arguments, 2));
}

bool listed(const runtime::Array* names, const std::string& name) {
  if (!names) return false;
  for (const Dynamic& n : names->items)
    if (n.isString() && n.stringRef() == name) return true;
  return false;
}

bool holds(const std::vector<Dynamic>& list, const Dynamic& item) {
  for (const Dynamic& d : list)
    if (d.asObject() == item.asObject()) return true;
  return false;
}

// The same objects (or nulls) at the same places: anything else is copied
// again.
bool sameItems(const std::vector<Dynamic>& kept, const std::vector<Dynamic>& now) {
  if (kept.size() != now.size()) return false;
  for (const Dynamic *a = kept.data(), *b = now.data(), *end = a + kept.size(); a != end; ++a, ++b) {
    const bool match = a->isObject() && b->isObject() ? a->asObject() == b->asObject() : a->isNull() && b->isNull();
    if (!match) return false;
  }
  return true;
}

size_t walkDepth = 0;

struct DepthGuard {
  DepthGuard() { ++walkDepth; }
  ~DepthGuard() { --walkDepth; }
};

// Calls through the state under way. Hosts closed by their scripts are
// stopped once the outermost one is over, when no list of hosts is being
// walked.
size_t callDepth = 0;

struct CallGuard {
  explicit CallGuard(PlayState& state) : state(state) { ++callDepth; }
  ~CallGuard() {
    // Asked in the cheapest order: nearly every call closes nothing.
    if (--callDepth == 0 && state.closeLuas && !state.closeLuas->items.empty() &&
        std::uncaught_exceptions() == 0)
      state.stopClosedLuas();
  }
  PlayState& state;
};

// A type or event script hears only the calls made to it by name.
bool isTypeScriptName(const PlayState& state, const std::string& name) {
  return (state.notetypeScripts && !state.notetypeScripts->entries.empty() &&
          state.notetypeScripts->entries.count(name)) ||
         (state.eventScripts && !state.eventScripts->entries.empty() && state.eventScripts->entries.count(name));
}

// One walk's hook, its rules and the answer it has so far. A host of ours
// is called straight from the loop; an item of another kind is asked its
// name and its call through reflection.
struct Walk {
  PlayState& state;
  const std::string& event;
  runtime::Array* args;
  runtime::Array* exclusions;
  bool skipTypes;
  bool ignoreStops;
  Dynamic result = Globals::Function_Continue;

  // False once a halt ends the walk. Without exclusions and with type
  // scripts passed over, as nearly every hook is called, only a type
  // script's name passes a host over.
  template <bool kTypesOnly = false>
  bool offer(const Dynamic& item, data::scripts::TempraScript* script) {
    if (!script) return item.isNull() || offerOther(item);
    const bool passed = kTypesOnly ? isTypeScriptName(state, script->scriptName) : skipped(script->scriptName);
    return passed || take(script->call(event, args));
  }

  template <bool kTypesOnly>
  void over(const ScriptWalkList& list);

  bool skipped(const std::string& name) const {
    return listed(exclusions, name) || (skipTypes && isTypeScriptName(state, name));
  }

  bool offerOther(const Dynamic& item) { return skipped(nameOfOther(item)) || take(callOther(item, event, args)); }

  // Keeps an answer; false when it is a halt that ends the walk.
  bool take(Dynamic answer) {
    if (same(answer, Globals::Function_Halt)) return ignoreStops;
    if (!answer.isNull() && !same(answer, Globals::Function_Continue)) result = std::move(answer);
    return true;
  }

  Dynamic answer() const { return result.isNull() ? Globals::Function_Continue : result; }
};

}  // namespace

// Nested walks each take their own default list, kept for reuse so a warm
// call allocates nothing. Beside the list the walk keeps the host each item
// is: while the list holds its items no other object can take their place,
// so a list whose items are the very ones of the running scripts again is
// reused as it is, without copying it or finding its hosts again. Nothing
// outside the walk ever sees the list.
struct ScriptWalkList {
  std::vector<Dynamic> items;
  std::vector<data::scripts::TempraScript*> hosts;
  // Whether `items` is `funkyScripts` alone, item for item.
  bool running = false;
};

namespace {

template <bool kTypesOnly>
void Walk::over(const ScriptWalkList& list) {
  const Dynamic* items = list.items.data();
  using Host = data::scripts::TempraScript* const;
  Host* first = list.hosts.data();
  for (Host *host = first, *end = first + list.hosts.size(); host != end; ++host)
    if (!offer<kTypesOnly>(items[host - first], *host)) return;
}

// Each depth's list stays where it is while a nested walk adds a deeper
// one. Made on first use, so it goes at exit before what the hosts it
// still holds may need when they go.
std::vector<std::unique_ptr<ScriptWalkList>>& defaultLists() {
  static std::vector<std::unique_ptr<ScriptWalkList>> lists;
  return lists;
}

}  // namespace

const ScriptWalkList& PlayState::defaultScripts() const {
  std::vector<std::unique_ptr<ScriptWalkList>>& lists = defaultLists();
  if (lists.size() <= walkDepth) lists.push_back(std::make_unique<ScriptWalkList>());
  ScriptWalkList& entry = *lists[walkDepth];
  std::vector<Dynamic>& items = entry.items;
  const bool eventsToo = eventScripts && !eventScripts->entries.empty();
  // Every hook of every frame walks the same scripts as the one before.
  if (!eventsToo && entry.running && funkyScripts && sameItems(items, funkyScripts->items)) return entry;
  entry.running = false;
  items.clear();
  // An event script is registered among the running scripts too: it hears
  // each hook once, at its first place.
  if (funkyScripts) items.insert(items.end(), funkyScripts->items.begin(), funkyScripts->items.end());
  if (eventsToo) {
    auto add = [&](const Dynamic& script) {
      if (!holds(items, script)) items.push_back(script);
    };
    for (const std::string& name : eventOrder_)
      if (auto found = eventScripts->entries.find(name); found != eventScripts->entries.end()) add(found->second);
    // Entries a script put in the map itself follow, in the map's order.
    for (const auto& [name, script] : eventScripts->entries)
      if (std::find(eventOrder_.begin(), eventOrder_.end(), name) == eventOrder_.end()) add(script);
  }
  entry.hosts.clear();
  for (const Dynamic& item : items) entry.hosts.push_back(scriptOf(item));
  entry.running = !eventsToo && static_cast<bool>(funkyScripts);
  return entry;
}

Dynamic PlayState::callOnScripts(const std::string& event, runtime::Array* args, bool ignoreStops,
                                 runtime::Array* exclusions, runtime::Array* scriptArray,
                                 std::optional<bool> skipTypeScripts) {
  const CallGuard call(*this);
  Walk walk{*this, event, args, exclusions, skipTypeScripts.value_or(true), ignoreStops};
  if (!scriptArray) {
    // The default list is this walk's own: nothing changes it while the
    // walk runs (a nested walk takes the next depth's), so its items are
    // read in place and its hosts were found when it was made.
    const ScriptWalkList& list = defaultScripts();
    const DepthGuard nested;
    if (!exclusions && walk.skipTypes) walk.over<true>(list);
    else walk.over<false>(list);
  } else {
    // A list given by the caller may change under the walk, so each item
    // is copied first.
    const Ref<runtime::Array> list(scriptArray);
    for (size_t i = 0; i < list->items.size(); ++i) {
      const Dynamic item = list->items[i];
      if (!walk.offer(item, scriptOf(item))) break;
    }
  }
  return walk.answer();
}

Dynamic PlayState::callOnLuas(const std::string& event, runtime::Array* args, bool ignoreStops,
                              runtime::Array* exclusions) {
  return callOnScripts(event, args, ignoreStops, exclusions, luaArray ? luaArray.get() : makeArray().get());
}

Dynamic PlayState::callOnHScripts(const std::string& event, runtime::Array* args, bool ignoreStops,
                                  runtime::Array* exclusions) {
  return callOnScripts(event, args, ignoreStops, exclusions, hscriptArray ? hscriptArray.get() : makeArray().get());
}

Dynamic PlayState::callScript(const Dynamic& script, const std::string& event, runtime::Array* args) {
  auto none = makeArray();
  if (script.as<data::scripts::TempraScript>()) {
    auto one = makeArray({script});
    return callOnScripts(event, args, true, none.get(), one.get(), false);
  }
  if (runtime::Array* list = script.asArray()) return callOnScripts(event, args, true, none.get(), list, false);
  if (script.isString()) {
    auto named = makeArray();
    if (funkyScripts)
      for (const Dynamic& s : funkyScripts->items)
        if (auto* host = s.as<data::scripts::TempraScript>(); host && host->scriptName == script.stringRef())
          named->items.push_back(s);
    return callOnScripts(event, args, true, none.get(), named.get(), false);
  }
  return Globals::Function_Continue;
}

void PlayState::firstNotePush(const std::string& type) {
  if (!notetypeScripts || !notetypeScripts->entries.count(type)) return;
  auto noArgs = makeArray();
  callScript(notetypeScripts->entries[type], "onLoad", noArgs.get());
}

void PlayState::setOnScripts(const std::string& variable, const Dynamic& value, runtime::Array* scriptArray) {
  Ref<runtime::Array> list(scriptArray ? scriptArray : funkyScripts.get());
  if (!list) return;
  for (size_t i = 0; i < list->items.size(); ++i) {
    const Dynamic item = list->items[i];
    if (auto* script = scriptOf(item)) {
      script->set(variable, value);
    } else if (!item.isNull()) {
      const Dynamic arguments[] = {Dynamic(variable), value};
      runtime::Reflect::call(item, runtime::Symbol("set"), runtime::Args(arguments, 2));
    }
  }
}

void PlayState::setOnLuas(const std::string& variable, const Dynamic& value) {
  if (luaArray) setOnScripts(variable, value, luaArray.get());
}

void PlayState::setOnHScripts(const std::string& variable, const Dynamic& value) {
  if (hscriptArray) setOnScripts(variable, value, hscriptArray.get());
}

void PlayState::hscriptSetDefault(const std::string& variable, const Dynamic& value) {
  data::scripts::TempraIris::defaultVars->set(Dynamic(variable), value);
  setOnHScripts(variable, value);
}

Ref<data::scripts::TempraIris> PlayState::initTempraIris(const std::string& path, const Dynamic&) {
  const auto refused = [this](const std::string& error) {
    addTextToDebug(error, 0xFFFF0000u);
    if (flixel::FlxG::log) flixel::FlxG::log->error(Dynamic(error));
  };
  if (!data::scripts::mayStartScript(*this, path, refused)) return nullptr;
  // Its file's own code may start scripts too, before "onCreate" does.
  const data::scripts::ScriptStart started(path);
  Ref<data::scripts::TempraIris> script = data::scripts::TempraIris::fromFile(path);
  if (!script) return nullptr;
  if (!script->parsingException.isNull()) {
    script->stop();
    return nullptr;
  }
  trace("script " + path + " initiated.");
  script->call("onCreate");
  hscriptArray->items.emplace_back(script);
  funkyScripts->items.emplace_back(script);
  return script;
}

void PlayState::startCharacterScripts(const Dynamic&, objects::Character* character) {
  if (!character) return;
  const Dynamic found = runtime::Reflect::getProperty(Dynamic(character), runtime::Symbol("curCharacterScript"));
  auto* script = found.as<data::scripts::TempraScript>();
  if (!script) return;
  if (script->scriptType == "hscript")
    hscriptArray->items.push_back(found);
  else if (script->scriptType == "lua")
    luaArray->items.push_back(found);
  funkyScripts->items.push_back(found);
  trace(script->scriptName);
}

void PlayState::removeLua(Script* script) {
  if (!luaArray || preventLuaRemove) return;
  auto& items = luaArray->items;
  auto it = std::find_if(items.begin(), items.end(), [script](const Dynamic& d) { return d.asObject() == script; });
  if (it != items.end()) items.erase(it);
}

void PlayState::stopClosedLuas() {
  if (!closeLuas || closeLuas->items.empty()) return;
  std::vector<Dynamic> queued = std::move(closeLuas->items);
  closeLuas->items.clear();
  for (Dynamic& item : queued) {
    auto* host = item.as<data::scripts::TempraLua>();
    if (!host) continue;
    const Ref<llua::LuaState> lua = host->get_lua();
    if (lua && lua->inCall()) {
      closeLuas->items.push_back(std::move(item));
      continue;
    }
    host->stop();
    for (ArrayRef* list : {&luaArray, &funkyScripts})
      if (*list) std::erase_if((*list)->items, [host](const Dynamic& d) { return d.asObject() == host; });
  }
}

void PlayState::addTextToDebug(const std::string& text, std::optional<uint32_t> color) {
  using data::scripts::DebugLuaText;
  if (!luaDebugGroup) {
    luaDebugGroup = runtime::make<flixel::group::FlxTypedGroup>();
    if (camOther) {
      const flixel::CameraList cams{camOther};
      luaDebugGroup->set_cameras(&cams);
    }
    add(luaDebugGroup.get());
  }
  const uint32_t argb = color.value_or(0xFFFFFFFF);
  flixel::group::FlxTypedGroup* group = luaDebugGroup.get();
  auto* line = static_cast<DebugLuaText*>(group->recycle(
      DebugLuaText::staticClassSlot(),
      [&] { return flixel::group::FlxTypedGroup::Member(runtime::make<DebugLuaText>(text, group, argb)); }));
  // A script that takes the group's lines out as they come shows none.
  if (!line) return;
  Ref<DebugLuaText> keep(line);
  line->set_text(text);
  line->set_color(argb);
  line->disableTime = 6;
  line->set_alpha(1);
  // The recycled line may sit anywhere in the group: it moves to the top.
  auto& members = group->members;
  auto at = std::find_if(members.begin(), members.end(), [line](const auto& m) { return m.get() == line; });
  if (at != members.end()) members.erase(at);
  members.insert(members.begin(), flixel::group::FlxTypedGroup::Member(line));
  group->length = static_cast<int32_t>(members.size());
  const double height = line->get_height();
  for (const auto& m : members) {
    auto* member = dynamic_cast<DebugLuaText*>(m.get());
    if (member && member->alive) member->set_y(member->y + height);
  }
  line->set_y(10);
}

flixel::FlxSprite* PlayState::getLuaObject(const std::string& tag, bool checkForTextsToo) {
  if (modchartObjects && modchartObjects->entries.count(tag))
    return modchartObjects->entries[tag].as<flixel::FlxSprite>();
  if (modchartSprites && modchartSprites->entries.count(tag))
    return modchartSprites->entries[tag].as<flixel::FlxSprite>();
  if (checkForTextsToo && modchartTexts && modchartTexts->entries.count(tag))
    return modchartTexts->entries[tag].as<flixel::FlxSprite>();
  return nullptr;
}

bool PlayState::getControl(const std::string& name) {
  auto* player = backend::PlayerSettings::player1.get();
  if (!player || !player->controls) return false;
  return runtime::Reflect::getProperty(Dynamic(player->controls.get()), runtime::Symbol(name)).isTrue();
}

PlayState::ArrayRef PlayState::get_strumLineNotes() {
  auto list = makeArray();
  if (!playFields) return list;
  for (const auto& f : playFields->members) {
    auto* field = dynamic_cast<objects::PlayField*>(f.get());
    if (!field) continue;
    for (const auto& r : field->members)
      if (auto* receptor = dynamic_cast<objects::StrumNote*>(r.get())) list->items.emplace_back(receptor);
  }
  return list;
}

void PlayState::callHUDFunc(const Dynamic& f) {
  if (!playHUD || !f.asFunction()) return;
  const Dynamic hud(static_cast<runtime::Object*>(playHUD.get()));
  f.asFunction()->call(runtime::Args(&hud, 1));
}

void PlayState::addBehind(flixel::group::FlxTypedSpriteGroup* group, flixel::FlxBasic* object, const char* which) {
  auto indexIn = [group](flixel::group::FlxTypedGroup* holder) -> int32_t {
    if (!holder || !group) return -1;
    const auto& members = holder->members;
    auto at = std::find_if(members.begin(), members.end(), [group](const auto& m) { return m.get() == group; });
    return at == members.end() ? -1 : static_cast<int32_t>(at - members.begin());
  };
  for (flixel::group::FlxTypedGroup* holder :
       {static_cast<flixel::group::FlxTypedGroup*>(group ? group->container.get() : nullptr),
        static_cast<flixel::group::FlxTypedGroup*>(this), static_cast<flixel::group::FlxTypedGroup*>(stage.get())}) {
    const int32_t index = indexIn(holder);
    if (index < 0 || !object) continue;
    holder->insert(index, object);
    return;
  }
  warn(std::string("Nothing was placed behind the ") + which + ": its group is in no container");
}

void PlayState::addBehindBF(flixel::FlxBasic* object) { addBehind(boyfriendGroup.get(), object, "player"); }
void PlayState::addBehindDad(flixel::FlxBasic* object) { addBehind(dadGroup.get(), object, "opponent"); }
void PlayState::addBehindGF(flixel::FlxBasic* object) { addBehind(gfGroup.get(), object, "girlfriend"); }

void PlayState::forEachField(int32_t player, void (*fn)(objects::PlayField*)) {
  if (!playFields) return;
  for (const auto& f : std::vector<flixel::group::FlxTypedGroup::Member>(playFields->members)) {
    auto* field = dynamic_cast<objects::PlayField*>(f.get());
    if (!field) continue;
    if (player == -1 || (player == 1 && field->isPlayer) || (player != 1 && !field->isPlayer)) fn(field);
  }
}

void PlayState::regenStaticArrows(int32_t player) {
  forEachField(player, [](objects::PlayField* field) {
    field->generateReceptors();
    field->fadeIn(true);
  });
}

void PlayState::removeStatic(int32_t player) {
  forEachField(player, [](objects::PlayField* field) { field->clearReceptors(); });
}

}  // namespace tempra::states
