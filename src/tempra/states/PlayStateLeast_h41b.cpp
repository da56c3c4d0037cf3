// The camera's aim at the section's character, as far as the frame update
// needs it.

#include "flixel/math/FlxBasePoint.h"
#include "runtime/Anon.h"
#include "tempra/objects/Character.h"
#include "tempra/states/PlayState.h"

namespace tempra::states {

// Works out which character the camera aims at from the current section's flags. gfSection wins
// over mustHitSection as long as gf exists, and a section with neither flag keeps the aim on dad.
// No chart, or a curSection outside the notes list, leaves camFollow as it was.
void PlayState::moveCameraSection() {
  runtime::Anon* song = SONG.asAnon();
  runtime::Array* sections = song ? song->get(runtime::Symbol("notes")).asArray() : nullptr;
  if (!sections || curSection < 0 || size_t(curSection) >= sections->items.size()) return;
  runtime::Anon* section = sections->items[size_t(curSection)].asAnon();
  if (!section) return;
  objects::Character* target = dad.get();
  if (section->get(runtime::Symbol("gfSection")).isTrue() && gf)
    target = gf.get();
  else if (section->get(runtime::Symbol("mustHitSection")).isTrue())
    target = boyfriend.get();
  if (!target) return;
  flixel::math::FlxPoint aim = getCharacterCameraPos(target);
  // The point is fetched once and then moved in place by later calls.
  if (!camFollow) camFollow = flixel::math::FlxPoint::get();
  camFollow->set(aim->x, aim->y);
}

}  // namespace tempra::states
