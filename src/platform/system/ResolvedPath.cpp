/*
 * Resolves a path and its allowed folders with `realpath`, compares the results as text, and
 * remembers each verdict by joined path in a table that a mutex guards.
 */
#include "platform/system/ResolvedPath.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace platform::system {

namespace {

struct Verdicts {
  std::mutex lock;
  std::unordered_map<std::string, bool> byPath;
};

Verdicts& verdicts() {
  static Verdicts kept;
  return kept;
}

std::optional<std::string> resolved(const std::string& path) {
  // `realpath` allocates its result with malloc, hence the `free` deleter. An empty path means the
  // current folder, matching how `joined` treats an empty root.
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.empty() ? "." : path.c_str(), nullptr),
                                                   &std::free);
  if (!real) return std::nullopt;
  return std::string(real.get());
}

bool under(const std::string& path, const std::optional<std::string>& folder) {
  if (!folder) return false;
  // "/" already ends in the slash that the test below looks for after the folder.
  if (*folder == "/") return true;
  // The slash must follow the prefix: under "/a/mod", "/a/mod/x" passes, while "/a/mods/x" and
  // "/a/mod" itself do not.
  return path.size() > folder->size() && path.compare(0, folder->size(), *folder) == 0 &&
         path[folder->size()] == '/';
}

std::string joined(const std::string& root, const std::string& relative) {
  if (root.empty()) return relative;
  return root.back() == '/' ? root + relative : root + "/" + relative;
}

}  // namespace

bool ResolvedPath::staysInside(const std::string& root, const std::string& relative) {
  const std::string path = joined(root, relative);
  Verdicts& kept = verdicts();
  {
    std::lock_guard<std::mutex> guard(kept.lock);
    if (auto found = kept.byPath.find(path); found != kept.byPath.end()) return found->second;
  }
  const std::optional<std::string> target = resolved(path);
  // Returned without being stored, so a path created later is judged on its real target.
  if (!target) return true;
  const size_t slash = relative.find('/');
  const bool inside =
      under(*target, resolved(root)) ||
      (slash != std::string::npos && under(*target, resolved(joined(root, relative.substr(0, slash)))));
  std::lock_guard<std::mutex> guard(kept.lock);
  kept.byPath[path] = inside;
  return inside;
}

void ResolvedPath::forget() {
  Verdicts& kept = verdicts();
  std::lock_guard<std::mutex> guard(kept.lock);
  kept.byPath.clear();
}

}  // namespace platform::system
