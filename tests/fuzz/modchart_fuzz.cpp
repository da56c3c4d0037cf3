// Any bytes as a script driving the modifier manager by name: registrations
// (also under other names), values and percents for any player, sets, eases
// and callbacks queued at any step, the timeline run with steps going both
// ways, both modifier sets by class name, the band length of the visibility
// modifier and the helpers' counting loop, and placement of every receptor.
// Nothing may crash, every value read stays finite, and so does every placed
// position.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "byte_reader.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "math/Vector3.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Error.h"
#include "runtime/Function.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/states/PlayState.h"

namespace {

using runtime::Dynamic;
using runtime::Ref;

// name() picks from this table with the byte modulo its 58 entries, so byte 60 gives entry 2,
// "cross". Adding or removing an entry changes the modulus, and stored inputs then select other
// names.
const char* const kNames[] = {"reverse",  "split",       "cross",        "alternate",   "reverseScroll",
                              "centered", "unboundedReverse", "reverse1", "confusion",  "confusion2",
                              "note1Angle", "opponentSwap", "perspectiveDONTUSE", "flip", "invert",
                              "transformX", "transformZ", "transform1Y-a", "receptorScroll", "rotateX",
                              "rotateZ", "centerrotateY", "localrotateX", "localrotateZ", "nothing",
                              "drunk", "tipsy", "bumpy", "tipZ", "drunkPeriod", "bumpyPeriod", "tipsySpeed",
                              "beat", "boost", "brake", "wave", "xmod", "xmod1", "mini", "miniX", "mini1Y",
                              "squish", "stretch2", "noteScaleX", "receptorScaleY", "stealth", "hidden",
                              "hiddenOffset", "sudden", "blink", "randomVanish", "alpha1", "dark",
                              "stealthPastReceptors", "dontUseStealthGlow", "infinite", "noteSpawnTime",
                              "centerrotateZ"};
const char* const kClasses[] = {"FlipModifier",        "InvertModifier",    "TransformModifier",
                                "ReceptorScrollModifier", "RotateModifier", "LocalRotateModifier",
                                "ReverseModifier",     "ConfusionModifier", "PerspectiveModifier",
                                "OpponentModifier",    "DrunkModifier",     "BeatModifier",
                                "AccelModifier",       "XModifier",         "ScaleModifier",
                                "AlphaModifier",       "PathModifier",      "InfinitePathModifier"};
const char* const kStyles[] = {"linear", "quadIn", "elasticOut", "bounceInOut", "PI2", "nothing"};

// Aborts instead of throwing, because call() and count() catch runtime::Error and would swallow a
// failed check. It serves any condition, as count() shows, not just finiteness.
void check(bool finite) {
  if (!finite) std::abort();
}

// Holds the state of one input. The reader is kept by reference and must outlive the session, and
// manager stays null until the entry point assigns it, which has to happen before run().
struct Session {
  explicit Session(fuzzsupport::ByteReader& in) : in(in) {}

  // Bytes 0 to 229 choose a table entry. The other 26 values read free text from the input, so
  // names outside the table also reach the manager.
  std::string name() {
    const uint8_t b = in.byte();
    if (b < 230) return kNames[b % std::size(kNames)];
    return in.text(12);
  }
  // The offset part spans -4 to 3.96875, and a scale byte below 32, one in eight, multiplies it by
  // 100. An offset byte of 160 gives 1, or 100 when scaled.
  double value() { return (double(in.byte()) - 128) / 32 * (in.byte() < 32 ? 100 : 1); }
  double step() { return double(in.index()) * 0.5; }
  // The entry point builds at most three receptor lists, so players 3 to 5 have none of their own
  // among them.
  int player() { return in.index() % 6; }

  // Goes through reflection by method name, and a runtime::Error counts as an accepted answer that
  // turns into an empty Dynamic. The arguments are taken by value because Args is built from a
  // pointer and a length, so the vector has to live through the call.
  Dynamic call(const char* method, std::vector<Dynamic> args) {
    try {
      return runtime::Reflect::call(Dynamic(manager), runtime::Symbol(method), runtime::Args(args.data(), args.size()));
    } catch (const runtime::Error&) {
      return Dynamic();
    }
  }

