/*
 * Runs the file dialogs through which editors save and load JSON. Saving or opening builds a
 * dialog, attaches three listeners and stores it in the editor's `file` slot only if the dialog
 * accepts the request. When the dialog finishes, the matching save or load method takes the
 * listeners off, empties the slot and then reports or parses. The two directions differ in their
 * done event, COMPLETE for a save and SELECT for a load, and adding and removing must use the same
 * one.
 */
#include "tempra/states/editors/EditorFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "flixel/FlxG.h"
#include "flixel/addons/ui/FlxUI.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "platform/files/FileFilter.h"
#include "runtime/Array.h"
#include "runtime/Error.h"
#include "runtime/Json.h"
#include "runtime/Reflect.h"
#include "runtime/Trace.h"
#include "runtime/Utf16.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/states/editors/SaveNotice.h"

namespace tempra::states::editors {

using flixel::FlxG;
using platform::files::FileReference;
using runtime::Dynamic;
using runtime::Ref;

namespace {

// The kit's reporter around a dialog listener. Two wrappings of equal
// listeners are equal, so the pair added is the pair removed.
class GuardedListener : public runtime::Function {
  RUNTIME_OBJECT(GuardedListener)
 public:
  void construct(Ref<runtime::Function> inner) { inner_ = std::move(inner); }
  Dynamic call(runtime::Args args) override {
    // The inner listener's result is dropped, so a caller gets null whatever the listener returns.
    flixel::addons::ui::FlxUI::guard("file dialog", [&] { inner_->call(args); });
    return Dynamic();
  }
  int32_t argCount() const override { return inner_->argCount(); }
  // The cast gives null for any other kind of function, so a wrapped listener never equals its
  // bare form. The inner ones are compared by Function::same, not by address, which lets handlers
  // built afresh at the end of a dialog match those added at its start.
  bool sameAs(const Function& other) const override {
    auto* o = dynamic_cast<const GuardedListener*>(&other);
    return o && Function::same(o->inner_.get(), inner_.get());
  }

