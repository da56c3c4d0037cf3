#pragma once
// The overlay that shows one category of options: a label per row, a check
// box for "bool" rows, a value text for value rows, the selected row's
// description and, for rows that ask for it, a dancing preview character.
// A category sets `title`, `rpcTitle` and its rows, then runs this
// construction; values already set are kept.

#include <cstdint>
#include <string>

#include "flixel/group/FlxTypedGroup.h"
#include "flixel/text/FlxText.h"
#include "runtime/Array.h"
#include "runtime/Function.h"
#include "tempra/backend/MusicBeatSubstate.h"
#include "tempra/data/options/Option.h"
#include "tempra/objects/Character.h"

namespace tempra::data::options {

class BaseOptionsMenu : public backend::MusicBeatSubstate {
  RUNTIME_OBJECT(BaseOptionsMenu)
 public:
  void construct();
  void update(double elapsed) override;
  void destroy() override;

  void addOption(Option* row);
  void changeSelection(int32_t change = 0);
  void clearHold();
  void reloadBoyfriend();
  void reloadCheckboxes();
  void updateTextFrom(Option* row);

  runtime::Ref<Option> curOption;
  int32_t curSelected = 0;
  runtime::Ref<runtime::Array> optionsArray;
  runtime::Ref<flixel::group::FlxTypedGroup> grpOptions;
  runtime::Ref<flixel::group::FlxTypedGroup> checkboxGroup;
  runtime::Ref<flixel::group::FlxTypedGroup> grpTexts;
  runtime::Ref<objects::Character> boyfriend;
  runtime::Ref<flixel::text::FlxText> descText;
  // Empty until a category names itself.
  std::string title;
  std::string rpcTitle;
  int32_t nextAccept = 5;
  double holdTime = 0;
  double holdValue = 0;

 protected:
  // A row action that calls `method` on this menu while it lives; it does
  // not keep the menu alive, so rows and menu hold no cycle.
  template <class T>
  runtime::Ref<runtime::Function> action(void (T::*method)()) {
    runtime::WeakRef<T> self(static_cast<T*>(this));
    return runtime::make<runtime::NativeFunction>([self, method](runtime::Args) {
      if (T* menu = self.get()) (menu->*method)();
      return runtime::Dynamic();
    });
  }

 private:
  Option* row(size_t i) const;
  size_t rowCount() const { return optionsArray ? optionsArray->items.size() : 0; }
  runtime::Ref<flixel::text::FlxText> makeText(double x, double y, double fieldWidth, const std::string& text,
                                               uint32_t colour, const char* alignment);
  void buildRow(size_t i);
  void changeValue(Option* row, double elapsed);
  void resetRows();

  runtime::Ref<flixel::text::FlxText> titleText;
};

}  // namespace tempra::data::options
