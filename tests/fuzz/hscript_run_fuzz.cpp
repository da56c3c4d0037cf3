// Any byte string parsed and run in a fresh interpreter that sees only the
// runtime's own classes (the program links the runtime and the script layer
// alone, and the script layer's interpreter and front object classes are
// hidden, so no script starts an interpreter of its own without a budget),
// under a step budget only this
// harness sets: every failure is an orderly one (a script error or thrown
// value, or the budget used up), and nothing crashes, leaks or hangs.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/Error.h"
#include "runtime/Function.h"
#include "runtime/Registry.h"
#include "runtime/ScriptView.h"
#include "runtime/Trace.h"
#include "tesmara/hscript/Interp.h"
#include "tesmara/hscript/Parser.h"
#include "tesmara/iris/Iris.h"

namespace {

using runtime::Dynamic;

constexpr int64_t kSteps = 50000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    runtime::Registry::registerAll();
    runtime::ScriptView::hide(runtime::Registry::findClass("tesmara.hscript.Interp"));
    runtime::ScriptView::hide(runtime::Registry::findClass("tesmara.iris.Iris"));
    runtime::Trace::setFunction([](const Dynamic&, const runtime::PosInfos*) {});
    tesmara::iris::Iris::warn = Dynamic(runtime::makeFunction([](runtime::Args) { return Dynamic(); }));
    return true;
  }();
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);
  runtime::Ref<tesmara::hscript::Expr> program;
  try {
    auto parser = runtime::make<tesmara::hscript::Parser>();
    parser->allowJSON = parser->allowTypes = parser->allowMetadata = true;
    program = parser->parseString(text, Dynamic("fuzz"));
  } catch (const runtime::Error& e) {
    if (!tesmara::hscript::Error::of(e)) std::abort();
    return 0;
  }
  auto interp = runtime::make<tesmara::hscript::Interp>();
  interp->setStepBudget(kSteps);
  try {
    interp->execute(program);
  } catch (const runtime::Error&) {
    // A script error or a value the script threw.
  } catch (const tesmara::hscript::Interp::OutOfSteps&) {
  }
  return 0;
}
