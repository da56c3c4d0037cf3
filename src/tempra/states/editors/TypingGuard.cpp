/*
 * Tells whether a text field, an open drop-down or neither has a claim on the keyboard, and sets
 * the engine's volume keys to match. Focus is tested first, so a field being typed in wins over an
 * open drop-down. The key lists are written on each call, so update must go on being called after
 * typing ends for the keys to come back.
 */
#include "tempra/states/editors/TypingGuard.h"

#include <algorithm>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "tempra/backend/Init.h"

namespace tempra::states::editors {

using flixel::FlxG;

bool TypingGuard::typing(const Fields& fields, const Steppers& steppers) {
  // Null entries are passed over, so a list may name widgets not built yet.
  const bool field = std::any_of(fields.begin(), fields.end(), [](auto* f) { return f && f->hasFocus; });
  return field || std::any_of(steppers.begin(), steppers.end(),
                              [](auto* s) { return s && s->text_field && s->text_field->hasFocus; });
}

TypingGuard::Mode TypingGuard::update(const Fields& fields, const Steppers& steppers, const DropDowns& dropDowns) {
  if (typing(fields, steppers)) {
    if (FlxG::sound) {
      FlxG::sound->muteKeys.clear();
      FlxG::sound->volumeDownKeys.clear();
      FlxG::sound->volumeUpKeys.clear();
    }
    return Mode::Typing;
  }
  if (FlxG::sound) {
    FlxG::sound->muteKeys = backend::Init::muteKeys;
    FlxG::sound->volumeDownKeys = backend::Init::volumeDownKeys;
    FlxG::sound->volumeUpKeys = backend::Init::volumeUpKeys;
  }
  const bool open = std::any_of(dropDowns.begin(), dropDowns.end(), [](auto* d) { return d && d->isOpen(); });
  return open ? Mode::Scrolling : Mode::Free;
}

// The volume keys stay empty until the next update finds no focus.
void TypingGuard::release(const Fields& fields, const Steppers& steppers) {
  for (auto* f : fields)
    if (f && f->hasFocus) f->set_hasFocus(false);
  for (auto* s : steppers)
    if (s && s->text_field && s->text_field->hasFocus) s->text_field->set_hasFocus(false);
}

}  // namespace tempra::states::editors
