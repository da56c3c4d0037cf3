/*
 * Finds the week files of the base assets and the mods, and keeps those a menu may show in two
 * statics, a map by name and a list that fixes their order. reloadWeekFiles empties both, gathers
 * the folders to search and passes each file through getWeekFile, construct and shown to store,
 * which writes map and list together. The current week is found by using PlayState::storyWeek as
 * an index into the list, so that index is only good for the list it was chosen from. The
 * remaining functions choose Paths::currentModDirectory and build or complete week records.
 */
#include "tempra/data/WeekData.h"

#include <algorithm>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Json.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/states/PlayState.h"
#include "tempra/utils/CoolUtil.h"

namespace tempra::data {

using runtime::Anon;
using runtime::Dynamic;
using runtime::Symbol;

// reloadWeekFiles clears this map in place instead of replacing it, so a reference held elsewhere
// sees the new weeks.
runtime::Ref<runtime::StringMap> WeekData::weeksLoaded = runtime::make<runtime::StringMap>();
std::vector<std::string> WeekData::weeksList;

namespace {

const std::string kModList = "modsList.txt";
const std::string kModRoot = "content/";
// The songs of the week that ships with the game, which a new week starts
// from.
const char* const kTemplateSongs[3] = {"Spark Step", "Cloud Chase", "Moonlit Duet"};
const char* const kTemplateIcon = "dad";

// Makes a new array per call; a shared one would let an edit of one song's colour change the
// others.
Dynamic templateColour() { return Dynamic(runtime::makeArray({Dynamic(146), Dynamic(113), Dynamic(253)})); }

void warn(const std::string& text) {
  if (flixel::FlxG::log) flixel::FlxG::log->warn(text);
}

// No record, no member and a null member all give nullopt. Other values are turned into strings,
// so a number in the file reads as its text.
WeekData::Text text(const Anon* week, const char* name) {
  Dynamic v = week ? week->get(Symbol(name)) : Dynamic();
  return v.isNull() ? WeekData::Text() : WeekData::Text(v.toString());
}

bool flag(const Anon* week, const char* name) { return week && week->get(Symbol(name)).isTrue(); }

// A line of the mod list as folder name and flag; no flag when it has no "|".
std::pair<std::string, std::optional<std::string>> splitLine(const std::string& line) {
  // Text after a second bar is dropped: "Foo|1|x" has bars at 3 and 5, so the name is "Foo" and
  // the flag is the 5 - 3 - 1 = 1 character from position 4, "1".
  size_t bar = line.find('|');
  if (bar == std::string::npos) return {line, std::nullopt};
  size_t next = line.find('|', bar + 1);
  return {line.substr(0, bar), line.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1)};
}

bool contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The mod folder a week of search folder `directory` belongs to.
std::string folderOf(const std::string& directory) {
  // "content/MyMod/" loses the root's 8 characters and then its last one, the slash, leaving
  // "MyMod"; "content/" itself gives an empty name. The argument has to end in a slash, since the
  // last character goes whatever it is.
  std::string out = directory.rfind(kModRoot, 0) == 0 ? directory.substr(kModRoot.size()) : directory;
  if (!out.empty()) out.pop_back();
  return out;
}

bool shown(const WeekData& week, bool storyMode) {
  return storyMode ? !week.hideStoryMode : !week.hideFreeplay;
}

// Keeps map and list in step. It does not look for duplicates itself: both callers check the map
// first, as a repeated name would be listed twice.
void store(const runtime::Ref<WeekData>& week, const std::string& name) {
  WeekData::weeksLoaded->set(Dynamic(name), Dynamic(week));
  WeekData::weeksList.push_back(name);
}

}  // namespace

