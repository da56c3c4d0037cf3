/*
 * Implements the root of the display tree: it announces size changes, sends the frame event down
 * the tree and starts the painting with an identity matrix and colour.
 */
#include "platform/display/Stage.h"

#include "platform/display/BitmapData.h"
#include "platform/display/Renderer.h"

namespace platform::display {

namespace {

void sendFrame(DisplayObject& node) {
  // Holds the node while its listeners run, since one of them may drop the last other reference to
  // it.
  runtime::Ref<DisplayObject> keep(&node);
  node.dispatchEvent("enterFrame");
  auto* container = dynamic_cast<DisplayObjectContainer*>(&node);
  if (!container) return;
  // A listener may change the tree; walk a copy.
  auto children = container->children();
  // A child that a listener removes during the walk is still in the copy and still gets its event.
  for (auto& child : children) sendFrame(*child);
}

}  // namespace

void Stage::construct(int width, int height) { resize(width, height); }

void Stage::resize(int width, int height) {
  stageWidth = width;
  stageHeight = height;
  // Sent after both sizes are set, so listeners read the new ones.
  dispatchEvent("resize");
}

void Stage::enterFrame() { sendFrame(*this); }

void Stage::render(BitmapData& target) const {
  Renderer::render(*this, target, geom::Matrix(), geom::ColorTransform(), BlendMode::NORMAL,
                   nullptr, false);
}

}  // namespace platform::display
