#pragma once
// Shortcuts on the engine's camera list: the camera drawn on top, a
// transparent extra camera, shaders drawn over a whole camera, and inserting
// a camera at a place in the draw order without changing which cameras draw
// objects that name none.

#include <optional>

#include "runtime/Object.h"

namespace flixel {
class FlxCamera;
}
namespace platform::display {
class Shader;
}

namespace tempra::utils {

class CameraUtil : public runtime::Object {
  RUNTIME_OBJECT(CameraUtil)
 public:
  using FlxCamera = flixel::FlxCamera;

  static runtime::Ref<FlxCamera> get_lastCamera();
  static runtime::Ref<FlxCamera> quickCreateCam(std::optional<bool> addToList = {});
  static void removeBGColor(FlxCamera* camera);
  // A null camera is the main camera. Scripts may pass a third argument,
  // which means nothing.
  static void addShader(platform::display::Shader* shader, FlxCamera* camera = nullptr);
  static bool removeShader(platform::display::Shader* shader, FlxCamera* camera = nullptr);
  // A negative index counts from the end; one past the end appends.
  static void insertFlxCamera(int32_t index, FlxCamera* camera, std::optional<bool> defaultDraw = {});
};

}  // namespace tempra::utils
