#pragma once
// The game's first screen: a second of black, then one branding logo picked
// at random, a short squash-and-stretch entrance, a hold and a fade; then
// the screen named by `Main.startMeta.initialState`. SPACE or ENTER ends it
// early, but only once the logo exists.

#include <string>
#include <vector>

#include "flixel/FlxSprite.h"
#include "flixel/FlxState.h"
#include "flixel/util/FlxTimer.h"

class Splash : public flixel::FlxState {
  RUNTIME_OBJECT(Splash)
 public:
  static const std::string kBrandingFolder;

  void create() override;
  void update(double elapsed) override;
  void finish();
  void complete();

  // The PNG files of the branding folder, in the order the folder lists them.
  static std::vector<std::string> brandingNames();

  bool _cachedAutoPause = false;
  runtime::Ref<flixel::util::FlxTimer> spriteEvents;
  runtime::Ref<flixel::FlxSprite> logo;

 private:
  void showLogo();
  // A one-loop timer whose end runs `next` while the splash lives.
  runtime::Ref<flixel::util::FlxTimer> after(double seconds, void (Splash::*next)());
  void entranceWait();
  void entranceStretch();
  void entranceSquash();
  void entranceSettle();
  void hold();
  void fadeOut();
  runtime::Ref<runtime::Function> step(void (Splash::*next)());
};
