/*
 * Builds seven option rows over a centred picture and turns key presses into stored values.
 * getOptions() fills the list, buildRow() gives a row its label plus a checkbox or a value text,
 * and update() routes input to changeSelection(), the toggle code or changeValue(). The row index
 * ties these together: it is the label's place in grpOptions and the ID of the checkbox or text.
 * The scroll type and speed rows are linked through fitScrollSpeed().
 */
#include "tempra/states/substates/GameplayChangersSubstate.h"

#include <algorithm>
#include <cctype>

#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "runtime/Bind.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Controls.h"
#include "tempra/data/options/AttachedControlText.h"
#include "tempra/data/options/OptionRanges.h"
#include "tempra/data/options/ValueKeys.h"
#include "tempra/objects/CheckboxThingie.h"

namespace tempra::states::substates {

using data::ClientPrefs;
using data::options::AttachedControlText;
using data::options::ControlText;
using data::options::kConstantScrollSpeedMax;
using data::options::kHealthGainRange;
using data::options::kHealthLossRange;
using data::options::kScrollSpeedRange;
using data::options::ValueKeys;
using flixel::FlxG;
using runtime::Dynamic;
using runtime::Ref;

namespace {

constexpr double kMargin = 34, kFirstRow = 148;
const char* const kScrollType = "Scroll Type";
const char* const kScrollSpeed = "Scroll Speed";

void play(const char* sound) {
  if (FlxG::sound) FlxG::sound->play(Dynamic(Paths::sound(sound)), 1);
}

// Ignores case, so "Constant" and "constant" both count; any other text is treated as
// multiplicative.
bool isConstant(const Dynamic& scrollType) {
  std::string text = scrollType.toString();
  // The cast is needed because std::tolower is undefined for the negative values a plain char can
  // hold.
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text == "constant";
}

// Makes a decimal row that defaults to 1 and has a step of 0.1. `variable` is the key of the
// stored value, while `name` is the label and what getOptionByName() looks for.
Ref<GameplayOption> number(const char* name, const char* variable, double speed, double min, double max) {
  auto row = runtime::make<GameplayOption>(std::string(name), std::string(variable), std::string("float"),
                                           Dynamic(1));
  row->scrollSpeed = speed;
  row->minValue = Dynamic::rawFloat(min);
  row->maxValue = Dynamic::rawFloat(max);
  row->changeValue = Dynamic::rawFloat(0.1);
  row->displayFormat = "%vX";
  return row;
}

Ref<GameplayOption> toggle(const char* name, const char* variable) {
  return runtime::make<GameplayOption>(std::string(name), std::string(variable), std::string("bool"),
                                       Dynamic(false));
}

}  // namespace

void GameplayChangersSubstate::construct() {
  curOption = nullptr;
  curSelected = 0;
  optionsArray.clear();
  // Drops by one at the end of update(), so the first five updates ignore accept, left, right and
  // reset, and the sixth acts on them. A press just after opening thus changes no value.
  nextAccept = 5;
  holdTime = holdValue = 0;
  MusicBeatSubstate::construct();

  auto bg = runtime::make<flixel::FlxSprite>();
  bg->makeScaledGraphic(FlxG::width, FlxG::height, 0xFF000000);
  bg->set_alpha(0.6);
  add(bg.get());

  phone = runtime::make<flixel::FlxSprite>(0, 0, Dynamic(Paths::returnGraphic("menu/freeplay/phone")));
  phone->set_antialiasing(ClientPrefs::globalAntialiasing);
  add(phone.get());
  // Centred only now, as the size comes from the loaded picture. buildRow() places the rows from
  // these coordinates, so this must come first.
  phone->x = (FlxG::width - phone->width) * 0.5;
  phone->y = (FlxG::height - phone->height) * 0.5;

  grpOptions = runtime::make<flixel::group::FlxTypedGroup>();
  add(grpOptions.get());
  grpTexts = runtime::make<flixel::group::FlxTypedGroup>();
  add(grpTexts.get());
  checkboxGroup = runtime::make<flixel::group::FlxTypedGroup>();
  add(checkboxGroup.get());

  // Rows must exist before they are built, and changeSelection(0) needs the finished labels and
  // texts to highlight row 0. getOptions() only appends, which is why the list was emptied above.
  getOptions();
  for (size_t i = 0; i < optionsArray.size(); ++i) buildRow(i);
  changeSelection(0);
  reloadCheckboxes();
}

void GameplayChangersSubstate::getOptions() {
  auto scrollTypes = runtime::makeArray({Dynamic("Multiplicative"), Dynamic("Constant")});
  auto scrollType =
      runtime::make<GameplayOption>(std::string(kScrollType), std::string("scrolltype"),
                                    std::string("string"), Dynamic("Multiplicative"), scrollTypes);
  optionsArray.push_back(scrollType);
  Ref<GameplayOption> speed =
      number(kScrollSpeed, "scrollspeed", 1.5, kScrollSpeedRange.min, kScrollSpeedRange.max);
  // The type row's constructor has already stored its default if the map had no entry, so this
  // reads either the player's kept choice or "Multiplicative". The speed row's format and maximum
  // are then set to match.
  const bool constant = isConstant(scrollType->getValue());
  speed->displayFormat = constant ? "%v" : "%vX";
  speed->maxValue = Dynamic::rawFloat(constant ? kConstantScrollSpeedMax : kScrollSpeedRange.max);
  optionsArray.push_back(speed);
  optionsArray.push_back(
      number("Health Gain Multiplier", "healthgain", 2.5, kHealthGainRange.min, kHealthGainRange.max));
  optionsArray.push_back(
      number("Health Loss Multiplier", "healthloss", 2.5, kHealthLossRange.min, kHealthLossRange.max));
  optionsArray.push_back(toggle("Instakill on Miss", "instakill"));
  optionsArray.push_back(toggle("Practice Mode", "practice"));
  optionsArray.push_back(toggle("Botplay", "botplay"));
}

double GameplayChangersSubstate::rightEdge() const { return phone->x + phone->width - kMargin; }

void GameplayChangersSubstate::buildRow(size_t i) {
  GameplayOption* row = option(i);
  if (!row) return;
  const int32_t id = static_cast<int32_t>(i);
  // Snapped into place once; not a menu item, so the labels never move.
  auto label = runtime::make<ControlText>(phone->x + kMargin, id * 70.0, row->name);
  label->forceX = label->x;
  label->yAdd = phone->y - 0.48 * FlxG::height + kFirstRow;
  label->xAdd = 120;
  label->yMult = 30;
  label->targetY = id;
  label->set_antialiasing(ClientPrefs::globalAntialiasing);
  grpOptions->add(label.get());
  // Must run before the box or value is made, because both take the label's settled y.
  label->snap();

  if (row->get_type() == "bool") {
    auto box =
        runtime::make<objects::CheckboxThingie>(rightEdge(), label->y, row->getValue() == Dynamic(true));
    box->x -= box->width;
    box->ID = id;
    checkboxGroup->add(box.get());
  } else {
    auto value = runtime::make<AttachedControlText>(row->getValue().toString(), rightEdge(), 0.0);
    value->x = rightEdge() - value->get_width();
    value->y = label->y;
    value->set_antialiasing(ClientPrefs::globalAntialiasing);
    value->ID = id;
    grpTexts->add(value.get());
    // Links the text to the row, so that updateTextFrom() below can replace the raw value with the
    // formatted one. A bool row has no child, and that call then changes nothing.
    row->setChild(value.get());
  }
  updateTextFrom(row);
}

// Needs the exact label text and returns the first match, or null. The pointer is borrowed from
// optionsArray, so don't keep it after the list is cleared.
GameplayOption* GameplayChangersSubstate::getOptionByName(const std::string& name) const {
  for (const Ref<GameplayOption>& row : optionsArray)
    if (row && row->name == name) return row.get();
  return nullptr;
}

void GameplayChangersSubstate::updateTextFrom(GameplayOption* row) {
  if (!row) return;
  row->set_text(Dynamic(ValueKeys::shown(row->displayFormat, row->getValue(), row->defaultValue,
                                         row->get_type() == "percent")));
}

// Moves the highlight and wraps at both ends: with seven rows, -1 from row 0 gives 6, and +1 from
// row 6 gives 7 and so 0. A step of 0 just refreshes the highlight and leaves a running hold
// alone.
void GameplayChangersSubstate::changeSelection(int32_t step) {
  const int32_t count = static_cast<int32_t>(optionsArray.size());
  if (count == 0) return;
  curSelected += step;
  if (curSelected < 0) curSelected = count - 1;
  if (curSelected >= count) curSelected = 0;
  for (size_t i = 0; i < grpOptions->members.size(); ++i)
    if (auto* label = dynamic_cast<ControlText*>(grpOptions->members[i].get())) {
      label->targetY = static_cast<int32_t>(i) - curSelected;
      label->set_alpha(label->targetY == 0 ? 1 : 0.6);
    }
  for (const Ref<flixel::FlxBasic>& member : grpTexts->members)
    if (auto* text = dynamic_cast<flixel::FlxSprite*>(member.get()))
      text->set_alpha(text->ID == curSelected ? 1 : 0.6);
  curOption = optionsArray[size_t(curSelected)];
  // A hold belongs to the row it started on: carried over, its running
  // value would be written into the next row.
  if (step != 0) {
    holdTime = 0;
    holdValue = ValueKeys::startOf(curOption.get());
  }
  play("scrollMenu");
}

// Ends a hold. The sound marks only a hold longer than the delay, since a short tap has its sound
// on the press.
void GameplayChangersSubstate::clearHold() {
  if (holdTime > ValueKeys::kHoldDelay) play("scrollMenu");
  holdTime = 0;
}

// Finds the row by ID, because a box's place in its group is not its row number: the first box
// belongs to row 4. A negative ID is skipped as well, as the cast turns it into an index past the
// end.
void GameplayChangersSubstate::reloadCheckboxes() {
  for (const Ref<flixel::FlxBasic>& member : checkboxGroup->members)
    if (auto* box = dynamic_cast<objects::CheckboxThingie*>(member.get()))
      if (GameplayOption* row = option(size_t(box->ID))) box->set_daValue(row->getValue() == Dynamic(true));
}

void GameplayChangersSubstate::update(double elapsed) {
  data::Controls* controls = get_controls();
  if (controls) {
    if (controls->get_UI_UP_P()) changeSelection(-1);
    if (controls->get_UI_DOWN_P()) changeSelection(1);
    if (controls->get_BACK()) {
      close();
      ClientPrefs::saveSettings();
      play("cancelMenu");
    }
    if (nextAccept <= 0 && curOption) {
      GameplayOption* selected = curOption.get();
      if (selected->get_type() == "bool") {
        if (controls->get_ACCEPT()) {
          play("scrollMenu");
          // Whatever is not true counts as off, so accept turns it on. change() comes after the
          // write so that a listener reads the new value.
          selected->setValue(Dynamic(!(selected->getValue() == Dynamic(true))));
          selected->change();
          reloadCheckboxes();
        }
      } else {
        changeValue(selected, elapsed);
      }
      if (controls->get_RESET()) resetRows();
    }
  }
  if (nextAccept > 0) --nextAccept;
  MusicBeatSubstate::update(elapsed);
  // The value's width changes with it, so its right edge is kept in place.
  for (const Ref<flixel::FlxBasic>& member : grpTexts->members)
    if (auto* text = dynamic_cast<flixel::FlxSprite*>(member.get()))
      text->x = rightEdge() - text->get_width();
}

// Handles left and right for rows that are not bool, and relies on the caller having checked that
// the controls exist. If both keys are down, left wins. With neither down, the frame of the
// release ends the hold.
void GameplayChangersSubstate::changeValue(GameplayOption* selected, double elapsed) {
  data::Controls* controls = get_controls();
  const bool left = controls->get_UI_LEFT();
  if (!left && !controls->get_UI_RIGHT()) {
    if (controls->get_UI_LEFT_R() || controls->get_UI_RIGHT_R()) clearHold();
    return;
  }
  const std::string kind = selected->get_type();
  const bool pressed = controls->get_UI_LEFT_P() || controls->get_UI_RIGHT_P();
  if (kind == "string") {
    if (pressed) changeChoice(selected);
    return;
  }
  // The handler for this kind gets the running value and the time held so far, and returns a new
  // running value, or nothing if this frame makes no change. Keeping the result in holdValue lets
  // the next frame go on from it.
  if (std::optional<double> running =
          ValueKeys::of(*selected, kind).apply(*selected, pressed, left, holdValue, holdTime, elapsed)) {
    holdValue = *running;
    updateTextFrom(selected);
    selected->change();
    if (pressed) play("scrollMenu");
  }
  // Grows on frames without a change too; otherwise the hold delay could not run out.
  holdTime += elapsed;
}

// Steps through the choices and wraps: with two, right from index 1 gives 2 and so 0, and left
// from 0 gives -1 and so 1. It is called only on a press, so one that is not left is taken as
// right.
void GameplayChangersSubstate::changeChoice(GameplayOption* selected) {
  // Without choices there is nothing to cycle through.
  const int32_t count = selected->options ? static_cast<int32_t>(selected->options->items.size()) : 0;
  if (count == 0) return;
  int32_t index = selected->curOption + (get_controls()->get_UI_LEFT_P() ? -1 : 1);
  if (index < 0) index = count - 1;
  if (index >= count) index = 0;
  selected->curOption = index;
  selected->setValue(selected->options->items[size_t(index)]);
  if (selected->name == kScrollType) fitScrollSpeed(isConstant(selected->getValue()));
  updateTextFrom(selected);
  selected->change();
  play("scrollMenu");
}

void GameplayChangersSubstate::fitScrollSpeed(bool constant) {
  GameplayOption* speed = getOptionByName(kScrollSpeed);
  if (!speed) return;
  speed->displayFormat = constant ? "%v" : "%vX";
  speed->maxValue = Dynamic::rawFloat(constant ? kConstantScrollSpeedMax : kScrollSpeedRange.max);
  // Lowering the maximum does not touch a number already stored, so it is cut here: 4.5 becomes 3
  // on the way back to multiplicative, while 2.4 stays. Going to constant keeps the number.
  if (!constant && speed->getValue().asFloat() > 3) speed->setValue(Dynamic(3));
  updateTextFrom(speed);
}

// Writes the defaults back, then brings the choice index, texts and speed limits into line with
// them. The default scroll type is multiplicative, hence the false given to fitScrollSpeed().
// Boxes are refreshed once, after the last value is written.
void GameplayChangersSubstate::resetRows() {
  for (const Ref<GameplayOption>& row : optionsArray) {
    if (!row) continue;
    row->setValue(row->defaultValue);
    const std::string kind = row->get_type();
    if (kind != "bool") {
      // Without a new index, the next press would step from the old choice and not from the
      // default.
      if (kind == "string")
        row->curOption = ValueKeys::choiceIndex(row->options.get(), row->getValue().toString());
      updateTextFrom(row.get());
    }
    if (row->name == kScrollSpeed) fitScrollSpeed(false);
    row->change();
  }
  play("cancelMenu");
  reloadCheckboxes();
}

// curOption shares a row with optionsArray and would keep it alive by itself, so both let go.
void GameplayChangersSubstate::destroy() {
  MusicBeatSubstate::destroy();
  curOption = nullptr;
  optionsArray.clear();
}

RUNTIME_REGISTER() {
  using T = GameplayChangersSubstate;
  runtime::ClassBuilder<T>("tempra.states.substates.GameplayChangersSubstate",
                           "tempra.backend.MusicBeatSubstate")
      .constructor<>()
      .field("curOption", &T::curOption)
      .field("curSelected", &T::curSelected)
      .field("optionsArray", &T::optionsArray)
      .field("grpOptions", &T::grpOptions)
      .field("checkboxGroup", &T::checkboxGroup)
      .field("grpTexts", &T::grpTexts)
      .field("phone", &T::phone)
      .field("nextAccept", &T::nextAccept)
      .field("holdTime", &T::holdTime)
      .field("holdValue", &T::holdValue)
      .method("getOptions", &T::getOptions)
      .method("getOptionByName", &T::getOptionByName)
      .method("changeSelection", &T::changeSelection, {Dynamic(0)})
      .method("updateTextFrom", &T::updateTextFrom)
      .method("clearHold", &T::clearHold)
      .method("reloadCheckboxes", &T::reloadCheckboxes)
      .method("update", &T::update);
}

}  // namespace tempra::states::substates
