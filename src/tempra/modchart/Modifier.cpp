/*
 * Implements the per-player values of a modifier, its access to submodifiers and the script
 * bindings of the three base modifier classes. Values are written to `percents`, and `getValue`
 * answers from a memo that is valid only while the global change count stands still, so a write
 * here has to be counted or readers keep the old number. Submodifiers are found by name in
 * `submods`, either directly or through a slot that remembers its last look-up. The placement
 * operations do nothing by default and are meant for overriding. Script calls to them pass through
 * argument checks first.
 */
#include "tempra/modchart/Modifier.h"

#include <cmath>

#include "flixel/FlxSprite.h"
#include "math/Vector3.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "tempra/modchart/BatchPlacing.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/modchart/NamedMap.h"
#include "tempra/modchart/NoteModifier.h"
#include "tempra/modchart/SubModifier.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/StrumNote.h"

namespace tempra::modchart {

using runtime::Dynamic;
using runtime::Ref;

Modifier::Modifier() = default;
Modifier::~Modifier() = default;

void Modifier::construct(ModManager* manager, Modifier* owner) {
  active = false;
  submods = runtime::make<NamedMap>();
  // Players 0 and 1 start with an entry. Any later player reads 0 until `setValue` lengthens the
  // list.
  percents = runtime::makeArray({Dynamic(0), Dynamic(0)});
  modMgr = manager;
  parent = owner;
  // `getSubmods` is virtual, so this belongs in `construct` and not in the C++ constructor, where
  // the call would reach only the base version. A SubModifier comes through here as well, but
  // lists no names of its own, which ends the recursion.
  for (const std::string& name : getSubmods()) submods->set(Dynamic(name), Dynamic(runtime::make<SubModifier>(name, manager, this)));
}

bool Modifier::shouldExecute(int32_t, double value) const { return value != 0; }

const std::string& Modifier::getName() const { throw runtime::Error("Not implemented"); }

void Modifier::updateReceptor(double, objects::StrumNote*, ::math::Vector3*, int32_t) {}
void Modifier::updateNote(double, objects::Note*, ::math::Vector3*, int32_t) {}

// A class that does not take batches is called note by note.
void Modifier::placeEach(const Batch& batch) { placeEachAs<Modifier, false>(*this, batch); }
void Modifier::updateEach(const Batch& batch) { updateEachAs<Modifier, false>(*this, batch); }

::math::Vector3* Modifier::getPos(double, double, double, double, ::math::Vector3* pos, int32_t, int32_t,
                                  flixel::FlxSprite*) {
  // Returning the same pointer means the position was left in the caller's vector, with nothing to
  // copy.
  return pos;
}

void Modifier::setValue(double value, int32_t player) {
  // A script can set `percents` to null, which `getValue` reads as 0, so the list is made again
  // before writing. Player -1 then finds no entries and sets nothing.
  if (!percents) percents = runtime::makeArray();
  if (player == -1) {
    for (Dynamic& entry : percents->items) entry = Dynamic(value);
    // The entries were overwritten in place, behind the list's own `set`, so the change is counted
    // by hand. Without this the memo in `getValue` would go on returning the old value.
    runtime::changes::note();
    return;
  }
  // Refused before the filling loop below, which would otherwise grow the list to whatever number
  // a script passes.
  if (player < 0 || player >= kPlayerLimit) return;
  // Entries between the old end and the player read 0, not null.
  while (percents->get_length() < player) percents->items.emplace_back(0);
  // With two entries and player 4, the loop fills entries 2 and 3 with 0 and the value goes in as
  // entry 4.
  percents->set(player, Dynamic(value));
}

Ref<runtime::Array> Modifier::set_percents(Ref<runtime::Array> values) {
  // `put` stores the list and counts the change, so memos taken from the old list no longer hold.
  return runtime::changes::put(percents, std::move(values));
}

Ref<NamedMap> Modifier::set_submods(Ref<NamedMap> map) { return runtime::changes::put(submods, std::move(map)); }

// Null for a null map, for an unknown name and for an entry that is not a SubModifier. The two
// functions below rely on this to read 0 or do nothing.
SubModifier* Modifier::submod(const std::string& name) const { return submods ? submods->findAs<SubModifier>(name) : nullptr; }

double Modifier::getSubmodValue(const std::string& name, int32_t player) const {
  const SubModifier* sub = submod(name);
  return sub ? sub->getValue(player) : 0;
}

void Modifier::setSubmodValue(const std::string& name, double value, int32_t player) {
  if (SubModifier* sub = submod(name)) sub->setValue(value, player);
}

// Works on a const slot because the remembered fields are mutable. A null result is remembered
// too, so a missing name is not searched again until the map changes.
void Modifier::lookUp(const SubSlot& slot, const NamedMap& map) {
  slot.sub_ = map.findAs<SubModifier>(slot.name_);
  slot.map_ = &map;
  // Stamps are unique across all maps, so a new map that happens to sit at the old one's address
  // still fails the comparison in `current`.
  slot.stamp_ = map.stamp();
}

ModManager* Modifier::get_modMgr() const { return modMgr.get(); }
Modifier* Modifier::get_parent() const { return parent.get(); }

namespace {

using runtime::Args;

// A missing argument, a null and an object of another type all end in the same script error,
// before native code receives a pointer it would dereference.
template <class T>
T* required(Args args, size_t i, const char* what) {
  T* value = i < args.size() ? args[i].as<T>() : nullptr;
  if (!value) throw runtime::Error(std::string("Modifier: ") + what + " is needed, not null");
  return value;
}

// Missing numbers read as 0, in contrast to missing objects, which raise an error.
double number(Args args, size_t i) { return i < args.size() ? args[i].asFloat() : 0; }
int32_t integer(Args args, size_t i) { return i < args.size() ? args[i].asInt() : 0; }

}  // namespace

RUNTIME_REGISTER() {
  using M = Modifier;
  const Dynamic none, allPlayers(-1);
  runtime::ClassBuilder<M>("tempra.modchart.Modifier")
      .constructor<ModManager*, Modifier*>({none, none})
      .getter("modMgr", &M::get_modMgr)
      // Through setters, so that values kept from them are looked at again.
      .property("percents", &M::get_percents, &M::set_percents)
      .property("submods", &M::get_submods, &M::set_submods)
      .getter("parent", &M::get_parent)
      .field("active", &M::active)
      .method("getModType", &M::getModType)
      .method("ignorePos", &M::ignorePos)
      .method("ignoreUpdateReceptor", &M::ignoreUpdateReceptor)
      .method("ignoreUpdateNote", &M::ignoreUpdateNote)
      .method("doesUpdate", &M::doesUpdate)
      .method("shouldExecute", &M::shouldExecute)
      .method("getOrder", &M::getOrder)
      .method("getName", &M::getName)
      .method("getSubmods", &M::getSubmods)
      .rawMethod("updateReceptor", 4,
                 [](M* m, Args a) {
                   m->updateReceptor(number(a, 0), required<objects::StrumNote>(a, 1, "a receptor"),
                                     required<::math::Vector3>(a, 2, "a position"), integer(a, 3));
                   return Dynamic();
                 })
      .rawMethod("updateNote", 4,
                 [](M* m, Args a) {
                   m->updateNote(number(a, 0), required<objects::Note>(a, 1, "a note"),
                                 required<::math::Vector3>(a, 2, "a position"), integer(a, 3));
                   return Dynamic();
                 })
      // A vector of the modifier's own goes to a script as a copy.
      .rawMethod("getPos", 8,
                 [](M* m, Args a) {
                   ::math::Vector3* pos = required<::math::Vector3>(a, 4, "a position");
                   ::math::Vector3* out = m->getPos(number(a, 0), number(a, 1), number(a, 2), number(a, 3), pos,
                                                    integer(a, 5), integer(a, 6),
                                                    required<flixel::FlxSprite>(a, 7, "a sprite"));
                   // The modifier may overwrite its own vector on its next call, which would
                   // change a position the script still holds. When `out` is `pos`, the script
                   // gets back the object it passed in.
                   return out == pos ? Dynamic(pos) : Dynamic(out->clone());
                 })
      .method("getValue", &M::getValue)
      .method("getPercent", &M::getPercent)
      .method("setValue", &M::setValue, {allPlayers})
      .method("setPercent", &M::setPercent, {allPlayers})
      .method("getSubmodValue", &M::getSubmodValue)
      .method("getSubmodPercent", &M::getSubmodPercent)
      .method("setSubmodValue", &M::setSubmodValue)
      .method("setSubmodPercent", &M::setSubmodPercent)
      .method("update", &M::update);

  // The second name is the script-side parent, so the members bound above are not repeated for the
  // two derived classes.
  runtime::ClassBuilder<NoteModifier>("tempra.modchart.NoteModifier", "tempra.modchart.Modifier")
      .constructor<ModManager*, Modifier*>({none, none});

  using S = SubModifier;
  // The defaults cover the manager and the parent; the name has none.
  runtime::ClassBuilder<S>("tempra.modchart.SubModifier", "tempra.modchart.Modifier")
      .constructor<std::string, ModManager*, Modifier*>({none, none})
      .field("name", &S::name);
}

}  // namespace tempra::modchart
