/*
 * Lays out one note per beat division for recolouring and keeps the list scrolled around the
 * selected row. `construct` builds background, groups and rows, and `afterKeys` then eases the
 * notes towards their places and brings caption, bar and number labels along. The active note skin
 * decides both which preference list is edited, through `table`, and which built-in list a reset
 * draws on, through `resetTarget`. The row index links note, name, triple and labels, so the
 * static lists must keep the same order.
 */
#include "tempra/data/options/QuantNotesSubState.h"

#include <algorithm>

#include "flixel/animation/FlxAnimationController.h"
#include "runtime/Bind.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/objects/AttachedText.h"

namespace tempra::data::options {

using runtime::Array;
using runtime::Dynamic;
using runtime::Ref;

namespace {

// Each row becomes an array of its own, so changing one triple leaves the others alone.
Ref<Array> triples(std::initializer_list<std::array<int32_t, 3>> rows) {
  auto list = runtime::makeArray();
  for (const auto& row : rows)
    list->items.emplace_back(runtime::makeArray({Dynamic(row[0]), Dynamic(row[1]), Dynamic(row[2])}));
  return list;
}

Ref<Array> names(std::initializer_list<const char*> texts) {
  auto list = runtime::makeArray();
  for (const char* text : texts) list->items.emplace_back(text);
  return list;
}

// Gives 0 for a missing table, a row past its end, a row that is not an array or a short triple. A
// negative `type` turns into a huge unsigned index and so gives 0 as well.
int32_t entry(const Array* table, size_t row, int32_t type) {
  const Array* triple = table && row < table->items.size() ? table->items[row].asArray() : nullptr;
  return triple && size_t(type) < triple->items.size() ? triple->items[size_t(type)].asInt() : 0;
}

}  // namespace

// Eleven names, whose positions match the rows of the two lists below: index 3 is "16th" here and
// its triple there. A division added to one list has to be added to all three.
Ref<Array> QuantNotesSubState::quantizations =
    names({"4th", "8th", "12th", "16th", "20th", "24th", "32nd", "48th", "64th", "96th", "192nd"});
Ref<Array> QuantNotesSubState::defaults = triples({{0, -20, 0},
                                                   {-130, -20, 0},
                                                   {-80, -20, 0},
                                                   {128, -30, 0},
                                                   {-120, -70, -35},
                                                   {-80, -20, 0},
                                                   {50, -20, 0},
                                                   {-80, -20, 0},
                                                   {160, -15, 0},
                                                   {-120, -70, -35},
                                                   {-120, -70, -35}});
Ref<Array> QuantNotesSubState::quantStepmania = triples({{10, -20, 0},
                                                         {-110, -40, 0},
                                                         {140, -20, 0},
                                                         {50, 25, 0},
                                                         {0, -100, -50},
                                                         {-80, -40, 0},
                                                         {-180, 10, -10},
                                                         {-35, 50, 30},
                                                         {160, -15, 0},
                                                         {-120, -70, -35},
                                                         {-120, -70, -35}});

// Builds the menu from back to front, since members are drawn in the order they are added:
// background, bar, groups, then the division names. The initial fields are set first because the
// bar's position is taken from `posX`.
void QuantNotesSubState::construct() {
  setInitialFields();
  MusicBeatSubstate::construct();

  add(makeBackground().get());
  blackBG = runtime::make<flixel::FlxSprite>(posX - 25, 0);
  blackBG->makeGraphic(870, 200, 0xFF000000);
  blackBG->set_alpha(0.4);
  add(blackBG.get());
  grpNotes = runtime::make<flixel::group::FlxTypedGroup>();
  add(grpNotes.get());
  grpQuants = runtime::make<flixel::group::FlxTypedGroup>();
  add(grpQuants.get());
  grpNumbers = runtime::make<flixel::group::FlxTypedGroup>();
  add(grpNumbers.get());

  for (size_t i = 0; i < rowCount(); ++i) {
    // `afterKeys` finds the note of a label by dividing its index by three, so each row must
    // contribute exactly three labels, in row order.
    addLabels(i);
    Ref<flixel::FlxSprite> note = makeNote(i, "QUANTNOTE_assets");
    // Rows past the built-in divisions (an altered list) show their index.
    const bool named = quantizations && i < quantizations->items.size();
    auto division = runtime::make<objects::AttachedText>(
        named ? quantizations->items[i].toString() : std::to_string(i), 0, 0, true);
    // The name gets the note as its tracker and is not moved in `afterKeys`, which places only
    // notes, caption, bar and number labels.
    division->set_sprTracker(note.get());
    division->copyAlpha = true;
    add(division.get());
    note->animation->play(std::string("idle"));
    // One note per row, added in row order, makes the position in the group the row number that
    // `afterKeys` relies on.
    grpNotes->add(note.get());
    attachShader(i, note.get());
  }
  makeCaption();
  // Called last, once the rows and the caption are in place. The cursor is static, so it may start
  // on a row other than the first.
  changeSelection();
}

// The notes of "QuantStep" read their own list: editing the Quants list
// under that skin would never show in play.
Array* QuantNotesSubState::table() const {
  // Any skin other than "QuantStep" gets `quantHSV`. The pointer belongs to the preferences, so it
  // should be fetched again rather than kept across a change of skin or list.
  return (ClientPrefs::noteSkin == "QuantStep" ? ClientPrefs::quantStepmania : ClientPrefs::quantHSV).get();
}

// The built-in number for one cell, depending on the skin: row 3, type 1 is -30 under "Quants" and
// 25 under "QuantStep". Other skins have no target, although `table` still gives them a list.
std::optional<int32_t> QuantNotesSubState::resetTarget(int32_t row, int32_t type) const {
  const Array* source = ClientPrefs::noteSkin == "Quants"      ? defaults.get()
                        : ClientPrefs::noteSkin == "QuantStep" ? quantStepmania.get()
                                                               : nullptr;
  if (!source) return std::nullopt;
  // A row beyond the built-in divisions, such as row 11 of a longer list, resets to 0.
  return entry(source, size_t(row), type);
}

// Moves everything a fraction `f` of its remaining distance per frame: at 60 frames a second 48 /
// 60 gives 0.8, and from 48 frames down the cap of 1 puts it on its target at once.
void QuantNotesSubState::afterKeys(double elapsed) {
  // Capped: past one the step overshoots its target (below 48 frames a
  // second) and past two it swings further away each frame.
  const double f = std::min(1.0, 48 * elapsed);
  for (size_t i = 0; i < grpNotes->members.size(); ++i) {
    flixel::FlxSprite* sprite = note(i);
    if (!sprite) continue;
    // The first three selections leave the list still; after that the selected row is held at
    // place 2. With row 5 selected it gets place 2 and y 365, row 3 gets place 0 and y 35, and row
    // 0 goes to -3, above the screen. Both formulas agree at selection 2, so there is no jump.
    const double place = curSelected <= 2 ? double(i) : double(i) - curSelected + 2;
    const double target = place * 165 + 35;
    sprite->set_y(sprite->y + (target - sprite->y) * f);
    if (int32_t(i) == curSelected) {
      // Caption and bar head for points 70 and 20 above the selected note's target, not its
      // present y: for a target of 365 they go to 295 and 345.
      hsbText->set_y(hsbText->y + (target - 70 - hsbText->y) * f);
      blackBG->set_y(blackBG->y + (target - 20 - blackBG->y) * f);
    }
  }
  for (size_t j = 0; j < grpNumbers->members.size(); ++j) {
    objects::Alphabet* text = label(j);
    // Whole-number division maps labels 0 to 2 to note 0 and label 7 to note 2.
    flixel::FlxSprite* owner = note(j / 3);
    // Set directly and after the notes have moved, so the numbers stay 60 below their note in
    // every frame instead of trailing behind it.
    if (text && owner) text->set_y(owner->y + 60);
  }
}

RUNTIME_REGISTER() {
  using Q = QuantNotesSubState;
  // The cursor and the three lists are registered as static fields, so a change made through them
  // is shared by every opening of the menu.
  runtime::ClassBuilder<Q>("tempra.data.options.QuantNotesSubState", "tempra.backend.MusicBeatSubstate")
      .constructor<>()
      .staticField("curSelected", &Q::curSelected)
      .staticField("typeSelected", &Q::typeSelected)
      .staticField("quantizations", &Q::quantizations)
      .staticField("defaults", &Q::defaults)
      .staticField("quantStepmania", &Q::quantStepmania)
      .field("grpNumbers", &Q::grpNumbers)
      .field("grpNotes", &Q::grpNotes)
      .field("grpQuants", &Q::grpQuants)
      .field("shaderArray", &Q::shaderArray)
      .field("curValue", &Q::curValue)
      .field("holdTime", &Q::holdTime)
      .field("nextAccept", &Q::nextAccept)
      .field("blackBG", &Q::blackBG)
      .field("hsbText", &Q::hsbText)
      .field("posX", &Q::posX)
      .field("changingNote", &Q::changingNote)
      .method("changeSelection", &Q::changeSelection, {Dynamic(0)})
      .method("changeType", &Q::changeType, {Dynamic(0)})
      .method("updateValue", &Q::updateValue, {Dynamic(0)})
      .method("resetValue", &Q::resetValue)
      .method("update", &Q::update);
}

}  // namespace tempra::data::options
