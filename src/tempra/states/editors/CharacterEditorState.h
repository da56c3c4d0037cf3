#pragma once
// The character editor: one singing character drawn as the gameplay draws
// it, in front of a stage backdrop, with a half-transparent ghost behind
// it for comparing two animations, a crosshair where the gameplay camera
// would point, the health bar and icon, and the list of stored offsets.
// Two panels edit everything the character file holds; the keys move the
// camera, step through the animations and nudge their offsets. The result
// is saved as a character file through the save dialog.
//
// Three cameras: the world (`camEditor`), the heads-up texts (`camHUD`)
// and the panels (`camMenu`), the last two see-through. `goToPlayState`
// makes Escape return to the gameplay state the editor was opened from.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/files/FileReference.h"
#include "runtime/Dynamic.h"
#include "tempra/backend/MusicBeatState.h"

namespace flixel {
class FlxCamera;
class FlxObject;
class FlxSprite;
}  // namespace flixel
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
namespace flixel::ui {
class FlxButton;
}
namespace extensions {
class FlxUIDropDownMenuEx;
}
namespace runtime {
class Array;
}
namespace tempra::objects {
class Character;
class HealthIcon;
}  // namespace tempra::objects

namespace tempra::states::editors {

class CharacterEditorState : public backend::MusicBeatState {
  RUNTIME_OBJECT(CharacterEditorState)
 public:
  CharacterEditorState();
  ~CharacterEditorState() override;
  void construct(const std::string& daAnim = "ghost", bool goToPlayState = true);
  void create() override;
  void update(double elapsed) override;
  void getEvent(const std::string& name, const runtime::Dynamic& sender, const runtime::Dynamic& data,
                runtime::Ref<runtime::Array> params) override;

  // The character `daAnim` as a new pair: an opponent when `isDad`. A file
  // that cannot be read is reported and the pair on screen stays.
  void loadChar(bool isDad, bool blahBlahBlah = true);
  void reloadBGs();
  void genBoyOffsets();
  void updatePointerPos();
  void updatePresence();

  void addSettingsUI();
  void addCharacterUI();
  void addAnimationsUI();
  void reloadCharacterOptions();
  void resetHealthBarColor();
  void reloadCharacterImage();
  void reloadAnimationDropDown();
  void reloadGhost();
  runtime::Dynamic findAnimationByName(const std::string& name) const;
  void reloadCharacterDropDown();
  std::string ClipboardAdd(const std::optional<std::string>& prefix = std::string()) const;

  void saveCharacter();
  void onSaveComplete(runtime::Dynamic event);
  void onSaveCancel(runtime::Dynamic event);
  void onSaveError(runtime::Dynamic event);

  // The object `saveCharacter` prints.
  runtime::Dynamic characterData() const;

  runtime::Ref<objects::Character> char_;
  runtime::Ref<objects::Character> ghostChar;
  runtime::Ref<flixel::text::FlxText> textAnim;
  runtime::Ref<flixel::group::FlxTypedGroup> bgLayer;
  runtime::Ref<flixel::group::FlxTypedGroup> charLayer;
  runtime::Ref<flixel::group::FlxTypedGroup> dumbTexts;
  int32_t curAnim = 0;
  std::string daAnim = "ghost";
  bool goToPlayState = true;
  std::vector<std::string> hiddenChars = {"dk", "bfwobbo", "wobbo-dead"};
  runtime::Ref<flixel::FlxObject> camFollow;
  runtime::Ref<flixel::addons::ui::FlxUITabMenu> UI_box;
  runtime::Ref<flixel::addons::ui::FlxUITabMenu> UI_characterbox;
  runtime::Ref<flixel::FlxCamera> camEditor;
  runtime::Ref<flixel::FlxCamera> camHUD;
  runtime::Ref<flixel::FlxCamera> camMenu;
  runtime::Ref<flixel::ui::FlxButton> changeBGbutton;
  runtime::Ref<objects::HealthIcon> leHealthIcon;
  std::vector<std::string> characterList;
  runtime::Ref<flixel::FlxSprite> cameraFollowPointer;
  runtime::Ref<flixel::FlxSprite> healthBarBG;
  bool onPixelBG = false;
  double OFFSET_X = 300;
  std::string TemplateCharacter;

