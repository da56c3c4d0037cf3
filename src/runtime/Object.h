#pragma once
// The base of every runtime object: an intrusive reference count, weak
// references, and two-phase construction.
//
// Construction mirrors the object model the game's classes are written for:
// a C++ constructor only sets member defaults, and `make<T>(args...)` then
// calls `construct(args...)` on the finished object, so virtual calls made
// while setting up reach the most derived class.

#include <cstdint>
#include <string>
#include <utility>

namespace runtime {

class ClassInfo;
class Object;

// Shared by all weak references to one object; outlives the object.
struct WeakBlock {
  Object* target;
  int32_t refs;
};
// Frees a block whose last reference went. Out of line on purpose: where two
// references to one block die in one function, the optimiser, which cannot
// see that the second keeps the block alive past the first, would otherwise
// take the second count for a use after free.
void freeWeakBlock(WeakBlock* block) noexcept;
// Deletes an object whose last reference went; out of line for the same
// reason, where two references to one object die in one function.
void freeObject(const Object* object) noexcept;
// Raises the runtime error for reaching through a null reference, naming the
// class the reference was declared with where it is registered. Scripts can
// set any object field to null, so such a reach is a reported error, never a
// native crash.
[[noreturn]] void throwNullReference(const ClassInfo* declared);

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  void retain() const noexcept { ++refs_; }
  void release() const noexcept {
    if (--refs_ == 0) freeObject(this);
  }
  int32_t refCount() const noexcept { return refs_; }

  using RuntimeSelf = Object;
  // The registered class of this object (null for unregistered types).
  virtual const ClassInfo* getClass() const { return staticClassSlot(); }
  static ClassInfo*& staticClassSlot() {
    static ClassInfo* slot = nullptr;
    return slot;
  }

  // The text form that string conversion and traces show.
  virtual std::string toString() const;

  // Objects without a construction step of their own take no arguments.
  void construct() {}

  WeakBlock* weakBlock() const;

 private:
  mutable int32_t refs_ = 0;
  mutable WeakBlock* weak_ = nullptr;
};

// Declares a class's own registry slot, so that `getClass` answers with the
// most derived registered class.
#define RUNTIME_OBJECT(Name)                                     \
 public:                                                         \
  using RuntimeSelf = Name;                                      \
  static ::runtime::ClassInfo*& staticClassSlot() {              \
    static ::runtime::ClassInfo* slot = nullptr;                 \
    return slot;                                                 \
  }                                                              \
  const ::runtime::ClassInfo* getClass() const override { return staticClassSlot(); }

// `p`, or the null-reference error when it is null.
template <class T>
T* nonNull(T* p) {
  if (!p) [[unlikely]]
    throwNullReference(T::staticClassSlot());
  return p;
}

// An owning reference.
template <class T>
class Ref {
 public:
  Ref() noexcept = default;
  Ref(std::nullptr_t) noexcept {}
  Ref(T* p) noexcept : p_(p) {
    if (p_) counted()->retain();
  }
  Ref(const Ref& o) noexcept : Ref(o.p_) {}
  Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U>
  Ref(const Ref<U>& o) noexcept : Ref(static_cast<T*>(o.get())) {}
  template <class U>
  Ref(Ref<U>&& o) noexcept : p_(static_cast<T*>(o.detach())) {}
  ~Ref() {
    if (p_) counted()->release();
  }
  Ref& operator=(Ref o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }

  T* get() const noexcept { return p_; }
  T* operator->() const { return nonNull(p_); }
  T& operator*() const { return *nonNull(p_); }
  explicit operator bool() const noexcept { return p_ != nullptr; }
  T* detach() noexcept { return std::exchange(p_, nullptr); }
  void reset() noexcept { Ref().swap(*this); }
  void swap(Ref& o) noexcept { std::swap(p_, o.p_); }

  friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.p_ == b.p_; }
  friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.p_ == nullptr; }

 private:
  // Through the base, so a class with a `retain` or `release` of its own
  // (an input's release) never takes the count's place.
  const Object* counted() const noexcept { return static_cast<const Object*>(p_); }
  T* p_ = nullptr;
};

// A reference that does not keep its object alive; reads null once the object
// is gone. Used for back-references (parents, owners, targets).
template <class T>
class WeakRef {
 public:
  WeakRef() noexcept = default;
  WeakRef(std::nullptr_t) noexcept {}
  WeakRef(T* p) { attach(p ? p->weakBlock() : nullptr); }
  WeakRef(const Ref<T>& r) : WeakRef(r.get()) {}
  WeakRef(const WeakRef& o) noexcept { attach(o.block_); }
  WeakRef(WeakRef&& o) noexcept : block_(std::exchange(o.block_, nullptr)) {}
  WeakRef& operator=(const WeakRef& o) noexcept {
    if (this != &o) {
      detach();
      attach(o.block_);
    }
    return *this;
  }
  WeakRef& operator=(WeakRef&& o) noexcept {
    if (this != &o) {
      detach();
      block_ = std::exchange(o.block_, nullptr);
    }
    return *this;
  }
  ~WeakRef() { detach(); }

  T* get() const noexcept { return block_ ? static_cast<T*>(block_->target) : nullptr; }
  // A dying object (its destructors running, its count already 0) locks to
  // null: a reference to it would free it a second time. `get` still
  // answers it, so a destructor can tell its own back-references apart.
  Ref<T> lock() const {
    T* object = get();
    if (!object || static_cast<const Object*>(object)->refCount() == 0) return Ref<T>();
    return Ref<T>(object);
  }
  T* operator->() const { return nonNull(get()); }
  explicit operator bool() const noexcept { return get() != nullptr; }

 private:
  void attach(WeakBlock* b) noexcept {
    block_ = b;
    if (block_) ++block_->refs;
  }
  void detach() noexcept {
    if (block_ && --block_->refs == 0) freeWeakBlock(block_);
    block_ = nullptr;
  }
  WeakBlock* block_ = nullptr;
};

// Creates an object and runs its construction step.
template <class T, class... A>
Ref<T> make(A&&... args) {
  Ref<T> obj(new T());
  obj->construct(std::forward<A>(args)...);
  return obj;
}

}  // namespace runtime
