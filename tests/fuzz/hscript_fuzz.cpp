// Any byte string through the script tokenizer and both parsers, with and
// without resumed errors: every failure is a script error, every parsed tree
// prints, and nothing crashes, leaks or hangs.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/Error.h"
#include "runtime/Registry.h"
#include "runtime/Trace.h"
#include "tesmara/hscript/Parser.h"
#include "tesmara/hscript/Printer.h"

namespace {

using runtime::Dynamic;
using tesmara::hscript::Parser;

Parser& configured(Parser& p, bool resume) {
  p.allowJSON = p.allowTypes = p.allowMetadata = true;
  p.resumeErrors = resume;
  return p;
}

// Runs one step; a thrown value must be a script error.
template <class F>
void expectScriptErrorsOnly(F&& step) {
  try {
    step();
  } catch (const runtime::Error& e) {
    if (!tesmara::hscript::Error::of(e)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The structure-type trace would flood the run; it is tested elsewhere.
  static const bool ready = (runtime::Registry::registerAll(),
                             runtime::Trace::setFunction([](const Dynamic&, const runtime::PosInfos*) {}), true);
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (bool resume : {false, true}) {
    auto p = runtime::make<Parser>();
    configured(*p, resume);
    expectScriptErrorsOnly([&] {
      p->initParser(Dynamic("fuzz"));
      p->set_input(text);
      // Every token advances or ends the text; the bound only catches a stall.
      for (size_t i = 0; i <= text.size() + 2; ++i)
        if (isKind(p->token().get(), tesmara::hscript::Token::TEof)) return;
      std::abort();
    });
    expectScriptErrorsOnly([&] {
      auto tree = configured(*runtime::make<Parser>(), resume).parseString(text, Dynamic("fuzz"));
      tesmara::hscript::Printer::toString(tree.get());
    });
    expectScriptErrorsOnly([&] {
      auto decls = configured(*runtime::make<Parser>(), resume).parseModule(text, Dynamic("fuzz"));
      (void)decls;
    });
  }
  return 0;
}