void WeekData::construct(const Dynamic& weekFile, const std::string& name) {
  const Anon* week = weekFile.asAnon();
  // A root that is not an object still makes a week, with null members and flags that are false.
  auto raw = [&](const char* key) { return week ? week->get(Symbol(key)) : Dynamic(); };
  songs = raw("songs");
  weekCharacters = raw("weekCharacters");
  weekBackground = text(week, "weekBackground");
  weekBefore = text(week, "weekBefore");
  storyName = text(week, "storyName");
  weekName = text(week, "weekName");
  freeplayColor = raw("freeplayColor");
  startUnlocked = flag(week, "startUnlocked");
  hiddenUntilUnlocked = flag(week, "hiddenUntilUnlocked");
  hideStoryMode = flag(week, "hideStoryMode");
  hideFreeplay = flag(week, "hideFreeplay");
  difficulties = text(week, "difficulties");
  beanDiffs = raw("beanDiffs");
  // Stays empty for weeks of the two fixed directories; the loaders fill it in afterwards for a
  // week from a mod's own folder.
  folder = "";
  fileName = name;
}

Dynamic WeekData::getWeekFile(const std::string& path) {
  if (!ContentFiles::exists(path)) return {};
  std::optional<std::string> content = ContentFiles::getContent(path);
  if (!content || content->empty()) return {};
  // One broken week must not empty both menus: it is named and left out.
  try {
    return runtime::json::parse(*content);
  } catch (const runtime::Error& e) {
    warn("The week file \"" + path + "\" is not valid JSON: " + e.value().toString());
    return {};
  }
}

void WeekData::addWeek(const std::string& weekToCheck, const std::string& path, const std::string& directory,
                       int32_t i, int32_t originalLength) {
  // The first week stored under a name wins. A week that `shown` turns down is not stored, so a
  // later directory may still supply one of the same name.
  if (weeksLoaded->exists(Dynamic(weekToCheck))) return;
  if (!ContentFiles::allowed(weekToCheck)) return;
  Dynamic file = getWeekFile(path);
  if (file.isNull()) return;
  auto week = runtime::make<WeekData>(file, weekToCheck);
  if (i >= originalLength) week->folder = folderOf(directory);
  if (shown(*week, states::PlayState::isStoryMode)) store(week, weekToCheck);
}

void WeekData::reloadWeekFiles(std::optional<bool> isStoryMode) {
  const bool storyMode = isStoryMode.value_or(false);
  weeksList.clear();
  weeksLoaded->clear();

  // The order is the priority for a week name: loose files in the mod root, then the shared
  // assets, then the mods' own folders as they are appended below.
  std::vector<std::string> directories = {kModRoot, "assets/shared/"};
  // Taken before mods are appended: indexes 0 and 1 are the fixed directories, and from 2 on an
  // index means a mod folder, whose name the week must remember.
  const int32_t originalLength = static_cast<int32_t>(directories.size());
  std::vector<std::string> disabled;
  if (ContentFiles::exists(kModList)) {
    for (const std::string& line : utils::CoolUtil::coolTextFile(kModList)) {
      auto [name, state] = splitLine(line);
      if (!ContentFiles::allowed(name)) continue;
      // Only an exact "0" disables, so a line without a flag counts as enabled here. The name is
      // remembered because the folder scan further down would otherwise bring the mod back in.
      if (state && *state == "0") {
        disabled.push_back(name);
        continue;
      }
      std::string path = kModRoot + name + "/";
      // Names can be repeated in the list: after "A|0" a later "A|1" is not added, and a second
      // "A|1" finds its path already there.
      if (ContentFiles::isDirectory(path) && !contains(Paths::ignoreModFolders, name) && !contains(disabled, name) &&
          !contains(directories, path))
        directories.push_back(path);
    }
  }
  // Mods the list does not mention follow those it does.
  for (const std::string& name : Paths::getModDirectories()) {
    std::string path = kModRoot + name + "/";
    if (!contains(disabled, name) && !contains(directories, path)) directories.push_back(path);
  }

  // First pass: names in the shared list head weeksList in that list's order, whichever directory
  // their file lies in.
  for (const std::string& name : utils::CoolUtil::coolTextFile("assets/shared/weeks/weekList.txt")) {
    if (name.empty() || !ContentFiles::allowed(name)) continue;
    // Ends at the first directory whose week gets stored. A missing, broken or hidden week leaves
    // the map unchanged, so the next directory is tried.
    for (size_t j = 0; j < directories.size() && !weeksLoaded->exists(Dynamic(name)); ++j) {
      Dynamic file = getWeekFile(directories[j] + "weeks/" + name + ".json");
      if (file.isNull()) continue;
      auto week = runtime::make<WeekData>(file, name);
      if (static_cast<int32_t>(j) >= originalLength) week->folder = folderOf(directories[j]);
      if (shown(*week, storyMode)) store(week, name);
    }
  }

  // Second pass: weeks the shared list did not bring in, directory by directory, with the names in
  // a directory's own weekList.txt ahead of its other files. addWeek skips the names already
  // stored, so the passes can overlap.
  for (size_t j = 0; j < directories.size(); ++j) {
    const std::string weeks = directories[j] + "weeks/";
    if (!ContentFiles::isDirectory(weeks)) continue;
    const int32_t index = static_cast<int32_t>(j);
    for (const std::string& name : utils::CoolUtil::coolTextFile(weeks + "weekList.txt")) {
      if (name.empty() || !ContentFiles::allowed(name)) continue;
      std::string path = weeks + name + ".json";
      if (ContentFiles::exists(path)) addWeek(name, path, directories[j], index, originalLength);
    }
    // Name order, so every file system lists a folder's weeks alike.
    std::vector<std::string> entries = ContentFiles::readDirectory(weeks);
    std::sort(entries.begin(), entries.end());
    for (const std::string& entry : entries) {
      const std::string path = weeks + entry;
      // The length is tested before the suffix, because size() - 5 on a shorter name would wrap
      // round to a huge offset and compare would throw. "abc.json" passes and becomes "abc".
      if (ContentFiles::isDirectory(path) || entry.size() < 5 || entry.compare(entry.size() - 5, 5, ".json") != 0)
        continue;
      addWeek(entry.substr(0, entry.size() - 5), path, directories[j], index, originalLength);
    }
  }
}

