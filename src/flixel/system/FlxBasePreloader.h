#pragma once
// The loading screen's timing: loading counts as complete from construction,
// so only the minimum display time holds the screen; the shown percentage
// follows that time. Subclasses draw through `create`, `update`, `destroy`.

#include <functional>

#include "flixel/system/_FlxBasePreloader/DefaultPreloader.h"

namespace platform::display {
class Bitmap;
class BitmapData;
}  // namespace platform::display

namespace flixel::system {

class FlxBasePreloader : public _FlxBasePreloader::DefaultPreloader {
  RUNTIME_OBJECT(FlxBasePreloader)
 public:
  // Wall-clock milliseconds; replaceable so tests can drive time.
  static std::function<double()> clock;

  void construct(double minDisplayTime = 0);

  void onInit() override;
  void onLoaded() override;
  void onUpdate(int32_t, int32_t) override {}
  void onEnterFrame();

  virtual void create() {}
  virtual void destroy() {}
  virtual void update(double percent) {}

  runtime::Ref<platform::display::Bitmap> createBitmap(
      runtime::Ref<platform::display::BitmapData> bitmapData,
      const std::function<void(platform::display::Bitmap&)>& callback);

  double minDisplayTime = 0;
  double _percent = 0;
  int32_t _width = 0;
  int32_t _height = 0;
  bool _loaded = false;
  bool _destroyed = false;
  double _startTime = 0;

 private:
  uint64_t frameListener_ = 0;
  bool listening_ = false;
};

}  // namespace flixel::system
