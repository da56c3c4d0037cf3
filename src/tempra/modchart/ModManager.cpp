/*
 * Registers modifiers, stores their values per player and maintains the lists of names in effect.
 * Registration ends in `setValue`, which is also the path for later changes: it stores the value,
 * then lets `updateList` add or remove names and `sortList` restore the order. Calls that may
 * alter what placement reads raise `epoch_`, which tells the kept plans to compare their names
 * again. The end of the file exposes the manager to scripts, with argument checks for the calls
 * that take raw arguments.
 */
#include "tempra/modchart/ModManager.h"

#include <algorithm>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "math/Vector3.h"
#include "runtime/Bind.h"
#include "runtime/ChangeCount.h"
#include "runtime/Error.h"
#include "runtime/ExactCast.h"
#include "runtime/StableSort.h"
#include "runtime/Trace.h"
#include "runtime/Type.h"
#include "tempra/modchart/EventTimeline.h"
#include "tempra/modchart/Modifier.h"
#include "tempra/modchart/NamedMap.h"
#include "tempra/modchart/SubModifier.h"
#include "tempra/modchart/modifiers/ConfusionModifier.h"
#include "tempra/modchart/modifiers/LocalRotateModifier.h"
#include "tempra/modchart/modifiers/ModifierSupport.h"
#include "tempra/modchart/modifiers/OpponentModifier.h"
#include "tempra/modchart/modifiers/PerspectiveModifier.h"
#include "tempra/modchart/modifiers/ReverseModifier.h"
#include "tempra/modchart/modifiers/RotateModifier.h"
#include "tempra/objects/Note.h"
#include "tempra/states/PlayState.h"

