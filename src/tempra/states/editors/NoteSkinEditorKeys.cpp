// The note-skin editor's frame: the song clock and the camera kept in step,
// the typing guard, the pointer picking receptors, notes and splashes by
// mode, and every hotkey: camera and zoom, animation stepping, offset
// nudges, leaving, saving, restarting and switching modes.

#include <algorithm>
#include <cmath>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxObject.h"
#include "flixel/addons/ui/FlxUI.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/input/FlxBaseKeyList.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/math/FlxBasePoint.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/util/typeLimit/NextState.h"
#include "runtime/Anon.h"
#include "runtime/Trace.h"
#include "tempra/data/Conductor.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/TitleState.h"
#include "tempra/states/editors/NoteSkinEditor.h"
#include "tempra/states/editors/TypingGuard.h"

namespace tempra::states::editors {

using flixel::FlxG;
using flixel::input::keyboard::FlxKey;
using objects::PlayField;
using objects::StrumNote;
using runtime::Array;
using runtime::Dynamic;
using runtime::Symbol;

namespace {

// A missing keyboard reads as no key pressed, so the hotkeys simply stay quiet until input exists.
bool justPressed(int32_t key) { return FlxG::keys && FlxG::keys->justPressed->check(key); }
bool held(int32_t key) { return FlxG::keys && FlxG::keys->pressed->check(key); }

bool over(flixel::FlxBasic* object) { return FlxG::mouse && FlxG::mouse->overlaps(object); }

// The "offsets" pair of an entry, made a list of two numbers when it is
// not one yet.
Array* offsetsOf(runtime::Anon* entry) {
  // The returned list is the one held by the record, not a copy, so what a nudge writes into it is
  // what the next save prints.
  Array* offsets = entry->get(Symbol("offsets")).asArray();
  if (!offsets) {
    entry->set(Symbol("offsets"), Dynamic(runtime::makeArray({Dynamic(0), Dynamic(0)})));
    // Read back from the entry so the pointer refers to the list the record now owns and stays
    // valid after the temporary is gone.
    offsets = entry->get(Symbol("offsets")).asArray();
  }
  while (offsets->get_length() < 2) offsets->items.emplace_back(0);
  return offsets;
}

// A nudged offset, kept a whole number while it is one.
Dynamic moved(const Dynamic& value, double delta) {
  const double v = value.asFloat() + delta;
  // 3 moved by 10 is stored as the integer 13, while 0.5 moved by 1 stays the double 1.5. The size
  // bound keeps the cast to a 32-bit integer defined; anything larger remains a double.
  if (v == std::trunc(v) && std::abs(v) < 2147483647.0) return Dynamic(int32_t(v));
  return Dynamic(v);
}

}  // namespace

void NoteSkinEditor::update(double elapsed) {
  // The clock is taken from the track before the base update runs, so whatever that update derives
  // from the song position sees this frame's time. Without music the last position stands.
  if (FlxG::sound && FlxG::sound->music) data::Conductor::songPosition = FlxG::sound->music->get_time();
  MusicBeatState::update(elapsed);
  refollow();

  TypingGuard::Fields fields;
  for (const auto& input : blockPressWhileTypingOn) fields.push_back(input.get());
  const bool typing = TypingGuard::update(fields) == TypingGuard::Mode::Typing;
  // A failing action is reported; the editor stays with its work.
  flixel::addons::ui::FlxUI::guard("Note Skin Editor", [&] {
    handleMouse();
    // Returns from the guarded action only. The pointer has already been handled, so clicking
    // still works while a registered field is being typed in, but none of the hotkeys do, Escape
    // and Tab included.
    if (typing) return;
    handleModeKeys(elapsed);
    handleGeneralKeys();
  });
}

void NoteSkinEditor::handleMouse() {
  const bool clicked = FlxG::mouse && FlxG::mouse->get_justPressed();
  if (currentMode == MODE::STRUMS) {
    forEachLiveReceptor([&](PlayField*, StrumNote* r) {
      if (r->noteData >= keys) return;
      if (over(r)) {
        r->set_alpha(0.9);
        if (clicked) {
          strumNoteSelectShit(r);
          // The selected index changes meaning with the mode: here it is an animation of the
          // chosen receptor, in SPLASHES it is a lane. A new receptor starts from its first
          // animation, since the old index may lie beyond its list.
          curSelected = 0;
        }
      } else {
        r->set_alpha(r == curSelectedNote.get() ? 0.9 : 0.6);
      }
    });
  } else if (currentMode == MODE::NOTES) {
    for (const auto& triple : notes)
      for (const auto& note : triple) {
        if (!note) continue;
        const bool pointed = over(note.get());
        note->set_alpha(pointed ? 1 : 0.6);
        if (pointed && clicked) runtime::Trace::trace(Dynamic(note));
      }
  } else if (currentMode == MODE::SPLASHES && clicked) {
    // The receptors serve as the click targets for splashes. The lane is noted during the walk and
    // selected once afterwards; if several receptors lie under the pointer, the last one visited
    // wins.
    int32_t picked = -1;
    forEachLiveReceptor([&](PlayField*, StrumNote* r) {
      if (r->noteData < keys && over(r)) picked = r->noteData;
    });
    if (picked >= 0) splashNoteSelectShit(picked);
  }
}

void NoteSkinEditor::handleModeKeys(double elapsed) {
  const double step = held(FlxKey::SHIFT) ? 10 : 1;
  if (currentMode == MODE::STRUMS) {
    // The camera moves 500 units a second whatever the frame rate: about 8.3 in a frame of 1/60
    // second, or about 33 with Shift held.
    const double speed = elapsed * 500 * (held(FlxKey::SHIFT) ? 4 : 1);
    if (held(FlxKey::I))
      camFollow->set_y(camFollow->y - speed);
    else if (held(FlxKey::K))
      camFollow->set_y(camFollow->y + speed);
    if (held(FlxKey::J))
      camFollow->set_x(camFollow->x - speed);
    else if (held(FlxKey::L))
      camFollow->set_x(camFollow->x + speed);
    if (justPressed(FlxKey::R)) camEditor->set_zoom(homeZoom);
    // Zoom grows in proportion to itself, so it feels even at every scale: from 1, a frame of 1/60
    // second gives about 1.017. The clamp stops the last step from passing 3, and Q below mirrors
    // this down to 0.1.
    if (held(FlxKey::E) && camEditor->zoom < 3)
      camEditor->set_zoom(std::min(camEditor->zoom + camEditor->zoom * elapsed, 3.0));
    if (held(FlxKey::Q) && camEditor->zoom > 0.1)
      camEditor->set_zoom(std::max(camEditor->zoom - camEditor->zoom * elapsed, 0.1));

    const std::vector<std::string>* anims = selectedAnims();
    // The camera keys above work with nothing selected; everything below needs a receptor and its
    // list of names.
    if (!curSelectedNote || !anims) return;
    if (justPressed(FlxKey::W)) changeAnim(-1, *anims);
    if (justPressed(FlxKey::S)) changeAnim(1, *anims);
    if (justPressed(FlxKey::SPACE) && curSelected >= 0 && size_t(curSelected) < anims->size())
      strumPlayAnim((*anims)[size_t(curSelected)], curSelectedNote.get(), 9999);
    // The signs are the reverse of the splash keys below: Left adds to a receptor's x offset but
    // subtracts from a splash's.
    if (justPressed(FlxKey::LEFT)) nudgeReceptor(0, step);
    if (justPressed(FlxKey::RIGHT)) nudgeReceptor(0, -step);
    if (justPressed(FlxKey::UP)) nudgeReceptor(1, step);
    if (justPressed(FlxKey::DOWN)) nudgeReceptor(1, -step);
  } else if (currentMode == MODE::SPLASHES) {
    if (justPressed(FlxKey::SPACE) && entryAt(table("noteSplashAnimations"), curSelected)) {
      playSplashAnim(curSelected);
      updateText(std::to_string(curSelected));
    }
    if (justPressed(FlxKey::LEFT)) nudgeSplash(0, -step);
    if (justPressed(FlxKey::RIGHT)) nudgeSplash(0, step);
    if (justPressed(FlxKey::UP)) nudgeSplash(1, -step);
    if (justPressed(FlxKey::DOWN)) nudgeSplash(1, step);
  }
}

void NoteSkinEditor::handleGeneralKeys() {
  if (justPressed(FlxKey::ESCAPE)) {
    PlayState::chartingMode = false;
    FlxG::switchState(flixel::util::typeLimit::NextState::of<TitleState>());
  }
  if (held(FlxKey::CONTROL)) {
    if (justPressed(FlxKey::S)) saveSkin();
    if (justPressed(FlxKey::R)) FlxG::resetState();
  }
  if (justPressed(FlxKey::TAB)) {
    // Indexed by the numeric value of the current mode, each slot holding the mode to go to. The
    // table depends on the order in which MODE lists its values, so a mode added or moved there
    // needs a matching change here.
    static const MODE next[] = {MODE::SPLASHES, MODE::STRUMS, MODE::NOTES};
    currentMode = next[int(currentMode)];
    setMode(currentMode);
  }
}

void NoteSkinEditor::nudgeReceptor(int32_t axis, double delta) {
  const int32_t lane = selectedLane();
  const std::vector<std::string>* anims = selectedAnims();
  runtime::Anon* entry = entryAt(laneEntries("receptorAnimations", lane), curSelected);
  // The same index picks the record's entry and the animation's name, so both lists must keep the
  // same order; the range check covers a name list shorter than the entries.
  if (!entry || !anims || curSelected < 0 || size_t(curSelected) >= anims->size()) return;
  Array* offsets = offsetsOf(entry);
  offsets->items[size_t(axis)] = moved(offsets->items[size_t(axis)], delta);
  const double x = offsets->items[0].asFloat(), y = offsets->items[1].asFloat();
  const std::string anim = (*anims)[size_t(curSelected)];
  // Each live receptor of this lane takes the new pair, whichever play field it belongs to, so
  // copies of the lane do not drift apart.
  forEachLiveReceptor([&](PlayField*, StrumNote* r) {
    if (r->noteData == lane) r->addOffset(anim, x, y);
  });
  // Played only after the offsets are registered, so the animation starts with the nudged pair.
  strumPlayAnim(anim, curSelectedNote.get(), 9999);
  updateText(anim);
}

void NoteSkinEditor::nudgeSplash(int32_t axis, double delta) {
  runtime::Anon* entry = entryAt(table("noteSplashAnimations"), curSelected);
  if (!entry) return;
  Array* offsets = offsetsOf(entry);
  offsets->items[size_t(axis)] = moved(offsets->items[size_t(axis)], delta);
  // The record holds the saved pair and this point is a second copy of it, first filled by
  // resizeLanes for added lanes. Both must change together.
  if (size_t(curSelected) < script_SPLASHOffsets.size() && script_SPLASHOffsets[size_t(curSelected)])
    script_SPLASHOffsets[size_t(curSelected)]->set(offsets->items[0].asFloat(), offsets->items[1].asFloat());
  playSplashAnim(curSelected);
  updateText(std::to_string(curSelected));
}

}  // namespace tempra::states::editors
