#pragma once
// The overlay that rebinds the keyboard keys of the game's controls: a row
// per control under its group's header, its first and second key beside
// it, and a last row that restores the built-in bindings. Every change goes
// into `ClientPrefs.keyBinds` at once; leaving applies them to the
// controls. The row and column last used are kept for the next opening.

#include <cstdint>
#include <string>
#include <vector>

#include "flixel/group/FlxTypedGroup.h"
#include "tempra/backend/MusicBeatSubstate.h"
#include "tempra/data/options/AttachedControlText.h"

namespace tempra::data::options {

class ControlsSubState : public backend::MusicBeatSubstate {
  RUNTIME_OBJECT(ControlsSubState)
 public:
  void construct();
  void update(double elapsed) override;

  // True for a header or spacer; the reset row answers `forResetRow`.
  bool unselectableCheck(int32_t row, bool forResetRow = false) const;
  void changeSelection(int32_t step = 0);
  void changeAlt();
  // The selected binding's place in `grpInputs` and `grpInputsAlt`.
  int32_t getInputTextNum() const;
  void addBindTexts(ControlText* rowText, int32_t row);
  void reloadKeys();
  void bindTextToPhone(flixel::FlxSprite* text);

  // A row is [label] (a header or a spacer) or [label, control].
  std::vector<std::vector<std::string>> optionShit = {{"NOTES"},
                                                      {"Left", "note_left"},
                                                      {"Down", "note_down"},
                                                      {"Up", "note_up"},
                                                      {"Right", "note_right"},
                                                      {""},
                                                      {"UI"},
                                                      {"Left", "ui_left"},
                                                      {"Down", "ui_down"},
                                                      {"Up", "ui_up"},
                                                      {"Right", "ui_right"},
                                                      {""},
                                                      {"Reset", "reset"},
                                                      {"Accept", "accept"},
                                                      {"Back", "back"},
                                                      {"Pause", "pause"},
                                                      {""},
                                                      {"VOLUME"},
                                                      {"Mute", "volume_mute"},
                                                      {"Up", "volume_up"},
                                                      {"Down", "volume_down"},
                                                      {""},
                                                      {"DEBUG"},
                                                      {"Key 1", "debug_1"},
                                                      {"Key 2", "debug_2"}};
  runtime::Ref<flixel::group::FlxTypedGroup> grpOptions;
  std::vector<runtime::Ref<AttachedControlText>> grpInputs;
  std::vector<runtime::Ref<AttachedControlText>> grpInputsAlt;
  bool rebindingKey = false;
  int32_t nextAccept = 5;
  double bindingTime = 0;
  double topBound = 80;
  double bottomBound = 643;

  static int32_t curSelected;
  static bool curAlt;
  static std::string defaultKey;

 private:
  ControlText* rowText(size_t row) const;
  // The selected row's control name; empty on the reset row.
  std::string selectedControl() const;
  void browse();
  void waitForKey(double elapsed);
  void bindKey(int32_t key);
  void startBinding();
  void resetToDefaults();
  // Dims every key text, then lights the selected row and its key in the
  // active column.
  void highlight();
  // The active column's key text of the selected row; null on the reset row.
  AttachedControlText* activeKeyText() const;
};

}  // namespace tempra::data::options
