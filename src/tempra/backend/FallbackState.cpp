/*
 * Builds and runs the error screen: a stretched picture, a swaying title, the report and a prompt,
 * then a wait for Confirm. The picture is computed by `uhOh` and embedded at registration under
 * `kPicture`, and `create` asks for it as "uhoh". Each frame `update` runs the base screen first
 * and then looks at player 1's controls; on Confirm it freezes the screen and calls the callback
 * it was constructed with.
 */
#include "tempra/backend/FallbackState.h"

#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/system/frontEnds/EmbeddedImages.h"
#include "flixel/text/FlxText.h"
#include "flixel/text/FlxTextBorderStyle.h"
#include "flixel/tweens/FlxEase.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "tempra/Paths.h"
#include "tempra/data/Controls.h"

namespace tempra::backend {

using flixel::FlxG;
using flixel::text::FlxText;
using flixel::text::FlxTextBorderStyle;
using runtime::Dynamic;
using runtime::Ref;

namespace {

// Returns the field unadded, so the caller can measure it and place it by its real size.
Ref<FlxText> outlined(double x, double y, double fieldWidth, const std::string& text, int32_t size, uint32_t color,
                      const char* alignment) {
  auto field = runtime::make<FlxText>(x, y, fieldWidth, text, size, true);
  field->setFormat(Paths::font("vcr.ttf"), size, color, std::string(alignment),
                   FlxTextBorderStyle::of(FlxTextBorderStyle::OUTLINE), 0xFF000000);
  return field;
}

// The picture behind the report: a dark field with a warning sign, drawn
// small; the screen stretches it over the game.
platform::image::Image uhOh() {
  constexpr int kWidth = 320, kHeight = 180;
  platform::image::Image image{kWidth, kHeight, std::vector<uint32_t>(size_t(kWidth * kHeight))};
  for (int y = 0; y < kHeight; ++y) {
    const double t = double(y) / (kHeight - 1);
    // Blends from the top row's colour to the bottom row's: `t` is 0 at y = 0 and exactly 1 at y =
    // 179, because the divisor is the height less one.
    const auto channel = [t](int top, int bottom) { return uint32_t(std::lround(top + (bottom - top) * t)); };
    const uint32_t back = 0xFF000000 | channel(0x2A, 0x0C) << 16 | channel(0x0E, 0x04) << 8 | channel(0x22, 0x10);
    for (int x = 0; x < kWidth; ++x) image.pixels[size_t(y * kWidth + x)] = back;
  }
  // A dim ring around an exclamation mark, behind the report.
  const double cx = kWidth / 2.0, cy = 62;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // Distances are taken from the pixel's middle, hence the 0.5, which keeps the sign
      // symmetrical about x = 160. The bar covers columns 156 to 163 and rows 42 to 67, and the
      // dot sits 15 pixels below the ring's centre.
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, r = std::sqrt(dx * dx + dy * dy);
      const bool ring = r > 30 && r < 38;
      const bool bar = std::abs(dx) < 4 && dy > -20 && dy < 6;
      const bool dot = std::sqrt(dx * dx + (dy - 15) * (dy - 15)) < 4.5;
      if (ring || bar || dot) image.pixels[size_t(y * kWidth + x)] = 0xFF5C1B33;
    }
  return image;
}

}  // namespace

void FallbackState::construct(const std::string& message, Ref<runtime::Function> callback) {
  warningMessage = message;
  continueCallback = std::move(callback);
  MusicBeatState::construct();
}

void FallbackState::create() {
  auto background = runtime::make<flixel::FlxSprite>();
  background->loadGraphic(Dynamic(Paths::image("uhoh")));
  background->setGraphicSize(FlxG::width, FlxG::height);
  // Matches the hitbox to the stretched size; otherwise it would keep that of the small picture.
  background->updateHitbox();
  add(background.get());

  Ref<FlxText> title = outlined(0, 0, 0, "ERROR", 46, 0xFFFF0000, "left");
  // Centred by measured width, since the title is made with a field width of 0 and has no fixed
  // box to align in.
  title->x = (FlxG::width - title->get_width()) / 2;
  title->y = 25;
  add(title.get());
  Ref<runtime::Function> ease =
      runtime::makeFunction([](runtime::Args a) { return Dynamic(flixel::tweens::FlxEase::sineInOut(a[0].asFloat())); });
  // Sways between y = 25 and y = 70, two seconds each way, without end.
  flixel::tweens::FlxTween::tween(
      Dynamic(title), Dynamic(runtime::makeAnon({{"y", Dynamic(25 + 45)}})), 2,
      Dynamic(runtime::makeAnon({{"ease", Dynamic(ease)}, {"type", Dynamic(flixel::tweens::FlxTween::PINGPONG)}})));

  Ref<FlxText> text = outlined(25, 0, FlxG::width - 50, warningMessage, 32, 0xFFFFFFFF, "center");
  add(text.get());
  // The height depends on how the report wraps within the 25 pixel margins, so the text is centred
  // only after it has been laid out.
  text->y = (FlxG::height - text->get_height()) / 2;

  add(outlined(0, FlxG::height - 57, FlxG::width, "Press Confirm to continue.", 32, 0xFFFFFFFF, "center").get());
  // Runs last, so the arrival transition it may open comes once the screen's own contents are in
  // place.
  MusicBeatState::create();
}

void FallbackState::update(double elapsed) {
  MusicBeatState::update(elapsed);
  data::Controls* controls = get_controls();
  if (!controls || !controls->get_ACCEPT()) return;
  // A state with this flag off does not update beneath a substate. When the callback opens a
  // departure overlay, Confirm is not read again behind it.
  persistentUpdate = false;
  // A missing callback shows only here, at the press, not when the screen is constructed.
  if (!continueCallback) throw runtime::Error("FallbackState: there is no continueCallback to run on Confirm");
  continueCallback->call();
}

RUNTIME_REGISTER() {
  // Hands over the drawing function itself, under the full asset path.
  flixel::system::frontEnds::EmbeddedImages::embed(FallbackState::kPicture, uhOh);
  using S = FallbackState;
  runtime::ClassBuilder<S>("tempra.backend.FallbackState", "tempra.backend.MusicBeatState")
      .constructor<std::string, Ref<runtime::Function>>()
      .field("warningMessage", &S::warningMessage)
      .field("continueCallback", &S::continueCallback);
}

}  // namespace tempra::backend
