#pragma once
// Texture-coordinate handling outside 0..1. Keep leaves the texture as its
// last batch set it (quads do not touch it; triangles repeat).

namespace platform::gl {

enum class TextureWrap { Keep, Clamp, Repeat };

}  // namespace platform::gl
