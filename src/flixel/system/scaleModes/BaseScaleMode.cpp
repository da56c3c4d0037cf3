/*
 * Turns a window size into the size the game is shown at, its scale factors and its position on
 * the stage. onMeasure drives the update steps in a fixed order, since each one reads points
 * filled by an earlier one: the scale and offset need both sizes, and the game object's position
 * needs the offset. updateGameSize is the one virtual step, so another fit replaces just that and
 * keeps the rest.
 */
#include "flixel/system/scaleModes/BaseScaleMode.h"

#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "runtime/Bind.h"

namespace flixel::system::scaleModes {

using math::FlxPoint;

void BaseScaleMode::construct() {
  deviceSize = FlxPoint::get();
  gameSize = FlxPoint::get();
  scale = FlxPoint::get();
  offset = FlxPoint::get();
}

void BaseScaleMode::onMeasure(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return;
  // Undoes an earlier setGlobalSize, and comes first because the scale, and a ratio-keeping
  // updateGameSize, read FlxG::width and FlxG::height.
  FlxG::width = FlxG::initialWidth;
  FlxG::height = FlxG::initialHeight;
  updateGameSize(width, height);
  updateDeviceSize(width, height);
  updateScaleOffset();
  updateGamePosition();
}

void BaseScaleMode::updateGameSize(int32_t width, int32_t height) { gameSize->set(width, height); }

void BaseScaleMode::updateDeviceSize(int32_t width, int32_t height) { deviceSize->set(width, height); }

void BaseScaleMode::updateScaleOffset() {
  // Shown size over logical size: a 640 by 480 game shown at 1280 by 960 gets 2 and 2.
  scale->set(gameSize->x / FlxG::width, gameSize->y / FlxG::height);
  updateOffsetX();
  updateOffsetY();
}

void BaseScaleMode::updateOffsetX() {
  const double spare = deviceSize->x - gameSize->x;
  switch (horizontalAlign) {
    case HorizontalAlign::LEFT: offset->set_x(0); break;
    // Rounds up to a whole number: a spare of 101 gives 51. The spare is negative when the game
    // overhangs the window, and -101 gives -50.
    case HorizontalAlign::CENTER: offset->set_x(std::ceil(spare * 0.5)); break;
    case HorizontalAlign::RIGHT: offset->set_x(spare); break;
  }
}

void BaseScaleMode::updateOffsetY() {
  const double spare = deviceSize->y - gameSize->y;
  switch (verticalAlign) {
    case VerticalAlign::TOP: offset->set_y(0); break;
    case VerticalAlign::CENTER: offset->set_y(std::ceil(spare * 0.5)); break;
    case VerticalAlign::BOTTOM: offset->set_y(spare); break;
  }
}

void BaseScaleMode::updateGamePosition() {
  if (!FlxG::game) return;
  FlxG::game->x = offset->x;
  FlxG::game->y = offset->y;
}

BaseScaleMode::HorizontalAlign BaseScaleMode::set_horizontalAlign(HorizontalAlign value) {
  horizontalAlign = value;
  // Before construct there is no offset point, so the alignment is just stored and the next
  // onMeasure applies it.
  if (offset.ptr()) {
    updateOffsetX();
    updateGamePosition();
  }
  return value;
}

BaseScaleMode::VerticalAlign BaseScaleMode::set_verticalAlign(VerticalAlign value) {
  verticalAlign = value;
  if (offset.ptr()) {
    updateOffsetY();
    updateGamePosition();
  }
  return value;
}

// Changes the logical size alone; scale and offset keep their values until they are updated again.
void BaseScaleMode::setGlobalSize(int32_t width, int32_t height) {
  FlxG::width = width;
  FlxG::height = height;
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<BaseScaleMode>("flixel.system.scaleModes.BaseScaleMode")
      .constructor<>()
      .field("deviceSize", &BaseScaleMode::deviceSize)
      .field("gameSize", &BaseScaleMode::gameSize)
      .field("scale", &BaseScaleMode::scale)
      .field("offset", &BaseScaleMode::offset)
      .field("horizontalAlign", &BaseScaleMode::horizontalAlign)
      .setter("horizontalAlign", &BaseScaleMode::set_horizontalAlign)
      .field("verticalAlign", &BaseScaleMode::verticalAlign)
      .setter("verticalAlign", &BaseScaleMode::set_verticalAlign)
      .method("onMeasure", &BaseScaleMode::onMeasure)
      .method("updateGameSize", &BaseScaleMode::updateGameSize)
      .method("updateDeviceSize", &BaseScaleMode::updateDeviceSize)
      .method("updateScaleOffset", &BaseScaleMode::updateScaleOffset)
      .method("updateOffsetX", &BaseScaleMode::updateOffsetX)
      .method("updateOffsetY", &BaseScaleMode::updateOffsetY)
      .method("updateGamePosition", &BaseScaleMode::updateGamePosition)
      .method("setGlobalSize", &BaseScaleMode::setGlobalSize);
}

}  // namespace flixel::system::scaleModes
