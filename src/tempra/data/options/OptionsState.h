#pragma once
// The options screen, drawn as a phone: five buttons on its left half lead
// to the offset calibration screen, the key bindings and the gameplay,
// graphics and misc categories; the right half makes way for the category
// overlays. Back leads to the title, or back into the song when the screen
// was entered from a pause menu. The preferences are saved on opening and
// whenever an overlay closes.

#include <cstdint>
#include <string>

#include "flixel/FlxSprite.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/text/FlxText.h"
#include "runtime/Array.h"
#include "tempra/backend/MusicBeatState.h"

namespace tempra::data::options {

class OptionsState : public backend::MusicBeatState {
  RUNTIME_OBJECT(OptionsState)
 public:
  void construct();
  void create() override;
  void update(double elapsed) override;
  void closeSubState() override;

  void changeSel(int32_t change = 0, double volume = 1);
  void doItBruh();

  std::string ext = "menu/options/";
  runtime::Ref<flixel::group::FlxTypedGroup> opts;
  int32_t boundaries = 0;
  int32_t curSel = 0;
  runtime::Ref<flixel::text::FlxText> boiText;
  runtime::Ref<flixel::text::FlxText> boiText2;
  runtime::Ref<flixel::FlxSprite> boiImage;
  // Entries [x, y, label]; the index is the button's and its label's ID.
  runtime::Ref<runtime::Array> buttons;

  // Whether the screen was entered from a song's pause menu (and so leads
  // back into the song) rather than from the title menu.
  static inline bool onPlayState = false;

 private:
  void addButton(size_t i);
  void leave();
  // The three pieces of the right half, shown or cleared together.
  void showRightHalf(bool shown);
};

}  // namespace tempra::data::options
