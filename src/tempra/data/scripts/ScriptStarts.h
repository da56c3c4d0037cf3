#pragma once
// Bounds on starting scripts from scripts, shared by both kinds of host: a
// script that starts itself (or one that starts it) as it starts would
// start without end, and a song holds at most a fixed number of scripts.

#include <cstddef>
#include <functional>
#include <string>

#include "runtime/ScriptBudget.h"

namespace tempra::states {
class PlayState;
}

namespace tempra::data::scripts {

// Far more than any mod starts, few enough that a script adding scripts
// without end is stopped before the game freezes.
constexpr size_t kMaxScriptsPerSong = 200;

// Script hosts running at once, however they were started: a song's
// lists, or a script making hosts of its own. A song's own bound, with room
// for the hosts of its stage, characters and notes and of the menus, so a
// script making hosts without end is refused long before their memory
// adds up to gigabytes.
constexpr size_t kMaxRunningScripts = 300;

// A host's place among the running ones: taken as it starts, given back
// when it stops or goes.
class RunningScript {
 public:
  RunningScript() = default;
  ~RunningScript() { release(); }
  RunningScript(const RunningScript&) = delete;
  RunningScript& operator=(const RunningScript&) = delete;

  // False past the bound, with the reason in `why`; `tell` is set for the
  // first refusal after a place was last free, so a script making hosts in
  // a loop is told once, not once a host.
  bool take(const std::string& name, std::string& why, bool& tell);
  void release();
  static size_t count();

 private:
  bool held_ = false;
};

// Marks a script as starting while it lives: from its file's first line
// through its "onCreate", when no list of the song shows it yet. Its calls
// are load calls, within the song's load bounds.
class ScriptStart {
 public:
  explicit ScriptStart(std::string name);
  ~ScriptStart();
  ScriptStart(const ScriptStart&) = delete;
  ScriptStart& operator=(const ScriptStart&) = delete;

  // Whether a script of this name is starting now.
  static bool starting(const std::string& name);
  // How many scripts are starting now, nested in one another.
  static size_t count();

 private:
  std::string name_;
  runtime::ScriptBudget::Loading loading_;
};

// Whether a script may start the script `name` in `game` now. A refusal is
// told through `tell`: every start of a script that is starting, and the
// song's bound once a song.
bool mayStartScript(states::PlayState& game, const std::string& name,
                    const std::function<void(const std::string&)>& tell);

}  // namespace tempra::data::scripts
