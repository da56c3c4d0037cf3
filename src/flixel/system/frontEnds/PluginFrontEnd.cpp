/*
 * Builds the engine's shared timer, tween, mouse-event and text-input managers, publishes each
 * through a static `globalManager`, and lists them as the first plug-ins. Everything else works on
 * that one ordered `list`: adding appends, lookups take the first match, and `update` and `draw`
 * walk it front to back. Class checks use runtime class information, by inheritance for `get` and
 * `removeType` but by short name for `addIfUniqueType`. The registration at the end opens the same
 * operations to scripts.
 */
#include "flixel/system/frontEnds/PluginFrontEnd.h"

#include "flixel/FlxBasic.h"
#include "flixel/FlxG.h"
#include "flixel/input/mouse/FlxMouseEvent.h"
#include "flixel/input/mouse/FlxMouseEventManager.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"
#include "flixel/text/FlxInputText.h"
#include "flixel/text/FlxInputTextManager.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"

namespace flixel::system::frontEnds {

using runtime::Ref;

// The order of the calls fixes the update order: timers, tweens, mouse events, then text input,
// all ahead of plug-ins added later. Each manager is held twice, by its static and by `list`, so
// removing it from the list leaves the static pointing at it.
void PluginFrontEnd::construct() {
  util::FlxTimer::globalManager = runtime::make<util::FlxTimerManager>();
  addPlugin(util::FlxTimer::globalManager.get());
  tweens::FlxTween::globalManager = runtime::make<tweens::FlxTweenManager>();
  addPlugin(tweens::FlxTween::globalManager.get());
  // The previous engine's manager would keep listening to state switches.
  if (input::mouse::FlxMouseEvent::globalManager) input::mouse::FlxMouseEvent::globalManager->destroy();
  input::mouse::FlxMouseEvent::globalManager = runtime::make<input::mouse::FlxMouseEventManager>();
  addPlugin(input::mouse::FlxMouseEvent::globalManager.get());
  // Fields made earlier keep the manager they registered with.
  text::FlxInputText::globalManager = runtime::make<text::FlxInputTextManager>();
  addPlugin(text::FlxInputText::globalManager.get());
}

FlxBasic* PluginFrontEnd::addPlugin(FlxBasic* plugin) {
  if (!plugin) {
    FlxG::log->warn("FlxG.plugins.addPlugin: cannot add a null plugin.");
    return nullptr;
  }
  list.emplace_back(plugin);
  return plugin;
}

// Takes what follows the last dot: "flixel.util.FlxTimerManager" has it at index 11, so
// `substr(12)` gives "FlxTimerManager". A name without a dot comes back whole, and an object
// without class information gives an empty name.
static std::string shortClassName(const runtime::Object* object) {
  const runtime::ClassInfo* info = object->getClass();
  if (!info) return {};
  const std::string& name = info->name();
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(dot + 1);
}

FlxBasic* PluginFrontEnd::addIfUniqueType(FlxBasic* plugin) {
  // Null goes on to `addPlugin` for its warning, since `shortClassName` would dereference it.
  if (!plugin) return addPlugin(plugin);
  const std::string name = shortClassName(plugin);
  for (const auto& listed : list)
    if (shortClassName(listed.get()) == name) return plugin;
  return addPlugin(plugin);
}

// False when the plug-in, its class information or the wanted type is null, so callers need no
// checks of their own.
static bool isInstance(const FlxBasic* plugin, const runtime::ClassInfo* type) {
  const runtime::ClassInfo* info = plugin ? plugin->getClass() : nullptr;
  return info && type && info->isA(type);
}

FlxBasic* PluginFrontEnd::get(const runtime::ClassInfo* type) const {
  for (const auto& plugin : list)
    if (isInstance(plugin.get(), type)) return plugin.get();
  return nullptr;
}

FlxBasic* PluginFrontEnd::remove(FlxBasic* plugin) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() != plugin) continue;
    list.erase(it);
    // Erasing invalidates the iterator, so the loop must end here.
    break;
  }
  return plugin;
}

bool PluginFrontEnd::removeType(const runtime::ClassInfo* type) {
  bool removed = false;
  // Erasing moves only the entries after `i`, which have been checked already, so the backward
  // scan skips none.
  for (size_t i = list.size(); i-- > 0;) {
    if (!isInstance(list[i].get(), type)) continue;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    removed = true;
  }
  return removed;
}

void PluginFrontEnd::update(double elapsed) {
  // Walks by index and rereads the size, because a plug-in may append another from its own
  // `update`. That can reallocate the vector, which would break an iterator; the newcomer is then
  // updated in the same pass.
  for (size_t i = 0; i < list.size(); ++i) {
    FlxBasic* plugin = list[i].get();
    if (plugin->exists && plugin->active) plugin->update(elapsed);
  }
}

void PluginFrontEnd::draw() {
  for (size_t i = 0; i < list.size(); ++i) {
    FlxBasic* plugin = list[i].get();
    // `visible` decides here where `update` asks for `active`, so a plug-in can run unseen or be
    // drawn while inactive.
    if (plugin->exists && plugin->visible) plugin->draw();
  }
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<PluginFrontEnd> builder("flixel.system.frontEnds.PluginFrontEnd");
  // Each read builds a new script array from the list. Changing that array does not change the
  // plug-ins; scripts go through `addPlugin` and `remove` for that.
  builder.info()->ownField(runtime::Symbol("list")).getter = [](runtime::Object* o) {
    const auto& list = static_cast<PluginFrontEnd*>(o)->list;
    return runtime::Dynamic(runtime::makeArray(std::vector<runtime::Dynamic>(list.begin(), list.end())));
  };
  builder.constructor<>()
      .field("drawOnTop", &PluginFrontEnd::drawOnTop)
      .method("addPlugin", &PluginFrontEnd::addPlugin)
      .method("addIfUniqueType", &PluginFrontEnd::addIfUniqueType)
      .method("get", &PluginFrontEnd::get)
      .method("remove", &PluginFrontEnd::remove)
      .method("removeType", &PluginFrontEnd::removeType)
      .method("removeAllByType", &PluginFrontEnd::removeAllByType)
      .method("update", &PluginFrontEnd::update)
      .method("draw", &PluginFrontEnd::draw);
}

}  // namespace flixel::system::frontEnds
