#pragma once
// A receptor: the fixed arrow at the end of a lane. It shows "static" at
// rest, "pressed" while its key is held and "confirm" for a hit, tinted
// through its own colour swap while it is not at rest, and returns to
// "static" by itself when its reset timer runs out. Its shown alpha is the
// asked-for alpha times its play field's.

#include <cstdint>
#include <optional>
#include <string>

#include "flixel/FlxSprite.h"
#include "runtime/Map.h"

namespace math {
class Vector3;
}
namespace tempra::data {
class NoteSkinHelper;
}
namespace tempra::objects::shader {
class ColorSwap;
}

namespace tempra::objects {

class Note;
class PlayField;

class StrumNote : public flixel::FlxSprite {
  RUNTIME_OBJECT(StrumNote)
 public:
  using Text = std::optional<std::string>;

  StrumNote();
  ~StrumNote() override;
  void construct(int32_t player, double x, double y, int32_t noteData, PlayField* parent = nullptr);

  void destroy() override;
  void update(double elapsed) override;
  // Stores the asked-for alpha; `update` shows it times the field's.
  double set_alpha(double value) override;

  void playAnim(const std::string& name, bool force = false, Note* note = nullptr);
  // Places the receptor in its lane once its field has added it.
  void postAddedToGroup();
  void reloadNote();
  void loadAnimations();
  void loadPixelAnimations();
  void addOffset(const std::string& name, double x = 0, double y = 0);

  Text set_texture(const Text& value);
  double get_swagWidth() const;
  PlayField* get_parent() const;
  PlayField* set_parent(PlayField* field);

  int32_t intThing = 0;
  runtime::Ref<::math::Vector3> vec3Cache;
  flixel::math::FlxPoint defScale;
  runtime::Ref<shader::ColorSwap> colorSwap;
  double resetAnim = 0;
  int32_t noteData = 0;
  double direction = 90;
  bool downScroll = false;
  bool sustainReduce = true;
  bool isQuant = false;
  int32_t player = 0;
  double targetAlpha = 1;
  // A receptor no field has built shows its own alpha.
  double alphaMult = 1;
  // Animation name to [x, y].
  runtime::Ref<runtime::StringMap> animOffsets;
  double z = 0;
  Text texture;

  static int32_t keys;
  static runtime::Ref<data::NoteSkinHelper> handler;

 private:
  data::NoteSkinHelper& skin() const;
  void loadPixelGraphic(const std::string& key);

  runtime::WeakRef<PlayField> parent_;
};

}  // namespace tempra::objects
