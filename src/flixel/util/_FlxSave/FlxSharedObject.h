#pragma once
// The file behind a save slot: where it lives, reading it when a slot is
// first bound, writing the slot's record on flush, deleting it on erase, and
// writing every cached slot once more when the application exits. Shared
// objects are cached by slot id for the whole run.
//
// Writes go to a temporary file in the same folder, which is synced and
// renamed over the old file, so a crash mid-write leaves the previous save.

#include <cstdint>
#include <functional>
#include <string>

#include "runtime/Anon.h"
#include "runtime/Enum.h"
#include "runtime/Map.h"

namespace flixel::util::_FlxSave {

class FlxSharedObject : public runtime::Object {
  RUNTIME_OBJECT(FlxSharedObject)
 public:
  // Flush results.
  static constexpr int32_t FLUSHED = 0;
  static constexpr int32_t PENDING = 1;

  // What the files of slots that are not the game's own (mods' saves) may
  // hold, each and together as last read or written in this run: a flush
  // past either is refused with an error, and the file stays as it was.
  // Mods keep settings and progress in a few kilobytes.
  static constexpr size_t kMaxModSaveBytes = size_t(16) << 20;
  static constexpr size_t kMaxModSavesBytes = size_t(64) << 20;
  // What those files hold now, by that count.
  static size_t modSavesBytes();

  void construct(const std::string& localPath, const std::string& name);

  // Writes `data` unless it has no fields. Throws runtime::Error when the
  // record cannot be written as text, or (a mod's save) when the text is
  // past the bounds above; returns PENDING when the file cannot.
  int32_t flush(int32_t minDiskSpace = 0);
  // Empties `data` and deletes the current file; the legacy file stays.
  void clear();

  const std::string& localPath() const { return localPath_; }
  const std::string& name() const { return name_; }

  runtime::Ref<runtime::Anon> data;
  // Run on `data` before each write, by the game for its own files: it puts
  // back what a script removed from or retyped in the player's records.
  // Scripts cannot reach it.
  std::function<void(runtime::Anon&)> beforeWrite;

  // Slot id ("<localPath as given>/<name>") to shared object; null until init.
  static runtime::Ref<runtime::StringMap> all;

  // The application's "company" and "file" metadata, which name its storage
  // folder; set by the application configuration at start-up.
  static std::string applicationCompany;
  static std::string applicationFile;

  static void init();
  // Flushes every cached object; a failing one is logged and the others
  // are still written.
  static void onExit(int32_t exitCode);
  static std::string getDefaultLocalPath();
  // A LoadResult; never throws.
  static runtime::Ref<runtime::EnumValue> getLocal(const std::string& name, const runtime::Dynamic& localPath = {});
  // The raw text of the current file, else of the legacy one, else null.
  // Throws runtime::Error for a local path `localPathProblem` refuses.
  static runtime::Dynamic getData(const std::string& name, const std::string& localPath);
  static std::string getPath(const std::string& localPath, const std::string& name);
  // False for a refused local path: nothing outside the save folder is
  // looked at.
  static bool exists(const std::string& localPath, const std::string& name);
  static bool newExists(const std::string& name, const std::string& localPath);
  static std::string getLegacyPath(const std::string& localPath, const std::string& name);
  static bool legacyExists(const std::string& name, const std::string& localPath);

  // Why a caller's local path is refused (a ".." segment, an absolute path),
  // or empty when it is acceptable.
  static std::string localPathProblem(const std::string& localPath);
  // The folder normalisation of file paths.
  static std::string normalize(const std::string& path);

  // Slot files written so far by flushes, in this process.
  static uint64_t writes();

  // The game's own files (preferences, scores, key bindings): no script
  // may bind, erase or clear them, whatever folder and name it reaches
  // them by. Both files a slot may be read from count, the current and
  // the legacy one; names and paths as `getLocal` takes them.
  static void protect(const std::string& localPath, const std::string& name);
  // Whether the slot's current or legacy file is one of those.
  static bool isProtected(const std::string& localPath, const std::string& name);
  bool isProtected() const { return isProtected(localPath_, name_); }

 private:
  std::string localPath_;
  std::string name_;
  // Whether the file counts among mods' saves, and the bytes it holds.
  bool modSave_ = false;
  size_t storedBytes_ = 0;
};

}  // namespace flixel::util::_FlxSave
