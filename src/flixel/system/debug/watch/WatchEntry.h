#pragma once
// One row of a watch window: a name cell, a value cell and a remove button.
// It shows its value each time `updateValue` is called, writes an edited
// field back, and dispatches `onRemove` when its button is clicked; laying
// rows out and refreshing them is the owner's job.

#include <cstdint>
#include <optional>
#include <string>

#include "flixel/system/debug/watch/EditableTextField.h"
#include "flixel/system/ui/FlxSystemButton.h"
#include "flixel/util/FlxSignal.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "runtime/Enum.h"

namespace flixel::system::debug::watch {

class WatchEntry : public platform::display::Sprite {
  RUNTIME_OBJECT(WatchEntry)
 public:
  static const int32_t GUTTER;
  static const int32_t TEXT_HEIGHT;
  static const int32_t MAX_NAME_WIDTH;

  ~WatchEntry() override;

  // `displayName` is a text or null; `data` a value of WatchEntryData. An
  // expression or function that raises while the row is built passes the
  // error on.
  void construct(const runtime::Dynamic& displayName, runtime::Ref<runtime::EnumValue> data);

  runtime::Dynamic getValue() const;
  static std::string formatValue(const runtime::Dynamic& value);
  std::string getFormattedValue() const { return formatValue(getValue()); }
  void updateValue();
  void updateName();
  void setNameText(const runtime::Dynamic& name);
  void updateSize(double nameWidth, double windowWidth);
  double getNameWidth() const;
  double getValueWidth() const;
  double getMinWidth() const;
  uint32_t getTextColor() const;
  bool canEdit() const;
  void submitValue(const runtime::Dynamic& value);
  platform::text::TextField* initTextField(platform::text::TextField* textField);
  void destroy();

  runtime::Ref<runtime::EnumValue> data;
  runtime::Dynamic displayName;
  runtime::Ref<util::FlxSignal0> onRemove;
  runtime::Ref<platform::text::TextField> nameText;
  runtime::Ref<EditableTextField> valueText;
  runtime::Ref<ui::FlxSystemButton> removeButton;
  std::optional<platform::text::TextFormat> defaultFormat;

 private:
  int kind() const;
  runtime::Dynamic param(size_t i) const;
};

}  // namespace flixel::system::debug::watch
