#pragma once
// Calls registered objects back when the pointer goes down, up, clicks,
// double-clicks, enters, leaves, moves or scrolls over them. Registrations
// are hit-tested in list order: the first hit without `mouseChildren` takes
// the pointer. Every state switch drops all registrations.

#include <cstdint>
#include <vector>

#include "flixel/FlxBasic.h"
#include "flixel/input/mouse/FlxMouseEvent.h"
#include "flixel/math/FlxPoint.h"

namespace flixel::group {
class FlxTypedGroup;
}

namespace flixel::input::mouse {

class FlxMouseEventManager : public FlxBasic {
  RUNTIME_OBJECT(FlxMouseEventManager)
 public:
  using EventRef = runtime::Ref<FlxMouseEvent>;
  using EventList = std::vector<EventRef>;
  using Callback = FlxMouseEvent::Callback;

  void construct();
  void destroy() override;
  void update(double elapsed) override;

  FlxObject* add(FlxObject* object, Callback onMouseDown = nullptr, Callback onMouseUp = nullptr,
                 Callback onMouseOver = nullptr, Callback onMouseOut = nullptr, bool mouseChildren = false,
                 bool mouseEnabled = true, bool pixelPerfect = true, std::vector<int32_t> mouseButtons = {});
  FlxMouseEvent* addEvent(const EventRef& event);
  FlxObject* remove(FlxObject* object);
  void removeAll();
  // Hit-test order from the current state's draw order: top-most first.
  void reorder();

  void setMouseDownCallback(FlxObject* object, Callback callback);
  void setMouseUpCallback(FlxObject* object, Callback callback);
  void setMouseClickCallback(FlxObject* object, Callback callback);
  void setMouseDoubleClickCallback(FlxObject* object, Callback callback);
  void setMouseOverCallback(FlxObject* object, Callback callback);
  void setMouseOutCallback(FlxObject* object, Callback callback);
  void setMouseMoveCallback(FlxObject* object, Callback callback);
  void setMouseWheelCallback(FlxObject* object, Callback callback);
  void setObjectMouseButtons(FlxObject* object, std::vector<int32_t> buttons);
  void setObjectMouseChildren(FlxObject* object, bool value);
  void setObjectMouseEnabled(FlxObject* object, bool value);
  bool isObjectMouseEnabled(FlxObject* object) const;
  // Throws when the object is not registered.
  bool isObjectMouseChildren(FlxObject* object) const;
  FlxMouseEvent* getRegister(FlxObject* object, const EventList* list = nullptr) const;

  bool checkOverlap(FlxMouseEvent* event);
  bool checkOverlapWithPoint(FlxMouseEvent* event, const math::FlxPoint& point, FlxCamera* camera);
  static int sortByMouseChildren(const EventRef& a, const EventRef& b);
  void clearRegistry();

  EventList _list;
  EventList _overList;
  EventList _downList;
  EventList _clickList;
  int32_t mouseClickedTime = -1;
  int32_t maxDoubleClickDelay = 500;
  math::FlxPoint _point;

 private:
  void traverseFlxGroup(group::FlxTypedGroup* group, EventList& orderedList);
  void setCallback(FlxObject* object, Callback FlxMouseEvent::*slot, Callback callback);

  EventList currentOver_;
  runtime::Ref<runtime::Function> removeAllListener_;
};

}  // namespace flixel::input::mouse
