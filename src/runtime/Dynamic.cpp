#include "runtime/Dynamic.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <typeinfo>

#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/ClassInfo.h"
#include "runtime/Enum.h"
#include "runtime/ExactCast.h"
#include "runtime/Function.h"
#include "runtime/Numbers.h"

namespace runtime {

Dynamic::Dynamic(const char* s) : Dynamic(std::string_view(s ? s : "")) {
  if (!s) *this = Dynamic();
}

void Dynamic::freeString(StringRep* rep) noexcept { delete rep; }

Dynamic::Dynamic(std::string_view s) : type_(Type::String), s_(new StringRep{1, std::string(s)}) {}

Dynamic::Dynamic(const ClassInfo* c) noexcept : Dynamic(static_cast<const Object*>(c)) {}
Dynamic::Dynamic(const EnumInfo* e) noexcept : Dynamic(static_cast<const Object*>(e)) {}

bool Dynamic::asBool() const noexcept {
  switch (type_) {
    case Type::Bool: return b_;
    case Type::Int: return i_ != 0;
    case Type::Float: return f_ != 0 && !std::isnan(f_);
    case Type::Null: return false;
    default: return true;
  }
}

int32_t Dynamic::slowInt() const noexcept {
  switch (type_) {
    case Type::Bool: return b_ ? 1 : 0;
    case Type::Int: return i_;
    case Type::Float: return num::floatToInt(f_);
    case Type::String: return num::leadingInt(s_->text);
    default: return 0;
  }
}

double Dynamic::slowFloat() const noexcept {
  switch (type_) {
    case Type::Bool: return b_ ? 1 : 0;
    case Type::Int: return i_;
    case Type::Float: return f_;
    case Type::String: return num::leadingFloat(s_->text);
    default: return 0;
  }
}

std::string Dynamic::toString() const {
  switch (type_) {
    case Type::Null: return "null";
    case Type::Bool: return b_ ? "true" : "false";
    case Type::Int: return std::to_string(i_);
    case Type::Float: return num::formatFloat(f_);
    case Type::String: return s_->text;
    case Type::Object: return o_->toString();
  }
  return {};
}

const std::string& Dynamic::stringRef() const noexcept {
  static const std::string none;
  return type_ == Type::String ? s_->text : none;
}

namespace {

// A dynamic cast whose answer is kept for the last few classes asked about.
// Whether an object is a `T` depends on its class alone, and every object
// has one `Object` base (one reference count), so a class seen before takes
// its answer without the walk of the class hierarchy a dynamic cast makes;
// the walk is the dearer the more often it fails, as it must for every
// other kind of value. Each entry is one word (the class's type record,
// whose address is aligned, with the answer in its low bit), so threads
// may share the entries.
template <class T>
T* cachedCast(Object* o) noexcept {
  if (!o) return nullptr;
  static std::atomic<uintptr_t> seen[8];
  const auto type = reinterpret_cast<uintptr_t>(typeRecordOf(*o));
  std::atomic<uintptr_t>& entry = seen[(type >> 4) & 7];
  const uintptr_t kept = entry.load(std::memory_order_relaxed);
  if ((kept & ~uintptr_t{1}) == type) return (kept & 1) ? static_cast<T*>(o) : nullptr;
  T* cast = dynamic_cast<T*>(o);
  entry.store(type | (cast ? 1 : 0), std::memory_order_relaxed);
  return cast;
}

}  // namespace

Array* Dynamic::asArray() const noexcept { return cachedCast<Array>(asObject()); }
Anon* Dynamic::asAnon() const noexcept { return cachedCast<Anon>(asObject()); }
Function* Dynamic::asFunction() const noexcept { return cachedCast<Function>(asObject()); }
const ClassInfo* Dynamic::asClass() const noexcept { return cachedCast<ClassInfo>(asObject()); }
EnumValue* Dynamic::asEnum() const noexcept { return cachedCast<EnumValue>(asObject()); }

namespace {

bool isIntegral(Dynamic::Type t) { return t == Dynamic::Type::Int || t == Dynamic::Type::Bool; }
bool isNumeric(Dynamic::Type t) { return isIntegral(t) || t == Dynamic::Type::Float; }

}  // namespace

bool operator==(const Dynamic& a, const Dynamic& b) {
  using T = Dynamic::Type;
  if (a.type_ == T::Null || b.type_ == T::Null) return a.type_ == b.type_;
  if (isIntegral(a.type_) && isIntegral(b.type_)) return a.asInt() == b.asInt();
  if (isNumeric(a.type_) && isNumeric(b.type_)) return a.asFloat() == b.asFloat();
  if (a.type_ == T::String && b.type_ == T::String) return a.s_ == b.s_ || a.s_->text == b.s_->text;
  if (isNumeric(a.type_) || isNumeric(b.type_)) return false;
  if (a.type_ == T::String || b.type_ == T::String) return a.toString() == b.toString();
  if (a.o_ == b.o_) return true;
  auto* ea = dynamic_cast<EnumValue*>(a.o_);
  auto* eb = dynamic_cast<EnumValue*>(b.o_);
  if (ea && eb) return ea->equals(*eb);
  auto* fa = dynamic_cast<Function*>(a.o_);
  auto* fb = dynamic_cast<Function*>(b.o_);
  return fa && fb && Function::same(fa, fb);
}

}  // namespace runtime