Dynamic WeekData::songEntry(const std::string& name) {
  return Dynamic(runtime::makeArray({Dynamic(name), Dynamic(kTemplateIcon), templateColour(), Dynamic("")}));
}

void WeekData::completeSongEntries(const Dynamic& week) {
  const Anon* object = week.asAnon();
  runtime::Array* songs = object ? object->get(Symbol("songs")).asArray() : nullptr;
  if (!songs) return;
  for (const Dynamic& entry : songs->items) {
    // An entry short of its colour is no entry the editor made: it stays
    // as the file had it (freeplay gives it the default colour).
    runtime::Array* fields = entry.asArray();
    if (!fields || fields->get_length() < 3) continue;
    // The length is checked first, so index 3 is read only where it exists: ["Song", "dad", [1, 2,
    // 3]] has length 3 and gets the empty line at once, while a fourth element with text in it is
    // left alone.
    if (fields->get_length() == 3 || fields->get(3).isNull()) fields->set(3, Dynamic(""));
  }
}

// Holds the same members `construct` reads, so the record can be turned into a WeekData directly.
// Its arrays are new on each call, and editing one record leaves the next untouched.
Dynamic WeekData::createWeekFile() {
  return Dynamic(runtime::makeAnon({
      {Symbol("songs"),
       Dynamic(runtime::makeArray(
           {songEntry(kTemplateSongs[0]), songEntry(kTemplateSongs[1]), songEntry(kTemplateSongs[2])}))},
      {Symbol("hiddenUntilUnlocked"), Dynamic(false)},
      {Symbol("hideFreeplay"), Dynamic(false)},
      {Symbol("weekBackground"), Dynamic("stage")},
      {Symbol("difficulties"), Dynamic("")},
      {Symbol("weekCharacters"), Dynamic(runtime::makeArray({Dynamic("dad"), Dynamic("bf"), Dynamic("gf")}))},
      {Symbol("storyName"), Dynamic("Your New Week")},
      {Symbol("weekName"), Dynamic("Custom Week")},
      {Symbol("freeplayColor"), templateColour()},
      {Symbol("hideStoryMode"), Dynamic(false)},
      {Symbol("weekBefore"), Dynamic("tutorial")},
      {Symbol("startUnlocked"), Dynamic(true)},
      {Symbol("beanDiffs"), Dynamic(runtime::makeArray({Dynamic(3), Dynamic(4)}))},
  }));
}

