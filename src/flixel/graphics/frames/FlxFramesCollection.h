/*
 * Declares the shared base for frame collections, with two views of the same frame objects: an
 * ordered list and a name hash. A collection must be constructed before use, since that sets the
 * graphic, type and border which the builders and subclasses read. Frames are then added through
 * the add methods or pushFrame, and destroy ends its use. Subclasses supply addBorder and may
 * extend destroy.
 */
#pragma once
// The frames cut from one cached graphic, in order and by name. Every
// collection with a type registers itself with its graphic, which is how
// readers find and reuse a collection already built on the same image.

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "flixel/graphics/frames/FlxFrameCollectionType.h"
#include "flixel/math/FlxPoint.h"
#include "runtime/Object.h"

namespace flixel::math {
class FlxRect;
}
namespace flixel::graphics {
class FlxGraphic;
}

namespace flixel::graphics::frames {

class FlxFrame;

class FlxFramesCollection : public runtime::Object {
  RUNTIME_OBJECT(FlxFramesCollection)
 public:
  using FrameList = std::vector<runtime::Ref<FlxFrame>>;
  using FrameMap = std::unordered_map<std::string, runtime::Ref<FlxFrame>>;

  FlxFramesCollection();
  ~FlxFramesCollection() override;
  // How many collections of any kind exist right now.
  static int32_t liveCount();
  void construct(runtime::Ref<FlxGraphic> parent, std::optional<FlxFrameCollectionType> type = {},
                 math::FlxPoint border = {});

  // The position here is the index used by getByIndex. It includes unnamed and empty frames.
  FrameList frames;
  // Holds just the frames that were named when pushed, so it can be smaller than the list.
  FrameMap framesByName;
  runtime::Ref<FlxGraphic> parent;
  std::optional<FlxFrameCollectionType> type;
  // Not null between construct and destroy.
  math::FlxPoint border;

  int get_numFrames() const { return int(frames.size()); }
  // Gives out the live map: edits made through it do not touch the list.
  FrameMap& get_framesHash() { return framesByName; }

  // Returns the frame that is really stored, which may be an earlier one of the same name.
  runtime::Ref<FlxFrame> pushFrame(runtime::Ref<FlxFrame> frame, bool overwriteHash = false);
  runtime::Ref<FlxFrame> addSpriteSheetFrame(runtime::Ref<math::FlxRect> region);
  runtime::Ref<FlxFrame> addEmptyFrame(const math::FlxRect& size);
  runtime::Ref<FlxFrame> addAtlasFrame(runtime::Ref<math::FlxRect> frame, math::FlxPoint sourceSize,
                                       math::FlxPoint offset, std::optional<std::string> name = {},
                                       int angle = 0, bool flipX = false, bool flipY = false,
                                       double duration = 0);
  // Changes the given rectangle and returns that same object.
  math::FlxRect& checkFrame(math::FlxRect& frame, const std::optional<std::string>& name = {}) const;

  runtime::Ref<FlxFrame> getByName(const std::string& name) const;
  bool exists(const std::string& name) const { return framesByName.count(name) != 0; }
  runtime::Ref<FlxFrame> getByIndex(int index) const;
  int getIndexByName(const std::optional<std::string>& name) const;
  int getFrameIndex(const FlxFrame* frame) const;
  FrameList getAllByPrefix(const std::string& prefix) const;
  // An empty message selects a default text that quotes the prefix.
  void forEachByPrefix(const std::string& prefix, const std::function<void(FlxFrame&)>& callback,
                       bool warnIfEmpty = true, const std::optional<std::string>& message = {}) const;

  void setFrameOffset(const std::string& name, double offsetX, double offsetY);
  void addFrameOffset(const std::string& name, double offsetX, double offsetY);
  void setFrameDuration(const std::string& name, double duration);
  void setFramesOffsetByPrefix(const std::string& prefix, double offsetX, double offsetY,
                               bool warnIfEmpty = true);
  void addFramesOffsetByPrefix(const std::string& prefix, double offsetX, double offsetY,
                               bool warnIfEmpty = true);

  virtual runtime::Ref<FlxFramesCollection> addBorder(const math::FlxPoint& border);
  virtual void destroy();
  std::string toString() const override;

 private:
  // Null when the name is unknown; the setters turn that into a warning.
  FlxFrame* named(const std::string& name) const;
};

}  // namespace flixel::graphics::frames
