/*
 * Keeps a thrown value with its text and raw call stack.
 */
#include "runtime/Error.h"

#include <utility>

namespace runtime {

Error::Error(Dynamic value) : value_(std::move(value)), text_(value_.toString()), frames_(CallStack::captureRaw(1)) {}

}  // namespace runtime
