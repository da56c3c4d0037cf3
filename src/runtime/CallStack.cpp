#include "runtime/CallStack.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace runtime {
namespace {

std::string demangle(const char* name) {
  if (!name) return {};
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(name);
}

}  // namespace

std::string StackItem::toString() const {
  std::string text = "Called from ";
  text += function.empty() ? "?" : function;
  if (!file.empty()) text += " (" + file + " line " + std::to_string(line) + ")";
  return text;
}

std::vector<void*> CallStack::captureRaw(int skip) {
  void* frames[64];
  int count = backtrace(frames, 64);
  std::vector<void*> out;
  for (int i = 1 + skip; i < count; ++i) out.push_back(frames[i]);
  return out;
}

std::vector<StackItem> CallStack::symbolize(const std::vector<void*>& frames) {
  std::vector<StackItem> items;
  for (void* frame : frames) {
    Dl_info info{};
    StackItem item;
    if (dladdr(frame, &info)) {
      item.function = demangle(info.dli_sname);
      if (item.function.empty() && info.dli_fname) item.file = info.dli_fname;
    }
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
