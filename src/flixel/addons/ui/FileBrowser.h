#pragma once
// The in-game file dialog, made of the kit's widgets: the current folder,
// its sub-folders, ".." and the files the filters admit, a name field when
// saving, OK and Cancel. Mouse: a folder row opens it, a file row chooses
// it. Keys: Up and Down move the choice, Enter is OK, Escape Cancel,
// Backspace (outside the name field) goes up a folder. A name that is not
// a bare file name is refused here; replacing a file asks first.
//
// It opens as the sub-state of the screen on top, which is drawn but not
// updated meanwhile and hears none of the dialog's widgets; the answer is
// given once, when the dialog closes (Cancelled when it goes unanswered).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "flixel/FlxSubState.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/text/FlxText.h"
#include "flixel/ui/FlxButton.h"
#include "platform/files/FileFilter.h"
#include "platform/files/FilePresenter.h"

namespace flixel::addons::ui {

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
                 platform::files::FilePresenter::Answer answer);
  void create() override;
  void update(double elapsed) override;
  void destroy() override;

  // The folder shown first: the one last used in this run, else the
  // per-user storage folder.
  static std::string startFolder();
  void openFolder(const std::string& folder);
  void choose(int32_t index);
  void activate(int32_t index);
  void ok();
  void cancel();
  void scroll(int32_t rows);

  bool saving = false;
  std::string folder;
  std::vector<Entry> entries;
  int32_t chosen = -1;
  int32_t firstShown = 0;
  // Set while asking whether to replace an existing file.
  std::string replacing;
  std::vector<runtime::Ref<platform::files::FileFilter>> filters;
  runtime::Ref<FlxUIInputText> nameField;
  runtime::Ref<text::FlxText> folderText;
  runtime::Ref<text::FlxText> messageText;
  std::vector<runtime::Ref<flixel::ui::FlxButton>> rows;
  runtime::Ref<flixel::ui::FlxButton> okButton;
  runtime::Ref<flixel::ui::FlxButton> cancelButton;

 private:
  void build();
  void refreshRows();
  void finish(const platform::files::DialogAnswer& answer, bool closing = true);
  void say(const std::string& message);
  bool admitted(const std::string& name) const;
  std::string defaultName_;
  platform::files::FilePresenter::Answer answer_;
  bool answered_ = false;
  bool parentUpdated_ = false;
};

}  // namespace flixel::addons::ui
