#pragma once
// The value cell of a watch row. A release of the pointer on it starts
// editing (the game's keyboard goes off, the field takes typing and shows a
// background), Enter converts the text by the watched value's type and
// submits it, Escape and loss of focus leave without submitting. Up and
// Down step numbers (Shift by 10, Alt by 0.1), flip booleans and walk
// enumeration constructors, editing or not.

#include <cstdint>
#include <optional>

#include "platform/display/Event.h"
#include "platform/text/TextField.h"
#include "runtime/Dynamic.h"
#include "runtime/Enum.h"
#include "runtime/Function.h"
#include "runtime/Type.h"

namespace flixel::system::debug::watch {

class EditableTextField : public platform::text::TextField {
  RUNTIME_OBJECT(EditableTextField)
 public:
  ~EditableTextField() override;

  // `expectedType` is a value of the registered enumeration "ValueType"
  // (`runtime::Type::typeOfValue`); anything else counts as unclassified.
  void construct(bool allowEditing, const platform::text::TextFormat& defaultFormat,
                 runtime::Ref<runtime::Function> submitValue, const runtime::Dynamic& expectedType);

  void setIsEditing(bool editing);
  void submit();
  void cycleValue(double step, int32_t selection);
  void cycleNumericValue(double step);
  void cycleEnumValue(const runtime::EnumInfo* enumType, int32_t step);
  void selectEnd();
  // Takes the listeners off; a cell destroyed while edited also gives the
  // game its keyboard back.
  void destroy();

  void onKeyDown(platform::display::Event& event);
  void onKeyUp(platform::display::Event& event);
  void onMouseUp(platform::display::Event& event);
  void onFocusLost(platform::display::Event& event);

  bool isEditing = false;
  bool allowEditing = false;
  runtime::Ref<runtime::Function> submitValue;
  runtime::Dynamic expectedType;
  platform::text::TextFormat defaultFormat;
  std::optional<platform::text::TextFormat> editFormat;

 private:
  // The kind `expectedType` names, and its enumeration for TEnum.
  runtime::Type::ValueType kind(const runtime::EnumInfo** enumType = nullptr) const;

  uint64_t listeners_[4] = {};
  bool listening_ = false;
};

}  // namespace flixel::system::debug::watch
