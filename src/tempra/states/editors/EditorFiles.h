#pragma once
// How every editor saves and opens its JSON files. Each editor keeps its own
// pending dialog (`_file`) and its six handlers; these steps are what those
// handlers and the save and open operations share: the tab-indented text,
// the listeners added and removed in their order, the messages, and a read
// of the chosen file from wherever the user picked it.
//
// A save or open asked for while any dialog is pending is refused by the
// dialog itself; the editor's `_file` and its listeners stay as they were.
// Listeners run through the kit's reporter, so a handler that throws leaves
// the editor on screen with its data.

#include <functional>
#include <string>

#include "platform/files/FileReference.h"
#include "runtime/Bind.h"
#include "runtime/Dynamic.h"
#include "runtime/Function.h"

namespace tempra::states::editors {

// What a finished save reports; the chart editor has its own pair.
struct SaveMessages {
  std::string saved = "Successfully saved file.";
  std::string failed = "Problem saving file";
};

class EditorFiles {
 public:
  using File = runtime::Ref<platform::files::FileReference>;
  // The three listeners of one direction, in the order they are added:
  // "complete" (or "select"), "cancel", "ioError".
  struct Handlers {
    runtime::Ref<runtime::Function> done, cancel, error;
  };
  using Acceptance = std::function<bool(const runtime::Dynamic& object)>;

  template <class Editor>
  static Handlers saveHandlers(Editor* editor) {
    return {guarded(runtime::bindMethod(editor, &Editor::onSaveComplete)),
            guarded(runtime::bindMethod(editor, &Editor::onSaveCancel)),
            guarded(runtime::bindMethod(editor, &Editor::onSaveError))};
  }
  template <class Editor>
  static Handlers loadHandlers(Editor* editor) {
    return {guarded(runtime::bindMethod(editor, &Editor::onLoadComplete)),
            guarded(runtime::bindMethod(editor, &Editor::onLoadCancel)),
            guarded(runtime::bindMethod(editor, &Editor::onLoadError))};
  }
  // For an editor whose dialog and handlers are class-wide.
  static Handlers staticHandlers(void (*done)(runtime::Dynamic), void (*cancel)(runtime::Dynamic),
                                 void (*error)(runtime::Dynamic));
  // A listener whose errors go to the kit's reporter; equal to another
  // wrapping of an equal listener, so it can be removed as it was added.
  static runtime::Ref<runtime::Function> guarded(runtime::Ref<runtime::Function> listener);

  // The text of a saved file: `data` with a tab indent.
  static std::string print(const runtime::Dynamic& data);
  // Opens the save dialog on the text; nothing opens for an empty text.
  static void save(File& file, const std::string& text, const std::string& defaultName, const Handlers& handlers);
  // Opens the open dialog on JSON files.
  static void open(File& file, const Handlers& handlers);

  // The ends of a save: listeners off, no pending dialog, and the notice or
  // the error.
  static void saveComplete(File& file, const Handlers& handlers, const SaveMessages& messages = {});
  static void saveCancel(File& file, const Handlers& handlers);
  static void saveError(File& file, const Handlers& handlers, const SaveMessages& messages = {});

  // The chosen file's object when it passes `accept` (traced as loaded),
  // else null; the dialog has ended either way. Text that is no JSON
  // object is refused with an error.
  static runtime::Dynamic loadComplete(File& file, const Handlers& handlers, const Acceptance& accept);
  static void loadCancel(File& file, const Handlers& handlers);
  static void loadError(File& file, const Handlers& handlers);

  // The loosely typed member `name` is there and not null.
  static bool has(const runtime::Dynamic& object, const char* name);

 private:
  static void end(File& file, const Handlers& handlers, const char* doneType);
  static runtime::Dynamic parseObject(const std::string& text);
};

}  // namespace tempra::states::editors
