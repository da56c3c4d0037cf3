/*
 * Binds save slots to files and keeps one shared object for each file it binds. Loading runs
 * through `getLocal`: it looks in the cache, checks the local path, looks for another id on the
 * same file, then reads and parses the text. `flush` goes the other way, from record to text to
 * file, and the exit handler repeats it for each cached object. Slots not registered through
 * `protect` before they are bound also count towards a shared byte total, which binding, flushing
 * and clearing keep up to date.
 */
#include "flixel/util/_FlxSave/FlxSharedObject.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/util/FlxSave.h"
#include "flixel/util/FlxSaveStatus.h"
#include "platform/app/Stage.h"
#include "platform/files/AtomicFile.h"
#include "platform/system/Storage.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Serializer.h"
#include "runtime/StringTools.h"
#include "runtime/Unserializer.h"

namespace flixel::util::_FlxSave {

namespace fs = std::filesystem;
using runtime::Dynamic;
using runtime::Error;
using runtime::Ref;

runtime::Ref<runtime::StringMap> FlxSharedObject::all;
std::string FlxSharedObject::applicationCompany;
std::string FlxSharedObject::applicationFile;

namespace {

// The search resumes after the inserted text, so a replacement is not itself replaced again.
// `from` must not be empty, or the loop would not end.
std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

std::string storageFolder() {
  return platform::system::Storage::applicationStorageDirectory(FlxSharedObject::applicationCompany,
                                                                FlxSharedObject::applicationFile);
}

// A slot name with "/" is stored in subfolders named "#" and each piece.
std::string fileName(const std::string& name) {
  // Two passes, because one pass over "///" leaves "//": the search moves on past the slash it has
  // just put in.
  std::string n = replaceAll(replaceAll(name, "//", "/"), "//", "/");
  if (!n.empty() && n.front() == '/') n.erase(0, 1);
  if (!n.empty() && n.back() == '/') n.pop_back();
  std::vector<std::string> pieces = runtime::splitText(n, '/');
  std::string out;
  // The last piece is the file's own name and gets no "#": "a/b/c" becomes "#a/#b/c".
  for (size_t i = 0; i + 1 < pieces.size(); ++i) out += "#" + pieces[i] + "/";
  return out + pieces.back();
}

// A file that is simply absent gives false; `ec` is set only when the lookup itself fails, and
// that must not pass for an empty slot.
bool existsAt(const std::string& path) {
  std::error_code ec;
  bool found = fs::exists(fs::path(path), ec);
  if (ec) throw Error("Cannot look for " + path + ": " + ec.message());
  return found;
}

[[noreturn]] void systemError(const std::string& what, const std::string& path) {
  throw Error(what + " " + path + ": " + std::strerror(errno));
}

std::string readFile(const std::string& path) {
  // Close-on-exec keeps the descriptor from leaking into a program started meanwhile.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) systemError("Cannot open", path);
  std::string text;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    // A signal interrupted the read before any data came, so it is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // `close` may overwrite errno, which `systemError` reads for its message.
      int error = errno;
      ::close(fd);
      errno = error;
      systemError("Cannot read", path);
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

// Counted for the benchmarks: how often a slot reached its file.
std::atomic<uint64_t> fileWrites{0};

// `object` stays null except for a parsing failure, where the caller still gets a usable shared
// object along with the error.
Ref<runtime::EnumValue> failure(LoadFailureType::Tag tag, std::vector<Dynamic> args, Dynamic object = {}) {
  return LoadResult::of(LoadResult::FAILURE, {Dynamic(LoadFailureType::of(tag, std::move(args))), object});
}

// A runtime error keeps the value it carries; other exceptions are reduced to their message text.
Dynamic errorValue(const std::exception& e) {
  if (auto* error = dynamic_cast<const Error*>(&e)) return error->value();
  return Dynamic(e.what());
}

// Another id already bound to the same file, whose record is newer than
// the file.
FlxSharedObject* sameFile(const std::string& path) {
  // Ids are built from the local path as given, so an empty path and the default folder D spelled
  // out yield "/save" and "D/save", two ids for one file. Comparing full paths finds the match.
  for (const auto& [id, value] : FlxSharedObject::all->entries) {
    auto* object = value.as<FlxSharedObject>();
    if (object && FlxSharedObject::getPath(object->localPath(), object->name()) == path) return object;
  }
  return nullptr;
}

// Only `protect` adds to this set and nothing removes from it, so a protected file stays so for
// the run.
std::set<std::string>& protectedFiles() {
  static std::set<std::string> files;
  return files;
}

// The two files of a slot, compared as normalised paths; none when the
// storage folder cannot be named.
std::vector<std::string> slotFiles(const std::string& localPath, const std::string& name) {
  try {
    return {FlxSharedObject::normalize(FlxSharedObject::getPath(localPath, name)),
            FlxSharedObject::normalize(FlxSharedObject::getLegacyPath(localPath, name))};
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

// Call this before the slot is first bound: `getLocal` decides once, when it creates the object,
// whether its file counts among mods' saves.
void FlxSharedObject::protect(const std::string& localPath, const std::string& name) {
  for (std::string& file : slotFiles(localPath, name)) protectedFiles().insert(std::move(file));
}

bool FlxSharedObject::isProtected(const std::string& localPath, const std::string& name) {
  // Spares building and normalising two paths when nothing has been protected.
  if (protectedFiles().empty()) return false;
  for (const std::string& file : slotFiles(localPath, name))
    if (protectedFiles().count(file)) return true;
  return false;
}

void FlxSharedObject::construct(const std::string& localPath, const std::string& name) {
  data = runtime::makeAnon();
  localPath_ = localPath;
  name_ = name;
}

namespace {

// The sum of `storedBytes_` over the bound mods' saves. Code that changes one must change the
// other, or the subtractions in `flush` and `clear` could wrap below zero.
size_t modBytes = 0;

// Rounds up, so that a size just past a bound does not read as the bound itself: 16 MB and one
// byte prints as "17 MB".
std::string megabytes(size_t bytes) { return std::to_string((bytes + (size_t(1) << 20) - 1) >> 20) + " MB"; }

}  // namespace

size_t FlxSharedObject::modSavesBytes() { return modBytes; }

int32_t FlxSharedObject::flush(int32_t) {
  // Runs before the size check because the hook may put fields back into an empty record, which
  // then has to be written.
  if (data && beforeWrite) beforeWrite(*data);
  // An empty record counts as flushed although nothing is written: a file already there keeps its
  // contents. Deleting it is the job of `clear`.
  if (!data || data->size() == 0) return FLUSHED;
  // The whole text is made before the file is touched, so a record that cannot be serialised
  // leaves the file alone.
  std::string text = runtime::Serializer::run(Dynamic(data));
  if (modSave_) {
    if (text.size() > kMaxModSaveBytes)
      throw Error("The save \"" + name_ + "\" would take " + megabytes(text.size()) + ", past the " +
                  megabytes(kMaxModSaveBytes) + " a mod's save may hold: it was not written");
    // The new text replaces this slot's old share. With 60 MB held in all, 10 MB of it here, a
    // text of 14 MB gives 64 MB, which just fits.
    const size_t together = modBytes - storedBytes_ + text.size();
    if (together > kMaxModSavesBytes)
      throw Error("Mods' saves would take " + megabytes(together) + " in all, past the " +
                  megabytes(kMaxModSavesBytes) + " they may hold together: \"" + name_ +
                  "\" was not written");
  }
  try {
    platform::files::AtomicFile::write(getPath(localPath_, name_), text);
    ++fileWrites;
  } catch (const std::exception&) {
    // A failed write is a result, not an exception, and returns before the byte counts change,
    // since the new text was not stored.
    return PENDING;
  }
  if (modSave_) {
    modBytes = modBytes - storedBytes_ + text.size();
    storedBytes_ = text.size();
  }
  return FLUSHED;
}

uint64_t FlxSharedObject::writes() { return fileWrites.load(); }

void FlxSharedObject::clear() {
  // Emptied in place: every slot bound to this file holds this very record.
  if (!data) data = runtime::makeAnon();
  while (data->size() > 0) data->remove(data->fields().back().first);
  // The record is already empty here, so a path that cannot be built only means that no file is
  // deleted.
  try {
    std::string path = getPath(localPath_, name_);
    std::error_code ec;
    // `remove` gives false when there was no file as well as on failure. The bytes then stay
    // counted, as for a slot read from its legacy file, which is left in place.
    if (fs::remove(fs::path(path), ec) && modSave_) {
      modBytes -= storedBytes_;
      storedBytes_ = 0;
    }
  } catch (const std::exception&) {
  }
}

void FlxSharedObject::init() {
  // A second call must not add a second exit listener; a non-null `all` marks the work as done.
  if (all) return;
  all = runtime::make<runtime::StringMap>();
  // Hooked whether or not the window is open yet, so that no slot bound
  // early misses the final write.
  platform::app::Stage::current().exit.add([](platform::app::ExitEvent& event) { onExit(event.code); });
}

void FlxSharedObject::onExit(int32_t) {
  if (!all) return;
  // Every object is written before anything is logged, since a log style
  // may be set to throw.
  std::set<FlxSharedObject*> done;
  std::vector<std::string> problems;
  for (const auto& [id, value] : all->entries) {
    Ref<FlxSharedObject> object(value.as<FlxSharedObject>());
    // Several ids may lead to one object, so `done` makes sure that it is flushed once. Entries
    // that hold something else are skipped.
    if (!object || !done.insert(object.get()).second) continue;
    // Caught for each object, so that one bad record does not keep the rest from being written.
    try {
      if (object->flush() != FLUSHED) problems.push_back("FlxSave is requesting extra storage space");
    } catch (const std::exception& e) {
      problems.push_back("There was an problem encoding the save data: " + errorValue(e).toString());
    }
  }
  for (const std::string& problem : problems) FlxG::log->error(Dynamic(problem));
}

std::string FlxSharedObject::getDefaultLocalPath() {
  if (!applicationCompany.empty()) return FlxSave::validate(applicationCompany);
  return "Quorvantel";
}

std::string FlxSharedObject::localPathProblem(const std::string& localPath) {
  // Backslashes are turned first, so that "..\x" is split into pieces and refused like "../x".
  std::string path = replaceAll(localPath, "\\", "/");
  // Only a whole piece equal to ".." is refused; a name such as "a..b" passes.
  for (const std::string& piece : runtime::splitText(path, '/'))
    if (piece == "..") return "../ not allowed in localPath";
  // A letter and a colon count as a drive even without a slash after them, as in "C:saves". The
  // cast is needed because `isalpha` is undefined for negative char values.
  bool drive = path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
  if ((!path.empty() && path.front() == '/') || drive) return "absolute paths not allowed in localPath";
  return {};
}

Ref<runtime::EnumValue> FlxSharedObject::getLocal(const std::string& name, const Dynamic& localPathValue) {
  if (name.empty()) return failure(LoadFailureType::INVALID_NAME, {Dynamic(name), Dynamic()});
  std::string localPath = localPathValue.isNull() ? std::string() : localPathValue.toString();
  // Uses the path as given, before the default folder is filled in, so a repeated call with the
  // same arguments finds its entry.
  std::string id = localPath + "/" + name;
  init();
  // A cached slot is returned without reading the file, so changes made on disk after the first
  // binding go unseen.
  if (auto it = all->entries.find(id); it != all->entries.end()) return LoadResult::of(LoadResult::SUCCESS, {it->second});

  std::string problem = localPathProblem(localPath);
  if (!problem.empty()) return failure(LoadFailureType::INVALID_PATH, {Dynamic(localPath), Dynamic(problem)});

  Dynamic raw;
  try {
    // Must come before the read: a second object for this file would start from older data and, on
    // its own flush, overwrite what the first one saved.
    if (FlxSharedObject* shared = sameFile(getPath(localPath, name))) {
      all->entries[id] = Dynamic(shared);
      return LoadResult::of(LoadResult::SUCCESS, {Dynamic(shared)});
    }
    raw = getData(name, localPath);
  } catch (const std::exception& e) {
    // Nothing is cached here, so a later call tries the file again.
    return failure(LoadFailureType::IO, {errorValue(e)});
  }

  // Filled in only after `getData`, because the legacy path is built from the local path as given,
  // whereas `getPath` supplies the default itself.
  if (localPath.empty()) localPath = getDefaultLocalPath();
  auto object = runtime::make<FlxSharedObject>(localPath, name);
  object->modSave_ = !isProtected(localPath, name);
  // A null `raw` means that no file was found, and the slot starts at zero bytes. A file already
  // past the bounds is still loaded and counted; only `flush` refuses.
  if (object->modSave_ && raw.isString()) {
    object->storedBytes_ = raw.stringRef().size();
    modBytes += object->storedBytes_;
  }
  // An empty file is treated like a missing one: the slot keeps the fresh record from `construct`
  // and loading succeeds.
  if (raw.isString() && !raw.stringRef().empty()) {
    try {
      Dynamic value = runtime::Unserializer::run(raw.stringRef());
      // Anything but a record would be replaced by an empty one that every
      // later flush skips, so the slot would never be written again.
      Ref<runtime::Anon> record(value.asAnon());
      if (!record) throw Error("The save data is not a record");
      object->data = record;
    } catch (const std::exception& e) {
      // Cached despite the failure, so the next call for this id succeeds with the empty record.
      // The unreadable file stays as it is until a flush finds fields to write.
      all->entries[id] = Dynamic(object);
      return failure(LoadFailureType::PARSING, {raw, errorValue(e)}, Dynamic(object));
    }
  }
  all->entries[id] = Dynamic(object);
  return LoadResult::of(LoadResult::SUCCESS, {Dynamic(object)});
}

Dynamic FlxSharedObject::getData(const std::string& name, const std::string& localPath) {
  // Reachable from scripts by itself, so it keeps the rule `getLocal`
  // applies before it: no file outside the save folder is read.
  if (std::string problem = localPathProblem(localPath); !problem.empty()) throw Error(problem);
  std::string path = getPath(localPath, name);
  // The current file wins over the legacy one. `flush` writes only the current path, so a slot
  // loaded from its legacy file moves over with its first write.
  if (!existsAt(path)) {
    path = getLegacyPath(localPath, name);
    if (!existsAt(path)) return Dynamic();
  }
  return Dynamic(readFile(path));
}

// Works on the text alone, without asking the file system: the first loop resolves "." and "..",
// the last one squeezes repeated slashes.
std::string FlxSharedObject::normalize(const std::string& raw) {
  std::string path = replaceAll(raw, "\\", "/");
  if (path == "/") return path;
  bool absolute = !path.empty() && path.front() == '/';
  std::vector<std::string> kept;
  for (const std::string& piece : runtime::splitText(path, '/')) {
    if (piece == "..") {
      // A ".." with nothing before it to cancel is kept, so "../a" stays relative to the parent.
      if (!kept.empty() && kept.back() != "..") kept.pop_back();
      else kept.push_back(piece);
    } else if (piece.empty()) {
      // The empty piece before a leading slash is kept for an absolute path, so that joining puts
      // the slash back.
      if (!kept.empty() || absolute) kept.push_back(piece);
    } else if (piece != ".") {
      kept.push_back(piece);
    }
  }
  std::string joined;
  for (size_t i = 0; i < kept.size(); ++i) joined += (i ? "/" : "") + kept[i];
  std::string out;
  for (size_t i = 0; i < joined.size(); ++i) {
    bool repeat = joined[i] == '/' && i > 0 && joined[i - 1] == '/';
    bool afterColon = i > 1 && joined[i - 2] == ':';
    if (repeat && !afterColon) continue;
    out += joined[i];
  }
  return out;
}

std::string FlxSharedObject::getPath(const std::string& localPath, const std::string& name) {
  std::string local = localPath.empty() ? getDefaultLocalPath() : localPath;
  // Climbs three levels out of the storage folder before adding the local path. A storage folder
  // /r/a/b/c with local path "p" gives /r/p/, and the name "x/y" then ends as /r/p/#x/y.sol.
  std::string folder = normalize(storageFolder() + "/../../../" + local) + "/";
  return folder + fileName(name) + ".sol";
}

std::string FlxSharedObject::getLegacyPath(const std::string& localPath, const std::string& name) {
  // Neither normalised nor given the default folder: an empty local path leaves a double slash,
  // which `slotFiles` squeezes before comparing.
  return storageFolder() + "/" + localPath + "/" + fileName(name) + ".sol";
}

bool FlxSharedObject::exists(const std::string& localPath, const std::string& name) {
  // Mind the argument order: these two take the name first, while `exists` and the path builders
  // take the local path first. All are strings, so a swap still compiles.
  return newExists(name, localPath) || legacyExists(name, localPath);
}

bool FlxSharedObject::newExists(const std::string& name, const std::string& localPath) {
  return localPathProblem(localPath).empty() && existsAt(getPath(localPath, name));
}

bool FlxSharedObject::legacyExists(const std::string& name, const std::string& localPath) {
  return localPathProblem(localPath).empty() && existsAt(getLegacyPath(localPath, name));
}

RUNTIME_REGISTER() {
  // `protect`, `isProtected` and `beforeWrite` are not registered here, so scripts get no binding
  // for them.
  runtime::ClassBuilder<FlxSharedObject> builder("flixel.util._FlxSave.FlxSharedObject");
  builder.field("data", &FlxSharedObject::data)
      .method("flush", &FlxSharedObject::flush, {Dynamic(0)})
      .method("clear", &FlxSharedObject::clear)
      .staticField("all", &FlxSharedObject::all)
      .staticMethod("init", &FlxSharedObject::init)
      .staticMethod("onExit", &FlxSharedObject::onExit)
      .staticMethod("getDefaultLocalPath", &FlxSharedObject::getDefaultLocalPath)
      .staticMethod("getLocal", &FlxSharedObject::getLocal, {Dynamic()})
      .staticMethod("getData", &FlxSharedObject::getData)
      .staticMethod("getPath", &FlxSharedObject::getPath)
      .staticMethod("exists", &FlxSharedObject::exists)
      .staticMethod("newExists", &FlxSharedObject::newExists)
      .staticMethod("getLegacyPath", &FlxSharedObject::getLegacyPath)
      .staticMethod("legacyExists", &FlxSharedObject::legacyExists);
  // What scripts reach of the game's own files: the record can be read and
  // changed, never emptied or replaced.
  auto refuse = [](const FlxSharedObject& object, const char* what) {
    // Looked up at each call, so protection added after an object was bound still takes effect
    // here.
    if (object.isProtected())
      throw Error(std::string("A script cannot ") + what + " the game's own save \"" + object.name() + "\"");
  };
  runtime::MethodInfo& clear = builder.info()->ownMethod(runtime::Symbol("clear"));
  // The capture takes the registered invoker before the assignment replaces it. Only calls through
  // the binding meet the check; C++ code calling `clear` directly does not.
  clear.invoke = [refuse, inner = clear.invoke](runtime::Object* o, runtime::Args args) {
    refuse(*static_cast<FlxSharedObject*>(o), "clear");
    return inner(o, args);
  };
  runtime::FieldInfo& data = builder.info()->ownField(runtime::Symbol("data"));
  // Only the setter is wrapped. Reading still yields the live record, whose fields can be changed
  // in place.
  data.set = [refuse, inner = data.set](runtime::Object* o, const Dynamic& value) {
    refuse(*static_cast<FlxSharedObject*>(o), "replace the record of");
    inner(o, value);
  };
}

}  // namespace flixel::util::_FlxSave