  // Reads the class first, then a prefix for the rotating classes, then a name if one is needed.
  // With underItsName false the modifier is registered under whatever name() returns, which may be
  // one that belongs to another class.
  void registerOne(bool underItsName) {
    const std::string cls = std::string("tempra.modchart.modifiers.") + kClasses[in.byte() % std::size(kClasses)];
    std::vector<Dynamic> args = {Dynamic(manager)};
    // The substring matches both RotateModifier and LocalRotateModifier, and these get a prefix as
    // a second constructor argument.
    if (cls.find("Rotate") != std::string::npos) {
      const char* prefixes[] = {"", "center", "local"};
      args.push_back(Dynamic(prefixes[in.byte() % 3]));
    }
    Dynamic mod;
    try {
      mod = runtime::Type::createInstance(runtime::Type::resolveClass(cls), runtime::Args(args.data(), args.size()));
    } catch (const runtime::Error&) {
      // A constructor that raises an error registers nothing. The bytes read so far stay consumed,
      // and run() goes on with the next operation.
      return;
    }
    if (underItsName) call("quickRegister", {mod});
    else call("registerMod", {Dynamic(name()), mod});
  }

  // Static so that the entry point can set a class field before a Session exists.
  static void setStatic(const char* cls, const char* field, const Dynamic& value) {
    runtime::Reflect::setProperty(Dynamic(runtime::Type::resolveClass(cls)), runtime::Symbol(field), value);
  }

  // The helpers' counting loop with any bounds and interval.
  void count() {
    int seen = 0;
    auto each = runtime::makeFunction([&seen](runtime::Args) -> Dynamic { return Dynamic(++seen); }, 1);
    // The braces evaluate left to right, which fixes the order of the bytes. Both bounds lie in
    // -128 to 127 and the interval in -2 to 5, so zero and negative intervals occur too.
    const Dynamic args[] = {Dynamic(int(in.byte()) - 128), Dynamic(int(in.byte()) - 128),
                            Dynamic(int(in.byte() % 8) - 2), Dynamic(each)};
    try {
      runtime::Reflect::call(Dynamic(runtime::Type::resolveClass("tempra.modchart.Modcharts")),
                             runtime::Symbol("numericForInterval"), runtime::Args(args, 4));
    } catch (const runtime::Error&) {
    }
    // The widest range, -128 to 127 with both ends counted at interval 1, makes 256 calls, so a
    // higher count means the loop overran. The check also runs after an error, on the calls made
    // until then.
    check(seen <= 256);
  }

  // Calls the manager directly and not through call(), so a runtime::Error raised here is not
  // caught and ends the run as a failure.
  void place() {
    // Covers one player below zero and, as the end is inclusive, one past the last. With lanes at
    // 2 it visits -1, 0, 1 and 2; with lanes at -2 it visits nobody.
    for (int p = -1; p <= manager->lanes && p < 8; ++p) {
      runtime::Array* list = manager->receptorsOf(p);
      // A player without a list still gets one placement, at lane 0, while an empty list gets
      // none.
      const int count = list ? list->get_length() : 1;
      for (int lane = 0; lane < count; ++lane) {
        for (double distance : {0.0, 300.0, -150.0}) {
          Ref<math::Vector3> pos = manager->getPos(0, distance, distance / 0.45, 0, lane, p, sprite.get(), nullptr,
                                                   cache.get());
          manager->updateObject(0, sprite.get(), pos.get(), p);
          // Checked after updateObject(), which receives the same vector, so a change it makes to
          // the position is covered as well.
          check(std::isfinite(pos->x) && std::isfinite(pos->y) && std::isfinite(pos->z));
        }
      }
    }
  }

