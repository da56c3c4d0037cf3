/*
 * Shows one character of text as an animated sprite from the "alphabet" atlas. The caller
 * constructs it, sets row if needed, then calls the create method for the kind of character. Each
 * of these turns the character into an animation prefix and plays it through showGlyph. The plain
 * kinds are then stood on their row's base line, while the bold ones keep the caller's position,
 * apart from shifts for some symbols.
 */
#include "tempra/objects/AlphaCharacter.h"

#include <cctype>

#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "runtime/Bind.h"
#include "runtime/Numbers.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"

namespace tempra::objects {

std::string AlphaCharacter::alphabet = "abcdefghijklmnopqrstuvwxyz";
std::string AlphaCharacter::numbers = "1234567890";
std::string AlphaCharacter::symbols = "|~#$%()*+-:;<=>@[]^_.,'!?";

namespace {

std::string upper(std::string s) {
  // The cast matters: toupper is undefined for a negative char, which bytes above 127 can be.
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

void AlphaCharacter::construct(double x, double y, double size) {
  row = 0;
  textSize = 1;
  FlxSprite::construct(x, y);
  set_frames(Paths::getSparrowAtlas("alphabet"));
  // The frames must be loaded first, as the new width is taken from theirs. A height of 0 lets the
  // sprite keep its proportions.
  setGraphicSize(double(runtime::num::checkedInt(get_width() * size)), 0);
  updateHitbox();
  textSize = size;
  set_antialiasing(data::ClientPrefs::globalAntialiasing);
}

void AlphaCharacter::showGlyph(const std::string& letter, const std::string& prefix) {
  animation->addByPrefix(letter, prefix, 24);
  animation->play(letter);
  // Glyphs differ in size, so the hitbox is measured after the new animation plays. This also
  // resets offset, so shifts to it have to follow this call.
  updateHitbox();
}

// Puts the bottom edge at 110 plus 60 for each row: a glyph 40 high gets y 70 in row 0 and 130 in
// row 1. It replaces the y given at construction.
void AlphaCharacter::standOnBaseLine() { set_y(110 - get_height() + row * 60); }

void AlphaCharacter::createLetter(const std::string& letter) {
  showGlyph(letter, letter + (lower(letter) != letter ? " capital" : " lowercase"));
  standOnBaseLine();
}

void AlphaCharacter::createNumber(const std::string& letter) {
  showGlyph(letter, letter);
  standOnBaseLine();
}

void AlphaCharacter::createSymbol(const std::string& letter) {
  // A string that isn't exactly one byte long matches no case and serves as its own prefix.
  const char c = letter.size() == 1 ? letter[0] : '\0';
  std::string prefix = letter;
  switch (c) {
    case '!': prefix = "exclamation point"; break;
    case '#': prefix = "hashtag"; break;
    case '\'': prefix = "apostraphie"; break;
    case ',': prefix = "comma"; break;
    case '.': prefix = "period"; break;
    case '?': prefix = "question mark"; break;
    default: break;
  }
  showGlyph(letter, prefix);
  standOnBaseLine();
  // The lift has to come after the base line is applied, which would overwrite it.
  if (c == '\'') set_y(y - 20);
  if (c == '-') set_y(y - 16);
}

// Both cases share one glyph: "a" and "A" each look for "A bold".
void AlphaCharacter::createBoldLetter(const std::string& letter) { showGlyph(letter, upper(letter) + " bold"); }

void AlphaCharacter::createBoldNumber(const std::string& letter) { showGlyph(letter, "bold" + letter); }

void AlphaCharacter::createBoldSymbol(const std::string& letter) {
  const char c = letter.size() == 1 ? letter[0] : '\0';
  // The shifts are scaled by the text size: at 0.5 a period moves 22.5 down and 2.5 right.
  const double s = textSize;
  switch (c) {
    case '!': showGlyph(letter, "EXCLAMATION POINT bold"); break;
    case '\'':
      showGlyph(letter, "APOSTRAPHIE bold");
      set_y(y - 20 * s);
      break;
    case '.':
      showGlyph(letter, "PERIOD bold");
      set_y(y + 45 * s);
      set_x(x + 5 * s);
      offset->x += 3 * s;
      break;
    case '?': showGlyph(letter, "QUESTION MARK bold"); break;
    case '(':
      showGlyph(letter, "bold (");
      set_x(x - 65 * s);
      set_y(y - 5 * s);
      offset->x = -58 * s;
      break;
    case ')':
      showGlyph(letter, "bold )");
      // A text made at size 0 keeps its x rather than moving to infinity.
      if (s != 0) set_x(x - 20 / s);
      set_y(y - 5 * s);
      offset->x = 12 * s;
      break;
    case '-':
      showGlyph(letter, "bold -");
      set_y(y + 20 * s);
      break;
    default: showGlyph(letter, "bold " + letter); break;
  }
}

RUNTIME_REGISTER() {
  using A = AlphaCharacter;
  runtime::ClassBuilder<A>("tempra.objects.AlphaCharacter", "flixel.FlxSprite")
      .constructor<double, double, double>({runtime::Dynamic(0), runtime::Dynamic(0), runtime::Dynamic(1)})
      .staticField("alphabet", &A::alphabet)
      .staticField("numbers", &A::numbers)
      .staticField("symbols", &A::symbols)
      .field("row", &A::row)
      .field("textSize", &A::textSize)
      .method("createLetter", &A::createLetter)
      .method("createNumber", &A::createNumber)
      .method("createSymbol", &A::createSymbol)
      .method("createBoldLetter", &A::createBoldLetter)
      .method("createBoldNumber", &A::createBoldNumber)
      .method("createBoldSymbol", &A::createBoldSymbol);
}

}  // namespace tempra::objects
