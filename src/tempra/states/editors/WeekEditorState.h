#pragma once
// The week editor: a preview of the week's story-menu view (the band with
// its background and three menu characters, the title picture with its
// lock, the track list, the display name) and a panel whose fields write
// the week object at once. The week is one loosely typed object, so keys
// the editor does not know survive a load and a save.
//
// The file name, a week just read and the pending dialog are class-wide:
// the freeplay tab saves and opens through the same operations, and a read
// week waits there until the current week screen takes it over.

#include <cstdint>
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
class FlxUITabMenu;
}  // namespace flixel::addons::ui
namespace flixel::group {
class FlxTypedGroup;
}
namespace flixel::text {
class FlxText;
}
namespace tempra::objects {
class MenuItem;
}

namespace tempra::states::editors {

class WeekEditorState : public backend::MusicBeatState {
  RUNTIME_OBJECT(WeekEditorState)
 public:
  WeekEditorState();
  ~WeekEditorState() override;
  void construct(const runtime::Dynamic& week = {});
  void create() override;
  void update(double elapsed) override;
  void getEvent(const std::string& name, const runtime::Dynamic& sender, const runtime::Dynamic& data,
                runtime::Ref<runtime::Array> params) override;

  void addEditorBox();
  void addWeekUI();
  void addOtherUI();
  void reloadAllShit();
  void reloadBG();
  void reloadWeekThing();
  void recalculateStuffPosition();
  void updateText();

  static void loadWeek();
  static void saveWeek(runtime::Dynamic week);
  static void onSaveComplete(runtime::Dynamic event);
  static void onSaveCancel(runtime::Dynamic event);
  static void onSaveError(runtime::Dynamic event);
  static void onLoadComplete(runtime::Dynamic event);
  static void onLoadCancel(runtime::Dynamic event);
  static void onLoadError(runtime::Dynamic event);

  // Whether an opened object is a week: both its characters and its name.
  static bool acceptsFile(const runtime::Dynamic& object);
  // Whether "images/<key>.png" is in the mod folders or the asset
  // libraries; a name leading outside them is not (and warns once).
  static bool imageExists(const std::string& key);
  // The songs field's text rebuilt into the week's rows: names change in
  // place, rows are added or dropped at the end.
  static void rebuildSongs(const runtime::Dynamic& week, const std::string& text);
  // A row's name as the field and the track list show it.
  static std::string songName(const runtime::Dynamic& row);

  // The file name without ".json": the title picture's name, the presence
  // line and the name the save dialog proposes.
  static std::string weekFileName;
  // A week read through the open dialog, for the current screen's next frame.
  static runtime::Dynamic loadedWeek;
  // The last open dialog's outcome: true when its file was no week.
  static bool loadError;
  static runtime::Ref<platform::files::FileReference> _file;

  runtime::Ref<flixel::text::FlxText> txtWeekTitle;
  runtime::Ref<flixel::FlxSprite> bgSprite;
  runtime::Ref<flixel::FlxSprite> lock;
  runtime::Ref<flixel::text::FlxText> txtTracklist;
  runtime::Ref<flixel::group::FlxTypedGroup> grpWeekCharacters;
  runtime::Ref<objects::MenuItem> weekThing;
  runtime::Ref<flixel::text::FlxText> missingFileText;
  // The week being edited, read and written by member name.
  runtime::Dynamic weekFile;
  runtime::Ref<flixel::addons::ui::FlxUITabMenu> UI_box;
  std::vector<runtime::Ref<flixel::addons::ui::FlxUIInputText>> blockPressWhileTypingOn;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> songsInputText;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> backgroundInputText;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> displayNameInputText;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> weekNameInputText;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> weekFileInputText;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> opponentInputText;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> boyfriendInputText;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> girlfriendInputText;
  runtime::Ref<flixel::addons::ui::FlxUICheckBox> hideCheckbox;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> weekBeforeInputText;
  runtime::Ref<flixel::addons::ui::FlxUIInputText> difficultiesInputText;
  runtime::Ref<flixel::addons::ui::FlxUICheckBox> lockedCheckbox;
  runtime::Ref<flixel::addons::ui::FlxUICheckBox> hiddenUntilUnlockCheckbox;

 private:
  void handleKeys();
  void showLocked();
};

}  // namespace tempra::states::editors
