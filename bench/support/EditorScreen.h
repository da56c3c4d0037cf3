#pragma once
// A game on the offscreen stage whose first screen is the editor a benchmark
// measures, stepped frame by frame on a made-up clock and fed keys through
// the stage's own events, over the built content.

#include <cstdint>

#include "support/BuiltContent.h"
#include "flixel/FlxGame.h"
#include "flixel/FlxState.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "platform/app/Stage.h"
#include "platform/input/Event.h"
#include "platform/input/KeyboardEvent.h"
#include "tempra/backend/DOVGame.h"
#include "tempra/backend/PlayerSettings.h"

struct EditorScreen {
  runtime::Ref<tempra::backend::DOVGame> game;
  int32_t now = 1000;

  void open(flixel::FlxGame::InitialState first) {
    benchsupport::startOnBuiltContent();
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    game = runtime::make<tempra::backend::DOVGame>(1280, 720, first, 60, 60, true, false);
    game->getTimer = [this] { return now; };
    tempra::backend::PlayerSettings::init();
    game->addToStage();
    frames(2);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      now += 17;
      platform::input::Event event;
      platform::app::Stage::current().enterFrame.dispatch(event);
    }
  }
  // Down for one frame, up for the next.
  void key(int code) {
    platform::input::KeyboardEvent e;
    e.keyCode = code;
    platform::app::Stage::current().keyDown.dispatch(e);
    frames(1);
    platform::app::Stage::current().keyUp.dispatch(e);
    frames(1);
  }
  template <class S>
  S* at() const {
    return dynamic_cast<S*>(game->_state.get());
  }
  ~EditorScreen() {
    if (game && game->_state) game->_state->destroy();
  }
};
