/*
 * Runs a timed intro over the game. `create` saves and overrides global settings, starts one timer
 * per logo part and puts logo and label on the display list. The timers step `_curPart` through
 * parallel tables of colours and draw functions; the fifth step starts the fades, and the end of
 * the logo's fade calls `complete`, which switches state. Both `startOutro` and `destroy` go
 * through `restore`, which acts once per `create`. The callbacks that re-enter the splash hold it
 * weakly, so a pending one does not keep it alive.
 */
#include "flixel/system/FlxSplash.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/system/FlxVersion.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/tweens/FlxEase.h"
#include "platform/app/Stage.h"
#include "platform/audio/OggEncoder.h"
#include "platform/audio/SoundData.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"

namespace flixel::system {

using runtime::Dynamic;
using runtime::Ref;

bool FlxSplash::muted = false;
const char* const FlxSplash::ENGINE_NAME = FlxVersion::kEngineName;

namespace {

constexpr const char* kJingleId = "flixel/sounds/flixel";

// Logo and label sit above the game's display: beside the game when it has a
// parent on the display list, otherwise on top of the game's own children.
platform::display::DisplayObjectContainer* overlayRoot() {
  // With no game there is nowhere to attach; `create` then skips the display list but still builds
  // logo and label.
  if (!FlxG::game) return nullptr;
  if (platform::display::DisplayObjectContainer* parent = FlxG::game->parent()) return parent;
  return FlxG::game;
}

void detach(platform::display::DisplayObject* node) {
  if (node && node->parent()) node->parent()->removeChild(node);
}

// Five bell-like notes, one with each logo part, rising through a major
// pentatonic chord.
std::vector<float> synthesiseJingle(int rate) {
  // The same moments as `_times` in `create`; the two lists must change together or sound and
  // drawing drift apart.
  constexpr double starts[] = {0.041, 0.184, 0.334, 0.495, 0.636};
  constexpr double pitches[] = {523.25, 659.25, 783.99, 880.00, 1046.50};
  constexpr double ring = 0.9;
  // Room for the last note plus 0.05 s of silence: 0.636 + 0.9 + 0.05 = 1.586 s, which is 69942
  // samples at 44100 Hz.
  const size_t frames = static_cast<size_t>((starts[4] + ring + 0.05) * rate);
  std::vector<float> pcm(frames, 0.0f);
  for (int n = 0; n < 5; ++n) {
    const size_t first = static_cast<size_t>(starts[n] * rate);
    const size_t count = static_cast<size_t>(ring * rate);
    for (size_t i = 0; i < count && first + i < frames; ++i) {
      const double t = static_cast<double>(i) / rate;
      // A 4 ms linear rise from zero avoids a click at the note's start. The decay leaves under 1%
      // of the level after 0.9 s, so the cut at the end is hardly heard.
      const double attack = std::min(1.0, t / 0.004);
      const double envelope = attack * std::exp(-t * 5.5);
      const double phase = 2 * std::numbers::pi * pitches[n] * t;
      const double tone = std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase);
      // Notes overlap, so they are added. One note peaks below 0.22 * 1.4 = 0.31, and the decay of
      // the earlier ones keeps the sum near 0.55 at most, inside the -1 to 1 range without
      // clipping.
      pcm[first + i] += static_cast<float>(0.22 * envelope * tone);
    }
  }
  return pcm;
}

}  // namespace

Dynamic FlxSplash::jingle() {
  // The static's initialiser runs on the first call only. A `runtime::Error` ends in a null result
  // that is kept too, so a failed jingle is not tried again and the warning appears once.
  static Ref<sound::SoundAsset> asset = [] {
    try {
      constexpr int rate = 44100;
      std::vector<float> pcm = synthesiseJingle(rate);
      platform::audio::OggEncoder::Tags tags;
      tags.title = ENGINE_NAME;
      auto bytes = std::make_shared<const std::vector<uint8_t>>(
          platform::audio::OggEncoder::encode(pcm, 1, rate, tags, 0.3f));
      return runtime::make<sound::SoundAsset>(platform::audio::SoundData::fromBytes(bytes, kJingleId));
    } catch (const runtime::Error& e) {
      if (FlxG::log) FlxG::log->warn(std::string("The splash jingle could not be made: ") + e.what());
      return Ref<sound::SoundAsset>();
    }
  }();
  return asset ? Dynamic(asset) : Dynamic();
}

void FlxSplash::construct(const NextState& next) {
  _curPart = 0;
  FlxState::construct();
  nextState = next;
}

