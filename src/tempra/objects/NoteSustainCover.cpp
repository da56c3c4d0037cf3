/*
 * Loads the cover animations shown for held notes and starts a lane's "start" animation on each
 * setup. `handler` and `keys` are shared by all covers but separate from those of the splashes,
 * and the handler must be installed before construction, because loading throws without it.
 * Construction loads the default atlas, makes the colour swap and runs the setup that later calls
 * repeat. Nothing here ends a cover.
 */
#include "tempra/objects/NoteSustainCover.h"

#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/shader/HSLColorSwap.h"

namespace tempra::objects {

using data::NoteSkinHelper;
using runtime::Dynamic;

runtime::Ref<NoteSkinHelper> NoteSustainCover::handler;
int32_t NoteSustainCover::keys = 4;

NoteSustainCover::NoteSustainCover() = default;
NoteSustainCover::~NoteSustainCover() = default;

// The colour swap is made before the setup because the setup writes to it. The smoothing
// preference comes last, as the setup turns smoothing on.
void NoteSustainCover::construct(double x, double y, int32_t lane) {
  FlxSprite::construct(x, y);
  loadAnims("noteHoldCovers");
  colorSwap = runtime::make<shader::HSLColorSwap>();
  shader = colorSwap->shader;
  setupNoteCover(x, y, lane);
  set_antialiasing(data::ClientPrefs::globalAntialiasing);
}

// A lane can bring several animations, each under its own name. Lanes without entries are passed
// over silently.
void NoteSustainCover::loadAnims(const std::string& texture) {
  if (!handler) throw runtime::Error("No note skin is installed");
  set_frames(Paths::getSparrowAtlas(texture));
  for (int32_t i = 0; i < keys; ++i) {
    const runtime::Array* entries = handler->lane("noteCoverAnimations", i);
    if (!entries) continue;
    for (const Dynamic& e : entries->items) {
      const NoteSkinHelper::Entry entry = NoteSkinHelper::entry(e);
      animation->addByPrefix(entry.anim, entry.xmlName);
    }
  }
}

void NoteSustainCover::setupNoteCover(double x_, double y_, int32_t lane, const Text& texture, double hue,
                                      double saturation, double lightness, PlayField* field, Note* note) {
  const auto [left, top] = LanePlacement::corner(x_, y_, lane, field);
  setPosition(left, top);
  // Without a note the cover keeps the parent it had from an earlier setup.
  if (note) parentNote = runtime::Ref<Note>(note);
  // The fallback is a fixed name; the chart is not consulted.
  const std::string chosen = texture.value_or("noteHoldCovers");
  if (chosen != textureLoaded) loadAnims(chosen);
  placement_.scale(*this, field);
  data = lane;
  set_alpha(1);
  set_antialiasing(true);
  colorSwap->set_hue(hue);
  colorSwap->set_saturation(saturation);
  colorSwap->set_lightness(lightness);
  // Lane 1 plays "note1start", a name the skin's cover entries must supply. It uses `data`, so the
  // lane is stored first.
  animation->play("note" + std::to_string(data) + "start", true);
}

// Leaves out the base sprite's update, so calling this neither moves the cover nor advances its
// animation.
void NoteSustainCover::update(double) {}

RUNTIME_REGISTER() {
  using S = NoteSustainCover;
  // In `setupNoteCover` only x and y are required from a script; the lane falls back to 0, and
  // texture, field and note to none.
  const Dynamic zero(0), none;
  runtime::ClassBuilder<S>("tempra.objects.NoteSustainCover", "flixel.FlxSprite")
      .constructor<double, double, int32_t>({zero, zero, zero})
      .staticField("handler", &S::handler)
      .staticField("keys", &S::keys)
      .field("colorSwap", &S::colorSwap)
      .field("idleAnim", &S::idleAnim)
      .field("textureLoaded", &S::textureLoaded)
      .field("data", &S::data)
      .field("parentNote", &S::parentNote)
      .method("loadAnims", &S::loadAnims)
      .method("setupNoteCover", &S::setupNoteCover, {zero, none, zero, zero, zero, none, none})
      .method("update", &S::update);
}

}  // namespace tempra::objects
