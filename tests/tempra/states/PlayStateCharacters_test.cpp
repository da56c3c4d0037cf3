/*
 * Checks how the play screen swaps, places, aims the camera at and preloads its characters. The
 * first group of tests hands it bare sprites through the slot maps, so no character file has to be
 * read, and a counting display shows when a change is announced. The second group writes small
 * character files into the test's content root and follows them from preload to swap, watching the
 * slot map, the slot's group and the script lists together. Slot 0 is the player, 1 the opponent
 * and 2 the girlfriend throughout.
 */
#include <gtest/gtest.h>

#include "flixel/group/FlxTypedSpriteGroup.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Reflect.h"
#include "tempra/data/StageData.h"
#include "tempra/data/scripts/TempraScript.h"
#include "tempra/huds/BaseHUD.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/PlayField.h"
#include "tempra/states/PlayStateFixture.h"

namespace {

using runtime::Dynamic;
using runtime::Ref;
using tempra::states::PlayState;

// A character as the slots read it, by member name.
class SlotCharacter : public tempra::objects::Character {
  RUNTIME_OBJECT(SlotCharacter)
 public:
  // Goes straight to FlxSprite's construct, so Character's own loading by name never runs. The 100
  // by 200 graphic matters to the camera test: at (100, 100) it puts the midpoint at (150, 200).
  void construct(const std::string& name = "", bool player = false) {
    FlxSprite::construct(0, 0);
    curCharacter = name;
    isPlayer = player;
    makeGraphic(100, 200);
  }
  // Character has a curCharacter of its own, so C++ code holding a Character pointer reads that
  // one. A read by name finds this one, through the registration below.
  std::string curCharacter;
  bool isPlayer = false;
  // Added to the character's own position by startCharacterPos, which is how the twin below ends
  // at (10, 20).
  Ref<runtime::Array> positionArray = runtime::makeArray({Dynamic(10), Dynamic(20)});
  Ref<runtime::Array> cameraPosition = runtime::makeArray({Dynamic(30), Dynamic(40)});
  int32_t danceEveryNumBeats = 1;
};

// A member left out here cannot be found by name. The constructor defaults repeat those of
// construct, so change both together.
RUNTIME_REGISTER() {
  runtime::ClassBuilder<SlotCharacter>("test.SlotCharacter", "tempra.objects.Character")
      .constructor<std::string, bool>({Dynamic(""), Dynamic(false)})
      .field("curCharacter", &SlotCharacter::curCharacter)
      .field("isPlayer", &SlotCharacter::isPlayer)
      .field("positionArray", &SlotCharacter::positionArray)
      .field("cameraPosition", &SlotCharacter::cameraPosition)
      .field("danceEveryNumBeats", &SlotCharacter::danceEveryNumBeats);
}

// Counts notices instead of redrawing anything, so a test can tell how often changeCharacter
// reported, even when no character changed.
class CountingHUD : public tempra::huds::BaseHUD {
 public:
  void onCharacterChange() override { ++changes; }
  int changes = 0;
};

class CharacterSlotsTest : public playstate_test::PlayStateTest {
 protected:
  // The stage data goes in first, then the display is built on the state and put in playHUD, where
  // changeCharacter looks for it. Each call makes a new display, so the count starts from 0. No
  // character is set: a test fills the slots it needs.
  Ref<PlayState> stagedState() {
    auto s = state();
    auto data = tempra::data::StageData::generateDefault();
    s->setStageData(data);
    hud = runtime::make<CountingHUD>(s.get());
    s->playHUD = hud;
    return s;
  }
  Ref<SlotCharacter> character(const std::string& name, bool player = false) {
    return runtime::make<SlotCharacter>(name, player);
  }
  Ref<CountingHUD> hud;
};

TEST_F(CharacterSlotsTest, AnOpponentNamedGfHidesTheGirlfriendUntilItChangesBack) {
  auto s = stagedState();
  s->gf = character("gf");
  s->dad = character("dad");
  auto gfDad = character("gf-car"), dad2 = character("dad2");
  // Both are already in the slot's map, so changeCharacter picks them up as they are and the
  // pointers can be compared afterwards.
  s->dadMap->set(Dynamic("gf-car"), Dynamic(gfDad));
  s->dadMap->set(Dynamic("dad2"), Dynamic(dad2));
  // The name only has to begin like the girlfriend's: "gf-car" is enough to hide her.
  s->changeCharacter("gf-car", 1);
  EXPECT_EQ(s->dad.get(), gfDad.get());
  EXPECT_FALSE(s->gf->visible);
  s->changeCharacter("dad2", 1);
  EXPECT_EQ(s->dad.get(), dad2.get());
  EXPECT_TRUE(s->gf->visible);
  EXPECT_EQ(hud->changes, 2);
}

TEST_F(CharacterSlotsTest, TheNewCharacterTakesTheOldOnesAlphaFieldsAndScriptVariables) {
  auto s = stagedState();
  auto old = character("bf", true), next = character("bf-alt", true), other = character("dad");
  s->boyfriend = old;
  s->boyfriendMap->set(Dynamic("bf-alt"), Dynamic(next));
  old->set_alpha(0.5);
  // One field belongs to the outgoing player and one to a character outside the swap. Only the
  // first may change owner, which shows the fields are matched by owner and not handed over
  // wholesale.
  auto mine = runtime::make<tempra::objects::PlayField>(0, 0, 4, old.get(), true);
  auto theirs = runtime::make<tempra::objects::PlayField>(0, 0, 4, other.get(), false);
  s->playFields = runtime::make<flixel::group::FlxTypedGroup>();
  s->playFields->add(mine.get());
  s->playFields->add(theirs.get());
  auto lua = host("l", "lua"), hx = host("h");
  // The Lua host sits in both lists, the other host only in the general one. That separates what
  // goes to Lua scripts alone, the name, from what goes to all scripts, the character and its
  // group.
  s->luaArray->items = {Dynamic(lua)};
  s->funkyScripts->items = {Dynamic(lua), Dynamic(hx)};
  s->changeCharacter("bf-alt", 0);
  EXPECT_DOUBLE_EQ(next->alpha, 0.5);
  // The outgoing character is kept at a trace of alpha, not 0, and its 0.5 has moved to the new
  // one.
  EXPECT_DOUBLE_EQ(old->alpha, 0.00001);
  EXPECT_EQ(mine->get_owner(), next.get());
  EXPECT_EQ(theirs->get_owner(), other.get());
  EXPECT_EQ(lua->vars["boyfriendName"].toString(), "bf-alt");
  EXPECT_EQ(hx->vars.count("boyfriendName"), 0u);
  EXPECT_EQ(hx->vars["boyfriend"].asObject(), next.get());
  EXPECT_EQ(hx->vars["boyfriendGroup"].asObject(), s->boyfriendGroup.get());
  log.clear();
  // Asking for the character already in the slot still sends the variables again. The log fixes
  // their order: name, character, group, and within each the order of funkyScripts.
  s->changeCharacter("bf-alt", 0);
  EXPECT_EQ(log, (std::vector<std::string>{"l set boyfriendName", "l set boyfriend", "h set boyfriend",
                                           "l set boyfriendGroup", "h set boyfriendGroup"}));
  // Third call on this state, hence 3 notices: the real swap, the repeat, and this one for slot 7,
  // which matches no character.
  s->changeCharacter("anyone", 7);
  EXPECT_EQ(hud->changes, 3) << "even a slot that does not exist tells the display";
}

TEST_F(CharacterSlotsTest, CameraPointsAimFromTheMidpoint) {
  auto s = stagedState();
  s->boyfriendCameraOffset = runtime::makeArray({Dynamic(5), Dynamic(6)});
  // One entry on purpose: the missing second one has to read as 0 for the opponent's y below.
  s->opponentCameraOffset = runtime::makeArray({Dynamic(7)});
  // Neither character is put in a slot, so the side is decided by what the character itself
  // carries.
  auto player = character("bf", true), opponent = character("dad");
  player->setPosition(100, 100);
  opponent->setPosition(100, 100);
  // Midpoints at (150, 200); cameraPosition (30, 40).
  auto p = s->getCharacterCameraPos(player.get());
  // For the player the x part is mirrored: 150 - 125 = 25. The stage offset of 5 sits inside the
  // brackets with a minus, so a positive offset still moves the view right, as it does for the
  // opponent, whose x comes to 337.
  EXPECT_DOUBLE_EQ(p->x, 150 - (30 - 5 + 100));
  EXPECT_DOUBLE_EQ(p->y, 200 - 100 + 40 + 6);
  auto o = s->getCharacterCameraPos(opponent.get());
  EXPECT_DOUBLE_EQ(o->x, 150 + 150 + 30 + 7);
  EXPECT_DOUBLE_EQ(o->y, 200 - 100 + 40 + 0) << "a missing offset entry counts as 0";
}

TEST_F(CharacterSlotsTest, AnOpponentWithTheGirlfriendsNameStandsWhereSheStands) {
  auto s = stagedState();
  s->gf = character("gf");
  auto twin = character("gf");
  // The twin is a different object from the girlfriend and shares only her name, so the match is
  // by name.
  s->startCharacterPos(twin.get(), true);
  // The group is what moves to her place. The twin itself gets just its positionArray, (10, 20),
  // and its dance interval goes from 1 to 2 beats.
  EXPECT_EQ(s->dadGroup->x, s->GF_X);
  EXPECT_EQ(s->dadGroup->y, s->GF_Y);
  EXPECT_EQ(twin->danceEveryNumBeats, 2);
  EXPECT_EQ(twin->x, 10);
  EXPECT_EQ(twin->y, 20);
}

TEST_F(CharacterSlotsTest, WithoutAGirlfriendHerSlotChangesNothing) {
  auto s = stagedState();
  auto other = character("gf2");
  // The map holds a ready character, so only the empty girlfriend slot can stop the swap.
  s->gfMap->set(Dynamic("gf2"), Dynamic(other));
  s->changeCharacter("gf2", 2);
  s->addCharacterToList("gf3", 2);
  EXPECT_FALSE(s->gf);
  // Still just "gf2": the preload of "gf3" added no entry. The single notice comes from
  // changeCharacter, since preloading announces nothing.
  EXPECT_EQ(s->gfMap->size(), 1u);
  EXPECT_EQ(hud->changes, 1);
}

// Real characters read from files of the test's own content root: one
// picture of a single frame per name, a file naming it, and for some a
// script beside the file.
class CharacterPreloadTest : public CharacterSlotsTest {
 protected:
  // Writes a picture, its atlas, the character file and, if wanted, a script. The atlas frame
  // "<name> idle0000" must begin with the prefix the idle animation asks for, "<name> idle", or
  // the animation finds no frame.
  void figureFile(const std::string& name, bool withScript) {
    const std::string image = "characters/" + name;
    writePng("assets/shared/images/" + image + ".png", 8, 8, 0xFF3060C0);
    write("assets/shared/images/" + image + ".xml",
          "<TextureAtlas imagePath=\"" + name + ".png\"><SubTexture name=\"" + name +
              " idle0000\" x=\"0\" y=\"0\" width=\"8\" height=\"8\"/></TextureAtlas>");
    write("content/characters/" + name + ".json",
          "{\"image\": \"" + image + "\", \"position\": [0, 0], \"animations\": [{\"anim\": \"idle\", \"name\": \"" +
              name + " idle\", \"fps\": 24, \"loop\": false, \"offsets\": [0, 0]}]}");
    if (withScript) write("content/characters/" + name + ".hx", "function onCreate() {}\n");
  }
  // Keeps the list's order and skips entries that are not scripts, so two lists can be compared by
  // name.
  static std::vector<std::string> scriptNames(const runtime::Array& scripts) {
    std::vector<std::string> out;
    for (const Dynamic& d : scripts.items)
      if (auto* script = d.as<tempra::data::scripts::TempraScript>()) out.push_back(script->scriptName);
    return out;
  }
  // What the play screen's destroy does with the scripts it gathered; left
  // running, a script stays in its own cycles.
  static void stopScripts(PlayState& s) {
    for (const Dynamic& item : s.funkyScripts->items)
      if (auto* script = item.as<tempra::data::scripts::TempraScript>()) script->stop();
  }
  // A "Change Character" record as the chart gives it.
  static Dynamic changeRecord(const std::string& slot, const std::string& name) {
    // The slot is text even when it is a number, so "1" and "dad" take the same path through the
    // event's reading.
    return Dynamic(runtime::makeAnon({{runtime::Symbol("strumTime"), Dynamic(1000)},
                                      {runtime::Symbol("event"), Dynamic("Change Character")},
                                      {runtime::Symbol("value1"), Dynamic(slot)},
                                      {runtime::Symbol("value2"), Dynamic(name)}}));
  }
};

TEST_F(CharacterPreloadTest, APreloadedCharacterIsReadOnceAndItsScriptJoinsAtOnce) {
  auto s = stagedState();
  figureFile("spooky", true);
  s->addCharacterToList("spooky", 1);
  ASSERT_EQ(s->dadMap->size(), 1u);
  auto* first = s->dadMap->get(Dynamic("spooky")).as<tempra::objects::Character>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->curCharacter, "spooky") << "it fell back to another file";
  EXPECT_DOUBLE_EQ(first->alpha, 0.00001) << "loaded, nearly invisible, until the swap";
  EXPECT_TRUE(s->dadGroup->get_members().size() == 1 && s->dadGroup->get_members()[0].get() == first);
  ASSERT_TRUE(first->curCharacterScript);
  const std::vector<std::string> registered = scriptNames(*s->funkyScripts);
  ASSERT_EQ(registered.size(), 1u);
  // The list holds the very script the character holds, not a second one made from the same file.
  EXPECT_EQ(s->funkyScripts->items[0].asObject(), first->curCharacterScript.get());
  EXPECT_EQ(scriptNames(*s->hscriptArray), registered);