namespace tempra::modchart {

using runtime::Array;
using runtime::Dynamic;
using runtime::Ref;

namespace {

// A plain Modifier has no name of its own: asking raises an error.
const std::string* ownName(const Modifier& mod) {
  // The error becomes null, which callers treat as a name that can match no registration.
  try {
    return &mod.getName();
  } catch (const runtime::Error&) {
    return nullptr;
  }
}

bool holds(const Array& list, const std::string& name) {
  for (const Dynamic& item : list.items)
    if (item.isString() && item.stringRef() == name) return true;
  return false;
}

// Takes out one entry only, so a name listed twice stays once. Entries that are not strings are
// passed over.
void removeFirst(Array& list, const std::string& name) {
  auto it = std::find_if(list.items.begin(), list.items.end(),
                         [&](const Dynamic& item) { return item.isString() && item.stringRef() == name; });
  if (it == list.items.end()) return;
  list.items.erase(it);
  // Written directly, so counted here: placement keeps what it found.
  runtime::changes::note();
}

}  // namespace

ModManager::ModManager() = default;
ModManager::~ModManager() = default;

void ModManager::construct(states::PlayState* owner) {
  // Two empty lists, matching the starting `lanes` of 2; `listFor` makes the lists of further
  // players when a value is first set for them.
  activeMods = runtime::makeArray({Dynamic(runtime::makeArray()), Dynamic(runtime::makeArray())});
  modArray = runtime::makeArray();
  registry = runtime::make<NamedMap>();
  miscmodRegister = runtime::make<NamedMap>();
  notemodRegister = runtime::make<NamedMap>();
  timeline = runtime::make<EventTimeline>();
  receptors = runtime::makeArray();
  lanes = 2;
  state = owner;
}

void ModManager::warnOnce(const std::string& key, const std::string& text) {
  // The caller's prefix, such as "name:" or "unknown:", keeps different warnings about one
  // modifier from silencing each other.
  if (!warned_.insert(key).second) return;
  if (flixel::FlxG::log) flixel::FlxG::log->warn(Dynamic(text));
  else runtime::Trace::trace(Dynamic(text));
}

// ------------------------------------------------------------ registration

void ModManager::registerMod(const std::string& modName, Modifier* mod, bool registerSubmods) {
  if (!mod) throw runtime::Error("ModManager.registerMod: a modifier is needed, not null");
  enroll(modName, mod, registerSubmods);
  // Stable, so one sort after the submodifiers gives the order a sort after
  // each of them would.
  runtime::stableSort(modArray->items, [](const Dynamic& a, const Dynamic& b) {
    const Modifier* ma = a.as<Modifier>();
    const Modifier* mb = b.as<Modifier>();
    return (ma ? ma->getOrder() : 0) - (mb ? mb->getOrder() : 0) < 0;
  });
}

// The order of steps matters. The modifier enters `registry` before its submodifiers are enrolled,
// because setting a submodifier's value checks that its parent is registered under its own name.
// Registering a name again replaces the map entries, empties the name's event queue and resets its
// value, but adds a further entry to `modArray`.
void ModManager::enroll(const std::string& modName, Modifier* mod, bool registerSubmods) {
  ++epoch_;
  const Ref<Modifier> keep(mod);
  const Dynamic entry(static_cast<runtime::Object*>(mod));
  registry->set(Dynamic(modName), entry);
  if (mod->getModType() == ModifierType::NOTE_MOD) notemodRegister->set(Dynamic(modName), entry);
  else miscmodRegister->set(Dynamic(modName), entry);
  timeline->addMod(modName);
  modArray->items.push_back(entry);
  // A submodifier has none of its own, so registration goes one level
  // deep whatever a script put into the maps.
  if (registerSubmods && mod->submods) {
    // Copied, since enrolling calls into the modifiers and the map could change during the loop.
    const std::vector<Dynamic> names = mod->submods->order();
    for (const Dynamic& name : names)
      if (SubModifier* sub = mod->submods->findAs<SubModifier>(name.stringRef()))
        enroll(sub->getName(), sub, false);
  }
  const std::string* own = ownName(*mod);
  if (!own || *own != modName)
    warnOnce("name:" + modName, "The modifier registered as \"" + modName + "\" calls itself \"" +
                                    (own ? *own : std::string("(nothing)")) + "\": it will never act.");
  // Zero takes the normal path, so a modifier whose `shouldExecute` accepts 0 is in effect from
  // registration on.
  setValue(modName, 0);
}

void ModManager::quickRegister(Modifier* mod) {
  if (!mod) throw runtime::Error("ModManager.quickRegister: a modifier is needed, not null");
  registerMod(mod->getName(), mod);
}

void ModManager::registerEssentialModifiers() {
  // The array holds the modifiers until each is registered. The sequence counts: sorting is
  // stable, so modifiers of equal order stay in the order they were registered.
  const Ref<Modifier> essential[] = {runtime::make<modifiers::ReverseModifier>(this),
                                     runtime::make<modifiers::ConfusionModifier>(this),
                                     runtime::make<modifiers::PerspectiveModifier>(this),
                                     runtime::make<modifiers::OpponentModifier>(this)};
  for (const Ref<Modifier>& mod : essential) registerMod(mod->getName(), mod.get());
}

void ModManager::registerDefaultModifiers() {
  static const char* const kDefaults[] = {"FlipModifier",  "InvertModifier",    "DrunkModifier",
                                          "BeatModifier",  "AlphaModifier",     "ReceptorScrollModifier",
                                          "ScaleModifier", "TransformModifier", "InfinitePathModifier",
                                          "AccelModifier", "XModifier"};
  const Dynamic self(this);
  for (const char* name : kDefaults) {
    // A class name that does not resolve, or an instance that is not a Modifier, is skipped
    // without a warning.
    const runtime::ClassInfo* cls =
        runtime::Type::resolveClass(std::string("tempra.modchart.modifiers.") + name);
    const Dynamic made = cls ? runtime::Type::createInstance(cls, runtime::Args(&self, 1)) : Dynamic();
    if (auto* mod = made.as<Modifier>()) registerMod(mod->getName(), mod);
  }
  // The top left corner that centres a square of `swagWidth` on the screen. For a width of 1280
  // and a `swagWidth` of 112, x would be 640 - 56 = 584.
  const double half = objects::Note::swagWidth * 0.5;
  auto centre =
      runtime::make<::math::Vector3>(flixel::FlxG::width * 0.5 - half, flixel::FlxG::height * 0.5 - half, 0);
  const Ref<Modifier> turns[] = {runtime::make<modifiers::RotateModifier>(this),
                                 runtime::make<modifiers::RotateModifier>(this, "center", centre.get()),
                                 runtime::make<modifiers::LocalRotateModifier>(this, "local")};
  for (const Ref<Modifier>& mod : turns) registerMod(mod->getName(), mod.get());
  registerMod("noteSpawnTime", runtime::make<SubModifier>("noteSpawnTime", this).get());
  // Registration has just set these values to 0, so the starting values must come after it. With
  // four chart keys the loop below covers "xmod0" to "xmod3".
  setValue("noteSpawnTime", 2000);
  setValue("xmod", 1);
  for (int32_t i = 0, n = modifiers::chartKeyCount(); i < n; ++i) setValue("xmod" + std::to_string(i), 1);
}

states::PlayState* ModManager::get_state() const { return state.get(); }

Modifier* ModManager::get(const std::string& modName) const { return registry->findAs<Modifier>(modName); }

// Compares identity as well as name: if two modifiers claim one name, only the one registered last
// under it passes.
bool ModManager::registeredAsItself(const Modifier& mod) const {
  const std::string* own = ownName(mod);
  return own && registry->findAs<Modifier>(*own) == &mod;
}

// ------------------------------------------------------------------ values

double ModManager::getValue(const std::string& modName, int32_t player) const {
  const Modifier* mod = get(modName);
  return mod ? mod->getValue(player) : 0;
}

// A negative `lanes` gives 0, so that player -1 then stands for nobody.
int32_t ModManager::playerCount() const { return std::clamp(lanes, 0, kPlayerLimit); }

Array* ModManager::activeList(int32_t player) const {
  // Null also covers an entry that is not an array, which `listFor` then replaces with a new list.
  if (!activeMods || player < 0 || player >= activeMods->get_length()) return nullptr;
  return runtime::exactOrDynamicCast<Array>(activeMods->items[size_t(player)].asObject());
}

Ref<Array> ModManager::set_receptors(Ref<Array> table) { return runtime::changes::put(receptors, std::move(table)); }

Ref<Array> ModManager::set_activeMods(Ref<Array> lists) { return runtime::changes::put(activeMods, std::move(lists)); }

Array& ModManager::listFor(int32_t player) {
  if (!activeMods) activeMods = runtime::makeArray();
  if (Array* list = activeList(player)) return *list;
  auto list = runtime::makeArray();
  // The table takes its reference before the local one ends, which keeps the returned list valid.
  activeMods->set(player, Dynamic(list));
  return *list;
}

void ModManager::setValue(const std::string& modName, double value, int32_t player) {
  // Raised before any check, so refused calls count too, and the recursion adds its own: player -1
  // with two lanes raises it by three. Only a difference from the kept value matters to the plans.
  ++epoch_;
  if (player == -1) {
    for (int32_t p = 0, n = playerCount(); p < n; ++p) setValue(modName, value, p);
    return;
  }
  if (player < -1) return;
  if (player >= kPlayerLimit) {
    warnOnce("player:" + modName, "Modifier values stop at player " + std::to_string(kPlayerLimit - 1) + ": \"" +
                                      modName + "\" for player " + std::to_string(player) + " is refused.");
    return;
  }
  Modifier* daMod = get(modName);
  if (!daMod) {
    warnOnce("unknown:" + modName, "No modifier is registered as \"" + modName + "\": setting it does nothing.");
    return;
  }
  // Holds the modifier through the calls below, which run its own methods and might otherwise
  // outlive its last reference.
  const Ref<Modifier> keep(daMod);
  Modifier* owner = daMod->get_parent();
  // For a submodifier the list is judged by its parent; any other modifier stands for itself.
  Modifier& mod = owner ? *owner : *daMod;
  Array& list = listFor(player);
  // Stored before the name check, so a modifier registered under a foreign name still reads back
  // its value though it enters no list. `updateList` also relies on the new value being in place
  // when it reads values back.
  daMod->setValue(value, player);
  if (!registeredAsItself(mod)) return;
  updateList(list, *daMod, mod, mod.getName(), value, player);
}

void ModManager::updateList(Array& list, Modifier& daMod, Modifier& mod, const std::string& name, double value,
                            int32_t player) {
  const bool isSub = &daMod != &mod;
  const std::string* daName = isSub ? ownName(daMod) : &name;
  // The parent decides even when the value belongs to a submodifier.
  const bool wants = mod.shouldExecute(player, value);
  if (!holds(list, name) && wants) {
    // The submodifier's name goes in ahead of its parent's, and the stable sort keeps it there
    // when their orders are equal. It is added only if the registry has this very object under
    // that name.
    if (isSub && daName && registry->findAs<Modifier>(*daName) == &daMod) list.items.emplace_back(*daName);
    list.items.emplace_back(name);
    sortList(list);
    return;
  }
  // The name is already listed, so nothing enters and no sort is needed.
  if (wants) return;
  // From here on the value no longer calls for the modifier. `owner` is the parent of a
  // submodifier, the modifier itself if it has submodifiers, or null for one that stands alone,
  // which simply leaves the list.
  Modifier* owner = daMod.get_parent();
  if (!owner && daMod.submods && daMod.submods->size() > 0) owner = &daMod;
  if (owner != &daMod && daName) removeFirst(list, *daName);
  if (!owner) {
    if (daName) removeFirst(list, *daName);
    return;
  }
  // The parent stays while its own value or that of any submodifier still calls for it. Say
  // `shouldExecute` accepts non-zero values, the parent is at 0 and its submodifiers A and B are
  // at 0.5 and 1: setting B to 0 removes B's name, but A keeps the parent listed. Setting A to 0
  // as well removes the parent.
  if (owner->shouldExecute(player, owner->getValue(player))) return;
  if (owner->submods)
    for (const Dynamic& subName : owner->submods->order())
      if (const Modifier* sub = owner->submods->findAs<Modifier>(subName.stringRef()))
        if (sub->shouldExecute(player, sub->getValue(player))) return;
  removeFirst(list, name);
}

// A name that is not registered sorts as order 0 instead of failing.
int32_t ModManager::orderOf(const Dynamic& name) const {
  const Modifier* mod = registry->findAs<Modifier>(name.stringRef());
  return mod ? mod->getOrder() : 0;
}

void ModManager::sortList(Array& list) const {
  runtime::stableSort(list.items, [this](const Dynamic& a, const Dynamic& b) { return orderOf(a) - orderOf(b) < 0; });
  // Counted after: the order a modifier gives may run a script.
  runtime::changes::note();
}

// --------------------------------------------------------------- per frame

void ModManager::updateTimeline(double curStep) {
  // Raised even when no event is due, so each frame's first placement compares the names again.
  ++epoch_;
  timeline->update(curStep);
}

void ModManager::update(double) {
  ++epoch_;
  // An active modifier that updates would have its `update` called here,
  // but that hook is empty and no class can replace it (it is not virtual),
  // so the walk over `modArray`, a cast and a call for each of them every
  // frame, would do nothing.
}

}  // namespace tempra::modchart

