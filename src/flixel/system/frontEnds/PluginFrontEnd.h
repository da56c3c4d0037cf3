#pragma once
// Global game objects (plug-ins) updated and drawn every frame beside the
// current state, whatever state is shown, reached as `FlxG.plugins`. It
// holds the engine's global timer, tween, mouse-event and text-input
// managers; each of them lets go of its state's work on a switch itself.

#include <vector>

#include "runtime/Function.h"
#include "runtime/Object.h"

namespace flixel {
class FlxBasic;
}

namespace flixel::system::frontEnds {

class PluginFrontEnd : public runtime::Object {
  RUNTIME_OBJECT(PluginFrontEnd)
 public:
  using PluginRef = runtime::Ref<FlxBasic>;

  void construct();

  // Appends the plug-in (no duplicate check); a null plug-in is refused
  // with a warning.
  FlxBasic* addPlugin(FlxBasic* plugin);
  // Appends it unless a listed plug-in's class has the same name without
  // package; returns the argument either way.
  FlxBasic* addIfUniqueType(FlxBasic* plugin);
  // The first listed plug-in of the class (or a subclass), or null.
  FlxBasic* get(const runtime::ClassInfo* type) const;
  // Removes the first occurrence, without destroying it.
  FlxBasic* remove(FlxBasic* plugin);
  // Removes every instance of the class, scanning from the end.
  bool removeType(const runtime::ClassInfo* type);
  bool removeAllByType(const runtime::ClassInfo* type) { return removeType(type); }
  void update(double elapsed);
  void draw();

  std::vector<PluginRef> list;
  bool drawOnTop = false;
};

}  // namespace flixel::system::frontEnds
