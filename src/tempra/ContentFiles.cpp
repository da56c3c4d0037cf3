/*
 * Looks up and reads files by content path. A path is judged first by its text in allowed, then by
 * where its links lead in leadsInside, and real turns it into the path given to the file system. A
 * refusal comes back as false, an empty list or nullopt, just as a missing file does, so only the
 * log tells the two apart.
 */
#include "tempra/ContentFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unordered_set>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "platform/system/ResolvedPath.h"

namespace tempra {

namespace fs = std::filesystem;
using flixel::system::frontEnds::AssetFrontEnd;

namespace {

uint64_t gProbes = 0;

void warnOnce(const std::string& path, const std::string& why) {
  static std::unordered_set<std::string> warned;
  // The insert tells whether the path is new, so repeated look-ups of a refused path do not flood
  // the log.
  if (warned.insert(path).second && flixel::FlxG::log)
    flixel::FlxG::log->warn("Refused the path \"" + path + "\": " + why);
}

// The same as a ".." segment: a link whose target lies outside the content
// root. Judged only for paths found on disk, and kept, so that a repeated
// look-up costs nothing more.
bool leadsInside(const std::string& path) {
  if (platform::system::ResolvedPath::staysInside(AssetFrontEnd::contentRoot(), path)) return true;
  warnOnce(path, "it leads out of the content folder through a link");
  return false;
}

}  // namespace

bool ContentFiles::allowed(const std::string& path) {
  // An empty path passes here without a warning; the look-ups below turn it away themselves.
  if (path.empty() || AssetFrontEnd::isSafeId(path)) return true;
  warnOnce(path, "absolute paths and \"..\" segments are not read");
  return false;
}

bool ContentFiles::staysInside(const std::string& path) { return allowed(path) && leadsInside(path); }

std::string ContentFiles::real(const std::string& path) { return AssetFrontEnd::onDisk(path); }

bool ContentFiles::exists(const std::string& path) {
  if (path.empty() || !allowed(path)) return false;
  ++gProbes;
  // Passing an error code makes a file system failure count as not found instead of throwing.
  std::error_code ec;
  return fs::exists(real(path), ec) && leadsInside(path);
}

bool ContentFiles::isDirectory(const std::string& path) {
  if (path.empty() || !allowed(path)) return false;
  ++gProbes;
  std::error_code ec;
  return fs::is_directory(real(path), ec) && leadsInside(path);
}

std::vector<std::string> ContentFiles::readDirectory(const std::string& path) {
  std::vector<std::string> names;
  if (path.empty() || !allowed(path) || !leadsInside(path)) return names;
  std::error_code ec;
  fs::directory_iterator it(real(path), ec), end;
  // An error ends the walk and keeps the names found so far. Their order is unspecified.
  for (; !ec && it != end; it.increment(ec)) names.push_back(it->path().filename().string());
  return names;
}

std::optional<std::string> ContentFiles::getContent(const std::string& path) {
  if (path.empty() || !allowed(path) || !leadsInside(path)) return std::nullopt;
  // Binary mode keeps line ends as stored. An empty file gives an empty string, not nullopt.
  std::ifstream in(real(path), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

uint64_t ContentFiles::probes() { return gProbes; }

}  // namespace tempra
