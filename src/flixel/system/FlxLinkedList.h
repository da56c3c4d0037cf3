#pragma once
// One node of the singly linked object lists of the overlap quad tree.
// Nodes come from and go back to a cache, so a test of a shape seen before
// allocates nothing. An empty list is a single node holding no object.

#include <cstdint>

#include "flixel/util/IFlxDestroyable.h"
#include "runtime/Object.h"

namespace flixel {
class FlxObject;
}

namespace flixel::system {

class FlxLinkedList : public runtime::Object, public util::IFlxDestroyable {
  RUNTIME_OBJECT(FlxLinkedList)
 public:
  static int32_t _NUM_CACHED_FLX_LIST;
  static runtime::Ref<FlxLinkedList> _cachedListsHead;

  // A cleared node from the cache, or a new one.
  static runtime::Ref<FlxLinkedList> recycle();
  static void clearCache();

  ~FlxLinkedList() override;
  // Returns this node and the rest of its chain to the cache.
  void destroy() override;

  runtime::Ref<FlxObject> object;
  runtime::Ref<FlxLinkedList> next;
  bool exists = true;
};

}  // namespace flixel::system
