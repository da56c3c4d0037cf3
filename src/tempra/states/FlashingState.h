#pragma once
// The first-start screen: three yes/no settings and "Start Game", which
// saves them with the mark that the game has started once and returns to
// the title screen, shown directly at every later start.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "flixel/group/FlxTypedGroup.h"
#include "flixel/text/FlxText.h"
#include "runtime/Array.h"
#include "tempra/backend/MusicBeatState.h"

namespace tempra::states {

class FlashingState : public backend::MusicBeatState {
  RUNTIME_OBJECT(FlashingState)
 public:
  void construct();
  void create() override;
  void update(double elapsed) override;

  void changeSel(int32_t change = 0);
  // The first three rows into the preferences, with `startedUp`, saved.
  void saveOpts();
  // `optionShit` as the pairs scripts read.
  runtime::Dynamic optionRecords() const;

  int32_t curSel = 0;
  runtime::Ref<flixel::text::FlxText> warnText;
  runtime::Ref<flixel::text::FlxText> descText;
  // Says which save files were set aside unread; none when all read.
  runtime::Ref<flixel::text::FlxText> noticeText;
  runtime::Dynamic starFG;
  runtime::Dynamic starBG;
  // The value of each row, Bools (the fourth is not used).
  runtime::Ref<runtime::Array> enabled;
  int32_t goBackNum = 3;
  // Name and description of each row.
  std::vector<std::pair<std::string, std::string>> optionShit;
  runtime::Ref<flixel::group::FlxTypedGroup> menuItems;

  static bool leftState;

 private:
  bool isOn(int32_t row) const;
};

}  // namespace tempra::states
