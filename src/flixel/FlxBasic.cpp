#include "flixel/FlxBasic.h"

#include "flixel/util/FlxStringUtil.h"
#include "flixel/util/LabelValuePair.h"
#include "runtime/Bind.h"

namespace flixel {

using util::LabelValuePair;

int32_t FlxBasic::idEnumerator = 0;

std::string FlxBasic::toString() const {
  return util::FlxStringUtil::getDebugString({
      LabelValuePair::weak("active", active),
      LabelValuePair::weak("visible", visible),
      LabelValuePair::weak("alive", alive),
      LabelValuePair::weak("exists", exists),
  });
}

void FlxBasic::destroy() { set_exists(false); }

void FlxBasic::kill() {
  set_alive(false);
  set_exists(false);
}

void FlxBasic::revive() {
  set_alive(true);
  set_exists(true);
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxBasic>("flixel.FlxBasic")
      .constructor<>()
      .staticField("idEnumerator", &FlxBasic::idEnumerator)
      .field("ID", &FlxBasic::ID)
      .field("active", &FlxBasic::active)
      .setter("active", &FlxBasic::set_active)
      .field("visible", &FlxBasic::visible)
      .setter("visible", &FlxBasic::set_visible)
      .field("alive", &FlxBasic::alive)
      .setter("alive", &FlxBasic::set_alive)
      .field("exists", &FlxBasic::exists)
      .setter("exists", &FlxBasic::set_exists)
      .field("flixelType", &FlxBasic::flixelType)
      .field("zIndex", &FlxBasic::zIndex)
      .method("toString", &FlxBasic::toString)
      .method("destroy", &FlxBasic::destroy)
      .method("kill", &FlxBasic::kill)
      .method("revive", &FlxBasic::revive)
      .method("update", &FlxBasic::update)
      .method("draw", &FlxBasic::draw)
      .method("set_visible", &FlxBasic::set_visible)
      .method("set_active", &FlxBasic::set_active)
      .method("set_exists", &FlxBasic::set_exists)
      .method("set_alive", &FlxBasic::set_alive);
}

}  // namespace flixel
