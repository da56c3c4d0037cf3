#pragma once
// A drop-down list: a header showing the chosen label, and a list of row
// buttons under a panel, shown while open. A press on the header opens or
// closes the list, a click on a row chooses it (the callback receives its
// id), a press anywhere else closes it. The rows are the widget's own, not
// group members: a closed list costs nothing, and the rows are drawn after
// the header with the widget's cameras and scroll factor.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flixel/addons/ui/FlxUIDropDownHeader.h"
#include "flixel/group/FlxSpriteGroup.h"
#include "flixel/ui/FlxButton.h"
#include "runtime/Array.h"
#include "runtime/Function.h"

namespace flixel::addons::ui {

class FlxUIDropDownMenu : public group::FlxTypedSpriteGroup {
  RUNTIME_OBJECT(FlxUIDropDownMenu)
 public:
  // Where the list opens; automatic opens upward when it would leave the
  // bottom of the game area.
  enum DropDirection : int32_t { Automatic = 0, Down = 1, Up = 2 };

  void construct(double x = 0, double y = 0, runtime::Ref<runtime::Array> dataList = nullptr,
                 runtime::Ref<runtime::Function> callback = nullptr,
                 runtime::Ref<FlxUIDropDownHeader> header = nullptr, runtime::Ref<FlxSprite> dropPanel = nullptr,
                 runtime::Ref<runtime::Array> buttonList = nullptr,
                 runtime::Ref<runtime::Function> uiControlCallback = nullptr);
  void destroy() override;
  void update(double elapsed) override;
  void draw() override;
  double set_x(double value) override;
  double set_y(double value) override;

  virtual void updateButtonPositions();
  // Each frame: closes the list on a press outside the widget.
  virtual void checkClickOff();
  virtual void showList(bool show);
  bool dropsUp() const;
  double getPanelHeight() const;
  double rowHeight() const;
  bool isOpen() const { return dropPanel && dropPanel->visible; }
  // Whether the mouse is over the header or the open list, on the
  // widget's default camera.
  bool mouseOver() const;

  // Replaces the rows (StrNameLabel items); the chosen label stays when a
  // row still has it, else the first row is chosen.
  void setData(runtime::Ref<runtime::Array> dataList);
  std::optional<std::string> get_selectedLabel() const { return selectedLabel_; }
  // A label no row has keeps the current row.
  std::optional<std::string> set_selectedLabel(const std::optional<std::string>& label);
  std::optional<std::string> get_selectedId() const { return selectedId_; }
  std::optional<std::string> set_selectedId(const std::optional<std::string>& id);
  int32_t get_dropDirection() const { return dropDirection; }
  int32_t set_dropDirection(int32_t direction);

  // Rows from labels; ids are the row indices as text when `useIndexID`,
  // else the labels.
  static runtime::Ref<runtime::Array> makeStrIdLabelArray(const std::vector<std::string>& labels,
                                                          bool useIndexID = false);

  runtime::Ref<FlxUIDropDownHeader> header;
  runtime::Ref<FlxSprite> dropPanel;
  std::vector<runtime::Ref<flixel::ui::FlxButton>> list;
  runtime::Ref<runtime::Function> callback;
  runtime::Ref<runtime::Function> uiControlCallback;
  std::string name;
  runtime::Ref<runtime::Array> params;
  int32_t dropDirection = Automatic;

 protected:
  void onRowClicked(size_t index);
  void drawPart(FlxSprite* sprite);

 private:
  void select(size_t index);
  // The first row whose label (or id) is `wanted`; none keeps the choice.
  void selectFirst(const std::optional<std::string>& wanted, bool byLabel);
  runtime::Ref<flixel::ui::FlxButton> makeRow(size_t index, const std::string& label);
  void resizePanel();
  std::vector<std::pair<std::string, std::string>> rows_;
  std::optional<std::string> selectedId_;
  std::optional<std::string> selectedLabel_;
};

}  // namespace flixel::addons::ui
