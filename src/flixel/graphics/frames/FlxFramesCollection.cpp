/*
 * Keeps frames in a list for access by index and in a hash for access by name. The sprite sheet
 * and atlas builders clamp a region to the graphic, set up a frame and end in pushFrame, which
 * fills both containers and has the frame cache its matrices; empty frames go straight into the
 * list. Lookups and setters then work on those shared frame objects, so a change made through one
 * holder of a frame is seen by the others. After destroy the containers are empty and the graphic
 * is let go.
 */
#include "flixel/graphics/frames/FlxFramesCollection.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/util/FlxStringUtil.h"
#include "flixel/util/LabelValuePair.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"

namespace flixel::graphics::frames {

using math::FlxPoint;
using math::FlxRect;
using runtime::Ref;

namespace {
// Atomic, so the count stays right when collections are made or released on several threads.
std::atomic<int32_t> gLive{0};
}  // namespace

FlxFramesCollection::FlxFramesCollection() { ++gLive; }
FlxFramesCollection::~FlxFramesCollection() { --gLive; }
int32_t FlxFramesCollection::liveCount() { return gLive.load(); }

void FlxFramesCollection::construct(Ref<FlxGraphic> parent_, std::optional<FlxFrameCollectionType> type_,
                                    FlxPoint border_) {
  parent = std::move(parent_);
  type = std::move(type_);
  // The collection keeps this point and destroy puts it back, so a caller must not put it after
  // handing it over. A null point becomes (0, 0), which lets later code read border without a null
  // check.
  border = border_.ptr() ? border_ : FlxPoint::get(0, 0);
  // Comes last so that parent, type and border are set when the graphic receives the collection.
  // It holds no frames yet at this moment.
  if (parent) parent->addFrameCollection(this);
}

Ref<FlxFrame> FlxFramesCollection::pushFrame(Ref<FlxFrame> frame, bool overwriteHash) {
  // With a name already taken, the stored frame is returned and the new one is dropped, so callers
  // must go on with the result and not with their argument. With overwriteHash both frames stay in
  // the list and the name leads to the newer one. Unnamed frames skip this test.
  if (frame->name && !overwriteHash)
    if (auto it = framesByName.find(*frame->name); it != framesByName.end()) return it->second;
  frames.push_back(frame);
  frame->cacheFrameMatrix();
  if (frame->name) framesByName[*frame->name] = frame;
  return frame;
}

Ref<FlxFrame> FlxFramesCollection::addSpriteSheetFrame(Ref<FlxRect> region) {
  // Clamping happens on a copy, so the caller's rectangle keeps its numbers. The copy must be
  // taken before putWeak, after which region may be reused.
  Ref<FlxRect> copy = FlxRect::get(region->x, region->y, region->width, region->height);
  region->putWeak();
  Ref<FlxFrame> frame = runtime::make<FlxFrame>(parent, 0, false, false, 0.0);
  frame->set_frame(Ref<FlxRect>(&checkFrame(*copy)));
  frame->updateUV();
  // Read after clamping, so the source size is the size really cut, not the size asked for.
  frame->sourceSize->set(copy->width, copy->height);
  frame->offset->set(0, 0);
  return pushFrame(frame);
}

// Bypasses pushFrame: the frame gets no cached matrices and no name entry, and can be reached only
// through the list. Its region is zero, while sourceSize keeps the size it stands for.
Ref<FlxFrame> FlxFramesCollection::addEmptyFrame(const FlxRect& size) {
  Ref<FlxFrame> frame = runtime::make<FlxFrame>(parent);
  frame->type = FlxFrameType::EMPTY;
  frame->set_frame(FlxRect::get(0, 0, 0, 0));
  frame->sourceSize->set(size.width, size.height);
  frames.push_back(frame);
  return frame;
}

Ref<FlxFrame> FlxFramesCollection::addAtlasFrame(Ref<FlxRect> region, FlxPoint sourceSize, FlxPoint offset,
                                                 std::optional<std::string> name, int angle, bool flipX,
                                                 bool flipY, double duration) {
  // Tested before anything is built; a known name returns its frame and the new region, offset and
  // duration are ignored.
  if (name)
    if (auto it = framesByName.find(*name); it != framesByName.end()) return it->second;
  Ref<FlxFrame> frame = runtime::make<FlxFrame>(parent, angle, flipX, flipY, duration);
  frame->name = name;
  frame->sourceSize->set(sourceSize->x, sourceSize->y);
  frame->offset->set(offset->x, offset->y);
  // Clamps the caller's rectangle in place and must run before set_frame, so that the frame
  // receives the corrected region. The source size is left as given, since an atlas picture may be
  // larger than its cut.
  checkFrame(*region, name);
  frame->set_frame(region);
  sourceSize->put();
  offset->put();
  return pushFrame(frame);
}

// Clamps the edges rather than the size, so a region starting left of or above the graphic loses
// just the part outside. Without a parent both limits are 0 and the region collapses to nothing.
FlxRect& FlxFramesCollection::checkFrame(FlxRect& rect, const std::optional<std::string>& name) const {
  double w = parent ? parent->width : 0, h = parent ? parent->height : 0;
  auto clamp = [](double v, double max) { return v < 0 ? 0 : v > max ? max : v; };
  double left = clamp(rect.x, w), top = clamp(rect.y, h);
  // On a 100 by 50 graphic, (90, 10, 20, 20) has its right edge at 110, which clamps to 100; the
  // result is (90, 10, 10, 20).
  double right = clamp(rect.x + rect.width, w), bottom = clamp(rect.y + rect.height, h);
  rect.set(left, top, right - left, bottom - top);
  // Written as a negated test so that NaN sizes are reported too. This only warns; the caller
  // still adds the frame.
  if (!(rect.width > 0) || !(rect.height > 0))
    FlxG::log->warn("The frame " + name.value_or("null") +
                    " has incorrect data and results in an image with the size of (0, 0)");
  return rect;
}

// The pointer does not own the frame; it stays good only while something, such as the hash, holds
// it.
FlxFrame* FlxFramesCollection::named(const std::string& name) const {
  auto it = framesByName.find(name);
  return it == framesByName.end() ? nullptr : it->second.get();
}

Ref<FlxFrame> FlxFramesCollection::getByName(const std::string& name) const {
  return Ref<FlxFrame>(named(name));
}

Ref<FlxFrame> FlxFramesCollection::getByIndex(int index) const {
  if (index < 0 || index >= int(frames.size())) return nullptr;
  return frames[size_t(index)];
}

// Compares the names in the list, not the hash. An empty name equals another empty name, so
// passing none finds the first unnamed frame.
int FlxFramesCollection::getIndexByName(const std::optional<std::string>& name) const {
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i]->name == name) return int(i);
  return -1;
}

