/*
 * Carries notes along a line of points, one list per lane, and mixes the result with the note's
 * own position by the player's value. construct asks getMoveSpeed and getPath, which a subclass
 * may override, and addLane turns each lane into records of running distance. For a note, trackOf
 * finds the lane's records, segmentsOf supplies their numbers from a cache, and along turns
 * timeDiff into a distance and interpolates. Scripts can reach the records through pathData, so
 * the cache is checked at each trackOf. The result of along sits in the shared out_ until the next
 * call.
 */
#include "tempra/modchart/modifiers/PathModifier.h"

#include "math/Vector3.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/ExactCast.h"
#include "runtime/Reflect.h"
#include "tempra/modchart/BatchPlacing.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/modchart/modifiers/ModifierSupport.h"
#include "tempra/objects/Note.h"

namespace tempra::modchart::modifiers {

using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;

namespace {

const Symbol kStart("start"), kPosition("position"), kEnd("end"), kDist("dist");

double number(const Dynamic& record, Symbol name) { return numberIn(record, name); }

const ::math::Vector3* point(const Dynamic& record) {
  return runtime::exactOrDynamicCast<::math::Vector3>(fieldOf(record, kPosition).asObject());
}

// a + (b − a) · t into `out`.
void blend(const ::math::Vector3& a, const ::math::Vector3& b, double t, ::math::Vector3& out) {
  // The three results are worked out before setTo runs, so out may be a or b; along relies on this
  // for its second blend.
  out.setTo(t * b.x + (1 - t) * a.x, t * b.y + (1 - t) * a.y, t * b.z + (1 - t) * a.z);
}

}  // namespace

PathModifier::PathModifier() = default;
PathModifier::~PathModifier() = default;

void PathModifier::construct(ModManager* manager, Modifier* owner) {
  // The arrays must exist before addLane pushes to them.
  totalDists = runtime::makeArray();
  pathData = runtime::makeArray();
  out_ = runtime::make<::math::Vector3>();
  NoteModifier::construct(manager, owner);
  // These virtual calls reach a subclass's overrides because they are made here and not in the C++
  // constructor.
  moveSpeed = getMoveSpeed();
  const Ref<runtime::Array> path = getPath();
  for (const Dynamic& lane : path->items)
    if (const runtime::Array* points = lane.asArray()) addLane(*points);
}

// Each segment is measured from its point to the previous record's moved
// position, as the records have always been laid out.
void PathModifier::addLane(const runtime::Array& points) {
  const double shift = -objects::Note::swagWidth * 0.5;
  auto records = runtime::makeArray();
  double total = 0;
  for (const Dynamic& item : points.items) {
    const auto* p = item.as<::math::Vector3>();
    // Items that are not vectors are left out, and the points on either side become neighbours.
    if (!p) continue;
    if (records->get_length() > 0) {
      runtime::Anon* last = records->items.back().as<runtime::Anon>();
      total += ::math::Vector3::distance(*p, *point(Dynamic(last)));
      last->set(kEnd, Dynamic(total));
      // dist is the negative of the segment's length: a start of 100 and a new total of 250 give
      // -150. along divides by it.
      last->set(kDist, Dynamic(number(Dynamic(last), kStart) - total));
    }
    // A new vector, so the points returned by getPath keep their values.
    auto moved = runtime::make<::math::Vector3>(p->x + shift, p->y + shift, p->z);
    // The end and dist of 0 are filled in when another point follows; the last record keeps them.
    records->push(Dynamic(runtime::makeAnon({{kStart, Dynamic(total)},
                                             {kPosition, Dynamic(moved)},
                                             {kEnd, Dynamic(0.0)},
                                             {kDist, Dynamic(0.0)}})));
  }
  // Pushed even for a lane without points, so that both arrays keep the same lane index.
  totalDists->push(Dynamic(total));
  pathData->push(Dynamic(records));
}

const std::string& PathModifier::getName() const {
  static const std::string name = "basePath";
  return name;
}

PathModifier::Track PathModifier::trackOf(int32_t data) {
  const runtime::Array* records = pathData && data >= 0 && data < pathData->get_length()
                                      ? pathData->items[size_t(data)].asArray()
                                      : nullptr;
  // An empty track has null records, which tells the callers to leave the note where it is.
  if (!records || records->get_length() == 0) return {};
  const bool measured = totalDists && data < totalDists->get_length();
  const Dynamic total = measured ? totalDists->items[size_t(data)] : Dynamic();
  // Another lane's numbers read later may move this lane's entry, but not
  // the segments it holds.
  const std::vector<Segment>& segments = segmentsOf(*records, data);
  // Without a numeric total the length is 0, so for any finite timeDiff and nonzero moveSpeed the
  // note is drawn to the first point.
  return {records, total.isNumber() ? total.asFloat() : 0, segments, lanes_[size_t(data)].inOrder};
}

::math::Vector3* PathModifier::getPos(double, double, double timeDiff, double, ::math::Vector3* pos,
                                      int32_t data, int32_t player, flixel::FlxSprite*) {
  const double v = getValue(player);
  if (v == 0) return pos;
  const Track track = trackOf(data);
  return track.records ? along(v, track, timeDiff, *pos) : pos;
}

inline ::math::Vector3* PathModifier::along(double v, const Track& track, double timeDiff,
                                            const ::math::Vector3& pos) {
  // With a moveSpeed of 1850 and a total of 4000, a timeDiff of 925 gives a progress of 2000.
  const double progress = timeDiff / moveSpeed * track.total;
  // Starting from the note's own position means that a progress past the end of the path leaves
  // the note unmoved.
  out_->copyFrom(pos);
  const std::span<const Segment> segments = track.segments;
  if (progress <= 0) {
    if (const auto* first = segments.front().position.get()) blend(pos, *first, v, *out_);
    return out_.get();
  }
  auto follow = [&](size_t i) {
    const Segment& here = segments[i];
    if (!(progress > here.start && progress < here.end)) return;
    // Both callers pass an index below the last segment, so i + 1 is in range.
    const auto *from = here.position.get(), *to = segments[i + 1].position.get();
    if (!from || !to) return;
    // Both differences are negative, so the ratio lies between 0 and 1: start 100, progress 175
    // and dist -150 give 0.5.
    blend(*from, *to, (here.start - progress) / here.dist, *out_);
    blend(pos, *out_, v, *out_);
  };
  // In an ordered list at most one segment can hold the progress, so a search is enough. Otherwise
  // every segment is tried, and the last one that matches decides the result.
  if (track.inOrder) {
    if (const Segment* here = segmentAt(segments, progress)) follow(size_t(here - segments.data()));
    return out_.get();
  }
  for (size_t i = 0; i + 1 < segments.size(); ++i) follow(i);
  return out_.get();
}

const PathModifier::Segment* PathModifier::segmentAt(std::span<const Segment> segments, double progress) {
  if (segments.size() < 2) return nullptr;
  // The last segment before the final point that starts before `progress`;
  // those before it end at or before its start.
  size_t low = 0, high = segments.size() - 1;
  // For starts 0, 100, 250, 400 and a progress of 175, low ends at 2 and the segment starting at
  // 100 is returned. The caller still checks that the progress lies before its end.
  while (low < high) {
    const size_t middle = (low + high) / 2;
    if (segments[middle].start < progress) low = middle + 1;
    else high = middle;
  }
  return low == 0 ? nullptr : &segments[low - 1];
}

// The numbers of a lane's records, read again whenever the lane's list is
// another, or the manager has had a call or begun a frame since.
const std::vector<PathModifier::Segment>& PathModifier::segmentsOf(const runtime::Array& records, int32_t lane) {
  if (lanes_.size() <= size_t(lane)) lanes_.resize(size_t(lane) + 1);
  Lane& cache = lanes_[size_t(lane)];
  const ModManager* manager = modMgr.get();
  const uint64_t epoch = manager ? manager->epoch() : 0;
  // Without a manager there is no epoch to compare, so the numbers are read every time. The size
  // test catches records added or removed within one epoch.
  if (manager && cache.records == &records && cache.segments.size() == records.items.size() &&
      cache.epoch == epoch)
    return cache.segments;
  cache.records = &records;
  cache.epoch = epoch;
  cache.segments.resize(records.items.size());
  for (size_t i = 0; i < records.items.size(); ++i) {
    const Dynamic& record = records.items[i];
    Segment& segment = cache.segments[i];
    segment.start = number(record, kStart);
    segment.end = number(record, kEnd);
    segment.dist = number(record, kDist);
    // The reference shares the record's vector, so coordinates changed in place are seen even
    // while the cached numbers stand.
    segment.position = runtime::Ref<::math::Vector3>(const_cast<::math::Vector3*>(point(record)));
  }
  cache.inOrder = true;
  // The loop stops before the last record, whose end of 0 would otherwise fail the test.
  for (size_t i = 0; i + 1 < cache.segments.size(); ++i) {
    const Segment &here = cache.segments[i], &next = cache.segments[i + 1];
    // Comparisons with NaN fail too, so such a list is walked whole.
    if (!(here.start <= next.start && here.end <= next.start)) cache.inOrder = false;
  }
  return cache.segments;
}

RUNTIME_REGISTER() {
  using P = PathModifier;
  const Dynamic none;
  runtime::ClassBuilder<P>("tempra.modchart.modifiers.PathModifier", "tempra.modchart.NoteModifier")
      .constructor<ModManager*, Modifier*>({none, none})
      .field("moveSpeed", &P::moveSpeed)
      .field("totalDists", &P::totalDists)
      .field("pathData", &P::pathData)
      .method("getMoveSpeed", &P::getMoveSpeed)
      .method("getPath", &P::getPath);
}

void PathModifier::placeEach(const Batch& batch) {
  // The value and each lane's records are read once for the batch.
  const double v = getValue(batch.player);
  if (v == 0) return;
  PerLane<Track> tracks;
  forEachActive(batch, [&](Placing& p) {
    const Track& track = tracks.of(p.data, [this](int32_t lane) { return trackOf(lane); });
    if (!track.records) return;
    // along returns out_, which the next note overwrites, so the result is copied into this note
    // at once.
    const ::math::Vector3* moved = along(v, track, p.timeDiff, *p.pos);
    p.pos->copyFrom(*moved);
  });
}

}  // namespace tempra::modchart::modifiers
