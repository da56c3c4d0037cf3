#pragma once
// The argument list of a reflective call.

#include <span>

namespace runtime {

class Dynamic;
using Args = std::span<const Dynamic>;

}  // namespace runtime