  // Asked again: nothing is read, built or registered a second time.
  s->addCharacterToList("spooky", 1);
  EXPECT_EQ(s->dadMap->size(), 1u);
  // The same pointer as before proves the second request did not replace the character; the group
  // size proves it was not added twice.
  EXPECT_EQ(s->dadMap->get(Dynamic("spooky")).as<tempra::objects::Character>(), first);
  EXPECT_EQ(s->dadGroup->get_members().size(), 1u);
  EXPECT_EQ(scriptNames(*s->funkyScripts), registered);

  // A character without a script registers nothing.
  figureFile("plain", false);
  s->addCharacterToList("plain", 0);
  EXPECT_EQ(s->boyfriendMap->size(), 1u);
  EXPECT_EQ(scriptNames(*s->funkyScripts), registered);
  stopScripts(*s);
}

// The preload puts the character where the event, when it fires, will
// look for it, so the swap never reads from disk mid-song.
TEST_F(CharacterPreloadTest, AChangeCharacterEventPreloadsIntoTheSlotItsFiringChanges) {
  struct Case {
    const char* value1;
    int slot;
  };
  // Names are matched by exact case. "Dad" and "bf" match none, are read as numbers instead, come
  // out as 0 and so mean the player.
  const Case cases[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"dad", 1}, {"opponent", 1}, {"gf", 2},
                        {"girlfriend", 2}, {"Dad", 0}, {"bf", 0}};
  figureFile("swap", true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value1);
    auto s = stagedState();
    // Without a girlfriend slot 2 ignores preloads, so the cases for "2", "gf" and "girlfriend"
    // need one.
    s->gf = character("gf");
    s->eventPushed(changeRecord(c.value1, "swap"));
    // The order is that of the slot numbers, as in the list of current characters below; c.slot
    // indexes both.
    runtime::StringMap* maps[] = {s->boyfriendMap.get(), s->dadMap.get(), s->gfMap.get()};
    for (int slot = 0; slot < 3; ++slot)
      EXPECT_EQ(maps[slot]->exists(Dynamic("swap")), slot == c.slot) << "slot " << slot;
    EXPECT_EQ(s->funkyScripts->items.size(), 1u) << "its script runs from the preload on";

    // Firing it swaps the preloaded character in without another read.
    auto* preloaded = maps[c.slot]->get(Dynamic("swap")).as<tempra::objects::Character>();
    s->triggerEventNote("Change Character", c.value1, "swap");
    Ref<tempra::objects::Character>* current[] = {&s->boyfriend, &s->dad, &s->gf};
    EXPECT_EQ(current[c.slot]->get(), preloaded);
    EXPECT_EQ(s->funkyScripts->items.size(), 1u);
    stopScripts(*s);
  }
}

// A character whose file cannot be read (broken JSON, or none and no
// default to fall back to) is not loaded: the preload and the swap leave the
// slot as it was, and the song goes on.
TEST_F(CharacterPreloadTest, ACharacterThatCannotBeLoadedLeavesTheSlotAsItWas) {
  // Cut off after the key, so parsing fails. "nobody" has no file at all, which covers the other
  // way a load can fail.
  write("content/characters/broken.json", "{\"image\": ");
  for (const char* name : {"broken", "nobody"}) {
    SCOPED_TRACE(name);
    auto s = stagedState();
    auto before = character("before");
    // Set directly in the slot, not through the group, so an empty group at the end means the
    // failed loads added nothing.
    s->dad = before;
    EXPECT_NO_THROW(s->eventPushed(changeRecord("dad", name)));
    EXPECT_FALSE(s->dadMap->exists(Dynamic(name)));
    EXPECT_NO_THROW(s->triggerEventNote("Change Character", "dad", name));
    EXPECT_EQ(s->dad.get(), before.get());
    EXPECT_EQ(s->dadGroup->get_members().size(), 0u);
  }
}

}  // namespace
