/*
 * Wraps one FreeType face and the HarfBuzz font built on it, which share a single current size.
 * Whatever depends on the size (metrics, shape, render) calls setSize first, so calls at different
 * sizes may be mixed freely. Rendered glyphs are cached per size and glyph for the life of the
 * face.
 */
#include "platform/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "runtime/Error.h"

namespace platform::text {

namespace {

FT_Library library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) throw runtime::Error("Font: cannot start FreeType");
    return l;
  }();
  return lib;
}

// Sizes are kept in 1/64 pixels so cached glyphs match exactly.
long sizeKey(double size) { return std::lround(std::clamp(size, 1.0, 1000.0) * 64); }

}  // namespace

struct FontFace::Impl {
  std::shared_ptr<const std::vector<uint8_t>> bytes;
  FT_Face face = nullptr;
  hb_font_t* font = nullptr;
  long currentSize = -1;
  std::string family;
  std::map<std::pair<long, uint32_t>, Bitmap> glyphs;

  // At 72 dpi a point is a pixel, so the key doubles as FreeType's 26.6 size: 12 pixels give 768.
  // A bitmap-only face that lacks the size uses its first strike instead. HarfBuzz caches the
  // scale of the face and must be told of each change, or advances would keep the former size.
  void setSize(double size) {
    long key = sizeKey(size);
    if (key == currentSize) return;
    if (FT_Set_Char_Size(face, 0, key, 72, 72) != 0 && face->num_fixed_sizes > 0)
      FT_Select_Size(face, 0);
    hb_ft_font_changed(font);
    currentSize = key;
  }
};

FontFace::FontFace(std::shared_ptr<const std::vector<uint8_t>> bytes, int index)
    : impl_(std::make_unique<Impl>()) {
  impl_->bytes = std::move(bytes);
  const auto& data = *impl_->bytes;
  // FreeType reads from this memory without copying it, so Impl holds the buffer until the face is
  // closed.
  FT_Error err = FT_New_Memory_Face(library(), data.data(), FT_Long(data.size()), index, &impl_->face);
  if (err != 0 || !impl_->face) throw runtime::Error("Font: not a readable TrueType/OpenType font");
  if (!(impl_->face->face_flags & FT_FACE_FLAG_SCALABLE) && impl_->face->num_fixed_sizes == 0) {
    // The destructor does not run when the constructor throws, so the face is released here.
    FT_Done_Face(impl_->face);
    throw runtime::Error("Font: the font has no usable glyphs");
  }
  impl_->font = hb_ft_font_create_referenced(impl_->face);
  impl_->family = impl_->face->family_name ? impl_->face->family_name : "";
}

FontFace::~FontFace() {
  // The HarfBuzz font holds its own reference to the face; both go before Impl frees the bytes
  // they read.
  if (impl_->font) hb_font_destroy(impl_->font);
  if (impl_->face) FT_Done_Face(impl_->face);
}

const std::string& FontFace::family() const { return impl_->family; }
bool FontFace::bold() const { return impl_->face->style_flags & FT_STYLE_FLAG_BOLD; }
bool FontFace::italic() const { return impl_->face->style_flags & FT_STYLE_FLAG_ITALIC; }
int FontFace::faceCount() const { return int(impl_->face->num_faces); }

bool FontFace::covers(char32_t codePoint) const { return FT_Get_Char_Index(impl_->face, FT_ULong(codePoint)) != 0; }

FontFace::Metrics FontFace::metrics(double size) {
  impl_->setSize(size);
  FT_Face f = impl_->face;
  if (FT_IS_SCALABLE(f)) {
    // Font units become pixels: with 1000 units per em at size 12, an ascender of 800 gives 9.6.
    // Descender and underline position are negative below the baseline, so they are negated into
    // distances downwards.
    double scale = size / f->units_per_EM;
    return {f->ascender * scale, -f->descender * scale, -f->underline_position * scale,
            std::max(1.0, f->underline_thickness * scale)};
  }
  double asc = f->size->metrics.ascender / 64.0, desc = -f->size->metrics.descender / 64.0;
  return {asc, desc, desc / 2, 1};
}

std::vector<FontFace::Glyph> FontFace::shape(std::span<const char16_t> text, size_t begin,
                                             size_t end, double size) {
  impl_->setSize(size);
  hb_buffer_t* buf = hb_buffer_create();
  // Passing the whole text with an offset makes the clusters index the whole text, not the run.
  hb_buffer_add_utf16(buf, reinterpret_cast<const uint16_t*>(text.data()), int(text.size()),
                      unsigned(begin), int(end - begin));
  hb_buffer_guess_segment_properties(buf);
  hb_shape(impl_->font, buf, nullptr, 0);
  unsigned count = 0;
  hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
  hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
  std::vector<Glyph> out;
  out.reserve(count);
  for (unsigned i = 0; i < count; ++i)
    out.push_back({info[i].codepoint, info[i].cluster, pos[i].x_advance / 64.0,
                   pos[i].x_offset / 64.0, pos[i].y_offset / 64.0});
  hb_buffer_destroy(buf);
  return out;
}

const FontFace::Bitmap& FontFace::render(uint32_t glyph, double size) {
  auto key = std::make_pair(sizeKey(size), glyph);
  auto it = impl_->glyphs.find(key);
  if (it != impl_->glyphs.end()) return it->second;
  impl_->setSize(size);
  // The entry is made before loading, so a glyph that fails stays cached as an empty bitmap and is
  // not tried again. Map nodes do not move, which keeps returned references good as the cache
  // grows.
  Bitmap& out = impl_->glyphs[key];
  FT_Face f = impl_->face;
  if (FT_Load_Glyph(f, glyph, FT_LOAD_DEFAULT | FT_LOAD_COLOR) != 0) return out;
  if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) != 0) return out;
  const FT_Bitmap& bm = f->glyph->bitmap;
  out.width = int(bm.width);
  out.height = int(bm.rows);
  out.left = f->glyph->bitmap_left;
  out.top = f->glyph->bitmap_top;
  out.coverage.resize(size_t(out.width) * out.height);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      // Rows are stepped by pitch, which may differ from the width. The formats reduce to one
      // coverage byte: in a mono row, x = 10 reads byte 1, shifted right by 5; a colour glyph
      // keeps only its alpha.
      const uint8_t* row = bm.buffer + ptrdiff_t(y) * bm.pitch;
      uint8_t v = 0;
      if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) v = row[x];
      else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) v = (row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0;
      else if (bm.pixel_mode == FT_PIXEL_MODE_BGRA) v = row[x * 4 + 3];
      out.coverage[size_t(y) * out.width + x] = v;
    }
  return out;
}

}  // namespace platform::text
