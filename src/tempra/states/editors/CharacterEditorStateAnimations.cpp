// The character editor's "Animations" tab: the fields of a chosen entry,
// adding, replacing and removing entries, and the ghost that holds a second
// animation behind the character for comparison.
#include "tempra/states/editors/CharacterEditorState.h"

#include <algorithm>

#include "extensions/FlxUIDropDownMenuEx.h"
#include "extensions/FlxUIInputTextEx.h"
#include "flixel/addons/ui/FlxUI.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUIDropDownMenu.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/frames/FlxFramesCollection.h"
#include "flixel/text/FlxText.h"
#include "flixel/ui/FlxButton.h"
#include "runtime/Map.h"
#include "runtime/Numbers.h"
#include "runtime/Trace.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/CharacterDefinition.h"
#include "tempra/states/editors/CharacterEditorStateShared.h"

namespace tempra::states::editors {

using flixel::addons::ui::FlxUINumericStepper;
using objects::AnimationDefinition;
using objects::Character;
using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;
using namespace character_editor;

namespace {

// A field width of 0 lets the text size itself to its content, so captions never wrap.
Ref<flixel::text::FlxText> label(double x, double y, const std::string& value) {
  return runtime::make<flixel::text::FlxText>(x, y, 0, value);
}

// Both camera steppers share one range: steps of 10 from a start of 0, clamped to -9000..9000,
// with no decimals.
Ref<FlxUINumericStepper> camStepper(double x, double y) {
  return runtime::make<FlxUINumericStepper>(x, y, 10, 0, -9000, 9000, 0);
}

// Cuts blanks from both ends and keeps those inside. For "  a b " the first kept index is 2 and
// the last is 4, so 4 - 2 + 1 = 3 characters remain. A text of blanks alone must return early,
// because there is no first index to cut from.
std::string trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// Whether the sprite holds `name` with at least one frame.
bool playable(const Character& c, const std::string& name) {
  // An animation can be registered and still hold no frames, for instance when its prefix matches
  // nothing in the sheet, so existence alone is not enough.
  const flixel::animation::FlxAnimation* found = c.animation->getByName(name);
  return found && found->get_numFrames() > 0;
}

// Yields an empty string both when nothing is playing and when the current animation has no name.
// Callers that must tell these apart also check get_curAnim.
std::string currentName(const Character& c) {
  const flixel::animation::FlxAnimation* current = c.animation->get_curAnim();
  return current ? current->name.value_or(std::string()) : std::string();
}

}  // namespace

// Builds the tab by chaining positions: each field is placed from one made earlier, so creation
// order matters. From the name field at (15, 85), the prefix field lands at y 120, the indices at
// y 160 and the buttons at y 190, while the camera steppers land at x 260 and 335. Moving the
// first field moves the rest with it, apart from the fixed x of the buttons and of the animation
// list.
void CharacterEditorState::addAnimationsUI() {
  auto tab = runtime::make<flixel::addons::ui::FlxUI>(Dynamic(), Dynamic(UI_characterbox));
  tab->name = "Animations";
  // The drop-down callbacks hold the editor weakly. The editor owns the drop-downs, so a strong
  // reference would form a cycle that keeps both alive.
  runtime::WeakRef<CharacterEditorState> self(this);

  animationInputText = runtime::make<extensions::FlxUIInputTextEx>(15, 85, 80, std::string(), 8);
  animationNameInputText = runtime::make<extensions::FlxUIInputTextEx>(
      animationInputText->x, animationInputText->y + 35, 150, std::string(), 8);
  animationIndicesInputText = runtime::make<extensions::FlxUIInputTextEx>(
      animationNameInputText->x, animationNameInputText->y + 40, 250, std::string(), 8);
  animationNameFramerate = runtime::make<FlxUINumericStepper>(animationInputText->x + 170,
                                                              animationInputText->y, 1, 24, 0, 240, 0);
  animationLoopCheckBox = runtime::make<flixel::addons::ui::FlxUICheckBox>(
      animationNameInputText->x + 170, animationNameInputText->y - 1, std::string("Should it Loop?"), 100);
  animationXCam = camStepper(animationNameFramerate->x + 75, animationNameFramerate->y);
  animationYCam = camStepper(animationXCam->x + 75, animationXCam->y);

  // The outer lambda may capture by reference because it runs only inside this method. The inner
  // one outlives the method, so it copies the weak reference and the member pointer. Both lists
  // start with a single blank row until reloadAnimationDropDown fills them.
  auto dropDown = [&](double x, double y, void (CharacterEditorState::*chosen)(const std::string&)) {
    return runtime::make<extensions::FlxUIDropDownMenuEx>(
        x, y, flixel::addons::ui::FlxUIDropDownMenu::makeStrIdLabelArray({std::string()}, true),
        runtime::makeFunction([self, chosen](runtime::Args args) {
          if (Ref<CharacterEditorState> editor = self.lock())
            (editor.get()->*chosen)(args.size() > 0 ? args[0].toString() : std::string());
          return Dynamic();
        }));
  };
  animationDropDown = dropDown(15, animationInputText->y - 55, &CharacterEditorState::onAnimationChosen);
  ghostDropDown =
      dropDown(animationDropDown->x + 150, animationDropDown->y, &CharacterEditorState::onGhostChosen);
  auto addButton = button(70, animationIndicesInputText->y + 30, "Add/Update",
                          &CharacterEditorState::addOrUpdateAnimation);
  auto removeButton =
      button(180, animationIndicesInputText->y + 30, "Remove", &CharacterEditorState::removeAnimation);

  tab->add(label(animationXCam->x, animationXCam->y - 18, "Camera X/Y Offset:").get());
  tab->add(label(ghostDropDown->x, ghostDropDown->y - 18, "Animation Ghost:").get());
  tab->add(label(animationInputText->x, animationInputText->y - 18, "Animation name:").get());
  tab->add(label(animationNameFramerate->x, animationNameFramerate->y - 18, "Framerate:").get());
  tab->add(
      label(animationNameInputText->x, animationNameInputText->y - 18, "Animation on .XML/.TXT file:").get());
  tab->add(
      label(animationIndicesInputText->x, animationIndicesInputText->y - 18, "ADVANCED - Animation Indices:")
          .get());
  tab->add(animationInputText.get());
  tab->add(animationNameInputText.get());
  tab->add(animationIndicesInputText.get());
  tab->add(animationNameFramerate.get());
  tab->add(animationLoopCheckBox.get());
  tab->add(animationXCam.get());
  tab->add(animationYCam.get());
  tab->add(addButton.get());
  tab->add(removeButton.get());
  // The drop-downs go in last because a group draws its members in order: an opened list then
  // covers the fields below it instead of being hidden behind them.
  tab->add(ghostDropDown.get());
  tab->add(animationDropDown.get());
  updatePointerPos();
  UI_characterbox->addGroup(tab.get());
}

// Copies the chosen entry into the fields. The id is the row's index as text, and it matches the
// index in animationsArray because reloadAnimationDropDown lists the entries in the same order.
void CharacterEditorState::onAnimationChosen(const std::string& id) {
  const std::optional<int32_t> index = runtime::num::parseInt(id);
  runtime::Array* entries = char_ ? char_->animationsArray.get() : nullptr;
  if (!index || *index < 0 || !entries || *index >= entries->get_length()) {
    // The placeholder of a character without entries: nothing stands behind it.
    animationInputText->set_text(std::string());
    animationNameInputText->set_text(std::string());
    animationIndicesInputText->set_text(std::string());
    return;
  }
  const Dynamic entry = entries->items[size_t(*index)];
  animationInputText->set_text(text(member(entry, "anim")));
  animationNameInputText->set_text(text(member(entry, "name")));
  animationLoopCheckBox->set_checked(member(entry, "loop").isTrue());
  animationNameFramerate->set_value(finite(member(entry, "fps")));
  // An entry without a camera offset gets the default for its animation name. It is written into
  // the entry itself, so merely choosing a row can change the data, and the steppers below read
  // the stored pair.
  if (member(entry, "cameraOffset").isNull()) {
    const auto nudge = AnimationDefinition::defaultCameraOffset(text(member(entry, "anim")));
    setMember(entry, "cameraOffset", Dynamic(pair(nudge[0], nudge[1])));
  }
  const runtime::Array* camera = member(entry, "cameraOffset").asArray();
  animationXCam->set_value(at(camera, 0));
  animationYCam->set_value(at(camera, 1));
  updatePointerPos();
  // The array prints with its brackets, which are cut off to give the form parseIndices reads
  // back: "[0,1,2]" becomes "0,1,2". A missing array is treated as "[]" and leaves the field
  // empty.
  const std::string indices = member(entry, "indices").asArray() ? member(entry, "indices").toString() : "[]";
  animationIndicesInputText->set_text(indices.size() >= 2 ? indices.substr(1, indices.size() - 2)
                                                          : std::string());
}

// Row 0 is the blank "no ghost" row, so ids here are one higher than the entry index: id 3 shows
// entry 2, and with three entries 3 is still valid.
void CharacterEditorState::onGhostChosen(const std::string& id) {
  const std::optional<int32_t> index = runtime::num::parseInt(id);
  if (!char_ || !ghostChar) return;
  // Starts from the state without a ghost, so that the blank row or an invalid id can simply
  // return with the ghost hidden and the character opaque.
  ghostChar->set_visible(false);
  char_->set_alpha(1);
  const runtime::Array* entries = char_->animationsArray.get();
  if (!index || *index < 1 || !entries || *index > entries->get_length()) return;
  ghostChar->set_visible(true);
  ghostChar->playAnim(text(member(entries->items[size_t(*index - 1)], "anim")), true);
  char_->set_alpha(0.85);
}

// Reads a comma-separated list and drops pieces that are empty, not numbers or negative:
// "4,x,-1,7" gives 4 and 7. Text without a comma gives an empty list, so a lone "5" counts as no
// indices; a single frame can be written as "5,".
std::vector<int32_t> CharacterEditorState::parseIndices(const std::string& typed) {
  const std::vector<std::string> pieces = runtime::splitText(trimmed(typed), ',');
  std::vector<int32_t> indices;
  if (pieces.size() < 2) return indices;
  for (const std::string& piece : pieces) {
    const std::optional<int32_t> index = runtime::num::parseInt(piece);
    if (!piece.empty() && index && *index >= 0) indices.push_back(*index);
  }
  return indices;
}

// Replaces every entry of the typed name with one new entry at the end of the list, keeping the
// offsets already stored. An update therefore moves the animation to the last row.
void CharacterEditorState::addOrUpdateAnimation() {
  if (!char_->animationsArray) char_->animationsArray = runtime::makeArray();
  runtime::Array& entries = *char_->animationsArray;
  const std::string name = animationInputText->text;
  std::vector<Dynamic> indices;
  for (int32_t i : parseIndices(animationIndicesInputText->text)) indices.emplace_back(i);
  // The name at curAnim is taken before the loop below erases entries, since afterwards the same
  // index may point to another animation.
  const std::string lastAnim = curAnim >= 0 && curAnim < entries.get_length()
                                   ? text(member(entries.items[size_t(curAnim)], "anim"))
                                   : std::string();
  Dynamic lastOffsets(pair(0, 0));
  // Runs from the back so that an erase shifts only entries already visited; with three entries it
  // visits 2, 1, 0. If the name occurs more than once, the offsets of the one nearest the front
  // are kept, as it is visited last.
  for (size_t i = entries.items.size(); i-- > 0;) {
    if (text(member(entries.items[i], "anim")) != name) continue;
    if (const Dynamic kept = member(entries.items[i], "offsets"); kept.asArray()) lastOffsets = kept;
    if (char_->animation->exists(name)) char_->animation->remove(name);
    entries.items.erase(entries.items.begin() + std::ptrdiff_t(i));
  }
  const Dynamic entry(runtime::makeAnon({
      {Symbol("offsets"), lastOffsets},
      {Symbol("indices"), Dynamic(runtime::makeArray(indices))},
      {Symbol("fps"), Dynamic(runtime::num::roundToInt(animationNameFramerate->value))},
      {Symbol("cameraOffset"), Dynamic(pair(animationXCam->value, animationYCam->value))},
      {Symbol("anim"), Dynamic(name)},
      {Symbol("loop"), Dynamic(animationLoopCheckBox->checked)},
      {Symbol("name"), Dynamic(animationNameInputText->text)},
  }));
  addAnimationTo(*char_, entry);
  // An offset the character already holds for this name stays in force; only a new name starts at
  // (0, 0).
  if (!char_->animOffsets->exists(Dynamic(name))) char_->addOffset(name, 0, 0);
  entries.push(entry);

  // The selected animation was just removed and rebuilt, so it has to be started again. If the
  // rebuilt one has no frames, the first entry that has some is played instead and curAnim follows
  // it. If none has, nothing is started.
  if (lastAnim == name) {
    if (playable(*char_, name)) {
      char_->playAnim(name, true);
    } else {
      for (int32_t i = 0; i < entries.get_length(); ++i) {
        const std::string other = text(member(entries.items[size_t(i)], "anim"));
        if (!playable(*char_, other)) continue;
        char_->playAnim(other, true);
        curAnim = i;
        break;
      }
    }
  }
  reloadAnimationDropDown();
  genBoyOffsets();
  RUNTIME_TRACE(Dynamic("Added/Updated animation: " + name));
}

void CharacterEditorState::removeAnimation() {
  runtime::Array* entries = char_->animationsArray.get();
  if (!entries) return;
  const std::string name = animationInputText->text;
  auto found = std::find_if(entries->items.begin(), entries->items.end(),
                            [&](const Dynamic& e) { return text(member(e, "anim")) == name; });
  if (found == entries->items.end()) return;
  // Checked before the removal, while the current animation can still be asked for its name. The
  // second condition matters for an empty name field, which would otherwise equal the empty string
  // currentName returns when nothing plays.
  const bool resetAnim = currentName(*char_) == name && char_->animation->get_curAnim();
  if (char_->animation->exists(name)) char_->animation->remove(name);
  // The offset is kept apart from the animation and must go too, or adding the same name later
  // would pick up the old value in addOrUpdateAnimation.
  char_->animOffsets->remove(Dynamic(name));
  entries->items.erase(found);
  if (resetAnim && entries->get_length() > 0) char_->playAnim(text(member(entries->items[0], "anim")), true);
  reloadAnimationDropDown();
  genBoyOffsets();
  RUNTIME_TRACE(Dynamic("Removed animation: " + name));
}

// Refills both lists after any change to the entries. The ghost list carries an extra blank row in
// front, which is the shift onGhostChosen undoes. Without entries the animation list shows a
// placeholder, whose id 0 onAnimationChosen rejects because the array is empty.
void CharacterEditorState::reloadAnimationDropDown() {
  if (!animationDropDown || !ghostDropDown || !char_) return;
  std::vector<std::string> anims, ghostAnims{std::string()};
  if (const runtime::Array* entries = char_->animationsArray.get())
    for (const Dynamic& e : entries->items) anims.push_back(text(member(e, "anim")));
  ghostAnims.insert(ghostAnims.end(), anims.begin(), anims.end());
  if (anims.empty()) anims.push_back("NO ANIMATIONS");
  animationDropDown->setData(flixel::addons::ui::FlxUIDropDownMenu::makeStrIdLabelArray(anims, true));
  ghostDropDown->setData(flixel::addons::ui::FlxUIDropDownMenu::makeStrIdLabelArray(ghostAnims, true));
  // Comes after both setData calls because reloadGhost decides on visibility from the label now
  // selected in the ghost list.
  reloadGhost();
}

// Gives the ghost the character's current sheet, animations and offsets, so both line up when
// compared. The frames are set first, as the animations are built from them.
void CharacterEditorState::reloadGhost() {
  if (!ghostChar || !char_) return;
  ghostChar->set_frames(char_->frames);
  if (const runtime::Array* entries = char_->animationsArray.get()) {
    for (const Dynamic& entry : entries->items) {
      addAnimationTo(*ghostChar, entry);
      const runtime::Array* offsets = member(entry, "offsets").asArray();
      if (offsets && offsets->get_length() >= 2)
        ghostChar->addOffset(text(member(entry, "anim")), at(offsets, 0), at(offsets, 1));
    }
  }
  // Assumes a ghost is shown, then reverts to a hidden ghost and an opaque character when the list
  // is missing or its blank row is selected.
  char_->set_alpha(0.85);
  ghostChar->set_visible(true);
  if (!ghostDropDown || ghostDropDown->get_selectedLabel().value_or(std::string()).empty()) {
    ghostChar->set_visible(false);
    char_->set_alpha(1);
  }
  ghostChar->set_color(0xFF666688);
  ghostChar->set_antialiasing(char_->antialiasing);
}

// Returns the first entry with this name, or a null value when there is none or no character is
// loaded.
Dynamic CharacterEditorState::findAnimationByName(const std::string& name) const {
  if (const runtime::Array* entries = char_ ? char_->animationsArray.get() : nullptr)
    for (const Dynamic& e : entries->items)
      if (text(member(e, "anim")) == name) return e;
  return Dynamic();
}

// The character and the ghost both get their animations through here, so an entry is interpreted
// the same way for each.
void CharacterEditorState::addAnimationTo(Character& target, const Dynamic& entry) const {
  objects::CharacterDefinition::addAnimation(target, AnimationDefinition::read(entry));
}

// Returns a pair that can be indexed at 0 and 1. An array with fewer than two values is replaced
// as a whole, including a single value it held. The pointer is borrowed from the entry and must
// not be kept once the entry's offsets are replaced.
runtime::Array* CharacterEditorState::entryOffsets(const Dynamic& entry) const {
  runtime::Array* offsets = member(entry, "offsets").asArray();
  if (offsets && offsets->get_length() >= 2) return offsets;
  // Hand-written files may lack the pair: the keys start it from (0, 0).
  setMember(entry, "offsets", Dynamic(pair(0, 0)));
  return member(entry, "offsets").asArray();
}

}  // namespace tempra::states::editors
