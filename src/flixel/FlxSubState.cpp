/*
 * Paints a sub-state's background colour beneath its members and closes the sub-state through its
 * parent. `set_bgColor` keeps the colour and, under the tile renderer, mirrors it into a
 * background sprite; `draw` then either fills the cameras with the colour or draws that sprite
 * before the members.
 */
#include "flixel/FlxSubState.h"

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/system/FlxBGSprite.h"
#include "runtime/Bind.h"

namespace flixel {

using runtime::Ref;

FlxSubState::FlxSubState() = default;
FlxSubState::~FlxSubState() = default;

void FlxSubState::construct(uint32_t bgColor) {
  _created = false;
  FlxState::construct();
  openCallback.reset();
  closeCallback.reset();
  // Made before `set_bgColor` below, which updates the sprite only if it exists; in the other
  // order its alpha and tint would stay unset.
  if (FlxG::renderTile) _bgSprite = runtime::make<system::FlxBGSprite>();
  set_bgColor(bgColor);
}

uint32_t FlxSubState::set_bgColor(uint32_t color) {
  if (FlxG::renderTile && _bgSprite) {
    // The top byte is the opacity: 0x80000000 gives 128 / 255, about 0.5. A top byte of 0 hides
    // the sprite, so `draw` skips it.
    _bgSprite->set_alpha(static_cast<double>(color >> 24) / 255.0);
    _bgSprite->visible = _bgSprite->alpha > 0;
    _bgSprite->set_color(color & 0xFFFFFF);
  }
  return _bgColor = color;
}

void FlxSubState::draw() {
  if (FlxG::renderBlit) {
    if (const CameraList* cameras = getCamerasLegacy())
      for (const auto& camera : *cameras)
        if (camera) camera->fill(_bgColor, true, 1.0);
  } else if (_bgSprite && _bgSprite->visible) {
    _bgSprite->set_cameras(getCameras());
    _bgSprite->draw();
  }
  FlxState::draw();
}

void FlxSubState::close() {
  // The locked reference keeps the parent alive while `closeSubState` runs; if the parent is
  // already gone, nothing happens.
  Ref<FlxState> parent = _parentState.lock();
  if (parent && parent->subState.get() == this) parent->closeSubState();
}

void FlxSubState::destroy() {
  FlxState::destroy();
  closeCallback.reset();
  openCallback.reset();
  _parentState = nullptr;
  if (_bgSprite) _bgSprite->destroy();
  _bgSprite.reset();
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxSubState> builder("flixel.FlxSubState", "flixel.FlxState");
  builder.info()->ownField(runtime::Symbol("_parentState")).get = [](runtime::Object* o) {
    return runtime::Dynamic(static_cast<FlxSubState*>(o)->_parentState.get());
  };
  builder.constructor<uint32_t>({0})
      .field("openCallback", &FlxSubState::openCallback)
      .field("closeCallback", &FlxSubState::closeCallback)
      .field("_bgColor", &FlxSubState::_bgColor)
      .field("_created", &FlxSubState::_created)
      .field("_bgSprite", &FlxSubState::_bgSprite)
      .property("bgColor", &FlxSubState::get_bgColor, &FlxSubState::set_bgColor)
      .method("close", &FlxSubState::close);
}

}  // namespace flixel
