#pragma once
// Packs bitmaps into one bitmap that grows at run time, so that many small
// images draw from a single texture. Free and used space is a tree of
// nodes; a new image takes the smallest free leaf that holds it (plus the
// border gap to its right and below), and when none does the atlas grows
// to the right or downwards, whichever gives the smaller area, within its
// maximum size. Placed images never move.
//
// A destroyed atlas (also one destroyed before a state change because its
// graphic was unused) answers every call with null, false or 0.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "flixel/math/FlxPoint.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "runtime/Dynamic.h"
#include "runtime/Function.h"
#include "runtime/Object.h"

namespace platform::display {
class BitmapData;
}
namespace flixel {
class FlxState;
}
namespace flixel::math {
class FlxRect;
}
namespace flixel::graphics {
class FlxGraphic;
}
namespace flixel::graphics::frames {
class FlxAtlasFrames;
class FlxFramesCollection;
class FlxTileFrames;
}  // namespace flixel::graphics::frames

namespace flixel::graphics::atlas {

class FlxNode;

class FlxAtlas : public runtime::Object {
  RUNTIME_OBJECT(FlxAtlas)
 public:
  using BitmapData = platform::display::BitmapData;
  using NodeMap = std::map<std::string, runtime::Ref<FlxNode>>;

  // An image waiting in the queue of a batch insertion.
  struct QueueEntry {
    runtime::Ref<BitmapData> bmd;
    std::string keyStr;
  };

  FlxAtlas();
  ~FlxAtlas() override;
  void construct(std::string name, bool powerOfTwo = false, int border = 1, bool rotate = false,
                 math::FlxPoint minSize = {}, math::FlxPoint maxSize = {});

  runtime::Ref<FlxNode> root;
  std::string name;
  // Null once destroyed.
  std::optional<NodeMap> nodes;
  runtime::Ref<BitmapData> bitmapData;
  bool persist = false;
  int border = 1;
  int minWidth = 128;
  int minHeight = 128;
  int maxWidth = 1024;
  int maxHeight = 1024;
  bool allowRotation = false;
  bool powerOfTwo = false;
  runtime::Ref<FlxGraphic> _graphic;
  std::optional<std::vector<QueueEntry>> _tempStorage;

  static platform::geom::Point point;
  static platform::geom::Matrix matrix;
  static math::FlxPoint& defaultMinSize();
  static math::FlxPoint& defaultMaxSize();

  runtime::Ref<FlxNode> addNode(const runtime::Dynamic& source, std::optional<std::string> key = {});
  runtime::Ref<frames::FlxTileFrames> addNodeWithSpacesAndBorders(
      const runtime::Dynamic& source, std::optional<std::string> key, math::FlxPoint tileSize,
      math::FlxPoint tileSpacing = {}, math::FlxPoint tileBorder = {}, math::FlxRect* region = nullptr);
  // Null, with nothing queued, when the lists differ in length.
  runtime::Ref<FlxAtlas> addNodes(const std::vector<runtime::Ref<BitmapData>>& bitmaps,
                                  const std::vector<std::string>& keys);
  runtime::Ref<FlxAtlas> createQueue();
  runtime::Ref<FlxAtlas> addToQueue(runtime::Ref<BitmapData> data, const std::string& key);
  runtime::Ref<FlxAtlas> generateFromQueue();

  runtime::Ref<FlxNode> getNode(const std::string& key) const;
  bool hasNodeWithName(const std::string& key) const;
  runtime::Ref<frames::FlxAtlasFrames> getAtlasFrames();
  // Keeps frames cut from the atlas for as long as the atlas lives, so that
  // they follow its growth.
  void keepCut(frames::FlxFramesCollection* collection);
  std::string getLibGdxData() const;
  static int getNextPowerOfTwo(double number);

  void clear();
  void destroy();
  bool get_isDestroyed() const { return !root; }

  runtime::Ref<FlxGraphic> get_graphic();
  runtime::Ref<BitmapData> get_bitmapData() const { return bitmapData; }
  runtime::Ref<BitmapData> set_bitmapData(runtime::Ref<BitmapData> value);
  bool get_persist() const { return persist; }
  bool set_persist(bool value);
  int get_minWidth() const { return minWidth; }
  int get_minHeight() const { return minHeight; }
  int get_maxWidth() const { return maxWidth; }
  int get_maxHeight() const { return maxHeight; }
  bool get_powerOfTwo() const { return powerOfTwo; }
  int get_width() const;
  int set_width(int value);
  int get_height() const;
  int set_height(int value);
  int set_minWidth(int value);
  int set_minHeight(int value);
  int set_maxWidth(int value);
  int set_maxHeight(int value);
  bool set_powerOfTwo(bool value);

  // The packing steps, public for the tests that check them.
  static int bitmapSorter(const QueueEntry& a, const QueueEntry& b, bool allowRotation);
  runtime::Ref<FlxNode> findNodeToInsert(int insertWidth, int insertHeight) const;
  bool needToDivideHorizontally(const FlxNode& node, int width, int height) const;
  runtime::Ref<FlxNode> divideNode(const runtime::Ref<FlxNode>& node, int insertWidth, int insertHeight,
                                   bool divideHorizontally, const runtime::Ref<BitmapData>& bitmap = nullptr,
                                   const std::optional<std::string>& key = {}, bool rotated = false);
  void onClear(FlxState* state);

 private:
  void addFromAtlasObjects(std::vector<QueueEntry>& entries);
  runtime::Ref<FlxNode> insertFirstNodeInRoot(const runtime::Ref<BitmapData>& bitmap, const std::string& key);
  runtime::Ref<FlxNode> tryInsert(const runtime::Ref<BitmapData>& bitmap, const std::string& key);
  runtime::Ref<FlxNode> expand(const runtime::Ref<BitmapData>& bitmap, const std::string& key);
  void expandRoot(int newWidth, int newHeight, bool divideHorizontally, bool decideHowToDivide = false);
  void wrapRoot();
  void expandBitmapData();
  void initRoot();
  void deleteSubtree(runtime::Ref<FlxNode> node);
  void addNodeToAtlasFrames(const FlxNode* node);
  runtime::Ref<FlxNode> makeNode(int x, int y, int width, int height, bool filled = false,
                                 const std::string& key = {}, bool rotated = false);
  int roundSize(int value) const { return powerOfTwo ? getNextPowerOfTwo(value) : value; }

  runtime::Ref<runtime::Function> clearListener_;
  // The atlas's frames and those its nodes handed out.
  std::vector<runtime::Ref<frames::FlxFramesCollection>> cut_;
};

}  // namespace flixel::graphics::atlas
