// Choosing and installing the song's note skin, and the per-lane offset
// points scripts may move.

#include "flixel/math/FlxPoint.h"
#include "runtime/Anon.h"
#include "runtime/Trace.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/states/PlayState.h"

namespace tempra::states {

using data::NoteSkinHelper;
using runtime::Dynamic;
using runtime::Symbol;

namespace {

// Null when the song is no anonymous record, so callers have to cope with a null answer before
// they convert it.
Dynamic chartValue(const char* key) {
  runtime::Anon* chart = PlayState::SONG.asAnon();
  return chart ? chart->get(Symbol(key)) : Dynamic();
}

// Element i of a list, null past its end or for anything but a list.
Dynamic at(const Dynamic& list, size_t i) {
  runtime::Array* a = list.asArray();
  return a && i < a->items.size() ? a->items[i] : Dynamic();
}

// A lane's offsets, (0, 0) where the skin lists nothing for it.
void setFrom(const Dynamic& animation, const Dynamic& point) {
  // A missing record, list or point leaves the point as it was, which during setup means the (0,
  // 0) it was made with.
  auto* p = point.as<flixel::math::FlxBasePoint>();
  runtime::Anon* record = animation.asAnon();
  runtime::Array* offsets = record ? record->get(Symbol("offsets")).asArray() : nullptr;
  if (!p || !offsets) return;
  p->set_x(offsets->get(0).asFloat());
  p->set_y(offsets->get(1).asFloat());
}

// Empty when no skin is installed or its data is no record; otherwise the text of whatever the
// field holds.
std::string skinText(const char* key) {
  runtime::Anon* data = PlayState::noteSkin ? PlayState::noteSkin->data.asAnon() : nullptr;
  return data ? data->get(Symbol(key)).toString() : std::string();
}

}  // namespace

void PlayState::initNoteSkinning() {
  // A negative count becomes 0, which leaves the lists empty and lets the lane loops below do
  // nothing.
  const int32_t keys = std::max(0, chartValue("keys").asInt());
  ArrayRef* lists[] = {&script_NOTEOffsets,       &script_STRUMOffsets,     &script_SUSTAINOffsets,
                       &script_SUSTAINENDOffsets, &script_SPLASHOffsets,    &script_COVERSTARTOffsets,
                       &script_COVERLOOPOffsets,  &script_COVERENDOffsets};
  for (ArrayRef* list : lists) *list = runtime::makeArray();
  // Every list gets its own point for each lane, so 4 keys make 32 points and moving one lane's
  // splash leaves its note alone.
  for (int32_t i = 0; i < keys; ++i)
    for (ArrayRef* list : lists) (*list)->items.emplace_back(flixel::math::FlxBasePoint::get(0, 0));

  const Dynamic chosen = chartValue("arrowSkin");
  std::string skin = chosen.isNull() ? std::string() : chosen.toString();
  // The text "null" counts as no choice too.
  if (skin.empty() || skin == "null") skin = "default";
  noteskinLoading(skin);

  const bool quants = data::ClientPrefs::noteSkin.find("Quant") != std::string::npos;
  const bool hasQuants = noteSkin && noteSkin->flag(Symbol("hasQuants"));
  runtime::Trace::trace(Dynamic(std::string("Quants turned on: ") + (quants ? "true" : "false")));
  runtime::Trace::trace(Dynamic(std::string("HAS quants: ") + (hasQuants ? "true" : "false")));
  // The plain skin has to load first, since its own flag says whether a quant variant may be asked
  // for. "default" then becomes "QUANTdefault", and if that file is missing the plain skin stays
  // installed.
  if (quants && hasQuants) noteskinLoading("QUANT" + skin);

  NoteSkinHelper::setNoteHelpers(noteSkin.get(), keys);
  // Replaces the name noteskinLoading stored, so it has to follow both loads.
  arrowSkin = skinText("globalSkin");

  // Indexed by field: 0 is the player, 1 the opponent, and further fields share the extra skin.
  // With 4 lanes the loop adds entries 2 and 3; with 2 or fewer it adds none.
  NoteSkinHelper::arrowSkins = runtime::makeArray({Dynamic(skinText("playerSkin")), Dynamic(skinText("opponentSkin"))});
  const Dynamic lanes = chartValue("lanes");
  if (lanes.isNumber())
    for (int32_t field = 2; field < lanes.asInt(); ++field)
      NoteSkinHelper::arrowSkins->items.emplace_back(skinText("extraSkin"));

  runtime::Anon* data = noteSkin ? noteSkin->data.asAnon() : nullptr;
  const Dynamic notesTable = data ? data->get(Symbol("noteAnimations")) : Dynamic();
  const Dynamic splashTable = data ? data->get(Symbol("noteSplashAnimations")) : Dynamic();
  const Dynamic coverTable = data ? data->get(Symbol("noteCoverAnimations")) : Dynamic();
  // Note and cover tables hold a list of parts per lane, picked by the inner index, while the
  // splash table holds one record per lane directly.
  for (int32_t i = 0; i < keys; ++i) {
    const size_t lane = static_cast<size_t>(i);
    setFrom(at(at(notesTable, lane), 0), script_NOTEOffsets->items[lane]);
    setFrom(at(at(notesTable, lane), 1), script_SUSTAINOffsets->items[lane]);
    setFrom(at(at(notesTable, lane), 2), script_SUSTAINENDOffsets->items[lane]);
    setFrom(at(splashTable, lane), script_SPLASHOffsets->items[lane]);
    setFrom(at(at(coverTable, lane), 0), script_COVERSTARTOffsets->items[lane]);
    setFrom(at(at(coverTable, lane), 1), script_COVERLOOPOffsets->items[lane]);
    setFrom(at(at(coverTable, lane), 2), script_COVERENDOffsets->items[lane]);
  }
  noteSplashSkin = skinText("noteSplashSkin");
  noteCoverSkin = skinText("noteCoverSkin");
}

void PlayState::noteskinLoading(const std::optional<std::string>& requested) {
  const std::string skin = requested.value_or("default");
  const std::string key = "noteskins/" + skin + ".json";
  // A name the path rule refuses counts as a missing file.
  if (ContentFiles::allowed(key)) {
    // A mod's file wins over the base one of the same name.
    const std::string mod = Paths::modFolders(key);
    const std::string base = Paths::strip(Paths::getPath(key, std::string("TEXT")));
    if (!mod.empty() && ContentFiles::exists(mod))
      noteSkin = runtime::make<NoteSkinHelper>(mod);
    else if (ContentFiles::exists(base))
      noteSkin = runtime::make<NoteSkinHelper>(base);
  }
  // Keeps the requested name even when no file was found for it.
  arrowSkin = skin;
  // The default is loaded only when nothing is installed; after a failed lookup an earlier skin
  // stays in place.
  if (!noteSkin)
    noteSkin = runtime::make<NoteSkinHelper>(Paths::strip(Paths::getPath(std::string("noteskins/default.json"),
                                                                         std::string("TEXT"))));
}

}  // namespace tempra::states
