/*
 * Reads conversations and portraits from JSON and looks up their entries tolerantly. The read
 * functions check the path, fetch the text and pass it to the matching parse function, which
 * checks the root's shape; failures there throw an error naming the file. Once a record is loaded,
 * the accessors do not throw over a missing key or a wrong type but return a fallback. Records
 * stay dynamic, so fillLineDefaults changes the caller's own line.
 */
#include "tempra/objects/DialogueFiles.h"

#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Error.h"
#include "runtime/Json.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"

namespace tempra::objects {

using flixel::system::frontEnds::AssetFrontEnd;
using flixel::system::frontEnds::FlxAssetType;
using runtime::Dynamic;
using runtime::Symbol;

namespace {

const std::string kPortraitFolder = "images/dialogue/";

// Rethrows a parser error with the kind of file and its path, which the parser is not given.
Dynamic parseJson(const std::string& text, const std::string& what, const std::string& path) {
  try {
    return runtime::json::parse(text);
  } catch (const runtime::Error& e) {
    throw runtime::Error("The " + what + " file " + path + " is not valid JSON: " + e.what());
  }
}

// Runs before any lookup, so a refused path never reaches the disk or the asset libraries. An
// empty path is refused too.
void refuseUnsafe(const std::string& what, const std::string& path) {
  if (path.empty() || !AssetFrontEnd::isSafeId(path))
    throw runtime::Error(
        "The " + what + " file path \"" + path +
        "\" is refused: only relative paths inside the content folders, without \"..\", are read");
}

// `exists` is a replaceable callback, so it is tested before the call; without it the id counts as
// absent.
bool libraryHas(const std::string& id) {
  auto& assets = flixel::FlxG::assets;
  return assets && assets->exists && assets->exists(id, FlxAssetType::TEXT);
}

}  // namespace

Dynamic DialogueFiles::readDialogue(const std::string& path) {
  refuseUnsafe("dialogue", path);
  std::optional<std::string> text;
  if (ContentFiles::exists(path))
    text = ContentFiles::getContent(path);
  else if (libraryHas(path))
    text = flixel::FlxG::assets->getTextUnsafe(path);
  // Reached without text both when no source has the path and when a file exists but its content
  // cannot be fetched.
  if (!text) throw runtime::Error("The dialogue file " + path + " could not be read");
  return parseDialogueText(*text, path);
}

Dynamic DialogueFiles::parseDialogueText(const std::string& text, const std::string& path) {
  Dynamic root = parseJson(text, "dialogue", path);
  if (!lines(root).asArray())
    throw runtime::Error("The dialogue file " + path + " has no \"dialogue\" list of lines");
  return root;
}

// Checks the whole key rather than the bare name: "bf" becomes "images/dialogue/bf.json", and that
// is what must stay inside the folders.
std::string DialogueFiles::portraitPath(const std::string& character, const std::string& fallback) {
  const std::string key = kPortraitFolder + character + ".json";
  if (!AssetFrontEnd::isSafeId(key))
    throw runtime::Error("The portrait name \"" + character +
                         "\" is refused: portrait names stay inside the content folders");
  std::string path = Paths::modFolders(key);
  if (!ContentFiles::exists(path)) path = "assets/shared/" + key;
  // The fallback path is returned without checking that it exists; if it is absent too,
  // readPortrait reports it.
  if (!ContentFiles::exists(path)) path = "assets/shared/" + kPortraitFolder + fallback + ".json";
  return path;
}

Dynamic DialogueFiles::readPortrait(const std::string& path) {
  refuseUnsafe("portrait", path);
  // Portraits come from ContentFiles alone, with no second try in the asset libraries as for
  // conversations.
  std::optional<std::string> text = ContentFiles::getContent(path);
  if (!text) throw runtime::Error("The portrait file " + path + " could not be read");
  return parsePortraitText(*text, path);
}

Dynamic DialogueFiles::parsePortraitText(const std::string& text, const std::string& path) {
  Dynamic root = parseJson(text, "portrait", path);
  if (!root.asAnon()) throw runtime::Error("The portrait file " + path + " does not hold a JSON object");
  return root;
}

// A root that is not an object and a "dialogue" entry that is not a list both give null, so
// callers need a single test.
Dynamic DialogueFiles::lines(const Dynamic& conversation) {
  const runtime::Anon* record = conversation.asAnon();
  if (!record) return Dynamic();
  Dynamic list = record->get(Symbol("dialogue"));
  return list.asArray() ? list : Dynamic();
}

void DialogueFiles::fillLineDefaults(runtime::Anon& line) {
  Dynamic text = line.get(Symbol("text"));
  // Only null and empty strings are replaced; a number given as text stays and is converted when
  // textOf reads it.
  if (text.isNull() || (text.isString() && text.stringRef().empty())) line.set(Symbol("text"), Dynamic(" "));
  if (line.get(Symbol("boxState")).isNull()) line.set(Symbol("boxState"), Dynamic("normal"));
  Dynamic speed = line.get(Symbol("speed"));
  // NaN needs its own test because it still counts as a number. Other values stay, including 0 and
  // negative speeds.
  if (speed.isNull() || (speed.isNumber() && std::isnan(speed.asFloat())))
    line.set(Symbol("speed"), Dynamic::rawFloat(0.05));
}

std::string DialogueFiles::portraitOf(const Dynamic& line, const std::string& fallback) {
  const runtime::Anon* record = line.asAnon();
  Dynamic name = record ? record->get(Symbol("portrait")) : Dynamic();
  return name.isNull() ? fallback : name.toString();
}

// Leaves the record alone, and returns an empty string as it is; only null or a line that is not
// an object gives the space.
std::string DialogueFiles::textOf(const Dynamic& line) {
  const runtime::Anon* record = line.asAnon();
  Dynamic text = record ? record->get(Symbol("text")) : Dynamic();
  return text.isNull() ? std::string(" ") : text.toString();
}

// Does not convert: a number under the key gives an empty string, whereas portraitOf would turn it
// into text.
std::string DialogueFiles::stringOf(const Dynamic& record, const char* key) {
  const runtime::Anon* object = record.asAnon();
  Dynamic value = object ? object->get(Symbol(key)) : Dynamic();
  return value.isString() ? value.stringRef() : std::string();
}

double DialogueFiles::numberOf(const Dynamic& record, const char* key, double fallback) {
  const runtime::Anon* object = record.asAnon();
  Dynamic value = object ? object->get(Symbol(key)) : Dynamic();
  return value.isNumber() ? value.asFloat() : fallback;
}

// The index must not be negative, as only the upper end is checked. With "loop_offsets" of [12],
// index 0 gives 12 and index 1 gives 0.
double DialogueFiles::pairOf(const Dynamic& record, const char* key, int index) {
  const runtime::Anon* object = record.asAnon();
  const runtime::Array* pair = object ? object->get(Symbol(key)).asArray() : nullptr;
  if (!pair || index >= pair->get_length()) return 0;
  Dynamic value = pair->get(index);
  return value.isNumber() ? value.asFloat() : 0;
}

}  // namespace tempra::objects
