#pragma once
// Null-tolerant release helpers. Each returns null, so that releasing an
// object and clearing the reference to it is one statement:
//   sprite = FlxDestroyUtil::destroy(sprite);

#include <cstddef>
#include <type_traits>
#include <vector>

#include "flixel/util/IFlxDestroyable.h"
#include "flixel/util/IFlxPooled.h"
#include "runtime/Object.h"

namespace platform::display {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace platform::display

namespace runtime {
class Array;
}

namespace flixel::util {

class FlxDestroyUtil {
 public:
  FlxDestroyUtil() = delete;

  static std::nullptr_t destroy(IFlxDestroyable* object) {
    if (object) object->destroy();
    return nullptr;
  }
  template <class T>
  static std::nullptr_t destroy(const runtime::Ref<T>& object) {
    return destroy(as<IFlxDestroyable>(object.get()));
  }

  // Destroys every element, then empties the array in place. The length is
  // read afresh at each step, since a `destroy` may change the array.
  template <class T>
  static std::nullptr_t destroyArray(std::vector<runtime::Ref<T>>* array) {
    return forEachThenEmpty(array, [](T* item) { destroy(as<IFlxDestroyable>(item)); });
  }
  template <class T>
  static std::nullptr_t destroyArray(std::vector<runtime::Ref<T>>& array) {
    return destroyArray(&array);
  }
  // Elements that are not destroyable objects are dropped untouched.
  static std::nullptr_t destroyArray(runtime::Array* array);

  // Takes `child` out of the display list below `parent` when both exist
  // and the parent holds it, at any depth (from the child's own parent, so
  // a deeper child leaves rather than raising).
  static std::nullptr_t removeChild(platform::display::DisplayObjectContainer* parent,
                                    platform::display::DisplayObject* child);

  static std::nullptr_t put(IFlxPooled* object) {
    if (object) object->put();
    return nullptr;
  }
  template <class T>
  static std::nullptr_t put(const runtime::Ref<T>& object) {
    return put(as<IFlxPooled>(object.get()));
  }

  template <class T>
  static std::nullptr_t putArray(std::vector<runtime::Ref<T>>* array) {
    return forEachThenEmpty(array, [](T* item) { put(as<IFlxPooled>(item)); });
  }
  template <class T>
  static std::nullptr_t putArray(std::vector<runtime::Ref<T>>& array) {
    return putArray(&array);
  }
  static std::nullptr_t putArray(runtime::Array* array);

 private:
  template <class I, class T>
  static I* as(T* object) {
    if constexpr (std::is_base_of_v<I, T>) {
      return object;
    } else {
      return dynamic_cast<I*>(object);
    }
  }

  template <class T, class F>
  static std::nullptr_t forEachThenEmpty(std::vector<runtime::Ref<T>>* array, F each) {
    if (!array) return nullptr;
    for (size_t i = 0; i < array->size(); ++i) {
      // Held here so that an element removed by its own release survives it.
      runtime::Ref<T> item = (*array)[i];
      if (item) each(item.get());
    }
    array->clear();
    return nullptr;
  }
};

}  // namespace flixel::util
