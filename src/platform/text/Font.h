#pragma once
// Font faces loaded from TTF/OTF files and found by family name and style.
// Embedded fonts are the ones the program registers; system fonts come
// from folders it scans. FreeType and HarfBuzz stay inside the source.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform::text {

class FontFace;

class Font {
 public:
  // Loads a font file and registers each face in it under its family name,
  // or under `family` when one is given (content names fonts by the family
  // it expects, whatever file stands in for it); returns the family. A
  // missing, corrupt or truncated file throws runtime::Error.
  static std::string registerFont(const std::string& path, bool embedded = true, const std::string& family = {});
  static std::string registerFontBytes(std::vector<uint8_t> bytes, bool embedded = true,
                                       const std::string& family = {});
  // The family that stands for the font file at `path`: the file's faces
  // registered once under the path itself, so a text set to the file draws
  // with that file and never with another file of the same declared family.
  // Throws like `registerFont`; a file that failed is tried again next time.
  static std::string familyOfFile(const std::string& path);
  // Registers every .ttf/.otf below `folder` as a system font; files that
  // fail to load are skipped. Returns the number of faces added.
  static int registerSystemFonts(const std::string& folder);
  // The face of `family` closest to the style, or null. Embedded only
  // unless `includeSystem`.
  static FontFace* find(const std::string& family, bool bold, bool italic, bool includeSystem);
  static std::vector<std::string> families(bool includeSystem);
  // Any registered face, for text whose font is unknown; may be null.
  static FontFace* fallback();
  // A registered face that has a glyph for the code point, the program's
  // own first and the closest style among them; null when none has.
  static FontFace* covering(char32_t codePoint, bool bold, bool italic);
};

}  // namespace platform::text