  // Each round takes one byte for the operation, then whatever that operation reads. The modulus
  // must match the number of cases, or a new case is never reached; changing it also changes the
  // meaning of stored inputs.
  void run() {
    while (in.more()) {
      switch (in.byte() % 17) {
        case 0: call("registerEssentialModifiers", {}); break;
        case 1: registerOne(true); break;
        case 2: registerOne(false); break;
        case 3: call("setValue", {Dynamic(name()), Dynamic::rawFloat(value()), Dynamic(player())}); break;
        case 4: call("setPercent", {Dynamic(name()), Dynamic::rawFloat(value() * 100), Dynamic(player())}); break;
        case 5: call("queueSet", {Dynamic::rawFloat(step()), Dynamic(name()), Dynamic::rawFloat(value()), Dynamic(player())}); break;
        case 6: {
          const double from = step();
          std::vector<Dynamic> args = {Dynamic::rawFloat(from), Dynamic::rawFloat(from + step()), Dynamic(name()),
                                       Dynamic::rawFloat(value()), Dynamic(kStyles[in.byte() % std::size(kStyles)]),
                                       Dynamic(player())};
          // The second value is optional, so the manager sees the ease both with six arguments and
          // with seven.
          if (in.byte() & 1) args.push_back(Dynamic::rawFloat(value()));
          call(in.byte() & 1 ? "queueEaseP" : "queueEase", args);
          break;
        }
        case 7: {
          const double at = step();
          // A callback that queues more and sometimes fails.
          auto callback = runtime::makeFunction(
              [this, at](runtime::Args) -> Dynamic {
                // The counter is shared by all callbacks of the session: the first 64 calls each
                // queue one more set, and the 65th and later ones throw. That bounds how far
                // callbacks can grow the queue.
                if (++calls > 64) throw runtime::Error("enough");
                manager->queueSet(at + 1, kNames[calls % std::size(kNames)], 0.5);
                return Dynamic();
              },
              2);
          if (in.byte() & 1) call("queueFuncOnce", {Dynamic::rawFloat(at), Dynamic(callback)});
          else call("queueFunc", {Dynamic::rawFloat(at), Dynamic::rawFloat(at + step()), Dynamic(callback)});
          break;
        }
        case 8: call("updateTimeline", {Dynamic::rawFloat(step())}); break;
        case 9: place(); break;
        // Gives -2 to 6, whatever number of receptor lists exists, so the two may disagree.
        case 10: manager->lanes = int(in.byte() % 9) - 2; break;
        case 11: {
          const Dynamic v = call(in.byte() & 1 ? "getValue" : "getPercent", {Dynamic(name()), Dynamic(player())});
          check(std::isfinite(v.asFloat()));
          break;
        }
        case 12: call("update", {Dynamic::rawFloat(0.016)}); break;
        case 13: call("getPos", {Dynamic(0), Dynamic(0), Dynamic(0), Dynamic(0), Dynamic(0), Dynamic(player()), Dynamic()}); break;
        case 14: call("registerDefaultModifiers", {}); break;
        case 15:
          // Takes -128 to 127, zero included. The field is static and outlives the input, which is
          // why the entry point sets it back to 120 each time.
          setStatic("tempra.modchart.modifiers.AlphaModifier", "fadeDistY", Dynamic(int(in.byte()) - 128));
          break;
        case 16: count(); break;
      }
    }
    // Places everything once more in the final state, so an input that never picked case 9 is
    // checked too.
    place();
  }

  fuzzsupport::ByteReader& in;
  Ref<tempra::modchart::ModManager> manager;
  Ref<flixel::FlxSprite> sprite = runtime::make<flixel::FlxSprite>();
  Ref<math::Vector3> cache = runtime::make<math::Vector3>();
  int calls = 0;
};

}  // namespace

// Screen size, song and fade distance are globals, so they are set anew for each input; otherwise
// a result could depend on the inputs before it and not be repeatable alone.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using tempra::states::PlayState;
  fuzzsupport::ByteReader in(data, size);
  flixel::FlxG::width = 1280;
  flixel::FlxG::height = 720;
  auto chart = runtime::makeAnon();
  chart->set(runtime::Symbol("keys"), Dynamic(int(in.byte() % 7)));
  chart->set(runtime::Symbol("bpm"), Dynamic(120));
  PlayState::SONG = Dynamic(chart);
  Session::setStatic("tempra.modchart.modifiers.AlphaModifier", "fadeDistY", Dynamic(120));
  Session session(in);
  session.manager = runtime::make<tempra::modchart::ModManager>();
  // This key count, 0 to 5, is read separately from the chart's "keys", 0 to 6, so a chart may
  // announce more or fewer lanes than there are receptors.
  const int fields = in.byte() % 4, keys = in.byte() % 6;
  for (int p = 0; p < fields; ++p) {
    auto list = runtime::makeArray();
    for (int i = 0; i < keys; ++i) list->push(Dynamic(runtime::make<flixel::FlxSprite>()));
    session.manager->receptors->push(Dynamic(list));
  }
  session.run();
  PlayState::SONG = Dynamic();
  return 0;
}
