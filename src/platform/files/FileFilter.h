#pragma once
// Which files an open dialog offers: a description for people and the
// extensions, separated by ";" ("json" or "*.json;*.txt").

#include <string>

#include "runtime/Object.h"

namespace platform::files {

class FileFilter : public runtime::Object {
  RUNTIME_OBJECT(FileFilter)
 public:
  void construct(const std::string& description, const std::string& extension,
                 const std::string& macType = {});
  // Whether a file of this name is offered; case is ignored.
  bool admits(const std::string& fileName) const;

  std::string description;
  std::string extension;
  std::string macType;
};

}  // namespace platform::files
