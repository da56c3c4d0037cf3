// The game makes the volume tray, hands it to the sound front end and moves
// it on every frame event.

#include <gtest/gtest.h>

#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "flixel/GameProbe.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/system/ui/FlxSoundTray.h"
#include "flixel/util/FlxSave.h"

namespace {

using flixel::FlxG;

TEST(FlxGameSoundTray, TheGameAttachesItsTrayAndRunsItEveryFrame) {
  probe::Game g(probe::initial<probe::ProbeState>());
  flixel::system::ui::FlxSoundTray* tray = g.game->soundTray.get();
  ASSERT_NE(tray, nullptr);
  EXPECT_EQ(tray->parent(), g.game.get());
  EXPECT_EQ(FlxG::sound->get_soundTray(), tray);
  // An unbound slot: hiding stores nothing anywhere.
  tray->save = runtime::make<flixel::util::FlxSave>();
  tray->silent = true;

  const double volume = FlxG::sound->volume;
  FlxG::sound->changeVolume(-0.1);
  EXPECT_TRUE(tray->active);
  EXPECT_TRUE(tray->visible);
  g.frames(60, 17);  // the tray waits its second on the screen
  EXPECT_TRUE(tray->active);
  g.frames(120, 17);
  EXPECT_FALSE(tray->active) << "the frame events moved the tray out of view";
  FlxG::sound->set_volume(volume);
}

}  // namespace
