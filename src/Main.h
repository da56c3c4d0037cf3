#pragma once
// The root display object: holds the game object and, above it, the
// frame-rate overlay; follows window resizes. Its statics carry the version
// texts and the start-up record.

#include <cstdint>
#include <string>

#include "platform/display/OverlayPresenter.h"
#include "platform/display/Sprite.h"

namespace runtime {
class ClassInfo;
class Function;
}
namespace platform::display {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace platform::display
namespace tempra::backend {
class DOVGame;
class DebugDisplay;
}  // namespace tempra::backend

class Main : public platform::display::Sprite {
  RUNTIME_OBJECT(Main)
 public:
  // The start-up record: one object, so what a script changes in it is what
  // the game reads.
  class StartMeta : public runtime::Object {
    RUNTIME_OBJECT(StartMeta)
   public:
    int32_t width = 1280;
    int32_t height = 720;
    int32_t fps = 60;
    // The screen the splash hands over to: `Init`, from the start.
    const runtime::ClassInfo* initialState = nullptr;
    bool skipSplash = false;
    bool startFullScreen = false;
  };

  static const std::string MARLO_VERSION;
  static const std::string OSK_VERSION;
  static const std::string TEMPRA_VERSION;
  static const runtime::Ref<StartMeta> startMeta;
  static runtime::Ref<tempra::backend::DebugDisplay> fpsVar;

  // The container `main` adds to; the entry sets it before calling `main`.
  static runtime::Ref<platform::display::DisplayObjectContainer> root;

  void construct();
  ~Main() override;

  static void main();
  static void onResize(int32_t width, int32_t height);
  static void resetSpriteCache(platform::display::DisplayObject* sprite);

  runtime::Ref<tempra::backend::DOVGame> game;

 private:
  // The game draws itself and its own children; what lies above it in this
  // container is painted here, after the game's frame.
  void presentOverlays();

  platform::display::OverlayPresenter overlays_;
  runtime::Ref<runtime::Function> resizeListener_;
  uint64_t frameListener_ = 0;
};
