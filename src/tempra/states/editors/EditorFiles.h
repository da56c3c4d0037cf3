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

// A method of an object that may have gone, as a listener: it calls
// nothing once the object is gone, and is equal to another binding of the
// same method on the same object, so it can be removed as it was added.
template <class T, class M>
class WeakMemberListener : public runtime::Function {
 public:
  void construct(T* target, M method) {
    target_ = runtime::WeakRef<T>(target);
    method_ = method;
  }
  runtime::Dynamic call(runtime::Args args) override {
    using Info = runtime::bind::Member<M>;
    runtime::Ref<T> live = target_.lock();
    if (!live) return runtime::Dynamic();
    return Info::invoke(method_, static_cast<typename Info::Class*>(live.get()), args, {});
  }
  bool sameAs(const runtime::Function& other) const override {
    auto* o = dynamic_cast<const WeakMemberListener*>(&other);
    return o && o->target_.get() == target_.get() && o->method_ == method_;
  }
  int32_t argCount() const override { return static_cast<int32_t>(runtime::bind::Member<M>::arity); }

 private:
  runtime::WeakRef<T> target_;
  M method_{};
};

class EditorFiles {
 public:
  template <class T, class M>
  static runtime::Ref<runtime::Function> weakly(T* target, M method) {
    return runtime::make<WeakMemberListener<T, M>>(target, method);
  }
  using File = runtime::Ref<platform::files::FileReference>;
  // The three listeners of one direction, in the order they are added:
  // "complete" (or "select"), "cancel", "ioError".
  struct Handlers {
    runtime::Ref<runtime::Function> done, cancel, error;
  };
  using Acceptance = std::function<bool(const runtime::Dynamic& object)>;

  // The editor is held weakly: it keeps the dialog that keeps these, and a
  // dialog that never ends (a handler that threw, an editor left while it
  // waits) would otherwise keep both.
  template <class Editor>
  static Handlers saveHandlers(Editor* editor) {
    return {guarded(weakly(editor, &Editor::onSaveComplete)), guarded(weakly(editor, &Editor::onSaveCancel)),
            guarded(weakly(editor, &Editor::onSaveError))};
  }
  template <class Editor>
  static Handlers loadHandlers(Editor* editor) {
    return {guarded(weakly(editor, &Editor::onLoadComplete)), guarded(weakly(editor, &Editor::onLoadCancel)),
            guarded(weakly(editor, &Editor::onLoadError))};
  }
  // For an editor whose dialog and handlers are class-wide.
  static Handlers staticHandlers(void (*done)(runtime::Dynamic), void (*cancel)(runtime::Dynamic),
                                 void (*error)(runtime::Dynamic));
  // A listener whose errors go to the kit's reporter; equal to another
  // wrapping of an equal listener, so it can be removed as it was added.
  static runtime::Ref<runtime::Function> guarded(runtime::Ref<runtime::Function> listener);

  // The text of a saved file: `data` with a tab indent.
  static std::string print(const runtime::Dynamic& data);
  // The folder the game reads a kind of file from, `kind` being its
  // folder under a mod ("characters", "songs/" + song, ...): in the loaded
  // mod's folder under "content/", or in "content/" itself when no mod is
  // loaded; never the bundled "assets/".
  static std::string readerFolder(const std::string& kind);
  // Opens the save dialog on the text, in the reader folder of `kind`;
  // nothing opens for an empty text.
  static void save(File& file, const std::string& text, const std::string& defaultName,
                   const Handlers& handlers, const std::string& kind);
  // Opens the open dialog on JSON files, in the reader folder of `kind`.
  static void open(File& file, const Handlers& handlers, const std::string& kind);

  // The ends of a save: listeners off, no pending dialog, and the notice or
  // the error, in the log and on screen (what was saved and where, or why
  // not). `event` is the dialog's, whose target tells the file or the
  // failure even when the editor holds no dialog.
  static void saveComplete(File& file, const Handlers& handlers, const runtime::Dynamic& event,
                           const SaveMessages& messages = {});
  static void saveCancel(File& file, const Handlers& handlers);
  static void saveError(File& file, const Handlers& handlers, const runtime::Dynamic& event,
                        const SaveMessages& messages = {});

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
  // The dialog an event came from, else the editor's.
  static File dialogOf(const File& file, const runtime::Dynamic& event);
  static runtime::Dynamic parseObject(const std::string& text);
};

}  // namespace tempra::states::editors
