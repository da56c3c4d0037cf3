#pragma once
// Reading the chart's records, which come as anonymous objects.

#include <cmath>

#include "runtime/Anon.h"
#include "runtime/Dynamic.h"

namespace tempra::states::record {

// The entry `key` of an anonymous record; null for a missing key or a
// value that is not a record.
inline runtime::Dynamic field(const runtime::Dynamic& record, const char* key) {
  runtime::Anon* a = record.asAnon();
  return a ? a->get(runtime::Symbol(key)) : runtime::Dynamic();
}

// Whether a chart's tempo can drive the song clock: a finite number of at
// least one beat a minute (below that the countdown alone outlasts any
// session).
inline bool playableTempo(const runtime::Dynamic& bpm) {
  return bpm.isNumber() && std::isfinite(bpm.asFloat()) && bpm.asFloat() >= 1;
}

}  // namespace tempra::states::record
