/*
 * Turns key, mouse and focus events into edits of one text cell, and hands the result to a
 * callback. The text itself is the working state: the arrow keys rewrite it through `cycleValue`,
 * and nothing reaches the watched value until `submit` converts it and calls `submitValue`. Both
 * choose their branch by `kind`, which reads the type fixed in `construct`. `setIsEditing` changes
 * the look of the cell and also the shared `FlxG::keys` flag, so an edit has to end there or in
 * `destroy`, or the game stays without its keyboard.
 */
#include "flixel/system/debug/watch/EditableTextField.h"

#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/math/FlxMath.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/system/frontEnds/DebuggerFrontEnd.h"
#include "flixel/util/FlxColor.h"
#include "runtime/Bind.h"
#include "runtime/Numbers.h"
#include "runtime/Std.h"

namespace flixel::system::debug::watch {

using platform::display::Event;
using platform::text::TextFieldType;
using platform::text::TextFormat;
using runtime::Dynamic;
using runtime::Type;

namespace {

constexpr uint32_t kEnter = 13, kEscape = 27, kUp = 38, kDown = 40;

// Decimal places for stepped numbers; 3 stands in while no debugger front end exists.
int32_t precision() { return FlxG::debugger ? FlxG::debugger->precision : 3; }

void setGameKeyboard(bool enabled) {
  if (FlxG::keys) FlxG::keys->enabled = enabled;
}

}  // namespace

EditableTextField::~EditableTextField() = default;

void EditableTextField::construct(bool allowEditing, const TextFormat& defaultFormat,
                                  runtime::Ref<runtime::Function> submitValue, const Dynamic& expectedType) {
  this->allowEditing = allowEditing;
  this->defaultFormat = defaultFormat;
  this->submitValue = std::move(submitValue);
  this->expectedType = expectedType;
  // A read-only cell stops here: it gets no listeners, `editFormat` stays empty and `listening_`
  // stays false, which `destroy` relies on.
  if (!allowEditing) return;
  TextFormat edit;
  edit.font = defaultFormat.font;
  edit.size = defaultFormat.size;
  edit.color = 0x000000;
  editFormat = edit;
  // The returned ids are kept because `destroy` removes the listeners by id. The lambdas hold a
  // bare `this`, so they must be gone before the cell is.
  listeners_[0] = addEventListener("keyUp", [this](Event& e) { onKeyUp(e); });
  listeners_[1] = addEventListener("keyDown", [this](Event& e) { onKeyDown(e); });
  listeners_[2] = addEventListener("mouseUp", [this](Event& e) { onMouseUp(e); });
  listeners_[3] = addEventListener("focusOut", [this](Event& e) { onFocusLost(e); });
  listening_ = true;
}

// Unpacks `expectedType` into a kind. Null, a non-enumeration value or a value of another
// enumeration gives TUnknown, which callers treat as plain text. `enumType` is written for TEnum
// alone, so callers set it to null first; it also becomes null when the value carries no
// enumeration object.
Type::ValueType EditableTextField::kind(const runtime::EnumInfo** enumType) const {
  runtime::EnumValue* value = expectedType.asEnum();
  if (!value || value->enumInfo() != Type::valueTypeEnum()) return Type::ValueType::TUnknown;
  const auto k = static_cast<Type::ValueType>(value->index());
  if (k == Type::ValueType::TEnum && enumType) {
    const auto& params = value->params();
    *enumType = params.empty() ? nullptr : dynamic_cast<const runtime::EnumInfo*>(params[0].asObject());
  }
  return k;
}

void EditableTextField::onMouseUp(Event&) { setIsEditing(true); }

void EditableTextField::onFocusLost(Event&) { setIsEditing(false); }

void EditableTextField::onKeyUp(Event& event) {
  if (event.keyCode == kEnter) {
    submit();
  } else if (event.keyCode == kEscape) {
    setIsEditing(false);
  }
}

void EditableTextField::onKeyDown(Event& event) {
  // Shift is tested first, so Shift and Alt together step by 10.
  const double step = event.shiftKey ? 10 : event.altKey ? 0.1 : 1;
  if (event.keyCode == kUp) {
    // The second argument is a caret position used for plain text: Up goes to the start, Down to
    // the end.
    cycleValue(step, 0);
  } else if (event.keyCode == kDown) {
    cycleValue(-step, length());
  }
}

// Rewrites the text without submitting it. Numbers use the full step, enumerations just its sign,
// so Shift still moves one constructor, and booleans ignore it. Any text other than "true" flips
// to "true". Kinds that can't be stepped move the caret to `selection` and return before
// `selectEnd` would override that.
void EditableTextField::cycleValue(double step, int32_t selection) {
  const runtime::EnumInfo* enumType = nullptr;
  switch (kind(&enumType)) {
    case Type::ValueType::TInt:
    case Type::ValueType::TFloat: cycleNumericValue(step); break;
    case Type::ValueType::TBool: set_text(get_text() == "true" ? "false" : "true"); break;
    case Type::ValueType::TEnum: cycleEnumValue(enumType, step < 0 ? -1 : 1); break;
    default: setSelection(selection, selection); return;
  }
  selectEnd();
}

void EditableTextField::cycleNumericValue(double step) {
  const double value = runtime::Std::parseFloat(get_text());
  // Text that doesn't parse as a number is left as typed.
  if (std::isnan(value)) return;
  // Rounding hides binary fractions: with precision 3, "0.2" stepped by 0.1 gives "0.3", not
  // 0.30000000000000004.
  set_text(Dynamic(math::FlxMath::roundDecimal(value + step, precision())).toString());
}

// Finds the constructor named by the text and moves by `step`, wrapping at both ends. With
// constructors A, B and C, stepping C by 1 asks for index 3, which wraps to 0 and gives A;
// stepping A by -1 gives C. Text that names no constructor selects the first one, whatever the
// direction.
void EditableTextField::cycleEnumValue(const runtime::EnumInfo* enumType, int32_t step) {
  if (!enumType || enumType->constructors().empty()) return;
  const auto& ctors = enumType->constructors();
  const std::string current = get_text();
  int32_t index = 0;
  for (size_t i = 0; i < ctors.size(); ++i) {
    if (ctors[i].name.str() == current) {
      index = math::FlxMath::wrap(int32_t(i) + step, 0, int32_t(ctors.size()) - 1);
      break;
    }
  }
  set_text(ctors[size_t(index)].name.str());
}

// Converts the text by kind, passes it on and ends the edit. Editing ends even when the callback
// raises a standard exception or there is no callback.
void EditableTextField::submit() {
  const std::string text = get_text();
  const runtime::EnumInfo* enumType = nullptr;
  Dynamic value;
  switch (kind(&enumType)) {
    case Type::ValueType::TInt:
      // Integer fields also take colours. Anything starting with "#" or "0x" goes to the colour
      // parser instead of `parseInt`; if that fails, `value` stays null and null is submitted.
      if (text.starts_with("#") || text.starts_with("0x")) {
        if (auto color = util::FlxColor::fromString(text)) value = Dynamic(uint32_t(*color));
      } else {
        value = runtime::Std::parseInt(text);
      }
      break;
    case Type::ValueType::TFloat: value = Dynamic::rawFloat(runtime::Std::parseFloat(text)); break;
    // Text that is neither "true" nor "false" is passed on as a string instead of being forced to
    // a boolean.
    case Type::ValueType::TBool: value = text == "true" ? Dynamic(true) : text == "false" ? Dynamic(false) : Dynamic(text); break;
    case Type::ValueType::TEnum:
      try {
        value = Type::createEnum(enumType, text);
      } catch (const std::exception&) {
        // An unknown constructor name submits null rather than ending the handler with an
        // exception.
        value = Dynamic();
      }
      break;
    default: value = Dynamic(text); break;
  }
  if (submitValue) {
    try {
      submitValue->call(runtime::Args(&value, 1));
    } catch (const std::exception&) {
      // A value the watched field refuses leaves it as it was.
    }
  }
  setIsEditing(false);
}

// Safe to repeat with the same argument, since it sets every property outright. The game keyboard
// flag is overwritten without remembering its earlier value, so leaving an edit turns the keyboard
// on even if it was off before.
void EditableTextField::setIsEditing(bool editing) {
  isEditing = editing;
  setGameKeyboard(!editing);
  type = editing ? TextFieldType::INPUT : TextFieldType::DYNAMIC;
  background = editing;
  const TextFormat& format = editing && editFormat ? *editFormat : defaultFormat;
  // The default format covers text set later, `setTextFormat` the text already shown; both are
  // needed for the whole cell to change.
  defaultTextFormat = format;
  setTextFormat(format);
}

void EditableTextField::selectEnd() { setSelection(length(), length()); }

void EditableTextField::destroy() {
  // Clearing `listening_` makes a second call skip the removal.
  if (allowEditing && listening_) {
    for (uint64_t id : listeners_) removeEventListener(id);
    listening_ = false;
  }
  // The cell no longer exists to hand the keyboard back itself.
  if (isEditing) {
    isEditing = false;
    setGameKeyboard(true);
  }
}

RUNTIME_REGISTER() {
  using E = EditableTextField;
  runtime::ClassBuilder<E> builder("flixel.system.debug.watch.EditableTextField", "openfl.display.DisplayObject");
  // Text formats are no objects scripts can hold: a cell made by name is in
  // the debugger's font, size and white.
  builder.info()->setConstructor([](runtime::Args a) -> runtime::Ref<runtime::Object> {
    // Arguments missing from a script call read as null instead of running past the end of the
    // list.
    auto at = [&a](size_t i) { return i < a.size() ? a[i] : Dynamic(); };
    TextFormat format;
    format.font = FlxAssets::FONT_DEBUGGER;
    format.size = 12;
    format.color = 0xFFFFFF;
    // Argument 1, the format's place, is skipped; the callback is argument 2 and the expected type
    // argument 3.
    return runtime::make<E>(at(0).isTrue(), format, runtime::fromDynamic<runtime::Ref<runtime::Function>>(at(2)), at(3));
  });
  builder.info()->setEmptyFactory([]() -> runtime::Ref<runtime::Object> { return runtime::Ref<runtime::Object>(new E()); });
  builder.field("isEditing", &E::isEditing)
      .field("allowEditing", &E::allowEditing)
      .field("submitValue", &E::submitValue)
      .field("expectedType", &E::expectedType)
      .property("text", &E::get_text, &E::set_text)
      .method("setIsEditing", &E::setIsEditing)
      .method("submit", &E::submit)
      .method("cycleValue", &E::cycleValue)
      .method("cycleNumericValue", &E::cycleNumericValue)
      .rawMethod("cycleEnumValue", 2,
                 [](E* self, runtime::Args a) {
                   // Bound by hand because the enumeration arrives as a plain object and has to be
                   // cast. A wrong object gives null, on which `cycleEnumValue` does nothing.
                   const runtime::EnumInfo* e =
                       a.empty() ? nullptr : dynamic_cast<const runtime::EnumInfo*>(a[0].asObject());
                   self->cycleEnumValue(e, a.size() > 1 ? a[1].asInt() : 0);
                   return Dynamic();
                 })
      .method("selectEnd", &E::selectEnd)
      .method("destroy", &E::destroy);
}

}  // namespace flixel::system::debug::watch
