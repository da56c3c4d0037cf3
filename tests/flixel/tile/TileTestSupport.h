#pragma once
// Shared by the tilemap and path-finding tests: maps built from rows of
// cells on the test tilemap, and the text of a raised error.

#include <functional>
#include <string>
#include <vector>

#include "runtime/Error.h"
#include "support/TestTilemap.h"

namespace tiletest {

using Cells = std::vector<int32_t>;

// A map whose cells are given row by row; 0 is free, 1 and above solid.
inline runtime::Ref<testsupport::TestTilemap> mapOf(const std::vector<Cells>& rows, double x = 0,
                                                    double y = 0) {
  auto map = runtime::make<testsupport::TestTilemap>();
  map->set_x(x);
  map->set_y(y);
  map->loadMapFrom2DArray(rows, {});
  return map;
}

// An open map of free tiles.
inline runtime::Ref<testsupport::TestTilemap> openMap(int width, int height) {
  return mapOf(std::vector<Cells>(size_t(height), Cells(size_t(width), 0)));
}

// The raised error's text, or "" when nothing was raised.
inline std::string errorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const runtime::Error& e) {
    return e.value().toString();
  }
  return "";
}

}  // namespace tiletest
