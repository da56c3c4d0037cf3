// Any byte string parsed and run in a fresh interpreter that sees only the
// runtime's own classes (the program links the runtime and the script layer
// alone, and the script layer's interpreter and front object classes are
// hidden, so no script starts an interpreter of its own without a budget),
// under a step budget only this
// harness sets: every failure is an orderly one (a script error or thrown
// value, or the budget used up), and nothing crashes, leaks or hangs.
//
// Each input runs on a thread with a small stack. A script that recurses
// without end is stopped when the native stack is nearly used up, and the
// error then unwinds through every call; under the address sanitizer each
// frame it passes clears the shadow of the whole stack above it, so on the
// main thread's 8 MiB one overflow costs seconds and a few in one input
// read as a hang. On 1 MiB the same limit is met at a small part of that.
#include <pthread.h>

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
constexpr size_t kStack = 1 << 20;

void run(const std::string& text) {
  runtime::Ref<tesmara::hscript::Expr> program;
  try {
    auto parser = runtime::make<tesmara::hscript::Parser>();
    parser->allowJSON = parser->allowTypes = parser->allowMetadata = true;
    program = parser->parseString(text, Dynamic("fuzz"));
  } catch (const runtime::Error& e) {
    if (!tesmara::hscript::Error::of(e)) std::abort();
    return;
  }
  auto interp = runtime::make<tesmara::hscript::Interp>();
  interp->setStepBudget(kSteps);
  try {
    interp->execute(program);
  } catch (const runtime::Error&) {
    // A script error or a value the script threw.
  } catch (const tesmara::hscript::Interp::OutOfSteps&) {
  }
}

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
  std::string text(reinterpret_cast<const char*>(data), size);
  pthread_attr_t attr;
  pthread_t thread;
  if (pthread_attr_init(&attr) != 0 || pthread_attr_setstacksize(&attr, kStack) != 0) std::abort();
  auto body = [](void* arg) -> void* {
    run(*static_cast<const std::string*>(arg));
    return nullptr;
  };
  if (pthread_create(&thread, &attr, body, &text) != 0) std::abort();
  pthread_attr_destroy(&attr);
  pthread_join(thread, nullptr);
  return 0;
}
