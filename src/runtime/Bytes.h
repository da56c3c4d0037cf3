#pragma once
// A byte buffer value (save files carry them as "s" items).

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Object.h"

namespace runtime {

class Bytes : public Object {
  RUNTIME_OBJECT(Bytes)
 public:
  void construct() {}
  void construct(std::vector<uint8_t> bytes) { data = std::move(bytes); }

  int32_t get_length() const { return static_cast<int32_t>(data.size()); }
  // The bytes taken as text.
  std::string toString() const override { return std::string(data.begin(), data.end()); }

  std::vector<uint8_t> data;
};

inline Ref<Bytes> makeBytes(std::vector<uint8_t> bytes = {}) { return make<Bytes>(std::move(bytes)); }

}  // namespace runtime
