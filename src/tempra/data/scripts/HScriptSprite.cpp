/*
 * Gives scripts one-call forms of common sprite steps: fading out of sight, loading an image,
 * scaling with the hitbox and starting an animation. Each works directly on the inherited sprite's
 * own state and adds no fields.
 */
#include "tempra/data/scripts/HScriptSprite.h"

#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "runtime/Bind.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"

namespace tempra::data::scripts {

using runtime::Dynamic;

void HScriptSprite::hide() { set_alpha(1e-10); }

HScriptSprite* HScriptSprite::loadImage(const std::string& key, const std::optional<std::string>& library,
                                        bool animated, int32_t width, int32_t height, bool unique,
                                        const std::optional<std::string>& frameKey) {
  // A refused key reads nothing; the sprite keeps what it had.
  if (!ContentFiles::allowed("images/" + key + ".png")) return this;
  // The local reference holds the graphic while loadGraphic takes it over.
  runtime::Ref<flixel::graphics::FlxGraphic> graphic = Paths::returnGraphic(key, library);
  loadGraphic(Dynamic(graphic), animated, width, height, unique, frameKey);
  return this;
}

void HScriptSprite::setScale(double x, std::optional<double> y, bool updateHitbox) {
  // With only x given as 2, the scale becomes 2 by 2.
  scale->set(x, y.value_or(x));
  // Must follow the scale change, as the hitbox is computed from it. The parameter hides the
  // method of the same name, hence the explicit this.
  if (updateHitbox) this->updateHitbox();
}

void HScriptSprite::addAndPlay(const std::string& name, const std::string& prefix, int32_t frameRate, bool looped) {
  animation->addByPrefix(name, prefix, frameRate, looped);
  // Plays by name, so the animation has to be added first.
  animation->play(name);
}

RUNTIME_REGISTER() {
  using S = HScriptSprite;
  const Dynamic none, zero(0);
  runtime::ClassBuilder<S>("tempra.data.scripts.HScriptSprite", "flixel.FlxSprite")
      .constructor<double, double, Dynamic>({zero, zero, none})
      .method("hide", &S::hide)
      .method("loadImage", &S::loadImage, {none, Dynamic(false), zero, zero, Dynamic(false), none})
      .method("setScale", &S::setScale, {none, Dynamic(true)})
      .method("addAndPlay", &S::addAndPlay, {Dynamic(24), Dynamic(true)});
}

}  // namespace tempra::data::scripts
