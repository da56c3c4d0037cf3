#pragma once
// An on/off action; its callback runs every time `check` finds it on.

#include <cstdint>
#include <string>

#include "flixel/input/IFlxInput.h"
#include "flixel/input/actions/FlxAction.h"
#include "flixel/input/actions/FlxActionInputDigital.h"
#include "runtime/Function.h"

namespace flixel::input::actions {

class FlxActionDigital : public FlxAction {
  RUNTIME_OBJECT(FlxActionDigital)
 public:
  // A missing name becomes the empty text.
  void construct(std::optional<std::string> name = std::nullopt,
                 runtime::Ref<runtime::Function> callback = nullptr);

  FlxActionDigital* add(const runtime::Ref<FlxActionInputDigital>& input);
  FlxActionDigital* addKey(int32_t key, int32_t trigger);
  FlxActionDigital* addMouse(int32_t buttonID, int32_t trigger);
  FlxActionDigital* addMouseWheel(bool positive, int32_t trigger);
  FlxActionDigital* addGamepad(int32_t inputID, int32_t trigger, int32_t gamepadID = -2);
  FlxActionDigital* addInput(IFlxInput* input, int32_t trigger);

  bool check() override;
  void destroy() override;

  runtime::Ref<runtime::Function> callback;
};

}  // namespace flixel::input::actions
