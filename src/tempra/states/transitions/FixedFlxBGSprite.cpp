/*
 * Stretches the sprite's single-colour picture over the whole view of each camera it draws to,
 * working out the size anew at each draw.
 */
#include "tempra/states/transitions/FixedFlxBGSprite.h"

#include "flixel/FlxCamera.h"
#include "platform/geom/Matrix.h"
#include "runtime/Bind.h"

namespace tempra::states::transitions {

void FixedFlxBGSprite::draw() {
  const flixel::CameraList* cameras = _cameras ? &*_cameras : flixel::FlxCamera::get_defaultCameras();
  if (!cameras) return;
  for (const auto& camera : *cameras) {
    if (!camera || !camera->visible || !camera->exists) continue;
    platform::geom::Matrix matrix;
    // Margins turn negative when zoomed out. A camera 720 high at zoom 0.8 has a vertical margin
    // of -90, so the cover is 720 + 180 = 900 high and starts at -90.
    matrix.scale(camera->get_viewWidth(), camera->height - 2 * camera->viewMarginY);
    matrix.translate(camera->viewMarginX, camera->viewMarginY);
    camera->drawPixels(frame.get(), framePixels.get(), matrix, &colorTransform);
  }
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FixedFlxBGSprite>("tempra.states.transitions.FixedFlxBGSprite", "flixel.system.FlxBGSprite")
      .constructor<>();
}

}  // namespace tempra::states::transitions
