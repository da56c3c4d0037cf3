#include "tempra/states/LoadingState.h"

#include <fstream>
#include <sstream>

#include "ManifestResources.h"
#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "flixel/math/FlxMath.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/AssetFuture.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/util/FlxTimer.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Json.h"
#include "runtime/Reflect.h"
#include "runtime/Trace.h"
#include "runtime/Unserializer.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Controls.h"
#include "tempra/data/StageData.h"
#include "tempra/states/PlayState.h"

namespace tempra::states {

using flixel::FlxG;
using flixel::FlxSprite;
using flixel::system::frontEnds::AssetFrontEnd;
using flixel::system::frontEnds::AssetFuture;
using runtime::Dynamic;
using runtime::Ref;

namespace {

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// The asset IDs a manifest lists; null when none can be made from it.
std::optional<std::vector<std::string>> manifestAssets(const std::string& text) {
  try {
    const Dynamic manifest = runtime::json::parse(text);
    const Dynamic assets = runtime::Reflect::field(manifest, "assets");
    if (!assets.isString()) return std::nullopt;
    const Dynamic records = runtime::Unserializer::run(assets.toString());
    const runtime::Array* list = records.asArray();
    if (!list) return std::nullopt;
    std::vector<std::string> ids;
    for (const Dynamic& record : list->items) {
      const Dynamic id = runtime::Reflect::field(record, "id");
      if (!id.isNull()) ids.push_back(id.toString());
    }
    return ids;
  } catch (const runtime::Error&) {
    return std::nullopt;
  }
}

std::optional<std::string> readManifest(const std::string& path) {
  std::ifstream in(AssetFrontEnd::onDisk(path), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Reads a library's manifest and registers the library under `name`.
Ref<AssetFuture> loadLibrary(const std::string& name) {
  auto known = ManifestResources::libraryPaths.find(name);
  std::string path = known != ManifestResources::libraryPaths.end() ? known->second : name;
  if (path.size() >= 7 && path.compare(path.size() - 7, 7, ".bundle") == 0) path += "/library.json";
  const std::optional<std::string> text = readManifest(path);
  if (!text) return AssetFuture::failed(Dynamic("Cannot parse asset manifest for library " + quoted(name)));
  std::optional<std::vector<std::string>> ids = manifestAssets(*text);
  if (!ids) return AssetFuture::failed(Dynamic("Cannot open library " + quoted(name)));
  ManifestResources::libraries[name] = std::move(*ids);
  return AssetFuture::completed(Dynamic(name));
}

// Registered libraries, and the folders of "assets/" that the asset front
// end reads file by file, need no load.
bool hasLibrary(const std::string& name) {
  return ManifestResources::libraries.count(name) > 0 ||
         (ContentFiles::allowed(name) && ContentFiles::isDirectory(std::string(Paths::CORE_DIRECTORY) + "/" + name));
}

void stopCurrentMusic() {
  if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();
}

}  // namespace

void LoadingState::construct(Ref<flixel::FlxState> target, bool stopMusic, const std::optional<std::string>& directory) {
  this->target = std::move(target);
  this->stopMusic = stopMusic;
  this->directory = directory;
  MusicBeatState::construct();
}

Ref<flixel::FlxState> LoadingState::getNextState(Ref<flixel::FlxState> target, bool stopMusic) {
  std::string folder = "shared";
  const std::optional<std::string>& forced = data::StageData::forceNextDirectory;
  if (forced && !forced->empty()) folder = *forced;
  data::StageData::forceNextDirectory.reset();
  Paths::setCurrentLevel(folder);
  RUNTIME_TRACE(Dynamic("Setting asset folder to " + folder));
  if (stopMusic) stopCurrentMusic();
  return target;
}

void LoadingState::loadAndSwitchState(Ref<flixel::FlxState> target, bool stopMusic) {
  FlxG::switchState(flixel::util::typeLimit::NextState::fromState(getNextState(std::move(target), stopMusic)));
}

Ref<AssetFuture> LoadingState::initSongsManifest() {
  if (ManifestResources::libraries.count("songs")) return AssetFuture::completed(Dynamic("songs"));
  return loadLibrary("songs");
}

Ref<flixel::sound::SoundAsset> LoadingState::getSongPath() {
  return Paths::inst(runtime::Reflect::field(PlayState::SONG, "song").toString());
}

Ref<flixel::sound::SoundAsset> LoadingState::getVocalPath() {
  return Paths::voices(runtime::Reflect::field(PlayState::SONG, "song").toString());
}

void LoadingState::create() {
  const bool aa = data::ClientPrefs::globalAntialiasing;
  auto bg = runtime::make<FlxSprite>(0, 0);
  bg->makeGraphic(FlxG::width, FlxG::height, 0xFFCAFF4D);
  add(bg.get());

  tempay = runtime::make<FlxSprite>(0, 0, Dynamic(Paths::getPath(std::string("images/tempay.png"), std::string("IMAGE"))));
  tempay->setGraphicSize(0, FlxG::height);
  tempay->updateHitbox();
  tempay->set_antialiasing(aa);
  add(tempay.get());
  tempay->scrollFactor->set(0, 0);
  tempay->x = (FlxG::width - tempay->width) * 0.5;
  tempay->y = (FlxG::height - tempay->height) * 0.5;

  loadBar = runtime::make<FlxSprite>(0, FlxG::height - 20);
  loadBar->makeGraphic(FlxG::width, 10, 0xFFFF16D2);
  loadBar->screenCenter(flixel::util::FlxAxes::X);
  loadBar->set_antialiasing(aa);
  add(loadBar.get());

  runtime::WeakRef<LoadingState> self(this);
  initSongsManifest()
      ->onComplete([self](const Dynamic&) {
        if (LoadingState* state = self.get()) state->startCounting();
      })
      ->onError([self](const Dynamic& error) {
        // Nothing would ever count down: go on to the target without it.
        if (FlxG::log) FlxG::log->error(error);
        if (LoadingState* state = self.get()) state->onLoad();
      });
  MusicBeatState::create();
}

void LoadingState::startCounting() {
  callbacks = runtime::make<MultiCallback>(runtime::bindMethod(this, &LoadingState::onLoad));
  Ref<runtime::Function> introComplete = callbacks->add("introComplete");
  checkLibrary("shared");
  if (directory && !directory->empty() && *directory != "shared") checkLibrary(*directory);
  if (FlxG::camera) FlxG::camera->fade(FlxG::camera->bgColor, 0.5, true);
  runtime::make<flixel::util::FlxTimer>()->start(1.5, runtime::makeFunction([introComplete](runtime::Args) {
    introComplete->call();
    return Dynamic();
  }));
}

void LoadingState::update(double elapsed) {
  MusicBeatState::update(elapsed);
  const double wanted = 0.88 * FlxG::width;
  tempay->setGraphicSize(double(int64_t(wanted + 0.9 * (tempay->width - wanted))));
  tempay->updateHitbox();
  data::Controls* controls = get_controls();
  if (controls && controls->get_ACCEPT()) {
    tempay->setGraphicSize(double(int64_t(tempay->width + 60)));
    tempay->updateHitbox();
  }
  if (callbacks && callbacks->length > 0) {
    targetShit = flixel::math::FlxMath::remapToRange(double(callbacks->numRemaining) / callbacks->length, 1, 0, 0, 1);
    loadBar->scale->x += 0.5 * (targetShit - loadBar->scale->x);
  }
}

void LoadingState::checkLibrary(const std::string& library) {
  const bool ready = hasLibrary(library);
  RUNTIME_TRACE(Dynamic(ready));
  if (ready) return;
  if (!ManifestResources::libraryPaths.count(library)) throw runtime::Error(Dynamic("Missing library: " + library));
  Ref<runtime::Function> done = callbacks->add("library:" + library);
  loadLibrary(library)
      ->onComplete([done](const Dynamic&) { done->call(); })
      ->onError([](const Dynamic& error) {
        if (FlxG::log) FlxG::log->error(error);
      });
}

void LoadingState::checkLoadSong(const std::string& path) {
  if (Paths::currentTrackedSounds && Paths::currentTrackedSounds->exists(Dynamic(path))) return;
  Ref<runtime::Function> done = callbacks->add("song:" + path);
  try {
    Paths::currentTrackedSounds->set(Dynamic(path), Dynamic(flixel::sound::SoundAsset::get(path)));
  } catch (const runtime::Error& e) {
    if (FlxG::log) FlxG::log->error(e.value());
  }
  done->call();
}

void LoadingState::onLoad() {
  if (stopMusic) stopCurrentMusic();
  FlxG::switchState(flixel::util::typeLimit::NextState::fromState(target));
}

void LoadingState::destroy() {
  MusicBeatState::destroy();
  callbacks = nullptr;
}

RUNTIME_REGISTER() {
  using L = LoadingState;
  runtime::ClassBuilder<L>("tempra.states.LoadingState", "tempra.backend.MusicBeatState")
      .constructor<Ref<flixel::FlxState>, bool, std::optional<std::string>>()
      .field("target", &L::target)
      .field("stopMusic", &L::stopMusic)
      .field("directory", &L::directory)
      .field("callbacks", &L::callbacks)
      .field("targetShit", &L::targetShit)
      .field("tempay", &L::tempay)
      .field("loadBar", &L::loadBar)
      .method("create", &L::create)
      .method("update", &L::update)
      .method("destroy", &L::destroy)
      .method("checkLibrary", &L::checkLibrary)
      .method("checkLoadSong", &L::checkLoadSong)
      .method("onLoad", &L::onLoad)
      .staticMethod("getNextState", &L::getNextState, {Dynamic(), Dynamic(false)})
      .staticMethod("loadAndSwitchState", &L::loadAndSwitchState, {Dynamic(), Dynamic(false)})
      .staticMethod("initSongsManifest", &L::initSongsManifest)
      .staticMethod("getSongPath", &L::getSongPath)
      .staticMethod("getVocalPath", &L::getVocalPath);
}

}  // namespace tempra::states
