/*
 * Computes where a sprite sits over its lane and multiplies its scale by the field's, remembering
 * the unscaled base between calls.
 */
#include "tempra/objects/LanePlacement.h"

#include "flixel/FlxSprite.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/StrumNote.h"

namespace tempra::objects {

std::pair<double, double> LanePlacement::corner(double x, double y, int32_t lane, PlayField* field) {
  if (!field) return {x - Note::swagWidth * 0.95, y - Note::swagWidth};
  StrumNote* receptor = field->receptor(lane);
  const double w = receptor ? receptor->get_swagWidth() : field->get_swagWidth();
  return {x - w * 0.95, y - w * 0.95};
}

void LanePlacement::scale(flixel::FlxSprite& sprite, PlayField* field) {
  if (!field) return;
  // With base 1 and field scale 0.5 the sprite gets 0.5; the next call finds that same 0.5, keeps
  // base 1 and sets 0.5 again.
  if (!applied_ || sprite.scale->x != appliedX_ || sprite.scale->y != appliedY_) {
    baseX_ = sprite.scale->x;
    baseY_ = sprite.scale->y;
  }
  sprite.scale->set(baseX_ * field->scale, baseY_ * field->scale);
  appliedX_ = sprite.scale->x;
  appliedY_ = sprite.scale->y;
  applied_ = true;
}

}  // namespace tempra::objects
