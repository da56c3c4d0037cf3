// The few platform library classes scripts are handed by name: the root of
// the display list with the clock and the browser, and asset existence
// tests over the engine's asset access.

#include <optional>
#include <string>

#include "Main.h"
#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "platform/system/Clock.h"
#include "platform/system/UrlOpener.h"
#include "runtime/StaticsBuilder.h"

namespace tempra::data::scripts {

namespace {

runtime::Dynamic current() { return runtime::Dynamic(Main::root); }

int32_t getTimer() { return platform::system::Clock::getTimer(); }

// Only http and https addresses reach the browser; the opener logs any other.
void getURL(const std::string& url, const std::optional<std::string>&) { platform::system::UrlOpener::open(url); }

bool assetExists(const std::string& id, const std::optional<std::string>&) {
  auto& assets = flixel::FlxG::assets;
  return assets && assets->exists && assets->exists(id, std::nullopt);
}

}  // namespace

RUNTIME_REGISTER() {
  const runtime::Dynamic none;
  runtime::StaticsBuilder("openfl.Lib")
      .staticProperty("current", &current)
      .staticMethod("getTimer", &getTimer)
      .staticMethod("getURL", &getURL, {none});
  for (const char* name : {"openfl.utils.Assets", "lime.utils.Assets"})
    runtime::StaticsBuilder(name).staticMethod("exists", &assetExists, {none});
}

}  // namespace tempra::data::scripts
