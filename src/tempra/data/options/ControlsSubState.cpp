/*
 * Turns a table of labels and control names into a scrolling list and edits the key lists in
 * ClientPrefs::keyBinds. Each update runs one of two modes: browse moves the selection and starts
 * a rebind or a reset, waitForKey takes the next key or gives up. A changed binding goes into the
 * map first, then reloadKeys rebuilds both key columns from it. Row indices are shared by
 * optionShit, grpOptions and curSelected, while the key columns count binding rows only.
 */
#include "tempra/data/options/ControlsSubState.h"

#include <algorithm>

#include "flixel/FlxG.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/math/FlxRect.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "runtime/Bind.h"
#include "runtime/Map.h"
#include "runtime/Trace.h"
#include "tempra/Paths.h"
#include "tempra/backend/InputFormatter.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Controls.h"

namespace tempra::data::options {

using flixel::FlxG;
using runtime::Dynamic;
using runtime::Ref;

// -1 until the first opening, when construct picks the first binding row, 1 in the built-in list.
int32_t ControlsSubState::curSelected = -1;
bool ControlsSubState::curAlt = false;
std::string ControlsSubState::defaultKey = "Reset to Default Keys";

namespace {

constexpr double kRowX = 500, kFirstKeyOffset = 200, kSecondKeyOffset = 350, kHold = 5;

void play(const char* sound) {
  if (FlxG::sound) FlxG::sound->play(Dynamic(Paths::sound(sound)), 1);
}

// The control's key list, made and given two places when a script left it
// out or short, so a binding always has a slot to go into.
runtime::Array* keysOf(const std::string& control) {
  if (!ClientPrefs::keyBinds) ClientPrefs::keyBinds = runtime::make<runtime::StringMap>();
  Dynamic keys = ClientPrefs::keyBinds->get(Dynamic(control));
  if (!keys.asArray()) {
    keys = Dynamic(runtime::makeArray());
    ClientPrefs::keyBinds->set(Dynamic(control), keys);
  }
  runtime::Array* list = keys.asArray();
  while (list->items.size() < 2) list->items.emplace_back(-1);
  return list;
}

// -1 stands for no key and is also the answer for a missing slot or an entry that is not a number.
int32_t keyAt(const runtime::Array& keys, size_t slot) {
  return slot < keys.items.size() && keys.items[slot].isNumber() ? keys.items[slot].asInt() : -1;
}

}  // namespace

void ControlsSubState::construct() {
  rebindingKey = false;
  nextAccept = 5;
  bindingTime = 0;
  topBound = 80;
  bottomBound = 643;
  MusicBeatSubstate::construct();
  grpOptions = runtime::make<flixel::group::FlxTypedGroup>();
  add(grpOptions.get());
  optionShit.push_back({""});
  optionShit.push_back({defaultKey});
  for (size_t i = 0; i < optionShit.size(); ++i) {
    const int32_t row = static_cast<int32_t>(i);
    auto text = runtime::make<ControlText>(kRowX, row * 10, optionShit[i].front());
    text->isMenuItem = true;
    // Pins the row at its x; without it the rows would drift sideways with targetY.
    text->forceX = text->x;
    text->yMult = 30;
    text->targetY = row;
    grpOptions->add(text.get());
    // Must come before addBindTexts, which places the key texts from the row's y. The row is
    // snapped with targetY counted from the top, so the list then glides to the kept selection.
    text->snap();
    if (unselectableCheck(row, true)) continue;
    addBindTexts(text.get(), row);
    if (curSelected < 0) curSelected = row;
  }
  changeSelection(0);
}

// The reset row is known by its label and tested before the length, since it has one entry like a
// header. Moving the selection asks with false and may stop there; code that reads entry 1 asks
// with true, so that a false answer guarantees a second entry.
bool ControlsSubState::unselectableCheck(int32_t row, bool forResetRow) const {
  if (row < 0 || size_t(row) >= optionShit.size()) return true;
  const std::vector<std::string>& entry = optionShit[size_t(row)];
  if (!entry.empty() && entry.front() == defaultKey) return forResetRow;
  return entry.size() < 2;
}

// In the built-in list of 27 rows, a step of 1 from row 4 passes spacer 5 and header 6 and stops
// at 7; a step of -1 from row 1 passes header 0 and wraps to 26, the reset row. A step of 0 keeps
// a valid selection and refreshes the highlight.
void ControlsSubState::changeSelection(int32_t step) {
  const int32_t count = static_cast<int32_t>(optionShit.size());
  // Bounded: a list without a selectable row (a script's) must not hang
  // the menu, and a kept selection that now names a header moves on.
  int32_t delta = step;
  for (int32_t tried = 0; tried <= count; ++tried) {
    curSelected += delta;
    if (curSelected < 0) curSelected = count - 1;
    if (curSelected >= count) curSelected = 0;
    if (!unselectableCheck(curSelected)) break;
    if (delta == 0) delta = 1;
  }
  highlight();
  play("scrollMenu");
}

void ControlsSubState::highlight() {
  for (auto* column : {&grpInputs, &grpInputsAlt})
    for (const Ref<AttachedControlText>& text : *column) text->set_alpha(0.6);
  const std::vector<Ref<AttachedControlText>>& active = curAlt ? grpInputsAlt : grpInputs;
  for (size_t i = 0; i < grpOptions->members.size(); ++i) {
    auto* row = dynamic_cast<ControlText*>(grpOptions->members[i].get());
    if (!row) continue;
    // Headers get a new place too, so they scroll with the list, but they skip the alpha change
    // below.
    row->targetY = static_cast<int32_t>(i) - curSelected;
    if (unselectableCheck(static_cast<int32_t>(i))) continue;
    row->set_alpha(row->targetY == 0 ? 1 : 0.6);
    if (row->targetY != 0) continue;
    for (const Ref<AttachedControlText>& text : active)
      if (text->get_sprTracker() == row) text->set_alpha(1);
  }
}

// Only the selected row's two key texts change, so no full highlight is needed. On the reset row
// no text matches and just the flag flips.
void ControlsSubState::changeAlt() {
  curAlt = !curAlt;
  ControlText* selected = rowText(size_t(std::max(curSelected, 0)));
  auto light = [selected](const std::vector<Ref<AttachedControlText>>& column, bool lit) {
    for (const Ref<AttachedControlText>& text : column)
      if (text->get_sprTracker() == selected) {
        text->set_alpha(lit ? 1 : 0.6);
        return;
      }
  };
  light(grpInputs, !curAlt);
  light(grpInputsAlt, curAlt);
  play("scrollMenu");
}

// Counts the binding rows above the selection: for row 7 these are rows 1 to 4, so the answer is
// 4. This works as an index because addBindTexts appends one text per binding row to each column,
// in row order.
int32_t ControlsSubState::getInputTextNum() const {
  int32_t num = 0;
  for (int32_t i = 0; i < curSelected && size_t(i) < optionShit.size(); ++i)
    if (optionShit[size_t(i)].size() > 1) ++num;
  return num;
}

void ControlsSubState::addBindTexts(ControlText* rowText, int32_t row) {
  if (!rowText || unselectableCheck(row, true)) return;
  const runtime::Array* keys = keysOf(optionShit[size_t(row)][1]);
  auto make = [&](size_t slot, double offsetX, double placedX,
                  std::vector<Ref<AttachedControlText>>& column) {
    auto text = runtime::make<AttachedControlText>(backend::InputFormatter::getKeyName(keyAt(*keys, slot)),
                                                   offsetX, 0.0);
    text->setPosition(rowText->x + placedX, rowText->y);
    text->set_sprTracker(rowText);
    column.push_back(text);
    add(text.get());
  };
  make(0, kFirstKeyOffset, 400, grpInputs);
  make(1, kSecondKeyOffset, 650, grpInputsAlt);
}

void ControlsSubState::reloadKeys() {
  // Out of the menu's members too: twenty rebinds leave as many key texts
  // as one.
  for (auto* column : {&grpInputs, &grpInputsAlt}) {
    for (const Ref<AttachedControlText>& text : *column) {
      text->kill();
      remove(text.get(), true);
      text->destroy();
    }
    column->clear();
  }
  RUNTIME_TRACE(Dynamic("Reloaded keys: " + Dynamic(ClientPrefs::keyBinds).toString()));
  for (size_t i = 0; i < grpOptions->members.size(); ++i)
    if (!unselectableCheck(static_cast<int32_t>(i), true)) addBindTexts(rowText(i), static_cast<int32_t>(i));
  highlight();
}

// Clips to the band between topBound and bottomBound. With the bounds 80 and 643, a text 30 high
// at y 60 loses its top 20 and keeps 10; at y 630 it reaches 660, loses 17 and keeps 13.
void ControlsSubState::bindTextToPhone(flixel::FlxSprite* text) {
  if (!text) return;
  const double y = text->y, width = text->get_width(), height = text->get_height();
  Ref<flixel::math::FlxRect> rect =
      text->clipRect ? text->clipRect : flixel::math::FlxRect::get(0, 0, width, height);
  // Never a negative height: a text wholly outside the band shows nothing.
  if (topBound > y)
    rect->set(0, topBound - y, width, std::max(0.0, height - (topBound - y)));
  else if (y + height > bottomBound)
    rect->set(0, 0, width, std::max(0.0, height - (y + height - bottomBound)));
  else
    rect->set(0, 0, width, height);
  text->set_clipRect(rect);
}

void ControlsSubState::update(double elapsed) {
  // A rebind started in browse is first served on the next update, so the press that started it is
  // not taken as the new key.
  if (rebindingKey)
    waitForKey(elapsed);
  else
    browse();
  // Starts at 5, so accept is ignored during the first five updates.
  if (nextAccept > 0) --nextAccept;
  MusicBeatSubstate::update(elapsed);
  // Clipping follows the base update, which moves the rows; done earlier it would use the last
  // frame's heights.
  for (const Ref<flixel::FlxBasic>& row : grpOptions->members)
    bindTextToPhone(dynamic_cast<flixel::FlxSprite*>(row.get()));
  for (auto* column : {&grpInputs, &grpInputsAlt})
    for (const Ref<AttachedControlText>& text : *column) bindTextToPhone(text.get());
}

void ControlsSubState::browse() {
  data::Controls* controls = get_controls();
  if (!controls) return;
  if (controls->get_UI_UP_P()) changeSelection(-1);
  if (controls->get_UI_DOWN_P()) changeSelection(1);
  if (controls->get_UI_LEFT_P() || controls->get_UI_RIGHT_P()) changeAlt();
  if (controls->get_BACK()) {
    ClientPrefs::reloadControls();
    close();
    play("cancelMenu");
  }
  if (!controls->get_ACCEPT() || nextAccept > 0) return;
  if (selectedControl().empty())
    resetToDefaults();
  else
    startBinding();
}

// Back and the arrows are not read as commands here: they can be bound like other keys. After more
// than 5 seconds without a key the old binding stays and its hidden text is shown again.
void ControlsSubState::waitForKey(double elapsed) {
  const int32_t key = FlxG::keys ? FlxG::keys->firstJustPressed() : -1;
  if (key >= 0) {
    bindKey(key);
    return;
  }
  bindingTime += elapsed;
  if (bindingTime <= kHold) return;
  if (AttachedControlText* text = activeKeyText()) text->set_alpha(1);
  play("scrollMenu");
  rebindingKey = false;
  bindingTime = 0;
}

// With keys [A, B], binding B in the first column gives [B, none]. The text hidden by startBinding
// is not shown again but replaced, in reloadKeys.
void ControlsSubState::bindKey(int32_t key) {
  const std::string control = selectedControl();
  if (!control.empty()) {
    runtime::Array* keys = keysOf(control);
    const size_t slot = curAlt ? 1 : 0, other = curAlt ? 0 : 1;
    keys->items[slot] = Dynamic(key);
    // One control never holds the same key twice; two controls may.
    if (keyAt(*keys, other) == key) keys->items[other] = Dynamic(-1);
    ClientPrefs::keyBinds->set(Dynamic(control), Dynamic(Ref<runtime::Array>(keys)));
    reloadKeys();
  }
  play("confirmMenu");
  rebindingKey = false;
}

void ControlsSubState::startBinding() {
  // bindKey leaves the count as it stands, so a new wait has to start from zero here.
  bindingTime = 0;
  rebindingKey = true;
  if (AttachedControlText* text = activeKeyText()) text->set_alpha(0);
  play("scrollMenu");
}

// Each list is copied: a later rebind edits the bindings' own lists, never
// the built-in ones, so a second reset still restores them.
void ControlsSubState::resetToDefaults() {
  if (ClientPrefs::defaultKeys) ClientPrefs::keyBinds = ClientPrefs::copyKeyBinds(ClientPrefs::defaultKeys);
  reloadKeys();
  changeSelection(0);
  play("confirmMenu");
}

ControlText* ControlsSubState::rowText(size_t row) const {
  return grpOptions && row < grpOptions->members.size()
             ? dynamic_cast<ControlText*>(grpOptions->members[row].get())
             : nullptr;
}

std::string ControlsSubState::selectedControl() const {
  if (unselectableCheck(curSelected, true)) return {};
  return optionShit[size_t(curSelected)][1];
}

AttachedControlText* ControlsSubState::activeKeyText() const {
  const std::vector<Ref<AttachedControlText>>& column = curAlt ? grpInputsAlt : grpInputs;
  // On a header the count would name the next binding's text, so the row check below is needed as
  // well as the range check.
  const size_t num = size_t(getInputTextNum());
  if (unselectableCheck(curSelected, true) || num >= column.size()) return nullptr;
  return column[num].get();
}

// Default arguments are not part of a method pointer, so those in the header are repeated here.
RUNTIME_REGISTER() {
  using T = ControlsSubState;
  runtime::ClassBuilder<T>("tempra.data.options.ControlsSubState", "tempra.backend.MusicBeatSubstate")
      .constructor<>()
      .field("optionShit", &T::optionShit)
      .field("grpOptions", &T::grpOptions)
      .field("grpInputs", &T::grpInputs)
      .field("grpInputsAlt", &T::grpInputsAlt)
      .field("rebindingKey", &T::rebindingKey)
      .field("nextAccept", &T::nextAccept)
      .field("bindingTime", &T::bindingTime)
      .field("topBound", &T::topBound)
      .field("bottomBound", &T::bottomBound)
      .staticField("curSelected", &T::curSelected)
      .staticField("curAlt", &T::curAlt)
      .staticField("defaultKey", &T::defaultKey)
      .method("unselectableCheck", &T::unselectableCheck, {Dynamic(false)})
      .method("changeSelection", &T::changeSelection, {Dynamic(0)})
      .method("changeAlt", &T::changeAlt)
      .method("getInputTextNum", &T::getInputTextNum)
      .method("addBindTexts", &T::addBindTexts)
      .method("reloadKeys", &T::reloadKeys)
      .method("bindTextToPhone", &T::bindTextToPhone)
      .method("update", &T::update);
}

}  // namespace tempra::data::options
