#pragma once
// The text of a container that contains itself, directly or through others,
// would never end; the text of one nested deeper than the native stack
// allows would crash; and the text of containers that share their items
// (`a = [a, a]`, again and again) grows exponentially with the nesting. A
// container's `toString` holds a TextGuard while it writes its items and
// reports the length it wrote: the guard refuses a container already being
// written, nesting past a fixed depth, and anything more once the outermost
// text has grown past a fixed size, and the container then writes a marker
// in place of its items.

#include <cstddef>

namespace runtime {

class Object;

class TextGuard {
 public:
  explicit TextGuard(const Object* container);
  ~TextGuard();
  TextGuard(const TextGuard&) = delete;
  TextGuard& operator=(const TextGuard&) = delete;

  // False when the container must write its marker instead.
  bool entered() const { return entered_; }
  // Counts text a container wrote towards the outermost text's size.
  static void wrote(size_t length);

 private:
  bool entered_ = false;
};

}  // namespace runtime
