/*
 * Owns the SDL window, its GL context and the frame loop. Input takes two steps: SDL events become
 * stamped records in a queue when they are read, also while the loop waits for its next frame, and
 * a frame begins by dispatching them to the stage's listeners, before `enterFrame` and the buffer
 * swap. `open` has to come first, since `frame`, `run` and `device` throw without it; it makes the
 * window and context before the GL device, and `close` releases them in the reverse order. Key
 * stamps are worked back from the X server's time where an event carries one.
 */
#include "platform/app/Application.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "platform/app/GameInput.h"
#include "platform/app/Stage.h"
#include "platform/audio/AudioDevice.h"
#include "platform/gl/GLDevice.h"
#include "platform/input/KeyTranslator.h"
#include "platform/system/Clock.h"
#include "platform/system/Log.h"
#include "runtime/Error.h"
#include "runtime/ScriptBudget.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#endif

namespace platform::app {

namespace {

// The open application, not owned. It is set as the last step of `open` and cleared by that
// application's `close`; `exitProcess`, which has no instance, finds the application through it.
Application* gCurrent = nullptr;

// Several kinds share one payload type, so the kind, not the variant, decides which listeners hear
// the event.
enum class Kind {
  KeyDown, KeyUp, Text, MouseDown, MouseUp, MouseMove, MouseWheel, MouseLeave,
  TouchBegin, TouchMove, TouchEnd, PadAdded, PadRemoved, PadButtonDown, PadButtonUp, PadAxis,
  Activate, Deactivate, Minimize, Restore, Resize, Quit,
};

using Payload = std::variant<input::Event, input::KeyboardEvent, input::TextEvent, input::MouseEvent,
                             input::TouchEvent, input::GamepadEvent, ResizeEvent>;

// The payload must hold the type that `deliver` reads for this kind; on a mismatch `std::get`
// throws.
struct Pending {
  Kind kind;
  Payload payload;
};

// A variable that is set but empty counts as no display. A name does not prove that the display
// can be reached, which is why `open` can still fall back later.
bool hasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// Works for event types with a `stamp` field; the translators fill in the rest.
template <class E>
E stamped(int64_t stamp) {
  E e;
  e.stamp = stamp;
  return e;
}

// The X server's time of the X key event an SDL window-system event carries;
// nothing for any other event (defined at the end of this file).
std::optional<uint32_t> x11KeyTime(const SDL_Event& e);
// On X: errors the server reports go to the log instead of ending the
// process, as Xlib's own handler does (defined at the end of this file).
void reportXErrors();

// In the address-sanitizer build only. Mesa's DRI driver unloads itself when
// its display closes and leaves a few blocks of its set-up behind, which the
// leak check at exit then reports with no library name, so no suppression
// can tell them from ours. Kept mapped, the driver still holds them.
void keepGlDriverLoaded() {
#if defined(__SANITIZE_ADDRESS__)
  // The paths are copied during the walk and opened after it, so the loader's list does not change
  // while it is being iterated. RTLD_NOLOAD makes sure that nothing new is loaded.
  std::vector<std::string> drivers;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
          static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        // Zero tells the loader to go on to the next library.
        return 0;
      },
      &drivers);
  // Opening a loaded library again with RTLD_NODELETE pins it; the extra
  // handle is never closed on purpose.
  for (const std::string& path : drivers) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace

// A non-null `window` is what the rest of the code takes as being open, so a failed set-up has to
// put it back to null.
struct Application::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // Needs the GL context for its whole life: made after it, released before it.
  std::unique_ptr<gl::GLDevice> device;
  bool offscreen = false;
  bool quit = false;
  // Shared by `run` and `exitProcess`, so that listeners hear of the exit once, whichever of the
  // two comes first.
  bool exitDispatched = false;
  int exitCode = 0;
  int frames = 0;
  bool cursorVisible = true;
  geom::Rectangle textInputRect;
  // Translated events in order of arrival, waiting for the next delivery.
  std::vector<Pending> queue;
  // The batch being dispatched. It is apart from `queue` so that a listener whose call adds events
  // does not grow the vector being iterated.
  std::vector<Pending> delivering;
  // SDL's finger ids mapped to small numbers, which are given out again after a finger lifts.
  std::map<SDL_FingerID, int> fingers;
  // Keyed by instance id, which SDL's removal, button and axis events carry; the pads stay open
  // until removed or until `close`.
  std::map<SDL_JoystickID, SDL_GameController*> pads;
  // The X server's time of the key event SDL is about to translate.
  std::optional<uint32_t> keyServerMs;
  // Wheel and leave events are reported at this position, the last one a motion or an accepted
  // button event gave.
  double lastMouseX = 0;
  double lastMouseY = 0;

