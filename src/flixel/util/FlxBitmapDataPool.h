#pragma once
// A small process-wide pool of released bitmaps, most recently returned
// first, so that scratch bitmaps (pixel-perfect tests) are reused instead of
// allocated each time. Beyond `maxLength` the oldest one is disposed.

#include <cstdint>
#include <optional>

#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Object.h"

namespace flixel::util {

class FlxBitmapDataPoolNode : public runtime::Object {
  RUNTIME_OBJECT(FlxBitmapDataPoolNode)
 public:
  void construct(runtime::Ref<platform::display::BitmapData> bmd,
                 runtime::Ref<FlxBitmapDataPoolNode> prev, runtime::Ref<FlxBitmapDataPoolNode> next);

  runtime::Ref<platform::display::BitmapData> bmd;
  // Back link toward the head; the list owns its nodes through `next`.
  runtime::WeakRef<FlxBitmapDataPoolNode> prev;
  runtime::Ref<FlxBitmapDataPoolNode> next;

  runtime::Ref<FlxBitmapDataPoolNode> get_prev() const { return prev.lock(); }
};

class FlxBitmapDataPool : public runtime::Object {
  RUNTIME_OBJECT(FlxBitmapDataPool)
 public:
  using BitmapData = platform::display::BitmapData;

  static int32_t maxLength;
  static int32_t length;
  static runtime::Ref<FlxBitmapDataPoolNode> _head;
  static runtime::Ref<FlxBitmapDataPoolNode> _tail;
  static platform::geom::Rectangle _rect;

  static runtime::Ref<BitmapData> get(int32_t w, int32_t h, bool transparent = true,
                                      std::optional<uint32_t> fillColor = std::nullopt,
                                      bool exactSize = false);
  // Null and already parked bitmaps are refused with a warning: a bitmap
  // parked twice would later be handed to two users.
  static void put(runtime::Ref<BitmapData> bmd);
  static void clear();
  static int32_t set_maxLength(int32_t value);
  static int32_t get_maxLength() { return maxLength; }
  static int32_t get_length() { return length; }

 private:
  static void unlink(FlxBitmapDataPoolNode* node);
  static void evictTail();
};

}  // namespace flixel::util
