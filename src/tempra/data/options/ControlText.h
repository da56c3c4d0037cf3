#pragma once
// A one-line outlined text in the options font that can glide towards a
// list place computed from its distance to the selected row. The key
// binding and the gameplay modifiers menus build their rows from it.

#include <limits>
#include <optional>
#include <string>

#include "flixel/text/FlxText.h"

namespace tempra::data::options {

class ControlText : public flixel::text::FlxText {
  RUNTIME_OBJECT(ControlText)
 public:
  void construct(double x = 0, double y = 0, const std::optional<std::string>& text = {});
  void update(double elapsed) override;

  // Puts the row at its list height at once; x stays.
  void snap();
  // The list height of a row `targetY` places from the selection.
  double targetYPosition() const;

  // Negative infinity: the row drifts sideways with its place instead.
  double forceX = -std::numeric_limits<double>::infinity();
  int32_t targetY = 0;
  double yMult = 120;
  double xAdd = 0;
  double yAdd = 0;
  bool isMenuItem = false;
};

}  // namespace tempra::data::options
