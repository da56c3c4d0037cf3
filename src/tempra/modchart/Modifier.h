#pragma once
// A named numeric control held once per player that changes where and how
// that player's notes and receptors are drawn. The manager applies it
// through the virtual operations below; values are plain numbers where 1.0
// means 100 percent. A modifier owns its submodifiers (secondary values
// registered under their own names), made at construction from the names
// the most derived class lists.

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "runtime/Array.h"
#include "runtime/ChangeCount.h"
#include "runtime/Object.h"
#include "tempra/modchart/ModifierType.h"
#include "tempra/modchart/NamedMap.h"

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

namespace tempra::modchart {

class ModManager;
class Modifier;
class SubModifier;

// One note of a placement that takes a modifier over many notes at once.
struct Placing {
  double time, visualDiff, timeDiff;
  ::math::Vector3* pos;
  int32_t data;
  objects::Note* note;
};

// Notes of one player placed at one beat.
struct Batch {
  double beat;
  int32_t player;
  Placing* items;
  size_t size;
};

// What was worked out for one player, kept while the change count reads as
// it did: nothing a value is read from (a value list, a map of
// submodifiers, the fields that hold them) has changed since.
template <class T>
struct Kept {
  uint64_t count = ~uint64_t(0);
  int32_t player = 0;
  T value{};
  bool holds(int32_t p) const { return count == runtime::changes::now() && player == p; }
  const T& keep(int32_t p, T v) {
    count = runtime::changes::now();
    player = p;
    return value = std::move(v);
  }
  // To be worked out again, in place, for `p`. Working it out only reads,
  // and were it to count a change, the next read would work it out again.
  T& renew(int32_t p) {
    count = runtime::changes::now();
    player = p;
    return value;
  }
};
using ValueMemo = Kept<double>;

// A submodifier a modifier reads by name: whatever `submods` holds under the
// name now (a script may put another in its place), looked up again only
// once the map has changed.
class SubSlot {
 public:
  SubSlot() = default;
  explicit SubSlot(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

 private:
  friend class Modifier;
  std::string name_;
  mutable const NamedMap* map_ = nullptr;
  mutable uint64_t stamp_ = 0;
  // The SubModifier found, kept alive by the map's entry while the map and
  // its stamp are the same.
  mutable const Modifier* sub_ = nullptr;
  mutable ValueMemo memo_;
};

// Players from here on are refused: a value or a list per player up to such
// a number would exhaust memory.
inline constexpr int32_t kPlayerLimit = 1024;

class Modifier : public runtime::Object {
  RUNTIME_OBJECT(Modifier)
 public:
  Modifier();
  ~Modifier() override;
  void construct(ModManager* modMgr = nullptr, Modifier* parent = nullptr);

  virtual ModifierType getModType() const { return ModifierType::MISC_MOD; }
  virtual bool ignorePos() const { return false; }
  virtual bool ignoreUpdateReceptor() const { return true; }
  virtual bool ignoreUpdateNote() const { return true; }
  virtual bool doesUpdate() const { return getModType() == ModifierType::MISC_MOD; }
  // NaN counts as not 0.
  virtual bool shouldExecute(int32_t player, double value) const;
  virtual int32_t getOrder() const { return 0; }
  // Raises "Not implemented": every concrete modifier names itself.
  virtual const std::string& getName() const;
  virtual std::vector<std::string> getSubmods() const { return {}; }
  virtual void updateReceptor(double beat, objects::StrumNote* receptor, ::math::Vector3* pos, int32_t player);
  virtual void updateNote(double beat, objects::Note* note, ::math::Vector3* pos, int32_t player);
  // Either changes `pos` and returns it, or returns a vector of the
  // modifier's own that stays valid until its next call; the manager copies
  // the last one into the caller's vector.
  virtual ::math::Vector3* getPos(double time, double visualDiff, double timeDiff, double beat, ::math::Vector3* pos,
                                  int32_t data, int32_t player, flixel::FlxSprite* obj);
  // Which of `getPos`, `updateNote` and `updateReceptor` the class gives a
  // body of its own (each concrete class answers `hooksOf<itself>()`): the
  // manager leaves out the calls that would do nothing.
  enum Hook : uint8_t { kPosHook = 1, kNoteHook = 2, kReceptorHook = 4, kEveryHook = 7 };
  virtual uint8_t hooks() const { return kEveryHook; }
  template <class T>
  static constexpr uint8_t hooksOf();
  // `getPos` and `updateNote` for each note of the batch still active, in
  // its order, each position left in the note's own vector. The manager
  // takes a modifier over a batch only when it says so here: the engine's
  // classes do when they are exactly what they are, and then call their
  // own bodies without a virtual call per note.
  virtual bool placesInBatch() const { return false; }
  virtual void placeEach(const Batch& batch);
  virtual void updateEach(const Batch& batch);

