#pragma once
// A scratch content root for fuzz targets that read game files from disk:
// made once per process, every relative read of the game lands under it,
// and each input writes its files there afresh.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "runtime/Registry.h"
#include "runtime/Trace.h"

namespace fuzz {

inline const std::string& contentRoot() {
  static const std::string root = [] {
    runtime::Registry::registerAll();
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-content-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    flixel::system::frontEnds::AssetFrontEnd::setContentRoot(pattern);
    // Loaders trace what they read; millions of inputs need no echo.
    runtime::Trace::setFunction([](const runtime::Dynamic&, const runtime::PosInfos*) {});
    return pattern;
  }();
  return root;
}

// Empties the root, then writes each (relative path, bytes) pair.
inline void writeFiles(const std::vector<std::pair<std::string, std::string>>& files) {
  namespace fs = std::filesystem;
  const fs::path root = contentRoot();
  for (const auto& entry : fs::directory_iterator(root)) fs::remove_all(entry.path());
  for (const auto& [path, bytes] : files) {
    fs::create_directories((root / path).parent_path());
    std::ofstream(root / path, std::ios::binary) << bytes;
  }
}

// The input split at its zero bytes into at most `parts` pieces (missing
// pieces are empty).
inline std::vector<std::string> split(const uint8_t* data, size_t size, size_t parts) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> out;
  size_t start = 0;
  while (out.size() + 1 < parts) {
    size_t nul = bytes.find('\0', start);
    if (nul == std::string::npos) break;
    out.push_back(bytes.substr(start, nul - start));
    start = nul + 1;
  }
  out.push_back(bytes.substr(std::min(start, bytes.size())));
  out.resize(parts);
  return out;
}

}  // namespace fuzz
