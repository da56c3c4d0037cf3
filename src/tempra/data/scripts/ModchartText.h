#pragma once
// The text a Lua script makes: centred white script-font text with a black
// outline, fixed on the gameplay state's HUD camera. Made while no gameplay
// state runs, it keeps the default cameras.

#include <string>

#include "flixel/text/FlxText.h"

namespace tempra::data::scripts {

class ModchartText : public flixel::text::FlxText {
  RUNTIME_OBJECT(ModchartText)
 public:
  void construct(double x, double y, const std::string& text, double width);

  // As ModchartSprite's.
  bool wasAdded = false;
};

}  // namespace tempra::data::scripts
