#include "platform/display/Renderer.h"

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
    s.matrix = geom::Matrix::product(child->localMatrix(), state.matrix);
    geom::ColorTransform own;
    own.alphaMultiplier = child->alpha;
    s.color = own;
    s.color.concat(state.color);
    if (child->blendMode != BlendMode::NORMAL) s.blend = child->blendMode;
    paintTree(*child, target, s);
  }
}

}  // namespace

void Renderer::render(const DisplayObject& root, BitmapData& target, const geom::Matrix& matrix,
                      const geom::ColorTransform& transform, BlendMode blend,
                      const geom::Rectangle* clip, bool smoothing) {
  paintTree(root, target, RenderState{matrix, transform, blend, clip, smoothing});
}

}  // namespace platform::display
