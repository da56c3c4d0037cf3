/*
 * Builds one dialogue portrait from its JSON record and plays its expressions. Construction reads
 * the record, loads the atlas it names and registers two animations per expression, the idle one
 * under the expression's name plus IDLE_SUFFIX. The expression map then serves playback: playAnim
 * looks a name up there, picks the talking or idle variant and applies the offsets stored with it.
 * animationIsLoop relies on the same suffix to tell the variants apart.
 */
#include "tempra/objects/DialogueCharacter.h"

#include <algorithm>

#include "flixel/FlxG.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/math/FlxRandom.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Map.h"
#include "runtime/Trace.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/objects/DialogueFiles.h"
#include "tempra/utils/CappedList.h"

namespace tempra::objects {

using runtime::Dynamic;
using runtime::Symbol;

std::string DialogueCharacter::IDLE_SUFFIX = "-IDLE";
std::string DialogueCharacter::DEFAULT_CHARACTER = "bf";
double DialogueCharacter::DEFAULT_SCALE = 0.7;

DialogueCharacter::DialogueCharacter() = default;
DialogueCharacter::~DialogueCharacter() = default;

void DialogueCharacter::construct(double x, double y, const std::optional<std::string>& character) {
  FlxSprite::construct(x, y);
  // The map has to exist before reloadAnimations, which clears it first.
  dialogueAnimations = runtime::make<runtime::StringMap>();
  const std::string name = character.value_or(DEFAULT_CHARACTER);
  curCharacter = name;
  reloadCharacterJson(name);
  const Dynamic image = jsonFile.asAnon()->get(Symbol("image"));
  // Frames come before the animations, because addByPrefix matches its prefixes against the frame
  // names of the loaded atlas.
  set_frames(Paths::getSparrowAtlas("dialogue/" + image.toString()));
  reloadAnimations();
  set_antialiasing(data::ClientPrefs::globalAntialiasing);
  // The record can only switch smoothing off; a false or missing flag leaves the player's
  // preference in force.
  const Dynamic noSmoothing = jsonFile.asAnon()->get(Symbol("no_antialiasing"));
  if (noSmoothing.isBool() && noSmoothing.asBool()) set_antialiasing(false);
}

// Replaces the record only. The atlas and the registered animations stay as they were until the
// caller reloads them.
void DialogueCharacter::reloadCharacterJson(const std::optional<std::string>& character) {
  jsonFile = DialogueFiles::readPortrait(
      DialogueFiles::portraitPath(character.value_or(DEFAULT_CHARACTER), DEFAULT_CHARACTER));
}

// Rebuilds the map and the name order from jsonFile. Without an "animations" list both end up
// empty, and playAnim then finds nothing to show.
void DialogueCharacter::reloadAnimations() {
  dialogueAnimations->clear();
  fileOrder_.clear();
  runtime::Anon* file = jsonFile.asAnon();
  const runtime::Array* list = file ? file->get(Symbol("animations")).asArray() : nullptr;
  if (!list) return;
  if (list->items.size() > MAX_EXPRESSIONS) {
    runtime::Ref<runtime::Array> kept = utils::cappedList(const_cast<runtime::Array*>(list), MAX_EXPRESSIONS,
                                                          "portrait \"" + curCharacter + "\"", "expressions");
    // Storing the shortened list in the record makes other readers of jsonFile see the same
    // expressions, and keeps the array alive once `kept` goes out of scope.
    file->set(Symbol("animations"), Dynamic(kept));
    list = kept.get();
  }
  for (const Dynamic& entry : list->items) {
    if (!entry.asAnon()) continue;
    const std::string anim = DialogueFiles::stringOf(entry, "anim");
    // isGhost decides whether the talking animation repeats, and it is read here, so a later
    // change takes effect only after another reloadAnimations. The idle animation repeats
    // regardless.
    animation->addByPrefix(anim, DialogueFiles::stringOf(entry, "loop_name"), 24, isGhost);
    animation->addByPrefix(anim + IDLE_SUFFIX, DialogueFiles::stringOf(entry, "idle_name"), 24, true);
    // A repeated name keeps its first place in the order while the map takes the later entry, so
    // the random pick does not count it twice.
    if (!dialogueAnimations->exists(Dynamic(anim))) fileOrder_.push_back(anim);
    dialogueAnimations->set(Dynamic(anim), entry);
  }
}

// The map decides what exists and fileOrder_ only the order, so a name removed from the map after
// loading is left out.
std::vector<std::string> DialogueCharacter::expressionNames() const {
  std::vector<std::string> names;
  for (const std::string& name : fileOrder_)
    if (dialogueAnimations->exists(Dynamic(name))) names.push_back(name);
  // Entries a script put into the map come after the file's, in text order.
  std::vector<std::string> added;
  for (const Dynamic& key : dialogueAnimations->keys())
    if (std::find(names.begin(), names.end(), key.toString()) == names.end()) added.push_back(key.toString());
  std::sort(added.begin(), added.end());
  names.insert(names.end(), added.begin(), added.end());
  return names;
}

// A null or unknown name is replaced by a random expression. If there are none, the requested name
// goes through unchanged and ends in the trace below.
void DialogueCharacter::playAnim(const std::optional<std::string>& name, bool idle) {
  std::optional<std::string> chosen = name;
  if (!chosen || !dialogueAnimations->exists(Dynamic(*chosen))) {
    const std::vector<std::string> names = expressionNames();
    // randomInt includes both bounds, hence the size minus one: three names give 0 to 2.
    if (!names.empty()) chosen = names[size_t(flixel::FlxG::random->randomInt(0, int32_t(names.size()) - 1))];
  }
  const Dynamic entry = chosen ? dialogueAnimations->get(Dynamic(*chosen)) : Dynamic();
  const bool known = chosen && dialogueAnimations->exists(Dynamic(*chosen));
  if (known) {
    const std::string loop = DialogueFiles::stringOf(entry, "loop_name");
    // An expression without a talking animation of its own is shown idle even when talking was
    // asked for. With "loop_name" empty, "happy" plays as "happy-IDLE" and takes "idle_offsets".
    if (loop.empty() || loop == DialogueFiles::stringOf(entry, "idle_name")) idle = true;
  }
  animation->play(chosen ? std::optional<std::string>(*chosen + (idle ? IDLE_SUFFIX : "")) : std::nullopt,
                  false);
  if (known) {
    const char* pair = idle ? "idle_offsets" : "loop_offsets";
    offset->set(DialogueFiles::pairOf(entry, pair, 0), DialogueFiles::pairOf(entry, pair, 1));
    return;
  }
  // Clears the offset so that the one from the previous expression does not shift this one.
  offset->set(0, 0);
  RUNTIME_TRACE(Dynamic("Offsets not found! Dialogue character is badly formatted, anim: " +
                        chosen.value_or("null") + ", " + (idle ? "idle anim" : "loop anim")));
}

// Judges by the name's suffix, not by whether the animation repeats. Before anything has played,
// the answer is false.
bool DialogueCharacter::animationIsLoop() const {
  const flixel::animation::FlxAnimation* current = animation->get_curAnim();
  if (!current) return false;
  const std::string name = current->name.value_or("");
  return !name.ends_with(IDLE_SUFFIX);
}

RUNTIME_REGISTER() {
  using C = DialogueCharacter;
  const Dynamic none;
  runtime::ClassBuilder<C>("tempra.objects.DialogueCharacter", "flixel.FlxSprite")
      .constructor<double, double, std::optional<std::string>>({Dynamic(0), Dynamic(0), none})
      .staticField("IDLE_SUFFIX", &C::IDLE_SUFFIX)
      .staticField("DEFAULT_CHARACTER", &C::DEFAULT_CHARACTER)
      .staticField("DEFAULT_SCALE", &C::DEFAULT_SCALE)
      .field("jsonFile", &C::jsonFile)
      .field("dialogueAnimations", &C::dialogueAnimations)
      .field("startingPos", &C::startingPos)
      .field("isGhost", &C::isGhost)
      .field("curCharacter", &C::curCharacter)
      .field("skiptimer", &C::skiptimer)
      .field("skipping", &C::skipping)
      .method("reloadCharacterJson", &C::reloadCharacterJson)
      .method("reloadAnimations", &C::reloadAnimations)
      .method("playAnim", &C::playAnim, {none, Dynamic(false)})
      .method("animationIsLoop", &C::animationIsLoop);
}

}  // namespace tempra::objects
