#pragma once
// A sprite that draws nothing of its own: it owns an inner group of sprites
// and carries changes of its position, angle, alpha, colour, flips, scale,
// origin, offset, scroll factor, cameras and flags to every member. Its size
// is measured from the members. Position, angle and origin are relative
// (members keep their offsets from the group); everything else is absolute.
// Members' coordinates are world coordinates: the group adds its position
// once, when a sprite joins.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "flixel/FlxSprite.h"
#include "flixel/group/FlxTypedGroup.h"

namespace flixel::group {

class FlxTypedSpriteGroup : public FlxSprite {
  RUNTIME_OBJECT(FlxTypedSpriteGroup)
 public:
  void construct(double x = 0, double y = 0, int32_t maxSize = 0);

  void destroy() override;
  void kill() override;
  void revive() override;
  void update(double elapsed) override;
  void draw() override;
  bool set_visible(bool value) override;
  bool set_active(bool value) override;
  bool set_exists(bool value) override;
  bool set_alive(bool value) override;
  FlxCamera* set_camera(FlxCamera* camera) override;
  const CameraList* set_cameras(const CameraList* cameras) override;
  void initVars() override;
  bool overlapsPoint(const math::FlxPoint& point, bool inScreenSpace = false,
                     FlxCamera* camera = nullptr) override;
  void reset(double x, double y) override;
  bool isOnScreen(FlxCamera* camera = nullptr) override;
  // Moves only the members that exist.
  void setPosition(double x = 0, double y = 0) override;
  double set_x(double value) override;
  double set_y(double value) override;
  double set_width(double value) override { return value; }
  double set_height(double value) override { return value; }
  double get_width() const override;
  double get_height() const override;
  bool set_solid(bool value) override;
  double set_angle(double value) override;
  bool set_moves(bool value) override;
  bool set_immovable(bool value) override;
  bool set_pixelPerfectRender(std::optional<bool> value) override;
  runtime::Ref<FlxSprite> clone() override;
  FlxSprite* loadGraphicFromSprite(FlxSprite*) override { return this; }
  FlxSprite* loadGraphic(const runtime::Dynamic&, bool = false, int32_t = 0, int32_t = 0, bool = false,
                         Key = {}) override {
    return this;
  }
  FlxSprite* loadRotatedGraphic(const runtime::Dynamic&, int32_t = 16, int32_t = -1, bool = false,
                                bool = false, Key = {}) override {
    return this;
  }
  FlxSprite* makeGraphic(int32_t, int32_t, uint32_t = 0xFFFFFFFF, bool = false, Key = {}) override {
    return this;
  }
  void resetHelpers() override {}
  void stamp(FlxSprite*, int32_t = 0, int32_t = 0) override {}
  std::optional<std::vector<math::FlxPoint>> replaceColor(uint32_t color, uint32_t newColor,
                                                          bool fetchPositions = false) override;
  void updateColorTransform() override {}
  bool pixelsOverlapPoint(const math::FlxPoint& point, uint32_t mask = 0xFF,
                          FlxCamera* camera = nullptr) override;
  void calcFrame(bool = false) override {}
  runtime::Ref<BitmapData> get_pixels() const override;
  runtime::Ref<BitmapData> set_pixels(runtime::Ref<BitmapData> pixels) override;
  FlxFrame* set_frame(FlxFrame* value) override;
  bool seesEveryFrame() const override { return true; }
  util::FlxDirectionFlags set_facing(util::FlxDirectionFlags direction) override;
  double set_alpha(double value) override;
  uint32_t set_color(uint32_t value) override;
  std::optional<BlendMode> set_blend(std::optional<BlendMode> value) override;
  runtime::Ref<math::FlxRect> set_clipRect(runtime::Ref<math::FlxRect> rect) override;
  runtime::Ref<FlxFramesCollection> set_frames(runtime::Ref<FlxFramesCollection> frames) override;
  bool set_flipX(bool value) override;
  bool set_flipY(bool value) override;

  virtual void initGroup(int32_t maxSize);
  virtual FlxSprite* add(FlxSprite* sprite);
  // A sprite that is no member is returned as null, untouched.
  virtual FlxSprite* remove(FlxSprite* sprite, bool splice = false);
  virtual FlxTypedGroup* set_group(runtime::Ref<FlxTypedGroup> value);
  runtime::Ref<FlxTypedGroup> get_group() const { return group; }
  FlxSprite* insert(int32_t position, FlxSprite* sprite);
  FlxSprite* replace(FlxSprite* oldSprite, FlxSprite* newSprite);
  // Positions a sprite that joins: the group's offset, alpha, scroll
  // factor, cameras and clip rectangle.
  void preAdd(FlxSprite* sprite);

