// Chart events: collected from the song's events file and the chart, vetoed,
// preloaded and moved earlier by their scripts, and fired when the song
// reaches them.

#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Anon.h"
#include "runtime/Error.h"
#include "runtime/StableSort.h"
#include "runtime/Std.h"
#include "runtime/Trace.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/Song.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/data/scripts/TempraScript.h"
#include "tempra/objects/Note.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/PlayStateRecord.h"
#include "tempra/states/SpeedEvent.h"

namespace tempra::states {

using data::scripts::Globals;
using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;

namespace {

void warn(const std::string& text) {
  if (flixel::FlxG::log) flixel::FlxG::log->warn(Dynamic(text));
}

using record::field;

// Null reads as an empty string, so event names and values can be passed on as strings without a
// null check at each use.
std::string text(const Dynamic& v) { return v.isNull() ? std::string() : v.toString(); }

// A chart value read as a number; null when it is not one.
std::optional<double> number(const std::string& value) {
  // NaN becomes nullopt, which lets the caller pick its own fallback: eventPushed takes songSpeed
  // for one event and 1 for another.
  const double v = runtime::Std::parseFloat(value);
  if (std::isnan(v)) return std::nullopt;
  return v;
}

}  // namespace

// Builds the record the other event methods read by field name. The note offset is added here, so
// strumTime is already shifted: chart time 1000 with an offset of 20 gives 1020. An event that is
// not an array gives empty strings instead of an error.
Dynamic PlayState::makeRecord(double time, const Dynamic& event) {
  runtime::Array* e = event.asArray();
  auto record = runtime::makeAnon();
  record->set(Symbol("strumTime"), Dynamic::rawFloat(time + data::ClientPrefs::noteOffset));
  record->set(Symbol("event"), Dynamic(e ? text(e->get(0)) : std::string()));
  record->set(Symbol("value1"), Dynamic(e ? text(e->get(1)) : std::string()));
  record->set(Symbol("value2"), Dynamic(e ? text(e->get(2)) : std::string()));
  return Dynamic(record);
}

// Collects the events file first and the chart second; both hold entries of a time and a list of
// events that share it. The result is in that order and is not sorted here, while checkEventNote
// needs the earliest record in front.
PlayState::ArrayRef PlayState::getEvents() {
  auto result = runtime::makeArray();
  size_t dropped = 0;
  auto collect = [&](const Dynamic& list) {
    runtime::Array* entries = list.asArray();
    if (!entries) return;
    for (const Dynamic& entry : entries->items) {
      runtime::Array* e = entry.asArray();
      if (!e) continue;
      const double time = e->get(0).asFloat();
      runtime::Array* events = e->get(1).asArray();
      if (!events) continue;
      for (const Dynamic& event : events->items) {
        // A NaN time would fail the wait test in checkEventNote and fire at once, and positive
        // infinity would block the records queued behind it. The count is per event, so a bad
        // entry with three events adds 3.
        if (!std::isfinite(time)) {
          ++dropped;
          continue;
        }
        Dynamic record = makeRecord(time, event);
        if (shouldPush(record)) result->items.push_back(record);
      }
    }
  };
  std::string songPath = field(SONG, "song").toString();
  // Song folders are lower case with hyphens, so "My Song" becomes "my-song". The cast to unsigned
  // char keeps tolower defined for bytes above 127.
  for (char& c : songPath) c = c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string key = "songs/" + songPath + "/events.json";
  if (ContentFiles::allowed(key)) {
    const std::string mod = Paths::modFolders(key);
    const std::string base = Paths::strip(Paths::getPath(key, std::string("TEXT")));
    // Charts packed with the game sit under "assets/songs/".
    const std::string packed = "assets/" + key;
    // This only decides whether an events file exists in one of the three places. The path that
    // matched is not handed on; loadFromJson finds the file from the two names.
    if ((!mod.empty() && ContentFiles::exists(mod)) || ContentFiles::exists(base) || ContentFiles::exists(packed)) {
      runtime::Trace::trace(Dynamic("events loaded"));
      // An error costs no more than the rest of the events file: records collected before it stay,
      // and the chart's own events are still read below.
      try {
        collect(field(data::Song::loadFromJson("events", songPath), "events"));
      } catch (const runtime::Error& e) {
        warn(std::string("The events file of \"") + songPath + "\" cannot be read: " + e.what());
      }
    }
  }
  collect(field(SONG, "events"));
  if (dropped) warn("Chart events with a time that is not a number were left out: " + std::to_string(dropped));
  return result;
}

// HScript receives the whole record and Lua the two values. A result other than Function_Continue
// vetoes the event; an event without a script is kept, because callEventScript answers
// Function_Continue for it.
bool PlayState::shouldPush(const Dynamic& record) {
  auto hs = runtime::makeArray({record});
  auto lua = runtime::makeArray({field(record, "value1"), field(record, "value2")});
  return callEventScript(field(record, "event").toString(), "shouldPush", hs.get(), lua.get()) ==
         Globals::Function_Continue;
}

// Takes the same arguments as shouldPush, but the result is dropped, so a script cannot veto the
// event here.
void PlayState::firstEventPush(const Dynamic& record) {
  auto hs = runtime::makeArray({record});
  auto lua = runtime::makeArray({field(record, "value1"), field(record, "value2")});
  callEventScript(field(record, "event").toString(), "firstPush", hs.get(), lua.get());
}

void PlayState::eventPushed(const Dynamic& record) {
  const std::string name = field(record, "event").toString();
  const std::string value1 = text(field(record, "value1"));
  const double time = field(record, "strumTime").asFloat();
  if (name == "Change Character") {
    addCharacterToList(text(field(record, "value2")), characterSlot(value1));
  } else if (name == "Constant SV" || name == "Mult SV") {
    double speed = 1;
    // With a songSpeed of 3, "Constant SV" with value 1.5 stores 3 / 1.5 = 2, while "Mult SV"
    // stores the 1.5 itself.
    const std::optional<double> v = number(value1);
    if (name == "Constant SV")
      // A divisor of 0 is as much "not a number" as text is.
      speed = v && *v != 0 ? songSpeed / *v : songSpeed;
    else
      speed = v ? *v : 1;
    // The sort comes before the lookup, and the new change is appended afterwards wherever its
    // time falls, so the list may be out of order again on return.
    runtime::stableSort(speedChanges->items, [](const Dynamic& a, const Dynamic& b) {
      return svSort(a.as<SpeedEvent>(), b.as<SpeedEvent>()) < 0;
    });
    Ref<SpeedEvent> last = getSV(time);
    speedChanges->items.emplace_back(
        runtime::make<SpeedEvent>(getTimeFromSV(time, last.get()), time, time, std::nullopt, speed));
  } else {
    auto hs = runtime::makeArray({record});
    auto lua = runtime::makeArray({field(record, "value1"), field(record, "value2")});
    callEventScript(name, "onPush", hs.get(), lua.get());
  }
  // Runs for built-in events too, whereas onPush above reaches just the names without a branch of
  // their own.
  auto args = runtime::makeArray({record});
  callOnScripts("onEventPush", args.get());
}

// Asks the general scripts, then the event's own script, then the built-in table. The first result
// other than Function_Continue wins and null counts as 0, so a hook that returns 100 for "Kill
// Henchmen" replaces the 280.
double PlayState::eventNoteEarlyTrigger(const Dynamic& record) {
  const std::string name = field(record, "event").toString();
  auto hook = runtime::makeArray({Dynamic(name), field(record, "value1"), field(record, "value2")});
  Dynamic r = callOnScripts("eventEarlyTrigger", hook.get());
  if (r != Globals::Function_Continue) return r.isNull() ? 0 : r.asFloat();
  auto hs = runtime::makeArray({record});
  auto lua = runtime::makeArray({field(record, "value1"), field(record, "value2")});
  r = callEventScript(name, "offsetStrumtime", hs.get(), lua.get());
  if (r != Globals::Function_Continue) return r.isNull() ? 0 : r.asFloat();
  if (name == "Kill Henchmen") return 280;
  return 0;
}

Dynamic PlayState::callEventScript(const std::string& scriptName, const std::string& func, runtime::Array* args,
                                   runtime::Array* luaArgs) {
  // For an event without a script, Function_Continue means "keep it" to shouldPush and "no answer"
  // to eventNoteEarlyTrigger.
  if (!eventScripts || !eventScripts->entries.count(scriptName)) return Globals::Function_Continue;
  const Dynamic script = eventScripts->entries[scriptName];
  auto* host = script.as<Script>();
  if (!luaArgs) luaArgs = args;
  return callScript(script, func, host && host->scriptType == "lua" ? luaArgs : args);
}

// Fires from the front until a record is not yet due, so the list must be sorted by time. At
// position 1000, records at 900 and 1000 fire and one at 1200 waits. The list pointer is tested
// again on each pass because an event may replace it.
void PlayState::checkEventNote() {
  while (eventNotes && !eventNotes->items.empty()) {
    const Dynamic first = eventNotes->items.front();
    if (data::Conductor::songPosition < field(first, "strumTime").asFloat()) return;
    triggerEventNote(field(first, "event").toString(), text(field(first, "value1")), text(field(first, "value2")));
    // The event may have changed the list; take out the record that fired.
    auto& items = eventNotes->items;
    // The comparison is by identity: if the event already took its own record out, the next one is
    // not dropped unfired.
    if (!items.empty() && items.front().asObject() == first.asObject()) items.erase(items.begin());
  }
}

// The cut lies 350 ms past the given time, so a time of 5000 removes notes whose strumTime is
// below 5350, first those not yet spawned and then those in play.
void PlayState::clearNotesBefore(double time) {
  auto remove = [&](objects::Note* note) {
    note->active = false;
    note->set_visible(false);
    note->ignoreNote = true;
    modchartObjects->remove(Dynamic("note" + std::to_string(note->ID)));
    note->kill();
  };
  auto& pending = unspawnNotes->items;
  // Walking backwards keeps the remaining indices valid after an erase.
  for (size_t i = pending.size(); i-- > 0;) {
    auto* note = pending[i].as<objects::Note>();
    if (!note || !(time > note->strumTime - 350)) continue;
    // The list may hold the last reference, and the note is still used after the erase.
    Ref<objects::Note> keep(note);
    remove(note);
    pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
    note->destroy();
  }
  if (!notes) return;
  for (size_t i = notes->members.size(); i-- > 0;) {
    auto* note = dynamic_cast<objects::Note*>(notes->members[i].get());
    if (!note || !(time > note->strumTime - 350)) continue;
    Ref<objects::Note> keep(note);
    remove(note);
    notes->remove(note, true);
    note->destroy();
  }
}

}  // namespace tempra::states
