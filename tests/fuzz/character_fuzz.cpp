// Any bytes as a character file, read by both character sprites over a
// small atlas of every pose. A file that is JSON always builds: the
// character dances, sings, shows a ghost and updates without an error, and
// its placement and colours are usable; only text that is not JSON may
// raise, and only the game's own error.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content_root.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "platform/image/PngCodec.h"
#include "runtime/Error.h"
#include "runtime/Json.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/DOVSprite.h"

namespace {

const char* const kPoses[] = {"idle", "left", "down", "up", "right", "miss", "dance L", "dance R", "hey"};

// The atlas bytes, made once: one 4 x 4 frame per pose, two per prefix.
const std::pair<std::string, std::string>& atlas() {
  static const std::pair<std::string, std::string> files = [] {
    std::string xml = "<TextureAtlas imagePath=\"figure.png\">";
    int i = 0;
    for (const char* pose : kPoses)
      for (int f = 0; f < 2; ++f, ++i)
        xml += std::string("<SubTexture name=\"pose ") + pose + "000" + std::to_string(f) + "\" x=\"" +
               std::to_string(i * 4) + "\" y=\"0\" width=\"4\" height=\"4\"/>";
    xml += "</TextureAtlas>";
    platform::image::Image image{i * 4, 4, std::vector<uint32_t>(size_t(i) * 16, 0xFF8080FF)};
    std::vector<uint8_t> png = platform::image::PngCodec::encode(image);
    return std::pair{std::string(png.begin(), png.end()), xml};
  }();
  return files;
}

bool isJson(const std::string& text) {
  try {
    runtime::json::parse(text);
    return true;
  } catch (const runtime::Error&) {
    return false;
  }
}

void exercise(tempra::objects::Character& c) {
  if (c.settingCharacterUp || (c.danceEveryNumBeats != 1 && c.danceEveryNumBeats != 2)) std::abort();
  if (!c.positionArray || !c.cameraPosition || !c.healthColorArray || c.healthColorArray->items.size() < 3)
    std::abort();
  c.positionArray->get(0).asFloat();
  c.playAnim("singLEFT", true);
  c.playGhostAnim(0, "singLEFT-alt");
  c.update(1.0 / 60);
  c.dance();
  c.playAnim("singDOWNmiss");
  c.update(1);
  c.returnDisplacePoint();
  flixel::tweens::FlxTween::globalManager->update(1);
  c.destroy();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto& [png, xml] = atlas();
  fuzz::writeFiles({{"assets/shared/characters/fuzz.json", text},
                    {"assets/shared/characters/bf.json", "{\"image\": \"figure\"}"},
                    {"assets/shared/images/figure.png", png},
                    {"assets/shared/images/figure.xml", xml}});
  tempra::data::ClientPrefs::gpuCaching = false;
  const bool json = isJson(text);
  try {
    auto c = runtime::make<tempra::objects::Character>(0, 0, "fuzz");
    if (!json) std::abort();
    exercise(*c);
  } catch (const runtime::Error&) {
    if (json) std::abort();
  } catch (...) {
    std::abort();
  }
  try {
    auto s = runtime::make<tempra::objects::DOVSprite>();
    s->loadFromJson("fuzz", true);
    if (!json) std::abort();
    s->playAnim("singUP");
    s->update(1);
  } catch (const runtime::Error&) {
    if (json) std::abort();
  } catch (...) {
    std::abort();
  }
  return 0;
}
