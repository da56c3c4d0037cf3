#pragma once
// The burst drawn over a receptor when a note is hit: the lane's animation
// of the active note skin, tinted through an HSL colour swap, placed over
// the lane, and killed once its animation ends so that the gameplay can
// reuse it. The active note skin and lane count are installed here with
// the skin.

#include <cstdint>
#include <optional>
#include <string>

#include "flixel/FlxSprite.h"
#include "tempra/objects/LanePlacement.h"

namespace tempra::data {
class NoteSkinHelper;
}
namespace tempra::objects::shader {
class HSLColorSwap;
}

namespace tempra::objects {

class PlayField;

class NoteSplash : public flixel::FlxSprite {
  RUNTIME_OBJECT(NoteSplash)
 public:
  using Text = std::optional<std::string>;

  NoteSplash();
  ~NoteSplash() override;
  void construct(double x = 0, double y = 0, int32_t data = 0);

  // The texture's atlas and the splash animation of every installed lane.
  void loadAnims(const std::string& texture);
  // Re-arms the splash for one hit.
  void setupNoteSplash(double x, double y, int32_t data = 0, const Text& texture = {}, double hue = 0,
                       double saturation = 0, double lightness = 0, PlayField* field = nullptr);
  void playAnim();
  void update(double elapsed) override;

  // The texture a setup takes when it is given none: the chart's splash
  // skin when it names one, else "noteSplashes".
  static std::string defaultTexture();

  runtime::Ref<shader::HSLColorSwap> colorSwap;
  Text idleAnim;
  // Never set by the splash: a setup reloads unless someone set it to the
  // texture asked for.
  Text textureLoaded;
  int32_t data = 0;

  static runtime::Ref<data::NoteSkinHelper> handler;
  static int32_t keys;

 private:
  LanePlacement placement_;
};

}  // namespace tempra::objects