  Stage& stage() { return Stage::current(); }
  // A stop asked for by a signal ends the loop as a quit does.
  bool stopping() {
    // Copied into `quit`, so `quitRequested` also reports the stop from here on.
    if (runtime::ScriptBudget::stopRequested()) quit = true;
    return quit;
  }
  void translate(const SDL_Event& e, int64_t stamp);
  void translateWindow(const SDL_WindowEvent& w, int64_t stamp);
  void translateKey(const SDL_KeyboardEvent& k, int64_t stamp);
  void translateTouch(const SDL_TouchFingerEvent& f, int64_t stamp);
  void translatePad(const SDL_Event& e, int64_t stamp);
  void deliver(Pending& p);
  bool createWindow(const WindowConfig& config);
  int fingerId(SDL_FingerID finger, bool release);
  void drawableSize(int& w, int& h) const {
    SDL_GL_GetDrawableSize(window, &w, &h);
  }
};

void Application::Impl::translateKey(const SDL_KeyboardEvent& k, int64_t stamp) {
  auto ev = stamped<input::KeyboardEvent>(stamp);
  ev.keyCode = input::KeyTranslator::keyCode(k.keysym.sym, k.keysym.scancode);
  ev.charCode = input::KeyTranslator::charCode(k.keysym.sym, k.keysym.scancode);
  // Keeps the low fifteen bits of SDL's modifier state; bit 15 does not reach the listeners.
  ev.modifiers = k.keysym.mod & 0x7FFF;
  ev.location = input::KeyTranslator::location(k.keysym.scancode);
  ev.repeat = k.repeat != 0;
  queue.push_back({k.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, ev});
}

// Window changes are queued like input, so listeners get them in order with the keys and clicks
// around them.
void Application::Impl::translateWindow(const SDL_WindowEvent& w, int64_t stamp) {
  switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: queue.push_back({Kind::Activate, stamped<input::Event>(stamp)}); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: queue.push_back({Kind::Deactivate, stamped<input::Event>(stamp)}); break;
    case SDL_WINDOWEVENT_MINIMIZED: queue.push_back({Kind::Minimize, stamped<input::Event>(stamp)}); break;
    case SDL_WINDOWEVENT_RESTORED: queue.push_back({Kind::Restore, stamped<input::Event>(stamp)}); break;
    // The loop does not end here: `deliver` sets the flag, after the events that came before this
    // one have been dispatched.
    case SDL_WINDOWEVENT_CLOSE: queue.push_back({Kind::Quit, stamped<input::Event>(stamp)}); break;
    case SDL_WINDOWEVENT_LEAVE: {
      auto ev = stamped<input::MouseEvent>(stamp);
      ev.stageX = lastMouseX;
      ev.stageY = lastMouseY;
      queue.push_back({Kind::MouseLeave, ev});
      break;
    }
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      auto ev = stamped<ResizeEvent>(stamp);
      // The size is asked for in drawable pixels, because the event's own numbers are window
      // coordinates, which differ on high-density screens.
      drawableSize(ev.width, ev.height);
      queue.push_back({Kind::Resize, ev});
      break;
    }
    default: break;
  }
}

// Gives a finger the same small id from touch to lift. With ids 0 and 1 held, lifting the first
// frees 0, and the next finger gets 0 while the other keeps 1.
int Application::Impl::fingerId(SDL_FingerID finger, bool release) {
  auto it = fingers.find(finger);
  int id = 0;
  if (it != fingers.end()) {
    id = it->second;
  } else {
    // The lowest id no finger on the surface holds.
    std::vector<int> used;
    for (auto& [f, i] : fingers) used.push_back(i);
    while (std::find(used.begin(), used.end(), id) != used.end()) ++id;
    fingers[finger] = id;
  }
  // Erased after the id was read, so the end event still carries the id its touch began with.
  if (release) fingers.erase(finger);
  return id;
}

void Application::Impl::translateTouch(const SDL_TouchFingerEvent& f, int64_t stamp) {
  auto ev = stamped<input::TouchEvent>(stamp);
  const bool up = f.type == SDL_FINGERUP;
  // Movement of a finger not known to be down is dropped; looking it up would register it and
  // report a move without a beginning.
  if (f.type == SDL_FINGERMOTION && !fingers.count(f.fingerId)) return;
  ev.touchPointID = fingerId(f.fingerId, up);
  // SDL gives touch positions as fractions of the window: 0.5 on a stage 1280 wide becomes 640.
  ev.stageX = f.x * stage().stageWidth();
  ev.stageY = f.y * stage().stageHeight();
  ev.pressure = f.pressure;
  Kind kind = f.type == SDL_FINGERDOWN ? Kind::TouchBegin : up ? Kind::TouchEnd : Kind::TouchMove;
  queue.push_back({kind, ev});
}

