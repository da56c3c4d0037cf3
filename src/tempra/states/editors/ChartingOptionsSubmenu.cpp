/*
 * Builds the menu's rows from a list of strings and turns the chosen string into an action on
 * ChartingState. construct fills the list and makes one row per string in the same order,
 * changeSelection moves the highlight over both, and update feeds key presses to it and hands the
 * selected string to choose. The menu keeps no position of its own: the time comes from the
 * playing music and the remembered start time lives in a static of ChartingState.
 */
#include "tempra/states/editors/ChartingOptionsSubmenu.h"

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/input/FlxBaseKeyList.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "flixel/util/typeLimit/NextState.h"
#include "runtime/Bind.h"
#include "runtime/Function.h"
#include "runtime/Registry.h"
#include "runtime/Trace.h"
#include "tempra/Paths.h"
#include "tempra/data/Controls.h"
#include "tempra/objects/Alphabet.h"
#include "tempra/states/TitleState.h"
#include "tempra/states/editors/ChartingState.h"

namespace tempra::states::editors {

using flixel::FlxG;
using runtime::Dynamic;

void ChartingOptionsSubmenu::construct() {
  curSelected = 0;
  canexit = false;
  // choose compares these exact strings, so a label changed here must change there as well, or its
  // row does nothing.
  menuItems = {"Resume",         "Play from beginning",  "Play from here",
               "Set start time", "Play from start time", "Exit to main menu"};
  MusicBeatSubstate::construct();
  auto backdrop = runtime::make<flixel::FlxSprite>();
  backdrop->makeGraphic(1280, 720, 0xFF000000);
  backdrop->scrollFactor->set(0, 0);
  backdrop->set_alpha(0.6);
  add(backdrop.get());
  grpMenuShit = runtime::make<flixel::group::FlxTypedGroup>();
  add(grpMenuShit.get());
  for (size_t i = 0; i < menuItems.size(); ++i) {
    auto row = runtime::make<objects::Alphabet>(0, 70.0 * double(i), menuItems[i], true, false);
    row->isMenuItem = true;
    row->targetY = double(i);
    row->scrollFactor->set(0, 0);
    grpMenuShit->add(row.get());
  }
  // The Escape that opened the menu must not close it at once.
  runtime::WeakRef<ChartingOptionsSubmenu> self(this);
  runtime::make<flixel::util::FlxTimer>()->start(0.05, runtime::makeFunction([self](runtime::Args) {
                                                   if (ChartingOptionsSubmenu* menu = self.get())
                                                     menu->canexit = true;
                                                   return Dynamic();
                                                 }));
  // A change of 0 moves nothing but sets the rows' opacity for the first time, so it has to come
  // after the rows are in the group.
  changeSelection();
}

// Overshooting lands on the far end instead of carrying the remainder: with six rows, -1 becomes 5
// and 6 becomes 0, but so does 7. menuItems must not be empty, as the trace at the end indexes it.
void ChartingOptionsSubmenu::changeSelection(int32_t change) {
  curSelected += change;
  if (FlxG::sound) FlxG::sound->play(Dynamic(Paths::sound("scrollMenu")), 0.4);
  const int32_t count = int32_t(menuItems.size());
  if (curSelected < 0) curSelected = count - 1;
  if (curSelected >= count) curSelected = 0;
  int32_t i = 0;
  for (const auto& member : grpMenuShit->members) {
    if (auto* row = dynamic_cast<objects::Alphabet*>(member.get())) {
      // The distance from the selected row: with row 2 selected the six rows get -2, -1, 0, 1, 2
      // and 3, and the one at exactly 0 is drawn opaque.
      row->targetY = double(i - curSelected);
      row->set_alpha(row->targetY == 0 ? 1 : 0.6);
    }
    ++i;
  }
  RUNTIME_TRACE(Dynamic(menuItems[size_t(curSelected)]));
}

void ChartingOptionsSubmenu::update(double elapsed) {
  MusicBeatSubstate::update(elapsed);
  if (FlxG::keys && FlxG::keys->justPressed->check(flixel::input::keyboard::FlxKey::ESCAPE) && canexit)
    close();
  data::Controls* controls = get_controls();
  if (!controls) return;
  if (controls->get_UI_UP_P()) changeSelection(-1);
  if (controls->get_UI_DOWN_P()) changeSelection(1);
  // Read after the two moves, so a move and an accept in the same frame choose the row just moved
  // to.
  if (controls->get_ACCEPT()) choose(menuItems[size_t(curSelected)]);
}

void ChartingOptionsSubmenu::choose(const std::string& item) {
  // Without music the position counts as 0, so "Play from here" then starts at the beginning. "Set
  // start time" leaves the menu open, and a string that matches no branch does nothing.
  flixel::sound::FlxSound* music = FlxG::sound ? FlxG::sound->music.get() : nullptr;
  const double now = music ? music->get_time() : 0;
  if (item == "Resume") {
    close();
  } else if (item == "Play from beginning") {
    ChartingState::enterSong();
  } else if (item == "Play from here") {
    ChartingState::playSongFromTimestamp(now);
  } else if (item == "Set start time") {
    ChartingState::startTime = now;
  } else if (item == "Play from start time") {
    ChartingState::playSongFromTimestamp(ChartingState::startTime);
  } else if (item == "Exit to main menu") {
    FlxG::switchState(flixel::util::typeLimit::NextState::of<TitleState>());
  }
}

// Each call makes a new menu, so the selection and the Escape delay start over, while a start time
// set earlier is kept by the static.
void ChartingState::openOptions() { openSubState(runtime::make<ChartingOptionsSubmenu>().get()); }

RUNTIME_REGISTER() {
  using M = ChartingOptionsSubmenu;
  runtime::ClassBuilder<M>("tempra.states.editors.ChartingOptionsSubmenu", "tempra.backend.MusicBeatSubstate")
      .constructor<>()
      .field("grpMenuShit", &M::grpMenuShit)
      .field("menuItems", &M::menuItems)
      .field("curSelected", &M::curSelected)
      .field("canexit", &M::canexit)
      .method("changeSelection", &M::changeSelection)
      .method("update", &M::update);
}

}  // namespace tempra::states::editors
