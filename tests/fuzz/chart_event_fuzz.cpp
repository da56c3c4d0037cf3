// Any bytes as one chart event (name, first value and second value,
// separated by zero bytes) fired on a gameplay state with its characters,
// both cameras and a flash sprite. The event never fails, and afterwards
// the cameras' zoom, alpha and position, the scroll speed, the camera
// target and the chained zoom amounts are all finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content_root.h"
#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "platform/image/PngCodec.h"
#include "runtime/Json.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/objects/Character.h"
#include "tempra/states/PlayState.h"

namespace {

// Every pose name used in characterFile must also be listed here, or its animation would have no
// frames in the atlas.
const char* const kPoses[] = {"idle", "left", "down", "up", "right", "hey", "cheer"};

// Gives the PNG bytes first and the XML second. They are built on the first call and then kept, so
// later inputs skip the encoding.
const std::pair<std::string, std::string>& atlas() {
  static const std::pair<std::string, std::string> files = [] {
    std::string xml = "<TextureAtlas imagePath=\"figure.png\">";
    int i = 0;
    // The counter i runs on across poses and sets each frame's x. The second frame of "down" has i
    // = 5, so it is named "pose down0001" and starts at x = 20.
    for (const char* pose : kPoses)
      for (int f = 0; f < 2; ++f, ++i)
        xml += std::string("<SubTexture name=\"pose ") + pose + "000" + std::to_string(f) + "\" x=\"" +
               std::to_string(i * 4) + "\" y=\"0\" width=\"4\" height=\"4\"/>";
    xml += "</TextureAtlas>";
    // After the loops i is the frame count: 7 poses of 2 frames make 14, so the sheet is 56 x 4
    // and needs 14 * 16 = 224 pixels.
    platform::image::Image image{i * 4, 4, std::vector<uint32_t>(size_t(i) * 16, 0xFF8080FF)};
    std::vector<uint8_t> png = platform::image::PngCodec::encode(image);
    return std::pair{std::string(png.begin(), png.end()), xml};
  }();
  return files;
}

// Builds the JSON shared by all three characters. Each animation is tied to a frame prefix such as
// "pose left", which has to match the names written by atlas().
std::string characterFile() {
  std::string list;
  const std::pair<const char*, const char*> anims[] = {{"idle", "idle"},     {"singLEFT", "left"},
                                                       {"singDOWN", "down"}, {"singUP", "up"},
                                                       {"singRIGHT", "right"}, {"hey", "hey"},
                                                       {"cheer", "cheer"}};
  for (const auto& [anim, pose] : anims)
    list += std::string(list.empty() ? "" : ",") + "{\"anim\": \"" + anim + "\", \"name\": \"pose " + pose + "\"}";
  return "{\"image\": \"figure\", \"animations\": [" + list + "]}";
}

// Aborts on NaN as well as on either infinity; an abort is what the fuzzer records as a failing
// input.
void requireFinite(double v) {
  if (!std::isfinite(v)) std::abort();
}

void check(const flixel::FlxCamera& camera) {
  requireFinite(camera.zoom);
  requireFinite(camera.alpha);
  requireFinite(camera.x);
  requireFinite(camera.y);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using tempra::states::PlayState;
  // parts[0] to parts[2] are read below without a size check, so the split has to yield three
  // entries.
  const std::vector<std::string> parts = fuzz::split(data, size, 3);
  const auto& [png, xml] = atlas();
  const std::string figure = characterFile();
  // The files must be in place before the characters are constructed below, as those are loaded by
  // the names bf, dad and gf.
  fuzz::writeFiles({{"assets/shared/characters/bf.json", figure},
                    {"assets/shared/characters/dad.json", figure},
                    {"assets/shared/characters/gf.json", figure},
                    {"assets/shared/images/figure.png", png},
                    {"assets/shared/images/figure.xml", xml}});
  tempra::data::ClientPrefs::gpuCaching = false;
  tempra::data::ClientPrefs::camZooms = true;
  tempra::data::ClientPrefs::flashing = true;
  // The manager is created once and shared by later inputs, which is why it is cleared at the end
  // of each run.
  if (!flixel::tweens::FlxTween::globalManager)
    flixel::tweens::FlxTween::globalManager = runtime::make<flixel::tweens::FlxTweenManager>();
  flixel::FlxG::width = 1280;
  flixel::FlxG::height = 720;
  // The song is parsed anew for each input, so a change an event makes to it cannot reach the next
  // one.
  PlayState::SONG = runtime::json::parse(R"({"song": "Fuzz", "bpm": 120, "speed": 2, "notes": []})");
  auto game = runtime::make<flixel::FlxCamera>(0, 0, 1280, 720, 1);
  // The global camera and camGame are the same object, so updating and checking game covers both.
  flixel::FlxG::camera = game;
  auto s = runtime::make<PlayState>();
  PlayState::instance = s;
  s->camGame = game;
  s->camHUD = runtime::make<flixel::FlxCamera>(0, 0, 1280, 720, 1);
  s->flashSprite = runtime::make<flixel::FlxSprite>();
  s->boyfriend = runtime::make<tempra::objects::Character>(700, 100, "bf", true);
  s->dad = runtime::make<tempra::objects::Character>(100, 100, "dad");
  s->gf = runtime::make<tempra::objects::Character>(400, 50, "gf");
  // Each offset gets an array of its own, so writing to one leaves the other two alone.
  for (auto* list : {&s->boyfriendCameraOffset, &s->opponentCameraOffset, &s->girlfriendCameraOffset})
    *list = runtime::makeArray({runtime::Dynamic(0), runtime::Dynamic(0)});
  try {
    s->triggerEventNote(parts[0], parts[1], parts[2]);
    // The zoom chain and tweens the event started play on.
    for (int beat = 1; beat <= 8; ++beat) {
      // beatHit takes no argument, so the beat number is stored on the state first. Eight steps of
      // 0.25 seconds play two seconds of tweens and camera movement.
      s->curBeat = beat;
      s->beatHit();
      flixel::tweens::FlxTween::globalManager->update(0.25);
      game->update(0.25);
      s->camHUD->update(0.25);
    }
  } catch (...) {
    // Even the game's own runtime::Error counts as a failure here, because an event must cope with
    // any name and values.
    std::abort();
  }
  // The values are read after the eight beats, so a number that turns non-finite during a tween
  // and stays so is caught too.
  check(*game);
  check(*s->camHUD);
  requireFinite(s->songSpeed);
  requireFinite(s->defaultCamZoom);
  requireFinite(s->flashSprite->alpha);
  // The setup above never assigns the camera target, so it may still be null here.
  if (s->camFollow) {
    requireFinite(s->camFollow->x);
    requireFinite(s->camFollow->y);
  }
  for (double v : {s->gameZ, s->hudZ, s->gameShake, s->hudShake, s->timeBeat}) requireFinite(v);
  // Tweens left in the shared manager would carry on during the next input and act on objects of
  // this run.
  flixel::tweens::FlxTween::globalManager->clear();
  // The static pointer is dropped before destroy, so nothing can reach the state through it while
  // it is taken apart.
  PlayState::instance = nullptr;
  s->destroy();
  return 0;
}
