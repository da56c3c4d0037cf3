#pragma once
// The engine's global access point: the loop's settings and clocks, the game
// object and its current state, and the front ends every part of the engine
// reaches. Front ends marked "static" are made during static initialisation
// and are ready once `main` runs; the others are made by `init`, when the
// game object is built.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/Object.h"

namespace platform::display {
class DisplayObject;
}

namespace flixel::math {
class FlxRandom;
class FlxRect;
}  // namespace flixel::math

namespace flixel::system {
class FlxVersion;
}

namespace flixel::system::scaleModes {
class BaseScaleMode;
}

namespace flixel::system::frontEnds {
class AssetFrontEnd;
class BitmapFrontEnd;
class BitmapLogFrontEnd;
class CameraFrontEnd;
class ConsoleFrontEnd;
class DebuggerFrontEnd;
class InputFrontEnd;
class LogFrontEnd;
class PluginFrontEnd;
class SoundFrontEnd;
class SignalFrontEnd;
class VCRFrontEnd;
class WatchFrontEnd;
}  // namespace flixel::system::frontEnds

namespace flixel::input {
class FlxSwipe;
}
namespace flixel::input::keyboard {
class FlxKeyboard;
}
namespace flixel::input::mouse {
class FlxMouse;
}
namespace flixel::input::touch {
class FlxTouchManager;
}
namespace flixel::input::gamepad {
class FlxGamepadManager;
}

namespace flixel::util {
class FlxSave;
}

namespace flixel::util::typeLimit {
class NextState;
}

namespace flixel {

class FlxCamera;
class FlxGame;
class FlxState;
class FlxBasic;
class FlxObject;
class FlxSprite;

// How cameras draw: batched textured quads, or blitting into bitmaps.
enum class FlxRenderMethod { DRAW_TILES, BLITTING };

class FlxG : public runtime::Object {
  RUNTIME_OBJECT(FlxG)
 public:
  using NextState = util::typeLimit::NextState;

  // The loop's settings; `reset` restores them.
  static bool autoPause;
  static bool fixedTimestep;
  static double timeScale;
  static double animationTimeScale;
  static int32_t worldDivisions;
  static runtime::Ref<system::FlxVersion> VERSION;
  static FlxGame* game;
  static int32_t updateFramerate;
  static int32_t drawFramerate;
  static FlxRenderMethod renderMethod;
  static bool renderBlit;
  static bool renderTile;
  static double elapsed;
  static double maxElapsed;
  static int32_t width;
  static int32_t height;
  static runtime::Ref<system::scaleModes::BaseScaleMode> scaleMode;
  static runtime::Ref<math::FlxRect> worldBounds;
  static runtime::Ref<util::FlxSave> save;
  static runtime::Ref<math::FlxRandom> random;
  static int32_t initialWidth;
  static int32_t initialHeight;

  // ---- Front ends ----
  // Each front end is one static member here and one definition in FlxG.cpp.
  // Engineers owning a front end add their own lines below this marker.
  static runtime::Ref<system::frontEnds::InputFrontEnd> inputs;            // static
  static runtime::Ref<system::frontEnds::ConsoleFrontEnd> console;         // static
  static runtime::Ref<system::frontEnds::LogFrontEnd> log;                 // static
  static runtime::Ref<system::frontEnds::BitmapLogFrontEnd> bitmapLog;     // static
  static runtime::Ref<system::frontEnds::WatchFrontEnd> watch;             // static
  static runtime::Ref<system::frontEnds::DebuggerFrontEnd> debugger;       // static
  static runtime::Ref<system::frontEnds::BitmapFrontEnd> bitmap;          // static
  static runtime::Ref<system::frontEnds::CameraFrontEnd> cameras;         // static
  // The main camera that the camera front end's `reset` installs; it stays
  // readable (though destroyed) after it was removed from the list.
  static runtime::Ref<FlxCamera> camera;
  static runtime::Ref<system::frontEnds::SignalFrontEnd> signals;          // static
  static runtime::Ref<system::frontEnds::AssetFrontEnd> assets;            // static
  static runtime::Ref<system::frontEnds::VCRFrontEnd> vcr;                 // by init
  static runtime::Ref<system::frontEnds::PluginFrontEnd> plugins;          // by init
  static runtime::Ref<input::keyboard::FlxKeyboard> keys;                 // by init
  static runtime::Ref<input::mouse::FlxMouse> mouse;                      // by init
  static runtime::Ref<input::touch::FlxTouchManager> touches;             // by init
  static runtime::Ref<input::gamepad::FlxGamepadManager> gamepads;        // by init
  static runtime::Ref<system::frontEnds::SoundFrontEnd> sound;            // by init, last
  // The swipes of the running step; the game empties it at each step's end.
  static std::vector<runtime::Ref<input::FlxSwipe>> swipes;
  // ---- End of front ends ----

  // Requests: the game acts on them at the start of its next step.
  static void resetGame();
  static void switchState(const NextState& nextState);
  static void resetState();

  // Tests the objects and groups against each other over `worldBounds`
  // (the first one alone, against itself, when the second is null or the
  // same); null first means the current state. True when a pair counted.
  // Refused with a warning from inside another test's callback.
  static bool overlap(FlxBasic* objectOrGroup1 = nullptr, FlxBasic* objectOrGroup2 = nullptr,
                      const std::function<void(FlxObject*, FlxObject*)>& notifyCallback = nullptr,
                      const std::function<bool(FlxObject*, FlxObject*)>& processCallback = nullptr);
  // `overlap` that pushes overlapping objects apart.
  static bool collide(FlxBasic* objectOrGroup1 = nullptr, FlxBasic* objectOrGroup2 = nullptr,
                      const std::function<void(FlxObject*, FlxObject*)>& notifyCallback = nullptr);
  // The pixel-perfect test of two sprites; by default only opaque pixels count.
  static bool pixelPerfectOverlap(FlxSprite* sprite1, FlxSprite* sprite2, int32_t alphaTolerance = 255,
                                  FlxCamera* camera = nullptr);

  static void resizeGame(int32_t width, int32_t height);
  static void resizeWindow(int32_t width, int32_t height);
  static void openURL(const std::string& url, const std::string& target = "_blank");
  // The url as `openURL` hands it to the platform: "https://" in front when
  // it has no scheme.
  static std::string urlWithScheme(const std::string& url);

  // Set-up by the game object: `init` once from its constructor, `reset` on
  // every game reset.
  static void init(FlxGame* game, int32_t width, int32_t height);
  static void initRenderMethod();
  // Binds `save` to the slot named after the application's file name, once;
  // without that name there is no slot to bind.
  static void initSave();
  static void reset();

  // Adds a display object to the game just below the mouse cursor; returns it.
  static platform::display::DisplayObject* addChildBelowMouse(platform::display::DisplayObject* child,
                                                              int32_t indexModifier = 0);
  static platform::display::DisplayObject* removeChild(platform::display::DisplayObject* child);

  static runtime::Ref<system::scaleModes::BaseScaleMode> set_scaleMode(
      runtime::Ref<system::scaleModes::BaseScaleMode> value);
  // A rate of 0 is refused with a warning (the step length divides by it);
  // negative rates act through their absolute value.
  static int32_t set_updateFramerate(int32_t value);
  static int32_t set_drawFramerate(int32_t value);
  static bool get_fullscreen();
  static bool set_fullscreen(bool value);
  static FlxState* get_state();
  static bool get_onMobile() { return false; }
};

}  // namespace flixel
