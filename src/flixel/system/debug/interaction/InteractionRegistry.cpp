// The layer as scripts reach it by name.
#include "flixel/FlxCamera.h"
#include "flixel/FlxObject.h"
#include "flixel/FlxSprite.h"
#include "flixel/FlxState.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/input/FlxPointer.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/debug/interaction/Interaction.h"
#include "flixel/system/debug/interaction/tools/Tool.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Reflect.h"

namespace flixel::system::debug::interaction {

using runtime::Args;
using runtime::Dynamic;
using runtime::Ref;

namespace {

// Gives the wrappers below one reading for a short argument list and an explicit null: a position
// past the end yields a shared null value. That value is static because the function returns a
// reference, which must stay valid after the return.
const Dynamic& arg(Args args, size_t i) {
  static const Dynamic none;
  return i < args.size() ? args[i] : none;
}

// A handler called by name gets its event as a type text, or as an object
// with the fields of one (type, target, stageX, stageY, keyCode).
platform::display::Event eventOf(const Dynamic& value) {
  if (value.isString()) return platform::display::Event(value.stringRef());
  auto read = [&value](const char* name) { return runtime::Reflect::field(value, runtime::Symbol(name)); };
  const Dynamic type = read("type");
  // Tested for null first, so that an object without a type gives an event with an empty type and
  // not whatever text a null converts to.
  platform::display::Event event(type.isNull() ? std::string() : type.toString());
  event.target = read("target").as<platform::display::EventDispatcher>();
  event.stageX = read("stageX").asFloat();
  event.stageY = read("stageY").asFloat();
  event.keyCode = uint32_t(read("keyCode").asInt());
  return event;
}

// Appends the found objects to a script's array.
void appendTo(const Dynamic& list, const Interaction::Items& items) {
  // Entries go onto the end of the array object the script passed, so the caller sees them and
  // earlier contents stay: [a] becomes [a, b, c] when the search finds b and c. If the value is
  // not an array, the results are dropped.
  runtime::Array* array = list.asArray();
  if (!array) return;
  for (const Ref<FlxObject>& item : items) array->items.push_back(runtime::toDynamic(item));
}

}  // namespace

// The string names are what scripts look up, so renaming a member in C++ must leave its string
// alone. Methods here that take an event reference, a native result list or a class need raw
// wrappers that unpack the arguments by hand. The three lambdas below build such wrappers for
// methods of equal shape.
RUNTIME_REGISTER() {
  using I = Interaction;
  using Members = I::Members;
  using platform::display::Event;
  runtime::ClassBuilder<I> builder("flixel.system.debug.interaction.Interaction", "flixel.system.debug.Window");
  builder.constructor<Ref<platform::display::DisplayObjectContainer>>();
  auto handler = [](void (I::*method)(Event&)) {
    // The method pointer is captured by value, since the parameter it came from is gone by the
    // time a script calls the wrapper.
    return [method](I* self, Args args) {
      // The event is a local built from the argument, so fields a handler changes in it are not
      // written back to the script's object.
      Event event = eventOf(arg(args, 0));
      (self->*method)(event);
      return Dynamic();
    };
  };
  // Adapts the searches over a state, called from scripts as (list, state, area). The native
  // methods fill an Items vector, which a script cannot pass, so the wrapper searches into a fresh
  // one and copies the result over afterwards; the call itself returns null. With a null state,
  // addItemsWithinState finds nothing.
  auto within = [](void (I::*method)(I::Items&, FlxState*, math::FlxRect*)) {
    return [method](I* self, Args args) {
      I::Items items;
      (self->*method)(items, arg(args, 1).as<FlxState>(), arg(args, 2).as<math::FlxRect>());
      appendTo(arg(args, 0), items);
      return Dynamic();
    };
  };
  // Same scheme as within, but position 1 holds a script's list of members, converted to native
  // Members for the call. Without an area addItemsWithinArea finds nothing, as both hit tests
  // refuse a null one.
  auto inArea = [](void (I::*method)(I::Items&, const Members&, math::FlxRect*)) {
    return [method](I* self, Args args) {
      I::Items items;
      (self->*method)(items, runtime::fromDynamic<Members>(arg(args, 1)), arg(args, 2).as<math::FlxRect>());
      appendTo(arg(args, 0), items);
      return Dynamic();
    };
  };
  // The unary plus turns each captureless lambda into a plain function pointer.
  builder.staticProperty("BUTTONS_PER_LINE", +[] { return I::BUTTONS_PER_LINE; })
      .staticProperty("SPACING", +[] { return I::SPACING; })
      .staticProperty("PADDING", +[] { return I::PADDING; })
      .field("activeTool", &I::activeTool)
      .field("selectedItems", &I::selectedItems)
      .field("flixelPointer", &I::flixelPointer)
      .field("pointerJustPressed", &I::pointerJustPressed)
      .field("pointerJustReleased", &I::pointerJustReleased)
      .field("pointerPressed", &I::pointerPressed)
      .field("shouldDrawItemsSelection", &I::shouldDrawItemsSelection)
      .field("macKeyboard", &I::macKeyboard)
      .field("_container", &I::_container)
      .field("_customCursor", &I::_customCursor)
      .field("_tools", &I::_tools)
      .field("_turn", &I::_turn)
      .field("_keysDown", &I::_keysDown)
      .field("_keysUp", &I::_keysUp)
      .field("_wasMouseVisible", &I::_wasMouseVisible)
      .field("_wasUsingSystemCursor", &I::_wasUsingSystemCursor)
      .field("_debuggerInteraction", &I::_debuggerInteraction)
      .field("_flixelPointer", &I::_flixelPointer)
      .method("destroy", &I::destroy)
      .method("toggleVisible", &I::toggleVisible)
      .method("update", &I::update)
      .method("isActive", &I::isActive)
      .method("isInUse", &I::isInUse)
      .method("addTool", &I::addTool)
      .method("removeTool", &I::removeTool)
      .rawMethod("getTool", 1,
                 [](I* self, Args args) { return runtime::toDynamic(self->getTool(arg(args, 0).asClass())); })
      .method("countToolsWithUIButton", &I::countToolsWithUIButton)
      .method("autoResize", &I::autoResize)
      .method("resizeByTotal", &I::resizeByTotal)
      .method("setActiveTool", &I::setActiveTool)
      .method("resetActiveTool", &I::resetActiveTool)
      .method("clearSelection", &I::clearSelection)
      .method("getItemsWithinState", &I::getItemsWithinState)
      .rawMethod("addItemsWithinState", 3, within(&I::addItemsWithinState))
      .rawMethod("findItemsWithinState", 3, within(&I::findItemsWithinState))
      .method("getTopItemWithinState", &I::getTopItemWithinState)
      .rawMethod("addItemsWithinArea", 3, inArea(&I::addItemsWithinArea))
      .rawMethod("findItemsWithinArea", 3, inArea(&I::findItemsWithinArea))
      .rawMethod("getTopItemWithinArea", 2,
                 [](I* self, Args args) {
                   // There is no result list here, so the members are at position 0 and the area
                   // at position 1, one place earlier than in the inArea wrappers; the object
                   // found, or null, is the return value.
                   return runtime::toDynamic(self->getTopItemWithinArea(runtime::fromDynamic<Members>(arg(args, 0)),
                                                                        arg(args, 1).as<math::FlxRect>()));
                 })
      .method("isOverObject", &I::isOverObject)
      .method("isOverSprite", &I::isOverSprite)
      .method("drawItemsSelection", &I::drawItemsSelection)
      // The vector surface has no script form; what matters to a caller is
      // whether there is one.
      .rawMethod("getDebugGraphics", 0, [](I* self, Args) { return self->getDebugGraphics(), Dynamic(); })
      .method("keyPressed", &I::keyPressed)
      .method("keyJustPressed", &I::keyJustPressed)
      .method("registerCustomCursor", &I::registerCustomCursor, {Dynamic(0), Dynamic(0)})
      .method("updateCustomCursors", &I::updateCustomCursors)
      .method("saveSystemCursorInfo", &I::saveSystemCursorInfo)
      .method("restoreSystemCursor", &I::restoreSystemCursor)
      .method("setSystemCursorVisibility", &I::setSystemCursorVisibility)
      .method("setToolsCursorVisibility", &I::setToolsCursorVisibility)
      .method("toDebugX", &I::toDebugX)
      .method("toDebugY", &I::toDebugY)
      .method("handleDebuggerVisibilityChanged", &I::handleDebuggerVisibilityChanged)
      .rawMethod("updateMouse", 1, handler(&I::updateMouse))
      .rawMethod("handleMouseClick", 1, handler(&I::handleMouseClick))
      .rawMethod("handleMouseInDebugger", 1, handler(&I::handleMouseInDebugger))
      .rawMethod("handleKeyEvent", 1, handler(&I::handleKeyEvent))
      .method("postDraw", &I::postDraw)
      .staticMethod("belongsToDebugger", &I::belongsToDebugger)
      .staticMethod("objectBelongsToDebugger", &I::objectBelongsToDebugger);
}

}  // namespace flixel::system::debug::interaction
