#include "tempra/data/scripts/TempraScript.h"

#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/PosInfos.h"
#include "runtime/Trace.h"

namespace tempra::data::scripts {

namespace {
[[noreturn]] void notImplemented() { throw runtime::Error("Not implemented"); }
}  // namespace

void TempraScript::stop() { notImplemented(); }
void TempraScript::set(const std::string&, runtime::Dynamic) { notImplemented(); }
runtime::Dynamic TempraScript::get(const std::string&) { notImplemented(); }
runtime::Dynamic TempraScript::call(const std::string&, runtime::Array*) { notImplemented(); }

void TempraScript::scriptTrace(const std::string& text) {
  // Scripts' trace lines carry the host's own position, as they always have.
  runtime::PosInfos pos;
  pos.fileName = "source/tempra/data/scripts/TempraScript";
  pos.lineNumber = 29;
  pos.className = "tempra.data.scripts.TempraScript";
  pos.methodName = "scriptTrace";
  runtime::Trace::trace(runtime::Dynamic(text), &pos);
}

RUNTIME_REGISTER() {
  using S = TempraScript;
  runtime::ClassBuilder<S>("tempra.data.scripts.TempraScript")
      .field("scriptName", &S::scriptName)
      .field("scriptType", &S::scriptType)
      .method("stop", &S::stop)
      .method("scriptTrace", &S::scriptTrace)
      .method("set", &S::set)
      .method("get", &S::get)
      .method("call", &S::call);
}

}  // namespace tempra::data::scripts
