#include "tempra/ContentFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unordered_set>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"

namespace tempra {

namespace fs = std::filesystem;
using flixel::system::frontEnds::AssetFrontEnd;

namespace {
uint64_t gProbes = 0;
}

bool ContentFiles::allowed(const std::string& path) {
  if (path.empty() || AssetFrontEnd::isSafeId(path)) return true;
  static std::unordered_set<std::string> warned;
  if (warned.insert(path).second && flixel::FlxG::log)
    flixel::FlxG::log->warn("Refused the path \"" + path +
                            "\": absolute paths and \"..\" segments are not read");
  return false;
}

std::string ContentFiles::real(const std::string& path) { return AssetFrontEnd::onDisk(path); }

bool ContentFiles::exists(const std::string& path) {
  if (path.empty() || !allowed(path)) return false;
  ++gProbes;
  std::error_code ec;
  return fs::exists(real(path), ec);
}

bool ContentFiles::isDirectory(const std::string& path) {
  if (path.empty() || !allowed(path)) return false;
  ++gProbes;
  std::error_code ec;
  return fs::is_directory(real(path), ec);
}

std::vector<std::string> ContentFiles::readDirectory(const std::string& path) {
  std::vector<std::string> names;
  if (path.empty() || !allowed(path)) return names;
  std::error_code ec;
  fs::directory_iterator it(real(path), ec), end;
  for (; !ec && it != end; it.increment(ec)) names.push_back(it->path().filename().string());
  return names;
}

std::optional<std::string> ContentFiles::getContent(const std::string& path) {
  if (path.empty() || !allowed(path)) return std::nullopt;
  std::ifstream in(real(path), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

uint64_t ContentFiles::probes() { return gProbes; }

}  // namespace tempra
