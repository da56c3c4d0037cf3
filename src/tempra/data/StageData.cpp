/*
 * Looks a data file up in the mods, then on disk, then in the asset libraries, and turns a stage
 * file into a record with its zoom and positions filled in. loadDirectory runs the whole path for
 * a chart: the stage name goes to getStageFile, which reads through readDataFile, and the record's
 * directory ends up in forceNextDirectory. That static is the only state kept here.
 */
#include "tempra/data/StageData.h"

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Json.h"
#include "runtime/Trace.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"

namespace tempra::data {

using runtime::Anon;
using runtime::Dynamic;
using runtime::Symbol;

std::optional<std::string> StageData::forceNextDirectory;

std::optional<std::string> readDataFile(const std::string& key, const std::string& base) {
  if (!ContentFiles::allowed(key)) return std::nullopt;
  std::string mod = Paths::modFolders(key, true);
  if (ContentFiles::exists(mod)) return ContentFiles::getContent(mod);
  // Only the disk lookup drops the library prefix; the asset libraries below get `base` unchanged.
  const std::string disk = Paths::strip(base);
  if (ContentFiles::exists(disk)) return ContentFiles::getContent(disk);
  // The front end and its `exists` callback may both be unset, so each is tested before the call.
  auto* assets = flixel::FlxG::assets.get();
  if (assets && assets->exists && assets->exists(base, flixel::system::frontEnds::FlxAssetType::TEXT))
    return assets->getTextUnsafe(base);
  return std::nullopt;
}

namespace {

Dynamic pair(double x, double y) { return Dynamic(runtime::makeArray({Dynamic(x), Dynamic(y)})); }

}  // namespace

// Builds new arrays on each call, so a caller may change the record without altering later
// defaults.
Dynamic StageData::generateDefault() {
  return Dynamic(runtime::makeAnon({
      {Symbol("directory"), Dynamic("")},
      {Symbol("defaultZoom"), Dynamic(0.8)},
      {Symbol("isPixelStage"), Dynamic(false)},
      {Symbol("boyfriend"), pair(500, 100)},
      {Symbol("girlfriend"), pair(0, 100)},
      {Symbol("opponent"), pair(-500, 100)},
      {Symbol("hide_girlfriend"), Dynamic(false)},
      {Symbol("camera_boyfriend"), pair(0, 0)},
      {Symbol("camera_opponent"), pair(0, 0)},
      {Symbol("camera_girlfriend"), pair(0, 0)},
      {Symbol("camera_speed"), Dynamic(1)},
  }));
}

Dynamic StageData::getStageFile(const std::string& stage) {
  const std::string key = "stages/" + stage + ".json";
  std::optional<std::string> text = readDataFile(key, "assets/shared/" + key);
  if (!text) return {};
  RUNTIME_TRACE(Dynamic(*text));
  Dynamic parsed = runtime::json::parse(*text);
  Anon* record = parsed.asAnon();
  if (!record) {
    if (flixel::FlxG::log) flixel::FlxG::log->warn("The stage file \"" + key + "\" holds no JSON object");
    return {};
  }
  // The gameplay needs the zoom and the three positions; a file that lacks
  // one takes the default rather than failing the song.
  Dynamic defaults = generateDefault();
  // `record` points into `parsed`, so the filled members leave with the return value. A value that
  // is present but of another type is kept.
  for (const char* name : {"defaultZoom", "boyfriend", "girlfriend", "opponent"})
    if (record->get(Symbol(name)).isNull()) record->set(Symbol(name), defaults.asAnon()->get(Symbol(name)));
  return parsed;
}

void StageData::loadDirectory(const Dynamic& song) {
  Anon* chart = song.asAnon();
  Dynamic stage = chart ? chart->get(Symbol("stage")) : Dynamic();
  // A chart without a stage falls back to "stages/stage.json".
  std::string name = stage.isNull() ? "stage" : stage.toString();
  Dynamic file = getStageFile(name);
  Dynamic directory = file.asAnon() ? file.asAnon()->get(Symbol("directory")) : Dynamic();
  // This leaves the optional set in either case: a missing stage file or directory gives an empty
  // string, not null.
  forceNextDirectory = directory.isNull() ? std::string() : directory.toString();
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<StageData>("tempra.data.StageData")
      .staticField("forceNextDirectory", &StageData::forceNextDirectory)
      .staticMethod("loadDirectory", &StageData::loadDirectory)
      .staticMethod("getStageFile", &StageData::getStageFile)
      .staticMethod("generateDefault", &StageData::generateDefault);
}

}  // namespace tempra::data