  runtime::Ref<extensions::FlxUIDropDownMenuEx> charDropDown;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> imageInputText;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> healthIconInputText;
  runtime::Ref<flixel::addons::ui::FlxUINumericStepper> singDurationStepper;
  runtime::Ref<flixel::addons::ui::FlxUINumericStepper> scaleStepper;
  runtime::Ref<flixel::addons::ui::FlxUINumericStepper> positionXStepper;
  runtime::Ref<flixel::addons::ui::FlxUINumericStepper> positionYStepper;
  runtime::Ref<flixel::addons::ui::FlxUINumericStepper> positionCameraXStepper;
  runtime::Ref<flixel::addons::ui::FlxUINumericStepper> positionCameraYStepper;
  runtime::Ref<flixel::addons::ui::FlxUICheckBox> flipXCheckBox;
  runtime::Ref<flixel::addons::ui::FlxUICheckBox> noAntialiasingCheckBox;
  runtime::Ref<flixel::addons::ui::FlxUINumericStepper> healthColorStepperR;
  runtime::Ref<flixel::addons::ui::FlxUINumericStepper> healthColorStepperG;
  runtime::Ref<flixel::addons::ui::FlxUINumericStepper> healthColorStepperB;
  runtime::Ref<extensions::FlxUIDropDownMenuEx> ghostDropDown;
  runtime::Ref<extensions::FlxUIDropDownMenuEx> animationDropDown;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> animationInputText;
  runtime::Ref<flixel::addons::ui::FlxUINumericStepper> animationXCam;
  runtime::Ref<flixel::addons::ui::FlxUINumericStepper> animationYCam;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> animationNameInputText;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> animationIndicesInputText;
  runtime::Ref<flixel::addons::ui::FlxUINumericStepper> animationNameFramerate;
  runtime::Ref<flixel::addons::ui::FlxUICheckBox> animationLoopCheckBox;
  runtime::Ref<platform::files::FileReference> _file;

  // The hint lines, top to bottom.
  std::vector<runtime::Ref<flixel::text::FlxText>> hintTexts;
  // The frame indices "Add/Update" reads from the indices text.
  static std::vector<int32_t> parseIndices(const std::string& text);

 private:
  // The built-in template's text.
  static std::string templateText();
  void addHints();
  void addPanels();
  runtime::Ref<flixel::ui::FlxButton> button(double x, double y, const char* caption,
                                             void (CharacterEditorState::*action)());
  runtime::Ref<flixel::addons::ui::FlxUICheckBox> checkBox(double x, double y, const char* caption,
                                                           int32_t width,
                                                           void (CharacterEditorState::*action)());
  void reloadImageClicked();
  bool usable(void (CharacterEditorState::*action)()) const;
  // The icon for `name`, or the default face for a name the lookup refuses.
  void showIcon(const std::string& name);
  uint32_t barColour() const;
  // A packer text beside the picture, in a mod or the assets.
  static bool isPackerSheet(const std::string& image);
  // The pair for `name` built off screen, then put in place of the pair
  // shown; false (reported) when the file cannot be read.
  bool buildPair(const std::string& name, bool isDad);
  void onCharacterChosen(const std::string& id);
  void togglePlayable();
  void reloadChar();
  void loadTemplate();
  void onAnimationChosen(const std::string& id);
  void onGhostChosen(const std::string& id);
  void addOrUpdateAnimation();
  void removeAnimation();
  void getIconColor();
  void flipCharacter();
  void toggleAntialiasing();
  bool handleKeys(double elapsed);
  void showAnimationName();
  void zoomAndPan(double elapsed);
  void stepAnimation();
  void moveOffsets();
  void leave();
  void addAnimationTo(objects::Character& target, const runtime::Dynamic& entry) const;
  runtime::Array* entryOffsets(const runtime::Dynamic& entry) const;
  // A file name the editor hands to the asset lookup; one that would leave
  // the content folders is refused once, with a warning, as missing.
  bool safeKey(const std::string& key, const char* what);
  std::vector<flixel::addons::ui::FlxUIInputText*> watchedFields() const;

  runtime::Ref<flixel::addons::ui::FlxUICheckBox> playableCheckBox_;
  // The file the character was read from: its keys beyond the ten the
  // editor writes are saved after them.
  runtime::Dynamic sourceFile_;
  std::set<std::string> refusedKeys_;
  // Escape was pressed: the switch is on its way.
  bool leaving_ = false;
};

}  // namespace tempra::states::editors
