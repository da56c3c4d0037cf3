#pragma once
// The title screen, which doubles as the main menu; the screen every
// error report and start-up leads back to.
//
// One screen, two phases: the title (stars, the logo in the middle, "Press
// Enter to Start") and, after Enter, the menu (the logo up in the corner,
// five buttons slid in from the left). The statics keep the progress of the
// run, so a screen made later opens straight in the menu with the last
// selection. A first start (no "startedUp" saved) hands over to the
// first-start screen before anything is built.

#include <cstdint>
#include <string>
#include <vector>

#include "flixel/FlxSprite.h"
#include "flixel/addons/display/FlxBackdrop.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/text/FlxText.h"
#include "runtime/Dynamic.h"
#include "tempra/backend/MusicBeatState.h"
#include "tempra/objects/SnowEmitter.h"
#include "tempra/objects/shader/ColorSwap.h"

namespace tempra::states {

class TitleState : public backend::MusicBeatState {
  RUNTIME_OBJECT(TitleState)
 public:
  // One menu item: where its button stands, its atlas code and its label.
  struct Button {
    double x;
    double y;
    std::string code;
    std::string label;
  };

  void construct();
  void create() override;
  void update(double elapsed) override;
  void destroy() override;

  void startIntro();
  void skipIntro();
  void moveShitUp(double time = 1);
  void changeSel(int32_t change = 0, double volume = 1);
  void selectedOption();
  // Whether the save folders of the two earlier releases exist under the
  // user's application-data folder; once per run.
  static void checkPreviousVers();

  // `buttons` as the records scripts read.
  runtime::Dynamic buttonRecords() const;

  runtime::Ref<flixel::FlxSprite> trophy;
  runtime::Ref<flixel::FlxSprite> lg;
  runtime::Ref<flixel::text::FlxText> lt;
  runtime::Ref<flixel::FlxSprite> bg;
  runtime::Dynamic stars;
  runtime::Ref<flixel::FlxSprite> ct;
  runtime::Ref<objects::SnowEmitter> snowEmitter;
  runtime::Ref<flixel::addons::display::FlxBackdrop> starFG;
  runtime::Ref<flixel::addons::display::FlxBackdrop> starBG;
  bool hasSplash = false;
  runtime::Ref<flixel::group::FlxTypedGroup> opts;
  runtime::Ref<flixel::group::FlxTypedGroup> ott;
  runtime::Ref<objects::shader::ColorSwap> colorSwap;
  runtime::Ref<flixel::FlxSprite> pelok;
  bool canSelect = false;
  bool v2Check = true;
  int32_t boundaries = 4;
  std::vector<Button> buttons;
  std::vector<int32_t> lastKeysPressed;
  double keyTimer = 0;
  bool skippedIntro = false;
  bool increaseVolume = false;
  // The week label above the logo; not kept by name, but its place in the
  // scene matters.
  runtime::Ref<flixel::text::FlxText> weekLabel;

  static bool initialized;
  static bool alreadyBeenInMenu;
  static bool transitioning;
  static int32_t curSel;
  static bool PLAYED_V3;
  static bool PLAYED_V4;
  static bool checkPreviousVers_checked;
  static std::string updateVersion;

 private:
  void menuUpdate(double elapsed);
  void keySequence(double elapsed);
  void openMenu();
  void makeTrophy();
  void makeButtons();
};

}  // namespace tempra::states
