#pragma once
// A lighter character sprite for scripts: the look and animations of a
// character file played with their offsets, and no dance, ghosts, camera,
// health data or script. It tells its owner through `canResetIdle` when a
// sing pose has been held long enough, instead of dancing by itself.

#include <cstdint>
#include <string>

#include "flixel/FlxSprite.h"
#include "runtime/Array.h"
#include "runtime/Map.h"

namespace tempra::objects {

class DOVSprite : public flixel::FlxSprite {
  RUNTIME_OBJECT(DOVSprite)
 public:
  static std::string DEFAULT_CHARACTER;

  // An empty sprite; it loads nothing by itself.
  void construct(double x = 0, double y = 0, const runtime::Dynamic& graphic = {});

  // With `fromMods`, the mod folders' file, else the shared asset file read
  // from disk; without, the shared asset file or the default character's.
  runtime::Dynamic getCharacterFile(const std::string& character, bool fromMods = false) const;
  // Frames, scale, flips and animations of the file; plays nothing.
  void loadFromJson(const std::string& character, bool fromMods = false);
  void playAnim(const std::string& name, bool force = false, bool reversed = false, int32_t frame = 0);
  void addOffset(const std::string& name, double x = 0, double y = 0);
  void update(double elapsed) override;

  // Animation name to [x, y].
  runtime::Ref<runtime::StringMap> offsets;
  std::string curCharacter = DEFAULT_CHARACTER;
  double holdTimer = 0;
  double stepsToHold = 6.1;
  bool canResetIdle = false;
  std::string imageFile;
  double jsonScale = 1;
  bool noAntialiasing = false;
  bool originalFlipX = false;
  runtime::Ref<runtime::Array> animationsArray;
  runtime::Ref<runtime::Array> positionArray;
};

}  // namespace tempra::objects