int FlxFramesCollection::getFrameIndex(const FlxFrame* frame) const {
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i].get() == frame) return int(i);
  return -1;
}

FlxFramesCollection::FrameList FlxFramesCollection::getAllByPrefix(const std::string& prefix) const {
  FrameList result;
  // Hash order is unspecified, so callers that need a sequence must sort the result. A name
  // shorter than the prefix simply fails to match, and an empty prefix takes every named frame.
  for (const auto& [name, frame] : framesByName)
    if (name.compare(0, prefix.size(), prefix) == 0) result.push_back(frame);
  return result;
}

void FlxFramesCollection::forEachByPrefix(const std::string& prefix,
                                          const std::function<void(FlxFrame&)>& callback, bool warnIfEmpty,
                                          const std::optional<std::string>& message) const {
  bool found = false;
  // The callback may change a frame but must not add or remove names, as that could invalidate the
  // running iteration.
  for (const auto& [name, frame] : framesByName)
    if (name.compare(0, prefix.size(), prefix) == 0) {
      found = true;
      callback(*frame);
    }
  if (!found && warnIfEmpty)
    FlxG::log->warn(message.value_or("no frames found with the prefix \"" + prefix + "\""));
}

void FlxFramesCollection::setFrameOffset(const std::string& name, double x, double y) {
  if (FlxFrame* f = named(name))
    f->offset->set(x, y);
  else
    FlxG::log->warn("No frame called " + name);
}

void FlxFramesCollection::addFrameOffset(const std::string& name, double x, double y) {
  if (FlxFrame* f = named(name))
    f->offset->add(x, y);
  else
    FlxG::log->warn("No frame called " + name);
}

void FlxFramesCollection::setFrameDuration(const std::string& name, double duration) {
  if (FlxFrame* f = named(name))
    f->duration = duration;
  else
    FlxG::log->warn("No frame called " + name);
}

void FlxFramesCollection::setFramesOffsetByPrefix(const std::string& prefix, double x, double y,
                                                  bool warnIfEmpty) {
  forEachByPrefix(
      prefix, [&](FlxFrame& f) { f.offset->set(x, y); }, warnIfEmpty);
}

void FlxFramesCollection::addFramesOffsetByPrefix(const std::string& prefix, double x, double y,
                                                  bool warnIfEmpty) {
  forEachByPrefix(
      prefix, [&](FlxFrame& f) { f.offset->add(x, y); }, warnIfEmpty);
}

// The base class has no way to build a bordered copy of itself, so calling this without an
// override throws.
Ref<FlxFramesCollection> FlxFramesCollection::addBorder(const FlxPoint&) {
  throw runtime::Error("To be overriden in subclasses");
}

void FlxFramesCollection::destroy() {
  // Frames are destroyed even if others still hold them. A second call finds the list empty and
  // the border null, and changes nothing further.
  for (const auto& frame : frames) frame->destroy();
  frames.clear();
  if (border.ptr()) border->put();
  border = nullptr;
  framesByName.clear();
  parent = nullptr;
  type.reset();
}

std::string FlxFramesCollection::toString() const {
  auto list = runtime::make<runtime::Array>();
  for (const auto& f : frames) list->push(runtime::Dynamic(f));
  return util::FlxStringUtil::getDebugString(
      {util::LabelValuePair::weak("frames", runtime::Dynamic(list)),
       util::LabelValuePair::weak("type", type ? runtime::Dynamic(type->key()) : runtime::Dynamic())});
}

RUNTIME_REGISTER() {
  using C = FlxFramesCollection;
  // The true defaults repeat those of warnIfEmpty in the header and must be kept in step with
  // them.
  runtime::ClassBuilder<C>("flixel.graphics.frames.FlxFramesCollection")
      .field("parent", &C::parent)
      .getter("numFrames", &C::get_numFrames)
      .method("getByName", &C::getByName)
      .method("exists", &C::exists)
      .method("getByIndex", &C::getByIndex)
      .method("getIndexByName", &C::getIndexByName)
      .method("setFrameOffset", &C::setFrameOffset)
      .method("addFrameOffset", &C::addFrameOffset)
      .method("setFrameDuration", &C::setFrameDuration)
      .method("setFramesOffsetByPrefix", &C::setFramesOffsetByPrefix, {runtime::Dynamic(true)})
      .method("addFramesOffsetByPrefix", &C::addFramesOffsetByPrefix, {runtime::Dynamic(true)})
      .method("destroy", &C::destroy)
      .method("toString", &C::toString);
}

}  // namespace flixel::graphics::frames
