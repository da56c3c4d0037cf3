#pragma once
// The step every switch into or out of gameplay passes its target through
// (`getNextState`: it picks the asset folder of the next screen and may stop
// the music), and a loading screen that scripts may open: a picture and a
// bar while the asset libraries the target needs are made ready, then the
// switch to the target.

#include <optional>
#include <string>

#include "flixel/FlxSprite.h"
#include "flixel/FlxState.h"
#include "tempra/backend/MusicBeatState.h"
#include "tempra/states/MultiCallback.h"

namespace flixel::system::frontEnds {
class AssetFuture;
}
namespace flixel::sound {
class SoundAsset;
}

namespace tempra::states {

class LoadingState : public backend::MusicBeatState {
  RUNTIME_OBJECT(LoadingState)
 public:
  using AssetFuture = flixel::system::frontEnds::AssetFuture;

  void construct(runtime::Ref<flixel::FlxState> target, bool stopMusic, const std::optional<std::string>& directory);
  void create() override;
  void update(double elapsed) override;
  void destroy() override;

  // A library that is not ready is loaded, with a callback counted for it;
  // one the platform does not know throws "Missing library: " + name.
  void checkLibrary(const std::string& library);
  // Loads a sound not in the cache yet, with a callback counted for it.
  void checkLoadSong(const std::string& path);
  void onLoad();

  static runtime::Ref<flixel::FlxState> getNextState(runtime::Ref<flixel::FlxState> target, bool stopMusic = false);
  static void loadAndSwitchState(runtime::Ref<flixel::FlxState> target, bool stopMusic = false);
  // The "songs" library: ready at once when it is registered, else read
  // from its manifest.
  static runtime::Ref<AssetFuture> initSongsManifest();
  static runtime::Ref<flixel::sound::SoundAsset> getSongPath();
  static runtime::Ref<flixel::sound::SoundAsset> getVocalPath();

  runtime::Ref<flixel::FlxState> target;
  bool stopMusic = false;
  std::optional<std::string> directory;
  runtime::Ref<MultiCallback> callbacks;
  double targetShit = 0;
  runtime::Ref<flixel::FlxSprite> tempay;
  runtime::Ref<flixel::FlxSprite> loadBar;

 private:
  void startCounting();
};

}  // namespace tempra::states
