/*
 * Builds the errors that scripts raise, carries them through C++ exceptions and registers their
 * types for reflection. `raiseError` makes an `Error` object and calls its `raise`, which wraps
 * that object in a thrown `runtime::Error`; whoever catches one hands it to `Error::of` to get the
 * object back.
 */
#include "tesmara/hscript/Error.h"

#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "tesmara/hscript/Printer.h"

namespace tesmara::hscript {

const runtime::EnumInfo* ErrorDef::info() {
  // A constructor's place in this list is its index, so the order must stay that of
  // `ErrorDef::Kind`. The number is how many arguments it takes.
  static const runtime::EnumInfo* info = defineSyntaxEnum(
      "tesmara.hscript.ErrorDef",
      {{"EInvalidChar", 1}, {"EUnexpected", 1}, {"EUnterminatedString", 0}, {"EUnterminatedComment", 0},
       {"EInvalidPreprocessor", 1}, {"EUnknownVariable", 1}, {"EInvalidIterator", 1}, {"EInvalidOp", 1},
       {"EInvalidAccess", 1}, {"ECustom", 1}});
  return info;
}

void Error::construct(EnumRef kind, int32_t min, int32_t max, Dynamic originName, int32_t lineNumber) {
  e = std::move(kind);
  pmin = min;
  pmax = max;
  origin = std::move(originName);
  line = lineNumber;
}

std::string Error::toString() const { return Printer::errorToString(this); }

void Error::raise() { throw runtime::Error(Dynamic(this)); }

Error* Error::of(const runtime::Error& thrown) { return thrown.value().as<Error>(); }

void raiseError(EnumRef kind, int32_t pmin, int32_t pmax, const Dynamic& origin, int32_t line) {
  runtime::make<Error>(std::move(kind), pmin, pmax, origin, line)->raise();
}

RUNTIME_REGISTER() {
  // Defines the enumeration at registration, so reflection can find it before any script has
  // failed.
  ErrorDef::info();
  runtime::ClassBuilder<Error>("tesmara.hscript.Error")
      .constructor<EnumRef, int32_t, int32_t, Dynamic, int32_t>()
      .field("e", &Error::e)
      .field("pmin", &Error::pmin)
      .field("pmax", &Error::pmax)
      .field("origin", &Error::origin)
      .field("line", &Error::line)
      .rawMethod("toString", 0, [](Error* self, runtime::Args) { return Dynamic(self->toString()); });
}

}  // namespace tesmara::hscript
