#include "tempra/modchart/modifiers/PerspectiveModifier.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/math/FlxMath.h"
#include "math/Vector3.h"
#include "runtime/Bind.h"
#include "tempra/modchart/ModManager.h"
#include "runtime/Error.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/StrumNote.h"

namespace tempra::modchart::modifiers {

using runtime::Ref;

PerspectiveModifier::PerspectiveModifier() = default;
PerspectiveModifier::~PerspectiveModifier() = default;

void PerspectiveModifier::construct(ModManager* manager, Modifier* owner) {
  fov = std::numbers::pi * 0.5;
  near = 0;
  far = 2;
  out_ = runtime::make<::math::Vector3>();
  NoteModifier::construct(manager, owner);
}

const std::string& PerspectiveModifier::getName() const {
  static const std::string name = "perspectiveDONTUSE";
  return name;
}

double PerspectiveModifier::FastTan(double rad) const {
  return flixel::math::FlxMath::fastSin(rad) / flixel::math::FlxMath::fastCos(rad);
}

::math::Vector3* PerspectiveModifier::project(double curZ, const ::math::Vector3& pos) {
  const double cx = flixel::FlxG::width * 0.5, cy = flixel::FlxG::height * 0.5;
  const double px = pos.x - cx, py = pos.y - cy;
  const double t = FastTan(fov * 0.5);
  const double zc = std::min(0.0, curZ - 1);
  const int64_t range = int64_t(near) - int64_t(far);
  const double depth = range == 0 ? 0
                                  : zc * double(int64_t(near) + int64_t(far)) / double(range) +
                                        double(2 * int64_t(near) * int64_t(far)) / double(range);
  // At depth 0 (and for planes or a field of view that give no finite
  // projection) the sprite stays where it is.
  const double x = px / t / depth, y = py / t / depth;
  if (depth == 0 || !std::isfinite(x) || !std::isfinite(y)) out_->setTo(pos.x, pos.y, 0);
  else out_->setTo(x + cx, y + cy, depth);
  return out_.get();
}

Ref<::math::Vector3> PerspectiveModifier::getVector(double curZ, ::math::Vector3* pos) {
  if (!pos) throw runtime::Error("PerspectiveModifier.getVector: a position is needed, not null");
  return project(curZ, *pos)->clone();
}

::math::Vector3* PerspectiveModifier::getPos(double, double, double, double, ::math::Vector3* pos, int32_t, int32_t,
                                             flixel::FlxSprite*) {
  return project(pos->z, *pos);
}

void PerspectiveModifier::resize(flixel::FlxSprite& sprite, double depth) {
  const double factor = depth == 0 || !std::isfinite(1 / depth) ? 1 : 1 / depth;
  double sx = sprite.scale->x, sy = sprite.scale->y;
  auto it = applied_.find(&sprite);
  if (it != applied_.end() && it->second.sprite.get() != &sprite) {
    applied_.erase(it);
    it = applied_.end();
  }
  if (it == applied_.end() && factor == 1) return;
  if (it != applied_.end() && sx == it->second.scaleX && sy == it->second.scaleY) {
    sx /= it->second.factor;
    sy /= it->second.factor;
  }
  sprite.scale->set(sx * factor, sy * factor);
  // A sprite keeps its entry once it has one, so one going in and out of
  // depth costs nothing each time.
  if (it != applied_.end()) {
    it->second.factor = factor;
    it->second.scaleX = sprite.scale->x;
    it->second.scaleY = sprite.scale->y;
    return;
  }
  applied_.emplace(&sprite, Applied{runtime::WeakRef<flixel::FlxSprite>(&sprite), factor, sprite.scale->x,
                                    sprite.scale->y});
  // Sprites that are gone leave their entries behind: sweep them now and
  // then, so the table stays the size of what is on screen.
  if (applied_.size() >= sweepAt_) {
    std::erase_if(applied_, [](const auto& entry) { return !entry.second.sprite; });
    sweepAt_ = std::max<size_t>(64, applied_.size() * 2);
  }
}

void PerspectiveModifier::updateReceptor(double, objects::StrumNote* receptor, ::math::Vector3* pos, int32_t) {
  resize(*receptor, pos->z);
}

void PerspectiveModifier::updateNote(double, objects::Note* note, ::math::Vector3* pos, int32_t) {
  resize(*note, pos->z);
}

RUNTIME_REGISTER() {
  using P = PerspectiveModifier;
  const runtime::Dynamic none;
  runtime::ClassBuilder<P>("tempra.modchart.modifiers.PerspectiveModifier", "tempra.modchart.NoteModifier")
      .constructor<ModManager*, Modifier*>({none, none})
      .field("fov", &P::fov)
      .field("near", &P::near)
      .field("far", &P::far)
      .method("FastTan", &P::FastTan)
      .method("getVector", &P::getVector);
}

}  // namespace tempra::modchart::modifiers
