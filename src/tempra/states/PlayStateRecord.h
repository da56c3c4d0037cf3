#pragma once
// Reading the chart's records, which come as anonymous objects.

#include "runtime/Anon.h"
#include "runtime/Dynamic.h"
#include "tempra/data/Conductor.h"

namespace tempra::states::record {

// The entry `key` of an anonymous record; null for a missing key or a
// value that is not a record.
inline runtime::Dynamic field(const runtime::Dynamic& record, const char* key) {
  runtime::Anon* a = record.asAnon();
  return a ? a->get(runtime::Symbol(key)) : runtime::Dynamic();
}

// Whether a chart's tempo can drive the song clock, by the clock's own rule.
inline bool playableTempo(const runtime::Dynamic& bpm) {
  return bpm.isNumber() && data::Conductor::playableTempo(bpm.asFloat());
}

}  // namespace tempra::states::record
