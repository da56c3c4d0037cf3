/*
 * Edits the engine's camera list and the filter lists of single cameras, and offers those steps to
 * scripts. It keeps no state of its own: list work goes through FlxG::cameras, and shader work
 * through a camera's `filters`. Where the front end or the main camera is needed but absent, that
 * step is skipped.
 */
#include "tempra/utils/CameraUtil.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "platform/display/Shader.h"
#include "platform/display/ShaderFilter.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"

namespace tempra::utils {

using flixel::FlxG;
using runtime::Ref;

Ref<flixel::FlxCamera> CameraUtil::get_lastCamera() {
  if (!FlxG::cameras || FlxG::cameras->list.empty()) return nullptr;
  return FlxG::cameras->list.back();
}

Ref<flixel::FlxCamera> CameraUtil::quickCreateCam(std::optional<bool> addToList) {
  auto camera = runtime::make<FlxCamera>();
  // Colour 0 has zero alpha, so the cameras beneath show through.
  camera->bgColor = 0;
  if (addToList.value_or(true) && FlxG::cameras) FlxG::cameras->add(camera.get(), false);
  return camera;
}

void CameraUtil::removeBGColor(FlxCamera* camera) {
  if (camera) camera->bgColor = 0;
}

void CameraUtil::addShader(platform::display::Shader* shader, FlxCamera* camera) {
  if (!camera) camera = FlxG::camera.get();
  if (!camera) return;
  if (!camera->filters) camera->filters = runtime::makeArray();
  camera->filters->push(runtime::Dynamic(runtime::make<platform::display::ShaderFilter>(Ref<platform::display::Shader>(shader))));
}

bool CameraUtil::removeShader(platform::display::Shader* shader, FlxCamera* camera) {
  if (!camera) camera = FlxG::camera.get();
  if (!camera || !camera->filters) return false;
  runtime::Array& filters = *camera->filters;
  // Matches by shader identity; a filter of another kind casts to null and is passed over. Only
  // the first match goes, so a shader added twice needs two calls.
  for (int32_t i = 0; i < filters.get_length(); ++i) {
    auto* filter = filters.get(i).as<platform::display::ShaderFilter>();
    if (filter && filter->shader.get() == shader) {
      filters.splice(i, 1);
      return true;
    }
  }
  return false;
}

void CameraUtil::insertFlxCamera(int32_t index, FlxCamera* camera, std::optional<bool> defaultDraw) {
  if (!FlxG::cameras) return;
  auto& front = *FlxG::cameras;
  std::vector<std::pair<Ref<FlxCamera>, bool>> order;
  // Each camera's place and default-draw flag are noted first, because the removal below takes
  // both away.
  for (const Ref<FlxCamera>& c : front.list)
    order.emplace_back(c, std::find(front.defaults.begin(), front.defaults.end(), c) != front.defaults.end());
  // The `false` keeps a removed camera from being destroyed, as it is added again below.
  for (const auto& [c, drawsDefault] : order) front.remove(c.get(), false);
  int64_t size = int64_t(order.size());
  // With three cameras, -1 becomes 2 (before the last), -5 is held at 0, and 9 is held at 3 (the
  // end).
  int64_t at = index < 0 ? std::max<int64_t>(0, index + size) : std::min<int64_t>(index, size);
  order.insert(order.begin() + at, {Ref<FlxCamera>(camera), defaultDraw.value_or(false)});
  for (const auto& [c, drawsDefault] : order) front.add(c.get(), drawsDefault);
}

RUNTIME_REGISTER() {
  using C = CameraUtil;
  const runtime::Dynamic none;
  runtime::ClassBuilder<C>("tempra.utils.CameraUtil")
      .staticProperty("lastCamera", &C::get_lastCamera)
      .staticMethod("quickCreateCam", &C::quickCreateCam, {none})
      .staticMethod("removeBGColor", &C::removeBGColor)
      .staticMethod("addShader", &C::addShader, {none})
      .staticMethod("removeShader", &C::removeShader, {none})
      .staticMethod("insertFlxCamera", &C::insertFlxCamera, {none});
}

}  // namespace tempra::utils
