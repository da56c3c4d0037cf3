#pragma once
// The modifier engine of one play of a song. It owns every registered
// modifier and submodifier with their values per player, keeps per player
// the list of modifiers in effect (sorted by order), places every note and
// receptor by passing its base position through that list, and owns the
// timeline through which scripts schedule value changes by song step.
//
// Placement allocates nothing: per player it keeps the modifiers its list
// names, found once and found again only when the list or the register of
// note modifiers has changed, and copies the last modifier's vector into
// the caller's. Lists are re-sorted only when a name enters one. The names
// are compared with those the modifiers were found from on the first
// placement after any call that can change a list (a `setValue` in the
// middle of a frame is seen by the next sprite placed) and on each frame's
// timeline update; in between only the list's length is, so a script that
// rewrites a list in place, without the manager, is followed from its next
// call to the manager or the next frame.
//
// A placement that comes out as no number (a modchart's NaN or infinity,
// or a value so large the sums overflow) would stop every tween of the
// sprite and blank the screen: such a part of a position, angle, scale,
// transparency or speed is put back to what it was before the modifiers,
// and the first modifier that made it so is named in one warning.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "runtime/Function.h"
#include "runtime/Object.h"
#include "tempra/modchart/Modifier.h"

namespace flixel {
class FlxSprite;
}
namespace math {
class Vector3;
}
namespace tempra::objects {
class Note;
class StrumNote;
}  // namespace tempra::objects
namespace tempra::states {
class PlayState;
}

namespace tempra::modchart {

class EventTimeline;
class Modifier;
class NamedMap;
namespace modifiers {
class RotateModifier;
}

// What the modifiers change on a sprite besides its position, taken before
// they run, so that a part they leave as no number can be put back.
struct SpriteLook {
  double angle, scaleX, scaleY, alpha, alphaMod, multSpeed, flash, daAlpha;
};

class ModManager : public runtime::Object {
  RUNTIME_OBJECT(ModManager)
 public:
  ModManager();
  ~ModManager() override;
  void construct(states::PlayState* state = nullptr);

  // Registration. A modifier whose own name differs from the one it is
  // registered under is warned about and never acts (its values are kept).
  void registerMod(const std::string& modName, Modifier* mod, bool registerSubmods = true);
  void quickRegister(Modifier* mod);
  void registerEssentialModifiers();
  // The rest of the game's modifiers, made by class name, then the plain,
  // "center" and "local" rotations and the spawn time; every speed starts
  // at 1.
  void registerDefaultModifiers();
  Modifier* get(const std::string& modName) const;

  // Values. An unknown name reads 0, and setting one is warned about once.
  double getValue(const std::string& modName, int32_t player) const;
  double getPercent(const std::string& modName, int32_t player) const { return getValue(modName, player) * 100; }
  // Player -1 sets every player up to `lanes`; players below -1 change
  // nothing; from `kPlayerLimit` on they are refused with a warning.
  void setValue(const std::string& modName, double value, int32_t player = -1);
  void setPercent(const std::string& modName, double percent, int32_t player = -1) {
    setValue(modName, percent / 100, player);
  }

