#pragma once
// What shows a save or open dialog to the user: the engine installs an
// in-game browser, tests a scripted one. A presenter answers once, through
// the callback, whenever the user is done, never from inside the call.

#include <functional>
#include <string>
#include <vector>

#include "runtime/Object.h"

namespace platform::files {

class FileFilter;

struct DialogAnswer {
  enum class Kind { Chosen, Cancelled, Failed };
  Kind kind = Kind::Cancelled;
  // The chosen file: its folder and bare name.
  std::string folder;
  std::string name;
  // Why a Failed dialog failed.
  std::string reason;
};

// Where a dialog starts and who may confirm it. The game's own editors
// name the folder the game reads their kind of file from and let the
// keyboard confirm; a dialog anything else opens (a script) gets neither:
// it starts where the presenter judges safe and is confirmed with the
// mouse only, so the keys the game uses cannot write a mod's text.
struct DialogPlace {
  std::string folder;
  bool keysConfirm = false;
};

class FilePresenter {
 public:
  using Answer = std::function<void(const DialogAnswer&)>;
  virtual ~FilePresenter() = default;
  // A file to write, proposing `defaultName`; an existing file is replaced
  // only when the user agreed inside the dialog.
  virtual void presentSave(const std::string& defaultName, const DialogPlace& place, Answer answer) = 0;
  // An existing file that one of the filters admits (any file when none).
  virtual void presentOpen(const std::vector<runtime::Ref<FileFilter>>& filters, const DialogPlace& place,
                           Answer answer) = 0;
};

}  // namespace platform::files
