#pragma once
// Reading the chart's records, which come as anonymous objects.

#include "runtime/Anon.h"
#include "runtime/Dynamic.h"

namespace tempra::states::record {

// The entry `key` of an anonymous record; null for a missing key or a
// value that is not a record.
inline runtime::Dynamic field(const runtime::Dynamic& record, const char* key) {
  runtime::Anon* a = record.asAnon();
  return a ? a->get(runtime::Symbol(key)) : runtime::Dynamic();
}

}  // namespace tempra::states::record
