/*
 * Decides whether a file name fits a list of extensions. Name and list are lowered, the list is
 * cut at each ";", and one fitting piece is enough.
 */
#include "platform/files/FileFilter.h"

#include <algorithm>
#include <cctype>

#include "runtime/Bind.h"

namespace platform::files {

namespace {

// The `unsigned char` parameter matters: `tolower` is undefined for negative values, which bytes
// above 127 become in a signed `char`.
std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// "*.json", ".json" and "json" all name the ending ".json"; "*" or "*.*"
// every file.
bool matches(const std::string& name, std::string pattern) {
  // "*.json" loses its star and "json" gains a dot, so both end up as ".json"; "*.*" becomes ".*",
  // caught on the next line.
  if (pattern.rfind("*", 0) == 0) pattern.erase(0, 1);
  if (pattern.empty() || pattern == ".*") return true;
  if (pattern.front() != '.') pattern.insert(pattern.begin(), '.');
  // The name must be longer than the ending, so a file called just ".json" does not fit.
  return name.size() > pattern.size() && name.compare(name.size() - pattern.size(), pattern.size(), pattern) == 0;
}

}  // namespace

void FileFilter::construct(const std::string& description_, const std::string& extension_,
                           const std::string& macType_) {
  description = description_;
  extension = extension_;
  macType = macType_;
}

// With the list "*.json; *.TXT", "Notes.txt" fails the first piece and fits the second. An empty
// list makes one empty piece, which fits every name.
bool FileFilter::admits(const std::string& fileName) const {
  const std::string name = lower(fileName);
  const std::string all = lower(extension);
  size_t start = 0;
  for (;;) {
    const size_t end = all.find(';', start);
    std::string piece = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Drops blanks around and inside the piece, so "; *.txt" works like ";*.txt".
    piece.erase(std::remove_if(piece.begin(), piece.end(), [](unsigned char c) { return std::isspace(c); }),
                piece.end());
    if (matches(name, piece)) return true;
    // No further ";" means this was the last piece.
    if (end == std::string::npos) return false;
    start = end + 1;
  }
}

RUNTIME_REGISTER() {
  using T = FileFilter;
  runtime::ClassBuilder<T>("openfl.net.FileFilter")
      .constructor<std::string, std::string, std::string>({runtime::Dynamic(), runtime::Dynamic(), runtime::Dynamic("")})
      .field("description", &T::description)
      .field("extension", &T::extension)
      .field("macType", &T::macType)
      .method("admits", &T::admits);
}

}  // namespace platform::files
