/*
 * Shows a list of option rows and turns key input into changes of the selected option. Rows and
 * titles have to be in place before construct, which builds a label for each row and, where it has
 * a value, a checkbox or a value text. These widgets carry their row's index in ID, which ties
 * them to optionsArray and curSelected. update moves the selection and passes left and right to
 * changeValue, which tracks a held key in holdTime and holdValue. After a change, reloadCheckboxes
 * refills the widgets from the options, which own the values.
 */
#include "tempra/data/options/BaseOptionsMenu.h"

#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxTextBorderStyle.h"
#include "runtime/Bind.h"
#include "runtime/Trace.h"
#include "tempra/Paths.h"
#include "tempra/api/DiscordClient.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Controls.h"
#include "tempra/data/options/ValueKeys.h"
#include "tempra/objects/CheckboxThingie.h"

namespace tempra::data::options {

using flixel::FlxG;
using flixel::text::FlxText;
using runtime::Dynamic;
using runtime::Ref;

namespace {

// Rows are 30 apart from y 160, so row 3 lies at 160 + 3 * 30 = 250. kRight is the right edge of
// the value texts, 500 + 640, and checkboxes are aligned to it too.
constexpr double kLeft = 500, kRight = 1140, kFirstRow = 160, kRowHeight = 30, kDescBottom = 630;
constexpr uint32_t kValueColour = 0x62E0CF;

void play(const char* sound) {
  if (FlxG::sound) FlxG::sound->play(Dynamic(Paths::sound(sound)), 1);
}

// The two kinds named here have nothing to draw, change or reset; an unknown kind counts as having
// a value.
bool hasValue(const std::string& kind) { return kind != "button" && kind != "label"; }

}  // namespace

void BaseOptionsMenu::construct() {
  // The first five updates ignore keys that act on a value, so the press that opened the menu
  // cannot also toggle its first row. Moving and going back work at once.
  nextAccept = 5;
  holdTime = holdValue = 0;
  boyfriend = nullptr;
  curSelected = 0;
  curOption = nullptr;
  MusicBeatSubstate::construct();
  if (title.empty()) title = "Options";
  if (rpcTitle.empty()) rpcTitle = "Options Menu";
  api::DiscordClient::changePresence(rpcTitle, std::nullopt);

  setUpScript(std::string("Options"));
  setOnScript("this", Dynamic(Ref<BaseOptionsMenu>(this)));
  setOnScript("title", Dynamic(title));
  RUNTIME_TRACE(Dynamic("options substate stuff whatever"));

  grpOptions = runtime::make<flixel::group::FlxTypedGroup>();
  add(grpOptions.get());
  grpTexts = runtime::make<flixel::group::FlxTypedGroup>();
  add(grpTexts.get());
  checkboxGroup = runtime::make<flixel::group::FlxTypedGroup>();
  add(checkboxGroup.get());

  titleText = makeText(kLeft, 106, 0, title, 0xFFFFFFFF, "left");
  add(titleText.get());
  descText = makeText(kLeft, kDescBottom, 640, "Ghost Tapping is an overall bad option and you should",
                      0xFFFFFFFF, "center");
  descText->set_borderSize(1);
  // The text is anchored by its bottom edge, so y must be worked out again whenever the text
  // changes: a height of 60 gives y 570, one of 90 gives 540.
  descText->y = kDescBottom - descText->get_height();
  add(descText.get());

  for (size_t i = 0; i < rowCount(); ++i) buildRow(i);

  // A change of 0 moves nothing but sets the description, the alphas and curOption. It needs
  // descText and the groups, so it comes after they are built.
  changeSelection(0);
  reloadCheckboxes();
  setOnScript("grpOptions", Dynamic(grpOptions));
  setOnScript("grpTexts", Dynamic(grpTexts));
  setOnScript("checkboxGroup", Dynamic(checkboxGroup));
  setOnScript("titleText", Dynamic(titleText));
  setOnScript("descText", Dynamic(descText));
  callOnScript("onCreatePost");
}

Ref<FlxText> BaseOptionsMenu::makeText(double x, double y, double fieldWidth, const std::string& text,
                                       uint32_t colour, const char* alignment) {
  auto t = runtime::make<FlxText>(x, y, fieldWidth, text, 25);
  t->setFormat(Paths::font("bahn.ttf"), 25, colour, std::string(alignment),
               flixel::text::FlxTextBorderStyle::of(flixel::text::FlxTextBorderStyle::OUTLINE), 0xFF000000);
  t->set_antialiasing(ClientPrefs::globalAntialiasing);
  return t;
}

void BaseOptionsMenu::buildRow(size_t i) {
  Option* option = row(i);
  if (!option) return;
  RUNTIME_TRACE(Dynamic("opp"));
  const int32_t id = static_cast<int32_t>(i);
  Ref<FlxText> label = makeText(0, kFirstRow + kRowHeight * double(i), 0, option->name, 0xFFFFFFFF, "center");
  label->set_borderSize(1);
  label->ID = id;
  label->x += kLeft;
  grpOptions->add(label.get());

  const std::string kind = option->get_type();
  if (kind == "bool") {
    RUNTIME_TRACE(Dynamic("cb"));
    auto box = runtime::make<objects::CheckboxThingie>(kRight, label->y, option->getValue() == Dynamic(true));
    // Moved left by its own width so that its right edge falls on kRight.
    box->x -= box->width;
    box->ID = id;
    checkboxGroup->add(box.get());
  } else if (hasValue(kind)) {
    RUNTIME_TRACE(Dynamic("bra"));
    Ref<FlxText> value = makeText(kLeft, label->y, 640, option->getValue().toString(), kValueColour, "right");
    value->set_borderSize(1);
    value->ID = id;
    grpTexts->add(value.get());
  }
  // One character serves the whole menu. It is made for the first row that asks for it, and
  // changeSelection shows it on such rows only.
  if (option->showBoyfriend && !boyfriend) reloadBoyfriend();
  updateTextFrom(option);
}

Option* BaseOptionsMenu::row(size_t i) const {
  // Callers must test for null. A negative ID cast to size_t becomes huge and so fails the bound
  // as well.
  return optionsArray && i < optionsArray->items.size() ? optionsArray->items[i].as<Option>() : nullptr;
}

void BaseOptionsMenu::addOption(Option* row) {
  // Created on demand, so rows can be added before construct, which leaves the array alone. A row
  // added after construct gets no widgets.
  if (!optionsArray) optionsArray = runtime::makeArray();
  optionsArray->items.emplace_back(row);
}

void BaseOptionsMenu::changeSelection(int32_t change) {
  const int32_t count = static_cast<int32_t>(rowCount());
  // A menu without rows (a script's, or one made by name) shows no
  // description and has nothing to select.
  if (count == 0) {
    descText->set_text("");
    descText->y = kDescBottom - descText->get_height();
    return;
  }
  curSelected += change;
  // With 5 rows, up from 0 gives -1 and wraps to 4, and down from 4 gives 5 and wraps to 0. A
  // larger jump past an end also lands on the opposite end: 2 + 7 = 9 gives 0, not the remainder.
  if (curSelected < 0) curSelected = count - 1;
  if (curSelected >= count) curSelected = 0;
  Option* selected = row(size_t(curSelected));
  descText->set_text(selected ? selected->description : std::string());
  descText->y = kDescBottom - descText->get_height();
  for (auto* group : {grpOptions.get(), grpTexts.get()})
    for (const auto& member : group->members)
      if (auto* text = dynamic_cast<FlxText*>(member.get()))
        text->set_alpha(text->ID == curSelected ? 1 : 0.6);
  if (boyfriend) boyfriend->set_visible(selected && selected->showBoyfriend);
  curOption = Ref<Option>(selected);
  // A hold belongs to the row it started on: carried over, the running
  // value of one row would be written into the next row's preference.
  if (change != 0) {
    holdTime = 0;
    holdValue = ValueKeys::startOf(selected);
  }
  play("scrollMenu");
}

void BaseOptionsMenu::clearHold() {
  // The sound marks the end of a long hold; a short tap already had its sound when the key went
  // down.
  if (holdTime > ValueKeys::kHoldDelay) play("scrollMenu");
  holdTime = 0;
}

void BaseOptionsMenu::update(double elapsed) {
  data::Controls* controls = get_controls();
  if (controls) {
    if (controls->get_UI_UP_P()) changeSelection(-1);
    if (controls->get_UI_DOWN_P()) changeSelection(1);
    if (controls->get_BACK()) {
      close();
      play("cancelMenu");
    }
    // curOption is null in a menu without rows, so there is nothing to change or reset.
    if (nextAccept <= 0 && curOption) {
      Option* selected = curOption.get();
      const std::string kind = selected->get_type();
      if (kind == "bool") {
        if (controls->get_ACCEPT()) {
          play("scrollMenu");
          // A value that does not equal true counts as off, so the press turns it on. It is
          // written before change() runs, so that a reaction to the change reads the new value.
          selected->setValue(Dynamic(!(selected->getValue() == Dynamic(true))));
          selected->change();
          reloadCheckboxes();
        }
      } else if (kind == "button") {
        if (controls->get_ACCEPT() && selected->callback) selected->callback->call();
      } else if (kind != "label") {
        changeValue(selected, elapsed);
      }
      if (controls->get_RESET()) resetRows();
    }
  }
  if (boyfriend && boyfriend->animation) {
    auto* current = boyfriend->animation->get_curAnim();
    if (current && current->finished) boyfriend->dance();
  }
  if (nextAccept > 0) --nextAccept;
  MusicBeatSubstate::update(elapsed);
}

void BaseOptionsMenu::changeValue(Option* selected, double elapsed) {
  data::Controls* controls = get_controls();
  const std::string kind = selected->get_type();
  const bool left = controls->get_UI_LEFT();
  if (!left && !controls->get_UI_RIGHT()) {
    // Neither key is down any more, so a release seen now ends the hold.
    if (controls->get_UI_LEFT_R() || controls->get_UI_RIGHT_R()) clearHold();
    return;
  }
  const bool pressed = controls->get_UI_LEFT_P() || controls->get_UI_RIGHT_P();
  if (kind == "string") {
    // Without options there is nothing to cycle through.
    const size_t count = selected->options ? selected->options->items.size() : 0;
    if (!pressed || count == 0) return;
    // With 3 choices, right from 2 gives 3 and wraps to 0, and left from 0 gives -1 and wraps to
    // 2. Only a press gets this far, so holding the key does not run through the choices.
    int32_t index = selected->curOption + (controls->get_UI_LEFT_P() ? -1 : 1);
    if (index < 0) index = static_cast<int32_t>(count) - 1;
    if (index >= static_cast<int32_t>(count)) index = 0;
    selected->curOption = index;
    selected->setValue(selected->options->items[size_t(index)]);
    reloadCheckboxes();
    updateTextFrom(selected);
    selected->change();
    play("scrollMenu");
    return;
  }
  // An empty result means no step this frame, so nothing is redrawn and change() is not called.
  // Otherwise the running value is kept for the next frame of the hold.
  if (std::optional<double> running =
          ValueKeys::of(*selected, kind).apply(*selected, pressed, left, holdValue, holdTime, elapsed)) {
    holdValue = *running;
    reloadCheckboxes();
    updateTextFrom(selected);
    selected->change();
    if (pressed) play("scrollMenu");
  }
  // Counted on frames without a step too; otherwise a held key would never build up the time that
  // apply and clearHold go by.
  holdTime += elapsed;
}

// Resets every row that has a value, not just the selected one.
void BaseOptionsMenu::resetRows() {
  for (size_t i = 0; i < rowCount(); ++i) {
    Option* option = row(i);
    if (!option) continue;
    const std::string kind = option->get_type();
    if (!hasValue(kind)) continue;
    option->setValue(option->defaultValue);
    if (kind != "bool") {
      // The choice index must follow the value, or the next left or right would step from the
      // choice held before the reset.
      if (kind == "string")
        option->curOption = ValueKeys::choiceIndex(option->options.get(), option->getValue().toString());
      updateTextFrom(option);
    }
    option->change();
  }
  play("cancelMenu");
  reloadCheckboxes();
}

void BaseOptionsMenu::reloadCheckboxes() {
  // A group can hold empty slots; the cast turns those, like members of another type, into null
  // and they are skipped.
  for (const auto& member : checkboxGroup->members)
    if (auto* box = dynamic_cast<objects::CheckboxThingie*>(member.get()))
      if (Option* option = row(size_t(box->ID))) box->set_daValue(option->getValue() == Dynamic(true));
  for (const auto& member : grpTexts->members) {
    auto* text = dynamic_cast<FlxText*>(member.get());
    Option* option = text ? row(size_t(text->ID)) : nullptr;
    if (!option) continue;
    const Dynamic value = option->getValue();
    // A row of another kind than "bool" can still hold a boolean, which is shown as ON or OFF.
    text->set_text(value.isBool() ? (value.asBool() ? "ON" : "OFF") : value.toString());
  }
}

void BaseOptionsMenu::updateTextFrom(Option* option) {
  if (!option) return;
  option->set_text(Dynamic(ValueKeys::shown(option->displayFormat, option->getValue(), option->defaultValue,
                                            option->get_type() == "percent")));
}

void BaseOptionsMenu::reloadBoyfriend() {
  // Visibility carries over, so a rebuild does not hide a character on show. The first one starts
  // hidden until changeSelection decides.
  bool wasVisible = false;
  if (boyfriend) {
    wasVisible = boyfriend->visible;
    boyfriend->kill();
    // Taken out of the menu before it is destroyed, so the menu does not go on updating or drawing
    // a dead sprite.
    remove(boyfriend.get());
    boyfriend->destroy();
  }
  boyfriend = runtime::make<objects::Character>(800, 170, std::string("bf"), true);
  boyfriend->setGraphicSize(std::floor(boyfriend->width * 0.75));
  // setGraphicSize changes only the scale; the hitbox has to be brought in line with it
  // afterwards.
  boyfriend->updateHitbox();
  boyfriend->dance();
  // Inserted near the bottom of the draw order; add would put it over the title and description.
  insert(1, boyfriend.get());
  boyfriend->set_visible(wasVisible);
}

void BaseOptionsMenu::destroy() {
  MusicBeatSubstate::destroy();
  curOption = nullptr;
  optionsArray = nullptr;
}

RUNTIME_REGISTER() {
  using M = BaseOptionsMenu;
  // A script that calls changeSelection without an argument passes 0, which refreshes the
  // selection without moving it.
  runtime::ClassBuilder<M>("tempra.data.options.BaseOptionsMenu", "tempra.backend.MusicBeatSubstate")
      .constructor<>()
      .field("curOption", &M::curOption)
      .field("curSelected", &M::curSelected)
      .field("optionsArray", &M::optionsArray)
      .field("grpOptions", &M::grpOptions)
      .field("checkboxGroup", &M::checkboxGroup)
      .field("grpTexts", &M::grpTexts)
      .field("boyfriend", &M::boyfriend)
      .field("descText", &M::descText)
      .field("title", &M::title)
      .field("rpcTitle", &M::rpcTitle)
      .field("nextAccept", &M::nextAccept)
      .field("holdTime", &M::holdTime)
      .field("holdValue", &M::holdValue)
      .method("addOption", &M::addOption)
      .method("changeSelection", &M::changeSelection, {Dynamic(0)})
      .method("clearHold", &M::clearHold)
      .method("reloadBoyfriend", &M::reloadBoyfriend)
      .method("reloadCheckboxes", &M::reloadCheckboxes)
      .method("updateTextFrom", &M::updateTextFrom)
      .method("update", &M::update);
}

}  // namespace tempra::data::options
