// Any pair of save texts, one for the main slot and one for the key-binding
// slot (split at the first zero byte), through the preference and
// achievement loaders: nothing crashes, and every preference keeps its type
// and the shape of its lists.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "flixel/FlxG.h"
#include "flixel/util/FlxSave.h"
#include "flixel/util/_FlxSave/FlxSharedObject.h"
#include "runtime/Anon.h"
#include "runtime/ClassInfo.h"
#include "runtime/Registry.h"
#include "runtime/Serializer.h"
#include "runtime/Unserializer.h"
#include "tempra/data/Achievements.h"
#include "tempra/data/ClientPrefs.h"

namespace {

using flixel::util::_FlxSave::FlxSharedObject;
using runtime::Dynamic;
using tempra::data::Achievements;
using tempra::data::ClientPrefs;

// Dereferences the lookup at once, so registerAll() must have run before the first call.
const runtime::ClassInfo& prefs() { return *runtime::Registry::findClass("tempra.data.ClientPrefs"); }

// The defaults as text, read back before every input.
std::string& defaults() {
  // Filled once during setup and only read afterwards, so each input starts from the same text.
  static std::string text;
  return text;
}

// Takes only statics that have both a getter and a setter, since restore() has to write each one
// back. Keeping text instead of the live values means later changes to a list or map cannot alter
// the stored defaults.
std::string snapshot() {
  auto record = runtime::makeAnon();
  for (const std::string& name : prefs().staticFields())
    if (const runtime::StaticInfo* s = prefs().staticMember(runtime::Symbol(name)); s->get && s->set)
      record->set(runtime::Symbol(name), s->get());
  return runtime::Serializer::run(Dynamic(record));
}

// Parsing the text again gives new lists and maps each time, so what one input did to them does
// not carry over to the next.
void restore(const std::string& text) {
  Dynamic record = runtime::Unserializer::run(text);
  for (const auto& [name, value] : record.asAnon()->fields()) prefs().staticMember(name)->set(value);
}

void check(bool ok) {
  if (!ok) std::abort();
}

// A length of 0 accepts any number of items, including none; any other length must match exactly.
// A value that is not an array fails.
bool ints(const Dynamic& v, size_t length) {
  runtime::Array* a = v.asArray();
  if (!a || (length && a->items.size() != length)) return false;
  for (const Dynamic& item : a->items)
    if (!item.isInt()) return false;
  return true;
}

void checkShapes(const runtime::Anon& initial) {
  for (const auto& [name, before] : initial.fields()) {
    Dynamic after = prefs().staticMember(name)->get();
    // A default of null gives no type to compare with, so such a preference may hold anything.
    if (before.isNull()) continue;
    // Numbers count as one type here: an integer default may come back as a float, but not as a
    // string.
    check(after.type() == before.type() || (before.isNumber() && after.isNumber()));
    if (runtime::Array* list = before.asArray()) {
      runtime::Array* now = after.asArray();
      check(now != nullptr);
      // This list may grow or shrink, so only the type of its items is checked. The other lists
      // must keep their length.
      if (name.str() == "chartPresetList") {
        for (const Dynamic& item : now->items) check(item.isString());
        continue;
      }
      check(now->items.size() == list->items.size());
      // Where the default item is a list, the loaded one must be a list of as many integers: for a
      // default of [0, 1], [5, 6] passes and [5] fails. Otherwise the item itself must be an
      // integer.
      for (size_t i = 0; i < list->items.size(); ++i)
        check(list->items[i].asArray() ? ints(now->items[i], list->items[i].asArray()->items.size())
                                       : now->items[i].isInt());
    }
  }
  for (const auto& [action, keys] : ClientPrefs::keyBinds->entries) check(ints(keys, 0));
  for (const auto& [name, preset] : ClientPrefs::chartPresets->entries) {
    runtime::Array* p = preset.asArray();
    // A preset has four slots in fixed order: two integers, a bool, two integers, one integer.
    check(p && p->items.size() == 4 && ints(p->items[0], 2) && p->items[1].isBool() && ints(p->items[2], 2) &&
          p->items[3].isInt());
  }
  // The settings pointer refers into this record, which therefore has to stay in scope through the
  // loop. Only keys found in the defaults are compared, so extra keys in the loaded map pass.
  auto defaultsRecord = runtime::Unserializer::run(defaults());
  auto* settings = defaultsRecord.asAnon()->get(runtime::Symbol("gameplaySettings")).as<runtime::StringMap>();
  for (const auto& [key, value] : settings->entries)
    check(ClientPrefs::gameplaySettings->get(key).isNumber() == value.isNumber() &&
          ClientPrefs::gameplaySettings->get(key).isBool() == value.isBool());
  check(ClientPrefs::framerate > 0);
  check(Achievements::achievementsMap != nullptr);
}

// Binary mode and an explicit length write the bytes unchanged, including zero bytes in the second
// text. Opening the file also discards what the previous input left in it.
void write(const std::string& path, std::string_view text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    runtime::Registry::registerAll();
    std::string folder = (std::filesystem::temp_directory_path() / "prefs-fuzz-XXXXXX").string();
    static std::string root = mkdtemp(folder.data()) ? folder : std::string();
    // Set before any save path is used, so the saves go to the temporary folder and not to the
    // user's own data.
    setenv("XDG_DATA_HOME", root.c_str(), 1);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(root, ec);
    });
    FlxSharedObject::applicationCompany = "KorvoTeam";
    FlxSharedObject::applicationFile = "Vs.-Zindle";
    // Needs the registered classes and must come before the first loadPrefs(), or the snapshot
    // would hold loaded values instead of defaults.
    defaults() = snapshot();
    return true;
  }();
  (void)ready;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t split = input.find('\0');
  std::string_view mainText = input.substr(0, split);
  // The bytes "a", zero, "b" give "a" for the main slot and "b" for the keys. Without a zero byte
  // the whole input is the main text and the key file is written empty.
  std::string_view keyText = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

  restore(defaults());
  // Achievements live outside ClientPrefs, so restore() does not reset them.
  Achievements::achievementsMap = runtime::make<runtime::StringMap>();
  Achievements::henchmenDeath = 0;
  FlxSharedObject::init();
  // Drops shared objects left by an earlier input, before this input's files are written and
  // bound.
  FlxSharedObject::all->entries.clear();
  write(FlxSharedObject::getPath("KorvoTeam/Vs.-Zindle", "tempra"), mainText);
  write(FlxSharedObject::getPath("pebblewick42", "controls_OSKV"), keyText);

  flixel::FlxG::save = runtime::make<flixel::util::FlxSave>();
  flixel::FlxG::save->bind("tempra", Dynamic("KorvoTeam/Vs.-Zindle"));
  // Read from the stored text and not from the live preferences, which the loaders are about to
  // change.
  Dynamic initial = runtime::Unserializer::run(defaults());
  ClientPrefs::loadPrefs();
  Achievements::loadAchievements();
  // Whatever the save contained, unlocking after the load must work and be visible at once.
  Achievements::unlockAchievement("toastie");
  check(Achievements::isAchievementUnlocked("toastie"));
  checkShapes(*initial.asAnon());
  FlxSharedObject::all->entries.clear();
  return 0;
}
