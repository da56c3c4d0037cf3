#include "tempra/data/SaveSlot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include <fcntl.h>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/util/FlxSave.h"
#include "flixel/util/FlxSaveStatus.h"
#include "flixel/util/_FlxSave/FlxSharedObject.h"
#include "runtime/Map.h"

namespace tempra::data {

namespace fs = std::filesystem;
using flixel::FlxG;
using flixel::util::FlxSave;
using flixel::util::FlxSaveStatus;
using flixel::util::LoadFailureType;
using flixel::util::_FlxSave::FlxSharedObject;
using runtime::Dynamic;

namespace {

std::vector<std::string>& kept() {
  static std::vector<std::string> lines;
  return lines;
}

// Why the slot's file could not be read, when that is what the bind failed
// on: its text is no save, or it could not be opened.
std::optional<std::string> unreadable(const FlxSave& save) {
  const runtime::EnumValue* status = save.status.get();
  if (!flixel::util::isCase<FlxSaveStatus>(status, FlxSaveStatus::LOAD_ERROR) || status->params().empty())
    return std::nullopt;
  const runtime::EnumValue* type = status->params()[0].asEnum();
  if (flixel::util::isCase<LoadFailureType>(type, LoadFailureType::PARSING))
    return type->params().size() > 1 ? type->params()[1].toString() : std::string("not a save");
  if (flixel::util::isCase<LoadFailureType>(type, LoadFailureType::IO))
    return type->params().empty() ? std::string("cannot be read") : type->params()[0].toString();
  return std::nullopt;
}

// The file the slot read: the current one, else the legacy one.
std::string fileOf(const std::string& name, const std::string& path) {
  if (FlxSharedObject::newExists(name, path)) return FlxSharedObject::getPath(path, name);
  return FlxSharedObject::getLegacyPath(path, name);
}

bool moveAside(const std::string& from, const std::string& to) {
  // Atomic, and refused rather than replacing a file that appeared since.
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

}  // namespace

std::string SaveSlot::asideName(const std::string& path) {
  std::string candidate = path + ".unreadable";
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(candidate, ec)); ++n)
    candidate = path + ".unreadable-" + std::to_string(n);
  return candidate;
}

bool SaveSlot::bind(FlxSave& save, const std::string& rawName, const std::string& rawPath) {
  // Before the file is read: whatever comes of it, it is the player's.
  FlxSave::protectFile(rawName, Dynamic(rawPath));
  if (save.bind(rawName, Dynamic(rawPath))) return true;
  const std::optional<std::string> why = unreadable(save);
  if (!why) return false;
  const std::string name = FlxSave::validate(rawName), path = FlxSave::validate(rawPath);
  std::string file, aside;
  try {
    file = fileOf(name, path);
  } catch (const std::exception&) {
    return false;
  }
  bool moved = false;
  for (int tries = 0; tries < 3 && !moved; ++tries) {
    aside = asideName(file);
    moved = moveAside(file, aside);
    if (!moved && errno != EEXIST) break;
  }
  if (!moved) {
    FlxG::log->error(Dynamic("The save \"" + file + "\" could not be read (" + *why + ") nor set aside: " +
                             std::strerror(errno) + "; this run keeps no " + name + " save"));
    return false;
  }
  // The failed read left an empty slot cached under its id: it would be
  // handed to the next bind as if it had been read.
  if (FlxSharedObject::all) FlxSharedObject::all->entries.erase(path + "/" + name);
  const std::string line = "The save \"" + file + "\" could not be read (" + *why + "); it was kept as \"" +
                           aside + "\" and a new save was started";
  kept().push_back(line);
  FlxG::log->warn(Dynamic(line));
  return save.bind(rawName, Dynamic(rawPath));
}

const std::vector<std::string>& SaveSlot::notices() { return kept(); }

}  // namespace tempra::data
