#pragma once
// The editor hub: the seven content editors by name, and a bar at the
// bottom choosing the mod folder the editors search first. Editors leave
// for a new hub; scripts and the debug keys reach it by its class name.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tempra/backend/MusicBeatState.h"

namespace flixel::group {
class FlxTypedGroup;
}
namespace flixel::text {
class FlxText;
}

namespace tempra::states::editors {

class MasterEditorMenu : public backend::MusicBeatState {
  RUNTIME_OBJECT(MasterEditorMenu)
 public:
  void construct();
  void create() override;
  void update(double elapsed) override;

  void changeSelection(int32_t change = 0);
  // Also makes the chosen folder the current mod folder.
  void changeDirectory(int32_t change = 0);

  // An editor's way out: a new hub, with the menu music.
  static void leaveEditor();
  // Escape pressed this frame leaves that way; whether it did.
  static bool leaveOnEscape();

  std::vector<std::string> options;
  runtime::Ref<flixel::group::FlxTypedGroup> grpTexts;
  // Entry 0 stands for no mod folder.
  std::vector<std::optional<std::string>> directories;
  int32_t curSelected = 0;
  int32_t curDirectory = 0;
  runtime::Ref<flixel::text::FlxText> directoryTxt;

 private:
  void addRows();
  void addBar();
  void openSelected();
  void highlightRows();
};

}  // namespace tempra::states::editors
