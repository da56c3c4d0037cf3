#pragma once
// The schedule of a modchart: value events per modifier name and callback
// events, each list in step order, run when due by `update`.
//
// Events are filed by stable insertion: two events less than one step apart
// compare equal and keep the order they were added in (so the comparison is
// no strict weak order, and a general sort could not be used on it). Walks
// go by position over the live lists, and over a snapshot of the names, so
// callbacks may queue events or register modifiers while they run.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Array.h"
#include "runtime/Object.h"

namespace tempra::modchart {

class NamedMap;
namespace events {
class BaseEvent;
}

class EventTimeline : public runtime::Object {
  RUNTIME_OBJECT(EventTimeline)
 public:
  EventTimeline();
  ~EventTimeline() override;
  void construct();

  // A new empty list for the name, dropping the events queued under it.
  void addMod(const std::string& modName);
  // An event already filed is not filed again.
  void addEvent(events::BaseEvent* event);
  // Runs every due event and drops the finished ones. An event whose run
  // raises an error is logged and counts as finished.
  void update(double curStep);

  NamedMap* get_modEvents() const { return modEvents.get(); }
  runtime::Array* get_events() const { return events.get(); }

  // Modifier name to its list of ModEvents, in registration order.
  runtime::Ref<NamedMap> modEvents;
  runtime::Ref<runtime::Array> events;

 private:
  void walk(runtime::Array& schedule, double curStep, std::vector<runtime::Dynamic>& done);

  // The names of `modEvents` when an update last found them changed, and
  // the list under each: while the map keeps its stamp, an update walks
  // these without a look-up or a copy per name.
  struct Known {
    const NamedMap* map = nullptr;
    uint64_t stamp = 0;
    std::vector<runtime::Dynamic> names;
    std::vector<runtime::Array*> schedules;
  };
  void learn(const NamedMap& map);

  // Reused between updates so that a frame allocates nothing; a nested
  // update (a callback updating the timeline) uses lists of its own.
  Known known_;
  std::vector<runtime::Dynamic> done_;
  int depth_ = 0;
};

}  // namespace tempra::modchart
