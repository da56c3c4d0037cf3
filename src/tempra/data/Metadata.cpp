/*
 * Reads a song's credits from JSON and keeps each group of names as one joined text. Both ways of
 * loading go through the same reader, which finds the data file, parses it and fills a new object
 * from it. Joining and splitting share one separator that scripts can change, so a text splits
 * back properly only under the separator it was joined with.
 */
#include "tempra/data/Metadata.h"

#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Json.h"
#include "tempra/Paths.h"
#include "tempra/data/StageData.h"
#include "tempra/states/PlayState.h"

namespace tempra::data {

using runtime::Dynamic;
using runtime::Symbol;

std::string Metadata::seperator = ",";

namespace {

// Gives null when there is no text or it parses to null. JSON that is not an object still gives
// credits, with no field filled.
runtime::Ref<Metadata> read(const std::string& key) {
  std::optional<std::string> text = readDataFile(key, Paths::getPath(key, std::string("TEXT")));
  if (!text) return nullptr;
  Dynamic parsed = runtime::json::parse(*text);
  if (parsed.isNull()) return nullptr;
  auto meta = runtime::make<Metadata>();
  meta->populate(parsed);
  return meta;
}

}  // namespace

// Only the texts given are assigned; an empty optional leaves its field as it was.
void Metadata::construct(const Text& c, const Text& ch, const Text& a, const Text& co) {
  if (c) composers = c;
  if (ch) charters = ch;
  if (a) artists = a;
  if (co) coders = co;
}

runtime::Ref<Metadata> Metadata::getSong() {
  runtime::Anon* chart = states::PlayState::SONG.asAnon();
  Dynamic song = chart ? chart->get(Symbol("song")) : Dynamic();
  if (song.isNull()) return nullptr;
  return read("songs/" + Paths::formatToSongPath(song.toString()) + "/meta.json");
}

runtime::Ref<Metadata> Metadata::getDirect(const std::string& path) { return read(path + ".json"); }

void Metadata::populate(const Dynamic& json) {
  runtime::Anon* object = json.asAnon();
  if (!object) return;
  struct Slot {
    const char* name;
    Text Metadata::*field;
  };
  for (const Slot& slot : {Slot{"composers", &Metadata::composers}, Slot{"charters", &Metadata::charters},
                           Slot{"artists", &Metadata::artists}, Slot{"coders", &Metadata::coders}}) {
    runtime::Array* names = object->get(Symbol(slot.name)).asArray();
    if (!names) continue;
    std::vector<std::string> parts;
    bool allText = true;
    // One entry that is not a string rejects the whole list and the field keeps its earlier value.
    // An empty list passes and gives an empty text, which differs from an unset field.
    for (const Dynamic& v : names->items) {
      if (!v.isString()) allText = false;
      else parts.push_back(v.toString());
    }
    if (allText) this->*slot.field = join(parts);
  }
}

std::string Metadata::join(const std::vector<std::string>& array) {
  std::string out;
  for (size_t i = 0; i < array.size(); ++i) out += (i ? seperator + " " : "") + array[i];
  return out;
}

// Splits on the separator plus a space. "Ann, Bo" is cut at 3 and resumes at 5, giving "Ann" and
// "Bo"; "Ann,Bo" stays one name. An empty text gives one empty name, not an empty list.
std::vector<std::string> Metadata::seperate(const std::string& text) {
  const std::string joint = seperator + " ";
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t at = text.find(joint, start);
    out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos || joint.empty()) break;
    start = at + joint.size();
  }
  return out;
}

RUNTIME_REGISTER() {
  const Dynamic none;
  runtime::ClassBuilder<Metadata>("tempra.data.Metadata")
      .constructor<Metadata::Text, Metadata::Text, Metadata::Text, Metadata::Text>({none, none, none, none})
      .field("composers", &Metadata::composers)
      .field("charters", &Metadata::charters)
      .field("artists", &Metadata::artists)
      .field("coders", &Metadata::coders)
      .staticField("seperator", &Metadata::seperator)
      .staticMethod("getSong", &Metadata::getSong)
      .staticMethod("getDirect", &Metadata::getDirect)
      .method("populate", &Metadata::populate)
      .staticMethod("join", &Metadata::join)
      .staticMethod("seperate", &Metadata::seperate);
}

}  // namespace tempra::data
