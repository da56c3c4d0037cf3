#pragma once
// A list read from a file the game cannot trust, cut to the entries it
// reads: a hostile file with tens of thousands of entries opens in bounded
// time and memory, and the log says once what was left out.

#include <cstddef>
#include <string>

#include "runtime/Array.h"

namespace tempra::utils {

// `list` itself when it holds at most `max` entries, otherwise a new list of
// its first `max`, with one warning: "The <owner> lists N <entries>; only the
// first max are read."
runtime::Ref<runtime::Array> cappedList(runtime::Array* list, size_t max, const std::string& owner,
                                        const char* entries);

}  // namespace tempra::utils
