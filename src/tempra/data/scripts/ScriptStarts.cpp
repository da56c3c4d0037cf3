/*
 * Two independent limits are kept in process-wide state: a count of running hosts, and a list of
 * the names of scripts that are starting. A host takes a place before it runs and gives it back on
 * release, while a start marks its name for as long as its object lives. The check for a song
 * reads that list together with the song's own scripts, so it must be made before the new start is
 * marked, or the script would refuse itself.
 */
#include "tempra/data/scripts/ScriptStarts.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "runtime/Array.h"
#include "tempra/states/PlayState.h"

namespace tempra::data::scripts {

namespace {

std::vector<std::string>& startingNames() {
  static std::vector<std::string> names;
  return names;
}

// The song that was told it reached the bound, so that it is told once.
runtime::WeakRef<states::PlayState>& limitToldFor() {
  static runtime::WeakRef<states::PlayState> song;
  return song;
}

size_t running = 0;
bool refusalTold = false;

}  // namespace

bool RunningScript::take(const std::string& name, std::string& why, bool& tell) {
  tell = false;
  // A host that holds a place already succeeds without being counted twice.
  if (held_) return true;
  if (running >= kMaxRunningScripts) {
    why = "At most " + std::to_string(kMaxRunningScripts) + " scripts run at once: \"" + name +
          "\" was not started";
    tell = !refusalTold;
    refusalTold = true;
    return false;
  }
  ++running;
  held_ = true;
  return true;
}

void RunningScript::release() {
  if (!held_) return;
  held_ = false;
  --running;
  refusalTold = false;
}

size_t RunningScript::count() { return running; }

ScriptStart::ScriptStart(std::string name) : name_(std::move(name)) { startingNames().push_back(name_); }

ScriptStart::~ScriptStart() {
  // Searching backwards, base() lands one past the match, hence the - 1. With "a", "b", "a" and
  // "a" ending, base() is index 3 and index 2 is erased, so the outer "a" stays marked. The
  // constructor pushed the name, so there is a match.
  auto& names = startingNames();
  // The innermost start of that name is the one ending.
  names.erase(std::find(names.rbegin(), names.rend(), name_).base() - 1);
}

bool ScriptStart::starting(const std::string& name) {
  const auto& names = startingNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

size_t ScriptStart::count() { return startingNames().size(); }

bool mayStartScript(states::PlayState& game, const std::string& name,
                    const std::function<void(const std::string&)>& tell) {
  // Even as a duplicate: a script that adds itself as it starts would
  // start without end.
  if (ScriptStart::starting(name)) {
    tell("The script \"" + name + "\" is still starting and is not started again");
    return false;
  }
  // Scripts still starting are in no list yet, so nested starts would slip past the bound if they
  // were not added. With 198 listed and 2 starting, held is 200 and the next is refused.
  const size_t held = (game.funkyScripts ? game.funkyScripts->items.size() : 0) + ScriptStart::count();
  if (held < kMaxScriptsPerSong) return true;
  if (limitToldFor().get() != &game) {
    limitToldFor() = runtime::WeakRef<states::PlayState>(&game);
    tell("A song runs at most " + std::to_string(kMaxScriptsPerSong) + " scripts: \"" + name +
         "\" was not started, nor will any script after it be");
  }
  return false;
}

}  // namespace tempra::data::scripts