  const std::vector<FlxTypedGroup::Member>& get_members() const { return group->members; }
  int32_t get_length() const { return group->length; }
  int32_t get_maxSize() const { return group->maxSize; }
  int32_t set_maxSize(int32_t size) { return group->set_maxSize(size); }

  // The group's x or y when it has nothing to measure.
  double findMinX() const;
  double findMaxX() const;
  double findMinY() const;
  double findMaxY() const;
  double findMinXHelper() const;
  double findMaxXHelper() const;
  double findMinYHelper() const;
  double findMaxYHelper() const;

  // Applies fn(member, value) to every non-null sprite member, unless
  // changes are held back.
  template <class V, class F>
  void transformChildren(F&& fn, const V& value) {
    if (_skipTransformChildren || !group) return;
    for (size_t i = 0; i < group->members.size(); ++i)
      if (FlxSprite* member = spriteAt(i)) fn(member, value);
  }
  using FloatTransform = void (*)(FlxSprite*, double);
  // Each function with its value, on the members that exist.
  void multiTransformChildren(const std::vector<FloatTransform>& functions,
                              const std::vector<double>& values);

  void sort(const std::function<int32_t(int32_t, FlxBasic*, FlxBasic*)>& compare, int32_t order = -1) {
    group->sort(compare, order);
  }
  runtime::Ref<FlxTypedGroupIterator> iterator(FlxTypedGroup::FunctionRef filter = nullptr);
  template <class F>
  void forEach(F&& fn, bool recurse = false) {
    group->forEach(std::forward<F>(fn), recurse);
  }
  template <class F>
  void forEachAlive(F&& fn, bool recurse = false) {
    group->forEachAlive(std::forward<F>(fn), recurse);
  }
  template <class F>
  void forEachDead(F&& fn, bool recurse = false) {
    group->forEachDead(std::forward<F>(fn), recurse);
  }
  template <class F>
  void forEachExists(F&& fn, bool recurse = false) {
    group->forEachExists(std::forward<F>(fn), recurse);
  }
  template <class F>
  void forEachOfType(const runtime::ClassInfo* objectClass, F&& fn, bool recurse = false) {
    group->forEachOfType(objectClass, std::forward<F>(fn), recurse);
  }
  int32_t countDead() const { return group->countDead(); }
  int32_t countLiving() const { return group->countLiving(); }
  FlxBasic* getFirstAlive() const { return group->getFirstAlive(); }
  FlxBasic* getFirstDead() const { return group->getFirstDead(); }
  FlxBasic* getFirstExisting() const { return group->getFirstExisting(); }
  int32_t getFirstNull() const { return group->getFirstNull(); }
  FlxBasic* getRandom(int32_t startIndex = 0, int32_t length = 0) const {
    return group->getRandom(startIndex, length);
  }
  FlxBasic* getFirstAvailable(const runtime::ClassInfo* objectClass = nullptr, bool force = false) const {
    return group->getFirstAvailable(objectClass, force);
  }
  // No positioning step: what the inner group makes or revives keeps its
  // own coordinates.
  FlxBasic* recycle(const runtime::ClassInfo* objectClass = nullptr,
                    const FlxTypedGroup::Factory& factory = nullptr, bool force = false, bool revive = true) {
    return group->recycle(objectClass, factory, force, revive);
  }
  void clear() { group->clear(); }

  static void xTransform(FlxSprite* sprite, double dx);
  static void yTransform(FlxSprite* sprite, double dy);
  static void angleTransform(FlxSprite* sprite, double da);
  static void alphaTransform(FlxSprite* sprite, double factor);
  static void directAlphaTransform(FlxSprite* sprite, double alpha);

  runtime::Ref<FlxTypedGroup> group;
  bool directAlpha = false;
  bool _skipTransformChildren = false;

 protected:
  FlxSprite* spriteAt(size_t index) const;

 private:
  bool isMember(const FlxSprite* sprite) const;
  void clipRectTransform(FlxSprite* sprite, const math::FlxRect* rect) const;
  // Callbacks of the four points that members copy.
  void offsetChanged();
  void originChanged();
  void scaleChanged();
  void scrollFactorChanged();
};

// The sprite group whose members are plain sprites.
using FlxSpriteGroup = FlxTypedSpriteGroup;

}  // namespace flixel::group
