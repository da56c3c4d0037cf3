#pragma once
// Script hosts report their errors through `Iris.error`; tests point it at
// a recorder to read what was reported.

#include <string>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Function.h"
#include "tesmara/iris/Iris.h"

namespace iris_test {

// Points `Iris.error` at a recorder that appends each report's text to
// `into`, and returns the handler it replaced, for the test to put back.
inline runtime::Dynamic recordIrisErrors(std::vector<std::string>& into) {
  runtime::Dynamic replaced = tesmara::iris::Iris::error;
  tesmara::iris::Iris::error = runtime::Dynamic(runtime::makeFunction(
      [&into](runtime::Args a) {
        into.push_back(a.empty() ? "" : a[0].toString());
        return runtime::Dynamic();
      },
      2));
  return replaced;
}

}  // namespace iris_test
