// The character editor's frame: the selected animation's name, the text
// fields' hold on the keyboard, and the hotkeys: leave, zoom and move the
// camera, step through and play the animations, move and reset offsets.
#include "tempra/states/editors/CharacterEditorState.h"

#include <algorithm>

#include "extensions/FlxUIDropDownMenuEx.h"
#include "flixel/FlxCamera.h"
#include "flixel/FlxObject.h"
#include "flixel/addons/ui/FlxUI.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/util/typeLimit/NextState.h"
#include "platform/system/Clipboard.h"
#include "runtime/Anon.h"
#include "runtime/Numbers.h"
#include "tempra/objects/Character.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/editors/CharacterEditorStateShared.h"
#include "tempra/states/editors/MasterEditorMenu.h"
#include "tempra/states/editors/TypingGuard.h"

namespace tempra::states::editors {

using flixel::FlxG;
using flixel::input::keyboard::FlxKey;
using runtime::Dynamic;
using namespace character_editor;

// Text fields in which a typed letter must not act as a hotkey; a new field of the editor belongs
// in this list. The pointers are borrowed from the editor's references, so the list is built
// afresh for each frame and not kept.
std::vector<flixel::addons::ui::FlxUIInputText*> CharacterEditorState::watchedFields() const {
  return {animationInputText.get(), imageInputText.get(), healthIconInputText.get(),
          animationNameInputText.get(), animationIndicesInputText.get()};
}

// Joins the clipboard's text to the prefix, first dropping one trailing "v" or "V" from the
// prefix: "dadv" with "Idle" and a line break on the clipboard gives "dadIdle". Line breaks go
// because the result is meant for a single line.
std::string CharacterEditorState::ClipboardAdd(const std::optional<std::string>& prefix) const {
  std::string result = prefix.value_or(std::string());
  if (!result.empty() && (result.back() == 'v' || result.back() == 'V')) result.pop_back();
  std::string pasted = platform::system::Clipboard::text();
  pasted.erase(std::remove(pasted.begin(), pasted.end(), '\n'), pasted.end());
  return result + pasted;
}

// Runs before the typing check in handleKeys, so the name stays current while a field has the
// keyboard. An empty list or an index out of range clears the text.
void CharacterEditorState::showAnimationName() {
  const runtime::Array* entries = char_ ? char_->animationsArray.get() : nullptr;
  if (!entries || curAnim < 0 || curAnim >= entries->get_length()) {
    textAnim->set_text(std::string());
    return;
  }
  const std::string name = text(member(entries->items[size_t(curAnim)], "anim"));
  const flixel::animation::FlxAnimation* shown = char_->animation->getByName(name);
  // An entry can name an animation the sprite lacks, or one whose prefix matched no frames; both
  // show as, say, "singUP (ERROR!)".
  textAnim->set_text(shown && shown->get_numFrames() > 0 ? name : name + " (ERROR!)");
}

void CharacterEditorState::leave() {
  // Without a chart there is no song to return to; the hub stands in.
  if (goToPlayState && !PlayState::SONG.isNull())
    FlxG::switchState(flixel::util::typeLimit::NextState::of<PlayState>());
  else
    MasterEditorMenu::leaveEditor();
  if (FlxG::mouse) FlxG::mouse->set_visible(false);
}

void CharacterEditorState::zoomAndPan(double elapsed) {
  flixel::FlxCamera& camera = *FlxG::camera;
  if (justPressed(FlxKey::R)) camera.set_zoom(1);
  // The step grows with the zoom itself, so zooming feels even at any scale: at zoom 2 and 0.02
  // seconds, E adds 0.04. The min and max calls stop the last step from overshooting the range 0.1
  // to 3.
  if (held(FlxKey::E) && camera.zoom < 3) camera.set_zoom(std::min(3.0, camera.zoom + elapsed * camera.zoom));
  if (held(FlxKey::Q) && camera.zoom > 0.1)
    camera.set_zoom(std::max(0.1, camera.zoom - elapsed * camera.zoom));
  if (!held(FlxKey::I) && !held(FlxKey::J) && !held(FlxKey::K) && !held(FlxKey::L)) return;
  const double d = 500 * elapsed * (held(FlxKey::SHIFT) ? 4 : 1);
  if (held(FlxKey::I))
    camFollow->set_y(camFollow->y - d);
  else if (held(FlxKey::K))
    camFollow->set_y(camFollow->y + d);
  if (held(FlxKey::J))
    camFollow->set_x(camFollow->x - d);
  else if (held(FlxKey::L))
    camFollow->set_x(camFollow->x + d);
}

// Needs at least one animation, which handleKeys checks. The wrap runs on frames without a key
// press too: with five entries, W at 0 goes to -1 and then 4, and an index left past the end of a
// shortened list returns to 0. moveOffsets relies on that range.
void CharacterEditorState::stepAnimation() {
  const int32_t count = char_->animationsArray->get_length();
  if (justPressed(FlxKey::W)) --curAnim;
  if (justPressed(FlxKey::S)) ++curAnim;
  if (curAnim < 0) curAnim = count - 1;
  if (curAnim >= count) curAnim = 0;
  if (justPressed(FlxKey::S) || justPressed(FlxKey::W) || justPressed(FlxKey::SPACE)) {
    char_->playAnim(text(member(char_->animationsArray->items[size_t(curAnim)], "anim")), true);
    genBoyOffsets();
  }
}

// Must run after stepAnimation, which brings curAnim into range. Each change goes to two places:
// the entry's own list, which characterData saves, and the offsets held by both characters.
void CharacterEditorState::moveOffsets() {
  const Dynamic entry = char_->animationsArray->items[size_t(curAnim)];
  const std::string name = text(member(entry, "anim"));
  if (justPressed(FlxKey::T)) {
    setMember(entry, "offsets", Dynamic(pair(0, 0)));
    char_->addOffset(name, 0, 0);
    ghostChar->addOffset(name, 0, 0);
    genBoyOffsets();
  }
  struct Arrow {
    int32_t key, axis, sign;
  };
  // Left and Up raise an offset, Right and Down lower it. From offsets 5, -3, Shift with Left
  // gives 15, -3.
  static const Arrow arrows[] = {
      {FlxKey::LEFT, 0, 1}, {FlxKey::RIGHT, 0, -1}, {FlxKey::UP, 1, 1}, {FlxKey::DOWN, 1, -1}};
  const int32_t step = held(FlxKey::SHIFT) ? 10 : 1;
  for (const Arrow& arrow : arrows) {
    if (!justPressed(arrow.key)) continue;
    runtime::Array* offsets = entryOffsets(entry);
    if (!offsets) return;
    // The sum is formed in double, so it cannot overflow a 32-bit integer before checkedInt sees
    // it.
    offsets->items[size_t(arrow.axis)] = Dynamic(runtime::num::checkedInt(
        double(runtime::num::checkedInt(at(offsets, arrow.axis))) + double(step * arrow.sign)));
    const double x = at(offsets, 0), y = at(offsets, 1);
    char_->addOffset(name, x, y);
    ghostChar->addOffset(name, x, y);
    char_->playAnim(name, false);
    const flixel::animation::FlxAnimation* ghostAnim = ghostChar->animation->get_curAnim();
    const flixel::animation::FlxAnimation* shownAnim = char_->animation->get_curAnim();
    // The ghost is replayed only while it shows the same animation; a ghost posed in another one
    // for comparison keeps its pose.
    if (ghostAnim && shownAnim && ghostAnim->name == shownAnim->name)
      ghostChar->playAnim(shownAnim->name.value_or(std::string()), false);
    genBoyOffsets();
  }
}

// Whether the frame goes on past the hotkeys to the base update.
bool CharacterEditorState::handleKeys(double elapsed) {
  showAnimationName();
  const std::vector<flixel::addons::ui::FlxUIInputText*> fields = watchedFields();
  // The kit's drop-downs read Up and Down while open, so every open list,
  // not the character list alone, holds the hotkeys back.
  const TypingGuard::Mode mode =
      TypingGuard::update(fields, {}, {charDropDown.get(), animationDropDown.get(), ghostDropDown.get()});
  if (mode == TypingGuard::Mode::Typing) {
    // A paste is the field's own, reported as a change.
    if (justPressed(FlxKey::ENTER)) TypingGuard::release(fields);
    return true;
  }
  if (mode == TypingGuard::Mode::Free) {
    if (justPressed(FlxKey::ESCAPE)) {
      leave();
      // False tells update to set leaving_ and to skip the base update for this frame.
      return false;
    }
    zoomAndPan(elapsed);
    // stepAnimation and moveOffsets index the list and use both characters without checks of their
    // own, so this test has to stand before them.
    if (char_ && ghostChar && char_->animationsArray && char_->animationsArray->get_length() > 0) {
      stepAnimation();
      moveOffsets();
    }
  }
  // The position steppers and the template's placement can move char_ between frames; matching the
  // ghost here covers each such move in one place.
  if (char_ && ghostChar) ghostChar->setPosition(char_->x, char_->y);
  return true;
}

void CharacterEditorState::update(double elapsed) {
  // Starts as true so that a key action which fails midway still lets the base update run. Once
  // leaving_ is set, keys are no longer read, so a second Escape cannot ask for another state
  // switch, while later frames go on updating.
  bool goOn = true;
  if (!leaving_) {
    // A failing key action is reported; the editor stays with its work.
    flixel::addons::ui::FlxUI::guard("Character Editor keys", [&] { goOn = handleKeys(elapsed); });
    if (!goOn) leaving_ = true;
  }
  if (goOn) MusicBeatState::update(elapsed);
}

}  // namespace tempra::states::editors