void Application::Impl::translatePad(const SDL_Event& e, int64_t stamp) {
  auto ev = stamped<input::GamepadEvent>(stamp);
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // In this event `which` is a device index, valid for opening; the instance id, which later
      // events use, has to be asked of the opened pad.
      SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
      if (!pad) return;
      SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      // The pad is open already. SDL counts opens, so this close gives back the extra one and the
      // first handle stays usable.
      if (pads.count(id)) {
        SDL_GameControllerClose(pad);
        return;
      }
      pads[id] = pad;
      ev.deviceId = id;
      const char* name = SDL_GameControllerName(pad);
      ev.name = name ? name : "";
      char guid[64];
      SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(SDL_GameControllerGetJoystick(pad)), guid, sizeof guid);
      ev.guid = guid;
      queue.push_back({Kind::PadAdded, ev});
      return;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      // Here `which` is the instance id. A pad that was not opened by this application is removed
      // without an event.
      auto it = pads.find(e.cdevice.which);
      if (it == pads.end()) return;
      ev.deviceId = it->first;
      SDL_GameControllerClose(it->second);
      pads.erase(it);
      queue.push_back({Kind::PadRemoved, ev});
      return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      ev.deviceId = e.cbutton.which;
      ev.button = e.cbutton.button;
      ev.value = e.type == SDL_CONTROLLERBUTTONDOWN ? 1 : 0;
      queue.push_back({e.type == SDL_CONTROLLERBUTTONDOWN ? Kind::PadButtonDown : Kind::PadButtonUp, ev});
      return;
    case SDL_CONTROLLERAXISMOTION:
      ev.deviceId = e.caxis.which;
      ev.axis = e.caxis.axis;
      // The axis runs from -32768 to 32767, so full negative deflection would come out slightly
      // below -1 without the clamp.
      ev.value = std::clamp(e.caxis.value / 32767.0, -1.0, 1.0);
      queue.push_back({Kind::PadAxis, ev});
      return;
    default: return;
  }
}

// Turns one SDL event into at most one queued record and calls no input listeners, so it can also
// run while the loop waits between frames.
void Application::Impl::translate(const SDL_Event& e, int64_t stamp) {
  // SDL hands over each X event just before the events it makes of it.
  if (e.type == SDL_SYSWMEVENT) {
    // A window-system event that is not a key press or release clears the time again.
    keyServerMs = x11KeyTime(e);
    return;
  }
  // Taken and cleared by whatever event comes next, so a server time cannot stick to a later,
  // unrelated key.
  const std::optional<uint32_t> serverMs = std::exchange(keyServerMs, std::nullopt);
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      translateKey(e.key, serverMs ? Application::keyStampFromServerTime(*serverMs, stamp) : stamp);
      return;
    case SDL_TEXTINPUT: {
      auto ev = stamped<input::TextEvent>(stamp);
      ev.text = e.text.text;
      queue.push_back({Kind::Text, ev});
      return;
    }
    case SDL_MOUSEMOTION: {
      // SDL also makes mouse events out of touches. The fingers are reported through their own
      // events, so letting these pass would count a touch twice.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      auto ev = stamped<input::MouseEvent>(stamp);
      ev.stageX = lastMouseX = e.motion.x;
      ev.stageY = lastMouseY = e.motion.y;
      queue.push_back({Kind::MouseMove, ev});
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      auto ev = stamped<input::MouseEvent>(stamp);
      switch (e.button.button) {
        case SDL_BUTTON_LEFT: ev.button = input::MouseButton::Left; break;
        case SDL_BUTTON_MIDDLE: ev.button = input::MouseButton::Middle; break;
        case SDL_BUTTON_RIGHT: ev.button = input::MouseButton::Right; break;
        // Other buttons are dropped before the last position is updated.
        default: return;
      }
      ev.stageX = lastMouseX = e.button.x;
      ev.stageY = lastMouseY = e.button.y;
      queue.push_back({e.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp, ev});
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      auto ev = stamped<input::MouseEvent>(stamp);
      // With a flipped direction SDL has already turned the sign, so it is turned back: a flipped
      // -1 is reported as 1.
      ev.delta = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      ev.stageX = lastMouseX;
      ev.stageY = lastMouseY;
      queue.push_back({Kind::MouseWheel, ev});
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: translateTouch(e.tfinger, stamp); return;
    case SDL_WINDOWEVENT: translateWindow(e.window, stamp); return;
    case SDL_QUIT: queue.push_back({Kind::Quit, stamped<input::Event>(stamp)}); return;
    // Whatever is left goes to the gamepad translator, which ignores the types it does not know.
    default: translatePad(e, stamp); return;
  }
}

