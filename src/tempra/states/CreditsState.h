#pragma once
// The credits list: group titles and person rows from the credits files of
// the mod folders and the mod root ("data/credits.txt"), then the program's
// own table. A person row shows its icon beside its name, its description
// in a box at the bottom, fades the background to its colour and opens its
// link on Confirm. Scripts create it by name; Back leads to the title.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tempra/backend/MusicBeatState.h"

namespace flixel {
class FlxSprite;
}
namespace flixel::group {
class FlxTypedGroup;
}
namespace flixel::text {
class FlxText;
}
namespace flixel::tweens {
class FlxTween;
}
namespace tempra::objects {
class AttachedSprite;
}

namespace tempra::states {

class CreditsState : public backend::MusicBeatState {
  RUNTIME_OBJECT(CreditsState)
 public:
  // Fields by index: name, icon key, description, link, colour and, for a
  // row from a mod folder, that folder. Fewer than two make a title row.
  using Entry = std::vector<std::string>;

  // The entries of one credits file, its blank separator row last. `folder`
  // is the mod folder the file belongs to, "" for the mod root.
  static std::vector<Entry> parseCredits(const std::string& text, const std::string& folder);
  // The program's own rows: 6 titles, 24 person rows and 5 blank rows.
  static const std::vector<Entry>& builtInCredits();
  // A row's colour, 0 when it has none or it does not parse.
  static uint32_t entryColor(const Entry& entry);

  void construct();
  void create() override;
  void update(double elapsed) override;

  // Reads one folder's credits file once; null or blank is the mod root.
  void pushModCreditsToList(const std::optional<std::string>& folder);
  // True for a title row, and for an index no row has.
  bool unselectableCheck(int32_t index) const;
  void changeSelection(int32_t change = 0);

  int32_t curSelected = -1;
  runtime::Ref<flixel::group::FlxTypedGroup> grpOptions;
  std::vector<runtime::Ref<objects::AttachedSprite>> iconArray;
  std::vector<Entry> creditsStuff;
  runtime::Ref<flixel::FlxSprite> bg;
  runtime::Ref<flixel::text::FlxText> descText;
  int32_t intendedColor = 0;
  runtime::Ref<flixel::tweens::FlxTween> colorTween;
  runtime::Ref<objects::AttachedSprite> descBox;
  double offsetThing = -75;
  bool quitting = false;
  double holdTime = 0;
  runtime::Ref<flixel::tweens::FlxTween> moveTween;
  std::vector<std::string> modsAdded;

 private:
  void readModsList();
  // `mods`: the mod folders there are, the only ones a row's icon may name.
  void addRow(int32_t index, const std::vector<std::string>& mods);
  void moveRows(double elapsed);
  void handleInput(double elapsed);
};

}  // namespace tempra::states
