#pragma once
// The text pause menu, which scripts open over the gameplay state: bold
// rows to resume, restart, change the difficulty, open the options or
// leave, and in charting mode rows to leave charting, skip to a time,
// toggle botplay and practice, and end the song; song information in the
// top right corner. A menu script named "PauseSubState" may extend it or,
// with `customMenu`, take the screen over.

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/Array.h"
#include "tempra/backend/MusicBeatSubstate.h"

namespace flixel::group {
class FlxTypedGroup;
}
namespace flixel::sound {
class FlxSound;
}
namespace flixel::text {
class FlxText;
}
namespace tempra::objects {
class Alphabet;
}

namespace tempra::states::substates {

class PauseSubState : public backend::MusicBeatSubstate {
  RUNTIME_OBJECT(PauseSubState)
 public:
  PauseSubState();
  ~PauseSubState() override;
  void construct();
  void create() override;
  void update(double elapsed) override;
  void destroy() override;

  void regenMenu();
  void changeSelection(int32_t change = 0);
  void restartSong(bool skipTransition = false);
  void updateSkipTimeText();
  void updateSkipTextStuff();
  void deleteSkipTimeText();

  runtime::Ref<flixel::group::FlxTypedGroup> grpMenuShit;
  // The list shown now: `menuItemsOG` or `difficultyChoices`, by reference.
  runtime::Ref<runtime::Array> menuItems;
  runtime::Ref<runtime::Array> menuItemsOG;
  runtime::Ref<runtime::Array> difficultyChoices;
  int32_t curSelected = 0;
  runtime::Ref<flixel::sound::FlxSound> pauseMusic;
  runtime::Ref<flixel::text::FlxText> practiceText;
  runtime::Ref<flixel::text::FlxText> skipTimeText;
  runtime::Ref<objects::Alphabet> skipTimeTracker;
  // Milliseconds.
  double curTime = 0;
  // Seconds left or right has been held on the skip-time row.
  double holdTime = 0;

  // The music to play instead of the preference; the song clears it.
  static std::optional<std::string> songName;

 private:
  bool customMenu() const;
  void loadMusic();
  void makeInformation();
  // The action of an entry of the main list.
  void choose(const std::string& entry);
  void chooseDifficulty(const std::string& entry);
  void skipTime(double elapsed);
  std::string entryAt(int32_t index) const;
  // What the pause music loaded, for the options screen to carry on.
  runtime::Dynamic musicAsset_;
};

}  // namespace tempra::states::substates