// Dispatches one record to the stage. State that listeners may read, such as the mouse position
// and the stage size, is updated before they are called.
void Application::Impl::deliver(Pending& p) {
  Stage& s = stage();
  switch (p.kind) {
    case Kind::KeyDown: s.keyDown.dispatch(std::get<input::KeyboardEvent>(p.payload)); return;
    case Kind::KeyUp: s.keyUp.dispatch(std::get<input::KeyboardEvent>(p.payload)); return;
    case Kind::Text: s.textInput.dispatch(std::get<input::TextEvent>(p.payload)); return;
    case Kind::MouseDown:
    case Kind::MouseUp: {
      auto& ev = std::get<input::MouseEvent>(p.payload);
      s.setMousePosition(ev.stageX, ev.stageY);
      const bool down = p.kind == Kind::MouseDown;
      switch (ev.button) {
        case input::MouseButton::Middle: (down ? s.middleMouseDown : s.middleMouseUp).dispatch(ev); return;
        case input::MouseButton::Right: (down ? s.rightMouseDown : s.rightMouseUp).dispatch(ev); return;
        // `translate` lets through left, middle and right, so this case is the left button.
        default: (down ? s.mouseDown : s.mouseUp).dispatch(ev); return;
      }
    }
    case Kind::MouseMove: {
      auto& ev = std::get<input::MouseEvent>(p.payload);
      s.setMousePosition(ev.stageX, ev.stageY);
      s.mouseMove.dispatch(ev);
      return;
    }
    case Kind::MouseWheel: s.mouseWheel.dispatch(std::get<input::MouseEvent>(p.payload)); return;
    case Kind::MouseLeave: s.mouseLeave.dispatch(std::get<input::MouseEvent>(p.payload)); return;
    case Kind::TouchBegin: s.touchBegin.dispatch(std::get<input::TouchEvent>(p.payload)); return;
    case Kind::TouchMove: s.touchMove.dispatch(std::get<input::TouchEvent>(p.payload)); return;
    case Kind::TouchEnd: s.touchEnd.dispatch(std::get<input::TouchEvent>(p.payload)); return;
    case Kind::PadAdded: s.gamepadConnect.dispatch(std::get<input::GamepadEvent>(p.payload)); return;
    case Kind::PadRemoved: s.gamepadDisconnect.dispatch(std::get<input::GamepadEvent>(p.payload)); return;
    case Kind::PadButtonDown: s.gamepadButtonDown.dispatch(std::get<input::GamepadEvent>(p.payload)); return;
    case Kind::PadButtonUp: s.gamepadButtonUp.dispatch(std::get<input::GamepadEvent>(p.payload)); return;
    case Kind::PadAxis: s.gamepadAxisMove.dispatch(std::get<input::GamepadEvent>(p.payload)); return;
    case Kind::Activate: s.activate.dispatch(std::get<input::Event>(p.payload)); return;
    case Kind::Deactivate: s.deactivate.dispatch(std::get<input::Event>(p.payload)); return;
    case Kind::Minimize: s.minimize.dispatch(std::get<input::Event>(p.payload)); return;
    case Kind::Restore: s.restore.dispatch(std::get<input::Event>(p.payload)); return;
    case Kind::Resize: {
      auto& ev = std::get<ResizeEvent>(p.payload);
      // Stage and device take the new size before the listeners run, so a layout done in `resize`
      // sees the new numbers.
      s.setSize(ev.width, ev.height);
      if (device) device->setScreenSize(ev.width, ev.height);
      s.resize.dispatch(ev);
      return;
    }
    // Sets the flag and no more: the rest of the batch is still delivered and the frame is
    // completed before `run` looks at it.
    case Kind::Quit: quit = true; return;
  }
}

// Returns false with neither window nor context left behind; shutting the SDL subsystems down
// again is up to the caller. The attributes must be set before the window is created, because SDL
// chooses the pixel format then.
bool Application::Impl::createWindow(const WindowConfig& config) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The sizes are minimums per channel: a colour depth of 16 asks for 5 bits each, while 24 and 32
  // ask for 8.
  const int channel = config.colorDepth >= 24 ? 8 : 5;
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channel);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, channel);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channel);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, config.colorDepth >= 32 ? 8 : 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, config.depth ? 24 : 0);
  // The stencil buffer also carries clips that turn with a camera.
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, config.antialiasing > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, config.antialiasing);
  // -1 is SDL's unset value and accepts either kind of renderer; 0 asks for software rendering.
  SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, config.hardware ? -1 : 0);

  Uint32 flags = SDL_WINDOW_OPENGL;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (config.borderless) flags |= SDL_WINDOW_BORDERLESS;
  if (config.maximized) flags |= SDL_WINDOW_MAXIMIZED;
  if (config.minimized) flags |= SDL_WINDOW_MINIMIZED;
  if (config.alwaysOnTop) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  if (config.allowHighDPI) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  const int x = config.x ? *config.x : SDL_WINDOWPOS_UNDEFINED;
  const int y = config.y ? *config.y : SDL_WINDOWPOS_UNDEFINED;
  window = SDL_CreateWindow(config.title.c_str(), x, y, config.width, config.height, flags);
  if (!window) return false;
  context = SDL_GL_CreateContext(window);
  if (!context) {
    // The pointer is cleared as well, or the application would count as open without a context.
    SDL_DestroyWindow(window);
    window = nullptr;
    return false;
  }
  // Applies to the current context, so it has to follow the context's creation, which also makes
  // it current.
  SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
  keepGlDriverLoaded();
  return true;
}

