#pragma once
// A menu-script host that writes down what its screen asks of it, in order
// ("call onStepHit [4]", "set this"), and answers calls from a table of
// results by function name (null for the rest).

#include <map>
#include <string>
#include <vector>

#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "tempra/data/scripts/OverrideStateScript.h"

namespace game_test {

class RecordingScript : public tempra::data::scripts::OverrideStateScript {
 public:
  void construct() {
    OverrideStateScript::construct("", "recording");
    log.clear();
  }
  void set(const std::string& variable, runtime::Dynamic value) override {
    note("set " + variable);
    OverrideStateScript::set(variable, std::move(value));
  }
  runtime::Dynamic call(const std::string& func, runtime::Array* args = nullptr) override {
    note("call " + func + " " + (args ? runtime::Dynamic(runtime::Ref<runtime::Array>(args)).toString() : "[]"));
    auto found = results.find(func);
    return found == results.end() ? runtime::Dynamic() : found->second;
  }
  // The calls alone, without their arguments.
  std::vector<std::string> calls() const {
    std::vector<std::string> out;
    for (const std::string& line : log)
      if (line.rfind("call ", 0) == 0) out.push_back(line.substr(5, line.find(' ', 5) - 5));
    return out;
  }

  std::vector<std::string> log;
  // Where the lines also go, prefixed "script ", to interleave them with
  // what the screen does.
  std::vector<std::string>* mirror = nullptr;
  std::map<std::string, runtime::Dynamic> results;

 private:
  void note(const std::string& line) {
    log.push_back(line);
    if (mirror) mirror->push_back("script " + line);
  }
};

}  // namespace game_test
