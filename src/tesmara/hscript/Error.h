#pragma once
// An error of the tokenizer, the parser or the interpreter: its kind with
// the kind's argument, and where in which script it arose. Thrown inside a
// `runtime::Error` and caught by type; its text comes from
// `Printer::errorToString`.

#include <cstdint>
#include <string>

#include "runtime/Error.h"
#include "tesmara/hscript/Expr.h"

namespace tesmara::hscript {

struct ErrorDef {
  enum Kind {
    EInvalidChar, EUnexpected, EUnterminatedString, EUnterminatedComment, EInvalidPreprocessor,
    EUnknownVariable, EInvalidIterator, EInvalidOp, EInvalidAccess, ECustom,
  };
  static const runtime::EnumInfo* info();
  static EnumRef make(Kind kind) { return enumOf(info(), kind); }
  static EnumRef make(Kind kind, const Dynamic& arg) { return enumOf(info(), kind, {arg}); }
};

class Error : public runtime::Object {
  RUNTIME_OBJECT(Error)
 public:
  EnumRef e;
  int32_t pmin = 0;
  int32_t pmax = 0;
  Dynamic origin;  // a String, or null
  int32_t line = 0;

  void construct(EnumRef kind, int32_t min, int32_t max, Dynamic originName, int32_t lineNumber);
  std::string toString() const override;

  // Throws this error as the runtime's thrown value.
  [[noreturn]] void raise();
  // The script error a runtime error carries, or null.
  static Error* of(const runtime::Error& thrown);
};

[[noreturn]] void raiseError(EnumRef kind, int32_t pmin, int32_t pmax, const Dynamic& origin, int32_t line);

}  // namespace tesmara::hscript
