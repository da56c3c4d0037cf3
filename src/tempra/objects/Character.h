#pragma once
// A singing and dancing figure of the scene, built from its character file:
// atlas, animations with their offsets and camera offsets, placement,
// health icon and colours, and an optional script of its own. It dances to
// the beat when asked, holds a sing pose for its sing duration, plays
// follow-up and special poses, and shows notes sung at the same moment on
// four fading copies of itself drawn behind it.
//
// Notes, play fields and the gameplay state refer to the characters they
// belong to by this type.

#include <cstdint>
#include <string>
#include <vector>

#include "flixel/FlxSprite.h"
#include "runtime/Array.h"
#include "runtime/Map.h"

namespace flixel::tweens {
class FlxTween;
}
namespace tempra::data::scripts {
class TempraScript;
}

namespace tempra::objects {

class Character : public flixel::FlxSprite {
  RUNTIME_OBJECT(Character)
 public:
  static std::string DEFAULT_CHARACTER;

  Character();
  ~Character() override;
  void construct(double x, double y, const std::string& character = DEFAULT_CHARACTER, bool isPlayer = false);

  // The parsed file of a character: the mod folders first, then the base
  // assets, then the default character's file.
  static runtime::Dynamic getCharacterFile(const std::string& character);

  void addOffset(const std::string& name, double x = 0, double y = 0);
  void quickAnimAdd(const std::string& name, const std::string& prefix);
  // Both names end with the pair stored for `second`.
  void switchOffset(const std::string& first, const std::string& second);
  static int32_t sortAnims(const runtime::Dynamic& a, const runtime::Dynamic& b);

  void playAnim(const std::string& name, bool force = false, bool reversed = false, int32_t frame = 0);
  void dance();
  void recalculateDanceIdle();
  void playGhostAnim(int32_t ghost, const std::string& name, bool force = false, bool reversed = false,
                     int32_t frame = 0);
  // The camera nudge toward the sung direction, as a weak point.
  flixel::math::FlxPoint returnDisplacePoint();

  void update(double elapsed) override;
  void draw() override;
  // Also stops the ghosts' fades and destroys the ghosts, so no fade ends
  // on a character that is gone.
  void destroy() override;

  int32_t mostRecentRow = 0;
  bool voicelining = false;
  runtime::Ref<runtime::Array> idleAnims;
  // Animation name to [x, y].
  runtime::Ref<runtime::StringMap> animOffsets;
  runtime::Ref<runtime::StringMap> camOffsets;
  bool debugMode = false;
  bool isPlayer = false;
  std::string curCharacter = DEFAULT_CHARACTER;
  double holdTimer = 0;
  double heyTimer = 0;
  double animTimer = 0;
  bool specialAnim = false;
  runtime::Ref<runtime::Array> animationNotes;
  bool stunned = false;
  double singDuration = 4;
  std::string idleSuffix;
  std::string animSuffix;
  runtime::Ref<runtime::Array> animSuffixExclusions;
  bool danceIdle = false;
  bool skipDance = false;
  std::string healthIcon = "face";
  // The file's "animations" entries as read.
  runtime::Ref<runtime::Array> animationsArray;
  runtime::Ref<runtime::Array> positionArray;
  runtime::Ref<runtime::Array> cameraPosition;
  bool ghostsEnabled = true;
  std::vector<runtime::Ref<flixel::FlxSprite>> doubleGhosts;
  int32_t ghostID = 0;
  std::string ghostAnim;
  std::vector<runtime::Ref<flixel::tweens::FlxTween>> ghostTweenGRP;
  bool hasMissAnimations = false;
  runtime::Ref<data::scripts::TempraScript> curCharacterScript;
  std::string imageFile;
  double jsonScale = 1;
  bool noAntialiasing = false;
  bool originalFlipX = false;
  runtime::Ref<runtime::Array> healthColorArray;
  double baseCameraDisplacement = 20;
  bool danced = false;
  int32_t danceEveryNumBeats = 2;
  bool settingCharacterUp = true;

 private:
  void loadFile(const runtime::Dynamic& file);
  void addAnimations(const runtime::Dynamic& entries);
  void loadScript();
  // The offset stored for a name, or (0, 0).
  void applyOffset(flixel::FlxSprite& sprite, const std::string& name) const;
  void runTimers(double elapsed);
  void continueHold();
  uint32_t ghostColour() const;

  // The file's atlas is a folder this build does not draw.
  bool textureAtlas_ = false;
  std::string loopName_;
};

}  // namespace tempra::objects
