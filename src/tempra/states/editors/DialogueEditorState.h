#pragma once
// The dialogue editor: a dialogue file written line by line beside a live
// copy of the game's dialogue box, whose portrait plays the line's
// expression while its bubble takes the line's box state and the line
// types itself out at its speed with its sound. One panel edits the
// selected line; keys move between lines and expressions, add and remove
// lines, retype the line and leave for the hub. The dialogue is one loosely
// typed object, so keys the editor does not know survive a load and a save.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/FileReference.h"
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
namespace flixel::text {
class FlxText;
}
namespace runtime {
class Anon;
class Array;
}  // namespace runtime
namespace tempra::objects {
class Alphabet;
class DialogueCharacter;
}  // namespace tempra::objects

namespace tempra::states::editors {

class DialogueEditorState : public backend::MusicBeatState {
  RUNTIME_OBJECT(DialogueEditorState)
 public:
  static std::string DEFAULT_TEXT;
  static double DEFAULT_SPEED;
  static std::string DEFAULT_BUBBLETYPE;

  DialogueEditorState();
  ~DialogueEditorState() override;
  void construct();
  void create() override;
  void update(double elapsed) override;
  void getEvent(const std::string& name, const runtime::Dynamic& sender, const runtime::Dynamic& data,
                runtime::Ref<runtime::Array> params) override;

  runtime::Dynamic copyDefaultLine() const;
  void addEditorBox();
  void addDialogueLineUI();
  void changeText(int32_t add = 0);
  void reloadCharacter();
  void reloadText(const runtime::Dynamic& speed = runtime::Dynamic(0.05));
  void updateTextBox();
  void characterAnimSpeed();
  std::string ClipboardAdd(const std::optional<std::string>& prefix = std::string()) const;

  void saveDialogue();
  void loadDialogue();
  void onSaveComplete(runtime::Dynamic event);
  void onSaveCancel(runtime::Dynamic event);
  void onSaveError(runtime::Dynamic event);
  void onLoadComplete(runtime::Dynamic event);
  void onLoadCancel(runtime::Dynamic event);
  void onLoadError(runtime::Dynamic event);

  // Whether an opened object is a dialogue this editor can show: a
  // "dialogue" list of at least one line, every line an object.
  static bool acceptsFile(const runtime::Dynamic& object);

  runtime::Ref<objects::DialogueCharacter> character;
  runtime::Ref<flixel::FlxSprite> box;
  runtime::Ref<objects::Alphabet> daText;
  runtime::Ref<flixel::text::FlxText> selectedText;
  runtime::Ref<flixel::text::FlxText> animText;
  runtime::Dynamic defaultLine;
  runtime::Dynamic dialogueFile;
  runtime::Ref<flixel::addons::ui::FlxUITabMenu> UI_box;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> characterInputText;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> lineInputText;
  runtime::Ref<flixel::addons::ui::FlxUICheckBox> angryCheckbox;
  runtime::Ref<flixel::addons::ui::FlxUINumericStepper> speedStepper;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> soundInputText;
  int32_t curSelected = 0;
  int32_t curAnim = 0;
  std::vector<runtime::Ref<flixel::addons::ui::FlxUIInputText>> blockPressWhileTypingOn;
  bool transitioning = false;
  runtime::Ref<platform::files::FileReference> _file;

 private:
  runtime::Array* lines() const;
  // The selected line; null when the dialogue holds no object there.
  runtime::Anon* line() const;
  // The portrait's expressions, null when its file lists none.
  runtime::Array* expressions() const;
  std::string expressionAt(int32_t index) const;
  void showAnimText(const std::string& anim);
  void loadPortrait(const std::string& name);
  void handleKeys();
  void changeExpression(int32_t step);
  void keepTalking();
};

}  // namespace tempra::states::editors
