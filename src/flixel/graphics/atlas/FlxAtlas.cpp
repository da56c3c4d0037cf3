/*
 * Packs images into one growing bitmap by cutting a tree of rectangles whose root spans the whole
 * atlas. addNode resolves the key and pixels, then either fills the empty root, finds a free leaf
 * or enlarges the root; these paths end in divideNode, which cuts the leaf, paints the pixels and
 * records the slot in `nodes`. The batch calls sort their images first and then go through addNode
 * as well. Graphic and frames are made on request and are kept in step as the bitmap is replaced
 * by a larger one. A null root marks the atlas as destroyed, and the public calls test for that.
 */
#include "flixel/graphics/atlas/FlxAtlas.h"

#include <algorithm>
#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/FlxState.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/atlas/FlxNode.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxTileFrames.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"
#include "flixel/util/FlxBitmapDataUtil.h"
#include "platform/display/BitmapData.h"
#include "runtime/Bind.h"

namespace flixel::graphics::atlas {

using math::FlxPoint;
using math::FlxRect;
using platform::display::BitmapData;
using runtime::Ref;

namespace {

// Drops the fraction and keeps the cast defined: 12.9 gives 12, -3.7 gives -3, 1e12 gives
// 2147483647, and NaN or infinity gives 0.
int whole(double v) {
  if (!std::isfinite(v)) return 0;
  return int(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

// Widened before multiplying, since 65536 x 65536 no longer fits in 32 bits.
int64_t area(const FlxNode& node) { return int64_t(node.get_width()) * node.get_height(); }

// A missing child counts as not fitting, so the tree search can ask about both children of a leaf.
bool fits(const Ref<FlxNode>& node, int width, int height) { return node && node->canPlace(width, height); }

}  // namespace

// Scratch values shared by all atlases. divideNode sets them right before use, so nothing may rely
// on them between calls.
platform::geom::Point FlxAtlas::point;
platform::geom::Matrix FlxAtlas::matrix;

// Returned by reference: a change made here applies to atlases constructed later without a minimum
// of their own, while existing ones keep their sizes.
FlxPoint& FlxAtlas::defaultMinSize() {
  static FlxPoint size = FlxPoint::get(128, 128);
  return size;
}

FlxPoint& FlxAtlas::defaultMaxSize() {
  static FlxPoint size = FlxPoint::get(1024, 1024);
  return size;
}

FlxAtlas::FlxAtlas() = default;
FlxAtlas::~FlxAtlas() = default;

// The root is still null while the sizes are set, so the setters only store values and grow
// nothing. The power-of-two flag has to be in place before initRoot, which rounds the first root
// by it. A maximum not above the minimum is replaced by the minimum, which fixes that side.
void FlxAtlas::construct(std::string name_, bool powerOfTwo_, int border_, bool rotate, FlxPoint minSize,
                         FlxPoint maxSize) {
  nodes.emplace();
  name = std::move(name_);
  set_powerOfTwo(powerOfTwo_);
  border = border_;
  FlxPoint minimum = minSize.ptr() ? minSize : defaultMinSize();
  FlxPoint maximum = maxSize.ptr() ? maxSize : defaultMaxSize();
  set_minWidth(whole(minimum->x));
  set_minHeight(whole(minimum->y));
  set_maxWidth(maximum->x > minimum->x ? whole(maximum->x) : minWidth);
  set_maxHeight(maximum->y > minimum->y ? whole(maximum->y) : minHeight);
  allowRotation = rotate;
  initRoot();
  if (FlxG::signals) {
    // The listener holds the atlas and the atlas holds the listener, so neither goes away by
    // itself; destroy() breaks the circle.
    Ref<FlxAtlas> self(this);
    clearListener_ = FlxG::signals->preStateCreate.add([self](FlxState* state) { self->onClear(state); });
  }
}

// Smallest power of two not below the number: 100 gives 128, 128 stays 128, and 0 or less gives 1.
// Above 2^30 the result stays 2^30, because the next power does not fit in an int and the loop
// would overflow.
int FlxAtlas::getNextPowerOfTwo(double number) {
  int n = whole(number);
  if (n <= 0) return 1;
  // Clearing the lowest set bit leaves zero only for a power of two: 64 & 63 is 0, but 96 & 95 is
  // 64.
  if ((n & (n - 1)) == 0) return n;
  if (n > (1 << 30)) return 1 << 30;
  int result = 1;
  while (result < n) result <<= 1;
  return result;
}

Ref<FlxNode> FlxAtlas::makeNode(int x, int y, int width, int height, bool filled, const std::string& key,
                                bool rotated) {
  return runtime::make<FlxNode>(FlxRect::get(x, y, width, height), this, filled, key, rotated);
}

// A root without children is what addNode takes for an empty atlas. No bitmap is made yet; that
// waits for the first insertion.
void FlxAtlas::initRoot() { root = makeNode(0, 0, roundSize(minWidth), roundSize(minHeight)); }

// ---- insertion ----

Ref<FlxNode> FlxAtlas::addNode(const runtime::Dynamic& source, std::optional<std::string> key) {
  if (get_isDestroyed()) return nullptr;
  std::optional<std::string> resolved = system::FlxAssets::resolveKey(source, key);
  if (!resolved) return nullptr;
  // A known key wins over the source: the existing node comes back and the new pixels are not even
  // resolved.
  if (auto it = nodes->find(*resolved); it != nodes->end()) return it->second;
  Ref<BitmapData> bitmap = system::FlxAssets::resolveBitmapData(source);
  if (!bitmap) return nullptr;
  // The root's children tell the state. No left child means nothing was placed; no right child
  // means that side is free for expand to attach a new strip; with both present a free leaf is
  // looked for first.
  if (!root->left) return insertFirstNodeInRoot(bitmap, *resolved);
  if (!root->right) return expand(bitmap, *resolved);
  if (Ref<FlxNode> node = tryInsert(bitmap, *resolved)) return node;
  // expand refuses a root that has a right child, so the full tree is first put under a new root.
  wrapRoot();
  return expand(bitmap, *resolved);
}

Ref<FlxNode> FlxAtlas::insertFirstNodeInRoot(const Ref<BitmapData>& bitmap, const std::string& key) {
  if (root->left) return nullptr;
  // The gap is counted once per image, on its right and bottom, so neighbours in the tree are kept
  // apart by it.
  int insertWidth = bitmap->width() + border, insertHeight = bitmap->height() + border;
  // With a minimum of 128 x 128 and a border of 1, a 200 x 50 image needs a root of 201 x 128, or
  // 256 x 128 with powers of two.
  int width = roundSize(std::max(minWidth, roundSize(insertWidth)));
  int height = roundSize(std::max(minHeight, roundSize(insertHeight)));
  // A maximum of 0 or less means no limit here. The test comes before the root is touched, so a
  // refused image changes nothing.
  if ((maxWidth > 0 && width > maxWidth) || (maxHeight > 0 && height > maxHeight)) return nullptr;
  // The root can be resized in place only because it has no children yet; later growth has to
  // build a new root around the old one.
  root->set_width(width);
  root->set_height(height);
  return divideNode(root, insertWidth, insertHeight,
                    needToDivideHorizontally(*root, insertWidth, insertHeight), bitmap, key);
}

Ref<FlxNode> FlxAtlas::tryInsert(const Ref<BitmapData>& bitmap, const std::string& key) {
  int insertWidth = bitmap->width() + border, insertHeight = bitmap->height() + border;
  Ref<FlxNode> node = findNodeToInsert(insertWidth, insertHeight);
  bool rotated = false;
  // The turned position is taken only if its leaf is strictly smaller or the upright image fits
  // nowhere, so a tie stays unrotated.
  if (allowRotation) {
    Ref<FlxNode> turned = findNodeToInsert(insertHeight, insertWidth);
    if (turned && (!node || area(*turned) < area(*node))) {
      node = turned;
      rotated = true;
    }
  }
  if (!node) return nullptr;
  // From here on w and h are the sides as they lie in the atlas, gap included, and no longer those
  // of the source image.
  int w = rotated ? insertHeight : insertWidth, h = rotated ? insertWidth : insertHeight;
  return divideNode(node, w, h, needToDivideHorizontally(*node, w, h), bitmap, key, rotated);
}

// Best-fit search: walks the tree depth first with its own stack and returns the smallest free
// leaf that can take the size, or null. Children lie inside their parent, so a branch too small
// for the image is skipped whole.
Ref<FlxNode> FlxAtlas::findNodeToInsert(int insertWidth, int insertHeight) const {
  if (!root) return nullptr;
  Ref<FlxNode> best;
  // 64 bits so that large limits cannot overflow; never below 1, so limits of
  // 0 or less still leave a usable bound.
  int64_t bestArea = std::max<int64_t>(1, int64_t(maxWidth) * maxHeight + 1);
  std::vector<FlxNode*> stack;
  FlxNode* node = root.get();
  while (node) {
    // Only an unfilled node without children is free space; a divided node is represented by its
    // parts.
    if (!node->filled && !node->left && !node->right && node->canPlace(insertWidth, insertHeight)) {
      int64_t a = area(*node);
      // Strictly smaller, so among equal leaves the first one visited is kept, which is the one
      // further left in the tree.
      if (a < bestArea) {
        best = Ref<FlxNode>(node);
        bestArea = a;
      }
    }
    bool leftFits = fits(node->left, insertWidth, insertHeight);
    bool rightFits = fits(node->right, insertWidth, insertHeight);
    if (leftFits && rightFits) {
      stack.push_back(node->right.get());
      node = node->left.get();
    } else if (leftFits) {
      node = node->left.get();
    } else if (rightFits) {
      node = node->right.get();
    } else if (!stack.empty()) {
      node = stack.back();
      stack.pop_back();
    } else {
      node = nullptr;
    }
  }
  return best;
}

// Picks the cut that keeps the larger remainder in one piece. For 101 x 21 in a 128 x 128 node,
// 107 is left below and 27 beside, so the answer is false and a 128 x 107 area stays whole.
bool FlxAtlas::needToDivideHorizontally(const FlxNode& node, int width, int height) const {
  return int64_t(node.get_height()) - height < int64_t(node.get_width()) - width;
}

// Cuts a node in two steps: its left child becomes the strip with the image and its right child
// the rest; the strip then holds the slot on its left and the leftover on its right. A remainder
// of zero size stays null. Without a key the slot is left unfilled and no pixels are touched,
// which expandRoot uses to reserve the old area.
Ref<FlxNode> FlxAtlas::divideNode(const Ref<FlxNode>& node, int insertWidth, int insertHeight,
                                  bool divideHorizontally, const Ref<BitmapData>& bitmap,
                                  const std::optional<std::string>& key, bool rotated) {
  if (!node) return nullptr;
  int nx = node->get_x(), ny = node->get_y(), nw = node->get_width(), nh = node->get_height();
  Ref<FlxNode> part, rest, slot, leftover;
  // For 21 x 101 in a 128 x 128 node this branch gives a strip of 21 x 128, a rest of 107 x 128,
  // the slot, and a leftover of 21 x 27 below it.
  if (divideHorizontally) {
    part = makeNode(nx, ny, insertWidth, nh);
    if (nw - insertWidth > 0) rest = makeNode(nx + insertWidth, ny, nw - insertWidth, nh);
    slot = makeNode(nx, ny, insertWidth, insertHeight, key.has_value(), key.value_or(""), rotated);
    if (nh - insertHeight > 0) leftover = makeNode(nx, ny + insertHeight, insertWidth, nh - insertHeight);
  } else {
    part = makeNode(nx, ny, nw, insertHeight);
    if (nh - insertHeight > 0) rest = makeNode(nx, ny + insertHeight, nw, nh - insertHeight);
    slot = makeNode(nx, ny, insertWidth, insertHeight, key.has_value(), key.value_or(""), rotated);
    if (nw - insertWidth > 0) leftover = makeNode(nx + insertWidth, ny, nw - insertWidth, insertHeight);
  }
  part->left = slot;
  part->right = leftover;
  node->left = part;
  node->right = rest;
  if (bitmap && key) {
    // The root may have grown since the last insertion, so the bitmap has to reach its size before
    // the new pixels are written.
    expandBitmapData();
    if (rotated) {
      // A quarter turn clockwise: source (x, y) lands at (slot.x + h - y, slot.y + x).
      matrix.setTo(0, 1, -1, 0, bitmap->height() + slot->get_x(), slot->get_y());
      bitmapData->draw(*bitmap, &matrix);
    } else {
      point = platform::geom::Point(slot->get_x(), slot->get_y());
      bitmapData->copyPixels(*bitmap, bitmap->rect(), point);
    }
    // Runs after the bitmap has its new size and pixels, and adds a frame only if the graphic
    // already exists; otherwise getAtlasFrames catches up later.
    addNodeToAtlasFrames(slot.get());
    (*nodes)[*key] = slot;
  }
  return slot;
}

// Grows the atlas for an image that found no leaf. It works out the size after adding the image at
// the right or at the bottom, upright or turned, and takes the smallest allowed one. A 101 x 51
// slot beside a 128 x 128 root gives 229 x 128 (29312), below it 128 x 179 (22912), so it goes
// below. Returns null with the root unchanged if no side is within the limits.
Ref<FlxNode> FlxAtlas::expand(const Ref<BitmapData>& bitmap, const std::string& key) {
  if (root->right) return nullptr;
  int insertWidth = bitmap->width() + border, insertHeight = bitmap->height() + border;
  int rootWidth = root->get_width(), rootHeight = root->get_height();

  struct Side {
    int width, height;
    bool usable;
    int64_t area() const { return int64_t(width) * height; }
  };
  auto usable = [&](int w, int h) {
    return (maxWidth <= 0 || w <= maxWidth) && (maxHeight <= 0 || h <= maxHeight);
  };
  auto side = [&](int64_t w, int64_t h, bool allowed) {
    // The sums come in as 64 bits and are clamped by whole(), so a huge size ends at the int limit
    // instead of wrapping to a negative one that would pass the limit test.
    int iw = roundSize(whole(double(w))), ih = roundSize(whole(double(h)));
    return Side{iw, ih, allowed && usable(iw, ih)};
  };
  Side right = side(int64_t(rootWidth) + insertWidth, std::max(rootHeight, insertHeight), true);
  Side bottom = side(std::max(rootWidth, insertWidth), int64_t(rootHeight) + insertHeight, true);
  Side rightTurned =
      side(int64_t(rootWidth) + insertHeight, std::max(rootHeight, insertWidth), allowRotation);
  Side bottomTurned =
      side(std::max(rootWidth, insertHeight), int64_t(rootHeight) + insertWidth, allowRotation);
  if (!right.usable && !bottom.usable && !rightTurned.usable && !bottomTurned.usable) return nullptr;

  bool rightIsTurned = false, bottomIsTurned = false;
  // On each side the turned variant replaces the upright one only if it is smaller or the upright
  // one is not allowed.
  if ((right.usable && rightTurned.usable && right.area() > rightTurned.area()) ||
      (!right.usable && rightTurned.usable)) {
    right = rightTurned;
    rightIsTurned = true;
  }
  if ((bottom.usable && bottomTurned.usable && bottom.area() > bottomTurned.area()) ||
      (!bottom.usable && bottomTurned.usable)) {
    bottom = bottomTurned;
    bottomIsTurned = true;
  }
  int64_t rightArea = right.area(), bottomArea = bottom.area();
  // An unusable side is made one larger than the other so that it loses the comparison. Both being
  // unusable was ruled out above. On equal areas the atlas grows to the right.
  if (!right.usable) rightArea = bottomArea + 1;
  if (!bottom.usable) bottomArea = rightArea + 1;

  Ref<FlxNode> slot;
  if (bottomArea >= rightArea) {
    int w = rightIsTurned ? insertHeight : insertWidth, h = rightIsTurned ? insertWidth : insertHeight;
    // Grows first by exactly the slot, so the new right child is a strip of the slot's width, and
    // only after the insertion to the rounded size. With powers of two, 128 x 128 plus a 101 x 51
    // slot goes to 229 x 128 and then to 256 x 128, leaving the last 27 columns as one free area.
    // The second call does nothing when no rounding took place.
    expandRoot(rootWidth + w, std::max(rootHeight, h), true);
    slot = divideNode(root->right, w, h, true, bitmap, key, rightIsTurned);
    expandRoot(right.width, right.height, false, true);
  } else {
    int w = bottomIsTurned ? insertHeight : insertWidth, h = bottomIsTurned ? insertWidth : insertHeight;
    // Same steps downwards: the new right child spans the full width below the old root, and the
    // slot is cut from its left end.
    expandRoot(std::max(rootWidth, w), rootHeight + h, false);
    slot = divideNode(root->right, w, h, true, bitmap, key, bottomIsTurned);
    expandRoot(bottom.width, bottom.height, false, true);
  }
  return slot;
}

// Puts a larger root around the old tree and never shrinks. The keyless divideNode reserves an
// empty slot of the old size at 0, 0, and the old tree then takes its place, so existing nodes
// keep their coordinates. The bitmap is not resized here.
void FlxAtlas::expandRoot(int newWidth, int newHeight, bool divideHorizontally, bool decideHowToDivide) {
  int oldWidth = root->get_width(), oldHeight = root->get_height();
  if (newWidth <= oldWidth && newHeight <= oldHeight) return;
  Ref<FlxNode> old = root;
  root = makeNode(0, 0, newWidth, newHeight);
  // The cut follows the side that grew more, so the larger new area stays in one piece.
  if (decideHowToDivide) divideHorizontally = (newWidth - oldWidth) > (newHeight - oldHeight);
  divideNode(root, oldWidth, oldHeight, divideHorizontally);
  root->left->left = old;
}

// The new root has the old size, a left child and no right one: not empty for addNode, and open
// for expand.
void FlxAtlas::wrapRoot() {
  Ref<FlxNode> old = root;
  root = makeNode(0, 0, old->get_width(), old->get_height());
  root->left = old;
}

void FlxAtlas::expandBitmapData() {
  int w = root->get_width(), h = root->get_height();
  // Insertions that did not change the root's size end here and keep the current bitmap.
  if (bitmapData && bitmapData->width() == w && bitmapData->height() == h) return;
  Ref<BitmapData> grown = runtime::make<BitmapData>(w, h, true, 0u);
  if (bitmapData) {
    grown->copyPixels(*bitmapData, bitmapData->rect(), platform::geom::Point(0, 0));
    // The old bitmap is given up once its pixels are copied, so it must be read from `bitmapData`
    // again after an insertion rather than held.
    bitmapData->dispose();
  }
  // Null is not passed on to the graphic, so the graphic goes straight from the old bitmap to the
  // grown one, and it has that one before the frames below recompute their coordinates.
  set_bitmapData(nullptr);
  set_bitmapData(grown);
  // Texture coordinates are fractions of the bitmap size: frames already
  // cut from the graphic must follow the new size or they would draw the
  // wrong pixels.
  if (_graphic && _graphic->frameCollections)
    for (const auto& [type, collections] : *_graphic->frameCollections)
      for (const auto& collection : collections)
        if (collection)
          for (const auto& frame : collection->frames) frame->updateUV();
}

// ---- batches ----

int FlxAtlas::bitmapSorter(const QueueEntry& a, const QueueEntry& b, bool rotation) {
  // Orders large images first; a missing bitmap counts as 0 x 0 and goes last. Without rotation
  // width decides, then height, so 64 x 10 comes before 32 x 100. With rotation the sides can
  // swap, so area decides: 3200 comes before 640.
  int aw = a.bmd ? a.bmd->width() : 0, ah = a.bmd ? a.bmd->height() : 0;
  int bw = b.bmd ? b.bmd->width() : 0, bh = b.bmd ? b.bmd->height() : 0;
  if (rotation) {
    int64_t d = int64_t(bw) * bh - int64_t(aw) * ah;
    return d > 0 ? 1 : d < 0 ? -1 : 0;
  }
  return aw == bw ? bh - ah : bw - aw;
}

void FlxAtlas::addFromAtlasObjects(std::vector<QueueEntry>& entries) {
  bool rotation = allowRotation;
  // Large images go in while big areas are still free. The sort is stable, so images of equal rank
  // keep the order in which they were queued.
  std::stable_sort(entries.begin(), entries.end(), [rotation](const QueueEntry& a, const QueueEntry& b) {
    return bitmapSorter(a, b, rotation) < 0;
  });
  // Inserting may run script code that queues again: work on a copy.
  std::vector<QueueEntry> sorted = entries;
  for (const QueueEntry& entry : sorted) {
    // The atlas may be destroyed during an insertion, and then the remaining entries are dropped.
    if (get_isDestroyed()) break;
    // The result is ignored: an image that does not fit is left out and the batch goes on. Use
    // hasNodeWithName to find out whether it was placed.
    addNode(runtime::Dynamic(entry.bmd), entry.keyStr);
  }
  // `entries` refers to the vector inside `_tempStorage`, so it must not be used after this.
  _tempStorage.reset();
}

Ref<FlxAtlas> FlxAtlas::addNodes(const std::vector<Ref<BitmapData>>& bitmaps,
                                 const std::vector<std::string>& keys) {
  if (get_isDestroyed() || bitmaps.size() != keys.size()) return nullptr;
  // Starts a fresh queue; images still waiting from addToQueue are discarded.
  _tempStorage.emplace();
  for (size_t i = 0; i < bitmaps.size(); ++i) _tempStorage->push_back({bitmaps[i], keys[i]});
  addFromAtlasObjects(*_tempStorage);
  return Ref<FlxAtlas>(this);
}

Ref<FlxAtlas> FlxAtlas::createQueue() {
  if (get_isDestroyed()) return nullptr;
  _tempStorage.emplace();
  return Ref<FlxAtlas>(this);
}

Ref<FlxAtlas> FlxAtlas::addToQueue(Ref<BitmapData> data, const std::string& key) {
  if (get_isDestroyed()) return nullptr;
  if (!_tempStorage) _tempStorage.emplace();
  _tempStorage->push_back({std::move(data), key});
  return Ref<FlxAtlas>(this);
}

Ref<FlxAtlas> FlxAtlas::generateFromQueue() {
  if (get_isDestroyed()) return nullptr;
  // Without a queue this does nothing and still returns the atlas, so chained calls go on.
  if (_tempStorage) addFromAtlasObjects(*_tempStorage);
  return Ref<FlxAtlas>(this);
}

Ref<frames::FlxTileFrames> FlxAtlas::addNodeWithSpacesAndBorders(const runtime::Dynamic& source,
                                                                 std::optional<std::string> key,
                                                                 FlxPoint tileSize, FlxPoint tileSpacing,
                                                                 FlxPoint tileBorder, FlxRect* region) {
  if (get_isDestroyed() || !tileSize.ptr()) return nullptr;
  std::optional<std::string> resolved = system::FlxAssets::resolveKey(source, key);
  if (!resolved) return nullptr;
  // The tile layout becomes part of the key, so one source can be in the atlas with several
  // spacings, and a repeated call finds its node without expanding the bitmap again.
  std::string spacedKey = system::frontEnds::BitmapFrontEnd::getKeyWithSpacesAndBorders(
      *resolved, tileSize, tileSpacing, tileBorder, region);
  Ref<FlxNode> node = getNode(spacedKey);
  if (!node) {
    Ref<BitmapData> bitmap = system::FlxAssets::resolveBitmapData(source);
    if (!bitmap) return nullptr;
    Ref<BitmapData> expanded =
        util::FlxBitmapDataUtil::addSpacesAndBorders(*bitmap, tileSize, tileSpacing, tileBorder, region);
    node = addNode(runtime::Dynamic(expanded), spacedKey);
    if (!node) return nullptr;
  }
  // Tiles are cut at their bordered size and then reduced by the border,
  // which gives back the tile pixels as they were.
  if (tileBorder.ptr()) tileSize->add(2 * tileBorder->x, 2 * tileBorder->y);
  // For 16 x 16 tiles with a border of 1, the size passed here is 18 x 18.
  return node->getTileFrames(tileSize, tileSpacing, tileBorder);
}

// ---- lookup and frames ----

Ref<FlxNode> FlxAtlas::getNode(const std::string& key) const {
  if (!nodes) return nullptr;
  auto it = nodes->find(key);
  return it == nodes->end() ? nullptr : it->second;
}

bool FlxAtlas::hasNodeWithName(const std::string& key) const { return nodes && nodes->count(key) != 0; }

Ref<FlxGraphic> FlxAtlas::get_graphic() {
  if (get_isDestroyed()) return nullptr;
  // Made on the first request, and only once an insertion has produced a bitmap; an atlas that is
  // still empty returns null.
  if (!_graphic && bitmapData) {
    // Cached under the atlas's name, and clear() and destroy() remove it by that name, so the name
    // must not change while the graphic is cached.
    _graphic = FlxG::bitmap->add(runtime::Dynamic(bitmapData), false, name);
    if (_graphic) _graphic->persist = persist;
  }
  return _graphic;
}

Ref<frames::FlxAtlasFrames> FlxAtlas::getAtlasFrames() {
  Ref<FlxGraphic> g = get_graphic();
  if (!g) return nullptr;
  Ref<frames::FlxAtlasFrames> atlasFrames = g->get_atlasFrames();
  if (!atlasFrames) atlasFrames = runtime::make<frames::FlxAtlasFrames>(g);
  // The graphic knows its collections only weakly. Without this reference the frames would go with
  // their last user.
  keepCut(atlasFrames.get());
  // Adds the images inserted before the collection existed; those that already have a frame are
  // skipped.
  for (const auto& [key, node] : *nodes) addNodeToAtlasFrames(node.get());
  return atlasFrames;
}

void FlxAtlas::keepCut(frames::FlxFramesCollection* collection) {
  if (!collection || get_isDestroyed()) return;
  // Readers hand out the live collection of a region again, so the list
  // holds each at most once.
  if (std::find(cut_.begin(), cut_.end(), Ref<frames::FlxFramesCollection>(collection)) == cut_.end())
    cut_.emplace_back(collection);
}

void FlxAtlas::addNodeToAtlasFrames(const FlxNode* node) {
  // Free nodes have no picture, and before the graphic exists there is nothing to attach a frame
  // to.
  if (!_graphic || !node || !node->filled) return;
  Ref<frames::FlxAtlasFrames> atlasFrames = _graphic->get_atlasFrames();
  if (!atlasFrames || atlasFrames->exists(node->key)) return;
  int w = node->get_width() - border, h = node->get_height() - border;
  // The slot has the turned sides, so they are swapped back for the source size. A 30 x 10 picture
  // with a border of 1 lies in an 11 x 31 slot; w is 10, h is 30, and the source size is 30 x 10.
  FlxPoint sourceSize = node->rotated ? FlxPoint::get(h, w) : FlxPoint::get(w, h);
  atlasFrames->addAtlasFrame(FlxRect::get(node->get_x(), node->get_y(), w, h), sourceSize,
                             FlxPoint::get(0, 0), node->key, node->rotated ? -90 : 0);
}

// Writes the atlas description as text: a header, then one entry per node in key order, since
// `nodes` is a sorted map. A destroyed atlas gives the header alone.
std::string FlxAtlas::getLibGdxData() const {
  std::string text = "\n" + name + "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
  if (!nodes) return text;
  for (const auto& [key, node] : *nodes) {
    // For a turned node the sides are swapped, so the text gives them as they were before the
    // turn.
    int a = node->rotated ? node->get_height() : node->get_width();
    int b = node->rotated ? node->get_width() : node->get_height();
    std::string size = std::to_string(a) + ", " + std::to_string(b) + "\n";
    text += node->key + "\n";
    text += std::string("  rotate: ") + (node->rotated ? "true" : "false") + "\n";
    text += "  xy: " + std::to_string(node->get_x()) + ", " + std::to_string(node->get_y()) + "\n";
    text += "size: " + size + "orig: " + size;
    text += "  offset: 0, 0\n  index: -1\n";
  }
  return text;
}

// ---- sizes ----

int FlxAtlas::get_width() const { return root ? root->get_width() : 0; }
int FlxAtlas::get_height() const { return root ? root->get_height() : 0; }

int FlxAtlas::set_width(int value) {
  // Only growth has an effect, and only within the maximum. The tree grows at once, the bitmap
  // with the next insertion. The result is the requested value after rounding; get_width() tells
  // the width reached.
  if (value > get_width()) {
    value = roundSize(value);
    if (value <= maxWidth && root && root->get_width() < value) expandRoot(value, root->get_height(), false);
  }
  return value;
}

int FlxAtlas::set_height(int value) {
  if (value > get_height()) {
    value = roundSize(value);
    if (value <= maxHeight && root && root->get_height() < value) expandRoot(root->get_width(), value, false);
  }
  return value;
}

int FlxAtlas::set_minWidth(int value) {
  // A minimum above the maximum is ignored and the old one returned. An accepted one that exceeds
  // the current width enlarges the atlas at once.
  if (value <= maxWidth) {
    minWidth = value;
    if (value > get_width()) set_width(value);
  }
  return minWidth;
}

int FlxAtlas::set_minHeight(int value) {
  if (value <= maxHeight) {
    minHeight = value;
    if (value > get_height()) set_height(value);
  }
  return minHeight;
}

int FlxAtlas::set_maxWidth(int value) {
  // The maximum cannot drop below the minimum or the space already in use: with a root 512 wide,
  // asking for 256 leaves the old limit.
  if (value >= minWidth && (!root || value >= root->get_width())) maxWidth = value;
  return maxWidth;
}

int FlxAtlas::set_maxHeight(int value) {
  if (value >= minHeight && (!root || value >= root->get_height())) maxHeight = value;
  return maxHeight;
}

// Turning the flag on rounds an existing root up, so 300 x 200 becomes 512 x 256. Turning it off
// only changes how later sizes are computed.
bool FlxAtlas::set_powerOfTwo(bool value) {
  if (value && value != powerOfTwo && root) {
    int oldWidth = root->get_width(), oldHeight = root->get_height();
    int newWidth = getNextPowerOfTwo(oldWidth), newHeight = getNextPowerOfTwo(oldHeight);
    if (newWidth != oldWidth || newHeight != oldHeight) {
      // Leaves before anything changes, so the flag stays off if the rounded size would break a
      // limit.
      if ((maxWidth > 0 && newWidth > maxWidth) || (maxHeight > 0 && newHeight > maxHeight)) return false;
      Ref<FlxNode> old = root;
      root = makeNode(0, 0, newWidth, newHeight);
      // An empty root is simply replaced. One with content is hung into the reserved slot at 0, 0,
      // as in expandRoot, so its nodes do not move.
      if (old->left) {
        divideNode(root, oldWidth, oldHeight, needToDivideHorizontally(*root, oldWidth, oldHeight));
        root->left->left = old;
      }
    }
  }
  powerOfTwo = value;
  return powerOfTwo;
}

bool FlxAtlas::set_persist(bool value) {
  // Without a graphic the flag is only stored; get_graphic copies it over when it makes one.
  if (_graphic) _graphic->persist = value;
  persist = value;
  return persist;
}

Ref<BitmapData> FlxAtlas::set_bitmapData(Ref<BitmapData> value) {
  if (value && _graphic) _graphic->set_bitmap(value);
  bitmapData = std::move(value);
  return bitmapData;
}

// ---- lifecycle ----

void FlxAtlas::deleteSubtree(Ref<FlxNode> node) {
  // Children go before their parent, so the walk does not depend on what destroy() leaves of a
  // node's links.
  if (!node) return;
  deleteSubtree(node->left);
  deleteSubtree(node->right);
  node->destroy();
}

// Empties the atlas but keeps it usable: the root returns to the minimum size, so the next image
// counts as the first again. The state listener stays registered, and nodes handed out earlier are
// destroyed.
void FlxAtlas::clear() {
  if (get_isDestroyed()) return;
  deleteSubtree(root);
  initRoot();
  FlxG::bitmap->removeByKey(name);
  bitmapData = nullptr;
  nodes.emplace();
  _graphic = nullptr;
}

void FlxAtlas::destroy() {
  _tempStorage.reset();
  // The null root marks the atlas as destroyed and also keeps a second call from removing a cache
  // entry of the same name again.
  if (root) {
    deleteSubtree(root);
    root = nullptr;
    FlxG::bitmap->removeByKey(name);
  }
  bitmapData = nullptr;
  nodes.reset();
  cut_.clear();
  _graphic = nullptr;
  // Dropping the listener ends the mutual hold set up in construct, so the atlas can be freed once
  // its other users let go.
  if (clearListener_) {
    if (FlxG::signals) FlxG::signals->preStateCreate.remove(clearListener_);
    clearListener_ = nullptr;
  }
}

void FlxAtlas::onClear(FlxState*) {
  // Runs before a new state is created. An atlas whose graphic was never requested is kept, as is
  // one that persists or whose graphic is still in use.
  if (!persist && _graphic && _graphic->useCount <= 0) destroy();
}

// Makes the class available to the runtime by name. The defaults belong to the trailing parameters
// and repeat those of the C++ declaration; a null size makes construct use the shared default
// sizes. Properties go through the setters, so their limits hold there too, whereas plain fields
// such as `border` are written directly.
RUNTIME_REGISTER() {
  using A = FlxAtlas;
  runtime::ClassBuilder<A>("flixel.graphics.atlas.FlxAtlas")
      .constructor<std::string, bool, int, bool, FlxPoint, FlxPoint>(
          {runtime::Dynamic(false), runtime::Dynamic(1), runtime::Dynamic(false), runtime::Dynamic(),
           runtime::Dynamic()})
      .field("root", &A::root)
      .field("name", &A::name)
      .property("bitmapData", &A::get_bitmapData, &A::set_bitmapData)
      .getter("graphic", &A::get_graphic)
      .property("persist", &A::get_persist, &A::set_persist)
      .field("border", &A::border)
      .property("width", &A::get_width, &A::set_width)
      .property("height", &A::get_height, &A::set_height)
      .property("minWidth", &A::get_minWidth, &A::set_minWidth)
      .property("minHeight", &A::get_minHeight, &A::set_minHeight)
      .property("maxWidth", &A::get_maxWidth, &A::set_maxWidth)
      .property("maxHeight", &A::get_maxHeight, &A::set_maxHeight)
      .field("allowRotation", &A::allowRotation)
      .property("powerOfTwo", &A::get_powerOfTwo, &A::set_powerOfTwo)
      .method("addNode", &A::addNode, {runtime::Dynamic()})
      .method("addNodeWithSpacesAndBorders", &A::addNodeWithSpacesAndBorders,
              {runtime::Dynamic(), runtime::Dynamic(), runtime::Dynamic()})
      .method("addNodes", &A::addNodes)
      .method("createQueue", &A::createQueue)
      .method("addToQueue", &A::addToQueue)
      .method("generateFromQueue", &A::generateFromQueue)
      .method("getNode", &A::getNode)
      .method("hasNodeWithName", &A::hasNodeWithName)
      .method("getAtlasFrames", &A::getAtlasFrames)
      .method("getLibGdxData", &A::getLibGdxData)
      .staticMethod("getNextPowerOfTwo", &A::getNextPowerOfTwo)
      .staticProperty("defaultMinSize", &A::defaultMinSize)
      .staticProperty("defaultMaxSize", &A::defaultMaxSize)
      .method("clear", &A::clear)
      .method("destroy", &A::destroy);
}

}  // namespace flixel::graphics::atlas
