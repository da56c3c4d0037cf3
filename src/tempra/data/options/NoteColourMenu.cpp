/*
 * Runs the editor in two modes, told apart by `changingNote`: browsing moves the row and number
 * cursors, editing changes the one chosen number. `update` sends the keys to `browseKeys` or
 * `editKeys`, and each change ends in `store`, which writes the live preference list, and
 * `showValue`, which repaints the shader and label. `curValue` is the working number of the chosen
 * cell and may hold a fraction, while the list gets whole numbers. Labels, notes and shaders are
 * found by position, so a concrete menu must add them row by row, after `setInitialFields`.
 */
#include "tempra/data/options/NoteColourMenu.h"

#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "runtime/Numbers.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Controls.h"
#include "tempra/objects/shader/HSLColorSwap.h"

namespace tempra::data::options {

using flixel::FlxG;
using flixel::FlxSprite;
using objects::Alphabet;
using objects::shader::HSLColorSwap;
using runtime::Array;
using runtime::Dynamic;
using runtime::Ref;

namespace {

constexpr double kHoldDelay = 0.5;

void play(const char* sound) {
  if (FlxG::sound) FlxG::sound->play(Dynamic(Paths::sound(sound)), 1);
}

// Scripts may set `curValue` to anything: NaN reads 0, huge values the ends
// of the range.
int32_t rounded(double value) { return runtime::num::checkedInt(std::floor(value + 0.5)); }

// Hue runs from -180 to 180 and the other two numbers from -100 to 100. After the divisions in
// `setComponent` the shader gets -0.5 to 0.5 for hue and -1 to 1 for the others.
int32_t limitOf(int32_t type) { return type == 0 ? 180 : 100; }

void setComponent(HSLColorSwap* swap, int32_t type, int32_t value) {
  if (!swap) return;
  if (type == 0)
    swap->set_hue(value / 360.0);
  else if (type == 1)
    swap->set_saturation(value / 100.0);
  else
    swap->set_lightness(value / 100.0);
}

}  // namespace

// Must run before rows are built: `attachShader` and `showValue` use `shaderArray` without a null
// check, and the layout starts from `posX`.
void NoteColourMenu::setInitialFields() {
  changingNote = false;
  posX = 230;
  nextAccept = 5;
  holdTime = 0;
  curValue = 0;
  shaderArray = runtime::makeArray();
}

Ref<FlxSprite> NoteColourMenu::makeBackground() const {
  auto bg = runtime::make<FlxSprite>(0, 0);
  bg->loadGraphic(Dynamic(Paths::image("menuDesat")));
  bg->set_color(0xFFEA71FD);
  bg->screenCenter();
  bg->set_antialiasing(ClientPrefs::globalAntialiasing);
  return bg;
}

// `label` finds a number at row * 3 + type, so rows must be added in order with all three labels
// each. With `posX` 230 the columns stand at 480, 705 and 930, and row 1 has its labels at y 260.
void NoteColourMenu::addLabels(size_t row) {
  for (int32_t type = 0; type < 3; ++type) {
    auto text = runtime::make<Alphabet>(posX + 250 + 225 * type, rowY(row) + 60,
                                        std::to_string(component(row, type)), true);
    grpNumbers->add(text.get());
  }
}

Ref<FlxSprite> NoteColourMenu::makeNote(size_t row, const std::string& atlas) const {
  auto note = runtime::make<FlxSprite>(posX, rowY(row));
  note->set_frames(Paths::getSparrowAtlas(atlas));
  // Rows past the fourth (only from an altered list) take the lanes again.
  note->animation->addByPrefix("idle", kLanePrefixes[row % 4]);
  note->set_antialiasing(ClientPrefs::globalAntialiasing);
  return note;
}

// Appends to `shaderArray`, whose index is the row, so it must be called once per row and in
// order. The stored numbers are applied here, so the note has its colours before any key is
// pressed.
void NoteColourMenu::attachShader(size_t row, FlxSprite* note) {
  auto swap = runtime::make<HSLColorSwap>();
  note->shader = swap->shader;
  for (int32_t type = 0; type < 3; ++type) setComponent(swap.get(), type, component(row, type));
  shaderArray->items.emplace_back(swap);
}

void NoteColourMenu::makeCaption() {
  hsbText =
      runtime::make<Alphabet>(0, 0, std::string("Hue    Saturation  Luminosity"), false, false, 0, 0.65);
  hsbText->set_x(posX + 240);
  add(hsbText.get());
}

size_t NoteColourMenu::rowCount() const {
  Array* list = table();
  return list ? list->items.size() : 0;
}

// A missing list, row or number reads as 0, so callers need no checks of their own.
int32_t NoteColourMenu::component(size_t row, int32_t type) const {
  Array* list = table();
  Array* triple = list && row < list->items.size() ? list->items[row].asArray() : nullptr;
  return triple && size_t(type) < triple->items.size() ? triple->items[size_t(type)].asInt() : 0;
}

// Mends a damaged row while writing: an entry that is not a list becomes three zeros, and a short
// one is padded with zeros up to `type`. A row outside the list is ignored, so the list never
// grows here.
void NoteColourMenu::store(size_t row, int32_t type, int32_t value) {
  Array* list = table();
  if (!list || row >= list->items.size()) return;
  Array* triple = list->items[row].asArray();
  if (!triple) {
    auto fresh = runtime::makeArray({Dynamic(0), Dynamic(0), Dynamic(0)});
    list->items[row] = Dynamic(fresh);
    triple = fresh.get();
  }
  while (triple->items.size() <= size_t(type)) triple->items.emplace_back(0);
  triple->items[size_t(type)] = Dynamic(value);
}

// Null when the row has no member or the member is not a sprite; callers must check.
FlxSprite* NoteColourMenu::note(size_t row) const {
  return grpNotes && row < grpNotes->members.size() ? dynamic_cast<FlxSprite*>(grpNotes->members[row].get())
                                                    : nullptr;
}

Alphabet* NoteColourMenu::label(size_t index) const {
  return grpNumbers && index < grpNumbers->members.size()
             ? dynamic_cast<Alphabet*>(grpNumbers->members[index].get())
             : nullptr;
}

void NoteColourMenu::showValue(size_t row, int32_t type, int32_t value) {
  setComponent(row < shaderArray->items.size() ? shaderArray->items[row].as<HSLColorSwap>() : nullptr, type,
               value);
  Alphabet* text = label(row * 3 + size_t(type));
  if (!text) return;
  // A held key moves the running value every frame but the shown number
  // only now and then: the letters are rebuilt only when it changes.
  const std::string shown = std::to_string(value);
  if (text->text != shown) text->changeText(shown);
  // Shifts the text by half its extra width at 40 pixels a letter, so that it stays centred on its
  // column, plus 10 for a minus sign. One letter gives 0; three letters of a negative number give
  // (120 - 40) / 2 + 10 = 50.
  text->offset->x = (40.0 * double(text->lettersArray.size()) - 40) / 2 + (value < 0 ? 10 : 0);
}

// Adds to the unrounded `curValue`, so small steps of a held key add up over frames. A hue of
// 179.6 plus 1.5 is 181.1, which rounds past the limit and is set back to 180. A change of 0 just
// clamps, stores and repaints.
void NoteColourMenu::updateValue(double change) {
  if (rowCount() == 0) return;
  const int32_t type = selectedType();
  curValue += change;
  const int32_t limit = limitOf(type), r = rounded(curValue);
  if (r < -limit)
    curValue = -limit;
  else if (r > limit)
    curValue = limit;
  const int32_t v = rounded(curValue);
  store(size_t(selectedRow()), type, v);
  showValue(size_t(selectedRow()), type, v);
}

void NoteColourMenu::resetValue(int32_t selected, int32_t type) {
  if (selected < 0 || size_t(selected) >= rowCount() || type < 0 || type > 2) return;
  // With no target the stored number stays, but `curValue` and the display are still reloaded from
  // it.
  if (std::optional<int32_t> target = resetTarget(selected, type)) store(size_t(selected), type, *target);
  const int32_t stored = component(size_t(selected), type);
  curValue = stored;
  showValue(size_t(selected), type, stored);
}

// Wraps at both ends: with four rows, 3 + 1 gives 0 and 0 - 1 gives 3. A change of 0 refreshes
// everything for the current row, and also brings a cursor beyond a shortened list back to 0.
// `curValue` must be loaded before `updateValue`, or the previous cell's number would be stored in
// this one.
void NoteColourMenu::changeSelection(int32_t change) {
  const int32_t rows = static_cast<int32_t>(rowCount());
  int32_t& row = selectedRow();
  if (rows == 0) {
    row = 0;
    return;
  }
  row += change;
  if (row < 0) row = rows - 1;
  if (row >= rows) row = 0;
  curValue = component(size_t(row), selectedType());
  updateValue();
  browsingLook(true);
  placeCaption();
  play("scrollMenu");
}

// The cursor is wrapped before the empty check, so it stays within 0 to 2 even without rows.
void NoteColourMenu::changeType(int32_t change) {
  int32_t& type = selectedType();
  type += change;
  if (type < 0) type = 2;
  if (type > 2) type = 0;
  if (rowCount() == 0) return;
  curValue = component(size_t(selectedRow()), type);
  updateValue();
  browsingLook(false);
}

void NoteColourMenu::browsingLook(bool notesToo) {
  const size_t chosen = size_t(selectedRow()) * 3 + size_t(selectedType());
  for (size_t i = 0; i < grpNumbers->members.size(); ++i)
    if (Alphabet* text = label(i)) text->set_alpha(i == chosen ? 1 : 0.6);
  if (!notesToo) return;
  for (size_t i = 0; i < grpNotes->members.size(); ++i) {
    FlxSprite* sprite = note(i);
    if (!sprite) continue;
    const bool selected = int32_t(i) == selectedRow();
    sprite->set_alpha(selected ? 1 : 0.6);
    sprite->scale->set(selected ? 1 : 0.75, selected ? 1 : 0.75);
  }
}

// Hides all but the edited number and its note; `browsingLook(true)` brings the rest back.
void NoteColourMenu::editingLook() {
  const size_t chosen = size_t(selectedRow()) * 3 + size_t(selectedType());
  for (size_t i = 0; i < grpNumbers->members.size(); ++i)
    if (Alphabet* text = label(i)) text->set_alpha(i == chosen ? 1 : 0);
  for (size_t i = 0; i < grpNotes->members.size(); ++i)
    if (FlxSprite* sprite = note(i)) sprite->set_alpha(int32_t(i) == selectedRow() ? 1 : 0);
}

void NoteColourMenu::editKeys(double elapsed) {
  Controls* controls = get_controls();
  const bool released = controls->get_UI_LEFT_R() || controls->get_UI_RIGHT_R();
  // Until a key has been down for half a second each press counts as one step of 1, and Reset
  // works. After that the steps below take over until the key is released.
  if (holdTime < kHoldDelay) {
    bool acted = true;
    if (controls->get_UI_LEFT_P())
      updateValue(-1);
    else if (controls->get_UI_RIGHT_P())
      updateValue(1);
    else if (controls->get_RESET())
      resetValue(selectedRow(), selectedType());
    else
      acted = false;
    if (acted) play("scrollMenu");
    if (released)
      holdTime = 0;
    else if (controls->get_UI_LEFT() || controls->get_UI_RIGHT())
      holdTime += elapsed;
    return;
  }
  // Units per second: at 60 frames a second a held key moves hue by 1.5 a frame and the others by
  // about 0.83.
  const double rate = selectedType() == 0 ? 90 : 50;
  if (controls->get_UI_LEFT())
    updateValue(-rate * elapsed);
  else if (controls->get_UI_RIGHT())
    updateValue(rate * elapsed);
  if (released) {
    play("scrollMenu");
    holdTime = 0;
  }
}

bool NoteColourMenu::browseKeys() {
  Controls* controls = get_controls();
  if (controls->get_UI_UP_P()) {
    changeSelection(-1);
    play("scrollMenu");
  }
  if (controls->get_UI_DOWN_P()) {
    changeSelection(1);
    play("scrollMenu");
  }
  if (controls->get_UI_LEFT_P()) {
    changeType(-1);
    play("scrollMenu");
  }
  if (controls->get_UI_RIGHT_P()) {
    changeType(1);
    play("scrollMenu");
  }
  // Like Accept, a reset waits out the first frames after opening.
  if (controls->get_RESET() && nextAccept <= 0 && rowCount() > 0) {
    for (int32_t type = 0; type < 3; ++type) resetValue(selectedRow(), type);
    play("scrollMenu");
  }
  if (controls->get_ACCEPT() && nextAccept <= 0 && rowCount() > 0) {
    play("scrollMenu");
    changingNote = true;
    holdTime = 0;
    // A row reset leaves the working value at the last number it reset;
    // editing starts from the number being edited.
    curValue = component(size_t(selectedRow()), selectedType());
    editingLook();
    return true;
  }
  return false;
}

void NoteColourMenu::update(double elapsed) {
  if (Controls* controls = get_controls()) {
    if (changingNote) {
      editKeys(elapsed);
    } else if (browseKeys()) {
      // The Accept press that began editing still reads as pressed in this frame, and the check
      // below would end editing at once.
      MusicBeatSubstate::update(elapsed);
      return;
    }
    // While editing, Back and Accept do the same: both return to browsing and keep the number,
    // which was stored as it changed. `changeSelection` with no step restores the browsing look.
    if (controls->get_BACK() || (changingNote && controls->get_ACCEPT())) {
      if (changingNote)
        changeSelection();
      else
        close();
      changingNote = false;
      play("cancelMenu");
    }
  }
  // Counted in frames, not seconds: from 5, browsing refuses Accept and Reset in the first five
  // updates and takes them from the sixth.
  if (nextAccept > 0) --nextAccept;
  afterKeys(elapsed);
  MusicBeatSubstate::update(elapsed);
}

}  // namespace tempra::data::options