void FlxSplash::create() {
  // Each setting is saved before it is overwritten, and `changed_` then tells `restore` that the
  // saved values are real and not the field defaults.
  _cachedBgColor = FlxG::cameras->get_bgColor();
  FlxG::cameras->set_bgColor(0xFF000000);
  _cachedTimestep = FlxG::fixedTimestep;
  FlxG::fixedTimestep = false;
  _cachedAutoPause = FlxG::autoPause;
  FlxG::autoPause = false;
  if (FlxG::keys) FlxG::keys->enabled = false;
  changed_ = true;

  // Entry i of the three tables describes the same part. `timerCallback` counts calls and does not
  // look at which timer fired, so the times must ascend.
  _times = {0.041, 0.184, 0.334, 0.495, 0.636};
  _colors = {0x00B922, 0xFFC132, 0xF5274E, 0x3641FF, 0x04CDFB};
  _functions = {[this] { drawGreen(); }, [this] { drawYellow(); }, [this] { drawRed(); },
                [this] { drawBlue(); }, [this] { drawLightBlue(); }};

  runtime::WeakRef<FlxSplash> self(this);
  for (double time : _times) {
    Ref<util::FlxTimer> timer = runtime::make<util::FlxTimer>();
    timer->start(time, runtime::makeFunction([self](runtime::Args args) {
                   if (FlxSplash* splash = self.get())
                     splash->timerCallback(args.empty() ? nullptr : args[0].as<util::FlxTimer>());
                   return Dynamic();
                 }));
    timers_.push_back(timer);
  }

  platform::app::Stage& stage = platform::app::Stage::current();
  const int width = stage.stageWidth();
  const int height = stage.stageHeight();

  _sprite = runtime::make<platform::display::Sprite>();
  _gfx = &_sprite->graphics();
  _text = runtime::make<platform::text::TextField>();
  _text->selectable = false;
  _text->embedFonts = true;
  platform::text::TextFormat format;
  format.font = FlxAssets::FONT_DEFAULT;
  format.size = 16;
  format.color = 0xFFFFFF;
  format.align = platform::text::TextFormatAlign::CENTER;
  _text->defaultTextFormat = format;
  _text->set_text(ENGINE_NAME);
  if (platform::display::DisplayObjectContainer* root = overlayRoot()) {
    root->addChild(_sprite.get());
    root->addChild(_text.get());
  }
  // Needs both objects to exist, as `onResize` returns early without them; it gives them their
  // first position and scale.
  onResize(width, height);

  if (!muted && FlxG::sound) {
    Dynamic sound = FlxAssets::getSoundAddExtension(kJingleId);
    // The jingle is ours, made in code, unless the game ships its own.
    if (sound.isNull()) sound = jingle();
    if (!sound.isNull())
      if (sound::FlxSound* played = FlxG::sound->load(sound)) played->play();
  }
}

void FlxSplash::timerCallback(util::FlxTimer*) {
  // `_curPart` is reachable from scripts, so the index is checked before the tables are used;
  // after `destroy` they are empty and this returns.
  if (_curPart < 0 || _curPart >= static_cast<int32_t>(_functions.size())) return;
  _functions[_curPart]();
  _text->set_textColor(static_cast<uint32_t>(_colors[_curPart]));
  _text->set_text(ENGINE_NAME);
  ++_curPart;
  // Parts 0 to 4 are drawn at this point, so the fades start exactly once, on the fifth call.
  if (_curPart != 5) return;
  runtime::WeakRef<FlxSplash> self(this);
  Ref<runtime::Function> ease = runtime::makeFunction(
      [](runtime::Args a) { return Dynamic(tweens::FlxEase::quadOut(a[0].asFloat())); });
  // Only the node passed with `last` gets `onComplete`; both fades take 3 seconds, and one
  // callback is enough to switch state once.
  auto fadeOf = [&](platform::display::DisplayObject* node, bool last) {
    Dynamic options =
        last ? Dynamic(runtime::makeAnon({{"ease", Dynamic(ease)},
                                          {"onComplete", Dynamic(runtime::makeFunction([self](runtime::Args) {
                                             if (FlxSplash* s = self.get()) s->complete();
                                             return Dynamic();
                                           }))}}))
             : Dynamic(runtime::makeAnon({{"ease", Dynamic(ease)}}));
    // The tween's callback owns a reference to the node, so it can still write `alpha` after
    // `destroy` has dropped `_sprite` and `_text`.
    Ref<platform::display::DisplayObject> held(node);
    tweens_.push_back(
        tweens::FlxTween::num(node->alpha, 0, 3.0, options, runtime::makeFunction([held](runtime::Args a) {
                                held->alpha = a[0].asFloat();
                                return Dynamic();
                              })));
  };
  fadeOf(_sprite.get(), true);
  fadeOf(_text.get(), false);
}

void FlxSplash::complete() { FlxG::switchState(nextState); }

void FlxSplash::restore() {
  // Without a preceding `create` the cached values mean nothing, and on a second call they could
  // overwrite what the next state has set.
  if (!changed_) return;
  changed_ = false;
  FlxG::cameras->set_bgColor(_cachedBgColor);
  FlxG::fixedTimestep = _cachedTimestep;
  FlxG::autoPause = _cachedAutoPause;
  if (FlxG::keys) FlxG::keys->enabled = true;
  detach(_sprite.get());
  detach(_text.get());
}

