/*
 * Loads splash animations for the installed lanes and replays one of them per hit. `handler` and
 * `keys` are shared by all splashes, and the handler must be installed before one is constructed,
 * because loading throws without it. Construction loads the default texture, makes the colour swap
 * and then runs the same setup a later hit uses. Setup places, tints and starts the splash, and
 * `update` kills it once the animation has finished.
 */
#include "tempra/objects/NoteSplash.h"

#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/shader/HSLColorSwap.h"
#include "tempra/states/PlayState.h"

namespace tempra::objects {

using data::NoteSkinHelper;
using runtime::Dynamic;

runtime::Ref<NoteSkinHelper> NoteSplash::handler;
int32_t NoteSplash::keys = 4;

NoteSplash::NoteSplash() = default;
NoteSplash::~NoteSplash() = default;

// Reads the chart anew on each call. No chart, a skin that is not a string and an empty name all
// give the fallback.
std::string NoteSplash::defaultTexture() {
  const runtime::Anon* chart = states::PlayState::SONG.asAnon();
  const Dynamic skin = chart ? chart->get(runtime::Symbol("splashSkin")) : Dynamic();
  return skin.isString() && !skin.stringRef().empty() ? skin.stringRef() : std::string("noteSplashes");
}

// The colour swap must exist before the setup, which writes its hue, saturation and lightness.
// Setup turns smoothing on, so the preference is applied after it.
void NoteSplash::construct(double x, double y, int32_t lane) {
  FlxSprite::construct(x, y);
  loadAnims(defaultTexture());
  colorSwap = runtime::make<shader::HSLColorSwap>();
  shader = colorSwap->shader;
  setupNoteSplash(x, y, lane);
  set_antialiasing(data::ClientPrefs::globalAntialiasing);
}

void NoteSplash::loadAnims(const std::string& texture) {
  if (!handler) throw runtime::Error("No note skin is installed");
  set_frames(Paths::getSparrowAtlas(texture));
  const runtime::Anon* skin = handler->data.asAnon();
  const runtime::Array* lanes = skin ? skin->get(runtime::Symbol("noteSplashAnimations")).asArray() : nullptr;
  for (int32_t i = 0; i < keys; ++i) {
    const Dynamic entry = lanes ? lanes->get(i) : Dynamic();
    // A lane without a usable entry is reported and skipped, and the other lanes still load.
    if (!entry.asAnon()) {
      handler->warnOnce("noteSplashAnimations lane " + std::to_string(i) + " is missing");
      continue;
    }
    const NoteSkinHelper::Entry e = NoteSkinHelper::entry(entry);
    // Plays at 24 frames a second without looping; a looping animation would never finish, and
    // `update` would never kill the splash.
    animation->addByPrefix(e.anim, e.xmlName, 24, false);
  }
}

void NoteSplash::setupNoteSplash(double x_, double y_, int32_t lane, const Text& texture, double hue,
                                 double saturation, double lightness, PlayField* field) {
  const auto [left, top] = LanePlacement::corner(x_, y_, lane, field);
  setPosition(left, top);
  const std::string chosen = texture.value_or(defaultTexture());
  if (chosen != textureLoaded) loadAnims(chosen);
  placement_.scale(*this, field);
  // Must be set before `playAnim`, which builds the animation's name from it.
  data = lane;
  set_alpha(1);
  set_antialiasing(true);
  colorSwap->set_hue(hue);
  colorSwap->set_saturation(saturation);
  colorSwap->set_lightness(lightness);
  playAnim();
  // Set after scaling and starting the animation, so this fixed offset is the one that stands.
  offset->set(-20, -20);
}

// Lane 2 plays "note2", so the skin's entry must carry that name. The forced start replays it from
// the beginning even if it is still running.
void NoteSplash::playAnim() { animation->play("note" + std::to_string(data), true); }

void NoteSplash::update(double elapsed) {
  // Tested before the base update advances the animation, so an animation that ends in this update
  // is only noticed in the next one.
  if (const flixel::animation::FlxAnimation* current = animation->get_curAnim(); current && current->finished)
    kill();
  FlxSprite::update(elapsed);
}

RUNTIME_REGISTER() {
  using S = NoteSplash;
  // The defaults belong to the last parameters: in `setupNoteSplash` a script must give x and y,
  // and the rest may be left out.
  const Dynamic zero(0), none;
  runtime::ClassBuilder<S>("tempra.objects.NoteSplash", "flixel.FlxSprite")
      .constructor<double, double, int32_t>({zero, zero, zero})
      .staticField("handler", &S::handler)
      .staticField("keys", &S::keys)
      .field("colorSwap", &S::colorSwap)
      .field("idleAnim", &S::idleAnim)
      .field("textureLoaded", &S::textureLoaded)
      .field("data", &S::data)
      .method("loadAnims", &S::loadAnims)
      .method("setupNoteSplash", &S::setupNoteSplash, {zero, none, zero, zero, zero, none})
      .method("playAnim", &S::playAnim)
      .method("update", &S::update);
}

}  // namespace tempra::objects
