/*
 * Recycles list nodes through a static free list threaded through their own next links. recycle
 * pops its head, destroy pushes a whole chain, and clearCache drops what is stored; the counter
 * moves with them. The exists flag tells a node in use from a cached one.
 */
#include "flixel/system/FlxLinkedList.h"

#include "flixel/FlxObject.h"
#include "runtime/Bind.h"

namespace flixel::system {

using runtime::Ref;

int32_t FlxLinkedList::_NUM_CACHED_FLX_LIST = 0;
Ref<FlxLinkedList> FlxLinkedList::_cachedListsHead;

Ref<FlxLinkedList> FlxLinkedList::recycle() {
  if (!_cachedListsHead) return runtime::make<FlxLinkedList>();
  Ref<FlxLinkedList> node = _cachedListsHead;
  _cachedListsHead = node->next;
  --_NUM_CACHED_FLX_LIST;
  node->exists = true;
  // A next link left in place would join the new list to the rest of the cache.
  node->next = nullptr;
  return node;
}

void FlxLinkedList::clearCache() {
  while (_cachedListsHead) {
    Ref<FlxLinkedList> node = _cachedListsHead;
    _cachedListsHead = node->next;
    node->object = nullptr;
    node->next = nullptr;
  }
  _NUM_CACHED_FLX_LIST = 0;
}

// Walks the chain rather than recursing, so a long list (or cache) never
// runs deep on the stack.
void FlxLinkedList::destroy() {
  Ref<FlxLinkedList> node(this);
  // Stopping at a node that no longer exists makes a second destroy harmless and keeps the walk
  // out of the cache. A chain A, B, C is stored as C, B, A.
  while (node && node->exists) {
    Ref<FlxLinkedList> rest = node->next;
    node->object = nullptr;
    node->exists = false;
    node->next = _cachedListsHead;
    _cachedListsHead = node;
    ++_NUM_CACHED_FLX_LIST;
    node = rest;
  }
}

// Releases the chain behind this node one node at a time.
FlxLinkedList::~FlxLinkedList() {
  Ref<FlxLinkedList> rest = std::move(next);
  // A count of 1 means that only this walk holds the node; a node shared elsewhere keeps its own
  // tail.
  while (rest && rest->refCount() == 1) {
    Ref<FlxLinkedList> after = std::move(rest->next);
    rest = std::move(after);
  }
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxLinkedList>("flixel.system.FlxLinkedList")
      .constructor<>()
      .field("object", &FlxLinkedList::object)
      .field("next", &FlxLinkedList::next)
      .field("exists", &FlxLinkedList::exists)
      .method("destroy", &FlxLinkedList::destroy)
      .staticField("_NUM_CACHED_FLX_LIST", &FlxLinkedList::_NUM_CACHED_FLX_LIST)
      .staticField("_cachedListsHead", &FlxLinkedList::_cachedListsHead)
      .staticMethod("recycle", &FlxLinkedList::recycle)
      .staticMethod("clearCache", &FlxLinkedList::clearCache);
}

}  // namespace flixel::system
