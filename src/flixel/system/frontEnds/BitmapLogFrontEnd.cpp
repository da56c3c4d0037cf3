/*
 * Answers one question by reflection, what a graphic is called, and registers the class so that
 * scripts can reach it. The log's other operations share a lambda that drops its arguments.
 */
#include "flixel/system/frontEnds/BitmapLogFrontEnd.h"

#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"
#include "runtime/Reflect.h"

namespace flixel::system::frontEnds {

using runtime::Dynamic;
using runtime::Reflect;
using runtime::Symbol;

// Read by name, so that any graphic class with these fields answers.
Dynamic BitmapLogFrontEnd::getGraphicName(const Dynamic& graphic) const {
  if (graphic.isNull()) return Dynamic();
  // The three sources are tested for null alone, so the first one present wins even when a later
  // one is set too.
  Dynamic key = Reflect::getProperty(graphic, Symbol("key"));
  if (!key.isNull()) return key;
  Dynamic assetsKey = Reflect::getProperty(graphic, Symbol("assetsKey"));
  if (!assetsKey.isNull()) return assetsKey;
  // A missing field or a value that is no class gives a null type here.
  if (const runtime::ClassInfo* type = Reflect::getProperty(graphic, Symbol("assetsClass")).asClass())
    return Dynamic(type->name());
  return Dynamic();
}

RUNTIME_REGISTER() {
  auto nothing = [](BitmapLogFrontEnd*, runtime::Args) { return Dynamic(); };
  runtime::ClassBuilder<BitmapLogFrontEnd>("flixel.system.frontEnds.BitmapLogFrontEnd")
      .constructor<>()
      .rawMethod("addGraphic", 2, nothing)
      .rawMethod("clear", 0, nothing)
      .rawMethod("clearAt", 1, nothing)
      .rawMethod("viewCache", 0, nothing)
      .method("getGraphicName", &BitmapLogFrontEnd::getGraphicName);
}

}  // namespace flixel::system::frontEnds
