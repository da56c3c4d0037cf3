/*
 * Gives text fields the debugger's common look. Creating a field only allocates it and passes it
 * to the initialiser, which can equally restyle a field that already exists; scripts reach both by
 * name with the same defaults as C++ callers.
 */
#include "flixel/system/debug/DebuggerUtil.h"

#include "flixel/system/FlxAssets.h"
#include "runtime/Bind.h"

namespace flixel::system::debug {

using platform::text::TextField;

runtime::Ref<TextField> DebuggerUtil::createTextField(double x, double y, uint32_t color, int size) {
  auto field = runtime::make<TextField>();
  initTextField(field.get(), x, y, color, size);
  return field;
}

TextField* DebuggerUtil::initTextField(TextField* field, double x, double y, uint32_t color, int size) {
  // A null field is handed straight back, so callers get null rather than a crash.
  if (!field) return field;
  field->x = x;
  field->y = y;
  field->multiline = false;
  field->wordWrap = false;
  field->embedFonts = true;
  field->selectable = false;
  platform::text::TextFormat format;
  format.font = FlxAssets::FONT_DEBUGGER;
  format.size = size;
  // The colour is split in two: 0x80FF0000 gives the text colour 0xFF0000 here and a field alpha
  // of 128 / 255, about 0.5, below.
  format.color = color & 0xFFFFFF;
  field->defaultTextFormat = format;
  field->alpha = double((color >> 24) & 0xFF) / 255.0;
  field->set_autoSize(platform::text::TextFieldAutoSize::LEFT);
  return field;
}

RUNTIME_REGISTER() {
  using runtime::Dynamic;
  runtime::ClassBuilder<DebuggerUtil>("flixel.system.debug.DebuggerUtil")
      .constructor<>()
      .staticMethod("createTextField", &DebuggerUtil::createTextField,
                    {Dynamic(0.0), Dynamic(0.0), Dynamic(0xFFFFFFFFu), Dynamic(12)})
      .staticMethod("initTextField", &DebuggerUtil::initTextField,
                    {Dynamic(0.0), Dynamic(0.0), Dynamic(0xFFFFFFFFu), Dynamic(12)})
      .staticMethod("fixSize", &DebuggerUtil::fixSize);
}

}  // namespace flixel::system::debug
