// The three character slots of the gameplay state: preloading a character
// into a slot, swapping the current one, placing it in its holder and the
// camera point it asks for. Characters are read by member name, as scripts
// see them.

#include "flixel/FlxG.h"
#include "flixel/group/FlxTypedSpriteGroup.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/ClassInfo.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/Std.h"
#include "runtime/Registry.h"
#include "tempra/huds/BaseHUD.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/PlayField.h"
#include "tempra/states/PlayState.h"

namespace tempra::states {

using objects::Character;
using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;

namespace {

Dynamic member(Character* c, const char* name) {
  return runtime::Reflect::getProperty(Dynamic(static_cast<runtime::Object*>(c)), Symbol(name));
}

std::string nameOf(Character* c) { return c ? member(c, "curCharacter").toString() : std::string(); }

// Entry i of a list of numbers; a missing entry counts as 0.
double entry(const Dynamic& list, size_t i) {
  runtime::Array* a = list.asArray();
  return a && i < a->items.size() ? a->items[i].asFloat() : 0.0;
}

bool startsWithGf(const std::string& name) { return name.rfind("gf", 0) == 0; }

}  // namespace

flixel::group::FlxTypedSpriteGroup* PlayState::slotGroup(int32_t type) const {
  switch (type) {
    case 0: return boyfriendGroup.get();
    case 1: return dadGroup.get();
    case 2: return gfGroup.get();
    default: return nullptr;
  }
}

// Read exactly as written, the way the event reads it when it fires: "Dad"
// is no name, so it reads as the number 0. Preloading and firing must agree,
// or the swap would find nothing preloaded and read the character mid-song.
int32_t PlayState::characterSlot(const std::string& value) {
  if (value == "gf" || value == "girlfriend") return 2;
  if (value == "dad" || value == "opponent") return 1;
  const Dynamic number = runtime::Std::parseInt(value);
  return number.isNull() ? 0 : number.asInt();
}

void PlayState::addCharacterToList(const std::string& newCharacter, int32_t type) {
  if (type < 0 || type > 2) return;
  if (type == 2 && !gf) return;
  runtime::StringMap* map = type == 0 ? boyfriendMap.get() : type == 1 ? dadMap.get() : gfMap.get();
  if (!map || map->entries.count(newCharacter)) return;
  const runtime::ClassInfo* cls = Character::staticClassSlot();
  const Dynamic args[] = {Dynamic(0), Dynamic(0), Dynamic(newCharacter), Dynamic(type == 0)};
  Ref<Character> character;
  try {
    character = Ref<Character>(dynamic_cast<Character*>(cls->create(runtime::Args(args, 4)).get()));
  } catch (const runtime::Error& e) {
    // A chart event (or a script) naming a character whose file cannot be
    // read must not stop the song: the slot keeps the characters it has,
    // and a swap to this one changes nothing.
    if (flixel::FlxG::log)
      flixel::FlxG::log->warn(Dynamic("The character \"" + newCharacter + "\" cannot be loaded: " + e.what()));
    return;
  }
  if (!character) return;
  map->set(Dynamic(newCharacter), Dynamic(character));
  if (auto* group = slotGroup(type)) group->add(character.get());
  startCharacterPos(character.get(), type == 1);
  character->set_alpha(0.00001);
  startCharacterScripts(Dynamic(newCharacter), character.get());
}

void PlayState::changeCharacter(const std::string& name, int32_t type) {
  const bool slot = type >= 0 && type <= 2 && !(type == 2 && !gf);
  if (slot) {
    Ref<Character>& current = type == 0 ? boyfriend : type == 1 ? dad : gf;
    runtime::StringMap* map = type == 0 ? boyfriendMap.get() : type == 1 ? dadMap.get() : gfMap.get();
    if (!current || nameOf(current.get()) != name) {
      Ref<Character> old = current;
      if (!map->entries.count(name)) addCharacterToList(name, type);
      const bool oldWasGf = type == 1 && startsWithGf(nameOf(old.get()));
      const double alpha = old ? old->alpha : 1;
      if (old) old->set_alpha(0.00001);
      Ref<Character> next(map->get(Dynamic(name)).as<Character>());
      if (next) {
        current = next;
        if (type == 1 && gf) {
          if (startsWithGf(nameOf(next.get())))
            gf->set_visible(false);
          else if (oldWasGf)
            gf->set_visible(true);
        }
        next->set_alpha(alpha);
        if (playFields)
          for (const auto& f : playFields->members)
            if (auto* field = dynamic_cast<objects::PlayField*>(f.get()); field && old && field->get_owner() == old.get())
              field->set_owner(next.get());
      }
    }
    static const char* names[][3] = {{"boyfriendName", "boyfriend", "boyfriendGroup"},
                                     {"dadName", "dad", "dadGroup"},
                                     {"gfName", "gf", "gfGroup"}};
    Character* now = current.get();
    setOnScripts(names[type][0], Dynamic(nameOf(now)), luaArray.get());
    setOnScripts(names[type][1], Dynamic(static_cast<runtime::Object*>(now)));
    setOnScripts(names[type][2], Dynamic(static_cast<runtime::Object*>(slotGroup(type))));
  }
  if (playHUD) playHUD->onCharacterChange();
}

void PlayState::startCharacterPos(Character* character, bool gfCheck) {
  if (!character) return;
  if (gfCheck && gf && nameOf(character) == nameOf(gf.get())) {
    if (dadGroup) dadGroup->setPosition(GF_X, GF_Y);
    runtime::Reflect::setProperty(Dynamic(static_cast<runtime::Object*>(character)), Symbol("danceEveryNumBeats"),
                                  Dynamic(2));
  }
  const Dynamic position = member(character, "positionArray");
  character->set_x(character->x + entry(position, 0));
  character->set_y(character->y + entry(position, 1));
}

flixel::math::FlxPoint PlayState::getCharacterCameraPos(Character* character) {
  flixel::math::FlxPoint point = flixel::math::FlxPoint::get();
  if (!character) return point;
  const double midX = character->x + character->get_width() / 2;
  const double midY = character->y + character->get_height() / 2;
  const Dynamic camera = member(character, "cameraPosition");
  const bool player = member(character, "isPlayer").isTrue();
  Dynamic offset;
  if (player) {
    offset = Dynamic(boyfriendCameraOffset);
    point->set_x(midX - (entry(camera, 0) - entry(offset, 0) + 100));
  } else {
    offset = Dynamic(opponentCameraOffset);
    point->set_x(midX + 150 + entry(camera, 0) + entry(offset, 0));
  }
  point->set_y(midY - 100 + entry(camera, 1) + entry(offset, 1));
  return point;
}

void PlayState::cancelMusicFadeTween() {
  auto& sound = flixel::FlxG::sound;
  flixel::sound::FlxSound* music = sound ? sound->music.get() : nullptr;
  if (!music) return;
  if (music->fadeTween) music->fadeTween->cancel();
  music->fadeTween = nullptr;
}

}  // namespace tempra::states
