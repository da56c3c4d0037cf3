#pragma once
// The note-skin editor: the skin being edited previewed with the game's own
// receptors, notes and splashes over a stage backdrop while a track loops
// at 128 BPM, a tab panel that edits the skin's record in place, the keys
// and the mouse that pick and nudge, and the save of the record as a skin
// file. The record is the loosely typed object the skin reader made, so
// keys the editor does not know survive a save.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/FileReference.h"
#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "tempra/backend/MusicBeatState.h"
#include "tempra/states/editors/MODE.h"

namespace flixel {
class FlxCamera;
class FlxObject;
class FlxSprite;
}  // namespace flixel
namespace flixel::addons::ui {
class FlxUICheckBox;
class FlxUIDropDownMenu;
class FlxUIInputText;
class FlxUINumericStepper;
class FlxUITabMenu;
}  // namespace flixel::addons::ui
namespace flixel::group {
class FlxTypedGroup;
}
namespace flixel::math {
class FlxBasePoint;
}
namespace flixel::text {
class FlxText;
}
namespace tempra::data {
class NoteSkinHelper;
}
namespace tempra::objects {
class Note;
class PlayField;
class StrumNote;
}  // namespace tempra::objects

namespace tempra::states::editors {

class NoteSkinEditor : public backend::MusicBeatState {
  RUNTIME_OBJECT(NoteSkinEditor)
 public:
  using Text = std::optional<std::string>;

  NoteSkinEditor();
  ~NoteSkinEditor() override;
  // A null skin name counts as "default".
  void construct(const Text& skin = std::string("default"), data::NoteSkinHelper* loaded = nullptr);
  void create() override;
  void update(double elapsed) override;
  void destroy() override;
  void beatHit() override;
  void getEvent(const std::string& name, const runtime::Dynamic& sender, const runtime::Dynamic& data,
                runtime::Ref<runtime::Array> params) override;

  // The screen and its modes.
  void setupHelper(const Text& skin = std::string("default"), data::NoteSkinHelper* loaded = nullptr);
  runtime::Ref<data::NoteSkinHelper> helperLoading(const std::string& skin);
  void setMode(MODE mode);
  void postext();
  static std::string modeToString();

  // The panels.
  void addTexturesUI();
  void addAnimationsUI();
  void addPixelUI();
  void reloadUIElements();
  void reloadDropdown();
  void reloadAnimationDropDown();
  void reloadTextures();
  void addOrUpdateAnimation();
  void removeAnimation();
  void chooseSkin(const std::string& id);
  void chooseAnimation(const std::string& id);

  // The preview.
  void regenPlayfields(bool skipFade = true);
  void regenNotes();
  void regenSplashes();
  void playSplashAnim(int32_t lane);
  void resetStrumline();
  void regenEverything();
  void shuffleThroughAnimations(objects::PlayField* field, objects::StrumNote* receptor, double time = 1);
  void strumPlayAnim(const std::string& anim, objects::StrumNote* receptor, double time = 1);
  void changeAnim(int32_t change, const std::vector<std::string>& anims);
  void strumNoteSelectShit(objects::StrumNote* receptor);
  void splashNoteSelectShit(int32_t lane);
  void noteSelectShit(runtime::Dynamic note);
  void updateText(const std::string& text);

  // The skin file.
  void saveSkin();
  void onSaveComplete(runtime::Dynamic event);
  void onSaveCancel(runtime::Dynamic event);
  void onSaveError(runtime::Dynamic event);
  // The record a save writes: the fifteen keys in their order, then the
  // other keys the file itself had, as it had them.
  runtime::Dynamic skinRecord();

  runtime::Ref<data::NoteSkinHelper> handler;
  int32_t keys = 4;
  int32_t lanes = 1;
  std::vector<std::string> skinList;
  int32_t curSelected = 0;
  runtime::Ref<objects::StrumNote> curSelectedNote;
  runtime::Ref<flixel::text::FlxText> infoText;
  runtime::Ref<flixel::addons::ui::FlxUITabMenu> UI_box;
  runtime::Ref<flixel::FlxCamera> hud;
  runtime::Ref<flixel::FlxCamera> camEditor;
  runtime::Ref<flixel::FlxObject> camFollow;
  std::vector<runtime::Ref<flixel::addons::ui::FlxUIInputText>> blockPressWhileTypingOn;
  std::vector<runtime::Ref<flixel::math::FlxBasePoint>> script_SPLASHOffsets;
  runtime::Ref<flixel::group::FlxTypedGroup> playFields;
  runtime::Ref<flixel::group::FlxTypedGroup> ghostFields;
  runtime::Ref<flixel::group::FlxTypedGroup> noteSplashes;
  // Per reference receptor: tap, hold, hold end.
  std::vector<std::vector<runtime::Ref<objects::Note>>> notes;
  std::vector<double> noteSeparationShit;
  std::vector<std::vector<std::string>> receptorAnimArray;
  std::vector<std::vector<int32_t>> lol;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> globalInput;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> playerInput;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> opponentInput;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> extraInput;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> splashesInput;
  runtime::Ref<flixel::addons::ui::FlxUICheckBox> hasQuantsCheck;
  runtime::Ref<flixel::addons::ui::FlxUICheckBox> isQuantsCheck;
  runtime::Ref<flixel::addons::ui::FlxUINumericStepper> keysStepper;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> nameInput;
  runtime::Ref<flixel::addons::ui::FlxUIDropDownMenu> skinDropDown;
  runtime::Ref<flixel::addons::ui::FlxUIDropDownMenu> animationDropDown;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> animationInputText;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> animationNameInputText;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> animationColorInputText;
  int32_t selectedAnimation = 0;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> sustainInput;
  runtime::Ref<flixel::addons::ui::FlxUICheckBox> pixelCheck;
  runtime::Ref<flixel::addons::ui::FlxUINumericStepper> pixelFrameWidth;
  runtime::Ref<flixel::addons::ui::FlxUINumericStepper> pixelFrameHeight;
  runtime::Ref<flixel::addons::ui::FlxUICheckBox> antialiasingCheck;
  runtime::Ref<platform::files::FileReference> _file;

  // They outlive the screen: the skin last installed and the mode.
  static Text name;
  static MODE currentMode;

  // The lanes the skin lists, at most `kMostLanes`.
  int32_t laneCount() const;
  static constexpr int32_t kMostLanes = 18;

  // The skin record's tables, read safely: null for what is missing.
  runtime::Array* table(const char* key) const;
  runtime::Array* laneEntries(const char* key, int32_t lane) const;
  runtime::Anon* entryAt(runtime::Array* entries, int32_t index) const;

 private:
  // Shows what the mode edits, after the mode changes or a group is remade.
  void applyVisibility();
  void handleMouse();
  void handleModeKeys(double elapsed);
  void handleGeneralKeys();
  void nudgeReceptor(int32_t axis, double step);
  void nudgeSplash(int32_t axis, double step);
  void resizeLanes(int32_t count);
  void refollow();
  // Brings the camera to the view a mode starts from (see `homeView`'s
  // definition); R returns to its zoom.
  void homeView();
  double homeZoom = 1;
  runtime::Ref<flixel::FlxSprite> backdrop;
  // The lane of the selected receptor, or -1.
  int32_t selectedLane() const;
  const std::vector<std::string>* selectedAnims() const;
  void forEachLiveReceptor(const std::function<void(objects::PlayField*, objects::StrumNote*)>& fn) const;
  void setText(flixel::addons::ui::FlxUIInputText* field, const std::string& value);
};

}  // namespace tempra::states::editors
