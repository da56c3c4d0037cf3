/*
 * Builds the volume panel and runs it as a small timed sequence. showAnim sets the hold time, puts
 * the panel at the top and lights the bars; update then counts the hold down, slides the panel up
 * and, once it is out of view, hides it and stores the volume. updateSize fits the panel to the
 * caption and has to follow a caption change, because the bars and the centring depend on the
 * panel's width.
 */
#include "flixel/system/ui/FlxSoundTray.h"

#include "flixel/FlxG.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/util/FlxSave.h"
#include "platform/app/Stage.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/text/TextField.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"

namespace flixel::system::ui {
namespace {

using platform::display::Bitmap;
using platform::display::BitmapData;
using runtime::Dynamic;

constexpr int kBarCount = 10;

}  // namespace

void FlxSoundTray::construct() {
  silent = false;
  volumeUpSound = "flixel/sounds/beep";
  volumeDownSound = "flixel/sounds/beep";
  _defaultScale = 2.0;
  _minWidth = 80;
  visible = false;
  scaleX = scaleY = _defaultScale;
  _bg = runtime::make<Bitmap>(runtime::make<BitmapData>(_minWidth, 30, true, 0x7F000000u));
  screenCenter();
  addChild(_bg.get());

  _label = runtime::make<platform::text::TextField>();
  _label->set_width(_bg->get_width());
  _label->multiline = true;
  _label->selectable = false;
  _label->embedFonts = true;
  platform::text::TextFormat format;
  format.font = FlxAssets::FONT_DEFAULT;
  format.size = 10;
  format.color = 0xFFFFFFu;
  format.align = platform::text::TextFormatAlign::CENTER;
  _label->defaultTextFormat = format;
  addChild(_label.get());
  _label->set_text("VOLUME");
  _label->y = 16;

  _bars.clear();
  for (int i = 0; i < kBarCount; ++i) {
    // Bar i is i + 1 high, and updateSize puts it at 14 - i, so all the bars share a bottom edge
    // at 15.
    auto bar = runtime::make<Bitmap>(runtime::make<BitmapData>(4, i + 1, false, 0xFFFFFFFFu));
    addChild(bar.get());
    _bars.push_back(bar);
  }
  updateSize();
  // Parks the panel just above the top edge. The height is read after the children are added and
  // laid out, as they count towards it.
  y = -get_height();
  visible = false;
}

void FlxSoundTray::update(double MS) {
  // MS is in milliseconds and the timer in seconds. The update that uses up the hold still returns
  // here, so the slide begins with the next one.
  if (_timer > 0) {
    _timer -= MS / 1000;
    return;
  }
  double height = get_height();
  // Already out of view: returning here keeps the save from being written again on later updates.
  if (y <= -height) return;
  // Half the panel's height per second, so the whole slide takes about two seconds.
  y -= height * (MS / 1000) * 0.5;
  if (y > -height) return;
  visible = false;
  active = false;
  storeVolume();
}

util::FlxSave* FlxSoundTray::saveSlot() const { return save.get(); }

void FlxSoundTray::storeVolume() {
  util::FlxSave* slot = saveSlot();
  // Without a bound slot that has data, or without the sound front end, nothing is written.
  if (!slot || !slot->get_isBound() || !slot->data || !FlxG::sound) return;
  slot->data->set("mute", Dynamic(FlxG::sound->muted));
  slot->data->set("volume", Dynamic(FlxG::sound->volume));
  slot->flush();
}

void FlxSoundTray::show(bool up) {
  if (up) {
    showIncrement();
  } else {
    showDecrement();
  }
}

void FlxSoundTray::showIncrement() {
  // Muted counts as 0, so every bar is dim whatever volume is stored.
  double volume = FlxG::sound && !FlxG::sound->muted ? FlxG::sound->volume : 0;
  showAnim(volume, silent ? std::nullopt : std::optional<std::string>(volumeUpSound));
}

void FlxSoundTray::showDecrement() {
  double volume = FlxG::sound && !FlxG::sound->muted ? FlxG::sound->volume : 0;
  showAnim(volume, silent ? std::nullopt : std::optional<std::string>(volumeDownSound));
}

void FlxSoundTray::showAnim(double volume, const std::optional<std::string>& sound, double duration,
                            const std::string& label) {
  if (sound && FlxG::sound) {
    std::string id = FlxG::assets ? FlxG::assets->addSoundExt(*sound) : *sound;
    FlxG::sound->play(Dynamic(id));
  }
  // Showing again during the hold or the slide starts over with a full hold at the top.
  _timer = duration;
  y = 0;
  visible = true;
  active = true;
  // Rounds to the nearest tenth: 0.64 lights 6 bars and 0.66 lights 7.
  int lit = static_cast<int>(volume * 10 + 0.5);
  for (int i = 0; i < static_cast<int>(_bars.size()); ++i) _bars[i]->alpha = i < lit ? 1.0 : 0.5;
  _label->set_text(label);
  updateSize();
}

void FlxSoundTray::updateSize() {
  double w = _label->textWidth() + 10;
  if (w > _bg->get_width()) _label->set_width(w);
  // The panel never gets narrower than _minWidth; a longer caption widens it to the text plus 10.
  _bg->set_width(w > _minWidth ? w : _minWidth);
  _label->set_width(_bg->get_width());
  // The bars stand 6 apart from here: a panel 80 wide starts them at 10, and the last one begins
  // at 64.
  int bx = static_cast<int>(_bg->get_width() / 2 - 30);
  for (int i = 0; i < static_cast<int>(_bars.size()); ++i) {
    _bars[i]->x = bx + 6 * i;
    _bars[i]->y = 14 - i;
  }
  screenCenter();
}

void FlxSoundTray::screenCenter() {
  scaleX = scaleY = _defaultScale;
  // A child of the game object: centred on the stage, not the game area.
  double gameX = parent() ? parent()->x : 0;
  // The panel's width is unscaled, hence the factor. With a stage of 800, a panel of 80 at scale 2
  // and the game at 100, x is (800 - 160) / 2 - 100 = 220.
  x = (platform::app::Stage::current().stageWidth() - _bg->get_width() * _defaultScale) * 0.5 - gameX;
}

RUNTIME_REGISTER() {
  using T = FlxSoundTray;
  runtime::ClassBuilder<T>("flixel.system.ui.FlxSoundTray")
      .constructor<>()
      .field("active", &T::active)
      .field("_timer", &T::_timer)
      .field("_minWidth", &T::_minWidth)
      .field("_defaultScale", &T::_defaultScale)
      .field("volumeUpSound", &T::volumeUpSound)
      .field("volumeDownSound", &T::volumeDownSound)
      .field("silent", &T::silent)
      .field("_bars", &T::_bars)
      .field("_bg", &T::_bg)
      .field("_label", &T::_label)
      .method("update", &T::update)
      .method("show", &T::show, {false})
      .method("showIncrement", &T::showIncrement)
      .method("showDecrement", &T::showDecrement)
      .method("showAnim", &T::showAnim, {Dynamic(), 1.0, "VOLUME"})
      .method("updateSize", &T::updateSize)
      .method("screenCenter", &T::screenCenter);
}

}  // namespace flixel::system::ui
