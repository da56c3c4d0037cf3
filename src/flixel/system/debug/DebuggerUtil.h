#pragma once
// Text fields of the debugger overlay: one font, size and look for all of
// them.

#include <cstdint>

#include "platform/display/BitmapData.h"
#include "platform/text/TextField.h"
#include "runtime/Object.h"

namespace flixel::system::debug {

class DebuggerUtil : public runtime::Object {
  RUNTIME_OBJECT(DebuggerUtil)

 public:
  // A new field at (x, y) in the debugger font. The colour's alpha byte
  // becomes the field's alpha; its red, green and blue the text colour.
  static runtime::Ref<platform::text::TextField> createTextField(double x = 0, double y = 0,
                                                                 uint32_t color = 0xFFFFFFFF, int size = 12);
  static platform::text::TextField* initTextField(platform::text::TextField* field, double x = 0, double y = 0,
                                                  uint32_t color = 0xFFFFFFFF, int size = 12);
  // Every button picture passes through here; it is kept as it is.
  static runtime::Ref<platform::display::BitmapData> fixSize(runtime::Ref<platform::display::BitmapData> bitmapData) {
    return bitmapData;
  }
};

}  // namespace flixel::system::debug
