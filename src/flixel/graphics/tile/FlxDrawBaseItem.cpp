/*
 * Holds the state and links common to all draw batches and counts those rendered. The base class
 * draws nothing itself; `render` only raises the shared counter.
 */
#include "flixel/graphics/tile/FlxDrawBaseItem.h"

#include "flixel/FlxCamera.h"
#include "flixel/graphics/FlxGraphic.h"
#include "runtime/Bind.h"

namespace flixel::graphics::tile {

int32_t FlxDrawBaseItem::drawCalls = 0;

void FlxDrawBaseItem::reset() {
  // Drops the texture reference and both links, while the tint flags, `blend` and `type` keep
  // their values.
  graphics = nullptr;
  antialiasing = false;
  nextTyped = nullptr;
  next = nullptr;
}

void FlxDrawBaseItem::dispose() {
  // The links are raw pointers, so clearing them frees no neighbouring batch.
  graphics = nullptr;
  next = nullptr;
  nextTyped = nullptr;
}

void FlxDrawBaseItem::render(FlxCamera*) { ++drawCalls; }

RUNTIME_REGISTER() {
  // The links, `blend`, `type` and `render` are not registered here.
  runtime::ClassBuilder<FlxDrawBaseItem>("flixel.graphics.tile.FlxDrawBaseItem")
      .staticField("drawCalls", &FlxDrawBaseItem::drawCalls)
      .field("antialiasing", &FlxDrawBaseItem::antialiasing)
      .field("colored", &FlxDrawBaseItem::colored)
      .field("hasColorOffsets", &FlxDrawBaseItem::hasColorOffsets)
      .field("graphics", &FlxDrawBaseItem::graphics)
      .getter("numVertices", &FlxDrawBaseItem::get_numVertices)
      .getter("numTriangles", &FlxDrawBaseItem::get_numTriangles)
      .method("reset", &FlxDrawBaseItem::reset)
      .method("dispose", &FlxDrawBaseItem::dispose);
}

}  // namespace flixel::graphics::tile
