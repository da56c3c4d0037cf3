/*
 * Draws vector shapes into sprite bitmaps, masks, places, fades and tints sprites, and exposes
 * these operations to scripts by name. Shape calls share one graphics surface: beginDraw clears it
 * and sets line and fill, path commands follow, and endDraw renders the result over the sprite's
 * pixels and marks the sprite dirty. Style records may arrive incomplete, and some missing fields
 * are filled in inside the caller's own record. Fades and flashes run as number tweens whose
 * update functions hold a reference to the sprite. The script wrappers turn anonymous objects into
 * native style records, call the same drawing code and copy the filled-in values back.
 */
#include "flixel/util/FlxSpriteUtil.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <cmath>
#include <string>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/effects/FlxFlicker.h"
#include "flixel/FlxSprite.h"
#include "flixel/math/FlxMatrix.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/tweens/FlxEase.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "platform/display/BitmapData.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Convert.h"
#include "runtime/Numbers.h"
#include "runtime/Trace.h"
#include "runtime/StaticsBuilder.h"

namespace flixel::util {

using platform::display::BitmapData;
using runtime::Ref;

// The one surface that the shape calls draw on. Since beginDraw clears it, a shape has to be
// finished with endDraw before the next one is begun.
Ref<platform::display::Sprite> FlxSpriteUtil::flashGfxSprite = runtime::make<platform::display::Sprite>();
// Must stay defined after flashGfxSprite: statics in one source file are constructed in order of
// definition, and this initialiser dereferences that object.
platform::display::Graphics* FlxSpriteUtil::flashGfx = &FlxSpriteUtil::flashGfxSprite->graphics();

namespace {

// Falls back to plain trace output while FlxG::log is not set, so a warning can be raised without
// a log front end.
void warn(const std::string& text) {
  if (FlxG::log) {
    FlxG::log->warn(runtime::Dynamic(text));
  } else {
    runtime::Trace::trace(runtime::Dynamic(text));
  }
}

// Turns the top byte into a fraction from 0 to 1: 0x80FF0000 gives 128 / 255, about 0.502.
double alphaFraction(FlxColor c) { return double(c.value() >> 24) / 255; }
// The graphics calls take colour and alpha separately, so the alpha byte is masked off here:
// 0x80FF0000 becomes 0xFF0000.
uint32_t rgbOf(FlxColor c) { return c.value() & 0x00FFFFFF; }
int32_t roundInt(double v) { return runtime::num::roundToInt(v); }

}  // namespace

// --- drawing pipeline ---

void FlxSpriteUtil::beginDraw(FlxColor fillColor, LineStyle* lineStyle) {
  // Without this the previous shape would still be on the shared surface and be rendered into this
  // sprite as well.
  flashGfx->clear();
  // A null style sets no line, which leaves the shape without an outline.
  setLineStyle(lineStyle);
  // Only the value 0 means "no fill": a transparent colour still fills.
  if (fillColor.value() != 0) flashGfx->beginFill(rgbOf(fillColor), alphaFraction(fillColor));
}

// Rendering does not clear the surface. The shape stays there until the next beginDraw, so
// updateSpriteGraphic can be called again to put the same shape on another sprite.
FlxSprite* FlxSpriteUtil::endDraw(FlxSprite* sprite, RenderStyle* renderStyle) {
  flashGfx->endFill();
  return updateSpriteGraphic(sprite, renderStyle);
}

FlxSprite* FlxSpriteUtil::updateSpriteGraphic(FlxSprite* sprite, RenderStyle* renderStyle) {
  // Stands in when the caller passes no record. Otherwise the reference below is the caller's own
  // record, and the smoothing default is written into it.
  RenderStyle defaults;
  RenderStyle& style = renderStyle ? *renderStyle : defaults;
  // Gives the optional a value, which the unconditional dereference in the draw call relies on.
  if (!style.smoothing) style.smoothing = false;
  Ref<BitmapData> pixels = sprite->get_pixels();
  // A sprite without pixels is not drawn to, yet it is still marked dirty and returned.
  if (pixels) {
    // Draws on top of the existing pixels, so successive shapes add up. Absent matrix, colour
    // transform and clip rectangle go in as null, and an absent blend mode becomes NORMAL.
    pixels->draw(*flashGfxSprite, style.matrix ? &*style.matrix : nullptr,
                 style.colorTransform ? &*style.colorTransform : nullptr,
                 style.blendMode.value_or(platform::display::BlendMode::NORMAL),
                 style.clipRect ? &*style.clipRect : nullptr, *style.smoothing);
  }
  // The bitmap changed behind the sprite's back, so the flag is needed to have its frame rebuilt
  // from it.
  sprite->dirty = true;
  return sprite;
}

// Fills thickness, pixelHinting and miterLimit into the caller's record, while the defaults for
// colour, scale mode, caps and joints apply to this call and are not stored.
void FlxSpriteUtil::setLineStyle(LineStyle* lineStyle) {
  if (!lineStyle) return;
  // Black applies when the record reaches this point without a colour. Lines and curves pass
  // through getDefaultLineStyle first and so arrive with white instead.
  FlxColor color = lineStyle->color.value_or(FlxColor::BLACK);
  if (!lineStyle->thickness) lineStyle->thickness = 1;
  if (!lineStyle->pixelHinting) lineStyle->pixelHinting = false;
  if (!lineStyle->miterLimit) lineStyle->miterLimit = 3;
  using namespace platform::display;
  // The dereferences rely on the three assignments above. A colour of 0x80FF0000 is passed as
  // 0xFF0000 with alpha 0.502.
  flashGfx->lineStyle(*lineStyle->thickness, rgbOf(color), alphaFraction(color), *lineStyle->pixelHinting,
                      lineStyle->scaleMode.value_or(LineScaleMode::NORMAL),
                      lineStyle->capsStyle.value_or(CapsStyle::ROUND),
                      lineStyle->jointStyle.value_or(JointStyle::ROUND), *lineStyle->miterLimit);
}

// Completes the record in place and returns the same reference, so the caller's object must
// outlive the result. Values already set are kept: a record with thickness 4 and no colour ends up
// as 4 and white.
LineStyle& FlxSpriteUtil::getDefaultLineStyle(LineStyle& lineStyle) {
  if (!lineStyle.thickness) lineStyle.thickness = 1;
  if (!lineStyle.color) lineStyle.color = FlxColor::WHITE;
  return lineStyle;
}

// --- shapes ---

FlxSprite* FlxSpriteUtil::drawLine(FlxSprite* sprite, double startX, double startY, double endX, double endY,
                                   LineStyle* lineStyle, RenderStyle* renderStyle) {
  // Local record for callers without a style. It lives until the function returns, which covers
  // the use of the pointer in beginDraw.
  LineStyle own;
  LineStyle* style = &getDefaultLineStyle(lineStyle ? *lineStyle : own);
  // Colour 0 means no fill, as a single segment encloses no area.
  beginDraw(0, style);
  flashGfx->moveTo(startX, startY);
  flashGfx->lineTo(endX, endY);
  return endDraw(sprite, renderStyle);
}

FlxSprite* FlxSpriteUtil::drawCurve(FlxSprite* sprite, double startX, double startY, double controlX,
                                    double controlY, double endX, double endY, FlxColor fillColor,
                                    LineStyle* lineStyle, RenderStyle* renderStyle) {
  LineStyle own;
  LineStyle* style = &getDefaultLineStyle(lineStyle ? *lineStyle : own);
  // With a non-zero fill colour the area between the curve and the straight line joining its ends
  // is filled.
  beginDraw(fillColor, style);
  flashGfx->moveTo(startX, startY);
  flashGfx->curveTo(controlX, controlY, endX, endY);
  return endDraw(sprite, renderStyle);
}

FlxSprite* FlxSpriteUtil::drawRect(FlxSprite* sprite, double x, double y, double width, double height,
                                   FlxColor fillColor, LineStyle* lineStyle, RenderStyle* renderStyle) {
  // The line style is passed on as it is, so null means no outline here, whereas drawLine and
  // drawCurve replace null with a white line of thickness 1.
  beginDraw(fillColor, lineStyle);
  flashGfx->drawRect(x, y, width, height);
  return endDraw(sprite, renderStyle);
}

FlxSprite* FlxSpriteUtil::drawRoundRect(FlxSprite* sprite, double x, double y, double width, double height,
                                        double ellipseWidth, double ellipseHeight, FlxColor fillColor,
                                        LineStyle* lineStyle, RenderStyle* renderStyle) {
  beginDraw(fillColor, lineStyle);
  flashGfx->drawRoundRect(x, y, width, height, ellipseWidth, ellipseHeight);
  return endDraw(sprite, renderStyle);
}

FlxSprite* FlxSpriteUtil::drawRoundRectComplex(FlxSprite* sprite, double x, double y, double width, double height,
                                               double topLeftRadius, double topRightRadius, double bottomLeftRadius,
                                               double bottomRightRadius, FlxColor fillColor, LineStyle* lineStyle,
                                               RenderStyle* renderStyle) {
  beginDraw(fillColor, lineStyle);
  flashGfx->drawRoundRectComplex(x, y, width, height, topLeftRadius, topRightRadius, bottomLeftRadius,
                                 bottomRightRadius);
  return endDraw(sprite, renderStyle);
}

FlxSprite* FlxSpriteUtil::drawCircle(FlxSprite* sprite, double x, double y, double radius, FlxColor fillColor,
                                     LineStyle* lineStyle, RenderStyle* renderStyle) {
  // Here -1 stands for "centre on this axis", and each axis is tested by itself. For a 64 by 32
  // frame the centre becomes 32, 16. A circle centred exactly on -1 can therefore not be
  // requested.
  if (x == -1) x = sprite->frameWidth * 0.5;
  if (y == -1) y = sprite->frameHeight * 0.5;
  // A radius below 1, not just -1, asks for the largest circle that fits the frame: 64 by 32 gives
  // min(64, 32) * 0.5 = 16.
  if (radius < 1) radius = std::min(sprite->frameWidth, sprite->frameHeight) * 0.5;
  beginDraw(fillColor, lineStyle);
  flashGfx->drawCircle(x, y, radius);
  return endDraw(sprite, renderStyle);
}

FlxSprite* FlxSpriteUtil::drawEllipse(FlxSprite* sprite, double x, double y, double width, double height,
                                      FlxColor fillColor, LineStyle* lineStyle, RenderStyle* renderStyle) {
  beginDraw(fillColor, lineStyle);
  flashGfx->drawEllipse(x, y, width, height);
  return endDraw(sprite, renderStyle);
}

FlxSprite* FlxSpriteUtil::drawTriangle(FlxSprite* sprite, double x, double y, double height, FlxColor fillColor,
                                       LineStyle* lineStyle, RenderStyle* renderStyle) {
  beginDraw(fillColor, lineStyle);
  // The base is as wide as the triangle is high, and the apex sits above its middle. With x 10, y
  // 20 and height 8 the corners are 14,20 then 18,28 then 10,28.
  flashGfx->moveTo(x + height * 0.5, y);
  flashGfx->lineTo(x + height, y + height);
  flashGfx->lineTo(x, y + height);
  // Returns to the apex so that the outline is closed too, not just the fill.
  flashGfx->lineTo(x + height * 0.5, y);
  return endDraw(sprite, renderStyle);
}

FlxSprite* FlxSpriteUtil::drawPolygon(FlxSprite* sprite, Points& vertices, FlxColor fillColor,
                                      LineStyle* lineStyle, RenderStyle* renderStyle) {
  // Tested before beginDraw, because the first vertex is read without a check below. On this path
  // the shared surface, the sprite and the style records stay unchanged.
  if (vertices.empty()) {
    warn("FlxSpriteUtil.drawPolygon: no vertices, nothing drawn");
    return sprite;
  }
  beginDraw(fillColor, lineStyle);
  // The outline stays open; the fill closes itself.
  flashGfx->moveTo(vertices[0]->x, vertices[0]->y);
  // Starts at 1 because vertex 0 was the moveTo. With a single vertex the loop does not run and no
  // segment is added.
  for (size_t i = 1; i < vertices.size(); ++i) flashGfx->lineTo(vertices[i]->x, vertices[i]->y);
  return endDraw(sprite, renderStyle);
}

// --- fills and masks ---

FlxSprite* FlxSpriteUtil::fill(FlxSprite* sprite, FlxColor fillColor) {
  Ref<BitmapData> pixels = sprite->get_pixels();
  // Replaces the pixels, alpha included, instead of blending: a transparent colour erases what was
  // there.
  if (pixels) pixels->fillRect(pixels->rect(), fillColor.value());
  // When the frame shares this very bitmap it already shows the new colour and needs no rebuild.
  // With separate bitmaps the frame has to be refreshed.
  if (pixels != sprite->framePixels) sprite->dirty = true;
  return sprite;
}

FlxSprite* FlxSpriteUtil::alphaMask(FlxSprite* output, const runtime::Dynamic& source,
                                    const runtime::Dynamic& mask) {
  Ref<BitmapData> data = system::FlxAssets::resolveBitmapData(source);
  Ref<BitmapData> maskData = system::FlxAssets::resolveBitmapData(mask);
  // If either asset cannot be resolved the result is null, not output, and output keeps its old
  // pixels. Callers that chain on the result must allow for this.
  if (!data || !maskData) return nullptr;
  // Works on a clone so that the resolved source bitmap keeps its own alpha.
  Ref<BitmapData> copy = data->clone();
  // Overwrites the copy's alpha with the mask's and leaves its colours alone. The two alphas are
  // not multiplied: 128 in the source under 255 in the mask gives 255.
  copy->copyChannel(*maskData, copy->rect(), {0, 0}, platform::display::BitmapDataChannel::ALPHA,
                    platform::display::BitmapDataChannel::ALPHA);
  output->set_pixels(copy);
  return output;
}

// Precondition: sprite and mask both have pixels, as both bitmaps are dereferenced directly.
FlxSprite* FlxSpriteUtil::alphaMaskFlxSprite(FlxSprite* sprite, FlxSprite* mask, FlxSprite* output) {
  sprite->drawFrame();
  // The clone takes the new alpha, so sprite keeps its own pixels unless it is passed as output
  // too.
  Ref<BitmapData> data = sprite->get_pixels()->clone();
  Ref<BitmapData> maskData = mask->get_pixels();
  // The hitbox size, not the frame size, bounds the copied area.
  data->copyChannel(*maskData, {0, 0, sprite->width, sprite->height}, {0, 0},
                    platform::display::BitmapDataChannel::ALPHA, platform::display::BitmapDataChannel::ALPHA);
  output->set_pixels(data);
  return output;
}

// --- placement ---

FlxSprite* FlxSpriteUtil::screenWrap(FlxSprite* sprite, bool left, bool right, bool top, bool bottom) {
  // Wraps once the middle of the frame reaches the left edge: a 32 wide sprite does so at x = -16,
  // since -16 + 16 <= 0. The right side instead tests the sprite's left edge against the screen
  // width.
  if (left && sprite->x + sprite->frameWidth * 0.5 <= 0) {
    sprite->set_x(FlxG::width);
  } else if (right && sprite->x >= FlxG::width) {
    sprite->set_x(0);
  }
  // The vertical test is independent of the horizontal one, so a sprite past a corner can move on
  // both axes in one call.
  if (top && sprite->y + sprite->frameHeight * 0.5 <= 0) {
    sprite->set_y(FlxG::height);
  } else if (bottom && sprite->y >= FlxG::height) {
    sprite->set_y(0);
  }
  return sprite;
}

FlxSprite* FlxSpriteUtil::bound(FlxSprite* sprite, double minX, double maxX, double minY, double maxY) {
  // A maximum of 0 or less selects the screen size, which lets scripts leave out the limits. An
  // upper limit at or below 0 cannot be given.
  if (maxX <= 0) maxX = FlxG::width;
  if (maxY <= 0) maxY = FlxG::height;
  // Turns the limit for the right edge into one for the left edge: 640 with a 32 wide frame gives
  // 608.
  maxX -= sprite->frameWidth;
  maxY -= sprite->frameHeight;
  double x = minX > sprite->x ? minX : sprite->x;
  // The maximum is applied last and wins when the sprite does not fit: with minX 0, maxX 20 and a
  // 32 wide frame, x becomes -12.
  sprite->set_x(x > maxX ? maxX : x);
  double y = minY > sprite->y ? minY : sprite->y;
  sprite->set_y(y > maxY ? maxY : y);
  return sprite;
}

namespace {

// The screen bounds and the offset between them and the position, both
// taken once before anything moves.
struct ViewSetup {
  // The camera actually used, after a null argument was replaced by the sprite's default camera.
  FlxCamera* camera;
  // Sprite bounds in the camera's screen space. Together with offset this is a pooled object, to
  // be handed back through releaseView.
  Ref<math::FlxRect> bounds;
  math::FlxPoint offset;
};

// The offset satisfies position = bounds + scroll + offset, so a wanted screen edge can be turned
// back into a sprite position. With x 110, scroll 100 and bounds x 6 the offset is 4; putting the
// bounds at 0 then takes x = 0 + 100 + 4 = 104.
ViewSetup viewSetup(FlxSprite* sprite, FlxCamera* camera) {
  if (!camera) camera = sprite->getDefaultCamera();
  Ref<math::FlxRect> bounds = sprite->getScreenBounds(nullptr, camera);
  math::FlxPoint offset = math::FlxPoint::get(sprite->x - bounds->x - camera->scroll->x,
                                              sprite->y - bounds->y - camera->scroll->y);
  return {camera, bounds, offset};
}

// Call once per viewSetup, after the last use of bounds and offset, since pooled objects may be
// handed out again afterwards.
void releaseView(ViewSetup& s) {
  s.bounds->put();
  s.offset->put();
}

}  // namespace

// Pushes the sprite back as soon as its bounds cross an enabled edge, so it stays fully in view if
// it fits. Edges missing from the flags are not enforced.
FlxSprite* FlxSpriteUtil::cameraBound(FlxSprite* sprite, FlxCamera* camera, FlxDirectionFlags edges) {
  ViewSetup s = viewSetup(sprite, camera);
  const FlxCamera& c = *s.camera;
  const math::FlxRect& b = *s.bounds;
  // The visible area in screen coordinates: a camera 640 wide with a margin of 80 gives L = 80 and
  // R = 560.
  const double L = c.viewMarginX, R = c.width - c.viewMarginX, T = c.viewMarginY, B = c.height - c.viewMarginY;
  // Left is tested before right, so if a sprite wider than the view sticks out on both sides, its
  // left edge is the one aligned.
  if (edges.has(FlxDirectionFlags::LEFT) && L > b.x) {
    sprite->set_x(L + c.scroll->x + s.offset->x);
  } else if (edges.has(FlxDirectionFlags::RIGHT) && b.x + b.width > R) {
    // Subtracts the width because the bounds' right edge has to land on R: with R 560, width 32
    // and no scroll or offset, x becomes 528.
    sprite->set_x(R + c.scroll->x + s.offset->x - b.width);
  }
  if (edges.has(FlxDirectionFlags::UP) && T > b.y) {
    sprite->set_y(T + c.scroll->y + s.offset->y);
  } else if (edges.has(FlxDirectionFlags::DOWN) && b.y + b.height > B) {
    sprite->set_y(B + c.scroll->y + s.offset->y - b.height);
  }
  releaseView(s);
  return sprite;
}

// Unlike cameraBound this waits until the whole of the bounds is past an edge, then places the
// sprite just outside the opposite one so that it can slide into view.
FlxSprite* FlxSpriteUtil::cameraWrap(FlxSprite* sprite, FlxCamera* camera, FlxDirectionFlags edges) {
  ViewSetup s = viewSetup(sprite, camera);
  const FlxCamera& c = *s.camera;
  const math::FlxRect& b = *s.bounds;
  const double L = c.viewMarginX, R = c.width - c.viewMarginX, T = c.viewMarginY, B = c.height - c.viewMarginY;
  // The comparison is strict on both sides. A sprite just put at R has b.x equal to R, which is
  // not greater than R, so the next call does not send it back.
  if (edges.has(FlxDirectionFlags::LEFT) && L > b.x + b.width) {
    sprite->set_x(R + c.scroll->x + s.offset->x);
  } else if (edges.has(FlxDirectionFlags::RIGHT) && b.x > R) {
    // Puts the right edge of the bounds on L, leaving the sprite out of sight but touching the
    // view.
    sprite->set_x(L + c.scroll->x + s.offset->x - b.width);
  }
  if (edges.has(FlxDirectionFlags::UP) && T > b.y + b.height) {
    sprite->set_y(B + c.scroll->y + s.offset->y);
  } else if (edges.has(FlxDirectionFlags::DOWN) && b.y > B) {
    sprite->set_y(T + c.scroll->y + s.offset->y - b.height);
  }
  releaseView(s);
  return sprite;
}

// Lays the objects out one after another from a running position. An axis without spacing is left
// alone: each object keeps its own coordinate there and the start value is ignored.
void FlxSpriteUtil::space(const std::vector<FlxObject*>& objects, double startX, double startY,
                          std::optional<double> horizontalSpacing, std::optional<double> verticalSpacing,
                          bool spaceFromBounds, const PlaceCallback& callback) {
  const size_t n = objects.size();
  if (n == 0) {
    warn("FlxSpriteUtil.space: no objects to place");
    return;
  }
  // With a callback nothing is moved here. It receives the target position and decides what to do
  // with it, for example tween the object there.
  auto place = [&](FlxObject* object, double x, double y) {
    if (callback) {
      callback(object, x, y);
      return;
    }
    object->set_x(x);
    object->set_y(y);
  };
  // The running position is kept apart from the objects' own, so the layout is the same whether or
  // not the callback has moved them. The sizes w and h stay 0 unless spaceFromBounds is set.
  double runX = startX, runY = startY, w = 0, h = 0;
  FlxObject* first = objects[0];
  if (!horizontalSpacing) {
    runX = first->x;
  } else if (spaceFromBounds) {
    w = first->width;
  }
  if (!verticalSpacing) {
    runY = first->y;
  } else if (spaceFromBounds) {
    h = first->height;
  }
  place(first, runX, runY);
  for (size_t i = 1; i < n; ++i) {
    FlxObject* object = objects[i];
    double x = object->x, y = object->y;
    // With start 10, spacing 5 and widths 20 and 30, three objects land at 10, 35 and 70 when
    // spacing from bounds, and at 10, 15 and 20 otherwise.
    if (horizontalSpacing) x = runX = runX + w + *horizontalSpacing;
    if (verticalSpacing) y = runY = runY + h + *verticalSpacing;
    place(object, x, y);
    // Remembers this object's size for the next step. It is read after place, so a size changed by
    // the callback counts for the following gap.
    if (spaceFromBounds) {
      w = object->width;
      h = object->height;
    }
  }
}

// --- effects ---

void FlxSpriteUtil::alphaTween(FlxSprite* sprite, double value) { sprite->set_alpha(value); }

namespace {

// Builds the options record a tween expects, with onComplete as its one field. A null function is
// stored as a null value.
runtime::Dynamic completeOptions(Ref<runtime::Function> onComplete) {
  return runtime::Dynamic(static_cast<runtime::Object*>(
      runtime::makeAnon({{runtime::Symbol("onComplete"),
                          onComplete ? runtime::Dynamic(static_cast<runtime::Object*>(onComplete.get()))
                                     : runtime::Dynamic()}})
          .get()));
}

// Makes the update function for the fades: each tween value goes straight to the sprite's alpha,
// and a call without arguments counts as 0.
Ref<runtime::Function> alphaUpdater(FlxSprite* sprite) {
  // An owning reference, so the sprite stays alive as long as the function does, even if the
  // caller drops it in mid-fade.
  Ref<FlxSprite> keep(sprite);
  return runtime::makeFunction([keep](runtime::Args args) {
    FlxSpriteUtil::alphaTween(keep.get(), args.empty() ? 0 : args[0].asFloat());
    return runtime::Dynamic();
  });
}

}  // namespace

effects::FlxFlicker* FlxSpriteUtil::flicker(FlxObject* object, double duration, double interval, bool endVisibility,
                                            bool forceRestart, Ref<runtime::Function> completionCallback,
                                            Ref<runtime::Function> progressCallback) {
  return effects::FlxFlicker::flicker(object, duration, interval, endVisibility, forceRestart,
                                      std::move(completionCallback), std::move(progressCallback));
}

bool FlxSpriteUtil::isFlickering(FlxObject* object) { return effects::FlxFlicker::isFlickering(object); }

FlxObject* FlxSpriteUtil::stopFlickering(FlxObject* object) {
  effects::FlxFlicker::stopFlickering(object);
  return object;
}

FlxSprite* FlxSpriteUtil::fadeIn(FlxSprite* sprite, double duration, bool resetAlpha,
                                 Ref<runtime::Function> onComplete) {
  // Must come before the tween is created, because the current alpha is read there as the start
  // value. Without the reset, a sprite at 0.4 fades from 0.4 to 1 over the full duration.
  if (resetAlpha) sprite->set_alpha(0);
  tweens::FlxTween::num(sprite->alpha, 1, duration, completeOptions(std::move(onComplete)), alphaUpdater(sprite));
  return sprite;
}

// Starts from the current alpha and changes nothing but alpha; anything to be done with the
// invisible sprite belongs in onComplete.
FlxSprite* FlxSpriteUtil::fadeOut(FlxSprite* sprite, double duration, Ref<runtime::Function> onComplete) {
  tweens::FlxTween::num(sprite->alpha, 0, duration, completeOptions(std::move(onComplete)), alphaUpdater(sprite));
  return sprite;
}

// Mixes the sprite's colours with the tint, using the tint's alpha as the weight. For 0x80FF0000
// the multipliers are about 0.498 and the red offset is 128, so a white pixel keeps red at 255 and
// drops to 127 in green and blue. The alpha multiplier stays 1.
void FlxSpriteUtil::setTint(FlxSprite* sprite, FlxColor tint) {
  const double f = alphaFraction(tint);
  sprite->setColorTransform(1 - f, 1 - f, 1 - f, 1, roundInt(tint.get_red() * f), roundInt(tint.get_green() * f),
                            roundInt(tint.get_blue() * f));
}

// Expects -1 to 1. The ends give solid black and solid white, as the multiplier reaches 0 at both;
// 0 leaves the colours unchanged.
void FlxSpriteUtil::setBrightness(FlxSprite* sprite, double brightness) {
  // The offset is cut off at 0, so negative values darken through the multiplier alone: 0.2 gives
  // offset 51 and multiplier 0.8, -0.2 gives offset 0 and multiplier 0.8.
  const double offset = roundInt(std::max(0.0, brightness * 255));
  const double m = 1 - std::abs(brightness);
  sprite->setColorTransform(m, m, m, 1, offset, offset, offset);
}

// Tints the sprite at once and lets the tint change over the duration. The colour's alpha sets the
// peak strength, and ease maps progress from 0 to 1 to a share of that peak.
FlxSprite* FlxSpriteUtil::flashTint(FlxSprite* sprite, FlxColor color, double duration,
                                    std::function<double(double)> ease, std::function<void()> onComplete) {
  const double a = alphaFraction(color);
  // The default falls from 1 to 0: progress 0.6 gives 1 - 0.2 = 0.8. At progress 1 the tint alpha
  // is 0, so setTint writes a neutral transform. A custom ease has to end at 0 for the same
  // result.
  if (!ease) ease = [](double t) { return 1 - tweens::FlxEase::circIn(t); };
  // Held through a shared pointer because the update lambda is not mutable: it can change the
  // pointed-to colour but not a captured copy.
  auto working = std::make_shared<uint32_t>(rgbOf(color));
  // Stays null when there is no completion function.
  runtime::Dynamic options;
  if (onComplete) {
    options = completeOptions(runtime::makeFunction([onComplete](runtime::Args) {
      onComplete();
      return runtime::Dynamic();
    }));
  }
  Ref<FlxSprite> keep(sprite);
  auto update = runtime::makeFunction([keep, a, ease, working](runtime::Args args) {
    const double v = args.empty() ? 0 : args[0].asFloat();
    // An ease may overshoot: 1.1 at full alpha gives about 280, which does not fit the byte
    // shifted into place below, so the value is held within 0 to 255.
    const int32_t alpha = std::clamp(roundInt(a * ease(v) * 255), 0, 255);
    *working = (*working & 0x00FFFFFF) | (uint32_t(alpha) << 24);
    FlxSpriteUtil::setTint(keep.get(), FlxColor(*working));
    return runtime::Dynamic();
  });
  // The tween itself runs plainly from 0 to 1 and gets no ease option, because the update function
  // applies the ease. Passing it here as well would apply it twice.
  tweens::FlxTween::num(0, 1, duration, options, update);
  return sprite;
}

// --- scripts: style records are anonymous objects, completed in place ---

namespace {

using runtime::Dynamic;
using runtime::Symbol;

// Gives null for anything that is not an anonymous object, which the callers treat as "no record
// given".
runtime::Anon* anonOf(const Dynamic& v) { return v.as<runtime::Anon>(); }

// Matches the field's string exactly against the listed names: "bevel" is found, "Bevel" is not.
// Unknown names, other types and absent fields give nullopt, so the drawing code picks its
// default.
template <class E>
std::optional<E> enumField(runtime::Anon* a, const char* field, std::initializer_list<std::pair<const char*, E>> names) {
  Dynamic v = a->get(Symbol(field));
  if (!v.isString()) return std::nullopt;
  for (const auto& [name, value] : names)
    if (v.stringRef() == name) return value;
  return std::nullopt;
}

// Numbers are not parsed from text: a field holding the string "3" counts as absent.
std::optional<double> numberField(runtime::Anon* a, const char* field) {
  Dynamic v = a->get(Symbol(field));
  if (!v.isNumber()) return std::nullopt;
  return v.asFloat();
}

// Distinguishes no record from an empty one. Nullopt becomes a null style, meaning no outline for
// closed shapes, while an empty record yields a style that is drawn with defaults.
std::optional<LineStyle> lineStyleFrom(const Dynamic& v) {
  runtime::Anon* a = anonOf(v);
  if (!a) return std::nullopt;
  using namespace platform::display;
  LineStyle style;
  style.thickness = numberField(a, "thickness");
  // The integer may be negative when the alpha byte is high, and the cast restores the bits: -1
  // becomes 0xFFFFFFFF.
  if (Dynamic c = a->get(Symbol("color")); c.isNumber()) style.color = FlxColor(uint32_t(c.asInt()));
  if (Dynamic h = a->get(Symbol("pixelHinting")); h.isBool()) style.pixelHinting = h.isTrue();
  style.scaleMode = enumField<LineScaleMode>(a, "scaleMode",
                                             {{"normal", LineScaleMode::NORMAL},
                                              {"none", LineScaleMode::NONE},
                                              {"horizontal", LineScaleMode::HORIZONTAL},
                                              {"vertical", LineScaleMode::VERTICAL}});
  style.capsStyle = enumField<CapsStyle>(
      a, "capsStyle", {{"round", CapsStyle::ROUND}, {"none", CapsStyle::NONE}, {"square", CapsStyle::SQUARE}});
  style.jointStyle = enumField<JointStyle>(
      a, "jointStyle", {{"round", JointStyle::ROUND}, {"miter", JointStyle::MITER}, {"bevel", JointStyle::BEVEL}});
  style.miterLimit = numberField(a, "miterLimit");
  return style;
}

// Copies back the fields that the native code may have filled in. After a rectangle drawn with an
// empty record the script sees thickness 1, pixelHinting false and miterLimit 3, but no colour,
// since the black default is not stored.
void writeBack(const Dynamic& v, const std::optional<LineStyle>& style) {
  runtime::Anon* a = anonOf(v);
  if (!a || !style) return;
  if (style->thickness) a->set(Symbol("thickness"), Dynamic(*style->thickness));
  if (style->color) a->set(Symbol("color"), runtime::toDynamic(*style->color));
  if (style->pixelHinting) a->set(Symbol("pixelHinting"), Dynamic(*style->pixelHinting));
  if (style->miterLimit) a->set(Symbol("miterLimit"), Dynamic(*style->miterLimit));
}

// Matrix and clip rectangle are copied into platform types, so the drawing works on its own
// values. Fields of another type are skipped.
std::optional<RenderStyle> renderStyleFrom(const Dynamic& v) {
  runtime::Anon* a = anonOf(v);
  if (!a) return std::nullopt;
  RenderStyle style;
  if (auto* m = a->get(Symbol("matrix")).as<math::FlxMatrix>()) style.matrix = platform::geom::Matrix(*m);
  if (auto* r = a->get(Symbol("clipRect")).as<math::FlxRect>())
    style.clipRect = platform::geom::Rectangle{r->x, r->y, r->width, r->height};
  if (Dynamic sm = a->get(Symbol("smoothing")); sm.isBool()) style.smoothing = sm.isTrue();
  return style;
}

// Smoothing is the one render field that updateSpriteGraphic fills in, so nothing else needs
// copying.
void writeBack(const Dynamic& v, const std::optional<RenderStyle>& style) {
  if (runtime::Anon* a = anonOf(v); a && style && style->smoothing)
    a->set(Symbol("smoothing"), Dynamic(*style->smoothing));
}

// Runs a drawing with the script's records and completes them afterwards.
template <class F>
FlxSprite* withStyles(const Dynamic& line, const Dynamic& render, F draw) {
  // Both records are locals and draw receives pointers to them, so it must not keep those pointers
  // after returning.
  std::optional<LineStyle> ls = lineStyleFrom(line);
  std::optional<RenderStyle> ds = renderStyleFrom(render);
  FlxSprite* out = draw(ls ? &*ls : nullptr, ds ? &*ds : nullptr);
  // Has to follow the drawing, since the defaults are filled in there.
  writeBack(line, ls);
  writeBack(render, ds);
  return out;
}

using S = FlxSpriteUtil;

FlxSprite* sDrawLine(FlxSprite* sp, double sx, double sy, double ex, double ey, Dynamic line, Dynamic render) {
  // Scripts without a style still get the white default.
  if (line.isNull()) line = Dynamic(static_cast<runtime::Object*>(runtime::makeAnon().get()));
  // A record created above belongs to this call; the defaults written to it are not seen by the
  // script, which passed null.
  return withStyles(line, render, [&](LineStyle* l, RenderStyle* d) { return S::drawLine(sp, sx, sy, ex, ey, l, d); });
}
FlxSprite* sDrawCurve(FlxSprite* sp, double sx, double sy, double cx, double cy, double ex, double ey, FlxColor fc,
                      Dynamic line, Dynamic render) {
  if (line.isNull()) line = Dynamic(static_cast<runtime::Object*>(runtime::makeAnon().get()));
  return withStyles(line, render,
                    [&](LineStyle* l, RenderStyle* d) { return S::drawCurve(sp, sx, sy, cx, cy, ex, ey, fc, l, d); });
}
FlxSprite* sDrawRect(FlxSprite* sp, double x, double y, double w, double h, FlxColor fc, Dynamic line,
                     Dynamic render) {
  // A null line is not replaced here, so the rectangle gets no outline, and an empty record is
  // what asks for a default one.
  return withStyles(line, render, [&](LineStyle* l, RenderStyle* d) { return S::drawRect(sp, x, y, w, h, fc, l, d); });
}
FlxSprite* sDrawRoundRect(FlxSprite* sp, double x, double y, double w, double h, double ew, double eh, FlxColor fc,
                          Dynamic line, Dynamic render) {
  return withStyles(line, render,
                    [&](LineStyle* l, RenderStyle* d) { return S::drawRoundRect(sp, x, y, w, h, ew, eh, fc, l, d); });
}
FlxSprite* sDrawRoundRectComplex(FlxSprite* sp, double x, double y, double w, double h, double tl, double tr,
                                 double bl, double br, FlxColor fc, Dynamic line, Dynamic render) {
  return withStyles(line, render, [&](LineStyle* l, RenderStyle* d) {
    return S::drawRoundRectComplex(sp, x, y, w, h, tl, tr, bl, br, fc, l, d);
  });
}
FlxSprite* sDrawCircle(FlxSprite* sp, double x, double y, double r, FlxColor fc, Dynamic line, Dynamic render) {
  return withStyles(line, render, [&](LineStyle* l, RenderStyle* d) { return S::drawCircle(sp, x, y, r, fc, l, d); });
}
FlxSprite* sDrawEllipse(FlxSprite* sp, double x, double y, double w, double h, FlxColor fc, Dynamic line,
                        Dynamic render) {
  return withStyles(line, render,
                    [&](LineStyle* l, RenderStyle* d) { return S::drawEllipse(sp, x, y, w, h, fc, l, d); });
}
FlxSprite* sDrawTriangle(FlxSprite* sp, double x, double y, double h, FlxColor fc, Dynamic line, Dynamic render) {
  return withStyles(line, render,
                    [&](LineStyle* l, RenderStyle* d) { return S::drawTriangle(sp, x, y, h, fc, l, d); });
}
FlxSprite* sDrawPolygon(FlxSprite* sp, std::vector<math::FlxPoint> vertices, FlxColor fc, Dynamic line,
                        Dynamic render) {
  return withStyles(line, render,
                    [&](LineStyle* l, RenderStyle* d) { return S::drawPolygon(sp, vertices, fc, l, d); });
}
// Works on the line record directly instead of through withStyles, as there is no sprite to return
// and no render record at this stage.
void sBeginDraw(FlxColor fc, Dynamic line) {
  std::optional<LineStyle> ls = lineStyleFrom(line);
  S::beginDraw(fc, ls ? &*ls : nullptr);
  writeBack(line, ls);
}
FlxSprite* sEndDraw(FlxSprite* sp, Dynamic render) {
  // The null line value makes the line half of withStyles do nothing.
  return withStyles({}, render, [&](LineStyle*, RenderStyle* d) { return S::endDraw(sp, d); });
}
FlxSprite* sUpdateSpriteGraphic(FlxSprite* sp, Dynamic render) {
  if (render.isNull()) return S::updateSpriteGraphic(sp);
  return withStyles({}, render, [&](LineStyle*, RenderStyle* d) { return S::updateSpriteGraphic(sp, d); });
}
// With null, or a value that is not a record, the line style already set on the surface stays in
// force.
void sSetLineStyle(Dynamic line) {
  std::optional<LineStyle> ls = lineStyleFrom(line);
  S::setLineStyle(ls ? &*ls : nullptr);
  writeBack(line, ls);
}
Dynamic sGetDefaultLineStyle(Dynamic line) {
  // Replaces anything that is not a record, which also guarantees that the optional dereferenced
  // below holds a value.
  if (!anonOf(line)) line = Dynamic(static_cast<runtime::Object*>(runtime::makeAnon().get()));
  std::optional<LineStyle> ls = lineStyleFrom(line);
  S::getDefaultLineStyle(*ls);
  writeBack(line, ls);
  // Returns the script's own object, now completed, or the fresh one with thickness 1 and white.
  return line;
}
// Scripts pass the edges as a plain integer of flag bits, which is wrapped in the flags type here.
FlxSprite* sCameraBound(FlxSprite* sp, FlxCamera* camera, int32_t edges) {
  return S::cameraBound(sp, camera, FlxDirectionFlags(edges));
}
FlxSprite* sCameraWrap(FlxSprite* sp, FlxCamera* camera, int32_t edges) {
  return S::cameraWrap(sp, camera, FlxDirectionFlags(edges));
}
void sSpace(std::vector<FlxObject*> objects, double startX, double startY, std::optional<double> h,
            std::optional<double> v, bool fromBounds, Ref<runtime::Function> callback) {
  S::PlaceCallback place;
  // Without a script callback place stays empty, and space then moves the objects itself.
  if (callback) {
    place = [callback](FlxObject* o, double x, double y) {
      // The arguments live on the stack for the length of this call, in the order object, x, y.
      Dynamic args[] = {Dynamic(static_cast<runtime::Object*>(o)), Dynamic(x), Dynamic(y)};
      callback->call(runtime::Args(args, 3));
    };
  }
  S::space(objects, startX, startY, h, v, fromBounds, place);
}
FlxSprite* sFlashTint(FlxSprite* sp, FlxColor color, double duration, Ref<runtime::Function> ease,
                      Ref<runtime::Function> onComplete) {
  std::function<double(double)> e;
  // An empty function is passed on when no ease is given, which makes flashTint use its own
  // falling curve.
  if (ease) {
    e = [ease](double t) {
      Dynamic arg(t);
      return ease->call(runtime::Args(&arg, 1)).asFloat();
    };
  }
  std::function<void()> done;
  // Left empty without a callback, so flashTint creates its tween with null options.
  if (onComplete) done = [onComplete]() { onComplete->call(); };
  return S::flashTint(sp, color, duration, e, done);
}

}  // namespace

// Registers the operations under their script names. Methods taking style records, edge flags or
// script functions in a native form go through the s-prefixed wrappers, and the rest are bound
// directly.
RUNTIME_REGISTER() {
  const Dynamic white = runtime::toDynamic(FlxColor::WHITE);
  // A null value, used as the default for absent styles, cameras, spacings and callbacks.
  const Dynamic none;
  // Each default list covers the trailing parameters: the six values of drawCircle belong to x, y,
  // radius, fill, line and render, so a call with just a sprite draws the largest centred white
  // circle. The zeros of bound likewise select the screen size.
  runtime::StaticsBuilder("flixel.util.FlxSpriteUtil")
      .staticField("flashGfxSprite", &S::flashGfxSprite)
      .staticMethod("alphaMask", &S::alphaMask)
      .staticMethod("alphaMaskFlxSprite", &S::alphaMaskFlxSprite)
      .staticMethod("beginDraw", &sBeginDraw, {Dynamic(0), none})
      .staticMethod("drawCircle", &sDrawCircle, {Dynamic(-1), Dynamic(-1), Dynamic(-1), white, none, none})
      .staticMethod("drawCurve", &sDrawCurve, {Dynamic(0), none, none})
      .staticMethod("drawEllipse", &sDrawEllipse, {white, none, none})
      .staticMethod("drawLine", &sDrawLine, {none, none})
      .staticMethod("drawPolygon", &sDrawPolygon, {white, none, none})
      .staticMethod("drawRect", &sDrawRect, {white, none, none})
      .staticMethod("drawRoundRect", &sDrawRoundRect, {white, none, none})
      .staticMethod("drawRoundRectComplex", &sDrawRoundRectComplex, {white, none, none})
      .staticMethod("drawTriangle", &sDrawTriangle, {white, none, none})
      .staticMethod("endDraw", &sEndDraw, {none})
      .staticMethod("fill", &S::fill)
      .staticMethod("getDefaultLineStyle", &sGetDefaultLineStyle, {none})
      .staticMethod("setLineStyle", &sSetLineStyle)
      .staticMethod("updateSpriteGraphic", &sUpdateSpriteGraphic, {none})
      .staticMethod("alphaTween", &S::alphaTween)
      .staticMethod("bound", &S::bound, {Dynamic(0), Dynamic(0), Dynamic(0), Dynamic(0)})
      .staticMethod("cameraBound", &sCameraBound, {none, Dynamic(0x1111)})
      .staticMethod("cameraWrap", &sCameraWrap, {none, Dynamic(0x1111)})
      .staticMethod("fadeIn", &S::fadeIn, {Dynamic(1), Dynamic(false), none})
      .staticMethod("fadeOut", &S::fadeOut, {Dynamic(1), none})
      .staticMethod("flashTint", &sFlashTint, {white, Dynamic(0.5), none, none})
      .staticMethod("flicker", &S::flicker, {Dynamic(1), Dynamic(0.04), Dynamic(true), Dynamic(true), none, none})
      .staticMethod("isFlickering", &S::isFlickering)
      .staticMethod("stopFlickering", &S::stopFlickering)
      .staticMethod("screenWrap", &S::screenWrap, {Dynamic(true), Dynamic(true), Dynamic(true), Dynamic(true)})
      .staticMethod("setBrightness", &S::setBrightness)
      .staticMethod("setTint", &S::setTint)
      .staticMethod("space", &sSpace, {none, none, Dynamic(false), none});
}

}  // namespace flixel::util
