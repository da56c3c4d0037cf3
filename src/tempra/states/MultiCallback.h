#pragma once
// A counter of named one-shot callbacks: `add` hands out one function per
// piece of work, and when the last of them has been called the final
// callback runs, once. A function called again counts nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Function.h"
#include "runtime/Map.h"
#include "runtime/Object.h"

namespace tempra::states {

class MultiCallback : public runtime::Object {
  RUNTIME_OBJECT(MultiCallback)
 public:
  void construct(runtime::Ref<runtime::Function> callback, const std::optional<std::string>& logId = {});

  // The function to call when the piece of work named `id` is done; its key
  // is the registration count, ":", then `id`, so equal ids stay apart.
  runtime::Ref<runtime::Function> add(const std::string& id = "untitled");
  std::vector<std::string> getFired() const { return fired; }
  // In registration order.
  std::vector<std::string> getUnfired() const { return unfiredOrder_; }

  runtime::Ref<runtime::Function> callback;
  std::optional<std::string> logId;
  int32_t length = 0;
  int32_t numRemaining = 0;
  // Key to function.
  runtime::Ref<runtime::StringMap> unfired = runtime::make<runtime::StringMap>();
  std::vector<std::string> fired;

 private:
  void fire(const std::string& key);
  void log(const std::string& message) const;

  std::vector<std::string> unfiredOrder_;
};

}  // namespace tempra::states
