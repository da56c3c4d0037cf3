#include "tesmara/iris/Iris.h"

#include <cstdio>

#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Reflect.h"

namespace tesmara::iris {
namespace {

using runtime::Dynamic;
using runtime::Symbol;

void defaultWarn(runtime::Args args) {
  Dynamic message = args.empty() ? Dynamic() : args[0];
  Dynamic pos = args.size() > 1 ? args[1] : Dynamic();
  std::string text = message.toString();
  std::string file = "Iris";
  Dynamic line(-1);
  if (!pos.isNull()) {
    file = runtime::Reflect::field(pos, Symbol("fileName")).toString();
    line = runtime::Reflect::field(pos, Symbol("lineNumber"));
    if (runtime::Array* extra = runtime::Reflect::field(pos, Symbol("customParams")).asArray())
      for (const Dynamic& v : extra->items) text += "," + v.toString();
  }
  std::string place = "[WARN:" + file;
  if (!(line == Dynamic(-1))) place += ":" + line.toString();
  std::string out = place + "]: " + text + "\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

}  // namespace

Dynamic Iris::warn = Dynamic(runtime::makeFunction(
    [](runtime::Args args) {
      defaultWarn(args);
      return Dynamic();
    },
    2));

RUNTIME_REGISTER() { runtime::ClassBuilder<Iris>("tesmara.iris.Iris").staticField("warn", &Iris::warn); }

}  // namespace tesmara::iris
