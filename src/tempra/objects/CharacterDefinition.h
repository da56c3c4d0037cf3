#pragma once
// The character file as both character sprites read it: a JSON record kept
// as it was parsed (scripts read its keys by name), and the steps of
// turning it into frames, scale and animations. A key the file lacks, or
// holds with the wrong type, reads as absent; nothing here throws but the
// parse.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "runtime/Symbol.h"

namespace flixel {
class FlxSprite;
}

namespace tempra::objects {

// One entry of "animations".
struct AnimationDefinition {
  // The most frame indices an entry gives; more are left out (a 24 fps
  // animation of 40 seconds), so one entry cannot build millions of frames.
  static constexpr size_t MAX_INDICES = 1000;

  std::string anim;
  std::string name;
  int32_t fps = 0;
  bool loop = false;
  std::vector<int32_t> indices;
  // Only when the file gives at least two numbers.
  std::optional<std::array<double, 2>> offsets;
  // The file's pair, or the default for `anim`; a missing element is 0.
  std::array<double, 2> cameraOffset{};

  static AnimationDefinition read(const runtime::Dynamic& entry);
  // The camera offset an entry without "cameraOffset" gets.
  static std::array<double, 2> defaultCameraOffset(const std::string& anim);
};

class CharacterDefinition {
 public:
  // The most animations read from a file; the rest are left out with one
  // warning, so a file of tens of thousands cannot stall whoever reads it
  // (the game and the editors build something for each one).
  static constexpr size_t MAX_ANIMATIONS = 1000;
  // `list` itself, or a new list of its first MAX_ANIMATIONS entries (with
  // the warning naming `character`) when it is longer.
  static runtime::Ref<runtime::Array> animationList(runtime::Array* list, const std::string& character);

  // The parsed record; text that is not JSON raises an error naming `path`.
  static runtime::Dynamic parse(const std::string& text, const std::string& path);
  // The text of a character file: from the asset libraries when they hold
  // `path`, else from disk; an unreadable file raises an error naming it.
  static runtime::Dynamic read(const std::string& path);

  // The value of a key; null when absent or when `file` is not an object.
  static runtime::Dynamic get(const runtime::Dynamic& file, runtime::Symbol key);
  // A text key; empty when it is absent or not text.
  static std::string text(const runtime::Dynamic& file, runtime::Symbol key);

  // "texture" when "images/<image>/Animation.json" exists, else "packer"
  // when "images/<image>.txt" does, else "sparrow".
  static std::string atlasKind(const std::string& image);
  // Gives the sprite the frames of that kind; "texture" gives none.
  static void loadFrames(flixel::FlxSprite& sprite, const std::string& kind, const std::string& image);
  // Applies "scale" unless it is exactly 1 and returns the scale applied:
  // the graphic is sized to the whole part of width x scale (absent reads
  // 0, which leaves the size alone) and the hitbox updated.
  static double applyScale(flixel::FlxSprite& sprite, const runtime::Dynamic& file, double jsonScale);
  // Adds the entry's animation: by indices when it lists any, else by
  // prefix; a prefix with no frames adds nothing.
  static void addAnimation(flixel::FlxSprite& sprite, const AnimationDefinition& entry);

  // Whether a relative file exists in the mod folders, at its asset path
  // on disk or in the asset libraries.
  static bool exists(const std::string& key);
  // Whether the asset libraries hold a text of that ID.
  static bool libraryHas(const std::string& id);
};

}  // namespace tempra::objects
