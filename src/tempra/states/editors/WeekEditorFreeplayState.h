#pragma once
// The week editor's freeplay tab: the week's songs as a menu list, each
// row with its health icon, over a background tinted with the selected
// song's colour, and a panel that edits that song's icon and colour and
// whether the week's songs are left out of freeplay. It edits the same
// week object as the week editor it came from and goes back with it; it
// saves and opens through the week editor's class-wide operations.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Dynamic.h"
#include "tempra/backend/MusicBeatState.h"

namespace flixel {
class FlxSprite;
}
namespace flixel::addons::ui {
class FlxUICheckBox;
class FlxUIInputText;
class FlxUINumericStepper;
class FlxUITabMenu;
}  // namespace flixel::addons::ui
namespace flixel::group {
class FlxTypedGroup;
}
namespace tempra::objects {
class HealthIcon;
}

namespace tempra::states::editors {

class WeekEditorFreeplayState : public backend::MusicBeatState {
  RUNTIME_OBJECT(WeekEditorFreeplayState)
 public:
  WeekEditorFreeplayState();
  ~WeekEditorFreeplayState() override;
  void construct(const runtime::Dynamic& week = {});
  void create() override;
  void update(double elapsed) override;
  void getEvent(const std::string& name, const runtime::Dynamic& sender, const runtime::Dynamic& data,
                runtime::Ref<runtime::Array> params) override;

  void addEditorBox();
  void addFreeplayUI();
  void changeSelection(int32_t change = 0);
  void updateBG();
  // The panel's two colour buttons.
  void copyColor();
  void pasteColor();

  // The stepper values a clipboard text gives, or none for fewer than
  // three comma-separated parts.
  static std::vector<int32_t> pastedColour(const std::string& text);

  runtime::Dynamic weekFile;
  runtime::Ref<flixel::FlxSprite> bg;
  runtime::Ref<flixel::group::FlxTypedGroup> grpSongs;
  std::vector<runtime::Ref<objects::HealthIcon>> iconArray;
  int32_t curSelected = 0;
  runtime::Ref<flixel::addons::ui::FlxUITabMenu> UI_box;
  runtime::Ref<flixel::addons::ui::FlxUINumericStepper> bgColorStepperR;
  runtime::Ref<flixel::addons::ui::FlxUINumericStepper> bgColorStepperG;
  runtime::Ref<flixel::addons::ui::FlxUINumericStepper> bgColorStepperB;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> iconInputText;
  runtime::Ref<flixel::addons::ui::FlxUICheckBox> hideFreeplayCheckbox;

 private:
  int32_t songCount() const;
  runtime::Array* selectedRow() const;
  void writeColour(bool create);
  void handleKeys();
};

}  // namespace tempra::states::editors
