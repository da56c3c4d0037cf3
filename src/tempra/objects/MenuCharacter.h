#pragma once
// A week's animated figure for menus and previews, described by a small
// JSON file under "images/menucharacters/": its atlas, idle and confirm
// animations, scale, draw offset and mirroring. An empty name hides it.

#include <optional>
#include <string>
#include <string_view>

#include "flixel/FlxSprite.h"

namespace tempra::objects {

// The fields a menu character file gives, checked.
struct MenuCharacterFile {
  std::string image;
  std::string idle_anim;
  std::optional<std::string> confirm_anim;
  bool flipX = false;
  // Unset when the file gives no number.
  std::optional<double> scale;
  double position[2] = {0, 0};

  // Null unless the text is a JSON object whose "image" and "idle_anim"
  // are texts. Other fields of the wrong kind count as missing.
  static std::optional<MenuCharacterFile> parse(std::string_view text);
};

class MenuCharacter : public flixel::FlxSprite {
  RUNTIME_OBJECT(MenuCharacter)
 public:
  static std::string DEFAULT_CHARACTER;

  void construct(double x, const std::optional<std::string>& character = std::string("bf"));
  void changeCharacter(const std::optional<std::string>& character = std::string("bf"));

  std::optional<std::string> character;
  bool hasConfirmAnimation = false;

 private:
  // The file for a name: the mods, the shared assets, then the default
  // character's; a file that does not read falls back to the default one.
  static std::optional<MenuCharacterFile> readFile(const std::string& name);
};

}  // namespace tempra::objects
