#pragma once
// Moves notes along a fixed path of points per lane instead of their
// straight scroll: the closer a note is to its hit time, the closer it is
// to the start of its lane's path; the value blends between the incoming
// position and the path. Subclasses give the path and the time a note takes
// to travel it; both are read once, at construction.
//
// Each lane's records ("start", "position", "end", "dist") are plain
// objects scripts may read and replace; placement reads what they hold at
// the start of each frame and after each call to the manager (a lane's list
// put in place of another is read at once).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "runtime/Array.h"
#include "tempra/modchart/NoteModifier.h"

namespace tempra::modchart::modifiers {

class PathModifier : public NoteModifier {
  RUNTIME_OBJECT(PathModifier)
 public:
  uint8_t hooks() const override { return hooksOf<PathModifier>(); }
  bool placesInBatch() const override { return isExactly<PathModifier>(); }
  void placeEach(const Batch& batch) override;
  PathModifier();
  ~PathModifier() override;
  void construct(ModManager* modMgr = nullptr, Modifier* parent = nullptr);

  const std::string& getName() const override;
  std::vector<std::string> getSubmods() const override { return {}; }
  // A lane without a path keeps its incoming position.
  ::math::Vector3* getPos(double time, double visualDiff, double timeDiff, double beat, ::math::Vector3* pos,
                          int32_t data, int32_t player, flixel::FlxSprite* obj) override;
  virtual int32_t getMoveSpeed() const { return 5000; }
  // One list of `Vector3` points per lane.
  virtual runtime::Ref<runtime::Array> getPath() const { return runtime::makeArray(); }

  // The time in milliseconds over which a note travels the whole path.
  double moveSpeed = 0;
  // Per lane, the path's accumulated length in pixels.
  runtime::Ref<runtime::Array> totalDists;
  // Per lane, one record per path point.
  runtime::Ref<runtime::Array> pathData;

 private:
  void addLane(const runtime::Array& points);
  struct Segment {
    double start = 0, end = 0, dist = 0;
    runtime::Ref<::math::Vector3> position;
  };
  struct Lane {
    const runtime::Array* records = nullptr;
    uint64_t epoch = 0;
    std::vector<Segment> segments;
    // Each segment starts where the one before it ends or later (as the
    // records are laid out, unless a script has moved them): a point on the
    // path falls in one segment at most, found by halving.
    bool inOrder = false;
  };
  // A lane's records, the length of its path and the numbers read of them;
  // no records for a lane without a path.
  struct Track {
    const runtime::Array* records = nullptr;
    double total = 0;
    std::span<const Segment> segments;
    bool inOrder = false;
  };
  Track trackOf(int32_t data);
  // A position on a lane with a path, at value `v`: into `out_`.
  ::math::Vector3* along(double v, const Track& track, double timeDiff, const ::math::Vector3& pos);
  // The segment a point on the lane's path falls in; null for none.
  static const Segment* segmentAt(std::span<const Segment> segments, double progress);
  const std::vector<Segment>& segmentsOf(const runtime::Array& records, int32_t lane);

  runtime::Ref<::math::Vector3> out_;
  std::vector<Lane> lanes_;
};

}  // namespace tempra::modchart::modifiers
