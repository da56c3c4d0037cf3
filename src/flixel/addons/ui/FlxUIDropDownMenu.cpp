/*
 * Keeps two parallel vectors, the id/label pairs and the row buttons built from them, so one index
 * addresses both. setData fills both, lays the list out and settles the selection through select,
 * which moves id, label and header text together. Whether the list is open is simply the panel's
 * visible flag, which showList writes and update, draw and the mouse tests read. Because panel and
 * rows are not group members, update, draw and destroy have to reach them by hand.
 */
#include "flixel/addons/ui/FlxUIDropDownMenu.h"

#include <algorithm>
#include <array>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/addons/ui/FlxUI.h"
#include "flixel/addons/ui/FlxUIAssets.h"
#include "flixel/addons/ui/StrNameLabel.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/text/FlxTextAlign.h"
#include "runtime/Bind.h"

namespace flixel::addons::ui {

using flixel::ui::FlxButton;
using runtime::Dynamic;
using runtime::Ref;

void FlxUIDropDownMenu::construct(double x_, double y_, Ref<runtime::Array> dataList, Ref<runtime::Function> callback_,
                                  Ref<FlxUIDropDownHeader> header_, Ref<FlxSprite> dropPanel_,
                                  Ref<runtime::Array>, Ref<runtime::Function> uiControlCallback_) {
  FlxTypedSpriteGroup::construct(x_, y_);
  callback = std::move(callback_);
  uiControlCallback = std::move(uiControlCallback_);
  header = header_ ? header_ : runtime::make<FlxUIDropDownHeader>();
  add(header.get());
  dropPanel = dropPanel_;
  if (!dropPanel) {
    dropPanel = runtime::make<FlxSprite>();
    // A single pixel is enough here, since resizePanel stretches it over all the rows.
    dropPanel->makeGraphic(1, 1, FlxUIAssets::EDGE, false, std::string("flixel-ui/panel-edge"));
  }
  // Must come before setData, which asks isOpen() and hides the new rows when the answer is no. On
  // that path uiControlCallback, if given, already gets one call with false during construction.
  dropPanel->visible = false;
  setData(dataList);
}

// The group's own destroy does not reach the rows or the panel, so they are destroyed here first.
// Each row's click function holds a Ref back to this menu, and clearing the list lets go of that
// loop.
void FlxUIDropDownMenu::destroy() {
  for (const Ref<FlxButton>& row : list) row->destroy();
  list.clear();
  if (dropPanel) dropPanel->destroy();
  dropPanel = nullptr;
  callback = nullptr;
  uiControlCallback = nullptr;
  params = nullptr;
  FlxTypedSpriteGroup::destroy();
  header = nullptr;
}

// The click function captures the row's index by value. That stays right because setData rebuilds
// each button whenever rows_ changes.
Ref<FlxButton> FlxUIDropDownMenu::makeRow(size_t index, const std::string& label) {
  const int32_t w = int32_t(header->background->get_width()), h = int32_t(rowHeight());
  Ref<FlxUIDropDownMenu> self(this);
  auto row = runtime::make<FlxButton>(0, 0, label, runtime::makeFunction([self, index](runtime::Args) {
    self->onRowClicked(index);
    return Dynamic();
  }));
  FlxUIAssets::skinButton(*row, w, h, FlxUIAssets::LIST, FlxUIAssets::LIST_HOVER, FlxUIAssets::FACE_DOWN);
  if (text::FlxText* t = row->textLabel()) {
    // Together with the label offset of 4 this leaves 4 pixels free at both ends: a 120 wide row
    // gets a 112 wide text field from 4 to 116.
    t->set_fieldWidth(w - 8);
    t->set_alignment(std::string(text::FlxTextAlign::LEFT));
    t->set_color(FlxUIAssets::TEXT);
    t->set_wordWrap(false);
  }
  // Centres a 12 pixel text line: a row height of 20 gives (20 - 12) / 2 = 4. Dividing by 2.0
  // keeps the half pixel of odd heights.
  for (math::FlxPoint& offset : row->labelOffsets) offset->set(4, (h - 12) / 2.0);
  row->labelAlphas = {1, 1, 1, 0.5};
  return row;
}

// The order matters: the panel's size and the upward position both depend on list.size(), so the
// buttons are made before the layout runs. The selection callback is not called from here, even
// when the chosen row changes.
void FlxUIDropDownMenu::setData(Ref<runtime::Array> dataList) {
  for (const Ref<FlxButton>& row : list) row->destroy();
  list.clear();
  rows_.clear();
  // A null list gives zero rows, and items of another type are skipped without leaving a gap in
  // the indices.
  if (dataList)
    for (const Dynamic& item : dataList->items)
      if (auto* entry = item.as<StrNameLabel>()) rows_.emplace_back(entry->name, entry->label);
  for (size_t i = 0; i < rows_.size(); ++i) list.push_back(makeRow(i, rows_[i].second));
  resizePanel();
  updateButtonPositions();
  // The old label is saved, the first row chosen as a fallback, then the label searched for. With
  // B chosen, new rows C, B end on B, while C, D stay on C. With no rows, id and label stay empty
  // and the header is blank. The match is by label, so the id may change.
  const std::optional<std::string> kept = selectedLabel_;
  selectedId_ = selectedLabel_ = std::nullopt;
  header->text->set_text("");
  if (!rows_.empty()) select(0);
  selectFirst(kept, true);
  if (!isOpen()) showList(false);
}

// An empty list still gets a height of 1. The hit box has to be refreshed after scaling because
// mouseOver tests the pointer against it.
void FlxUIDropDownMenu::resizePanel() {
  dropPanel->setGraphicSize(header->background->get_width(), std::max(getPanelHeight(), 1.0));
  dropPanel->updateHitbox();
}

// Calls no callback, so a selection set from code is silent; onRowClicked does the reporting. An
// index past the end changes nothing.
void FlxUIDropDownMenu::select(size_t index) {
  if (index >= rows_.size()) return;
  selectedId_ = rows_[index].first;
  selectedLabel_ = rows_[index].second;
  header->text->set_text(rows_[index].second);
}

void FlxUIDropDownMenu::selectFirst(const std::optional<std::string>& wanted, bool byLabel) {
  if (!wanted) return;
  const auto it = std::find_if(rows_.begin(), rows_.end(),
                               [&](const auto& r) { return (byLabel ? r.second : r.first) == *wanted; });
  if (it != rows_.end()) select(size_t(it - rows_.begin()));
}

// Returns the selection as it stands afterwards, so a caller can tell an unknown label by getting
// the old one back.
std::optional<std::string> FlxUIDropDownMenu::set_selectedLabel(const std::optional<std::string>& label) {
  selectFirst(label, true);
  return selectedLabel_;
}

std::optional<std::string> FlxUIDropDownMenu::set_selectedId(const std::optional<std::string>& id) {
  selectFirst(id, false);
  return selectedId_;
}

// The direction is stored before the layout because dropsUp reads it; a list that is already open
// moves at once.
int32_t FlxUIDropDownMenu::set_dropDirection(int32_t direction) {
  dropDirection = direction;
  updateButtonPositions();
  return direction;
}

double FlxUIDropDownMenu::rowHeight() const { return header->background->get_height(); }
double FlxUIDropDownMenu::getPanelHeight() const { return double(list.size()) * rowHeight(); }

// In automatic mode with a game height of 720, a header at y 600 and six rows of 20 would end at
// 600 + 20 + 120 = 740, so the list opens upward. A list ending exactly at 720 still opens
// downward.
bool FlxUIDropDownMenu::dropsUp() const {
  if (dropDirection == Up) return true;
  if (dropDirection == Down) return false;
  return header->background->y + rowHeight() + getPanelHeight() > FlxG::height;
}

// An upward list starts a full panel height above the header, so its last row touches the header's
// top edge. With the header at y 100 and three rows of 20, the rows sit at 40, 60 and 80; downward
// they sit at 120, 140 and 160.
void FlxUIDropDownMenu::updateButtonPositions() {
  const double h = rowHeight();
  const FlxSprite& back = *header->background;
  double y_ = back.y + (dropsUp() ? -getPanelHeight() : h);
  dropPanel->setPosition(back.x, y_);
  for (const Ref<FlxButton>& row : list) {
    row->setPosition(back.x, y_);
    y_ += h;
  }
}

double FlxUIDropDownMenu::set_x(double value) {
  FlxTypedSpriteGroup::set_x(value);
  // The layout dereferences the panel, so a move made without one moves just the group.
  if (dropPanel) updateButtonPositions();
  return x;
}

double FlxUIDropDownMenu::set_y(double value) {
  FlxTypedSpriteGroup::set_y(value);
  if (dropPanel) updateButtonPositions();
  return y;
}

// Rows are made inactive as well as invisible, which is what update checks before passing a frame
// to them. uiControlCallback runs on each call, even if the state was already the requested one.
void FlxUIDropDownMenu::showList(bool show) {
  dropPanel->visible = show;
  for (const Ref<FlxButton>& row : list) {
    row->visible = show;
    row->active = show;
  }
  if (uiControlCallback) FlxUI::guard(name, [&] { uiControlCallback->call(std::array{Dynamic(show)}); });
}

bool FlxUIDropDownMenu::mouseOver() const {
  if (!FlxG::mouse) return false;
  FlxCamera* camera = getDefaultCamera();
  if (FlxG::mouse->overlaps(header->background.get(), camera)) return true;
  // The panel is as large as all rows together, so one test covers them.
  return isOpen() && FlxG::mouse->overlaps(dropPanel.get(), camera);
}

void FlxUIDropDownMenu::checkClickOff() {
  if (!isOpen()) return;
  if (FlxG::mouse && FlxG::mouse->get_justPressed() && !mouseOver()) showList(false);
}

// Selection and closing come first, so the callback sees the menu in its final state. The id is a
// copy, which keeps it valid if the callback replaces the rows. Clicking the row already chosen
// reports it again.
void FlxUIDropDownMenu::onRowClicked(size_t index) {
  if (!isOpen() || index >= rows_.size()) return;
  select(index);
  showList(false);
  const std::string id = rows_[index].first;
  if (callback) FlxUI::guard(name, [&] { callback->call(std::array{Dynamic(id)}); });
}

// A press that opens the list also reaches checkClickOff in the same frame; it stays open because
// mouseOver counts the header as inside.
void FlxUIDropDownMenu::update(double elapsed) {
  FlxTypedSpriteGroup::update(elapsed);
  if (visible && FlxG::mouse && FlxG::mouse->get_justPressed() &&
      FlxG::mouse->overlaps(header->background.get(), getDefaultCamera()))
    showList(!isOpen());
  if (!isOpen()) return checkClickOff();
  for (const Ref<FlxButton>& row : list) {
    // A row handling its click closes the list during this loop, which makes the rows after it
    // inactive.
    if (!row->active) continue;
    // Scroll factor and cameras are copied before the row updates, so its pointer test matches the
    // place where it is drawn.
    row->scrollFactor->copyFrom(scrollFactor);
    row->set_cameras(getCameras());
    row->update(elapsed);
  }
  checkClickOff();
}

void FlxUIDropDownMenu::drawPart(FlxSprite* sprite) {
  if (!sprite || !sprite->visible) return;
  sprite->scrollFactor->copyFrom(scrollFactor);
  sprite->set_cameras(getCameras());
  sprite->draw();
}

// The panel is drawn after the header and before the rows, so the rows appear on top of it.
void FlxUIDropDownMenu::draw() {
  FlxTypedSpriteGroup::draw();
  if (!isOpen()) return;
  drawPart(dropPanel.get());
  for (const Ref<FlxButton>& row : list) drawPart(row.get());
}

// For labels "a", "b" the ids are "0", "1" with useIndexID and "a", "b" without. Index ids stay
// distinct even when labels repeat.
Ref<runtime::Array> FlxUIDropDownMenu::makeStrIdLabelArray(const std::vector<std::string>& labels, bool useIndexID) {
  auto out = runtime::make<runtime::Array>();
  for (size_t i = 0; i < labels.size(); ++i)
    out->items.emplace_back(runtime::make<StrNameLabel>(useIndexID ? std::to_string(i) : labels[i], labels[i]));
  return out;
}

namespace {
// The registration takes addresses, which enumerators do not have, so their values are copied into
// variables.
int32_t kAutomatic = FlxUIDropDownMenu::Automatic, kDown = FlxUIDropDownMenu::Down, kUp = FlxUIDropDownMenu::Up;
}  // namespace

RUNTIME_REGISTER() {
  using T = FlxUIDropDownMenu;
  const Dynamic none;
  runtime::ClassBuilder<T>("flixel.addons.ui.FlxUIDropDownMenu", "flixel.group.FlxTypedSpriteGroup")
      .constructor<double, double, Ref<runtime::Array>, Ref<runtime::Function>, Ref<FlxUIDropDownHeader>,
                   Ref<FlxSprite>, Ref<runtime::Array>, Ref<runtime::Function>>(
          {Dynamic(0), Dynamic(0), none, none, none, none, none, none})
      .staticField("AUTOMATIC", &kAutomatic)
      .staticField("DOWN", &kDown)
      .staticField("UP", &kUp)
      .field("header", &T::header)
      .field("dropPanel", &T::dropPanel)
      .field("list", &T::list)
      .field("callback", &T::callback)
      .field("name", &T::name)
      .field("params", &T::params)
      .property("dropDirection", &T::get_dropDirection, &T::set_dropDirection)
      .property("selectedLabel", &T::get_selectedLabel, &T::set_selectedLabel)
      .property("selectedId", &T::get_selectedId, &T::set_selectedId)
      .method("setData", &T::setData)
      .method("showList", &T::showList)
      .method("checkClickOff", &T::checkClickOff)
      .method("updateButtonPositions", &T::updateButtonPositions)
      .method("getPanelHeight", &T::getPanelHeight)
      .method("dropsUp", &T::dropsUp)
      .staticMethod("makeStrIdLabelArray", &T::makeStrIdLabelArray, {Dynamic(false)});
}

}  // namespace flixel::addons::ui
