/*
 * Finds a chart's JSON text, parses it and brings the record up to the layout with a separate
 * events list. loadFromJson looks in the mod folders first, then in the asset libraries, then at
 * the resolved path, and cuts the text after its last closing brace. parseJSONshit takes the
 * "song" object out of the root, and onLoadJson then fills missing keys in place and moves event
 * notes out of the sections. Load failures become errors that name the chart file.
 */
#include "tempra/data/Song.h"

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Json.h"
#include "runtime/Trace.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/data/StageData.h"

namespace tempra::data {

using runtime::Anon;
using runtime::Array;
using runtime::Dynamic;
using runtime::Symbol;

namespace {

std::string trim(const std::string& text) {
  const char* ws = " \t\r\n\f\v";
  size_t start = text.find_first_not_of(ws);
  if (start == std::string::npos) return "";
  size_t end = text.find_last_not_of(ws);
  return text.substr(start, end - start + 1);
}

// Marked noreturn, so code after a failed check can rely on the checked value being there.
[[noreturn]] void fail(const std::string& file, const std::string& why) {
  throw runtime::Error("Could not load the chart \"" + file + "\": " + why);
}

// The asset libraries' copy; null when they have none or the read fails.
std::optional<std::string> libraryText(const std::string& id) {
  if (!flixel::FlxG::assets) return std::nullopt;
  try {
    return flixel::FlxG::assets->getTextUnsafe(id);
  } catch (const runtime::Error&) {
    return std::nullopt;
  }
}

}  // namespace

void Song::construct(const std::string& name, const runtime::Ref<Array>& sections, double tempo) {
  song = name;
  notes = sections;
  bpm = tempo;
}

void Section::construct(double beats) {
  sectionNotes = runtime::makeArray();
  sectionBeats = beats;
  RUNTIME_TRACE(Dynamic("test created section: " + Dynamic(beats).toString()));
}

Dynamic Song::loadFromJson(const std::string& jsonInput, const Text& folder, std::optional<bool> modsOnly) {
  const std::string f = Paths::formatToSongPath(folder.value_or(""));
  const std::string n = Paths::formatToSongPath(jsonInput);
  const std::string key = "songs/" + f + "/" + n + ".json";
  if (!ContentFiles::allowed(f) || !ContentFiles::allowed(n)) fail(key, "the name is not a plain file name");

  std::optional<std::string> raw;
  std::string source = Paths::modFolders(key, true);
  // A mod copy that exists ends the search: if it gives no content, raw stays empty and the load
  // fails without trying the game's own chart.
  if (ContentFiles::exists(source)) {
    if (auto text = ContentFiles::getContent(source)) raw = trim(*text);
  } else if (!modsOnly.value_or(false)) {
    source = "assets/songs/" + f + "/" + n + ".json";
    raw = libraryText(source);
    if (!raw) {
      source = Paths::strip(Paths::getPath(key, std::string("TEXT")));
      if (auto text = ContentFiles::getContent(source)) raw = trim(*text);
    }
  }
  // source holds the last place tried, so that is the path the error names.
  if (!raw) fail(source, "no such file");

  // Drops whatever follows the last closing brace, which the parser could otherwise trip over. For
  // {"song":{}}xx the brace is at index 10, so 11 characters stay.
  size_t close = raw->rfind('}');
  if (close == std::string::npos) fail(source, "the text holds no JSON object");
  raw->resize(close + 1);

  Dynamic record;
  try {
    record = parseJSONshit(*raw);
  } catch (const runtime::Error& e) {
    fail(source, e.value().toString());
  }
  if (jsonInput != "events") StageData::loadDirectory(record);
  onLoadJson(record);
  return record;
}

Dynamic Song::parseJSONshit(const std::string& rawJson) {
  Dynamic root = runtime::json::parse(rawJson);
  Anon* object = root.asAnon();
  // A root that is not an object gives a null song, so both cases end in the same error.
  Dynamic song = object ? object->get(Symbol("song")) : Dynamic();
  if (!song.asAnon()) throw runtime::Error("the chart has no \"song\" object");
  song.asAnon()->set(Symbol("validScore"), Dynamic(true));
  return song;
}

void Song::onLoadJson(const Dynamic& songJson) {
  Anon* chart = songJson.asAnon();
  if (!chart) return;
  // Without a gfVersion, player3 supplies it and is then cleared: player3 "gf" becomes gfVersion
  // "gf". If both are missing, gfVersion stays null.
  if (chart->get(Symbol("gfVersion")).isNull()) {
    chart->set(Symbol("gfVersion"), chart->get(Symbol("player3")));
    chart->set(Symbol("player3"), Dynamic());
  }
  if (chart->get(Symbol("keys")).isNull()) chart->set(Symbol("keys"), Dynamic(4));
  if (chart->get(Symbol("lanes")).isNull()) chart->set(Symbol("lanes"), Dynamic(2));
  // A chart that has events keeps its notes untouched. The list is stored before the sections are
  // walked, so a second call stops here and converts nothing twice.
  if (!chart->get(Symbol("events")).isNull()) return;

  auto events = runtime::makeArray();
  chart->set(Symbol("events"), Dynamic(events));
  // Entries of another kind than the layout's are left where they are.
  Dynamic notes = chart->get(Symbol("notes"));
  Array* sections = notes.asArray();
  if (!sections) return;
  const size_t count = sections->items.size();
  for (size_t s = 0; s < count && s < sections->items.size(); ++s) {
    Anon* section = sections->items[s].asAnon();
    Dynamic held = section ? section->get(Symbol("sectionNotes")) : Dynamic();
    Array* entries = held.asArray();
    if (!entries) continue;
    // One pass that keeps the notes in their order: a section of many
    // events costs no more than its length.
    std::vector<Dynamic> kept;
    kept.reserve(entries->items.size());
    for (Dynamic& entry : entries->items) {
      Array* note = entry.asArray();
      Dynamic data = note && note->items.size() > 1 ? note->items[1] : Dynamic();
      // Only a negative number in the second place marks an event; an entry that is too short or
      // has another kind of value there stays a note.
      if (!data.isNumber() || data.asFloat() >= 0) {
        kept.push_back(std::move(entry));
        continue;
      }
      // Fields past the end read as null, so short events still convert. [1200, -1, "Hey", "a",
      // "b"] becomes [1200, [["Hey", "a", "b"]]]. Events at the same time stay separate entries.
      auto at = [&](size_t k) { return k < note->items.size() ? note->items[k] : Dynamic(); };
      auto sub = runtime::makeArray({at(2), at(3), at(4)});
      auto subs = runtime::makeArray({Dynamic(sub)});
      events->items.push_back(Dynamic(runtime::makeArray({at(0), Dynamic(subs)})));
    }
    // Kept notes were moved out one by one, so the old list holds emptied slots until this
    // replaces it.
    entries->items = std::move(kept);
  }
}

RUNTIME_REGISTER() {
  const Dynamic none;
  runtime::ClassBuilder<Song>("tempra.data.Song")
      .constructor<std::string, runtime::Ref<Array>, double>()
      .field("song", &Song::song)
      .field("notes", &Song::notes)
      .field("events", &Song::events)
      .field("bpm", &Song::bpm)
      .field("needsVoices", &Song::needsVoices)
      .field("arrowSkin", &Song::arrowSkin)
      .field("splashSkin", &Song::splashSkin)
      .field("speed", &Song::speed)
      .field("stage", &Song::stage)
      .field("keys", &Song::keys)
      .field("lanes", &Song::lanes)
      .field("player1", &Song::player1)
      .field("player2", &Song::player2)
      .field("gfVersion", &Song::gfVersion)
      .staticMethod("loadFromJson", &Song::loadFromJson, {none, none})
      .staticMethod("parseJSONshit", &Song::parseJSONshit)
      .staticMethod("onLoadJson", &Song::onLoadJson);
  runtime::ClassBuilder<Section>("tempra.data.Section")
      .constructor<double>({Dynamic(4)})
      .field("sectionNotes", &Section::sectionNotes)
      .field("sectionBeats", &Section::sectionBeats)
      .field("lengthInSteps", &Section::lengthInSteps)
      .field("gfSection", &Section::gfSection)
      .field("typeOfSection", &Section::typeOfSection)
      .field("mustHitSection", &Section::mustHitSection);
}

}  // namespace tempra::data
