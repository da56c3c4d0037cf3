#pragma once
// The in-game file dialog, made of the kit's widgets: a folder line, the
// current folder's sub-folders, ".." and the files the filters admit, a
// name field when saving, New folder, OK and Cancel. Mouse: a folder row
// opens it, a file row chooses it. Keys: Up and Down move the choice,
// Enter is OK (in the folder line it goes to the folder typed), Escape
// Cancel, Tab moves between the two lines, Backspace (outside the lines)
// goes up a folder. A name that is not a bare file name is refused here;
// replacing a file asks first.
//
// While it is open the dialog has the keyboard: key presses and typed text
// reach its lines and no other listener, so neither the game's volume keys
// nor the screen beneath hear them, nor the releases of those keys later.
// Who may confirm it comes with the request: a dialog the game's editors
// open is confirmed by Enter too, any other (a script's) only by a click
// on OK; replacing a file of the bundled "assets/" folder always takes a
// click on Replace.
//
// It writes (a saved file, a new folder) only inside the content root,
// links followed, and a script's dialog nowhere in "assets/", whatever
// folder it was asked to start in or a script set; a refusal is said in
// the dialog. Its widgets are its own: they are no members of the
// sub-state, so the state's groups give a script nothing of the dialog to
// move, relabel or press.
//
// It opens as the sub-state of the screen on top, which is drawn but not
// updated meanwhile and hears none of the dialog's widgets; the answer is
// given once, when the dialog closes (Cancelled when it goes unanswered).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flixel/FlxSubState.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/text/FlxText.h"
#include "flixel/ui/FlxButton.h"
#include "platform/files/FileFilter.h"
#include "platform/files/FilePresenter.h"

namespace platform::input {
class KeyboardEvent;
}

namespace flixel::addons::ui {

class KeyboardGrab;

class FileBrowser : public FlxSubState {
  RUNTIME_OBJECT(FileBrowser)
 public:
  static constexpr int32_t ROWS = 14;
  static constexpr int32_t ROW_HEIGHT = 20;
  static constexpr int32_t WIDTH = 600;
  static constexpr int32_t HEIGHT = 440;

  struct Entry {
    enum class Kind { Parent, Folder, File };
    Kind kind;
    std::string name;
  };

  void construct(bool saving, const std::string& defaultName,
                 std::vector<runtime::Ref<platform::files::FileFilter>> filters,
                 const platform::files::DialogPlace& place, platform::files::FilePresenter::Answer answer);
  ~FileBrowser() override;
  void create() override;
  void update(double elapsed) override;
  void draw() override;
  void destroy() override;

  // The folder shown first and, when the one asked for was refused, why:
  // the one asked for when the dialog may use it; else the one last used
  // in this run when it may (a script can set it); else the content
  // folder. A save dialog may use a folder it may write to; an open dialog
  // one inside the content root or the save folder; a script's neither in
  // "assets/".
  struct Start {
    std::string folder;
    std::string refused;
  };
  static Start startFolder(const platform::files::DialogPlace& place, bool saving);
  // Whether `folder` lies inside the content root or the save folder,
  // links followed.
  static bool trustedPlace(const std::string& folder);
  // Whether `file` is one of the bundled "assets/" folder, links followed.
  static bool bundledAsset(const std::string& file);
  // Why a dialog may not write into `folder` (links followed), or nothing
  // when it may: outside the content root no dialog writes, inside
  // "assets/" no script's (`scripted`).
  static std::string writeRefusal(const std::string& folder, bool scripted);

  void openFolder(const std::string& folder);
  // The folder typed in the folder line, relative to the one shown.
  void goTo(const std::string& typed);
  // Makes the folder typed in the folder line and opens it.
  void makeFolder();
  void choose(int32_t index);
  void activate(int32_t index);
  // OK as the keyboard gives it; a click on the OK button gives it as the
  // mouse does.
  void ok() { confirm(false); }
  void confirm(bool byMouse);
  void cancel();
  void scroll(int32_t rows);
  void onKey(const platform::input::KeyboardEvent& event);
  void onText(const std::string& typed);
  std::string get_folder() const { return folder; }
  bool get_saving() const { return saving; }

  bool saving = false;
  platform::files::DialogPlace place;
  std::string folder;
  std::vector<Entry> entries;
  int32_t chosen = -1;
  int32_t firstShown = 0;
  // Set while asking whether to replace an existing file.
  std::string replacing;
  std::vector<runtime::Ref<platform::files::FileFilter>> filters;
  runtime::Ref<FlxUIInputText> nameField;
  runtime::Ref<FlxUIInputText> pathField;
  runtime::Ref<text::FlxText> messageText;
  std::vector<runtime::Ref<flixel::ui::FlxButton>> rows;
  runtime::Ref<flixel::ui::FlxButton> okButton;
  runtime::Ref<flixel::ui::FlxButton> cancelButton;
  runtime::Ref<flixel::ui::FlxButton> newFolderButton;
  // Everything the dialog shows, updated and drawn after (above) whatever
  // else the sub-state holds.
  runtime::Ref<group::FlxTypedGroup> widgets;

 private:
  void build();
  void keepReplacing(bool keep);
  void refreshRows();
  void finish(const platform::files::DialogAnswer& answer, bool closing = true);
  void say(const std::string& message);
  bool admitted(const std::string& name) const;
  FlxUIInputText* typingField() const;
  // A click of the real mouse on `button` in this frame: only then does a
  // press of it count as the player's.
  bool clickedByHand(const flixel::ui::FlxButton* button) const;
  std::string defaultName_;
  platform::files::FilePresenter::Answer answer_;
  bool answered_ = false;
  bool parentUpdated_ = false;
  bool replacingAsset_ = false;
  bool handReleased_ = false;
  std::shared_ptr<KeyboardGrab> grab_;
  uint64_t mouseUpListener_ = 0;
};

}  // namespace flixel::addons::ui
