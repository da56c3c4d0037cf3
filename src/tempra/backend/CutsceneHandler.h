#pragma once
// A scripted cutscene inside the running gameplay state: it counts time
// from its start (not in its first update, nor while another state is
// current), calls events at their times, may start a music track that
// fades in, and at `endTime` calls the finish callbacks and takes its
// sprites and itself out of the gameplay state.
//
// Made only while a gameplay state runs; it adds itself to that state,
// which then holds it.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "flixel/FlxBasic.h"
#include "runtime/Array.h"
#include "runtime/Function.h"

namespace flixel {
class FlxSprite;
}

namespace tempra::backend {

class CutsceneHandler : public flixel::FlxBasic {
  RUNTIME_OBJECT(CutsceneHandler)
 public:
  using Event = std::pair<double, runtime::Ref<runtime::Function>>;

  // Raises an error when no gameplay state runs.
  void construct();
  void update(double elapsed) override;

  void push(flixel::FlxSprite* sprite);
  // Kept in time order; events of equal time run in the order added, the
  // start event (added first) before any other at 0.
  void timer(double time, runtime::Ref<runtime::Function> function);
  static int32_t sortByTime(const Event& a, const Event& b);

  std::vector<Event> timedEvents;
  // Required by the end; its absence there is an error.
  runtime::Ref<runtime::Function> finishCallback;
  runtime::Ref<runtime::Function> finishCallback2;
  runtime::Ref<runtime::Function> onStart;
  double endTime = 0;
  std::vector<runtime::Ref<flixel::FlxSprite>> objects;
  // A music asset's name; it plays from the start.
  std::optional<std::string> music;
  double cutsceneTime = 0;
  bool firstFrame = false;

 private:
  void start();
  void finish();
};

}  // namespace tempra::backend
