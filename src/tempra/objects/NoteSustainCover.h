#pragma once
// The sprite drawn over a receptor while a hold note is held: a start, a
// loop and an end animation per lane from the active note skin, tinted
// through an HSL colour swap. Unlike a splash it never advances or removes
// itself; whoever places it drives it. The active note skin and lane count
// are installed here with the skin.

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

class Note;
class PlayField;

class NoteSustainCover : public flixel::FlxSprite {
  RUNTIME_OBJECT(NoteSustainCover)
 public:
  using Text = std::optional<std::string>;

  NoteSustainCover();
  ~NoteSustainCover() override;
  void construct(double x = 0, double y = 0, int32_t data = 0);

  // The texture's atlas and every cover animation of every installed lane,
  // at 30 frames per second, looping.
  void loadAnims(const std::string& texture);
  // Re-arms the cover; without a note it keeps the note it had.
  void setupNoteCover(double x, double y, int32_t data = 0, const Text& texture = {}, double hue = 0,
                      double saturation = 0, double lightness = 0, PlayField* field = nullptr,
                      Note* note = nullptr);
  // Changes nothing: the cover's owner advances and removes it.
  void update(double elapsed) override;

  runtime::Ref<shader::HSLColorSwap> colorSwap;
  Text idleAnim;
  Text textureLoaded;
  int32_t data = 0;
  runtime::Ref<Note> parentNote;

  static runtime::Ref<data::NoteSkinHelper> handler;
  static int32_t keys;

 private:
  LanePlacement placement_;
};

}  // namespace tempra::objects
