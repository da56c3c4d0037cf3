#pragma once
// A last-in-first-out pool of reusable objects around a factory. Parked
// objects were destroyed on the way in and are handed out as they are; the
// pool never shrinks except through `clear`. A handed-out object leaves its
// slot empty, so the pool is never counted among its holders: a reference
// count of one means its user alone holds it.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "flixel/util/IFlxDestroyable.h"
#include "flixel/util/IFlxPool.h"
#include "flixel/util/PoolFactory.h"
#include "runtime/Object.h"

namespace flixel::util {

template <class T>
class FlxPool final : public IFlxPool<T> {
 public:
  explicit FlxPool(PoolFactory<T> constructor = nullptr) : _constructor(std::move(constructor)) {}

  // The most recently parked object, or a new one from the factory.
  runtime::Ref<T> get() {
    if (_count == 0) return _constructor();
    --_count;
    return std::move(_pool[static_cast<size_t>(_count)]);
  }

  // Parks the object unless it is parked already (then nothing happens, and
  // its `destroy` is not called twice).
  void put(T* obj) {
    if (!obj) return;
    for (int32_t i = 0; i < _count; ++i)
      if (_pool[static_cast<size_t>(i)].get() == obj) return;
    putHelper(obj);
  }
  void put(const runtime::Ref<T>& obj) { put(obj.get()); }

  // Parks the object without looking for it: the caller guarantees it is
  // not parked already.
  void putUnsafe(T* obj) {
    if (obj) putHelper(obj);
  }
  void putUnsafe(const runtime::Ref<T>& obj) { putUnsafe(obj.get()); }

  // Each slot is counted only once the factory has produced its object, so a
  // failing factory leaves no empty slot behind; null results are not parked.
  void preAllocate(int32_t numObjects) override {
    for (int32_t i = 0; i < numObjects; ++i) {
      runtime::Ref<T> obj = _constructor();
      if (obj) store(std::move(obj));
    }
  }

  // Returns the whole storage, the emptied slots of handed-out objects
  // included; nothing is destroyed.
  std::vector<runtime::Ref<T>> clear() override {
    _count = 0;
    return std::exchange(_pool, {});
  }

  int32_t get_length() const { return _count; }

 private:
  void putHelper(T* obj) {
    static_assert(std::is_base_of_v<IFlxDestroyable, T>, "pooled objects must be destroyable");
    static_assert(std::is_base_of_v<runtime::Object, T>, "pooled objects must be runtime objects");
    runtime::Ref<T> keep(obj);
    obj->destroy();
    store(std::move(keep));
  }

  void store(runtime::Ref<T> obj) {
    auto slot = static_cast<size_t>(_count);
    if (slot == _pool.size()) {
      _pool.push_back(std::move(obj));
    } else {
      _pool[slot] = std::move(obj);
    }
    ++_count;
  }

  std::vector<runtime::Ref<T>> _pool;
  PoolFactory<T> _constructor;
  int32_t _count = 0;
};

}  // namespace flixel::util
