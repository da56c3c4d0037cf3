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

class FilePresenter {
 public:
  using Answer = std::function<void(const DialogAnswer&)>;
  virtual ~FilePresenter() = default;
  // A file to write, proposing `defaultName`; an existing file is replaced
  // only when the user agreed inside the dialog.
  virtual void presentSave(const std::string& defaultName, Answer answer) = 0;
  // An existing file that one of the filters admits (any file when none).
  virtual void presentOpen(const std::vector<runtime::Ref<FileFilter>>& filters, Answer answer) = 0;
};

}  // namespace platform::files
