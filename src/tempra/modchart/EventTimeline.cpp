/*
 * Files modchart events in step order and runs the ones that are due. `addEvent` puts a ModEvent
 * in the list under its modifier's name and any other event in the shared `events` list. `update`
 * then walks the named lists in map order and the shared list last, so value changes run before
 * callbacks on the same frame. Each walk runs events from the front until one is not yet due, then
 * removes the finished ones. `construct` has to come first, because `addMod` and `addEvent` use
 * the map it makes.
 */
#include "tempra/modchart/EventTimeline.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"
#include "runtime/ScriptBudget.h"
#include "runtime/Trace.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/modchart/NamedMap.h"
#include "tempra/modchart/events/BaseEvent.h"
#include "tempra/modchart/events/ModEvent.h"

namespace tempra::modchart {

using events::BaseEvent;
using runtime::Array;
using runtime::Dynamic;

namespace {

// Events less than a whole step apart compare equal.
bool before(const BaseEvent& a, const BaseEvent& b) { return std::trunc(a.executionStep - b.executionStep) < 0; }

// Searches from the back and stops at the first entry that is not a whole step or more later. With
// entries at steps 4 and 8, an event at 7 goes between them, while one at 7.5 goes after the 8,
// since the difference of -0.5 truncates to zero.
void file(Array& list, BaseEvent* event) {
  for (const Dynamic& item : list.items)
    if (item.asObject() == event) return;
  size_t at = list.items.size();
  while (at > 0) {
    const BaseEvent* other = list.items[at - 1].as<BaseEvent>();
    if (!other || !before(*event, *other)) break;
    --at;
  }
  list.items.insert(list.items.begin() + std::ptrdiff_t(at), Dynamic(static_cast<runtime::Object*>(event)));
}

void report(const BaseEvent& event, const char* what) {
  const std::string text = "A modchart event at step " + runtime::num::formatFloat(event.executionStep) +
                           " failed: " + what;
  if (flixel::FlxG::log) flixel::FlxG::log->error(Dynamic(text));
  else runtime::Trace::trace(Dynamic(text));
}

// An event that throws is marked finished, so the walk drops it instead of running it again every
// frame, and the events after it still run.
void runGuarded(BaseEvent& event, double curStep) {
  try {
    runtime::ScriptBudget::Scope budget;
    event.run(curStep);
  } catch (const std::exception& e) {
    event.finished = true;
    report(event, e.what());
  }
}

}  // namespace

EventTimeline::EventTimeline() = default;
EventTimeline::~EventTimeline() = default;

void EventTimeline::construct() {
  modEvents = runtime::make<NamedMap>();
  events = runtime::makeArray();
}

void EventTimeline::addMod(const std::string& modName) {
  modEvents->set(Dynamic(modName), Dynamic(runtime::makeArray()));
}

void EventTimeline::addEvent(BaseEvent* event) {
  if (!event) throw runtime::Error("EventTimeline.addEvent: an event is needed, not null");
  if (auto* change = dynamic_cast<events::ModEvent*>(event)) {
    Array* list = modEvents->findAs<Array>(change->modName);
    if (!list) {
      addMod(change->modName);
      list = modEvents->findAs<Array>(change->modName);
    }
    file(*list, event);
    return;
  }
  if (!events) events = runtime::makeArray();
  file(*events, event);
}

void EventTimeline::walk(Array& schedule, double curStep, std::vector<Dynamic>& done) {
  done.clear();
  for (size_t i = 0; i < schedule.items.size(); ++i) {
    // A copy, not a reference into the list: a callback that queues an event may make the vector
    // reallocate during the run.
    const Dynamic entry = schedule.items[i];
    BaseEvent* event = entry.as<BaseEvent>();
    if (!event) continue;
    if (event->finished) {
      done.push_back(entry);
      continue;
    }
    if (event->ignoreExecution) continue;
    // Written as a negation so that a NaN step also ends the walk rather than running everything.
    if (!(curStep >= event->executionStep)) break;
    runGuarded(*event, curStep);
    if (event->finished) done.push_back(entry);
  }
  for (const Dynamic& finished : done) {
    // Looked up again by identity, because callbacks may have shifted the positions since the
    // event was noted.
    auto it = std::find_if(schedule.items.begin(), schedule.items.end(),
                           [&](const Dynamic& item) { return item.asObject() == finished.asObject(); });
    if (it != schedule.items.end()) schedule.items.erase(it);
  }
  done.clear();
}

// `names` and `schedules` run in parallel by index. The list pointers own nothing; they hold only
// while the map's stamp stays the same.
void EventTimeline::learn(const NamedMap& map) {
  known_.map = &map;
  known_.stamp = map.stamp();
  known_.names.assign(map.order().begin(), map.order().end());
  known_.schedules.clear();
  for (const Dynamic& name : known_.names) known_.schedules.push_back(map.findAs<Array>(name.stringRef()));
}

void EventTimeline::update(double curStep) {
  std::vector<Dynamic> ownNames, ownDone;
  // A nested call must leave `done_` and `known_` alone, as the outer walk is still reading them.
  const bool nested = depth_ > 0;
  std::vector<Dynamic>& done = nested ? ownDone : done_;
  ++depth_;
  // The destructor lowers the depth even if an exception leaves the function; otherwise later
  // updates would all count as nested.
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{depth_};

  if (const runtime::Ref<NamedMap> map = modEvents) {
    // The names as they stand now: what runs may register modifiers.
    const std::vector<Dynamic>* names = &ownNames;
    const std::vector<Array*>* found = nullptr;
    if (nested) {
      ownNames.assign(map->order().begin(), map->order().end());
    } else {
      if (known_.map != map.get() || known_.stamp != map->stamp()) learn(*map);
      names = &known_.names;
      found = &known_.schedules;
    }
    const uint64_t stamp = map->stamp();
    for (size_t i = 0; i < names->size(); ++i) {
      // The lists found stand until something changes the map.
      Array* list = found && map->stamp() == stamp ? (*found)[i] : map->findAs<Array>((*names)[i].stringRef());
      // Keeps the list alive while it is walked, even if a callback calls `addMod` for the same
      // name and replaces it in the map.
      const runtime::Ref<Array> schedule(list);
      if (schedule) walk(*schedule, curStep, done);
    }
  }
  if (const runtime::Ref<Array> callbacks = events) walk(*callbacks, curStep, done);
}

RUNTIME_REGISTER() {
  using T = EventTimeline;
  runtime::ClassBuilder<T>("tempra.modchart.EventTimeline")
      .constructor<>()
      .getter("modEvents", &T::get_modEvents)
      .getter("events", &T::get_events)
      .method("addMod", &T::addMod)
      .method("addEvent", &T::addEvent)
      .method("update", &T::update);
}

}  // namespace tempra::modchart
