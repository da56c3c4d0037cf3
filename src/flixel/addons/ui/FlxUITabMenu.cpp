/*
 * Builds one button per tab and keeps `tabs` and `tabNames` parallel, so that one index serves
 * both. A click, an index or a name all end in `set_selected_tab`, which reskins the buttons and
 * then lets `applySelection` decide which groups exist. Layout depends on the panel's size and the
 * number of tabs, so it runs once all tabs are made and again after a resize.
 */
#include "flixel/addons/ui/FlxUITabMenu.h"

#include <algorithm>

#include "flixel/addons/ui/FlxUIAssets.h"
#include "runtime/Bind.h"
#include "runtime/Reflect.h"

namespace flixel::addons::ui {

using flixel::ui::FlxButton;
using runtime::Dynamic;
using runtime::Ref;

namespace {

// A missing or unreadable field gives an empty string, so a malformed tab still gets its button
// and its place in `tabNames`.
std::string textOf(const Dynamic& item, const char* field) {
  try {
    const Dynamic v = runtime::Reflect::field(item, runtime::Symbol(field));
    return v.isNull() ? std::string() : v.toString();
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

void FlxUITabMenu::construct(Ref<FlxSprite> back_, Ref<runtime::Array> tabs_, bool stretchTabs_) {
  FlxTypedSpriteGroup::construct();
  stretchTabs = stretchTabs_;
  back = back_;
  if (!back) {
    back = runtime::make<FlxSprite>(0, TAB_HEIGHT);
    back->loadGraphic(Dynamic(FlxUIAssets::box(int32_t(panelWidth_), int32_t(panelHeight_), FlxUIAssets::PANEL)));
  } else {
    panelWidth_ = back->get_width();
    panelHeight_ = back->get_height();
  }
  add(back.get());
  Ref<FlxUITabMenu> self(this);
  const std::vector<Dynamic> items = tabs_ ? tabs_->items : std::vector<Dynamic>{};
  for (size_t i = 0; i < items.size(); ++i) {
    tabNames.push_back(textOf(items[i], "name"));
    // Each callback keeps its own copy of the index and a reference to the menu, which in turn
    // holds the button; `destroy` clears `tabs` to let go of its side.
    auto tab = runtime::make<FlxButton>(0, 0, textOf(items[i], "label"), runtime::makeFunction([self, i](runtime::Args) {
      self->set_selected_tab(int32_t(i));
      return Dynamic();
    }));
    tab->labelAlphas = {1, 1, 1, 0.5};
    tabs.push_back(tab);
    add(tab.get());
  }
  layoutTabs();
  applySelection();
}

void FlxUITabMenu::destroy() {
  FlxTypedSpriteGroup::destroy();
  back = nullptr;
  tabs.clear();
  groups.clear();
}

void FlxUITabMenu::skinTab(size_t index) {
  const bool chosen = int32_t(index) == selected_;
  // This must agree with the spacing in `layoutTabs`: three stretched tabs on a 200 px panel are
  // 66 px wide and start at 0, 66 and 132.
  const int32_t w = stretchTabs && !tabs.empty() ? int32_t(panelWidth_ / double(tabs.size())) : TAB_WIDTH;
  FlxButton& tab = *tabs[index];
  if (chosen) {
    FlxUIAssets::skinButton(tab, w, TAB_HEIGHT, FlxUIAssets::PANEL, FlxUIAssets::PANEL, FlxUIAssets::PANEL);
  } else {
    FlxUIAssets::skinButton(tab, w, TAB_HEIGHT, FlxUIAssets::TAB_IDLE, FlxUIAssets::FACE, FlxUIAssets::FACE_DOWN);
  }
  // The tint is put back after each reskin. The qualified call sets the sprite's colour alone, and
  // the label gets its own colour next.
  tab.FlxSprite::set_color(tint_);
  if (text::FlxText* t = tab.textLabel()) t->set_color(chosen ? FlxUIAssets::LABEL : FlxUIAssets::TEXT);
}

void FlxUITabMenu::layoutTabs() {
  const double w = stretchTabs && !tabs.empty() ? std::floor(panelWidth_ / double(tabs.size())) : TAB_WIDTH;
  for (size_t i = 0; i < tabs.size(); ++i) {
    skinTab(i);
    tabs[i]->setPosition(x + double(i) * w, y);
  }
}

void FlxUITabMenu::resize(double w, double h) {
  // At least 1 px each way, so the box drawn below never has an empty or negative size.
  panelWidth_ = std::max(w, 1.0);
  panelHeight_ = std::max(h, 1.0);
  back->loadGraphic(Dynamic(FlxUIAssets::box(int32_t(panelWidth_), int32_t(panelHeight_), FlxUIAssets::PANEL)));
  back->FlxSprite::set_color(tint_);
  back->setPosition(x, y + TAB_HEIGHT);
  layoutTabs();
}

void FlxUITabMenu::addGroup(FlxUI* group_) {
  if (!group_) return;
  // A group's y counts from the top of the panel, so it moves down by the tab row: 10 becomes 30.
  group_->set_y(group_->y + TAB_HEIGHT);
  add(group_);
  groups.emplace_back(group_);
  // A group added for a tab that is not selected must be hidden at once.
  applySelection();
}

FlxUI* FlxUITabMenu::getTabGroup(const std::string& name) const {
  for (const Ref<FlxUI>& g : groups)
    if (g->name == name) return g.get();
  return nullptr;
}

// Groups are matched by name, so several with the same name show together, and one that matches no
// tab stays hidden.
void FlxUITabMenu::applySelection() {
  const std::string shown = get_selected_tab_id();
  // Only the groups' own flags: their members keep theirs, so a closed
  // drop-down stays closed when its tab comes back.
  for (const Ref<FlxUI>& g : groups) g->exists = g->name == shown;
}

int32_t FlxUITabMenu::set_selected_tab(int32_t index) {
  if (tabs.empty()) return selected_ = 0;
  // Out-of-range indices go to the nearest tab: with three tabs, -1 selects 0 and 7 selects 2.
  selected_ = std::clamp(index, 0, int32_t(tabs.size()) - 1);
  for (size_t i = 0; i < tabs.size(); ++i) skinTab(i);
  applySelection();
  return selected_;
}

std::string FlxUITabMenu::get_selected_tab_id() const {
  return selected_ >= 0 && size_t(selected_) < tabNames.size() ? tabNames[size_t(selected_)] : std::string();
}

// An unknown name leaves the selection alone, and the result is the id actually selected. Among
// duplicate names the first tab wins.
std::string FlxUITabMenu::set_selected_tab_id(const std::string& name) {
  const auto it = std::find(tabNames.begin(), tabNames.end(), name);
  if (it != tabNames.end()) set_selected_tab(int32_t(it - tabNames.begin()));
  return get_selected_tab_id();
}

void FlxUITabMenu::showTabId(const std::string& name) { set_selected_tab_id(name); }

uint32_t FlxUITabMenu::set_color(uint32_t value) {
  tint_ = value;
  color = value;
  if (back) back->FlxSprite::set_color(value);
  for (const Ref<FlxButton>& tab : tabs) tab->FlxSprite::set_color(value);
  return value;
}

bool FlxUITabMenu::set_visible(bool value) {
  // Here and in the next two setters the selection is applied again afterwards, so whatever the
  // base setter does to the members, only the selected tab's groups exist.
  FlxTypedSpriteGroup::set_visible(value);
  applySelection();
  return value;
}

bool FlxUITabMenu::set_exists(bool value) {
  FlxTypedSpriteGroup::set_exists(value);
  applySelection();
  return value;
}

bool FlxUITabMenu::set_active(bool value) {
  FlxTypedSpriteGroup::set_active(value);
  applySelection();
  return value;
}

RUNTIME_REGISTER() {
  using T = FlxUITabMenu;
  const Dynamic none;
  runtime::ClassBuilder<T>("flixel.addons.ui.FlxUITabMenu", "flixel.group.FlxTypedSpriteGroup")
      .constructor<Ref<FlxSprite>, Ref<runtime::Array>, bool>({none, none, Dynamic(false)})
      .property("selected_tab", &T::get_selected_tab, &T::set_selected_tab)
      .property("selected_tab_id", &T::get_selected_tab_id, &T::set_selected_tab_id)
      .field("back", &T::back)
      .method("resize", &T::resize)
      .method("addGroup", &T::addGroup)
      .method("getTabGroup", &T::getTabGroup)
      .method("showTabId", &T::showTabId);
}

}  // namespace flixel::addons::ui
