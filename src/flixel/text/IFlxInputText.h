#pragma once
// What the input text manager needs of a field it drives.

#include "runtime/Enum.h"

namespace flixel::text {

class IFlxInputText {
 public:
  virtual ~IFlxInputText() = default;
  virtual void startFocus() = 0;
  virtual void endFocus() = 0;
  virtual void dispatchTypingAction(const runtime::EnumValue& action) = 0;
  // Whether typed text may change the field.
  virtual bool isEditable() const = 0;
};

}  // namespace flixel::text
