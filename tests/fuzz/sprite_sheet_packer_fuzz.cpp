// Any byte string as a sprite-sheet-packer text of a 64 x 64 image.
#include "atlas_reader_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return atlasfuzz::check(data, size, [](const runtime::Dynamic& s, const runtime::Dynamic& d) {
    return flixel::graphics::frames::FlxAtlasFrames::fromSpriteSheetPacker(s, d);
  });
}
