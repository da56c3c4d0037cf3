#pragma once
// What a tracker shows for a class: the names of the fields and properties,
// and further classes whose profiles add theirs. The arrays are kept as
// given, not copied.

#include <string>

#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace flixel::system::debug::watch {

class TrackerProfile : public runtime::Object {
  RUNTIME_OBJECT(TrackerProfile)
 public:
  void construct(const runtime::Dynamic& objectClass, runtime::Ref<runtime::Array> variables = nullptr,
                 runtime::Ref<runtime::Array> extensions = nullptr);

  // "(variables: ... | extensions: ...)"; the class is not part of it.
  std::string toString() const override;

  runtime::Dynamic objectClass;
  runtime::Ref<runtime::Array> variables;
  runtime::Ref<runtime::Array> extensions;
};

}  // namespace flixel::system::debug::watch
