/*
 * Keeps one process-wide list of loaded faces and answers every lookup by scanning it. Files and
 * byte buffers both end in registerFontBytes, which adds one entry per face of the font; find,
 * fallback and covering then hand out raw pointers into that list. Nothing here removes an entry
 * or takes a lock.
 */
#include "platform/text/Font.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "platform/text/FontFace.h"
#include "runtime/Error.h"

namespace platform::text {

namespace {

// The registry owns the face through a pointer, so a FontFace* given to a caller stays good when
// the vector grows and moves its entries.
struct Entry {
  std::unique_ptr<FontFace> face;
  bool embedded;
  std::string family;  // the face's own family, or the name it was registered under
};

std::vector<Entry>& registry() {
  static std::vector<Entry> entries;
  return entries;
}

std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw runtime::Error("Font: cannot open \"" + path + "\"");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::string Font::registerFont(const std::string& path, bool embedded, const std::string& family) {
  try {
    return registerFontBytes(readFile(path), embedded, family);
  } catch (const runtime::Error& e) {
    throw runtime::Error(std::string(e.what()) + " (\"" + path + "\")");
  }
}

std::string Font::registerFontBytes(std::vector<uint8_t> bytes, bool embedded, const std::string& alias) {
  // The faces of one font share a single buffer, which lives as long as the last of them.
  auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  auto first = std::make_unique<FontFace>(shared, 0);
  std::string family = alias.empty() ? first->family() : alias;
  int count = std::clamp(first->faceCount(), 1, 64);
  // All faces are built before any is registered, so a throw at a later index leaves the registry
  // unchanged.
  std::vector<std::unique_ptr<FontFace>> faces;
  faces.push_back(std::move(first));
  for (int i = 1; i < count; ++i) faces.push_back(std::make_unique<FontFace>(shared, i));
  for (auto& f : faces) registry().push_back({std::move(f), embedded, family});
  return family;
}

std::string Font::familyOfFile(const std::string& path) {
  static std::unordered_map<std::string, std::string> byPath;
  if (auto it = byPath.find(path); it != byPath.end()) return it->second;
  // The right side runs before the map entry is made, so a throwing registerFont leaves no empty
  // entry behind.
  return byPath[path] = registerFont(path, true, path);
}

int Font::registerSystemFonts(const std::string& folder) {
  int added = 0;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    std::string ext = it->path().extension().string();
    // Lower-casing lets "A.TTF" pass the test below.
    std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
    if (ext != ".ttf" && ext != ".otf") continue;
    try {
      registerFont(it->path().string(), false);
      ++added;
    } catch (const runtime::Error&) {
      // An unreadable file among system fonts is not ours to report.
    }
  }
  return added;
}

FontFace* Font::find(const std::string& family, bool bold, bool italic, bool includeSystem) {
  FontFace* best = nullptr;
  int bestScore = -1;
  for (auto& e : registry()) {
    if (!e.embedded && !includeSystem) continue;
    if (e.family != family) continue;
    // Weight counts more than slant: for bold italic, a bold upright face scores 2 and a regular
    // italic one 1.
    int score = (e.face->bold() == bold ? 2 : 0) + (e.face->italic() == italic ? 1 : 0);
    // Embedded faces win ties: they are the ones the program asked for.
    if (score > bestScore) best = e.face.get(), bestScore = score;
  }
  return best;
}

std::vector<std::string> Font::families(bool includeSystem) {
  std::vector<std::string> out;
  for (auto& e : registry())
    if ((e.embedded || includeSystem) &&
        std::find(out.begin(), out.end(), e.family) == out.end())
      out.push_back(e.family);
  return out;
}

// Takes the first upright regular face in order of registration, system fonts included, else the
// first face at all; null means an empty registry.
FontFace* Font::fallback() {
  for (auto& e : registry())
    if (!e.face->bold() && !e.face->italic()) return e.face.get();
  return registry().empty() ? nullptr : registry().front().face.get();
}

FontFace* Font::covering(char32_t codePoint, bool bold, bool italic) {
  FontFace* best = nullptr;
  int bestScore = -1;
  for (auto& e : registry()) {
    if (!e.face->covers(codePoint)) continue;
    // The 4 for an embedded face outweighs a full style match of 2 + 1 on a system face.
    int score = (e.embedded ? 4 : 0) + (e.face->bold() == bold ? 2 : 0) + (e.face->italic() == italic ? 1 : 0);
    if (score > bestScore) best = e.face.get(), bestScore = score;
  }
  return best;
}

}  // namespace platform::text
