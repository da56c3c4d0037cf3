#pragma once
// The fingers on the screen (`FlxG.touches`): one touch per active point id,
// in the order they went down. Lifted touches stay for their just-released
// step, then retire to a stack and are reused before new ones are made.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "flixel/input/IFlxInputManager.h"
#include "flixel/input/touch/FlxTouch.h"
#include "platform/input/EventDispatcher.h"
#include "platform/input/TouchEvent.h"

namespace flixel::input::touch {

class FlxTouchManager : public runtime::Object, public IFlxInputManager {
  RUNTIME_OBJECT(FlxTouchManager)
 public:
  using TouchList = std::vector<runtime::Ref<FlxTouch>>;
  using TouchEvent = platform::input::TouchEvent;

  static int32_t maxTouchPoints;

  ~FlxTouchManager() override;
  void construct();

  FlxTouch* getByID(int32_t touchPointID) const;
  FlxTouch* getFirst() const { return list.empty() ? nullptr : list.front().get(); }
  // Into the given list after emptying it, or into a new one.
  TouchList justStarted(TouchList* touchArray = nullptr) const;
  TouchList justReleased(TouchList* touchArray = nullptr) const;
  FlxTouch* add(const runtime::Ref<FlxTouch>& touch);
  FlxTouch* recycle(int32_t x, int32_t y, int32_t pointID, double pressure);

  void handleTouchBegin(TouchEvent& event);
  void handleTouchMove(TouchEvent& event);
  void handleTouchEnd(TouchEvent& event);

  void update() override;
  void reset() override;
  void onFocus() override {}
  void onFocusLost() override { reset(); }
  void destroy() override;

  TouchList list;
  TouchList _inactiveTouches;
  std::unordered_map<int32_t, FlxTouch*> _touchesCache;

 private:
  TouchList withState(TouchList* touchArray, bool (FlxTouch::*state)() const) const;

  std::vector<std::pair<platform::input::EventDispatcher<TouchEvent>*, uint64_t>> listeners_;
};

}  // namespace flixel::input::touch
