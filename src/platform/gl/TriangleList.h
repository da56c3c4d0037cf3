#pragma once
// Textured triangles as the camera batches keep them: per-vertex positions
// and texture coordinates, and per-index (per-corner) alpha and tint.

#include <cstddef>

namespace platform::gl {

struct TriangleList {
  // x, y pairs in canvas coordinates; u, v pairs in 0..1 (beyond with
  // repeat), one pair per vertex.
  const float* vertices = nullptr;
  const float* uvs = nullptr;
  size_t vertexCount = 0;
  // Three per triangle. A triangle naming a vertex that does not exist is
  // skipped.
  const int* indices = nullptr;
  size_t indexCount = 0;
  // One per index; null means 1.
  const float* alphas = nullptr;
  // Four per index each, or null.
  const float* colorMultipliers = nullptr;
  const float* colorOffsets = nullptr;
};

}  // namespace platform::gl
