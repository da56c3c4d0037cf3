#pragma once
// The debugger's 29 pictures. Each has a bitmap type of its own so that a
// field only takes a picture of its kind; every one is an 11 × 11 square of
// opaque white, made once at start-up and shared by whatever shows it.

#include <cstdint>

#include "platform/display/BitmapData.h"
#include "runtime/Object.h"

namespace flixel::system::debug {

// A bitmap filled with one colour. A width or height below 1 gives a bitmap
// without pixels; a transparent one filled with a colour of alpha 0 holds
// zeros.
template <int Kind>
class IconBitmap : public platform::display::BitmapData {
  RUNTIME_OBJECT(IconBitmap)

 public:
  void construct(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF) {
    if (transparent && (fillColor >> 24) == 0) fillColor = 0;
    if (width >= 1 && height >= 1) BitmapData::construct(width, height, transparent, fillColor);
  }
  std::string toString() const override;
};

using Flixel = IconBitmap<0>;
using Cross = IconBitmap<1>;
using Mover = IconBitmap<2>;
using Eraser = IconBitmap<3>;
using BitmapLog = IconBitmap<4>;
using Transform = IconBitmap<5>;
using ScaleX = IconBitmap<6>;
using ScaleY = IconBitmap<7>;
using ScaleXY = IconBitmap<8>;
using Rotate = IconBitmap<9>;
using DrawDebug = IconBitmap<10>;
using Log = IconBitmap<11>;
using Stats = IconBitmap<12>;
using Watch = IconBitmap<13>;
using Console = IconBitmap<14>;
using ArrowLeft = IconBitmap<15>;
using ArrowRight = IconBitmap<16>;
using Close = IconBitmap<17>;
using Interactive = IconBitmap<18>;
using WindowHandle = IconBitmap<19>;
using Minimize = IconBitmap<20>;
using Maximize = IconBitmap<21>;
using Open = IconBitmap<22>;
using Pause = IconBitmap<23>;
using RecordOff = IconBitmap<24>;
using RecordOn = IconBitmap<25>;
using Restart = IconBitmap<26>;
using Step = IconBitmap<27>;
using Stop = IconBitmap<28>;

class Icon : public runtime::Object {
  RUNTIME_OBJECT(Icon)

 public:
  static constexpr int kCount = 29;
  // The type names, in the order the fields are made.
  static const char* const kNames[kCount];

  static runtime::Ref<Flixel> flixel;
  static runtime::Ref<Cross> cross;
  static runtime::Ref<Mover> mover;
  static runtime::Ref<Eraser> eraser;
  static runtime::Ref<BitmapLog> bitmapLog;
  static runtime::Ref<Transform> transform;
  static runtime::Ref<ScaleX> scaleX;
  static runtime::Ref<ScaleY> scaleY;
  static runtime::Ref<ScaleXY> scaleXY;
  static runtime::Ref<Rotate> rotate;
  static runtime::Ref<DrawDebug> drawDebug;
  static runtime::Ref<Log> log;
  static runtime::Ref<Stats> stats;
  static runtime::Ref<Watch> watch;
  static runtime::Ref<Console> console;
  static runtime::Ref<ArrowLeft> arrowLeft;
  static runtime::Ref<ArrowRight> arrowRight;
  static runtime::Ref<Close> close;
  static runtime::Ref<Interactive> interactive;
  static runtime::Ref<WindowHandle> windowHandle;
  static runtime::Ref<Minimize> minimize;
  static runtime::Ref<Maximize> maximize;
  static runtime::Ref<Open> open;
  static runtime::Ref<Pause> pause;
  static runtime::Ref<RecordOff> recordOff;
  static runtime::Ref<RecordOn> recordOn;
  static runtime::Ref<Restart> restart;
  static runtime::Ref<Step> step;
  static runtime::Ref<Stop> stop;

  // Makes the 29 pictures; later calls keep the ones already made.
  static void init();
};

template <int Kind>
std::string IconBitmap<Kind>::toString() const {
  return Icon::kNames[Kind];
}

}  // namespace flixel::system::debug