Application::Application() : impl_(std::make_unique<Impl>()) {}

// Works in whatever state the application is in, since `close` passes over what was not made.
Application::~Application() { close(); }

Application* Application::current() { return gCurrent; }

// Turns the X server's 32-bit millisecond time into a stamp on our clock. With origin 0, a read at
// 5,000,200,000 ns and a server time of 4990, the event is 10 ms old and gets 4,990,500,000 ns.
int64_t Application::keyStampFromServerTime(uint32_t serverMs, int64_t pumpNs) {
  // The instant the key went down, where the read's instant is as late as
  // the frame that was running when the event came.
  const int64_t origin = system::Clock::steadyOrigin();
  // Adding the origin gives time on the steady clock, whose milliseconds are compared with the
  // server's.
  const int64_t pumpMs = (pumpNs + origin) / 1'000'000;
  // Unsigned 32-bit subtraction stays right when the server's counter wraps round to 0. A server
  // time ahead of ours comes out as a huge age and fails the test below.
  const int64_t before = int64_t(uint32_t(uint32_t(pumpMs) - serverMs));
  // An age of more than a second means that the two clocks do not match or the time is of no use,
  // so the read's own stamp stands.
  if (before > 1000) return pumpNs;
  // The server's time is in whole milliseconds, so the middle of that millisecond is taken. The
  // minimum keeps the stamp from lying after the read: for a key in the same millisecond as a read
  // at 5000.2 ms, 5000.5 is cut to 5000.2.
  return std::min(pumpNs, (pumpMs - before) * 1'000'000 + 500'000 - origin);
}

void Application::open(const WindowConfig& config, RunMode mode) {
  if (impl_->window) throw runtime::Error("The application is already open");
  if (gCurrent && gCurrent != this) throw runtime::Error("Another application is already open");
  // Before the window and every other thread: choosing the audio backend
  // sets the environment, which is unsafe while other threads read it, and
  // may fork a probe.
  audio::AudioDevice::instance();
  bool offscreen = mode == RunMode::Offscreen || (mode == RunMode::Auto && !hasDisplay());
  // One attempt with one video driver. When the window fails, the subsystems are shut down again,
  // so a second attempt can start SDL with another driver.
  auto start = [&](bool off) {
    if (off) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    } else {
      // Removes an offscreen choice left by an earlier attempt or an earlier application.
      SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    // The X events themselves carry the server's time of each key.
    if (!off) SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    // After SDL's start, when the driver is known, and before the window, so errors from creating
    // it are logged too.
    if (!off) reportXErrors();
    if (impl_->createWindow(config)) return true;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  };
  bool ok = start(offscreen);
  // The fallback is for the automatic mode; a mode that was asked for explicitly fails with the
  // error below.
  if (!ok && !offscreen && mode == RunMode::Auto) {
    system::Log::warn(std::string("No window could be opened (") + SDL_GetError() + "); running offscreen");
    offscreen = true;
    ok = start(true);
  }
  if (!ok) throw runtime::Error(std::string("Cannot open a GL context: ") + SDL_GetError());
  impl_->offscreen = offscreen;
  // Gamepads are optional: a machine without them still runs. Face buttons
  // by position, not by label: the gamepad mappings number them so. The
  // device list listens before the first pad arrives.
  GameInput::current();
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  // The device needs the context made above. If it cannot be made, `close` takes window and
  // context down before the error goes on, and the application can be opened again.
  try {
    impl_->device = std::make_unique<gl::GLDevice>();
  } catch (...) {
    close();
    throw;
  }
  int w = 0, h = 0;
  impl_->drawableSize(w, h);
  Stage& s = Stage::current();
  s.setSize(w, h);
  s.setFrameRate(config.frameRate);
  impl_->device->setScreenSize(w, h);
  // Left over from an earlier run, these would end the next loop at once or swallow its exit
  // event.
  impl_->quit = false;
  impl_->exitDispatched = false;
  impl_->frames = 0;
  // Without text input switched on SDL sends no text events, just keys.
  SDL_StartTextInput();
  // Set last, so a failed `open` does not leave a closed application registered.
  gCurrent = this;
}

void Application::close() {
  // The pads go with the application; whoever lists them hears that they
  // left, or a later application would find them still there.
  std::vector<SDL_JoystickID> gone;
  // The ids are gathered and the map emptied before anyone is told, so the listeners run while no
  // pad is held here and the iteration is over.
  for (auto& [id, pad] : impl_->pads) {
    SDL_GameControllerClose(pad);
    gone.push_back(id);
  }
  impl_->pads.clear();
  for (SDL_JoystickID id : gone) {
    input::GamepadEvent ev;
    ev.deviceId = id;
    Stage::current().gamepadDisconnect.dispatch(ev);
  }
  // Before the context goes, because GL objects can be freed only while their context exists.
  impl_->device.reset();
  if (impl_->context) SDL_GL_DeleteContext(impl_->context);
  impl_->context = nullptr;
  // SDL counts subsystem starts, so they are given back just when a window shows that `open` made
  // them; a second `close` changes nothing.
  if (impl_->window) {
    SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
  }
  impl_->window = nullptr;
  // Events not yet delivered are dropped, so a later `open` does not replay them.
  impl_->queue.clear();
  impl_->fingers.clear();
  // Closing an application that was not opened must not unregister the one that is.
  if (gCurrent == this) gCurrent = nullptr;
}

bool Application::isOpen() const { return impl_->window != nullptr; }
bool Application::offscreen() const { return impl_->offscreen; }
Stage& Application::stage() { return Stage::current(); }

gl::GLDevice& Application::device() {
  if (!impl_->device) throw runtime::Error("The application is not open");
  return *impl_->device;
}

// The clock is read for each event, so a stamp tells when the event was read, not when the frame
// began.
void Application::pumpEvents() {
  if (!impl_->window) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) impl_->translate(e, system::Clock::nanos());
}

