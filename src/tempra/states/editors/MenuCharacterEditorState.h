#pragma once
// The menu character editor: the three story-menu slots on their band, the
// chosen one showing the character being edited at full opacity, two panels
// for its values and the slot, and the buttons that open and save its file.
// The character is one loosely typed object, so members the editor does not
// know survive a load and a save.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/FileReference.h"
#include "runtime/Dynamic.h"
#include "tempra/backend/MusicBeatState.h"

namespace flixel::addons::ui {
class FlxUICheckBox;
class FlxUIInputText;
class FlxUINumericStepper;
class FlxUITabMenu;
}  // namespace flixel::addons::ui
namespace flixel::group {
class FlxTypedGroup;
}
namespace flixel::text {
class FlxText;
}
namespace tempra::objects {
class MenuCharacter;
}

namespace tempra::states::editors {

class MenuCharacterEditorState : public backend::MusicBeatState {
  RUNTIME_OBJECT(MenuCharacterEditorState)
 public:
  MenuCharacterEditorState();
  ~MenuCharacterEditorState() override;
  void construct();
  void create() override;
  void update(double elapsed) override;
  void getEvent(const std::string& name, const runtime::Dynamic& sender, const runtime::Dynamic& data,
                runtime::Ref<runtime::Array> params) override;

  void addEditorBox();
  void addTypeUI();
  void addCharacterUI();
  void updateCharTypeBox();
  void updateCharacters();
  void reloadSelectedCharacter();
  void updateOffset();

  void loadCharacter();
  void saveCharacter();
  void onSaveComplete(runtime::Dynamic event);
  void onSaveCancel(runtime::Dynamic event);
  void onSaveError(runtime::Dynamic event);
  void onLoadComplete(runtime::Dynamic event);
  void onLoadCancel(runtime::Dynamic event);
  void onLoadError(runtime::Dynamic event);

  // Whether an opened object is a menu character file: both animations.
  static bool acceptsFile(const runtime::Dynamic& object);
  // The name the save dialog proposes for an image name.
  static std::string defaultFileName(const std::string& image);

  runtime::Ref<flixel::group::FlxTypedGroup> grpWeekCharacters;
  runtime::Dynamic characterFile;
  runtime::Ref<flixel::text::FlxText> txtOffsets;
  std::vector<std::string> defaultCharacters;
  runtime::Ref<flixel::addons::ui::FlxUITabMenu> UI_typebox;
  runtime::Ref<flixel::addons::ui::FlxUITabMenu> UI_mainbox;
  std::vector<runtime::Ref<flixel::addons::ui::FlxUIInputText>> blockPressWhileTypingOn;
  runtime::Ref<flixel::addons::ui::FlxUICheckBox> opponentCheckbox;
  runtime::Ref<flixel::addons::ui::FlxUICheckBox> boyfriendCheckbox;
  runtime::Ref<flixel::addons::ui::FlxUICheckBox> girlfriendCheckbox;
  int32_t curTypeSelected = 0;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> imageInputText;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> idleInputText;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> confirmInputText;
  runtime::Ref<flixel::text::FlxText> confirmDescText;
  runtime::Ref<flixel::addons::ui::FlxUINumericStepper> scaleStepper;
  runtime::Ref<flixel::addons::ui::FlxUICheckBox> flipXCheckbox;
  runtime::Ref<platform::files::FileReference> _file;

 private:
  objects::MenuCharacter* slot(int32_t index) const;
  void handleKeys();
  void moveOffset(int32_t axis, int32_t step);
  void returnToIdle();
  void adopt(const runtime::Dynamic& loaded);
};

}  // namespace tempra::states::editors
