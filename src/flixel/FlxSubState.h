#pragma once
// A state opened on top of another (a pause menu, a dialogue), with its own
// background colour; it may open sub-states of its own, forming a chain.

#include <cstdint>

#include "flixel/FlxState.h"

namespace flixel {
namespace system {
class FlxBGSprite;
}

class FlxSubState : public FlxState {
  RUNTIME_OBJECT(FlxSubState)
 public:
  FlxSubState();
  ~FlxSubState() override;
  void construct(uint32_t bgColor = 0);

  void destroy() override;
  void draw() override;
  uint32_t get_bgColor() const override { return _bgColor; }
  uint32_t set_bgColor(uint32_t color) override;
  // Asks the parent to close this sub-state; nothing when it is not the
  // parent's current one.
  void close();

  runtime::Ref<runtime::Function> openCallback;
  runtime::Ref<runtime::Function> closeCallback;
  runtime::WeakRef<FlxState> _parentState;
  uint32_t _bgColor = 0;
  // Shows the background colour under the tile renderer.
  runtime::Ref<system::FlxBGSprite> _bgSprite;
  bool _created = false;
};

}  // namespace flixel
