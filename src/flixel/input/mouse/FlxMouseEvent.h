#pragma once
// One object registered for mouse callbacks, and the static entry points
// that forward to the global manager.

#include <cstdint>
#include <vector>

#include "flixel/FlxObject.h"
#include "flixel/FlxSprite.h"
#include "runtime/Function.h"

namespace flixel::input::mouse {

class FlxMouseEventManager;

class FlxMouseEvent : public runtime::Object {
  RUNTIME_OBJECT(FlxMouseEvent)
 public:
  using Callback = runtime::Ref<runtime::Function>;

  // Made by the plug-in front end when the engine starts.
  static runtime::Ref<FlxMouseEventManager> globalManager;

  // No buttons given means the left one.
  void construct(FlxObject* object, Callback onMouseDown, Callback onMouseUp, Callback onMouseOver,
                 Callback onMouseOut, bool mouseChildren, bool mouseEnabled, bool pixelPerfect,
                 std::vector<int32_t> mouseButtons);
  void destroy();

  static FlxObject* add(FlxObject* object, Callback onMouseDown = nullptr, Callback onMouseUp = nullptr,
                        Callback onMouseOver = nullptr, Callback onMouseOut = nullptr, bool mouseChildren = false,
                        bool mouseEnabled = true, bool pixelPerfect = true, std::vector<int32_t> mouseButtons = {});
  static FlxObject* remove(FlxObject* object);
  static void removeAll();
  static void reorder();
  static void setMouseDownCallback(FlxObject* object, Callback callback);
  static void setMouseUpCallback(FlxObject* object, Callback callback);
  static void setMouseClickCallback(FlxObject* object, Callback callback);
  static void setMouseDoubleClickCallback(FlxObject* object, Callback callback);
  static void setMouseOverCallback(FlxObject* object, Callback callback);
  static void setMouseOutCallback(FlxObject* object, Callback callback);
  static void setMouseMoveCallback(FlxObject* object, Callback callback);
  static void setMouseWheelCallback(FlxObject* object, Callback callback);
  static void setObjectMouseButtons(FlxObject* object, std::vector<int32_t> buttons);
  static void setObjectMouseChildren(FlxObject* object, bool value);
  static void setObjectMouseEnabled(FlxObject* object, bool value);
  static bool isObjectMouseChildren(FlxObject* object);
  static bool isObjectMouseEnabled(FlxObject* object);

  runtime::Ref<FlxObject> object;
  Callback onMouseDown, onMouseUp, onMouseClick, onMouseDoubleClick;
  Callback onMouseOver, onMouseOut, onMouseMove, onMouseWheel;
  bool mouseChildren = false;
  bool mouseEnabled = true;
  bool pixelPerfect = true;
  // `object` when it is a sprite, hit-tested by its pixels when
  // `pixelPerfect`.
  runtime::Ref<FlxSprite> sprite;
  std::vector<int32_t> mouseButtons;
};

}  // namespace flixel::input::mouse