void Application::deliverEvents() {
  // Listeners may queue more (a resize from a resize call): those wait for
  // the next frame.
  std::swap(impl_->queue, impl_->delivering);
  for (Pending& p : impl_->delivering) impl_->deliver(p);
  // Keeps the vector's memory, which the next swap hands back to `queue`.
  impl_->delivering.clear();
}

// One whole frame: input first, so that `enterFrame` listeners act on it in the same frame, then
// drawing, then the swap that shows it.
void Application::frame() {
  if (!impl_->window) throw runtime::Error("The application is not open");
  pumpEvents();
  deliverEvents();
  // Clears whatever render target the last frame or an event listener left set.
  impl_->device->setTarget(nullptr);
  input::Event ev;
  ev.stamp = system::Clock::nanos();
  stage().enterFrame.dispatch(ev);
  impl_->device->endFrame();
  SDL_GL_SwapWindow(impl_->window);
  ++impl_->frames;
}

int Application::frameCount() const { return impl_->frames; }

// Runs frames until a quit, a stop signal or the limit, and returns the exit code. A limit of 0 or
// less means none.
int Application::run(int frameLimit) {
  if (!impl_->window) throw runtime::Error("The application is not open");
  int64_t next = system::Clock::steadyNanos();
  // The limit counts the frames of this call, not those since `open`.
  const int first = impl_->frames;
  while (!impl_->stopping()) {
    frame();
    // Tested right after the frame, so the last one is not followed by a wait.
    if (impl_->stopping() || (frameLimit > 0 && impl_->frames - first >= frameLimit)) break;
    // Read again for each frame, so a changed rate takes effect at once; 60 gives 16,666,666 ns.
    const int64_t period = static_cast<int64_t>(1e9 / stage().frameRate());
    // Counted from the last deadline rather than from now: a frame that ends 3 ms late has a wait
    // 3 ms shorter, and the pace does not drift.
    next += period;
    int64_t now = system::Clock::steadyNanos();
    // After a long stall start afresh instead of racing to catch up.
    if (next < now - period) next = now;
    // The wait goes on reading events, so their stamps lie close to their arrival; the listeners
    // hear them at the start of the next frame.
    while ((now = system::Clock::steadyNanos()) < next && !impl_->stopping()) {
      const int64_t remaining = next - now;
      SDL_Event e;
      // With a millisecond or more left, SDL waits and wakes early for an event. Closer to the
      // deadline that step is too coarse, so the loop polls and sleeps for at most 0.2 ms at a
      // time.
      if (remaining >= 1'000'000) {
        if (!SDL_WaitEventTimeout(&e, 1)) continue;
      } else if (!SDL_PollEvent(&e)) {
        std::this_thread::sleep_for(std::chrono::nanoseconds(std::min<int64_t>(remaining, 200'000)));
        continue;
      }
      impl_->translate(e, system::Clock::nanos());
      while (SDL_PollEvent(&e)) impl_->translate(e, system::Clock::nanos());
    }
  }
  if (!impl_->exitDispatched) {
    impl_->exitDispatched = true;
    ExitEvent ev;
    ev.stamp = system::Clock::nanos();
    ev.code = impl_->exitCode;
    stage().exit.dispatch(ev);
  }
  return impl_->exitCode;
}

// Safe to call from a listener in the sense that nothing is torn down here: the current frame
// finishes and `run` then returns the code.
void Application::quit(int code) {
  impl_->quit = true;
  impl_->exitCode = code;
}

void Application::exitProcess(int code) {
  Application* app = gCurrent;
  if (!app || !app->impl_->exitDispatched) {
    // Set before the dispatch, so a listener that itself calls `exitProcess` does not start a
    // second round.
    if (app) app->impl_->exitDispatched = true;
    ExitEvent ev;
    ev.stamp = system::Clock::nanos();
    ev.code = code;
    Stage::current().exit.dispatch(ev);
  }
  // Does not unwind the stack, so an application held in a local variable is not closed by its
  // destructor; the listeners above are the last to hear.
  std::exit(code);
}

bool Application::quitRequested() const { return impl_->quit; }

void Application::setCursorVisible(bool visible) {
  // Remembered without a window too, so `cursorVisible` answers with the last value set.
  impl_->cursorVisible = visible;
  if (impl_->window) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool Application::cursorVisible() const { return impl_->cursorVisible; }

void Application::setTextInputRect(const geom::Rectangle& rect) {
  impl_->textInputRect = rect;
  if (!impl_->window) return;
  // SDL wants window coordinates, which differ from drawable pixels on
  // high-density screens.
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(impl_->window, &ww, &wh);
  impl_->drawableSize(dw, dh);
  // For a window 800 wide with 1600 drawable pixels the factor is 0.5, so x = 300 becomes 150. A
  // size of 0 falls back to a factor of 1 instead of dividing by it.
  const double sx = dw > 0 ? double(ww) / dw : 1, sy = dh > 0 ? double(wh) / dh : 1;
  SDL_Rect r{int(std::lround(rect.x * sx)), int(std::lround(rect.y * sy)), int(std::lround(rect.width * sx)),
             int(std::lround(rect.height * sy))};
  SDL_SetTextInputRect(&r);
}

const geom::Rectangle& Application::textInputRect() const { return impl_->textInputRect; }

void Application::setFullscreen(bool on) {
  // The desktop variant covers the screen at its present resolution and does not switch the
  // display mode.
  if (impl_->window) SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Application::fullscreen() const {
  // The bit tested is part of SDL's desktop fullscreen flag as well, so both sorts count.
  return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Application::resizeWindow(int width, int height) {
  if (!impl_->window || width <= 0 || height <= 0) return;
  // A window larger than its screen shows nothing more, and one past what
  // the window system or the GL drawable takes ends in an X error (a size
  // that wraps to 0 on the wire, a shared-memory image too large).
  SDL_Rect bounds{0, 0, 0, 0};
  // SDL answers with a negative index on failure; the first display is used then.
  const int display = std::max(SDL_GetWindowDisplayIndex(impl_->window), 0);
  // Bounds that cannot be read become 0, which leaves `side` as the limit.
  if (SDL_GetDisplayBounds(display, &bounds) != 0 || bounds.w < 1 || bounds.h < 1) bounds.w = bounds.h = 0;
  const int side = impl_->device ? std::min(impl_->device->maxTextureSize(), 16384) : 16384;
  const int maxWidth = std::max(1, bounds.w > 0 ? std::min(bounds.w, side) : side);
  const int maxHeight = std::max(1, bounds.h > 0 ? std::min(bounds.h, side) : side);
  // Each side is cut on its own, so the proportions can change: 5000 x 800 on a 1920 x 1080 screen
  // becomes 1920 x 800.
  const int w = std::min(width, maxWidth), h = std::min(height, maxHeight);
  if (w != width || h != height)
    system::Log::warn("The window cannot be " + std::to_string(width) + " x " + std::to_string(height) +
                      " pixels: it is made " + std::to_string(w) + " x " + std::to_string(h) +
                      ", the most its display takes");
  // The stage keeps its old size for now; it changes when the size event SDL sends for this is
  // delivered.
  SDL_SetWindowSize(impl_->window, w, h);
}

void Application::setTitle(const std::string& title) {
  if (impl_->window) SDL_SetWindowTitle(impl_->window, title.c_str());
}

// SDL reports a rate of 0 when it does not know it; that, a failed query and video not being
// started all give 60.
double Application::displayRefreshRate() const {
  SDL_DisplayMode mode;
  int display = impl_->window ? SDL_GetWindowDisplayIndex(impl_->window) : 0;
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetCurrentDisplayMode(std::max(display, 0), &mode) == 0 &&
      mode.refresh_rate > 0) {
    return mode.refresh_rate;
  }
  return 60;
}

std::string Application::title() const {
  return impl_->window ? std::string(SDL_GetWindowTitle(impl_->window)) : std::string();
}

int Application::windowX() const {
  int x = 0;
  if (impl_->window) SDL_GetWindowPosition(impl_->window, &x, nullptr);
  return x;
}

int Application::windowY() const {
  int y = 0;
  if (impl_->window) SDL_GetWindowPosition(impl_->window, nullptr, &y);
  return y;
}

int Application::windowWidth() const {
  int w = 0;
  if (impl_->window) SDL_GetWindowSize(impl_->window, &w, nullptr);
  return w;
}

int Application::windowHeight() const {
  int h = 0;
  if (impl_->window) SDL_GetWindowSize(impl_->window, nullptr, &h);
  return h;
}

void Application::moveWindow(int x, int y) {
  if (impl_->window) SDL_SetWindowPosition(impl_->window, x, y);
}

namespace {
// Gives a mode of 0 x 0 when video is not started or the query fails, so the screen size reads as
// 0 then.
SDL_DisplayMode desktopMode(SDL_Window* window) {
  SDL_DisplayMode mode{};
  int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
  if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDesktopDisplayMode(std::max(display, 0), &mode) != 0)
    mode.w = mode.h = 0;
  return mode;
}
}  // namespace

int Application::screenWidth() const { return desktopMode(impl_->window).w; }
int Application::screenHeight() const { return desktopMode(impl_->window).h; }

// One map for the whole process, made at the first call and independent of whether an application
// is open.
std::map<std::string, std::string>& Application::meta() {
  static std::map<std::string, std::string> values;
  return values;
}

std::string Application::renderContextType() const { return impl_->device ? "opengl" : ""; }

// This is the `SDL_Window`, not the window system's own handle, and null while closed.
void* Application::nativeWindow() const { return impl_->window; }

}  // namespace platform::app

// Last: the X headers' macros (None, Bool, Status, ...) would clash with the
// names above.
#include <SDL2/SDL_syswm.h>

namespace platform::app {
namespace {

// Copies the time out as a number, so nothing keeps hold of SDL's message, which does not outlive
// the event handling.
std::optional<uint32_t> x11KeyTime(const SDL_Event& e) {
  const SDL_SysWMmsg* msg = e.syswm.msg;
  if (!msg || msg->subsystem != SDL_SYSWM_X11) return std::nullopt;
  const XEvent& x = msg->msg.x11.event;
  if (x.type != KeyPress && x.type != KeyRelease) return std::nullopt;
  return uint32_t(x.xkey.time);
}

using XErrorHandlerFn = int (*)(Display*, XErrorEvent*);
using SetErrorHandlerFn = XErrorHandlerFn (*)(XErrorHandlerFn);
using GetErrorTextFn = int (*)(Display*, int, char*, int);
// Stays null when the lookup fails; errors are then logged as "unknown" with their codes.
GetErrorTextFn gErrorText = nullptr;

// Called by Xlib in the middle of its own work, where requests to the server are forbidden;
// looking up the text makes none. Xlib ignores the returned value.
int logXError(Display* display, XErrorEvent* e) {
  char text[256] = "";
  if (gErrorText) gErrorText(display, e->error_code, text, int(sizeof text));
  system::Log::error("X error: " + std::string(text[0] ? text : "unknown") + " (code " +
                     std::to_string(int(e->error_code)) + ", request " + std::to_string(int(e->request_code)) +
                     "." + std::to_string(int(e->minor_code)) + ", resource " + std::to_string(e->resourceid) +
                     "); the game goes on");
  return 0;
}

// SDL reaches Xlib through the library it loaded itself, so the handler is
// set through the same library rather than a link of our own. SDL's own
// handler, which it sets when its X backend starts, hands errors on to
// Xlib's default one, which ends the process.
void reportXErrors() {
  const char* driver = SDL_GetCurrentVideoDriver();
  // Under another driver, such as Wayland or offscreen, there is no Xlib handler to replace.
  if (!driver || std::string(driver) != "x11") return;
  // Loaded at the first call and kept for the life of the process, so the function pointers taken
  // from it stay valid.
  static void* library = SDL_LoadObject("libX11.so.6");
  if (!library) return;
  auto set = reinterpret_cast<SetErrorHandlerFn>(SDL_LoadFunction(library, "XSetErrorHandler"));
  // Looked up before the handler is set, so the first error can already be described.
  gErrorText = reinterpret_cast<GetErrorTextFn>(SDL_LoadFunction(library, "XGetErrorText"));
  if (set) set(logXError);
}

}  // namespace
}  // namespace platform::app