 private:
  Ref<runtime::Function> inner_;
};

// The `doneType` given here has to be given to `end` too, or the done listener stays on the
// dialog.
void listen(FileReference& file, const char* doneType, const EditorFiles::Handlers& handlers) {
  file.addEventListener(doneType, handlers.done);
  file.addEventListener(FileReference::CANCEL, handlers.cancel);
  file.addEventListener(FileReference::IO_ERROR, handlers.error);
}

void logNotice(const std::string& text) {
  if (FlxG::log) FlxG::log->notice(Dynamic(text));
}

void logError(const std::string& text) {
  if (FlxG::log) FlxG::log->error(Dynamic(text));
}

// `text` is written only on success; on false the caller's string is untouched.
bool readWhole(const std::string& path, std::string& text) {
  std::error_code code;
  // With an error code, a missing path answers false instead of throwing; a folder is turned away
  // here as well.
  if (!std::filesystem::is_regular_file(path, code)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream whole;
  // An empty file inserts nothing, which marks `whole` as failed but not `in`, so it still counts
  // as read, with empty text.
  whole << in.rdbuf();
  if (in.bad()) return false;
  text = whole.str();
  return true;
}

}  // namespace

Ref<runtime::Function> EditorFiles::guarded(Ref<runtime::Function> listener) {
  return runtime::make<GuardedListener>(std::move(listener));
}

EditorFiles::Handlers EditorFiles::staticHandlers(void (*done)(Dynamic), void (*cancel)(Dynamic),
                                                  void (*error)(Dynamic)) {
  return {guarded(runtime::bindStatic(done)), guarded(runtime::bindStatic(cancel)),
          guarded(runtime::bindStatic(error))};
}

std::string EditorFiles::print(const Dynamic& data) { return runtime::json::stringify(data, "\t"); }

std::string EditorFiles::readerFolder(const std::string& kind) {
  const std::string& root = flixel::system::frontEnds::AssetFrontEnd::contentRoot();
  std::error_code ec;
  // If the working directory can't be had either, `folder` is empty and the result is a relative
  // path.
  std::filesystem::path folder = root.empty() ? std::filesystem::current_path(ec) : std::filesystem::path(root);
  // A mod name that is not a plain folder name, or a folder that leads out
  // through a link (a script can set the mod), is left out.
  std::string relative = Paths::MODS_DIRECTORY;
  // The mod must be a single name, while `kind` may hold slashes: mod "a" with kind "songs/b" ends
  // in "a/songs/b". A refused mod does not stop `kind`, which is then tried directly under the
  // mods directory.
  const std::string& mod = Paths::currentModDirectory;
  if (!mod.empty() && ContentFiles::allowed(mod) && mod.find('/') == std::string::npos &&
      ContentFiles::staysInside(relative + "/" + mod))
    relative += "/" + mod;
  if (!kind.empty() && ContentFiles::allowed(kind) && ContentFiles::staysInside(relative + "/" + kind))
    relative += "/" + kind;
  folder /= relative;
  // Normalising works on the text of the path alone, so the folder need not exist.
  return folder.lexically_normal().string();
}

void EditorFiles::save(File& file, const std::string& text, const std::string& defaultName, const Handlers& handlers,
                       const std::string& kind) {
  if (text.empty()) return;
  auto dialog = runtime::make<FileReference>();
  dialog->place = {readerFolder(kind), true};
  listen(*dialog, FileReference::COMPLETE, handlers);
  // Refused while another dialog is pending: that one keeps its listeners
  // and the editor its `_file`.
  if (dialog->save(Dynamic(text), defaultName)) file = dialog;
}

void EditorFiles::open(File& file, const Handlers& handlers, const std::string& kind) {
  auto filter = runtime::make<platform::files::FileFilter>("JSON", "json");
  auto dialog = runtime::make<FileReference>();
  dialog->place = {readerFolder(kind), true};
  listen(*dialog, FileReference::SELECT, handlers);
  // On a refusal the new dialog is simply let go, and `file` still names the earlier one.
  if (dialog->browse(runtime::makeArray({Dynamic(filter)}))) file = dialog;
}

// Removal goes by listener equality, so `handlers` may be a new set for the same editor. An empty
// slot is fine: there is nothing to detach.
void EditorFiles::end(File& file, const Handlers& handlers, const char* doneType) {
  if (file) {
    file->removeEventListener(doneType, handlers.done);
    file->removeEventListener(FileReference::CANCEL, handlers.cancel);
    file->removeEventListener(FileReference::IO_ERROR, handlers.error);
  }
  file = nullptr;
}

void EditorFiles::saveComplete(File& file, const Handlers& handlers, const Dynamic& event,
                               const SaveMessages& messages) {
  // Taken before `end`, which empties `file`; this reference keeps the dialog alive for its path
  // to be read below.
  const File dialog = dialogOf(file, event);
  end(file, handlers, FileReference::COMPLETE);
  logNotice(messages.saved);
  if (dialog && !dialog->path.empty()) SaveNotice::show(SaveNotice::savedWords(dialog->path), false);
}

void EditorFiles::saveCancel(File& file, const Handlers& handlers) { end(file, handlers, FileReference::COMPLETE); }

void EditorFiles::saveError(File& file, const Handlers& handlers, const Dynamic& event,
                            const SaveMessages& messages) {
  const File dialog = dialogOf(file, event);
  end(file, handlers, FileReference::COMPLETE);
  logError(messages.failed);
  // The log gets the fixed message, the screen the dialog's own reason, or an empty one when no
  // dialog is known.
  SaveNotice::show(SaveNotice::failedWords(dialog ? dialog->failure : std::string()), true);
}

// The event's target wins over the slot. The result can still be null, when neither names a
// dialog, so callers check it.
EditorFiles::File EditorFiles::dialogOf(const File& file, const Dynamic& event) {
  const Dynamic target =
      event.asAnon() ? runtime::Reflect::field(event, runtime::Symbol("target")) : Dynamic();
  if (auto* dialog = target.as<FileReference>()) return File(dialog);
  return file;
}

// Both refusals, text that doesn't parse and text that parses to something other than an object,
// fall through to the same logged error and null.
Dynamic EditorFiles::parseObject(const std::string& text) {
  try {
    Dynamic parsed = runtime::json::parse(text);
    if (parsed.asAnon()) return parsed;
    RUNTIME_TRACE(Dynamic(std::string("The chosen file holds no JSON object")));
  } catch (const runtime::Error& error) {
    RUNTIME_TRACE(Dynamic(std::string(error.what())));
  }
  logError("Problem loading file");
  return Dynamic();
}

Dynamic EditorFiles::loadComplete(File& file, const Handlers& handlers, const Acceptance& accept) {
  // Copied out first, because `end` clears `file` before the read starts.
  const std::string path = file ? file->path : std::string();
  const std::string name = file ? file->name : std::string();
  end(file, handlers, FileReference::SELECT);
  std::string text;
  if (path.empty() || !readWhole(path, text)) return Dynamic();
  Dynamic object = parseObject(text);
  // `accept` only sees a real object. It must hold a callable, since calling an empty
  // std::function throws.
  if (object.isNull() || !accept(object)) return Dynamic();
  // The ".json" ending off, counted in UTF-16 units as the runtime counts.
  const std::string bare = runtime::utf16::substring(name, 0, runtime::utf16::length(name) - 5);
  RUNTIME_TRACE(Dynamic("Successfully loaded file: " + bare));
  return object;
}

void EditorFiles::loadCancel(File& file, const Handlers& handlers) {
  end(file, handlers, FileReference::SELECT);
  RUNTIME_TRACE(Dynamic(std::string("Cancelled file loading.")));
}

void EditorFiles::loadError(File& file, const Handlers& handlers) {
  end(file, handlers, FileReference::SELECT);
  RUNTIME_TRACE(Dynamic(std::string("Problem loading file")));
}

// A missing field, a field holding null and a value that is no object all answer false.
bool EditorFiles::has(const Dynamic& object, const char* name) {
  return object.asAnon() && !runtime::Reflect::field(object, runtime::Symbol(name)).isNull();
}

}  // namespace tempra::states::editors
