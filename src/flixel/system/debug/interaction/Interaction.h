#pragma once
// The debugger's "Tools" window: a palette of tool buttons over a selection
// of game objects. It finds objects under the pointer or inside a
// rectangle, keeps the pointer's world position, its press and release
// edges and a table of keys of its own, shows the active tool's cursor and
// takes the engine mouse away from the game while a tool is in use.
//
// Stage events update its state as they arrive; its owner calls `update`
// once a frame, which runs every tool and then advances the turn and
// clears the pointer edges; after each drawn frame the tools draw.

#include <cstdint>
#include <string>
#include <vector>

#include "flixel/group/FlxTypedGroup.h"
#include "flixel/input/FlxPointer.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/system/debug/Window.h"
#include "flixel/system/debug/interaction/tools/Tool.h"
#include "runtime/Function.h"
#include "runtime/Map.h"

namespace platform::display {
class Graphics;
}

namespace flixel {
class FlxBasic;
class FlxCamera;
class FlxObject;
class FlxSprite;
class FlxState;
namespace math {
class FlxRect;
}
}  // namespace flixel

namespace flixel::system::debug::interaction {

class Interaction : public Window {
  RUNTIME_OBJECT(Interaction)

 public:
  using Items = std::vector<runtime::Ref<FlxObject>>;
  using Members = std::vector<runtime::Ref<FlxBasic>>;

  static constexpr int BUTTONS_PER_LINE = 2;
  static constexpr int SPACING = 25;
  static constexpr int PADDING = 10;

  ~Interaction() override;
  void construct(runtime::Ref<platform::display::DisplayObjectContainer> container);

  void destroy() override;
  void toggleVisible() override;
  void update() override;
  bool isActive() const;
  bool isInUse() const;

  // Tools and palette.
  void addTool(runtime::Ref<tools::Tool> tool);
  void removeTool(tools::Tool* tool);
  tools::Tool* getTool(const runtime::ClassInfo* toolClass) const;
  template <class T>
  T* getTool() const {
    return static_cast<T*>(getTool(T::staticClassSlot()));
  }
  int32_t countToolsWithUIButton() const;
  void autoResize();
  void resizeByTotal(int32_t total);
  void setActiveTool(tools::Tool* value);
  void resetActiveTool();

  // Selection and search; the state's members are searched from the last
  // to the first, so what is drawn on top is met first.
  void clearSelection();
  Items getItemsWithinState(FlxState* state, math::FlxRect* area);
  void addItemsWithinState(Items& items, FlxState* state, math::FlxRect* area);
  void findItemsWithinState(Items& items, FlxState* state, math::FlxRect* area) {
    addItemsWithinState(items, state, area);
  }
  FlxObject* getTopItemWithinState(FlxState* state, math::FlxRect* area);
  void addItemsWithinArea(Items& items, const Members& members, math::FlxRect* area);
  void findItemsWithinArea(Items& items, const Members& members, math::FlxRect* area) {
    addItemsWithinArea(items, members, area);
  }
  FlxObject* getTopItemWithinArea(const Members& members, math::FlxRect* area);
  bool isOverObject(FlxObject* object, math::FlxRect* area);
  bool isOverSprite(FlxSprite* sprite, math::FlxRect* area);
  void drawItemsSelection();
  // Null under tile rendering, where nothing of the layer is drawn.
  platform::display::Graphics* getDebugGraphics();

  // Pointer, keys and cursors.
  bool keyPressed(int32_t key) const;
  bool keyJustPressed(int32_t key) const;
  void registerCustomCursor(const std::string& name, runtime::Ref<platform::display::BitmapData> icon,
                            double xOffset = 0, double yOffset = 0);
  void updateCustomCursors();
  void saveSystemCursorInfo();
  void restoreSystemCursor();
  void setSystemCursorVisibility(bool status);
  void setToolsCursorVisibility(bool status);
  double toDebugX(double worldX, FlxCamera* camera);
  double toDebugY(double worldY, FlxCamera* camera);

  // Event handlers.
  void handleDebuggerVisibilityChanged();
  void updateMouse(platform::display::Event& event);
  void handleMouseClick(platform::display::Event& event);
  void handleMouseInDebugger(platform::display::Event& event);
  void handleKeyEvent(platform::display::Event& event);
  void postDraw();
  static bool belongsToDebugger(platform::display::DisplayObject* object);
  static bool objectBelongsToDebugger(runtime::Object* object);

  runtime::Ref<tools::Tool> activeTool;
  runtime::Ref<group::FlxTypedGroup> selectedItems;
  math::FlxPoint flixelPointer;
  bool pointerJustPressed = false;
  bool pointerJustReleased = false;
  bool pointerPressed = false;
  bool shouldDrawItemsSelection = true;
  bool macKeyboard = false;
  runtime::Ref<platform::display::DisplayObjectContainer> _container;
  runtime::Ref<platform::display::Sprite> _customCursor;
  std::vector<runtime::Ref<tools::Tool>> _tools;
  int32_t _turn = 2;
  runtime::Ref<runtime::IntMap> _keysDown;
  runtime::Ref<runtime::IntMap> _keysUp;
  bool _wasMouseVisible = false;
  bool _wasUsingSystemCursor = false;
  bool _debuggerInteraction = false;
  runtime::Ref<input::FlxPointer> _flixelPointer;

 private:
  // The display list's root, whose listeners hear every pointer and key
  // event of the game's display children.
  static platform::display::DisplayObject* stage();
  void listen();
  void unlisten();
  // Makes `value` the active tool and sets the cursors for it.
  void applyTool(tools::Tool* value);
  void switchEngineMouse();

  runtime::WeakRef<platform::display::DisplayObject> stage_;
  std::vector<uint64_t> stageListeners_;
  std::vector<uint64_t> containerListeners_;
  runtime::Ref<runtime::Function> postDrawListener_;
  runtime::Ref<runtime::Function> visibilityListener_;
  bool released_ = false;
};

}  // namespace flixel::system::debug::interaction
