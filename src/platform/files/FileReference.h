#pragma once
// A save or open dialog and the file it ended with. `save` writes text to
// the file the user picks, `browse` lets the user pick a file to read; the
// outcome arrives as one of the events "complete", "cancel", "ioError" (save)
// or "select", "cancel", "ioError" (browse), always from a later frame,
// never inside the call. Listeners are kept by (type, listener); a method
// bound twice to one object is one listener.
//
// One dialog at a time: a second `save` or `browse` while one is pending is
// refused with a warning and the pending one keeps its listeners;
// `dialogPending` tells callers beforehand.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/FilePresenter.h"
#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "runtime/Function.h"

namespace platform::files {

class FileReference : public runtime::Object {
  RUNTIME_OBJECT(FileReference)
 public:
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* CANCEL = "cancel";
  static constexpr const char* IO_ERROR = "ioError";
  static constexpr const char* SELECT = "select";

  ~FileReference() override;
  void construct() {}

  void addEventListener(const std::string& type, runtime::Ref<runtime::Function> listener);
  void removeEventListener(const std::string& type, runtime::Ref<runtime::Function> listener);
  bool hasEventListener(const std::string& type) const;

  // Whether the dialog opened. The text is written atomically to the
  // chosen file; "complete" follows the rename.
  bool save(const runtime::Dynamic& data, const std::optional<std::string>& defaultFileName = {});
  bool browse(runtime::Ref<runtime::Array> typeFilter = nullptr);

  // After "select" (or "complete"): the file's bare name and full path.
  std::string name;
  std::string path;
  // After "ioError": why the dialog failed, in words for the user.
  std::string failure;
  // Set by the game's own code before `save` or `browse` and never open to
  // scripts: where the dialog starts and whether keys may confirm it (never
  // for a dialog asked for while a script runs).
  DialogPlace place;

  static bool dialogPending();
  // The folder of the last file saved or chosen in this run; empty at
  // first. Scripts can set it, so the dialog trusts it only inside the
  // content root or the save folder.
  static std::string lastFolder;
  // The presenter every dialog goes to; null shows nothing and ends each
  // dialog with "ioError".
  static std::shared_ptr<FilePresenter> presenter;

  // A bare file name: not empty, not "." or "..", no separator, no NUL.
  static bool isBareName(const std::string& name);
  // A proposed name made from content, with separators and control
  // characters shown as "-" (a name of dots only becomes dashes).
  static std::string safeDefaultName(const std::string& name);

 private:
  bool begin();
  DialogPlace shownPlace() const;
  void answerSave(const std::string& text, const DialogAnswer& answer);
  void answerOpen(const DialogAnswer& answer);
  void queue(const char* type);
  void deliver();

  std::vector<std::pair<std::string, runtime::Ref<runtime::Function>>> listeners_;
  std::vector<std::string> queued_;
  uint64_t frameListener_ = 0;
};

}  // namespace platform::files