WeekData::Text WeekData::getWeekFileName() {
  int32_t week = states::PlayState::storyWeek;
  // storyWeek can outlast a reload that shortened the list, so it is checked on each call: with
  // three weeks 0 to 2 are valid, while 3 or -1 give nullopt.
  if (week < 0 || static_cast<size_t>(week) >= weeksList.size()) return std::nullopt;
  return weeksList[static_cast<size_t>(week)];
}

runtime::Ref<WeekData> WeekData::getCurrentWeek() {
  Text name = getWeekFileName();
  // Callers must expect null, for instance when no week was loaded.
  if (!name) return nullptr;
  return runtime::Ref<WeekData>(weeksLoaded->get(Dynamic(*name)).as<WeekData>());
}

void WeekData::setDirectoryFromWeek(const runtime::Ref<WeekData>& data) {
  // Cleared before the test, so a null week, a week without a folder or a refused folder name
  // leaves no mod selected instead of the previous one.
  Paths::currentModDirectory.clear();
  if (data && !data->folder.empty() && ContentFiles::allowed(data->folder)) Paths::currentModDirectory = data->folder;
}

void WeekData::loadTheFirstEnabledMod() {
  Paths::currentModDirectory.clear();
  if (!ContentFiles::exists(kModList)) return;
  for (const std::string& line : utils::CoolUtil::coolTextFile(kModList)) {
    auto [name, state] = splitLine(line);
    // Asks for an exact "1", unlike reloadWeekFiles: a line without a flag does not make its mod
    // the current one.
    if (!state || *state != "1") continue;
    // A refused name counts as missing: the next enabled mod is taken.
    if (!ContentFiles::allowed(name)) continue;
    Paths::currentModDirectory = name;
    return;
  }
}

RUNTIME_REGISTER() {
  using W = WeekData;
  // Stands in for an argument a script leaves out: no mode for reloadWeekFiles, and no week for
  // setDirectoryFromWeek, which then just clears the mod directory.
  const Dynamic none;
  runtime::ClassBuilder<W>("tempra.data.WeekData")
      .constructor<Dynamic, std::string>()
      .field("folder", &W::folder)
      .field("songs", &W::songs)
      .field("weekCharacters", &W::weekCharacters)
      .field("weekBackground", &W::weekBackground)
      .field("weekBefore", &W::weekBefore)
      .field("storyName", &W::storyName)
      .field("weekName", &W::weekName)
      .field("freeplayColor", &W::freeplayColor)
      .field("startUnlocked", &W::startUnlocked)
      .field("hiddenUntilUnlocked", &W::hiddenUntilUnlocked)
      .field("hideStoryMode", &W::hideStoryMode)
      .field("hideFreeplay", &W::hideFreeplay)
      .field("difficulties", &W::difficulties)
      .field("beanDiffs", &W::beanDiffs)
      .field("fileName", &W::fileName)
      .staticField("weeksLoaded", &W::weeksLoaded)
      .staticField("weeksList", &W::weeksList)
      .staticMethod("getWeekFile", &W::getWeekFile)
      .staticMethod("addWeek", &W::addWeek)
      .staticMethod("reloadWeekFiles", &W::reloadWeekFiles, {none})
      .staticMethod("createWeekFile", &W::createWeekFile)
      .staticMethod("getWeekFileName", &W::getWeekFileName)
      .staticMethod("getCurrentWeek", &W::getCurrentWeek)
      .staticMethod("setDirectoryFromWeek", &W::setDirectoryFromWeek, {none})
      .staticMethod("loadTheFirstEnabledMod", &W::loadTheFirstEnabledMod);
}

}  // namespace tempra::data
