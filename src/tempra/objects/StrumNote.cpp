/*
 * Builds, skins, places and animates one receptor of a play field. Construction creates the helper
 * objects and then sets the texture, which runs the reload that loads either an atlas or a pixel
 * grid and registers the animations with it. Once the field has added the receptor it is moved
 * into its lane, and from then on each update counts down the reset timer and writes the shown
 * alpha. The skin handler and the key count are static, so all receptors share them, and a reload
 * throws while no handler is installed.
 */
#include "tempra/objects/StrumNote.h"

#include <cmath>

#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "math/Vector3.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/shader/ColorSwap.h"
#include "tempra/states/PlayState.h"

namespace tempra::objects {

using data::ClientPrefs;
using data::NoteSkinHelper;
using runtime::Dynamic;
using runtime::Ref;

namespace {

const runtime::Symbol kIsPixel("isPixel"), kIsQuants("isQuants"), kAntialiasing("antialiasing");

bool quantStyle() { return ClientPrefs::noteSkin == "Quants" || ClientPrefs::noteSkin == "QuantStep"; }

// Null when there is no controller, no current animation or no name. The result points into the
// animation itself, so copy the text before loading anything that may replace the animations.
const std::string* playingName(const flixel::animation::FlxAnimationController* controller) {
  flixel::animation::FlxAnimation* current = controller ? controller->get_curAnim() : nullptr;
  return current && current->name ? &*current->name : nullptr;
}

}  // namespace

int32_t StrumNote::keys = 4;
Ref<NoteSkinHelper> StrumNote::handler;

StrumNote::StrumNote() = default;
StrumNote::~StrumNote() = default;

// Throws instead of returning null, so callers use the reference unchecked. `update` tests
// `handler` itself and does not come through here.
NoteSkinHelper& StrumNote::skin() const {
  if (!handler) throw runtime::Error("No note skin is installed");
  return *handler;
}

void StrumNote::construct(int32_t texturePlayer, double x, double y, int32_t lane, PlayField* field) {
  noteData = lane;
  parent_ = field;
  player = texturePlayer;
  FlxSprite::construct(x, y);
  // This point comes from a pool and `destroy` puts it back. It, the colour swap and the offset
  // map must exist before `set_texture` below, because the reload copies into `defScale` and fills
  // `animOffsets`.
  defScale = flixel::math::FlxPoint::get(0, 0);
  vec3Cache = runtime::make<::math::Vector3>();
  colorSwap = runtime::make<shader::ColorSwap>();
  shader = colorSwap->shader;
  animOffsets = runtime::make<runtime::StringMap>();
  // A null entry becomes an empty optional, which equals the initial `texture`, so `set_texture`
  // returns without loading. An absent entry only warns.
  if (const Dynamic* name = NoteSkinHelper::arrowSkin(player))
    set_texture(name->isNull() ? Text() : Text(name->toString()));
  else
    skin().warnOnce("arrowSkins has no texture for field " + std::to_string(player) +
                    "; its receptors load nothing");
  // A zero scroll factor keeps the receptor in place on screen while the camera scrolls.
  scrollFactor->set(0, 0);
}

// Loads only on a change. If the skin changes under the same key, `reloadNote` has to be called
// directly.
StrumNote::Text StrumNote::set_texture(const Text& value) {
  if (value == texture) return value;
  texture = value;
  reloadNote();
  return value;
}

void StrumNote::reloadNote() {
  NoteSkinHelper& active = skin();
  isQuant = false;
  const std::string* current = playingName(animation.get());
  // A copy, because loading new frames below can discard the animation that `current` points into.
  const std::optional<std::string> playing = current ? std::optional<std::string>(*current) : std::nullopt;
  const std::string key = texture.value_or("");

  isQuant = quantStyle() && active.flag(kIsQuants);
  if (active.flag(kIsPixel)) {
    loadPixelGraphic(key);
  } else {
    set_frames(Paths::getSparrowAtlas(key));
    set_antialiasing(ClientPrefs::globalAntialiasing);
    // Only the width is given, so the height follows in proportion: a frame 200 pixels wide
    // becomes 140.
    setGraphicSize(runtime::num::floatToInt(get_width() * 0.7));
    loadAnimations();
  }
  // Taken after either branch has set its size, so `defScale` holds the scale this skin rests at.
  defScale->copyFrom(scale);
  updateHitbox();
  // This write comes last and so decides the smoothing for both branches: the skin's flag and the
  // player's preference must both be on.
  set_antialiasing(active.flag(kAntialiasing) && ClientPrefs::globalAntialiasing);
  if (playing) playAnim(*playing, true);
}

void StrumNote::loadPixelGraphic(const std::string& key) {
  const auto [columns, rows] = skin().pixelSize();
  const Dynamic image(Paths::image(key));
  // A missing picture has been reported by the lookup; nothing to cut.
  if (image.isNull()) return;
  // Loaded whole first so that width and height measure the full sheet, then again cut into cells.
  // A 68 by 85 picture with 4 columns and 5 rows gives cells of 17 by 17.
  loadGraphic(image);
  const double cellWidth = get_width() / columns, cellHeight = get_height() / rows;
  loadGraphic(image, true, int32_t(std::floor(cellWidth)), int32_t(std::floor(cellHeight)));
  set_antialiasing(false);
  // The width is now that of one cell, so the zoom applies to the cell and not to the sheet.
  setGraphicSize(runtime::num::floatToInt(get_width() * states::PlayState::daPixelZoom));
  loadPixelAnimations();
}

void StrumNote::loadAnimations() {
  runtime::Array* entries = skin().lane("receptorAnimations", noteData);
  if (!entries) return;
  for (const Dynamic& e : entries->items) {
    const NoteSkinHelper::Entry entry = NoteSkinHelper::entry(e);
    animation->addByPrefix(entry.anim, entry.xmlName, 24, false);
    addOffset(entry.anim, entry.offsetX, entry.offsetY);
  }
}

// Frames are numbered along the rows, so in a sheet of 4 columns adding 4 moves one row down in
// the same column. Lane 2 rests on frame 2, is pressed with 6 and 10 and confirms with 14 and 18.
void StrumNote::loadPixelAnimations() {
  NoteSkinHelper& active = skin();
  for (int32_t i = 0; i < keys; ++i) {
    runtime::Array* entries = active.lane("noteAnimations", i);
    if (!entries || entries->items.empty()) continue;
    animation->add(NoteSkinHelper::entry(entries->items[0]).anim, std::vector<int32_t>{i + 4});
  }
  const int32_t n = noteData;
  animation->add("static", std::vector<int32_t>{n});
  animation->add("pressed", std::vector<int32_t>{n + 4, n + 8}, 12, false);
  animation->add("confirm", std::vector<int32_t>{n + 12, n + 16}, 24, false);
}

void StrumNote::addOffset(const std::string& name, double x, double y) {
  animOffsets->set(Dynamic(name), Dynamic(runtime::makeArray({Dynamic(x), Dynamic(y)})));
}

void StrumNote::playAnim(const std::string& name, bool force, Note* note) {
  animation->play(name, force);
  // Resets the offset first, so the animation's own offset is added to a fresh base and does not
  // pile up over repeated plays.
  centerOffsets();
  origin->set(frameWidth / 2.0, frameHeight / 2.0);
  if (runtime::Array* xy = animOffsets->get(Dynamic(name)).asArray())
    offset->set(offset->x + xy->get(0).asFloat(), offset->y + xy->get(1).asFloat());

  const std::string* shown = playingName(animation.get());
  // The tint depends on the animation now showing, not on the name that was asked for.
  if (shown && *shown != "static") {
    // A hit note lends its own colours, or zeros if it has no colour swap. Without a note the
    // preferences are read by lane modulo 4, so lane 5 uses the entry of lane 1.
    if (note) {
      shader::ColorSwap* hit = note->colorSwap.get();
      colorSwap->set_hue(hit ? hit->hue : 0);
      colorSwap->set_saturation(hit ? hit->saturation : 0);
      colorSwap->set_brightness(hit ? hit->brightness : 0);
    } else {
      const auto [hue, saturation, brightness] =
          skin().colour(ClientPrefs::arrowHSV, "arrowHSV", noteData % 4);
      colorSwap->set_hue(hue);
      colorSwap->set_saturation(saturation);
      colorSwap->set_brightness(brightness);
    }
  } else {
    colorSwap->set_hue(0);
    colorSwap->set_saturation(0);
    colorSwap->set_brightness(0);
  }
}

// Moves relative to the current x, so a second call would shift the receptor again. With x 640, a
// width of 112 and lane 1, it goes to 584 and then to 584 - 224 + 112 + 54 = 526.
void StrumNote::postAddedToGroup() {
  playAnim("static");
  const double w = get_swagWidth();
  set_x(x - w / 2);
  set_x(x - 2 * w + noteData * w + 54);
  ID = noteData;
}

double StrumNote::set_alpha(double value) { return targetAlpha = value; }

void StrumNote::update(double elapsed) {
  if (resetAnim > 0) {
    resetAnim -= elapsed;
    if (resetAnim <= 0) {
      playAnim("static");
      resetAnim = 0;
    }
  }
  // Calls the base setter on purpose: this class's own would store the product in `targetAlpha`
  // and fade the receptor further on each update.
  FlxSprite::set_alpha(alphaMult * targetAlpha);
  const std::string* shown = playingName(animation.get());
  if (shown && *shown == "confirm" && handler && !handler->flag(kIsPixel))
    origin->set(frameWidth / 2.0, frameHeight / 2.0);
  FlxSprite::update(elapsed);
}

// Falls back to the notes' shared width when there is no field or the weakly held one is gone.
double StrumNote::get_swagWidth() const {
  PlayField* field = get_parent();
  return field ? field->get_swagWidth() : Note::swagWidth;
}

PlayField* StrumNote::get_parent() const { return parent_.get(); }

PlayField* StrumNote::set_parent(PlayField* field) {
  parent_ = field;
  return field;
}

// Clearing `defScale` after the put keeps a second call from returning the same point to the pool
// twice.
void StrumNote::destroy() {
  if (defScale) defScale->put();
  defScale = nullptr;
  vec3Cache = nullptr;
  FlxSprite::destroy();
}

RUNTIME_REGISTER() {
  using S = StrumNote;
  const Dynamic no(false), none, zero(0);
  // `texture` is bound with its setter, so an assignment from a script reloads the graphic as
  // well.
  runtime::ClassBuilder<S>("tempra.objects.StrumNote", "flixel.FlxSprite")
      .constructor<int32_t, double, double, int32_t, PlayField*>({none})
      .staticField("keys", &S::keys)
      .staticField("handler", &S::handler)
      .field("intThing", &S::intThing)
      .field("vec3Cache", &S::vec3Cache)
      .field("defScale", &S::defScale)
      .field("colorSwap", &S::colorSwap)
      .field("resetAnim", &S::resetAnim)
      .field("noteData", &S::noteData)
      .field("direction", &S::direction)
      .field("downScroll", &S::downScroll)
      .field("sustainReduce", &S::sustainReduce)
      .field("isQuant", &S::isQuant)
      .field("player", &S::player)
      .field("targetAlpha", &S::targetAlpha)
      .field("alphaMult", &S::alphaMult)
      .property("parent", &S::get_parent, &S::set_parent)
      .getter("swagWidth", &S::get_swagWidth)
      .field("animOffsets", &S::animOffsets)
      .field("z", &S::z)
      .field("texture", &S::texture)
      .setter("texture", &S::set_texture)
      .method("playAnim", &S::playAnim, {no, none})
      .method("postAddedToGroup", &S::postAddedToGroup)
      .method("reloadNote", &S::reloadNote)
      .method("loadAnimations", &S::loadAnimations)
      .method("loadPixelAnimations", &S::loadPixelAnimations)
      .method("addOffset", &S::addOffset, {zero, zero})
      .method("set_texture", &S::set_texture)
      .method("get_swagWidth", &S::get_swagWidth)
      .method("set_alpha", &S::set_alpha);
}

}  // namespace tempra::objects
