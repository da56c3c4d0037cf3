#pragma once
// The dialogue portrait editor: one portrait file built beside a preview
// made of the game's own dialogue objects, the portrait with the speech
// box and a typed line over it, and two tinted ghosts showing the chosen
// expression's talking (red) and idle (blue) animations while their
// offsets are nudged. The preview camera zooms and pans; the help and
// offset texts stay on a camera of their own. The portrait is one loosely
// typed object shared by the portrait and both ghosts, so keys the editor
// does not know survive a load and a save.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/FileReference.h"
#include "runtime/Dynamic.h"
#include "tempra/backend/MusicBeatState.h"

namespace flixel {
class FlxCamera;
class FlxSprite;
}  // namespace flixel
namespace flixel::addons::ui {
class FlxUICheckBox;
class FlxUIInputText;
class FlxUINumericStepper;
class FlxUITabMenu;
}  // namespace flixel::addons::ui
namespace flixel::group {
class FlxTypedSpriteGroup;
}
namespace flixel::text {
class FlxText;
}
namespace extensions {
class FlxUIDropDownMenuEx;
}
namespace runtime {
class Array;
}
namespace tempra::objects {
class Alphabet;
class DialogueCharacter;
}  // namespace tempra::objects

namespace tempra::states::editors {

class DialogueCharacterEditorState : public backend::MusicBeatState {
  RUNTIME_OBJECT(DialogueCharacterEditorState)
 public:
  static std::string TIP_TEXT_MAIN;
  static std::string TIP_TEXT_OFFSET;
  static std::string DEFAULT_TEXT;

  DialogueCharacterEditorState();
  ~DialogueCharacterEditorState() override;
  void construct();
  void create() override;
  void update(double elapsed) override;
  void getEvent(const std::string& name, const runtime::Dynamic& sender, const runtime::Dynamic& data,
                runtime::Ref<runtime::Array> params) override;

  void addEditorBox();
  void addTypeUI();
  void addAnimationsUI();
  void addCharacterUI();
  void reloadCharacter();
  void updateCharTypeBox();
  void updateTextBox();
  void reloadText();
  void reloadAnimationsDropDown();
  std::string ClipboardAdd(const std::optional<std::string>& prefix = std::string()) const;

  void loadCharacter();
  void saveCharacter();
  void onSaveComplete(runtime::Dynamic event);
  void onSaveCancel(runtime::Dynamic event);
  void onSaveError(runtime::Dynamic event);
  void onLoadComplete(runtime::Dynamic event);
  void onLoadCancel(runtime::Dynamic event);
  void onLoadError(runtime::Dynamic event);

  // Whether an opened object is a portrait file: it has "dialogue_pos".
  static bool acceptsFile(const runtime::Dynamic& object);
  // The name the save dialog proposes for an image name.
  static std::string defaultFileName(const std::string& image);

  runtime::Ref<flixel::FlxSprite> box;
  runtime::Ref<objects::Alphabet> daText;
  runtime::Ref<flixel::text::FlxText> tipText;
  runtime::Ref<flixel::text::FlxText> offsetLoopText;
  runtime::Ref<flixel::text::FlxText> offsetIdleText;
  runtime::Ref<flixel::text::FlxText> animText;
  runtime::Ref<flixel::FlxCamera> camGame;
  runtime::Ref<flixel::FlxCamera> camOther;
  runtime::Ref<flixel::group::FlxTypedSpriteGroup> mainGroup;
  runtime::Ref<flixel::group::FlxTypedSpriteGroup> hudGroup;
  runtime::Ref<objects::DialogueCharacter> character;
  runtime::Ref<objects::DialogueCharacter> ghostLoop;
  runtime::Ref<objects::DialogueCharacter> ghostIdle;
  int32_t curAnim = 0;
  runtime::Ref<flixel::addons::ui::FlxUITabMenu> UI_typebox;
  runtime::Ref<flixel::addons::ui::FlxUITabMenu> UI_mainbox;
  runtime::Ref<flixel::addons::ui::FlxUICheckBox> leftCheckbox;
  runtime::Ref<flixel::addons::ui::FlxUICheckBox> centerCheckbox;
  runtime::Ref<flixel::addons::ui::FlxUICheckBox> rightCheckbox;
  std::optional<std::string> curSelectedAnim;
  std::vector<std::string> animationArray;
  runtime::Ref<extensions::FlxUIDropDownMenuEx> animationDropDown;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> animationInputText;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> loopInputText;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> idleInputText;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> imageInputText;
  runtime::Ref<flixel::addons::ui::FlxUINumericStepper> scaleStepper;
  runtime::Ref<flixel::addons::ui::FlxUINumericStepper> xStepper;
  runtime::Ref<flixel::addons::ui::FlxUINumericStepper> yStepper;
  std::vector<runtime::Ref<flixel::addons::ui::FlxUIInputText>> blockPressWhileTypingOn;
  int32_t currentGhosts = 0;
  std::optional<std::string> lastTab = std::string("Character");
  bool transitioning = false;
  runtime::Ref<platform::files::FileReference> _file;

 private:
  runtime::Array* expressions() const;
  std::string expressionAt(int32_t index) const;
  void setAnimText();
  void setOffsetTexts(const runtime::Dynamic& entry);
  void setGhostMode();
  void onDropDown(const std::string& id);
  void addOrUpdate();
  void removeExpression();
  void setPosition(const char* side);
  void handleKeys(double elapsed);
  void nudgeOffsets(int32_t step);
  void applyTab(const std::optional<std::string>& tab);
  void keepTalking();
};

}  // namespace tempra::states::editors