  void updateTimeline(double curStep);
  void update(double elapsed);
  // The x of a lane before any modifier. While middle scroll is on, the
  // player's and the opponent's lanes sit where their field lays them out.
  double getBaseX(int32_t direction, int32_t player) const;
  // The base x of the standard layout, which no field moves.
  static double laneX(int32_t direction, int32_t player);
  // Written into `pos` (a new vector when null) and returned; an inactive
  // object gets `pos` back as it came. A player without a list is placed
  // at its base position.
  runtime::Ref<::math::Vector3> getPos(double time, double visualDiff, double timeDiff, double beat, int32_t data,
                                       int32_t player, flixel::FlxSprite* obj, runtime::Array* exclusions = nullptr,
                                       ::math::Vector3* pos = nullptr);
  void updateObject(double beat, flixel::FlxSprite* obj, ::math::Vector3* pos, int32_t player);
  // The lists are compared name by name at the next placement.
  void listsMayHaveChanged() { ++epoch_; }
  // Grows with every call after which what the modifiers read may differ.
  uint64_t epoch() const { return epoch_; }
  // `getPos` into `pos` for a note of its own lane, and the same followed by
  // `updateObject`: what a frame does for every note. While no modifier is in
  // effect for the lane, nothing can run between the two, so the lane's list
  // is asked for once and no reference is made to return.
  void positionNote(double visualDiff, double timeDiff, double beat, objects::Note& note,
                    ::math::Vector3& pos);
  void placeNote(double visualDiff, double timeDiff, double beat, objects::Note& note, ::math::Vector3& pos);
  // `placeNote` and `positionNote` for each of `notes` (its time and lane
  // taken from the note, each position into the item's `pos`): while every
  // modifier in effect for a player is the engine's own, each goes over all
  // of that player's notes at once, with one virtual call, and the notes
  // come out as they would one by one. Nothing may run between the notes
  // that could see the difference; `placesInBatch` says whether the lanes
  // would be taken that way now.
  void placeNotes(double beat, std::span<Placing> notes);
  void positionNotes(double beat, std::span<Placing> notes);
  bool placesInBatch(int32_t lanes);
  double getVisPos(double songPos = 0, double strumTime = 0, double songSpeed = 1) const;
  double getBaseVisPosD(double diff, double songSpeed = 1) const { return diff * 0.45 * songSpeed; }

  // The timeline. Nothing runs before the next `updateTimeline`.
  void queueSet(double step, const std::string& modName, double target, int32_t player = -1);
  void queueSetP(double step, const std::string& modName, double percent, int32_t player = -1) {
    queueSet(step, modName, percent * 0.01, player);
  }
  // A style that names no easing function of FlxEase eases linearly.
  void queueEase(double step, double endStep, const std::string& modName, double target,
                 const std::string& style = "linear", int32_t player = -1,
                 std::optional<double> startVal = std::nullopt);
  void queueEaseP(double step, double endStep, const std::string& modName, double percent,
                  const std::string& style = "linear", int32_t player = -1,
                  std::optional<double> startVal = std::nullopt);
  void queueFunc(double step, double endStep, runtime::Function* callback);
  void queueFuncOnce(double step, runtime::Function* callback);

  // The receptor list of a play field; null when there is none.
  runtime::Array* receptorsOf(int32_t player) const;
  // The names in effect for a player; null when the player has no list.
  runtime::Array* activeList(int32_t player) const;
  runtime::Ref<runtime::Array> get_receptors() const { return receptors; }
  runtime::Ref<runtime::Array> set_receptors(runtime::Ref<runtime::Array> table);
  runtime::Ref<runtime::Array> get_activeMods() const { return activeMods; }
  // Counted as a change, as the arrays' own are: placement keeps what it
  // found in the lists until one of them changes.
  runtime::Ref<runtime::Array> set_activeMods(runtime::Ref<runtime::Array> lists);
  states::PlayState* get_state() const;
  EventTimeline* get_timeline() const { return timeline.get(); }
  NamedMap* get_notemodRegister() const { return notemodRegister.get(); }
  NamedMap* get_miscmodRegister() const { return miscmodRegister.get(); }
  NamedMap* get_register() const { return registry.get(); }
  runtime::Array* get_modArray() const { return modArray.get(); }

  // The state owns its manager.
  runtime::WeakRef<states::PlayState> state;
  int32_t lanes = 2;
  // One receptor list per play field. Code that puts another table here
  // counts the change, as the setter does: modifiers keep what they found in
  // it until something changes.
  runtime::Ref<runtime::Array> receptors;
  runtime::Ref<EventTimeline> timeline;
  runtime::Ref<NamedMap> notemodRegister;
  runtime::Ref<NamedMap> miscmodRegister;
  // Every modifier and submodifier by name (scripts see it as `register`).
  runtime::Ref<NamedMap> registry;
  // Every registration, sorted by order.
  runtime::Ref<runtime::Array> modArray;
  // Per player, the names of the modifiers in effect.
  runtime::Ref<runtime::Array> activeMods;

