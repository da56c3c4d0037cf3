/*
 * Draws the volume tray and drives its motion. Showing it starts a one-second timer, lights the
 * bars for the current level and sets the position that each update eases towards. When the timer
 * has run out the update aims above the screen instead, and once the tray is out of view it is
 * hidden, made inactive and the volume stored. The box must stay the first child, since the
 * smoothing check samples it.
 */
#include "tempra/objects/TempraSoundTray.h"

#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/util/FlxSave.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Numbers.h"
#include "tempra/data/ClientPrefs.h"

namespace tempra::objects {

using flixel::FlxG;
using platform::display::Bitmap;
using runtime::Dynamic;

const std::string TempraSoundTray::BOX = "assets/shared/images/soundtray/volumebox.png";
const std::string TempraSoundTray::BARS = "assets/shared/images/soundtray/bars_";
const std::string TempraSoundTray::SOUNDS = "assets/shared/sounds/soundtray/";

namespace {

constexpr int kBarCount = 10;

// Null while there is no asset front end; the layer is still added then, so the order of the
// children holds.
runtime::Ref<platform::display::BitmapData> picture(const std::string& id) {
  return FlxG::assets ? FlxG::assets->getBitmapData(id) : nullptr;
}

std::string soundId(const std::string& name) {
  return TempraSoundTray::SOUNDS + name + "." + flixel::system::FlxAssets::defaultSoundExtension;
}

}  // namespace

void TempraSoundTray::construct() {
  graphicScale = 0.3;
  lerpYPos = 0;
  alphaTarget = 0;
  FlxSoundTray::construct();
  // The base's panel, caption and bars stay referenced but are not drawn.
  removeChildren();
  const bool smooth = data::ClientPrefs::globalAntialiasing;
  auto layer = [&](const std::string& id, double x, double y) {
    auto bitmap = runtime::make<Bitmap>(picture(id));
    bitmap->x = x;
    bitmap->y = y;
    bitmap->scaleX = bitmap->scaleY = graphicScale;
    bitmap->smoothing = smooth;
    addChild(bitmap.get());
    return bitmap;
  };
  layer(BOX, 0, 0);
  y = -get_height();
  visible = false;
  layer(BARS + "10.png", 9, 5)->alpha = 0.4;
  // Drops the base's bars so that `_bars` holds just these ten, with level n at index n - 1, as
  // `show` expects.
  _bars.clear();
  for (int n = 1; n <= kBarCount; ++n) _bars.push_back(layer(BARS + std::to_string(n) + ".png", 9, 5));
  // Measured again because the bars added since may have changed the tray's height.
  y = -get_height();
  screenCenter();
  volumeUpSound = soundId("Volup");
  volumeDownSound = soundId("Voldown");
  volumeMaxSound = soundId("VolMAX");
}

void TempraSoundTray::show(bool up) {
  _timer = 1;
  lerpYPos = 10;
  visible = true;
  active = true;
  const bool muted = !FlxG::sound || FlxG::sound->muted;
  // Rounds to the nearest tenth: a volume of 0.34 gives floor(3.9) = 3 and 0.36 gives floor(4.1) =
  // 4. Muted counts as 0.
  const int shown = muted ? 0 : runtime::num::checkedInt(std::floor(FlxG::sound->volume * 10 + 0.5));
  if (!silent && FlxG::sound) {
    // A full tray takes the maximum sound whichever way the volume went.
    const std::string& sound = shown == 10 ? volumeMaxSound : up ? volumeUpSound : volumeDownSound;
    if (!sound.empty())
      if (flixel::sound::FlxSound* played = FlxG::sound->load(Dynamic(sound), 1, false, nullptr, false))
        played->play();
  }
  for (int i = 0; i < static_cast<int>(_bars.size()); ++i) _bars[i]->visible = i < shown;
  checkAntialiasing();
}

void TempraSoundTray::update(double MS) {
  // Eased by the game's last step, unclamped: a long step overshoots.
  y += (lerpYPos - y) * FlxG::elapsed * 6;
  alpha += (alphaTarget - alpha) * FlxG::elapsed * 15;
  const double height = get_height();
  // `MS` is in milliseconds and the timer in seconds. The target lies 10 pixels beyond the hidden
  // position because easing only closes in on its target; aimed at -height itself, the tray might
  // not reach the test below.
  if (_timer > 0) {
    _timer -= MS / 1000;
    alphaTarget = 1;
  } else if (y >= -height) {
    lerpYPos = -height - 10;
    alphaTarget = 0;
  }
  // Storing waits until the tray is gone, so several quick volume steps share one write.
  if (y <= -height) {
    visible = false;
    active = false;
    storeVolume();
  }
}

void TempraSoundTray::storeVolume() {
  flixel::util::FlxSave* slot = FlxG::save.get();
  if (!slot || !slot->get_isBound() || !slot->data || !FlxG::sound) return;
  slot->data->set("mute", Dynamic(FlxG::sound->muted));
  slot->data->set("volume", Dynamic(FlxG::sound->volume));
  slot->flush();
}

void TempraSoundTray::checkAntialiasing() {
  const bool smooth = data::ClientPrefs::globalAntialiasing;
  // The first bitmap stands for the rest, as they are switched together; if it already matches,
  // the loop is skipped.
  auto* first = numChildren() > 0 ? dynamic_cast<Bitmap*>(getChildAt(0)) : nullptr;
  if (first && first->smoothing == smooth) return;
  for (int i = 0; i < numChildren(); ++i)
    if (auto* bitmap = dynamic_cast<Bitmap*>(getChildAt(i))) bitmap->smoothing = smooth;
}

RUNTIME_REGISTER() {
  using T = TempraSoundTray;
  runtime::ClassBuilder<T>("tempra.objects.TempraSoundTray", "flixel.system.ui.FlxSoundTray")
      .constructor<>()
      .field("graphicScale", &T::graphicScale)
      .field("lerpYPos", &T::lerpYPos)
      .field("alphaTarget", &T::alphaTarget)
      .field("volumeMaxSound", &T::volumeMaxSound)
      .method("show", &T::show, {false})
      .method("update", &T::update)
      .method("checkAntialiasing", &T::checkAntialiasing);
}

}  // namespace tempra::objects
