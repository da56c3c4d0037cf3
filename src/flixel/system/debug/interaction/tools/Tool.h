#pragma once
// One tool of the debugger's interaction layer: an optional palette button,
// an optional custom cursor, a display name and an optional shortcut label.
// The layer registers the tool, switches it on and off and lets it update
// and draw every frame; a subclass names itself and makes its button and
// cursor in its `init`.

#include <optional>
#include <string>

#include "flixel/system/ui/FlxSystemButton.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "runtime/Dynamic.h"

namespace flixel::system::debug::interaction {
class Interaction;
}

namespace flixel::system::debug::interaction::tools {

class Tool : public platform::display::Sprite {
  RUNTIME_OBJECT(Tool)

 public:
  void construct() {}

  virtual Tool* init(Interaction* brain);
  virtual void update() {}
  virtual void draw() {}
  virtual void activate() {}
  virtual void deactivate() {}
  virtual void onButtonClicked();
  // A tool holds nothing that must be released.
  virtual void destroy() {}

  // The layer's active tool is this one and the layer's window is shown.
  bool isActive() const;
  const std::string& getName() const { return _name; }
  // A toggle-mode button showing `icon` (any bitmap source), starting in
  // the inactive look, with a tooltip naming the tool and its shortcut.
  void setButton(const runtime::Dynamic& icon);
  void setCursor(runtime::Ref<platform::display::BitmapData> icon, double xOffset = 0, double yOffset = 0);
  void setCursorInUse(const std::string& name) { cursorInUse = name; }
  void useDefaultCursor() { cursorInUse.clear(); }
  Interaction* brain() const;

  runtime::Ref<ui::FlxSystemButton> button;
  runtime::Ref<platform::display::BitmapData> cursor;
  std::string cursorInUse;
  std::string _name = "(Unknown tool)";
  std::optional<std::string> _shortcut;
  // The layer owns its tools.
  runtime::WeakRef<Interaction> _brain;
};

}  // namespace flixel::system::debug::interaction::tools