void FlxSplash::startOutro(const Ref<runtime::Function>& onOutroComplete) {
  // Settings go back before the base class receives the callback, so whatever runs from it already
  // finds them restored.
  restore();
  FlxState::startOutro(onOutroComplete);
}

void FlxSplash::destroy() {
  // Without its outro the splash would leave the engine black, paused-proof
  // and deaf to the keyboard, with the logo on top: put it all back.
  restore();
  // Comes after `restore`, which still needs `_sprite` and `_text` to take them off the display
  // list, and before the tables the timers would use are cleared.
  for (Ref<util::FlxTimer>& timer : timers_) timer->cancel();
  timers_.clear();
  for (Ref<tweens::FlxTween>& tween : tweens_) tween->cancel();
  tweens_.clear();
  _sprite = nullptr;
  // Points into the sprite's graphics, so it is dropped along with the sprite; `fill` checks it
  // for null.
  _gfx = nullptr;
  _text = nullptr;
  _times.clear();
  _colors.clear();
  _functions.clear();
  FlxState::destroy();
}

// The logo is drawn around its own origin, from -50 to 50, so the sprite sits at the centre of the
// stage, 20 scaled units up. At height 480 and scale 1 the logo is at y 220 and ends at 270, and
// the label starts at 300.
void FlxSplash::onResize(int32_t width, int32_t height) {
  if (!_sprite || !_text) return;
  const double sx = FlxG::game ? FlxG::game->scaleX : 1;
  const double sy = FlxG::game ? FlxG::game->scaleY : 1;
  _sprite->x = width * 0.5;
  _sprite->y = height * 0.5 - 20 * sy;
  // The width is divided by the scale applied below: on a stage 800 wide at scale 2 the field is
  // 400 wide and covers 800, which keeps the centred text in the middle.
  _text->set_width(width / sx);
  _text->x = 0;
  _text->y = _sprite->y + 80 * sy;
  _sprite->scaleX = _text->scaleX = sx;
  _sprite->scaleY = _text->scaleY = sy;
}

// The first point moves the pen and the others draw lines, so callers repeat the first point at
// the end to close the outline. Does nothing without `_gfx`, since scripts can call the draw
// methods before `create` or after `destroy`.
void FlxSplash::fill(uint32_t color, std::initializer_list<std::pair<double, double>> points) {
  if (!_gfx) return;
  _gfx->beginFill(color);
  bool first = true;
  for (const auto& [px, py] : points) {
    if (first)
      _gfx->moveTo(px, py);
    else
      _gfx->lineTo(px, py);
    first = false;
  }
  _gfx->endFill();
}

// The middle diamond. Its four long edges are the inner edges of the corner pieces below, for
// example (0, -37) to (-37, 0) with the yellow one, so moving a point here opens a gap there. The
// fill colours repeat `_colors`, which tints the label.
void FlxSplash::drawGreen() {
  fill(0x00B922, {{0, -37}, {1, -37}, {37, 0}, {37, 1}, {1, 37}, {0, 37}, {-37, 1}, {-37, 0}, {0, -37}});
}
void FlxSplash::drawYellow() {
  fill(0xFFC132, {{-50, -50}, {-25, -50}, {0, -37}, {-37, 0}, {-50, -25}, {-50, -50}});
}
void FlxSplash::drawRed() { fill(0xF5274E, {{50, -50}, {25, -50}, {1, -37}, {37, 0}, {50, -25}, {50, -50}}); }
void FlxSplash::drawBlue() {
  fill(0x3641FF, {{-50, 50}, {-25, 50}, {0, 37}, {-37, 1}, {-50, 25}, {-50, 50}});
}
void FlxSplash::drawLightBlue() {
  fill(0x04CDFB, {{50, 50}, {25, 50}, {1, 37}, {37, 1}, {50, 25}, {50, 50}});
}

RUNTIME_REGISTER() {
  using T = FlxSplash;
  // Scripts reach these members by name, so renaming one in C++ must leave its string here alone.
  runtime::ClassBuilder<T>("flixel.system.FlxSplash", "flixel.FlxState")
      .staticField("muted", &T::muted)
      .field("_times", &T::_times)
      .field("_colors", &T::_colors)
      .field("_curPart", &T::_curPart)
      .field("_cachedBgColor", &T::_cachedBgColor)
      .field("_cachedTimestep", &T::_cachedTimestep)
      .field("_cachedAutoPause", &T::_cachedAutoPause)
      .method("complete", &T::complete)
      .method("drawGreen", &T::drawGreen)
      .method("drawYellow", &T::drawYellow)
      .method("drawRed", &T::drawRed)
      .method("drawBlue", &T::drawBlue)
      .method("drawLightBlue", &T::drawLightBlue);
}

}  // namespace flixel::system
