#pragma once
// Anything that can be pressed, through its four state queries.

#include "flixel/input/IFlxInput.h"
#include "flixel/input/actions/FlxActionInputDigital.h"

namespace flixel::input::actions {

class FlxActionInputDigitalIFlxInput : public FlxActionInputDigital {
  RUNTIME_OBJECT(FlxActionInputDigitalIFlxInput)
 public:
  void construct(IFlxInput* input, int32_t trigger);
  // For scripts: an object that is no pressable input watches nothing.
  void construct(runtime::Object* input, int32_t trigger);
  bool check(FlxAction* action) override;
  void destroy() override;

  // Null once destroyed; the owner of the watched object keeps it alive.
  IFlxInput* input = nullptr;
  runtime::Ref<runtime::Object> inputObject;
};

}  // namespace flixel::input::actions
