#pragma once
// A gameplay state built from a chart of the test's own under a real
// content root: an instrumental of a chosen length in the song's folder,
// the note atlas and skin of the note tests, the song clock at the chart's
// tempo, and every static the state writes put back afterwards.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "tempra/data/scripts/TempraScript.h"
#include "tempra/objects/NoteFixture.h"
#include "tempra/states/PlayState.h"

namespace playstate_test {

// A script host that writes what it is asked into a shared log ("name
// call f", "name set v", "name stop") and answers calls from a table by
// function name (null for the rest).
class RecordingHost : public tempra::data::scripts::TempraScript {
 public:
  void construct(const std::string& name = "host", const std::string& type = "hscript",
                 std::vector<std::string>* sink = nullptr) {
    scriptName = name;
    scriptType = type;
    log = sink;
  }
  runtime::Dynamic call(const std::string& func, runtime::Array* args = nullptr) override {
    ++calls;
    if (log) log->push_back(scriptName + " call " + func);
    if (args) lastArgs = runtime::Dynamic(runtime::Ref<runtime::Array>(args)).toString();
    if (onCall) onCall(func);
    auto found = results.find(func);
    return found == results.end() ? runtime::Dynamic() : found->second;
  }
  void set(const std::string& variable, runtime::Dynamic value) override {
    if (log) log->push_back(scriptName + " set " + variable);
    vars[variable] = std::move(value);
  }
  runtime::Dynamic get(const std::string& variable) override { return vars[variable]; }
  void stop() override {
    if (log) log->push_back(scriptName + " stop");
  }

  std::vector<std::string>* log = nullptr;
  std::map<std::string, runtime::Dynamic> results;
  std::map<std::string, runtime::Dynamic> vars;
  std::function<void(const std::string&)> onCall;
  std::string lastArgs;
  int calls = 0;
};

class PlayStateTest : public notes_test::NoteTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Sets SONG from JSON (the "song" record itself) and writes its
  // instrumental of `instSeconds` unless that is 0.
  void chart(const std::string& json, double instSeconds = 30);
  void writeInst(const std::string& folder, double seconds);
  // A new state, made the running one.
  runtime::Ref<tempra::states::PlayState> state();
  runtime::Ref<RecordingHost> host(const std::string& name, const std::string& type = "hscript");

  std::vector<std::string> log;

 private:
  runtime::Ref<runtime::StringMap> defaultVars_;
};

}  // namespace playstate_test
