/*
 * Builds the four edge amounts from a text or a binary description and registers the class for
 * scripts. Both factories gather up, right, down and left in that order before creating the
 * object, so the argument order of `construct` must match theirs.
 */
#include "flixel/graphics/frames/bmfont/BMFontPadding.h"

#include "flixel/graphics/frames/bmfont/BMFontUtil.h"
#include "runtime/Bind.h"
#include "runtime/ByteReader.h"

namespace flixel::graphics::frames::bmfont {

void BMFontPadding::construct(int32_t up_, int32_t right_, int32_t down_, int32_t left_) {
  up = up_;
  right = right_;
  down = down_;
  left = left_;
}

runtime::Ref<BMFontPadding> BMFontPadding::fromString(const std::string& text) {
  // The list has four entries even for short text, so the indexing below holds: "1,2" gives 1, 2,
  // 0, 0.
  const std::vector<int32_t> v = BMFontUtil::intList(text, 4);
  return runtime::make<BMFontPadding>(v[0], v[1], v[2], v[3]);
}

runtime::Ref<BMFontPadding> BMFontPadding::fromBytes(runtime::ByteReader& input) {
  // Each read advances the reader, so the reads stay separate statements; as arguments of one call
  // their order would be unspecified.
  const int32_t up = input.readUInt8();
  const int32_t right = input.readUInt8();
  const int32_t down = input.readUInt8();
  const int32_t left = input.readUInt8();
  return runtime::make<BMFontPadding>(up, right, down, left);
}

RUNTIME_REGISTER() {
  using P = BMFontPadding;
  runtime::ClassBuilder<P>("flixel.graphics.frames.bmfont.BMFontPadding")
      .constructor<int32_t, int32_t, int32_t, int32_t>({0, 0, 0, 0})
      .field("up", &P::up)
      .field("right", &P::right)
      .field("down", &P::down)
      .field("left", &P::left)
      .staticMethod("fromString", &P::fromString)
      .staticMethod(
          "fromBytes",
          +[](runtime::Ref<runtime::ByteReader> input) { return P::fromBytes(BMFontUtil::input(input)); });
}

}  // namespace flixel::graphics::frames::bmfont
