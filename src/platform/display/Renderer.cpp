/*
 * Walks the tree depth first, each node painting before its children so that they land on top of
 * it. Matrix, colour, blend mode and clip travel down in a `RenderState` copied for each child, so
 * siblings do not affect one another.
 */
#include "platform/display/Renderer.h"

#include <algorithm>

#include "platform/display/DisplayObjectContainer.h"

namespace platform::display {

namespace {

void paintTree(const DisplayObject& node, BitmapData& target, const RenderState& state) {
  node.paint(target, state);
  auto* container = dynamic_cast<const DisplayObjectContainer*>(&node);
  if (!container) return;
  for (const auto& child : container->children()) {
    if (!child->visible || child->alpha <= 0) continue;
    RenderState s = state;
    s.matrix = geom::Matrix::product(child->matrixInParent(), state.matrix);
    // Declared outside the `if` because `s.clip` points at it until the recursive call returns.
    geom::Rectangle clip;
    if (child->scrollRect) {
      // The shown area as an upright box in target pixels.
      const geom::Rectangle& r = *child->scrollRect;
      // All four corners are needed under rotation: a 10 by 10 area turned by 45 degrees gives a
      // box about 14.1 wide, larger than the turned area itself.
      geom::Point c[4] = {s.matrix.transformPoint({r.x, r.y}),
                          s.matrix.transformPoint({r.right(), r.y}),
                          s.matrix.transformPoint({r.x, r.bottom()}),
                          s.matrix.transformPoint({r.right(), r.bottom()})};
      double x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
      for (const auto& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
      }
      clip = {x0, y0, x1 - x0, y1 - y0};
      if (state.clip) clip = clip.intersection(*state.clip);
      if (clip.isEmpty()) continue;
      s.clip = &clip;
    }
    geom::ColorTransform own;
    own.alphaMultiplier = child->alpha;
    s.color = own;
    s.color.concat(state.color);
    // A child with NORMAL keeps the blend mode inherited from above.
    if (child->blendMode != BlendMode::NORMAL) s.blend = child->blendMode;
    paintTree(*child, target, s);
  }
}

}  // namespace

void Renderer::render(const DisplayObject& root, BitmapData& target, const geom::Matrix& matrix,
                      const geom::ColorTransform& transform, BlendMode blend,
                      const geom::Rectangle* clip, bool smoothing) {
  // The root's `visible`, `blendMode` and `scrollRect` are not consulted here; those checks are
  // made for children only.
  paintTree(root, target, RenderState{matrix, transform, blend, clip, smoothing});
}

}  // namespace platform::display
