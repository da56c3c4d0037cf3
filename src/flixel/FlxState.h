#pragma once
// One screen of the game: a container of objects that the game creates,
// updates, draws and destroys as a whole. A state can open a sub-state that
// runs on top of it; opening and closing are requests carried out in the
// state's next `tryUpdate`, right after its own update.

#include <cstdint>

#include "flixel/group/FlxTypedContainer.h"
#include "flixel/util/FlxSignal.h"
#include "flixel/util/typeLimit/NextState.h"
#include "runtime/Function.h"

namespace flixel {

class FlxSubState;

class FlxState : public group::FlxTypedContainer {
  RUNTIME_OBJECT(FlxState)
 public:
  using SubStateSignal = util::FlxTypedSignal<void(runtime::Ref<FlxSubState>)>;
  using NextState = util::typeLimit::NextState;

  // Out of line: the sub-state references need the complete sub-state class.
  FlxState();
  ~FlxState() override;
  void construct();

  virtual void create() {}
  virtual void openSubState(FlxSubState* subState);
  virtual void closeSubState();
  // Every switch away from this state passes through here; the switch waits
  // until `onOutroComplete` is called. A plain state calls it at once.
  virtual void startOutro(const runtime::Ref<runtime::Function>& onOutroComplete);
  virtual void onFocusLost() {}
  virtual void onFocus() {}
  virtual void onResize(int32_t width, int32_t height) {}
  virtual uint32_t get_bgColor() const;
  virtual uint32_t set_bgColor(uint32_t color);

  void destroy() override;
  void draw() override;

  void resetSubState();
  void tryUpdate(double elapsed);
  // Created on first read.
  SubStateSignal get_subStateOpened();
  SubStateSignal get_subStateClosed();

  bool persistentUpdate = false;
  bool persistentDraw = true;
  bool destroySubStates = true;
  NextState _constructor;
  runtime::Ref<FlxSubState> subState;
  runtime::Ref<FlxSubState> _requestedSubState;
  bool _requestSubStateReset = false;
  runtime::Ref<util::FlxBaseSignal> _subStateOpened;
  runtime::Ref<util::FlxBaseSignal> _subStateClosed;
};

}  // namespace flixel
