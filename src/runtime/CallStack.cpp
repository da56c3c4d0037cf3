/*
 * Collects return addresses and turns them into printable items in two separate stages. captureRaw
 * only walks the stack, which leaves the costlier name lookups to symbolize, run when the text is
 * wanted. With ZINDLE_HAVE_BACKTRACE defined, symbolize tries debug information first and falls
 * back to dladdr.
 */
#include "runtime/CallStack.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#ifdef ZINDLE_HAVE_BACKTRACE
#include <backtrace.h>
#endif

namespace runtime {
namespace {

std::string demangle(const char* name) {
  if (!name) return {};
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free. A name it cannot demangle, such as
  // "main", is returned as it stands.
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(name);
}

#ifdef ZINDLE_HAVE_BACKTRACE
backtrace_state* debugInfo() {
  static backtrace_state* state = backtrace_create_state(nullptr, 0, nullptr, nullptr);
  return state;
}

// Fills file, line and function from the program's debug information; false
// when there is none for this address.
bool fromDebugInfo(void* frame, StackItem& item) {
  if (!debugInfo()) return false;
  // A return address points after the call; the call's own line is one byte back.
  auto pc = reinterpret_cast<uintptr_t>(frame) - 1;
  // A non-zero return stops the walk, so the first entry with a file wins; returning 0 lets the
  // search go on.
  auto found = [](void* data, uintptr_t, const char* file, int line, const char* function) -> int {
    auto* out = static_cast<StackItem*>(data);
    if (!file) return 0;
    out->file = file;
    out->line = line;
    if (function) out->function = demangle(function);
    return 1;
  };
  // Errors need no report here: item.file stays empty and the caller falls back to dladdr.
  auto ignore = [](void*, const char*, int) {};
  backtrace_pcinfo(debugInfo(), pc, found, ignore, &item);
  return !item.file.empty();
}
#endif

}  // namespace

std::string StackItem::toString() const {
  std::string text = "Called from ";
  text += function.empty() ? "?" : function;
  if (!file.empty()) text += line > 0 ? " (" + file + " line " + std::to_string(line) + ")" : " (" + file + ")";
  return text;
}

std::vector<void*> CallStack::captureRaw(int skip) {
  void* frames[64];
  int count = backtrace(frames, 64);
  std::vector<void*> out;
  // Index 0 is captureRaw's own frame. With a skip of 1, as from capture(), copying starts at
  // index 2.
  for (int i = 1 + skip; i < count; ++i) out.push_back(frames[i]);
  return out;
}

std::vector<StackItem> CallStack::symbolize(const std::vector<void*>& frames) {
  std::vector<StackItem> items;
  for (void* frame : frames) {
    Dl_info info{};
    StackItem item;
#ifdef ZINDLE_HAVE_BACKTRACE
    if (fromDebugInfo(frame, item)) {
      items.push_back(std::move(item));
      continue;
    }
#endif
    if (dladdr(frame, &info)) {
      item.function = demangle(info.dli_sname);
      if (item.function.empty() && info.dli_fname) item.file = info.dli_fname;
    }
    // An address that resolves to nothing still gets an item, printed as "Called from ?".
    items.push_back(std::move(item));
  }
  return items;
}

std::string CallStack::toString(const std::vector<StackItem>& items) {
  std::string text;
  for (const auto& item : items) {
    text += item.toString();
    text += '\n';
  }
  return text;
}

}  // namespace runtime
