#pragma once
// Call stacks as items a crash report can print: a file and line where debug
// information gives one, otherwise the function's name.

#include <string>
#include <vector>

namespace runtime {

struct StackItem {
  std::string file;      // empty when unknown
  int line = 0;          // 0 when unknown
  std::string function;  // demangled name, or empty
  std::string toString() const;
};

class CallStack {
 public:
  // The current stack as return addresses, skipping `skip` innermost frames
  // besides this one; cheap enough to take on every throw.
  static std::vector<void*> captureRaw(int skip = 0);
  static std::vector<StackItem> symbolize(const std::vector<void*>& frames);
  static std::vector<StackItem> capture(int skip = 0) { return symbolize(captureRaw(skip + 1)); }
  // The lines "Called from <function> (<file> line <n>)", one per item.
  static std::string toString(const std::vector<StackItem>& items);
};

}  // namespace runtime
