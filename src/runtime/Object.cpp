/*
 * Ends an object's life, tells its weak references, and supplies the null-reference error and
 * default text.
 */
#include "runtime/Object.h"

#include "runtime/ClassInfo.h"
#include "runtime/Error.h"

namespace runtime {

Object::~Object() {
  if (weak_) {
    // Weak references that outlive the object read null from here on; the last of them frees the
    // block.
    weak_->target = nullptr;
    if (--weak_->refs == 0) delete weak_;
  }
}

void freeWeakBlock(WeakBlock* block) noexcept { delete block; }

void freeObject(const Object* object) noexcept { delete object; }

void throwNullReference(const ClassInfo* declared) {
  throw Error(declared ? "Null Object Reference: " + declared->name() : std::string("Null Object Reference"));
}

WeakBlock* Object::weakBlock() const {
  // The count starts at 1 for the object's own hold, which its destructor gives back.
  if (!weak_) weak_ = new WeakBlock{const_cast<Object*>(this), 1};
  return weak_;
}

std::string Object::toString() const {
  const ClassInfo* cls = getClass();
  return cls ? cls->name() : std::string("Object");
}

}  // namespace runtime
