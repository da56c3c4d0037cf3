#pragma once
// Shared by the front object's tests: building scripts, catching what goes
// to the log statics, and a fixture that leaves no registered script behind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Anon.h"
#include "runtime/Dynamic.h"
#include "tesmara/iris/Iris.h"

namespace iris_test {

using runtime::Dynamic;
using runtime::Ref;
using tesmara::iris::Iris;

// An anonymous configuration {name, autoRun, autoPreset}.
Dynamic options(const std::string& name, bool autoRun = false, bool autoPreset = false);
Ref<Iris> script(const std::string& code, const std::string& name, bool autoRun = false, bool autoPreset = false);

// Replaces one log static of Iris while it lives and keeps each call's
// message text and position record.
class LogCatch {
 public:
  explicit LogCatch(Dynamic& slot);
  ~LogCatch();
  std::vector<std::string> messages;
  std::vector<Dynamic> positions;
  // "file:line message" of call i.
  std::string at(size_t i) const;

 private:
  Dynamic& slot_;
  Dynamic previous_;
};

// Every test starts and ends with no script registered.
class IrisTest : public ::testing::Test {
 protected:
  void SetUp() override { Iris::destroyAll(); }
  void TearDown() override { Iris::destroyAll(); }
};

}  // namespace iris_test
