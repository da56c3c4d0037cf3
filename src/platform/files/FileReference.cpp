/*
 * Runs a save or open dialog through the installed presenter and reports the outcome as an event.
 * `save` and `browse` both pass through `begin`, which claims the single dialog slot, and hand the
 * presenter a callback that leads to `answerSave` or `answerOpen`. Those free the slot, record the
 * result and queue an event type. `deliver` then calls the listeners from the stage's frame event.
 * References held by the callbacks keep the object alive between these steps.
 */
#include "platform/files/FileReference.h"

#include <algorithm>
#include <filesystem>

#include "platform/app/Stage.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileFilter.h"
#include "platform/system/Log.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/ScriptBudget.h"

namespace platform::files {

namespace fs = std::filesystem;
using platform::system::Log;
using runtime::Dynamic;
using runtime::Ref;

std::string FileReference::lastFolder;
std::shared_ptr<FilePresenter> FileReference::presenter;

namespace {
// The reference whose dialog is showing; weak, the answer keeps it alive.
FileReference* showing = nullptr;
}  // namespace

FileReference::~FileReference() {
  // If the presenter drops its callback unanswered, the object may end here with the slot still
  // taken; freeing it lets later dialogs open.
  if (showing == this) showing = nullptr;
  if (frameListener_) app::Stage::current().enterFrame.remove(frameListener_);
}

void FileReference::addEventListener(const std::string& type, Ref<runtime::Function> listener) {
  if (!listener) return;
  // The same function may be listed once for each type; adding it again for one type changes
  // nothing.
  for (const auto& [t, l] : listeners_)
    if (t == type && runtime::Function::same(l.get(), listener.get())) return;
  listeners_.emplace_back(type, std::move(listener));
}

void FileReference::removeEventListener(const std::string& type, Ref<runtime::Function> listener) {
  std::erase_if(listeners_, [&](const auto& entry) {
    return entry.first == type && runtime::Function::same(entry.second.get(), listener.get());
  });
}

bool FileReference::hasEventListener(const std::string& type) const {
  return std::any_of(listeners_.begin(), listeners_.end(), [&](const auto& entry) { return entry.first == type; });
}

bool FileReference::dialogPending() { return showing != nullptr; }

bool FileReference::isBareName(const std::string& n) {
  if (n.empty() || n == "." || n == "..") return false;
  // The length 3 is given because the text contains a NUL, which would otherwise end it and be
  // left out of the search.
  return n.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string FileReference::safeDefaultName(const std::string& n) {
  // "a/b" becomes "a-b" and ".." becomes "--". An empty name stays empty, so the result is a
  // proposal and may still fail `isBareName`.
  std::string out = n;
  for (char& c : out)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '-';
  if (out == "." || out == "..") std::replace(out.begin(), out.end(), '.', '-');
  return out;
}

// A dialog asked for while a script runs is the script's, even when it
// went through one of the game's own editors: it is confirmed by a click
// only and kept out of the game's own files.
DialogPlace FileReference::shownPlace() const {
  // Works on a copy, so a script's dialog does not change `place` for later ones.
  DialogPlace shown = place;
  if (runtime::ScriptBudget::active()) shown.keysConfirm = false;
  return shown;
}

bool FileReference::begin() {
  // Checked before the fields are cleared, so a refused call leaves the earlier result in place
  // and queues no event.
  if (showing) {
    Log::warn("A file dialog is already open; close it first.");
    return false;
  }
  name.clear();
  path.clear();
  failure.clear();
  if (!presenter) {
    failure = "No file dialog is available.";
    Log::error(failure);
    // Unlike the refusal above, this case also reports through an event, though the caller gets
    // false at once.
    queue(IO_ERROR);
    return false;
  }
  // Set before the presenter is called: an answer given at once clears it, and setting it
  // afterwards would leave the slot taken for good.
  showing = this;
  return true;
}

bool FileReference::save(const Dynamic& data, const std::optional<std::string>& defaultFileName) {
  if (!begin()) return false;
  // The text is fixed now, so later changes to `data` do not reach the file. Null data writes an
  // empty file.
  const std::string text = data.isNull() ? std::string() : data.toString();
  // The callback carries this reference, so the object outlives a caller that lets go of it while
  // the dialog is open.
  Ref<FileReference> self(this);
  presenter->presentSave(safeDefaultName(defaultFileName.value_or("")), shownPlace(),
                         [self, text](const DialogAnswer& answer) { self->answerSave(text, answer); });
  return true;
}

bool FileReference::browse(Ref<runtime::Array> typeFilter) {
  if (!begin()) return false;
  // Items that are not a `FileFilter` are passed over; if none remain, the presenter gets an empty
  // list and offers any file.
  std::vector<Ref<FileFilter>> filters;
  if (typeFilter)
    for (const Dynamic& item : typeFilter->items)
      if (auto* filter = item.as<FileFilter>()) filters.emplace_back(filter);
  Ref<FileReference> self(this);
  presenter->presentOpen(filters, shownPlace(), [self](const DialogAnswer& answer) { self->answerOpen(answer); });
  return true;
}

void FileReference::answerSave(const std::string& text, const DialogAnswer& answer) {
  // The comparison keeps a late answer from freeing a slot that another reference has since taken.
  if (showing == this) showing = nullptr;
  if (answer.kind == DialogAnswer::Kind::Cancelled) return queue(CANCEL);
  // The name is checked before it is joined to the folder: "../x" would lead out of it, and an
  // absolute path would replace it altogether.
  if (answer.kind == DialogAnswer::Kind::Failed || !isBareName(answer.name)) {
    failure = answer.reason.empty() ? "no valid file name" : answer.reason;
    Log::error("Cannot save the file: " + failure);
    return queue(IO_ERROR);
  }
  const std::string target = (fs::path(answer.folder) / answer.name).string();
  try {
    AtomicFile::write(target, text);
  } catch (const std::exception& e) {
    failure = e.what();
    Log::error("Cannot save the file: " + failure);
    return queue(IO_ERROR);
  }
  // Set only after the write succeeded; after a failure `name` and `path` stay empty, as `begin`
  // left them.
  name = answer.name;
  path = target;
  lastFolder = answer.folder;
  // Where the text went, whoever asked for it.
  Log::notice("Saved " + target);
  queue(COMPLETE);
}

void FileReference::answerOpen(const DialogAnswer& answer) {
  if (showing == this) showing = nullptr;
  if (answer.kind == DialogAnswer::Kind::Cancelled) return queue(CANCEL);
  if (answer.kind == DialogAnswer::Kind::Failed || !isBareName(answer.name)) {
    failure = answer.reason.empty() ? "no valid file name" : answer.reason;
    Log::error("Cannot open the file: " + failure);
    return queue(IO_ERROR);
  }
  // Only the choice is recorded here; reading the file is left to the listener.
  name = answer.name;
  path = (fs::path(answer.folder) / answer.name).string();
  lastFolder = answer.folder;
  queue(SELECT);
}

// Delivered at the next frame, so a listener never runs inside the call
// that started the dialog, even when the presenter answered at once.
void FileReference::queue(const char* type) {
  queued_.emplace_back(type);
  // One frame callback serves all types queued before it runs; a nonzero id means it is already
  // registered.
  if (frameListener_) return;
  Ref<FileReference> self(this);
  frameListener_ = app::Stage::current().enterFrame.add([self](input::Event&) { self->deliver(); }, 100);
}

void FileReference::deliver() {
  // The id is reset before listeners run, so one that starts a new dialog can get a fresh frame
  // callback for its outcome.
  app::Stage::current().enterFrame.remove(std::exchange(frameListener_, 0));
  Ref<FileReference> keep(this);
  // Taken out as a whole, so types queued by a listener wait for the next delivery and do not
  // disturb this loop.
  const std::vector<std::string> types = std::exchange(queued_, {});
  for (const std::string& type : types) {
    auto event = runtime::makeAnon({{runtime::Symbol("type"), Dynamic(type)}, {runtime::Symbol("target"), Dynamic(keep)}});
    // Listeners may add or remove entries while they run, which would break a loop over
    // `listeners_` itself. One removed during this round is still called in it.
    std::vector<Ref<runtime::Function>> targets;
    for (const auto& [t, l] : listeners_)
      if (t == type) targets.push_back(l);
    for (const Ref<runtime::Function>& listener : targets) {
      // A failing listener must not take the frame loop down with it.
      try {
        const Dynamic argument(event);
        listener->call(runtime::Args(&argument, 1));
      } catch (const std::exception& e) {
        Log::error(std::string("A file dialog listener failed: ") + e.what());
      }
    }
  }
}

RUNTIME_REGISTER() {
  using T = FileReference;
  // `failure` and `place` are not registered: scripts learn of a failed dialog from the "ioError"
  // event alone.
  runtime::ClassBuilder<T>("openfl.net.FileReference")
      .constructor<>()
      .field("name", &T::name)
      .field("path", &T::path)
      .method("addEventListener", &T::addEventListener)
      .method("removeEventListener", &T::removeEventListener)
      .method("hasEventListener", &T::hasEventListener)
      .method("save", &T::save, {Dynamic()})
      .method("browse", &T::browse, {Dynamic()})
      .staticProperty("dialogPending", &T::dialogPending)
      .staticField("lastFolder", &T::lastFolder)
      .staticMethod("isBareName", &T::isBareName)
      .staticMethod("safeDefaultName", &T::safeDefaultName);
}

}  // namespace platform::files
