/*
 * Carries script source through parsing and execution and turns the ending, a value or a thrown
 * error, into text a test can compare. `outcome` and `failure` both go through `run` and word
 * errors alike; they differ in what they report on success. `WarnLog` stands beside them and swaps
 * the shared `Iris::warn` function for as long as it lives.
 */
#include "ScriptRun.h"

#include "runtime/Error.h"
#include "runtime/Function.h"
#include "tesmara/hscript/Printer.h"
#include "tesmara/hscript/TreeBuilder.h"
#include "tesmara/iris/Iris.h"

namespace hscript_test {

Dynamic run(const std::string& source, Interp* interp) {
  // Declared outside the `if` so that a fresh interpreter stays alive until `execute` returns;
  // `interp` is only a raw pointer to it.
  Ref<Interp> own;
  if (!interp) {
    own = runtime::make<Interp>();
    interp = own.get();
  }
  return interp->execute(parse(source));
}

std::string describe(const Dynamic& v) {
  switch (v.type()) {
    case Dynamic::Type::Null:
      return "null";
    case Dynamic::Type::Bool:
      return "Bool " + v.toString();
    case Dynamic::Type::Int:
      return "Int " + v.toString();
    case Dynamic::Type::Float:
      return "Float " + v.toString();
    case Dynamic::Type::String:
      return "String " + v.toString();
    case Dynamic::Type::Object:
      return v.toString();
  }
  return {};
}

namespace {

std::string messageOf(const runtime::Error& e) {
  if (auto* err = tesmara::hscript::Error::of(e)) return tesmara::hscript::Printer::errorToString(err, false);
  return e.value().toString();
}

}  // namespace

std::string outcome(const std::string& source, Interp* interp) {
  try {
    return describe(run(source, interp));
  } catch (const runtime::Error& e) {
    return "error: " + messageOf(e);
  }
}

std::string failure(const std::string& source, Interp* interp) {
  try {
    run(source, interp);
    return "";
  } catch (const runtime::Error& e) {
    return messageOf(e);
  }
}

WarnLog::WarnLog() : previous_(tesmara::iris::Iris::warn) {
  // The function captures `this`, so it must not be called once the log is gone. Logs that overlap
  // have to end in reverse order, or an older one puts back the wrong function.
  tesmara::iris::Iris::warn = Dynamic(runtime::makeFunction([this](runtime::Args a) {
    // Both lists grow on each call, so entries with the same index belong to one warning; a
    // missing message becomes "" and a missing position null.
    messages.push_back(a.empty() ? "" : a[0].toString());
    positions.push_back(a.size() > 1 ? a[1] : Dynamic());
    return Dynamic();
  }));
}

WarnLog::~WarnLog() { tesmara::iris::Iris::warn = previous_; }

}  // namespace hscript_test