  // Read every note of every frame: kept until something changes.
  double getValue(int32_t player) const {
    if (memo_.holds(player)) return memo_.value;
    const runtime::Array* values = percents.get();
    const bool held = player >= 0 && values && size_t(player) < values->items.size();
    return memo_.keep(player, held ? values->items[size_t(player)].asFloat() : 0);
  }
  double getPercent(int32_t player) const { return getValue(player) * 100; }
  // Player -1 sets every existing entry; another negative player, or one
  // from `kPlayerLimit` on, changes nothing.
  void setValue(double value, int32_t player = -1);
  void setPercent(double percent, int32_t player = -1) { setValue(percent * 0.01, player); }
  double getSubmodValue(const std::string& name, int32_t player) const;
  double getSubmodPercent(const std::string& name, int32_t player) const { return getSubmodValue(name, player) * 100; }
  // A name the modifier has no submodifier of changes nothing.
  void setSubmodValue(const std::string& name, double value, int32_t player);
  void setSubmodPercent(const std::string& name, double percent, int32_t player) {
    setSubmodValue(name, percent * 0.01, player);
  }
  // Called by the manager for active modifiers that update; nothing here
  // needs it.
  void update(double) {}

  ModManager* get_modMgr() const;
  Modifier* get_parent() const;
  runtime::Ref<runtime::Array> get_percents() const { return percents; }
  runtime::Ref<runtime::Array> set_percents(runtime::Ref<runtime::Array> values);
  runtime::Ref<NamedMap> get_submods() const { return submods; }
  runtime::Ref<NamedMap> set_submods(runtime::Ref<NamedMap> map);
  SubModifier* submod(const std::string& name) const;

  runtime::WeakRef<ModManager> modMgr;
  // The value per player. Code that puts another list or map here counts
  // the change, as the setters do.
  runtime::Ref<runtime::Array> percents;
  runtime::Ref<NamedMap> submods;
  // The owner of a submodifier, which owns it in turn.
  runtime::WeakRef<Modifier> parent;
  bool active = false;

 protected:
  template <class T>
  bool isExactly() const {
    return &typeid(*this) == &typeid(T);
  }
  // The submodifier under the slot's name now; null when there is none.
  const Modifier* current(const SubSlot& slot) const {
    const NamedMap* map = submods.get();
    if (!map) return nullptr;
    if (map != slot.map_ || map->stamp() != slot.stamp_) lookUp(slot, *map);
    return slot.sub_;
  }
  // Its value for the player; 0 without one.
  double valueOf(const SubSlot& slot, int32_t player) const {
    if (slot.memo_.holds(player)) return slot.memo_.value;
    const Modifier* sub = current(slot);
    return slot.memo_.keep(player, sub ? sub->getValue(player) : 0);
  }

 private:
  static void lookUp(const SubSlot& slot, const NamedMap& map);
  mutable ValueMemo memo_;
};

template <class T>
constexpr uint8_t Modifier::hooksOf() {
  // A member a class does not declare is named by the class it comes from.
  return (std::is_same_v<decltype(&T::getPos), decltype(&Modifier::getPos)> ? 0 : kPosHook) |
         (std::is_same_v<decltype(&T::updateNote), decltype(&Modifier::updateNote)> ? 0 : kNoteHook) |
         (std::is_same_v<decltype(&T::updateReceptor), decltype(&Modifier::updateReceptor)> ? 0 : kReceptorHook);
}

}  // namespace tempra::modchart
