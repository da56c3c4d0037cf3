#pragma once
// The result of calling a script function by name: the name, the function
// value that was called and what it returned (possibly null).

#include <string>

#include "runtime/Dynamic.h"

namespace tesmara::iris {

using runtime::Dynamic;
using runtime::Ref;

class IrisCall : public runtime::Object {
  RUNTIME_OBJECT(IrisCall)
 public:
  std::string funName;
  runtime::Dynamic signature;
  runtime::Dynamic returnValue;

  void construct(std::string name, runtime::Dynamic function, runtime::Dynamic result) {
    funName = std::move(name);
    signature = std::move(function);
    returnValue = std::move(result);
  }
};

}  // namespace tesmara::iris
