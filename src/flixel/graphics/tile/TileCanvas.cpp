/*
 * Records a camera's fills and batches as a command list and replays it on one GL device shared by
 * all canvases. Recording stores pointers to the batches, whose lists are read only at replay, and
 * replaying leaves the commands in place until clear(). A filtered canvas first replays into an
 * off-screen target, then passes the picture from shader to shader between two such targets, with
 * the last shader drawing to the original one.
 */
#include "flixel/graphics/tile/TileCanvas.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/tile/FlxDrawQuadsItem.h"
#include "flixel/graphics/tile/FlxDrawTrianglesItem.h"
#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "flixel/math/FlxRect.h"
#include "platform/display/PixelIndex.h"
#include "platform/display/ShaderFilter.h"
#include "platform/gl/DrawState.h"
#include "platform/gl/GLDevice.h"
#include "platform/gl/QuadList.h"
#include "platform/gl/RenderTarget.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/gl/Texture.h"
#include "platform/gl/TriangleList.h"
#include "platform/system/Log.h"
#include "runtime/Array.h"
#include "runtime/ClassInfo.h"
#include "runtime/Error.h"

namespace flixel::graphics::tile {

namespace {

platform::gl::GLDevice* gDevice = nullptr;
// One white texel serves the solid fills of every canvas. It belongs to the device that made it,
// so that device is remembered beside it.
std::shared_ptr<platform::gl::Texture> gWhite;
platform::gl::GLDevice* gWhiteDevice = nullptr;

platform::gl::Texture* whiteTexture(platform::gl::GLDevice& device) {
  if (!gWhite || gWhiteDevice != &device) {
    gWhite = device.createTexture();
    const uint32_t white = 0xFFFFFFFF;
    gWhite->upload(&white, 1, 1, 1);
    gWhiteDevice = &device;
  }
  return gWhite.get();
}

platform::gl::BlendMode toGl(const FlxDrawBaseItem::BlendMode& blend) {
  using In = platform::display::BlendMode;
  using Out = platform::gl::BlendMode;
  // A batch without a blend mode draws as normal.
  if (!blend) return Out::Normal;
  switch (*blend) {
    case In::ADD: return Out::Add;
    case In::ALPHA: return Out::Alpha;
    case In::DARKEN: return Out::Darken;
    case In::DIFFERENCE: return Out::Difference;
    case In::ERASE: return Out::Erase;
    case In::HARDLIGHT: return Out::Hardlight;
    case In::INVERT: return Out::Invert;
    case In::LAYER: return Out::Layer;
    case In::LIGHTEN: return Out::Lighten;
    case In::MULTIPLY: return Out::Multiply;
    case In::OVERLAY: return Out::Overlay;
    case In::SCREEN: return Out::Screen;
    case In::SHADER: return Out::Shader;
    case In::SUBTRACT: return Out::Subtract;
    case In::NORMAL: break;
  }
  return Out::Normal;
}

// A batch's own shader gets its parameters sent before the batch draws. A
// shader the driver refuses is reported once and its batches draw with the
// default program, so one bad shader costs its look, not the frame.
platform::gl::ShaderProgram* programFor(platform::display::Shader* shader, platform::gl::GLDevice& device) {
  if (!shader || shader->programFailed()) return nullptr;
  platform::gl::ShaderProgram* program = nullptr;
  try {
    program = &shader->program(device);
  } catch (const runtime::Error& e) {
    const runtime::ClassInfo* cls = shader->getClass();
    platform::system::Log::error((cls ? cls->name() : std::string("Shader")) + ": " + e.what());
    return nullptr;
  }
  // A program the device found too slow draws no more; nor need its values.
  if (program->switchedOff()) return nullptr;
  shader->_updateGL();
  return program;
}

// An opaque fill of an untransformed canvas that covers the box of an
// axis-aligned clip paints exactly that box in its colour: a clear of the
// box does it without running every pixel through the tinting program.
bool clearsClip(const TileCanvas& canvas, const platform::geom::Matrix& toTarget, const platform::gl::Clip& clip,
                platform::gl::GLDevice& device, double x, double y, double width, double height) {
  int box[4];
  // Written as a negated comparison so that a NaN alpha also refuses the shortcut.
  if (!(canvas.alpha >= 1) || !canvas.colorTransform.isIdentity() || toTarget.b != 0 || toTarget.c != 0 ||
      !device.scissorBox(clip, box))
    return false;
  // Both edges are transformed and then ordered with min and max, because a negative scale swaps
  // them. For a = 2, tx = 10, x = 0 and width = 100 the fill spans 10 to 210, which covers a clip
  // box from 20 to 120.
  const double x0 = toTarget.a * x + toTarget.tx, x1 = toTarget.a * (x + width) + toTarget.tx;
  const double y0 = toTarget.d * y + toTarget.ty, y1 = toTarget.d * (y + height) + toTarget.ty;
  return std::min(x0, x1) <= box[0] && std::max(x0, x1) >= box[0] + box[2] && std::min(y0, y1) <= box[1] &&
         std::max(y0, y1) >= box[1] + box[3];
}

}  // namespace

void TileCanvas::setDevice(platform::gl::GLDevice* device) {
  gDevice = device;
  // Removing the device also lets go of the white texture made on it; the next fill makes a new
  // one on whatever device is then set.
  if (!device) {
    gWhite = nullptr;
    gWhiteDevice = nullptr;
  }
}

platform::gl::GLDevice* TileCanvas::device() { return gDevice; }

void TileCanvas::fillRect(uint32_t rgb, double fillAlpha, double x, double y, double width, double height) {
  Command c;
  c.kind = Command::Kind::Fill;
  // The top byte is dropped, so opacity comes from `fillAlpha` alone: 0x80FF0000 is stored as
  // 0xFF0000.
  c.rgb = rgb & 0xFFFFFF;
  c.alpha = fillAlpha;
  c.x = x, c.y = y, c.width = width, c.height = height;
  commands_.push_back(c);
}

void TileCanvas::drawQuads(const FlxDrawQuadsItem& item, bool smoothing) {
  Command c;
  c.kind = Command::Kind::Quads;
  // Only the address is kept, so the item must stay alive until clear(), and quads added to it
  // after this call are still drawn.
  c.quads = &item;
  c.smoothing = smoothing;
  commands_.push_back(c);
}

void TileCanvas::drawTriangles(const FlxDrawTrianglesItem& item, bool smoothing) {
  Command c;
  c.kind = Command::Kind::Triangles;
  c.triangles = &item;
  c.smoothing = smoothing;
  commands_.push_back(c);
}

void TileCanvas::present(const platform::geom::Matrix& toTarget, const platform::gl::Clip& clip) {
  if (!gDevice) return;
  platform::gl::GLDevice& device = *gDevice;
  // One state serves the whole list. The fields set before the loop hold for the canvas; each kind
  // of command must set texture, program, blend, smoothing, wrap and colouring itself, or it would
  // inherit them from the command before.
  platform::gl::DrawState state;
  state.matrix = toTarget;
  state.clip = clip;
  state.objectAlpha = float(std::clamp(alpha, 0.0, 1.0));
  state.objectHasColorTransform = !colorTransform.isIdentity();
  state.objectMultiplier[0] = float(colorTransform.redMultiplier);
  state.objectMultiplier[1] = float(colorTransform.greenMultiplier);
  state.objectMultiplier[2] = float(colorTransform.blueMultiplier);
  state.objectMultiplier[3] = float(colorTransform.alphaMultiplier);
  state.objectOffset[0] = float(colorTransform.redOffset);
  state.objectOffset[1] = float(colorTransform.greenOffset);
  state.objectOffset[2] = float(colorTransform.blueOffset);
  state.objectOffset[3] = float(colorTransform.alphaOffset);
  for (const Command& c : commands_) {
    switch (c.kind) {
      case Command::Kind::Fill: {
        // The shortcut also needs an opaque fill, and clearClip() may still decline; in either
        // case the fill is drawn as an ordinary quad below.
        if (c.alpha == 1 && clearsClip(*this, toTarget, clip, device, c.x, c.y, c.width, c.height) &&
            device.clearClip(c.rgb, clip))
          break;
        const float r = float((c.rgb >> 16) & 0xFF) / 255.f, g = float((c.rgb >> 8) & 0xFF) / 255.f,
                    b = float(c.rgb & 0xFF) / 255.f, a = float(c.alpha);
        // The unit rectangle is scaled and moved by the matrix: a 320 by 240 fill at (10, 20) puts
        // its far corner at (330, 260).
        const float rect[4] = {0, 0, 1, 1};
        const float matrix[6] = {float(c.width), 0, 0, float(c.height), float(c.x), float(c.y)};
        const float alphas[4] = {a, a, a, a};
        float multipliers[16], offsets[16] = {};
        for (int i = 0; i < 4; ++i) {
          // The texel is white, so multiplying it by the fill's colour gives that colour; the
          // offsets stay zero.
          multipliers[i * 4] = r, multipliers[i * 4 + 1] = g, multipliers[i * 4 + 2] = b;
          multipliers[i * 4 + 3] = 1;
        }
        state.texture = whiteTexture(device);
        state.program = nullptr;
        state.blend = platform::gl::BlendMode::Normal;
        state.smoothing = false;
        state.wrap = platform::gl::TextureWrap::Keep;
        state.colored = true;
        platform::gl::QuadList quads{rect, matrix, alphas, multipliers, offsets, 1};
        device.drawQuads(state, quads);
        break;
      }
      case Command::Kind::Quads: {
        const FlxDrawQuadsItem& item = *c.quads;
        if (!item.graphics) break;
        state.texture = item.graphics->texture();
        // Leaves the switch only, so a batch without a texture is skipped and later commands still
        // draw.
        if (!state.texture) break;
        state.program = programFor(item.shader.get(), device);
        state.blend = toGl(item.blend);
        state.smoothing = c.smoothing;
        state.wrap = platform::gl::TextureWrap::Keep;
        state.colored = item.get_tinted();
        // The list borrows the item's storage for this call. An untinted batch has empty colour
        // lists, so null is passed in their place.
        platform::gl::QuadList quads{item.rects.data(), item.transforms.data(), item.alphas.data(),
                                     state.colored ? item.colorMultipliers.data() : nullptr,
                                     state.colored ? item.colorOffsets.data() : nullptr, item.quadCount()};
        device.drawQuads(state, quads);
        break;
      }
      case Command::Kind::Triangles: {
        const FlxDrawTrianglesItem& item = *c.triangles;
        if (!item.graphics) break;
        state.texture = item.graphics->texture();
        if (!state.texture) break;
        state.program = programFor(item.shader.get(), device);
        state.blend = toGl(item.blend);
        state.smoothing = c.smoothing;
        // Triangles repeat the texture, unlike quads, so mesh coordinates beyond 0 to 1 tile it.
        state.wrap = platform::gl::TextureWrap::Repeat;
        state.colored = item.get_tinted();
        platform::gl::TriangleList list;
        list.vertices = item.vertices.data();
        list.uvs = item.uvtData.data();
        list.vertexCount = item.vertices.size() / 2;
        list.indices = item.indices.data();
        // Alphas and colours are laid out per index, so this count, not `vertexCount`, gives their
        // length.
        list.indexCount = item.indices.size();
        list.alphas = item.alphas.data();
        list.colorMultipliers = state.colored ? item.colorMultipliers.data() : nullptr;
        list.colorOffsets = state.colored ? item.colorOffsets.data() : nullptr;
        device.drawTriangles(state, list);
        break;
      }
    }
  }
}

bool TileCanvas::hasShaderFilter(const runtime::Array* filters) {
  if (!filters) return false;
  for (const runtime::Dynamic& entry : filters->items) {
    auto* filter = dynamic_cast<platform::display::ShaderFilter*>(entry.asObject());
    if (filter && filter->shader) return true;
  }
  return false;
}

// Expects at least one filter with a shader, which hasShaderFilter() can tell beforehand: it is
// the last shader's pass that carries the picture to the original target.
void TileCanvas::presentFiltered(const runtime::Array& filters, const platform::geom::Matrix& toTarget,
                                 const platform::gl::Clip& clip) {
  if (!gDevice) return;
  platform::gl::GLDevice& device = *gDevice;
  // Kept because the passes below redirect the device, and the last pass and the end of the method
  // both need the original target.
  platform::gl::RenderTarget* screen = device.target();
  // The clip's box in target pixels, within the target.
  double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
  // All four corners are transformed, since under a rotated clip any of them can be the outermost.
  for (double cx : {clip.x, clip.x + clip.width})
    for (double cy : {clip.y, clip.y + clip.height}) {
      const platform::geom::Point p = clip.transform.transformPoint({cx, cy});
      left = std::min(left, p.x), right = std::max(right, p.x);
      top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
  // The box is cut to the target: a left edge at -5 becomes 0, so no off-screen pixels are
  // allotted for what lies outside.
  const int x0 = std::max(0, platform::display::floorPixel(left)),
            y0 = std::max(0, platform::display::floorPixel(top));
  const int x1 = std::min(device.targetWidth(), platform::display::ceilPixel(right));
  const int y1 = std::min(device.targetHeight(), platform::display::ceilPixel(bottom));
  const int w = x1 - x0, h = y1 - y0;
  // An empty box ends the method before the device's target has been changed.
  if (w < 1 || h < 1) return;
  for (auto& pass : passes_) {
    // The two targets outlive the frame and are resized only when the box changes size.
    if (!pass) pass = device.createRenderTarget(w, h);
    else if (pass->width() != w || pass->height() != h) pass->resize(w, h);
  }
  platform::geom::Matrix shifted = toTarget;
  // Moves the box's corner to the origin of the smaller target: with a box starting at (100, 50),
  // the pixel at (130, 70) lands on (30, 20). The clip has to move by the same amount, or it would
  // cut out the wrong part.
  shifted.translate(-x0, -y0);
  platform::gl::Clip shiftedClip = clip;
  shiftedClip.transform.translate(-x0, -y0);
  device.setTarget(passes_[0].get());
  // The target still holds the last picture drawn into it, so it is cleared after being made
  // current.
  device.clear(0);
  present(shifted, shiftedClip);

  std::vector<platform::display::Shader*>& shaders = filterShaders_;
  shaders.clear();
  for (const runtime::Dynamic& entry : filters.items)
    if (auto* filter = dynamic_cast<platform::display::ShaderFilter*>(entry.asObject()); filter && filter->shader)
      shaders.push_back(filter->shader.get());
  const float rect[4] = {0, 0, float(w), float(h)};
  const float identity[6] = {1, 0, 0, 1, 0, 0};
  int source = 0;
  for (size_t i = 0; i < shaders.size(); ++i) {
    const bool last = i + 1 == shaders.size();
    // The targets swap roles after each pass, so a shader never samples the one it draws to. Three
    // shaders go from target 0 to 1, from 1 to 0, and from 0 to the original.
    device.setTarget(last ? screen : passes_[1 - source].get());
    // The original target is not cleared, as that would wipe out what was drawn there before this
    // canvas.
    if (!last) device.clear(0);
    // A fresh state per pass: present() has already applied the canvas's alpha and tint, and
    // copying them here would apply them again.
    platform::gl::DrawState state;
    state.texture = passes_[source]->texture().get();
    // A shader that cannot be used yields null, so the pass draws with the default program and the
    // picture still moves on.
    state.program = programFor(shaders[i], device);
    // Undoes the earlier shift, which puts the finished picture back at the box's place on the
    // original target.
    if (last) state.matrix.translate(x0, y0);
    platform::gl::QuadList quad{rect, identity, nullptr, nullptr, nullptr, 1};
    device.drawQuads(state, quad);
    source = 1 - source;
  }
  device.setTarget(screen);
}

}  // namespace flixel::graphics::tile
