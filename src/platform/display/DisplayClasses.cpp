// The display list's node classes as scripts see them: built by name,
// their position, look and children reachable by name.

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"
#include "runtime/Bind.h"

namespace platform::display {

// Ties script names to C++ members, with one builder for each class. The node classes form a chain
// through the base name given as the second string, so Sprite and Bitmap list just what they add
// to their base. BitmapData names no base, since it is pixel storage and not a node. Fields are
// bound straight to data members, while properties and getters go through methods.
RUNTIME_REGISTER() {
  runtime::ClassBuilder<EventDispatcher>("openfl.events.EventDispatcher")
      .constructor<>()
      .method("hasEventListener", &EventDispatcher::hasEventListener);

  using D = DisplayObject;
  // Width and height are properties because neither is stored: reading measures the bounds and
  // writing changes the scale. No constructor is bound for this class.
  runtime::ClassBuilder<D>("openfl.display.DisplayObject", "openfl.events.EventDispatcher")
      .field("x", &D::x)
      .field("y", &D::y)
      .field("scaleX", &D::scaleX)
      .field("scaleY", &D::scaleY)
      .field("rotation", &D::rotation)
      .field("alpha", &D::alpha)
      .field("visible", &D::visible)
      .field("name", &D::name)
      .field("mouseEnabled", &D::mouseEnabled)
      .property("width", &D::get_width, &D::set_width)
      .property("height", &D::get_height, &D::set_height)
      .getter("mouseX", &D::get_mouseX)
      .getter("mouseY", &D::get_mouseY)
      .getter("parent", &D::parent);

  using C = DisplayObjectContainer;
  runtime::ClassBuilder<C>("openfl.display.DisplayObjectContainer", "openfl.display.DisplayObject")
      .field("mouseChildren", &C::mouseChildren)
      .getter("numChildren", &C::numChildren)
      .method("addChild", &C::addChild)
      .method("addChildAt", &C::addChildAt)
      .method("removeChild", &C::removeChild)
      .method("removeChildAt", &C::removeChildAt)
      .method("removeChildren", &C::removeChildren)
      .method("getChildAt", &C::getChildAt)
      .method("getChildIndex", &C::getChildIndex)
      .method("setChildIndex", &C::setChildIndex)
      .method("contains", &C::contains);

  runtime::ClassBuilder<Sprite>("openfl.display.Sprite", "openfl.display.DisplayObjectContainer")
      .constructor<>()
      .field("buttonMode", &Sprite::buttonMode);

  // Both constructor arguments have defaults, so a script may build a Bitmap with no picture and
  // set bitmapData later.
  runtime::ClassBuilder<Bitmap>("openfl.display.Bitmap", "openfl.display.DisplayObject")
      .constructor<runtime::Ref<BitmapData>, bool>({runtime::Dynamic(), runtime::Dynamic(false)})
      .field("bitmapData", &Bitmap::bitmapData)
      .field("smoothing", &Bitmap::smoothing);

  // The two defaults belong to the last two parameters and must stay in step with
  // BitmapData::construct. A script that passes just 100 and 50 gets a transparent-capable bitmap
  // of that size filled with 0xFFFFFFFF, opaque white.
  runtime::ClassBuilder<BitmapData>("openfl.display.BitmapData")
      .constructor<int, int, bool, uint32_t>({runtime::Dynamic(true), runtime::Dynamic(0xFFFFFFFFu)})
      .getter("width", &BitmapData::width)
      .getter("height", &BitmapData::height)
      .getter("transparent", &BitmapData::transparent)
      .method("getPixel32", &BitmapData::getPixel32)
      .method("setPixel32", &BitmapData::setPixel32)
      .method("dispose", &BitmapData::dispose);
}

}  // namespace platform::display