namespace tempra::modchart {

namespace {

using runtime::Args;

// A missing argument, a null and an object of the wrong type all end in the same script error,
// before the engine code dereferences anything.
template <class T>
T* required(Args args, size_t i, const char* what) {
  T* value = i < args.size() ? args[i].as<T>() : nullptr;
  if (!value) throw runtime::Error(std::string("ModManager: ") + what + " is needed, not null");
  return value;
}

// Numbers left out by the script read as 0.
double number(Args args, size_t i) { return i < args.size() ? args[i].asFloat() : 0; }
int32_t integer(Args args, size_t i) { return i < args.size() ? args[i].asInt() : 0; }
// Unlike `required`, gives null for a missing argument or one of another type, and leaves the
// meaning of null to the callee.
template <class T>
T* optional(Args args, size_t i) {
  return i < args.size() ? args[i].as<T>() : nullptr;
}

}  // namespace

RUNTIME_REGISTER() {
  using M = ModManager;
  // Defaults for the trailing parameters of the methods below. A member pointer does not carry C++
  // default arguments, so these repeat the header's and must be changed together with them:
  // `queueEase`, for one, fills style, player and start value.
  const Dynamic none, yes(true), allPlayers(-1), zero(0), one(1), linear("linear");
  runtime::ClassBuilder<M>("tempra.modchart.ModManager")
      .constructor<states::PlayState*>({none})
      .getter("state", &M::get_state)
      .field("lanes", &M::lanes)
      .property("receptors", &M::get_receptors, &M::set_receptors)
      .getter("timeline", &M::get_timeline)
      .getter("notemodRegister", &M::get_notemodRegister)
      .getter("miscmodRegister", &M::get_miscmodRegister)
      .getter("register", &M::get_register)
      .getter("modArray", &M::get_modArray)
      .method("registerMod", &M::registerMod, {yes})
      .method("quickRegister", &M::quickRegister)
      .method("registerEssentialModifiers", &M::registerEssentialModifiers)
      .method("registerDefaultModifiers", &M::registerDefaultModifiers)
      .method("get", &M::get)
      .method("getValue", &M::getValue)
      .method("getPercent", &M::getPercent)
      .method("setValue", &M::setValue, {allPlayers})
      .method("setPercent", &M::setPercent, {allPlayers})
      .method("updateTimeline", &M::updateTimeline)
      .method("update", &M::update)
      .method("getBaseX", &M::getBaseX)
      // A script may have changed the lists in place just before.
      .rawMethod("getPos", 9,
                 [](M* m, Args a) {
                   m->listsMayHaveChanged();
                   // The sprite must be given. Without a vector in the last place, `getPos` makes
                   // a new one to return.
                   return Dynamic(m->getPos(number(a, 0), number(a, 1), number(a, 2), number(a, 3), integer(a, 4),
                                            integer(a, 5), required<flixel::FlxSprite>(a, 6, "a sprite"),
                                            optional<Array>(a, 7), optional<::math::Vector3>(a, 8)));
                 })
      .rawMethod("updateObject", 4,
                 [](M* m, Args a) {
                   m->listsMayHaveChanged();
                   m->updateObject(number(a, 0), required<flixel::FlxSprite>(a, 1, "a sprite"),
                                   required<::math::Vector3>(a, 2, "a position"), integer(a, 3));
                   // `updateObject` returns nothing, so the script receives an empty value; its
                   // result is what it did to the sprite.
                   return Dynamic();
                 })
      .method("getVisPos", &M::getVisPos, {zero, zero, one})
      .method("getBaseVisPosD", &M::getBaseVisPosD, {one})
      .method("queueSet", &M::queueSet, {allPlayers})
      .method("queueSetP", &M::queueSetP, {allPlayers})
      .method("queueEase", &M::queueEase, {linear, allPlayers, none})
      .method("queueEaseP", &M::queueEaseP, {linear, allPlayers, none})
      .method("queueFunc", &M::queueFunc)
      .method("queueFuncOnce", &M::queueFuncOnce)
      .property("activeMods", &M::get_activeMods, &M::set_activeMods);
}

}  // namespace tempra::modchart
