/*
 * Drop-down whose rows can be scrolled one at a time. checkClickOff turns wheel and key input into
 * currentScroll, and updateButtonPositions lays out the rows and panel from that number. showList
 * puts the scroll back to zero on opening and on closing alike, so a list starts from its first
 * row.
 */
#include "extensions/FlxUIDropDownMenuEx.h"

#include <algorithm>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "runtime/Bind.h"

namespace extensions {

using flixel::FlxG;
using runtime::Ref;

namespace {
constexpr int32_t kUp = 38, kDown = 40;

// With no keyboard object yet, nothing counts as pressed.
bool justPressed(const std::vector<int32_t>& keys) { return FlxG::keys && FlxG::keys->anyJustPressed(keys); }
const std::vector<int32_t> kUpKey{kUp}, kDownKey{kDown};
}  // namespace

void FlxUIDropDownMenuEx::construct(double x_, double y_, Ref<runtime::Array> dataList,
                                    Ref<runtime::Function> callback_,
                                    Ref<flixel::addons::ui::FlxUIDropDownHeader> header_,
                                    Ref<flixel::FlxSprite> dropPanel_, Ref<runtime::Array> buttonList,
                                    Ref<runtime::Function> uiControlCallback_) {
  // Set before the base construct, so an override it may call already sees a scroll of zero.
  canScroll = true;
  currentScroll = 0;
  FlxUIDropDownMenu::construct(x_, y_, std::move(dataList), std::move(callback_), std::move(header_),
                               std::move(dropPanel_), std::move(buttonList), std::move(uiControlCallback_));
  set_dropDirection(Down);
}

// With rows 20 high, five entries and a scroll of 2, rows 0 and 1 go to OUT_OF_SIGHT, row 2 takes
// the top place and the panel is 60 high.
void FlxUIDropDownMenuEx::updateButtonPositions() {
  const double h = rowHeight();
  const flixel::FlxSprite& back = *header->background;
  double top = back.y + (dropsUp() ? -getPanelHeight() : h);
  dropPanel->setPosition(back.x, top);
  // The panel backs the rows shown, not those scrolled away.
  const double shownRows = double(list.size()) - std::min(double(currentScroll), double(list.size()));
  // At least one pixel high, so an empty list does not ask for a panel of no height.
  dropPanel->setGraphicSize(back.get_width(), std::max(shownRows * h, 1.0));
  dropPanel->updateHitbox();
  for (size_t i = 0; i < list.size(); ++i) {
    if (int32_t(i) < currentScroll) {
      list[i]->setPosition(back.x, OUT_OF_SIGHT);
      continue;
    }
    list[i]->setPosition(back.x, top);
    top += h;
  }
}

void FlxUIDropDownMenuEx::checkClickOff() {
  if (!isOpen()) return;
  // A single row has nowhere to scroll.
  if (list.size() > 1 && canScroll) {
    const int32_t wheel = FlxG::mouse ? FlxG::mouse->wheel : 0;
    if (wheel > 0 || justPressed(kUpKey)) {
      currentScroll = std::max(currentScroll - 1, 0);
      updateButtonPositions();
    } else if (wheel < 0 || justPressed(kDownKey)) {
      // Stops at the last index, so one row stays in view.
      currentScroll = std::min(currentScroll + 1, int32_t(list.size()) - 1);
      updateButtonPositions();
    }
  }
  // Tested after scrolling, against the rows as they now lie.
  if (FlxG::mouse && FlxG::mouse->get_justPressed() && !mouseOver()) showList(false);
}

void FlxUIDropDownMenuEx::showList(bool show) {
  FlxUIDropDownMenu::showList(show);
  // Rows already laid out from the top need no second pass.
  if (currentScroll == 0) return;
  currentScroll = 0;
  updateButtonPositions();
}

RUNTIME_REGISTER() {
  using T = FlxUIDropDownMenuEx;
  const runtime::Dynamic none, zero(0);
  runtime::ClassBuilder<T>("extensions.FlxUIDropDownMenuEx", "flixel.addons.ui.FlxUIDropDownMenu")
      .constructor<double, double, Ref<runtime::Array>, Ref<runtime::Function>,
                   Ref<flixel::addons::ui::FlxUIDropDownHeader>, Ref<flixel::FlxSprite>, Ref<runtime::Array>,
                   Ref<runtime::Function>>({zero, zero, none, none, none, none, none, none})
      .field("currentScroll", &T::currentScroll)
      .field("canScroll", &T::canScroll);
}

}  // namespace extensions
