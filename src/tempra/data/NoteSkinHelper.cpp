/*
 * Builds the stock four-lane animation tables, completes a skin's JSON record with them, and gives
 * the sprite code checked reads of the result. A skin starts in construct, from a file, or in
 * fromData, from a parsed record; both note the given keys first and then let resolveData add the
 * rest. setNoteHelpers shares one finished skin among the four sprite classes. Scripts can set
 * data and the static defaults, so the reads test the shape of what they find each time.
 */
#include "tempra/data/NoteSkinHelper.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Json.h"
#include "runtime/Trace.h"
#include "tempra/ContentFiles.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/NoteSplash.h"
#include "tempra/objects/NoteSustainCover.h"
#include "tempra/objects/StrumNote.h"

namespace tempra::data {

using runtime::Anon;
using runtime::Array;
using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;

namespace {

// Defined above the default tables because their initialisers use these keys, and statics in one
// source file are initialised from top to bottom.
const Symbol kAnim("anim"), kXmlName("xmlName"), kColor("color"), kOffsets("offsets");

// Without a colour the record has no color key, while an empty text stores one; entry() reads both
// as an empty string. Each record gets its own offsets list, so editing one leaves the others
// alone.
Dynamic animEntry(const char* anim, const char* xmlName, std::optional<const char*> color) {
  auto e = runtime::makeAnon({{kAnim, Dynamic(anim)}, {kXmlName, Dynamic(xmlName)}});
  if (color) e->set(kColor, Dynamic(*color));
  e->set(kOffsets, Dynamic(runtime::makeArray({Dynamic(0), Dynamic(0)})));
  return Dynamic(e);
}

Dynamic lanes(std::vector<std::vector<Dynamic>> perLane) {
  auto table = runtime::makeArray();
  for (auto& entries : perLane) table->items.emplace_back(runtime::makeArray(std::move(entries)));
  return Dynamic(table);
}

// Three records per lane: scroll, hold piece, hold end. Lane 1 gives blueScroll from "blue",
// bluehold from "blue hold piece" and blueholdend from "blue hold end". laneColor reads the first
// record, so that one must carry the colour.
Ref<Array> noteTable() {
  const char* colors[] = {"purple", "blue", "green", "red"};
  // The first lane's hold end really is spelt so in the atlases.
  const char* ends[] = {"pruple end hold", "blue hold end", "green hold end", "red hold end"};
  std::vector<std::vector<Dynamic>> table;
  for (int i = 0; i < 4; ++i) {
    const std::string c = colors[i];
    table.push_back({animEntry((c + "Scroll").c_str(), c.c_str(), c.c_str()),
                     animEntry((c + "hold").c_str(), (c + " hold piece").c_str(), c.c_str()),
                     animEntry((c + "holdend").c_str(), ends[i], c.c_str())});
  }
  return Ref<Array>(lanes(std::move(table)).asArray());
}

Ref<Array> receptorTable() {
  const char* arrows[] = {"LEFT", "DOWN", "UP", "RIGHT"};
  const char* words[] = {"left", "down", "up", "right"};
  std::vector<std::vector<Dynamic>> table;
  for (int i = 0; i < 4; ++i) {
    const std::string w = words[i];
    table.push_back({animEntry("static", (std::string("arrow") + arrows[i]).c_str(), ""),
                     animEntry("pressed", (w + " press").c_str(), ""),
                     animEntry("confirm", (w + " confirm").c_str(), "")});
  }
  return Ref<Array>(lanes(std::move(table)).asArray());
}

// A flat list with one record per lane, such as note2 from "note splash green" at index 2. The
// note, receptor and cover tables hold a list per lane instead, the shape lane() accepts.
Ref<Array> splashTable() {
  const char* colors[] = {"purple", "blue", "green", "red"};
  auto table = runtime::makeArray();
  for (int i = 0; i < 4; ++i)
    table->items.push_back(animEntry(("note" + std::to_string(i)).c_str(),
                                     (std::string("note splash ") + colors[i]).c_str(), std::nullopt));
  return table;
}

Ref<Array> coverTable() {
  const char* colors[] = {"purple", "blue", "green", "red"};
  std::vector<std::vector<Dynamic>> table;
  for (int i = 0; i < 4; ++i) {
    const std::string n = "note" + std::to_string(i), c = colors[i];
    table.push_back({animEntry((n + "start").c_str(), (c + "start").c_str(), std::nullopt),
                     animEntry((n + "loop").c_str(), (c + "loop").c_str(), std::nullopt),
                     animEntry((n + "end").c_str(), (c + "end").c_str(), std::nullopt)});
  }
  return Ref<Array>(lanes(std::move(table)).asArray());
}

Ref<Array> fallbackLane() {
  return runtime::makeArray({animEntry("static", "placeholder", ""), animEntry("pressed", "placeholder", ""),
                             animEntry("confirm", "placeholder", "")});
}

// A copy that shares no list or record with the original. A table that
// (through a script) contains itself is copied to the reader's depth
// limit and shared below it, so copying always ends.
Dynamic deepCopy(const Dynamic& value, int depth = 0) {
  if (depth >= runtime::json::kMaxDepth) return value;
  if (Array* a = value.asArray()) {
    auto copy = runtime::makeArray();
    copy->items.reserve(a->items.size());
    for (const Dynamic& item : a->items) copy->items.push_back(deepCopy(item, depth + 1));
    return Dynamic(copy);
  }
  if (Anon* o = value.asAnon()) {
    auto copy = runtime::makeAnon();
    for (const auto& [key, item] : o->fields()) copy->set(key, deepCopy(item, depth + 1));
    return Dynamic(copy);
  }
  return value;
}

// A key written as null counts as missing, so a skin can ask for the default that way.
bool missing(const Anon& data, Symbol key) { return data.get(key).isNull(); }

// A string key: the value's text when present, else the default.
void fillText(Anon& data, const char* key, const std::string& fallback) {
  const Symbol k(key);
  Dynamic v = data.get(k);
  // A value of another kind is stored back as text, so later readers can count on a string.
  data.set(k, v.isNull() ? Dynamic(fallback) : (v.isString() ? v : Dynamic(v.toString())));
}

void fillValue(Anon& data, const char* key, const Dynamic& fallback) {
  const Symbol k(key);
  if (missing(data, k)) data.set(k, fallback);
}

}  // namespace

// resolveData reads these defaults each time it runs, so a change reaches skins completed
// afterwards and leaves earlier ones as they were.
std::string NoteSkinHelper::defaultTexture = "NOTE_assets";
std::string NoteSkinHelper::defaultSplashTexture = "noteSplashes";
std::string NoteSkinHelper::defaultCoverTexture = "noteHoldCovers";
Ref<Array> NoteSkinHelper::defaultNoteAnimations = noteTable();
Ref<Array> NoteSkinHelper::defaultReceptorAnimations = receptorTable();
Ref<Array> NoteSkinHelper::defaultNoteSplashAnimations = splashTable();
Ref<Array> NoteSkinHelper::defaultNoteCoverAnimations = coverTable();
Ref<Array> NoteSkinHelper::defaultSingAnimations =
    runtime::makeArray({Dynamic("singLEFT"), Dynamic("singDOWN"), Dynamic("singUP"), Dynamic("singRIGHT")});
Ref<Array> NoteSkinHelper::fallbackReceptorAnims = fallbackLane();
Ref<Array> NoteSkinHelper::arrowSkins = runtime::makeArray();

void NoteSkinHelper::construct(const std::string& path) {
  name = path;
  std::optional<std::string> text =
      ContentFiles::exists(path) ? ContentFiles::getContent(path) : std::nullopt;
  if (!text) throw runtime::Error("Could not read the note skin \"" + path + "\"");
  const size_t first = text->find_first_not_of(" \t\r\n");
  const size_t last = text->find_last_not_of(" \t\r\n");
  // A blank file has no first character, and substr from npos would throw an error the catch below
  // does not handle, so the parser gets an empty text instead.
  const std::string trimmed =
      first == std::string::npos ? std::string() : text->substr(first, last - first + 1);
  try {
    data = parseJSON(trimmed);
  } catch (const runtime::Error& e) {
    throw runtime::Error("The note skin \"" + path + "\" is not valid JSON: " + e.value().toString());
  }
  // Valid JSON can still be a list or a number. resolveData would refuse it too, but without
  // naming the file.
  if (!data.asAnon()) throw runtime::Error("The note skin \"" + path + "\" is not a JSON object");
  // Taken before resolveData, which adds its keys to this same record.
  givenKeys = data.asAnon()->fieldNames();
  resolveData(data);
}

// Goes around construct, so no file is read. The key names are taken before the record is
// completed, and a value that is not an object makes resolveData throw before a skin is created.
Ref<NoteSkinHelper> NoteSkinHelper::fromData(Dynamic data, const std::string& name) {
  std::vector<std::string> given = data.asAnon() ? data.asAnon()->fieldNames() : std::vector<std::string>();
  resolveData(data);
  Ref<NoteSkinHelper> skin(new NoteSkinHelper());
  skin->givenKeys = std::move(given);
  skin->name = name;
  skin->data = std::move(data);
  return skin;
}

Dynamic NoteSkinHelper::parseJSON(const std::string& text) { return runtime::json::parse(text); }

void NoteSkinHelper::resolveData(Dynamic value) {
  Anon* data = value.asAnon();
  if (!data) throw runtime::Error("A note skin must be a JSON object");
  // globalSkin comes first because its final text is the fallback for the next three. With
  // globalSkin "A" and playerSkin "B", playerSkin stays "B" while opponentSkin and extraSkin
  // become "A".
  fillText(*data, "globalSkin", defaultTexture);
  const std::string global = data->get(Symbol("globalSkin")).toString();
  fillText(*data, "playerSkin", global);
  fillText(*data, "opponentSkin", global);
  fillText(*data, "extraSkin", global);
  fillText(*data, "noteSplashSkin", defaultSplashTexture);
  fillText(*data, "noteCoverSkin", defaultCoverTexture);
  fillValue(*data, "hasQuants", Dynamic(false));
  fillValue(*data, "isQuants", Dynamic(false));
  fillValue(*data, "isPixel", Dynamic(false));
  fillValue(*data, "pixelSize", Dynamic(runtime::makeArray({Dynamic(4), Dynamic(5)})));
  fillValue(*data, "antialiasing", Dynamic(true));
  fillText(*data, "sustainSuffix", "ENDS");
  fillValue(*data, "noteAnimations", deepCopy(Dynamic(defaultNoteAnimations)));
  fillValue(*data, "receptorAnimations", deepCopy(Dynamic(defaultReceptorAnimations)));
  fillValue(*data, "noteSplashAnimations", deepCopy(Dynamic(defaultNoteSplashAnimations)));
  fillValue(*data, "noteCoverAnimations", deepCopy(Dynamic(defaultNoteCoverAnimations)));
  fillValue(*data, "singAnimations", deepCopy(Dynamic(defaultSingAnimations)));
}

void NoteSkinHelper::setNoteHelpers(NoteSkinHelper* skin, int32_t keys) {
  RUNTIME_TRACE(Dynamic("set helpers!"));
  // All four classes get the same skin object, so an edit to its data shows in each. The key count
  // is set alongside, so they agree on the number of lanes.
  const Ref<NoteSkinHelper> installed(skin);
  objects::Note::handler = installed;
  objects::StrumNote::handler = installed;
  objects::NoteSplash::handler = installed;
  objects::NoteSustainCover::handler = installed;
  objects::Note::keys = keys;
  objects::StrumNote::keys = keys;
  objects::NoteSplash::keys = keys;
  objects::NoteSustainCover::keys = keys;
}

// ------------------------------------------------------------ checked reads

void NoteSkinHelper::warnOnce(const std::string& what) {
  // insert tells whether the text is new. The set belongs to the skin, so the same fault in two
  // skins is reported for both.
  if (!warned_.insert(what).second) return;
  if (flixel::FlxG::log) flixel::FlxG::log->warn(Dynamic("Note skin \"" + name + "\": " + what));
}

// Walks from the record to the table, the lane and its entries, stopping at the first that does
// not fit. With four lanes, index 4 warns "noteAnimations lane 4 is missing" and gives null. The
// pointer is borrowed from the skin's table and must not outlive that list.
Array* NoteSkinHelper::lane(const char* table, int32_t index) {
  // Negative lanes (event notes) have no animations by design.
  if (index < 0) return nullptr;
  auto fault = [&](const char* what) {
    warnOnce(std::string(table) + " lane " + std::to_string(index) + " " + what);
    return nullptr;
  };
  Anon* skin = data.asAnon();
  Array* lanes = skin ? skin->get(Symbol(table)).asArray() : nullptr;
  if (!lanes || size_t(index) >= lanes->items.size()) return fault("is missing");
  Array* entries = lanes->items[size_t(index)].asArray();
  if (!entries) return fault("is not a list");
  // One bad entry rejects the whole lane, so callers can pass each entry of a returned lane to
  // entry() unchecked. An empty list passes, which is why laneColor tests for it.
  for (const Dynamic& e : entries->items) {
    Anon* record = e.asAnon();
    if (!record || missing(*record, kAnim) || missing(*record, kXmlName))
      return fault("has an entry without anim or xmlName");
  }
  return entries;
}

// Counts on lane() having checked anim and xmlName. A value that is not a record gives empty texts
// and zero offsets.
NoteSkinHelper::Entry NoteSkinHelper::entry(const Dynamic& value) {
  Entry out;
  Anon* record = value.asAnon();
  if (!record) return out;
  out.anim = record->get(kAnim).toString();
  out.xmlName = record->get(kXmlName).toString();
  Dynamic color = record->get(kColor);
  out.color = color.isNull() ? std::string() : color.toString();
  if (Array* offsets = record->get(kOffsets).asArray()) {
    out.offsetX = offsets->get(0).asFloat();
    out.offsetY = offsets->get(1).asFloat();
  }
  return out;
}

std::string NoteSkinHelper::laneColor(int32_t index) {
  Array* entries = lane("noteAnimations", index);
  if (!entries || entries->items.empty()) return {};
  return entry(entries->items[0]).color;
}

std::pair<int32_t, int32_t> NoteSkinHelper::pixelSize() {
  Anon* skin = data.asAnon();
  Array* size = skin ? skin->get(Symbol("pixelSize")).asArray() : nullptr;
  // A count past the whole-number range would wrap when read as one.
  auto usable = [](const Dynamic& v) {
    return v.isNumber() && v.asFloat() >= 1 && v.asFloat() <= std::numeric_limits<int32_t>::max();
  };
  // Both numbers must pass or neither is used: [8, 0] reads as [4, 5], not [8, 5]. Numbers after
  // the second are ignored.
  if (size && size->items.size() >= 2 && usable(size->items[0]) && usable(size->items[1]))
    return {size->items[0].asInt(), size->items[1].asInt()};
  warnOnce("pixelSize needs two numbers of at least 1; reading [4, 5]");
  return {4, 5};
}

bool NoteSkinHelper::flag(Symbol key) const {
  Anon* skin = data.asAnon();
  return skin && skin->get(key).isTrue();
}

std::string NoteSkinHelper::text(Symbol key) const {
  Anon* skin = data.asAnon();
  Dynamic v = skin ? skin->get(key) : Dynamic();
  return v.isNull() ? std::string() : v.toString();
}

// An entry [180, 50, -20] gives 0.5, 0.5 and -0.2. A short entry is reported but its numbers still
// count, so [90] gives 0.25, 0, 0. A negative index gives zeros without a report.
std::array<double, 3> NoteSkinHelper::colour(const Ref<Array>& table, const char* tableName, int32_t index) {
  Array* list = table && index >= 0 ? table->get(index).asArray() : nullptr;
  if (index >= 0 && (!list || list->items.size() < 3))
    warnOnce(std::string(tableName) + " entry " + std::to_string(index) + " is not three numbers");
  auto at = [&](int32_t i) { return list ? list->get(i).asFloat() : 0.0; };
  return {at(0) / 360, at(1) / 100, at(2) / 100};
}

// Points into the list's own storage, so use the result before the list is grown or replaced.
const Dynamic* NoteSkinHelper::arrowSkin(int32_t player) {
  if (!arrowSkins || player < 0 || size_t(player) >= arrowSkins->items.size()) return nullptr;
  return &arrowSkins->items[size_t(player)];
}

// Scripts look members up by these names, so a renamed one is lost to them. The key count of 4 is
// repeated because a function pointer carries no default arguments.
RUNTIME_REGISTER() {
  using S = NoteSkinHelper;
  runtime::ClassBuilder<S>("tempra.data.NoteSkinHelper")
      .constructor<std::string>()
      .field("data", &S::data)
      .staticField("defaultTexture", &S::defaultTexture)
      .staticField("defaultSplashTexture", &S::defaultSplashTexture)
      .staticField("defaultCoverTexture", &S::defaultCoverTexture)
      .staticField("defaultNoteAnimations", &S::defaultNoteAnimations)
      .staticField("defaultReceptorAnimations", &S::defaultReceptorAnimations)
      .staticField("defaultNoteSplashAnimations", &S::defaultNoteSplashAnimations)
      .staticField("defaultNoteCoverAnimations", &S::defaultNoteCoverAnimations)
      .staticField("defaultSingAnimations", &S::defaultSingAnimations)
      .staticField("fallbackReceptorAnims", &S::fallbackReceptorAnims)
      .staticField("arrowSkins", &S::arrowSkins)
      .staticMethod("parseJSON", &S::parseJSON)
      .staticMethod("resolveData", &S::resolveData)
      .staticMethod("setNoteHelpers", &S::setNoteHelpers, {Dynamic(4)});
}

}  // namespace tempra::data