 private:
  // The players -1 stands for, bounded so that a huge `lanes` cannot freeze
  // the game.
  int32_t playerCount() const;
  // Registration without sorting `modArray`.
  void enroll(const std::string& modName, Modifier* mod, bool registerSubmods);
  runtime::Array& listFor(int32_t player);
  void updateList(runtime::Array& list, Modifier& daMod, Modifier& mod, const std::string& name, double value,
                  int32_t player);
  void sortList(runtime::Array& list) const;
  // The note modifiers a player's list names, in its order.
  struct Step {
    Modifier* mod;
    // The list's own text.
    const std::string* name;
    // `mod` when it is a rotation of exactly the engine's class, whose turn
    // the walk takes inline.
    modifiers::RotateModifier* turner = nullptr;
  };
  // One step of a placing walk.
  static ::math::Vector3* placeBy(const Step& step, double time, double visualDiff, double timeDiff, double beat,
                                  ::math::Vector3& pos, int32_t data, int32_t player, flixel::FlxSprite* obj);
  struct Plan {
    // What the steps were found from: the list with the texts it held, and
    // the register of note modifiers with its stamp.
    const runtime::Array* list = nullptr;
    std::vector<runtime::Dynamic> names;
    const NamedMap* notes = nullptr;
    uint64_t stamp = 0;
    // The manager's epoch when the names were last compared.
    uint64_t epoch = 0;
    // Looked at with this change count and this table of lists: while both
    // and the epoch stand, nothing it was made from can have changed.
    uint64_t seen = ~uint64_t(0);
    const runtime::Array* lists = nullptr;
    // The modifiers with a body of their own for placing, for notes and for
    // receptors.
    std::vector<Step> places, notes_, receptors_;
    // Every one of `places` and `notes_` takes a batch.
    bool batched = false;
  };
  // The plan of a player's list as it is now; null without a list.
  const Plan* planFor(int32_t player);
  bool stillHolds(const Plan& plan, const runtime::Array& list) const;
  void rebuild(Plan& plan, const runtime::Array& list);
  // `getPos` into `pos` without the checks of its arguments.
  void positionWith(const Plan* plan, double time, double visualDiff, double timeDiff, double beat, int32_t data,
                    int32_t player, flixel::FlxSprite* obj, const runtime::Array* exclusions,
                    ::math::Vector3& pos);
  // `updateObject` through a plan.
  void updateWith(const Plan* plan, double beat, flixel::FlxSprite& obj, objects::Note* note,
                  objects::StrumNote* receptor, ::math::Vector3* pos, int32_t player);
  // The rest of `updateObject` once the modifiers have run: a look that
  // came out as no number is put back, and the sprite fitted to its frame.
  void settleLook(flixel::FlxSprite& obj, objects::Note* note, objects::StrumNote* receptor, const SpriteLook& was,
                  const std::string* broke);
  void warnNotFinite(const std::string& name, const char* what);
  // The batches of `placeNotes` and `positionNotes`, player by player.
  void placeByPlayer(double beat, std::span<Placing> notes, bool update);
  void placeBatch(const Plan& plan, double beat, int32_t player, bool update);
  void placeChunk(const Plan& plan, const Batch& batch, bool update);
  // Whether a modifier is in effect for the note's lane.
  bool inEffectFor(const objects::Note& note) const;
  // `getBaseX` inline.
  double baseXOf(int32_t direction, int32_t player) const;
  // Where `getPos` puts a note while none is.
  void positionAtBase(const objects::Note& note, double visualDiff, ::math::Vector3& pos) const;
  // The part of `updateObject` after the modifiers: the hitbox, origin and
  // offsets of the object's frame.
  void fitToFrame(flixel::FlxSprite& obj, objects::Note* note, objects::StrumNote* receptor) const;
  int32_t orderOf(const runtime::Dynamic& name) const;
  // Whether the modifier is registered under its own name.
  bool registeredAsItself(const Modifier& mod) const;
  void warnOnce(const std::string& key, const std::string& text);

  std::unordered_set<std::string> warned_;
  // The modifiers warned about for a placement that is no number.
  std::unordered_set<std::string> notFinite_;
  std::vector<Plan> plans_;
  // Counts the calls after which a list may differ from its plan.
  uint64_t epoch_ = 1;
  // A sprite's look came out as no number: the next ones are watched
  // modifier by modifier until the one that does it is named.
  bool suspect_ = false;
  // Kept from batch to batch so that a frame makes nothing.
  std::vector<Placing> batch_;
  std::vector<int32_t> batchPlayers_, batchLanes_;
  std::vector<SpriteLook> looks_;
};

}  // namespace tempra::modchart
