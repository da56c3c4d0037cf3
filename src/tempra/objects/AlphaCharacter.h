#pragma once
// One letter of an atlas text: a sprite cut from the "alphabet" atlas whose
// one animation is its glyph. Plain glyphs stand on a bottom line 60 px
// apart per text row; bold glyphs hang from the position they were made at.

#include <cstdint>
#include <string>

#include "flixel/FlxSprite.h"

namespace tempra::objects {

class AlphaCharacter : public flixel::FlxSprite {
  RUNTIME_OBJECT(AlphaCharacter)
 public:
  static std::string alphabet;
  static std::string numbers;
  static std::string symbols;

  void construct(double x = 0, double y = 0, double textSize = 1);

  void createLetter(const std::string& letter);
  void createNumber(const std::string& letter);
  void createSymbol(const std::string& letter);
  void createBoldLetter(const std::string& letter);
  void createBoldNumber(const std::string& letter);
  void createBoldSymbol(const std::string& letter);

  int32_t row = 0;
  double textSize = 1;

 private:
  // Adds the glyph's looping animation under the character's own name and
  // plays it.
  void showGlyph(const std::string& letter, const std::string& prefix);
  void standOnBaseLine();
};

}  // namespace tempra::objects
