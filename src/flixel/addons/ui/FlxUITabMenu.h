#pragma once
// A panel with a row of tabs above it; each tab shows the group (FlxUI)
// whose name is the tab's name. Tabs are given as objects with `name` and
// `label`; stretched tabs share the panel's width. The tint (`color`)
// applies to the panel and the tabs, not to the widgets on them; scroll
// factor and cameras reach every group.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flixel/addons/ui/FlxUI.h"
#include "flixel/group/FlxSpriteGroup.h"
#include "flixel/ui/FlxButton.h"
#include "runtime/Array.h"

namespace flixel::addons::ui {

class FlxUITabMenu : public group::FlxTypedSpriteGroup {
  RUNTIME_OBJECT(FlxUITabMenu)
 public:
  static constexpr int32_t TAB_HEIGHT = 20;
  static constexpr int32_t TAB_WIDTH = 80;

  void construct(runtime::Ref<FlxSprite> back = nullptr, runtime::Ref<runtime::Array> tabs = nullptr,
                 bool stretchTabs = false);
  void destroy() override;

  // The panel below the tabs becomes w x h; stretched tabs follow.
  void resize(double w, double h);
  void addGroup(FlxUI* group);
  FlxUI* getTabGroup(const std::string& name) const;
  void showTabId(const std::string& name);

  int32_t get_selected_tab() const { return selected_; }
  int32_t set_selected_tab(int32_t index);
  std::string get_selected_tab_id() const;
  std::string set_selected_tab_id(const std::string& name);

  uint32_t set_color(uint32_t value) override;
  bool set_visible(bool value) override;
  bool set_exists(bool value) override;
  bool set_active(bool value) override;
  double get_width() const override { return panelWidth_; }
  double get_height() const override { return panelHeight_ + TAB_HEIGHT; }

  runtime::Ref<FlxSprite> back;
  std::vector<runtime::Ref<flixel::ui::FlxButton>> tabs;
  std::vector<runtime::Ref<FlxUI>> groups;
  std::vector<std::string> tabNames;
  bool stretchTabs = false;

 private:
  void layoutTabs();
  void skinTab(size_t index);
  void applySelection();
  int32_t selected_ = 0;
  double panelWidth_ = 200;
  double panelHeight_ = 200;
  uint32_t tint_ = 0xFFFFFFFF;
};

}  // namespace flixel::addons::ui
