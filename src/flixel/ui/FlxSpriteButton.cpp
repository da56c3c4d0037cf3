/*
 * Puts an arbitrary sprite on a button as its label. Text is supported by rendering it once
 * through a temporary text object and giving the resulting image to the label, so changing the
 * text means calling createTextLabel again. Position and alpha are then handled by the base class
 * as for other labels.
 */
#include "flixel/ui/FlxSpriteButton.h"

#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxImageFrame.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "platform/display/BitmapData.h"
#include "runtime/Bind.h"

namespace flixel::ui {

void FlxSpriteButton::construct(double x_, double y_, runtime::Ref<FlxSprite> label_,
                                runtime::Ref<runtime::Function> onClick) {
  FlxTypedButton::construct(x_, y_, std::move(onClick));
  // Shifts the offsets before set_label, which places the label by them. The pressed offset (0, 1)
  // becomes (-1, 5), the others (-1, 4).
  for (math::FlxPoint& offset : labelOffsets) {
    offset->x -= 1;
    offset->y += 4;
  }
  set_label(std::move(label_));
}

FlxSpriteButton* FlxSpriteButton::createTextLabel(const std::optional<std::string>& text_,
                                                  const std::optional<std::string>& font, int32_t size,
                                                  uint32_t color_, const std::optional<std::string>& align) {
  // Null leaves an existing label as it is.
  if (!text_) return this;
  auto temporary = runtime::make<text::FlxText>(0, 0, frameWidth, *text_);
  temporary->setFormat(font, size, color_, align);
  temporary->set_alpha(status >= 0 && size_t(status) < labelAlphas.size() ? labelAlphas[size_t(status)] : 0);
  // Forces the text to be rendered now, since its bitmap is copied on the next line.
  temporary->drawFrame(true);
  // The bitmap is cloned and the key copied out first, because the temporary and its graphic are
  // given up before either is used.
  runtime::Ref<platform::display::BitmapData> bitmap = temporary->graphic->bitmap->clone();
  const auto key = temporary->graphic->key;
  temporary->destroy();
  // An existing label sprite is kept and only its frames are replaced, so references to it held
  // elsewhere stay valid.
  if (!label) set_label(runtime::make<FlxSprite>());
  runtime::Ref<graphics::FlxGraphic> g = FlxG::bitmap->add(runtime::toDynamic(bitmap), false, key);
  label->set_frames(graphics::frames::FlxImageFrame::fromGraphic(g));
  return this;
}

RUNTIME_REGISTER() {
  using T = FlxSpriteButton;
  const runtime::Dynamic none, zero(0);
  runtime::ClassBuilder<T>("flixel.ui.FlxSpriteButton", "flixel.ui.FlxTypedButton")
      .constructor<double, double, runtime::Ref<FlxSprite>, runtime::Ref<runtime::Function>>({zero, zero, none, none})
      .method("createTextLabel", &T::createTextLabel,
              {none, runtime::Dynamic(8), runtime::Dynamic(0x333333), runtime::Dynamic("center")});
}

}  // namespace flixel::ui
