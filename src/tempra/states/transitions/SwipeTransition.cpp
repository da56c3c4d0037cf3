/*
 * Sweeps a black area with a soft edge down the screen. The tween moves `gradient` alone; `update`
 * hangs the solid `gradientFill` on its dark side, above it when leaving and below it when
 * arriving. Both are sized to the camera's zoomed view in `create`, and the end of the tween
 * finishes the overlay.
 */
#include "tempra/states/transitions/SwipeTransition.h"

#include <algorithm>
#include <cmath>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxGradient.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Numbers.h"
#include "tempra/backend/MusicBeatState.h"

namespace tempra::states::transitions {

using flixel::FlxG;
using flixel::util::FlxColor;
using runtime::Dynamic;

namespace {

// Game pixels of a camera side at a zoom, held inside 32 bits.
int32_t viewSide(int32_t side, double zoom) {
  // Rounded up so that no uncovered strip is left: 1280 at zoom 0.7 is 1828.57 and becomes 1829.
  return runtime::num::checkedInt(std::ceil(side / zoom));
}

// The tallest gradient bitmap a texture can hold; without a GL device,
// what every GL device offers.
int32_t tallestBitmap() {
  const int32_t limit = FlxG::bitmap ? FlxG::bitmap->get_maxTextureSize() : 0;
  return limit > 0 ? limit : 4096;
}

}  // namespace

void SwipeTransition::create() {
  BaseTransitionState::create();
  flixel::FlxCamera* camera = drawOnTop();
  // Leaves both sprites and the tween null, which `update` and `destroy` allow for; the base class
  // then ends the overlay.
  if (!camera) return;
  // The lower bound keeps a tiny or zero zoom from blowing up the view size in the division.
  const double zoom = camera->zoom >= kLeastZoom ? camera->zoom : kLeastZoom;
  const int32_t width = viewSide(camera->width, zoom);
  const int32_t height = viewSide(camera->height, zoom);
  const bool arrival = status == 1;
  // Turns the black end of the gradient towards the fill: at the top for 90, at the bottom for
  // 270.
  const int32_t rotation = arrival ? 270 : 90;
  const double duration = arrival ? 0.6 : 0.48;

  // One pixel wide; past the texture limit the bitmap is shorter and
  // stretched from its top edge to the view's height.
  const int32_t bitmapHeight = std::max(1, std::min(height, tallestBitmap()));
  gradient = flixel::util::FlxGradient::createGradientFlxSprite(
      1, uint32_t(bitmapHeight), {FlxColor(0xFF000000), FlxColor(0x00000000)}, 1, rotation);
  gradient->scale->x = width;
  // A view 9000 high with a limit of 4096 is stretched by about 2.2. Origin 0 makes it grow
  // downwards from y, and the height is set to 9000 because `update` places the fill by it.
  if (bitmapHeight != height) {
    gradient->origin->y = 0;
    gradient->scale->y = double(height) / bitmapHeight;
    gradient->set_height(height);
  }
  gradient->scrollFactor->set(0, 0);
  // The hitbox is still one pixel wide, so this centres that pixel, and the x scale widens it
  // evenly to both sides.
  gradient->x = (FlxG::width - gradient->get_width()) / 2;
  gradient->y = -height;

  gradientFill = runtime::make<flixel::FlxSprite>();
  gradientFill->makeScaledGraphic(width, height, 0xFF000000);
  gradientFill->x = (FlxG::width - gradientFill->get_width()) / 2;
  gradientFill->scrollFactor->set(0, 0);
  add(gradientFill.get());
  add(gradient.get());

  // Travels two view heights. For a height of 720, y runs from -720 to 720: on departure the fill
  // ends at 720 - 720 = 0 and covers the view; on arrival it starts at -720 + 720 = 0 and ends at
  // 1440, below it.
  tween_ = flixel::tweens::FlxTween::tween(Dynamic(gradient), Dynamic(runtime::makeAnon({{"y", Dynamic(height)}})),
                                           duration,
                                           Dynamic(runtime::makeAnon({{"onComplete", Dynamic(finishWhenDone())}})));
}

void SwipeTransition::update(double elapsed) {
  if (gradient && gradientFill) {
    if (status == 0)
      gradientFill->y = gradient->y - gradient->get_height();
    else if (status == 1)
      gradientFill->y = gradient->y + gradient->get_height();
  }
  BaseTransitionState::update(elapsed);
}

void SwipeTransition::destroy() {
  BaseTransitionState::destroy();
  // Cancelled so that a swipe cut short does not report completion later.
  if (tween_) tween_->cancel();
  tween_ = nullptr;
  if (gradient) gradient->destroy();
  if (gradientFill) gradientFill->destroy();
  gradient = nullptr;
  gradientFill = nullptr;
}

RUNTIME_REGISTER() {
  // Kept in a variable because its class info is needed again after the fields are bound.
  runtime::ClassBuilder<SwipeTransition> builder("tempra.states.transitions.SwipeTransition",
                                                 "tempra.states.transitions.BaseTransitionState");
  builder.constructor<int32_t>()
      .field("gradient", &SwipeTransition::gradient)
      .field("gradientFill", &SwipeTransition::gradientFill);
  // Every screen's default transition from the start.
  backend::MusicBeatState::_defaultTransState = Dynamic(static_cast<const runtime::ClassInfo*>(builder.info()));
}

}  // namespace tempra::states::transitions
