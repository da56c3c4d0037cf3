#pragma once
// One loaded font face: its names, metrics, shaping and glyph pictures at a
// pixel size. FreeType and HarfBuzz stay inside the source.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform::text {

class FontFace {
 public:
  struct Glyph {
    uint32_t id;
    uint32_t cluster;  // index of the first UTF-16 unit
    double advance;    // pixels
    double offsetX, offsetY;
  };
  struct Metrics {
    double ascent, descent, underlinePosition, underlineThickness;
  };
  struct Bitmap {
    int width = 0, height = 0, left = 0, top = 0;
    std::vector<uint8_t> coverage;
  };

  explicit FontFace(std::shared_ptr<const std::vector<uint8_t>> bytes, int index);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& family() const;
  bool bold() const;
  bool italic() const;
  int faceCount() const;

  // Whether the face has a glyph for the code point.
  bool covers(char32_t codePoint) const;
  Metrics metrics(double size);
  // Shapes units [begin, end) of `text`, with the whole text as context.
  std::vector<Glyph> shape(std::span<const char16_t> text, size_t begin, size_t end, double size);
  // The glyph rendered at `size`, cached.
  const Bitmap& render(uint32_t glyph, double size);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::text
