/*
 * Builds and runs one watch row. `data` says what is watched, and `getValue` evaluates it afresh
 * on each call; `updateValue` puts the formatted result in the value cell. Edits travel the other
 * way: the cell converts its text and calls back into `submitValue`, which writes the property.
 * `construct` must set `data` and `defaultFormat` before it makes the cells, as colour,
 * editability and font come from them. After `destroy` the cells are null, which the sizing and
 * update methods check for.
 */
#include "flixel/system/debug/watch/WatchEntry.h"

#include <algorithm>

#include "flixel/FlxG.h"
#include "flixel/math/FlxMath.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/system/debug/DebuggerUtil.h"
#include "flixel/system/debug/Icon.h"
#include "flixel/system/debug/console/ConsoleUtil.h"
#include "flixel/system/debug/watch/WatchEntryData.h"
#include "flixel/system/frontEnds/DebuggerFrontEnd.h"
#include "flixel/util/FlxDestroyUtil.h"
#include "flixel/util/FlxStringUtil.h"
#include "runtime/Bind.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"

namespace flixel::system::debug::watch {

using platform::text::TextField;
using platform::text::TextFieldAutoSize;
using platform::text::TextFormat;
using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;

const int32_t WatchEntry::GUTTER = 4;
const int32_t WatchEntry::TEXT_HEIGHT = 20;
const int32_t WatchEntry::MAX_NAME_WIDTH = 125;

WatchEntry::~WatchEntry() = default;

// -1 for a row without data matches no `Kind`, so each switch falls to its default.
int WatchEntry::kind() const { return data ? data->index() : -1; }

// Reads a constructor parameter by position; missing data or an index past the end gives null.
Dynamic WatchEntry::param(size_t i) const {
  if (!data || i >= data->params().size()) return Dynamic();
  return data->params()[i];
}

void WatchEntry::construct(const Dynamic& displayName, Ref<runtime::EnumValue> data) {
  onRemove = runtime::make<util::FlxSignal0>();
  this->displayName = displayName.isNull() ? Dynamic() : Dynamic(displayName.toString());
  // Only values of the row enumeration say what to watch.
  this->data = data && data->enumInfo() == WatchEntryData::info() ? std::move(data) : nullptr;

  TextFormat format;
  format.font = FlxAssets::FONT_DEBUGGER;
  format.size = 12;
  // Depends on `data`, so it has to follow the assignment above.
  format.color = getTextColor();
  defaultFormat = format;

  // `nameText` takes its own reference before the temporary from `createTextField` goes away at
  // the end of the statement.
  nameText = Ref<TextField>(initTextField(DebuggerUtil::createTextField().get()));

  // The type is taken once, from the value at this moment, and later values don't change how the
  // cell converts text. This already runs the expression or calls the function.
  const Dynamic expectedType = runtime::Type::typeOfValue(getValue());
  // The row owns the cell and the button, which hold these callbacks. A strong reference back
  // would form a cycle and keep the row alive.
  runtime::WeakRef<WatchEntry> self(this);
  auto submit = runtime::makeFunction(
      [self](runtime::Args a) {
        if (WatchEntry* entry = self.get()) entry->submitValue(a.empty() ? Dynamic() : a[0]);
        return Dynamic();
      },
      1);
  valueText = runtime::make<EditableTextField>(canEdit(), format, submit, expectedType);
  DebuggerUtil::initTextField(valueText.get());
  initTextField(valueText.get());

  updateName();

  removeButton = runtime::make<ui::FlxSystemButton>(Icon::close, runtime::makeFunction([self](runtime::Args) {
                                                      if (WatchEntry* entry = self.get())
                                                        if (entry->onRemove) entry->onRemove->dispatch0();
                                                      return Dynamic();
                                                    }));
  addChild(removeButton.get());
  // Centres the button in the row: a height of 10 gives y = (20 - 10) / 2 = 5.
  removeButton->y = (TEXT_HEIGHT - removeButton->get_height()) / 2;
  removeButton->alpha = 0.3;
}

// Gives a cell the row's format and fixed height and adds it as a child. Null is handed straight
// back.
TextField* WatchEntry::initTextField(TextField* textField) {
  if (!textField) return textField;
  textField->selectable = true;
  if (defaultFormat) textField->defaultTextFormat = *defaultFormat;
  textField->set_autoSize(TextFieldAutoSize::NONE);
  textField->set_height(TEXT_HEIGHT);
  addChild(textField);
  return textField;
}

// Evaluates the watched thing now, with whatever side effects a property getter, expression or
// function has. Nothing is caught, so an exception from it reaches the caller. A null object or a
// parameter that is no function gives null.
Dynamic WatchEntry::getValue() const {
  switch (kind()) {
    case WatchEntryData::FIELD: {
      const Dynamic object = param(0);
      if (object.isNull()) return Dynamic();
      return runtime::Reflect::getProperty(object, Symbol(param(1).toString()));
    }
    case WatchEntryData::QUICK: return param(0);
    case WatchEntryData::EXPRESSION:
      // Parameter 1 is the parsed expression; parameter 0 is its source text, used as the name.
      return console::ConsoleUtil::runExpr(Ref<tesmara::hscript::Expr>(param(1).as<tesmara::hscript::Expr>()));
    case WatchEntryData::FUNCTION: {
      runtime::Function* f = param(0).asFunction();
      return f ? f->call({}) : Dynamic();
    }
    default: return Dynamic();
  }
}

// Rounds numbers for display only: with precision 3, 3.14159 shows as 3.142. Null shows as "null".
std::string WatchEntry::formatValue(const Dynamic& value) {
  Dynamic shown = value;
  if (value.isNumber())
    shown = Dynamic(math::FlxMath::roundDecimal(value.asFloat(), FlxG::debugger ? FlxG::debugger->precision : 3));
  return shown.isNull() ? std::string("null") : shown.toString();
}

// Leaves the cell alone during an edit, so typing isn't overwritten. Outside an edit, a value
// stepped with the arrow keys but not submitted is replaced here by the current one. Text is set
// only when it differs.
void WatchEntry::updateValue() {
  if (!valueText || valueText->isEditing) return;
  const std::string text = getFormattedValue();
  if (text != valueText->get_text()) valueText->set_text(text);
}

// Derives a name when none was given and stores it, so later calls keep the first result. A field
// `x` on an object whose class name is "Player" becomes "Player.x"; an expression uses its source
// text. Fixed values and functions without a name get an empty cell.
void WatchEntry::updateName() {
  if (displayName.isNull()) {
    if (kind() == WatchEntryData::FIELD) {
      displayName = Dynamic(util::FlxStringUtil::getClassName(param(0), true).toString() + "." + param(1).toString());
    } else if (kind() == WatchEntryData::EXPRESSION) {
      displayName = param(0).isNull() ? Dynamic() : Dynamic(param(0).toString());
    }
  }
  setNameText(displayName);
}

void WatchEntry::setNameText(const Dynamic& name) {
  if (!nameText) return;
  nameText->set_text(name.isNull() ? std::string() : name.toString());
  // Text 60 wide gives a cell of 64, while 130 is capped at 125. `updateSize` later replaces this
  // width.
  nameText->set_width(std::min(nameText->textWidth() + GUTTER, double(MAX_NAME_WIDTH)));
}

// Lays the row out from left to right. With a name width of 100, a window of 300 and a button of
// 10, the value starts at 104 and is 182 wide, ending at 286 where the button begins; a gutter of
// 4 remains on the right.
void WatchEntry::updateSize(double nameWidth, double windowWidth) {
  const double buttonWidth = removeButton ? removeButton->get_width() : 0;
  if (nameText) nameText->set_width(nameWidth);
  if (valueText) {
    valueText->x = nameWidth + GUTTER;
    valueText->set_width(windowWidth - buttonWidth - GUTTER - nameWidth - GUTTER);
  }
  if (removeButton) removeButton->x = windowWidth - buttonWidth - GUTTER;
}

// Measures the text, not the cell, so the result can exceed MAX_NAME_WIDTH.
double WatchEntry::getNameWidth() const { return nameText ? nameText->textWidth() : 0; }

double WatchEntry::getValueWidth() const { return valueText ? valueText->textWidth() : 0; }

// Counts the value text, the button and three gutters, but not the name.
double WatchEntry::getMinWidth() const {
  return getValueWidth() + 3 * GUTTER + (removeButton ? removeButton->get_width() : 0);
}

// Tints the text by kind of row; a row without data gets the same white as a field.
uint32_t WatchEntry::getTextColor() const {
  switch (kind()) {
    case WatchEntryData::FIELD: return 0xFFFFFF;
    case WatchEntryData::QUICK: return 0xA5F1ED;
    case WatchEntryData::EXPRESSION: return 0xC4FE83;
    case WatchEntryData::FUNCTION: return 0xF1A5A5;
    default: return 0xFFFFFF;
  }
}

bool WatchEntry::canEdit() const { return kind() == WatchEntryData::FIELD; }

// Repeats the test of `canEdit`, since scripts can call this directly on any row.
void WatchEntry::submitValue(const Dynamic& value) {
  if (kind() != WatchEntryData::FIELD) return;
  const Dynamic object = param(0);
  if (object.isNull()) return;
  runtime::Reflect::setProperty(object, Symbol(param(1).toString()), value);
}

void WatchEntry::destroy() {
  if (nameText) {
    util::FlxDestroyUtil::removeChild(this, nameText.get());
    nameText = nullptr;
  }
  if (valueText) {
    // Must come before the reference is dropped: it removes the listeners and gives the keyboard
    // back if the row goes away during an edit.
    valueText->destroy();
    util::FlxDestroyUtil::removeChild(this, valueText.get());
    valueText = nullptr;
  }
  defaultFormat.reset();
  if (onRemove) util::FlxDestroyUtil::destroyArray(onRemove->handlers);
  removeButton = nullptr;
}

RUNTIME_REGISTER() {
  using W = WatchEntry;
  runtime::ClassBuilder<W>("flixel.system.debug.watch.WatchEntry", "openfl.display.Sprite")
      .constructor<Dynamic, Ref<runtime::EnumValue>>()
      .staticField("GUTTER", &W::GUTTER)
      .staticField("TEXT_HEIGHT", &W::TEXT_HEIGHT)
      .staticField("MAX_NAME_WIDTH", &W::MAX_NAME_WIDTH)
      .field("data", &W::data)
      .field("displayName", &W::displayName)
      .field("onRemove", &W::onRemove)
      .field("nameText", &W::nameText)
      .field("valueText", &W::valueText)
      .field("removeButton", &W::removeButton)
      .method("getValue", &W::getValue)
      .staticMethod("formatValue", &W::formatValue)
      .method("getFormattedValue", &W::getFormattedValue)
      .method("updateValue", &W::updateValue)
      .method("updateName", &W::updateName)
      .method("setNameText", &W::setNameText)
      .method("updateSize", &W::updateSize)
      .method("getNameWidth", &W::getNameWidth)
      .method("getValueWidth", &W::getValueWidth)
      .method("getMinWidth", &W::getMinWidth)
      .method("getTextColor", &W::getTextColor)
      .method("canEdit", &W::canEdit)
      .method("submitValue", &W::submitValue)
      .method("initTextField", &W::initTextField)
      .method("destroy", &W::destroy);
}

}  // namespace flixel::system::debug::watch
