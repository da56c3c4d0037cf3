/*
 * Shows a centred notice on black, waits for accept or back, then fades the text and switches to
 * the title. The static leftState is the latch between input and exit: the first key press sets
 * it, which closes the input branch while the tween runs. The state switch happens in the tween's
 * completion function, not in update itself.
 */
#include "tempra/states/OutdatedState.h"

#include "Main.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "tempra/Paths.h"
#include "tempra/data/Controls.h"
#include "tempra/states/TitleState.h"
#include "tempra/utils/CoolUtil.h"

namespace tempra::states {

using flixel::FlxG;
using runtime::Dynamic;

bool OutdatedState::leftState = false;
std::string OutdatedState::releasesPage = "https://releases.marlo-engine.example/";

std::string OutdatedState::message(const std::string& version, const std::string& newest) {
  const std::string lineBreak = "\n\r\n\t\t\t";
  return "Sup bro, looks like you're running an   " + lineBreak + "outdated version of Marlo Engine (" + version +
         ")," + lineBreak + "please update to " + newest + "!" + lineBreak + "Press ESCAPE to proceed anyway." +
         lineBreak + lineBreak + "Thank you for using the Engine!";
}

void OutdatedState::create() {
  MusicBeatState::create();
  auto black = runtime::make<flixel::FlxSprite>();
  black->makeGraphic(FlxG::width, FlxG::height, 0xFF000000);
  // Added before the text, so it is drawn behind it.
  add(black.get());
  warnText = runtime::make<flixel::text::FlxText>(0, 0, FlxG::width, message(Main::MARLO_VERSION, TitleState::updateVersion),
                                                  32);
  warnText->setFormat(std::string("VCR OSD Mono"), 32, 0xFFFFFFFF, std::string("center"));
  // The height depends on font and size, so this must follow setFormat. On a 720-high screen a
  // 200-high text gets y = 260. Horizontally, the full-width field and the "center" alignment do
  // the work.
  warnText->y = (FlxG::height - warnText->get_height()) * 0.5;
  add(warnText.get());
}

void OutdatedState::update(double elapsed) {
  data::Controls* controls = get_controls();
  // Once leftState is set, later frames skip this block; otherwise further presses during the fade
  // would start more tweens and state switches.
  if (!leftState && controls) {
    // Marks a press in this very frame, whereas leftState stays set afterwards. Accept is tested
    // first, so it wins when both keys arrive together.
    bool left = false;
    if (controls->get_ACCEPT()) {
      leftState = left = true;
      utils::CoolUtil::browserLoad(releasesPage);
    } else if (controls->get_BACK()) {
      leftState = left = true;
    }
    if (left) {
      if (FlxG::sound) FlxG::sound->play(Dynamic(Paths::sound("cancelMenu")));
      // Switching only on completion lets the one-second fade finish on screen. The function
      // captures nothing, so it does not depend on this state's lifetime.
      auto onComplete = runtime::makeFunction([](runtime::Args) {
        FlxG::switchState(flixel::util::typeLimit::NextState::of<TitleState>());
        return Dynamic();
      });
      flixel::tweens::FlxTween::tween(Dynamic(warnText), Dynamic(runtime::makeAnon({{"alpha", Dynamic(0)}})), 1,
                                      Dynamic(runtime::makeAnon({{"onComplete", Dynamic(onComplete)}})));
    }
  }
  // Runs on every frame, including during the fade, so the base state keeps updating after input
  // is closed.
  MusicBeatState::update(elapsed);
}

RUNTIME_REGISTER() {
  using T = OutdatedState;
  // Scripts can read and set leftState through this binding; message and releasesPage are not
  // registered and stay on the C++ side.
  runtime::ClassBuilder<T>("tempra.states.OutdatedState", "tempra.backend.MusicBeatState")
      .constructor<>()
      .field("warnText", &T::warnText)
      .staticField("leftState", &T::leftState)
      .method("create", &T::create)
      .method("update", &T::update);
}

}  // namespace tempra::states
