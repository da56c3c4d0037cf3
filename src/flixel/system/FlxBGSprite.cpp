/*
 * Draws a single white pixel, stretched anew for each camera, so the tint comes from
 * colorTransform alone.
 */
#include "flixel/system/FlxBGSprite.h"

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "platform/geom/Matrix.h"
#include "runtime/Bind.h"

namespace flixel::system {

void FlxBGSprite::construct() {
  FlxSprite::construct(0, 0);
  makeGraphic(1, 1, 0xFFFFFFFF, true, FlxG::bitmap->getUniqueKey(std::string("bg_graphic_")));
  scrollFactor->set(0, 0);
}

void FlxBGSprite::draw() {
  const CameraList* cameras = _cameras ? &*_cameras : FlxCamera::get_defaultCameras();
  if (!cameras) return;
  for (const auto& camera : *cameras) {
    if (!camera || !camera->visible || !camera->exists) continue;
    platform::geom::Matrix matrix;
    // With a camera width of 640 and viewMarginX of 20, the pixel becomes 640 - 40 + 1 = 601 wide
    // and starts at x = 20, one pixel past the visible edge at 620.
    matrix.scale(camera->width - 2 * camera->viewMarginX + 1, camera->height - 2 * camera->viewMarginY + 1);
    matrix.translate(camera->viewMarginX, camera->viewMarginY);
    camera->drawPixels(frame.get(), framePixels.get(), matrix, &colorTransform);
  }
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxBGSprite>("flixel.system.FlxBGSprite", "flixel.FlxSprite").constructor<>();
}

}  // namespace flixel::system
