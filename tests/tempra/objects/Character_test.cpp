// Characters are built from their file: what each key gives, where the
// file and the script are found, the atlas kinds, and what construction
// leaves playing.
#include "tempra/objects/Character.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "runtime/ClassInfo.h"
#include "runtime/Error.h"
#include "runtime/ListView.h"
#include "runtime/Map.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "runtime/Type.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/scripts/TempraScript.h"
#include "tempra/objects/CharacterFixture.h"

namespace {

using characters_test::CharacterTest;
using characters_test::entry;
using runtime::Dynamic;
using runtime::Ref;
using tempra::objects::Character;

using Check = std::function<void(Character&)>;

// Reads the numbers stored for a pose in one of the character's offset maps. A name that is absent
// and an entry that is not a list both give an empty result, which the tests take as "no pair
// stored".
std::vector<double> pairOf(const runtime::StringMap& map, const std::string& name) {
  auto found = map.entries.find(name);
  std::vector<double> out;
  if (found != map.entries.end())
    if (const runtime::Array* a = found->second.asArray())
      for (const Dynamic& v : a->items) out.push_back(v.asFloat());
  return out;
}

// The result is null when the character has no such animation, so a test asserts it before reading
// the frames where that is in doubt.
flixel::animation::FlxAnimation* anim(Character& c, const std::string& name) {
  return c.animation->getByName(name);
}

class CharacterFile : public CharacterTest {};

TEST_F(CharacterFile, EachKeyOfTheFileGivesItsPartOfTheCharacter) {
  // Each row is the whole text of a character file with a check to run on the character built from
  // it. `isPlayer` comes last with a default, so that only a row about players has to give it.
  struct Case {
    const char* what;
    std::string json;
    Check check;
    bool isPlayer = false;
  };
  const std::string idle = entry("idle", "pose idle");
  const std::string image = "\"image\": \"characters/figure\"";
  const Case cases[] = {
      {"no animations", "{" + image + "}",
       [](Character& c) {
         EXPECT_EQ(c.animation->getNameList(), std::vector<std::string>{"idle"});
         ASSERT_TRUE(anim(c, "idle"));
         // The frame count tells which prefix was used: "BF idle dance" has 2 frames in the atlas,
         // while "pose idle" has 3.
         EXPECT_EQ(anim(c, "idle")->get_numFrames(), 2) << "from BF idle dance";
         EXPECT_DOUBLE_EQ(anim(c, "idle")->frameRate, 24);
         EXPECT_FALSE(anim(c, "idle")->looped);
       }},
      {"empty animations", "{" + image + ", \"animations\": []}",
       [](Character& c) {
         // An empty list counts the same as no list and gets the default idle too.
         EXPECT_EQ(c.animation->getNameList(), std::vector<std::string>{"idle"});
         EXPECT_EQ(anim(c, "idle")->get_numFrames(), 2);
       }},
      {"no scale", "{" + image + ", \"animations\": [" + idle + "]}",
       [](Character& c) {
         // A jsonScale of 0 records that the file names no scale. It must not be applied, or the
         // sprite would shrink to nothing, so the real scale stays 1.
         EXPECT_DOUBLE_EQ(c.jsonScale, 0);
         EXPECT_DOUBLE_EQ(c.get_width(), 8);
         EXPECT_DOUBLE_EQ(c.scale->x, 1);
       }},
      {"scale 1", "{" + image + ", \"scale\": 1, \"animations\": [" + idle + "]}",
       [](Character& c) {
         EXPECT_DOUBLE_EQ(c.jsonScale, 1);
         EXPECT_DOUBLE_EQ(c.get_width(), 8);
       }},
      {"scale 2.5", "{" + image + ", \"scale\": 2.5, \"animations\": [" + idle + "]}",
       [](Character& c) {
         EXPECT_DOUBLE_EQ(c.jsonScale, 2.5);
         // 8 pixels x 2.5 = 20. The width and height are those of the hitbox, so scaling has to
         // refresh it as well as the drawn size.
         EXPECT_DOUBLE_EQ(c.get_width(), 20);
         EXPECT_DOUBLE_EQ(c.get_height(), 20);
       }},
      {"no sing duration, two health colours", "{" + image + ", \"healthbar_colors\": [1, 2]}",
       [this](Character& c) {
         EXPECT_DOUBLE_EQ(c.singDuration, 0);
         // Two numbers do not make a colour, so the list is ignored as a whole and the default red
         // stays.
         EXPECT_EQ(numbers(Dynamic(c.healthColorArray)), (std::vector<double>{255, 0, 0}));
       }},
      {"sing duration and three colours",
       "{" + image + ", \"sing_duration\": 6.5, \"healthbar_colors\": [1, 2, 3]}",
       [this](Character& c) {
         EXPECT_DOUBLE_EQ(c.singDuration, 6.5);
         EXPECT_EQ(numbers(Dynamic(c.healthColorArray)), (std::vector<double>{1, 2, 3}));
       }},
      {"offsets of one and of two numbers",
       "{" + image + ", \"animations\": [" + entry("idle", "pose idle", "\"offsets\": [5]") + ", " +
           entry("singLEFT", "pose left", "\"offsets\": [5, -6]") + "]}",
       [](Character& c) {
         // A single number is not a pair and nothing is stored for the pose, whereas the two
         // numbers of singLEFT are kept.
         EXPECT_TRUE(pairOf(*c.animOffsets, "idle").empty());
         EXPECT_EQ(pairOf(*c.animOffsets, "singLEFT"), (std::vector<double>{5, -6}));
       }},
      {"miss animations without offsets",
       "{" + image + ", \"animations\": [" + entry("singLEFTmiss", "pose miss left") + "]}",
       [](Character& c) {
         // The pose itself is there, yet the flag stays false because its entry has no offsets.
         // The next row gives the offsets [0, 0] and gets true, so it is their presence that
         // counts and not their values.
         EXPECT_TRUE(c.animation->exists("singLEFTmiss"));
         EXPECT_FALSE(c.hasMissAnimations);
       }},
      {"a miss animation with offsets",
       "{" + image + ", \"animations\": [" + entry("singDOWNmiss", "pose miss down", "\"offsets\": [0, 0]") +
           "]}",
       [](Character& c) { EXPECT_TRUE(c.hasMissAnimations); }},
      {"camera offsets by name",
       "{" + image + ", \"animations\": [" + entry("singLEFT-alt", "pose alt left") + ", " +
           entry("singLEFTmiss", "pose miss left") + ", " + entry("hey", "pose hey") + ", " +
           entry("singDOWN", "pose down") + ", " + entry("singUP", "pose up", "\"cameraOffset\": [7]") + "]}",
       [](Character& c) {
         // Without a cameraOffset the pair is taken from the direction in the name, 30 pixels
         // toward that side, and neither "-alt" nor "miss" prevents the match. A name without a
         // direction gives (0, 0).
         EXPECT_EQ(pairOf(*c.camOffsets, "singLEFT-alt"), (std::vector<double>{-30, 0}));
         EXPECT_EQ(pairOf(*c.camOffsets, "singLEFTmiss"), (std::vector<double>{-30, 0}));
         EXPECT_EQ(pairOf(*c.camOffsets, "hey"), (std::vector<double>{0, 0}));
         EXPECT_EQ(pairOf(*c.camOffsets, "singDOWN"), (std::vector<double>{0, 30}));
         // A pair in the file replaces the one taken from the name, so nothing of the upward shift
         // remains in y.
         EXPECT_EQ(pairOf(*c.camOffsets, "singUP"), (std::vector<double>{7, 0})) << "a missing element is 0";
       }},
      {"a player flipped in its file", "{" + image + ", \"flip_x\": true}",
       [](Character& c) {
         // A player is turned to face the other way, so a file that says flipped ends up not
         // flipped. originalFlipX keeps what the file said.
         EXPECT_FALSE(c.flipX);
         EXPECT_TRUE(c.originalFlipX);
       },
       true},
      {"an opponent flipped in its file", "{" + image + ", \"flip_x\": true}",
       [](Character& c) {
         // An opponent takes the file's value unchanged.
         EXPECT_TRUE(c.flipX);
         EXPECT_TRUE(c.originalFlipX);
       }},
      {"no placement", "{" + image + "}",
       [this](Character& c) {
         EXPECT_EQ(numbers(Dynamic(c.positionArray)), (std::vector<double>{0, 0}));
         EXPECT_EQ(numbers(Dynamic(c.cameraPosition)), (std::vector<double>{0, 0}));
         EXPECT_EQ(c.healthIcon, "face");
       }},
      {"placement and icon",
       "{" + image + ", \"position\": [10, -20.5], \"camera_position\": [3, 4], \"healthicon\": \"dad\"}",
       [this](Character& c) {
         EXPECT_EQ(numbers(Dynamic(c.positionArray)), (std::vector<double>{10, -20.5}));
         EXPECT_EQ(numbers(Dynamic(c.cameraPosition)), (std::vector<double>{3, 4}));
         EXPECT_EQ(c.healthIcon, "dad");
         EXPECT_EQ(c.imageFile, "characters/figure");
       }},
      {"no antialiasing", "{" + image + ", \"no_antialiasing\": true}",
       [](Character& c) {
         // The preference is switched on before the loop below, so the file's refusal is what
         // turns antialiasing off here.
         EXPECT_FALSE(c.antialiasing);
         EXPECT_TRUE(c.noAntialiasing);
       }},
      {"antialiasing by preference", "{" + image + ", \"no_antialiasing\": false}",
       [](Character& c) {
         EXPECT_TRUE(c.antialiasing);
         EXPECT_FALSE(c.noAntialiasing);
       }},
      {"indices, none and some",
       "{" + image + ", \"animations\": [" + entry("idle", "pose idle", "\"indices\": []") + ", " +
           entry("singUP", "pose idle", "\"indices\": [2, 0], \"fps\": 12.9") + "]}",
       [](Character& c) {
         // An empty index list must not make an empty animation. It falls back to all 3 frames of
         // the prefix.
         EXPECT_EQ(anim(c, "idle")->get_numFrames(), 3) << "by prefix";
         ASSERT_TRUE(anim(c, "singUP"));
         // The indices [2, 0] pick two of the prefix's three frames.
         EXPECT_EQ(anim(c, "singUP")->get_numFrames(), 2);
         EXPECT_DOUBLE_EQ(anim(c, "singUP")->frameRate, 12) << "fps truncated";
       }},
      {"a prefix with no frames",
       "{" + image + ", \"animations\": [" + idle + ", " + entry("hey", "no such") + "]}",
       [](Character& c) { EXPECT_FALSE(c.animation->exists("hey")); }},
  };
  // This is set before any character is built, since the two antialiasing rows depend on it.
  tempra::data::ClientPrefs::globalAntialiasing = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows overwrite one and the same file, so they hold only if it is read afresh at each
    // construction.
    character("test", c.json);
    auto made = runtime::make<Character>(0, 0, "test", c.isPlayer);
    EXPECT_EQ(made->curCharacter, "test");
    c.check(*made);
  }
}

TEST_F(CharacterFile, ConstructionEndsOnTheFirstDanceWithTheBeatsOfItsKind) {
  // The pair danceLeft and danceRight makes the first a two-sided dancer, while the second has
  // just an idle. The kind decides the beats between dances, 1 for the former and 2 for the
  // latter.
  figure("swayer", {entry("danceLeft", "pose dance L"), entry("danceRight", "pose dance R")});
  figure("idler", {entry("idle", "pose idle")});
  auto swayer = runtime::make<Character>(0, 0, "swayer");
  auto idler = runtime::make<Character>(0, 0, "idler");
  // The flag marks construction in progress and has to be down again once the character is handed
  // out.
  EXPECT_FALSE(swayer->settingCharacterUp);
  EXPECT_FALSE(idler->settingCharacterUp);
  EXPECT_TRUE(swayer->danceIdle);
  EXPECT_EQ(swayer->danceEveryNumBeats, 1);
  EXPECT_EQ(idler->danceEveryNumBeats, 2);
  EXPECT_EQ(playing(*swayer), "danceRight");
  EXPECT_EQ(playing(*idler), "idle");
}

TEST_F(CharacterFile, SwitchingOffsetsLeavesBothWithTheSecondsPair) {
  figure("test", {entry("singLEFT", "pose left", "\"offsets\": [1, 2]"),
                  entry("singRIGHT", "pose right", "\"offsets\": [3, 4]")});
  auto c = runtime::make<Character>(0, 0, "test");
  // The second pose's pair is copied to the first. It is not an exchange: [1, 2] is gone
  // afterwards and singRIGHT still has [3, 4].
  c->switchOffset("singLEFT", "singRIGHT");
  EXPECT_EQ(pairOf(*c->animOffsets, "singLEFT"), (std::vector<double>{3, 4}));
  EXPECT_EQ(pairOf(*c->animOffsets, "singRIGHT"), (std::vector<double>{3, 4}));

  // The first pair is put back, so that the next check can tell an untouched pair from one that
  // was overwritten.
  c->addOffset("singLEFT", 1, 2);
  c->switchOffset("singLEFT", "nothing");
  EXPECT_EQ(pairOf(*c->animOffsets, "singLEFT"), (std::vector<double>{1, 2}))
      << "no pair for the second name";
  // Looking up the unknown name must not leave an entry for it in the map.
  EXPECT_FALSE(c->animOffsets->exists(Dynamic("nothing")));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("nothing"), std::string::npos);
}

TEST_F(CharacterFile, SortingAnimationsComparesTheirFirstNumbers) {
  // The lists carry a text after the number, so a comparison that went beyond the first element
  // would meet something that is not a number.
  auto list = [](double v) { return Dynamic(runtime::makeArray({Dynamic(v), Dynamic("x")})); };
  EXPECT_EQ(Character::sortAnims(list(1), list(2.5)), -1);
  EXPECT_EQ(Character::sortAnims(list(3), list(2.5)), 1);
  EXPECT_EQ(Character::sortAnims(list(2), list(2)), 0);
}

TEST_F(CharacterFile, TheFileIsFoundInTheModsThenTheAssetsThenTheDefault) {
  // Three files share one name and differ in their icon, so the icon tells which of them was read.
  figure("test", {entry("idle", "pose idle")}, "\"healthicon\": \"assets\"");
  write("content/characters/test.json", "{\"image\": \"characters/figure\", \"healthicon\": \"mod root\"}");
  write("content/mine/characters/test.json", "{\"image\": \"characters/figure\", \"healthicon\": \"mine\"}");
  auto icon = [](const std::string& name) { return runtime::make<Character>(0, 0, name)->healthIcon; };
  // With a current mod set, its folder comes before the root of the mods. Clearing it and then
  // deleting the root file uncovers the next place in the order.
  tempra::Paths::currentModDirectory = "mine";
  EXPECT_EQ(icon("test"), "mine");
  tempra::Paths::currentModDirectory.clear();
  EXPECT_EQ(icon("test"), "mod root");
  std::filesystem::remove(std::filesystem::path(root) / "content/characters/test.json");
  EXPECT_EQ(icon("test"), "assets");

  auto missing = runtime::make<Character>(0, 0, "nobody");
  // Only the contents come from the default file. The character keeps the name it was asked for,
  // and falling back raises no warning.
  EXPECT_EQ(missing->curCharacter, "nobody");
  EXPECT_EQ(missing->imageFile, "characters/figure") << "the default character's file";
  EXPECT_TRUE(missing->animation->exists("idle"));
  EXPECT_TRUE(warnings.empty());
}

TEST_F(CharacterFile, NamesOutsideTheContentFoldersCountAsMissing) {
  // Seen from content/characters, "../../secret" leads to exactly this file. It exists and is
  // valid, so an icon of "outside" would mean that the name had escaped its folder.
  write("secret.json", "{\"image\": \"characters/figure\", \"healthicon\": \"outside\"}");
  auto c = runtime::make<Character>(0, 0, "../../secret");
  EXPECT_EQ(c->healthIcon, "face") << "the default character's file, which names no icon";
  EXPECT_FALSE(warnings.empty()) << "the refused path is reported";
}

TEST_F(CharacterFile, AFileThatIsNotJsonRaisesAnErrorNamingIt) {
  // The text breaks off before the value. The file exists, so this must raise an error and not
  // fall back to the default as a missing file does.
  character("broken", "{\"image\": ");
  try {
    runtime::make<Character>(0, 0, "broken");
    // This is reached only when the construction did not throw.
    FAIL() << "no error";
  } catch (const runtime::Error& e) {
    // The message has to carry the path, so that whoever wrote the character can find the broken
    // file.
    EXPECT_NE(std::string(e.what()).find("assets/shared/characters/broken.json"), std::string::npos)
        << e.what();
  }
  // The default file from the fixture's setup is removed, which leaves a missing character nothing
  // to load.
  std::filesystem::remove(std::filesystem::path(root) / "assets/shared/characters/bf.json");
  EXPECT_THROW(runtime::make<Character>(0, 0, "nobody"), runtime::Error) << "nothing to fall back on";
}

TEST_F(CharacterFile, TheAtlasKindFollowsWhatLiesBesideTheImage) {
  // A packer sheet: two 8 x 8 frames side by side.
  writePng("assets/shared/images/characters/sheet.png", 16, 8, 0xFF00FF00);
  // A line of the packer text reads name = x y width height, so the second frame begins at x = 8.
  write("assets/shared/images/characters/sheet.txt", "pose idle0000 = 0 0 8 8\npose idle0001 = 8 0 8 8\n");
  character("packed",
            "{\"image\": \"characters/sheet\", \"animations\": [" + entry("idle", "pose idle") + "]}");
  auto packed = runtime::make<Character>(0, 0, "packed");
  ASSERT_TRUE(packed->animation->exists("idle"));
  EXPECT_EQ(packed->animation->getByName("idle")->get_numFrames(), 2);

  // A folder atlas wins over the packer text beside it.
  write("assets/shared/images/characters/sheet/Animation.json", "{}");
  // The same image now has an Animation.json in a folder of its own name. That file is enough to
  // choose the folder kind, although the packer text still lies there.
  character("folder",
            "{\"image\": \"characters/sheet\", \"animations\": [" + entry("idle", "pose idle") + "]}");
  auto folder = runtime::make<Character>(0, 0, "folder");
  // No frames are loaded for this kind. The character is still built, with one warning that names
  // the image.
  EXPECT_FALSE(folder->frames);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("characters/sheet"), std::string::npos);
  folder->draw();
  EXPECT_FALSE(folder->graphic) << "no placeholder picture stands in";
  EXPECT_EQ(warnings.size(), 1u) << "logged once";
}

TEST_F(CharacterFile, AnHScriptFileIsTakenBeforeALuaOne) {
  figure("scripted", {entry("idle", "pose idle")});
  // The script lies in the mods folder under the character's name, while the character file itself
  // is among the assets. The two are looked up separately.
  write("content/characters/scripted.lua", "-- lua");
  auto lua = runtime::make<Character>(0, 0, "scripted");
  ASSERT_TRUE(lua->curCharacterScript);
  EXPECT_EQ(lua->curCharacterScript->scriptType, "lua");
  EXPECT_EQ(lua->curCharacterScript->scriptName, "content/characters/scripted.lua");

  // The Lua file stays in place, so both kinds are present when the second character is built.
  write("content/characters/scripted.hx", "// hscript");
  auto both = runtime::make<Character>(0, 0, "scripted");
  ASSERT_TRUE(both->curCharacterScript);
  EXPECT_EQ(both->curCharacterScript->scriptType, "hscript");

  figure("plain", {entry("idle", "pose idle")});
  // A character without a script has a null reference, so users of the field must test it first.
  EXPECT_FALSE(runtime::make<Character>(0, 0, "plain")->curCharacterScript);
  // The play screen stops its characters' scripts; left running, a script
  // stays in its own cycles.
  lua->curCharacterScript->stop();
  both->curCharacterScript->stop();
}

TEST_F(CharacterFile, ScriptsMakeCharactersByNameAndReachEveryMember) {
  // Scripts find the class by this dotted name, and the superclass must be registered too for the
  // sprite's own members to be reached.
  const runtime::ClassInfo* cls = runtime::Registry::findClass("tempra.objects.Character");
  ASSERT_TRUE(cls);
  ASSERT_TRUE(cls->superClass());
  EXPECT_EQ(cls->superClass()->name(), "flixel.FlxSprite");
  // The list is the set of fields scripts may address by name. Renaming one in the class or
  // leaving it out of the registration makes its lookup null and fails here with the field's name.
  for (const char* f : {"mostRecentRow",
                        "voicelining",
                        "idleAnims",
                        "animOffsets",
                        "camOffsets",
                        "debugMode",
                        "isPlayer",
                        "curCharacter",
                        "holdTimer",
                        "heyTimer",
                        "animTimer",
                        "specialAnim",
                        "animationNotes",
                        "stunned",
                        "singDuration",
                        "idleSuffix",
                        "animSuffix",
                        "animSuffixExclusions",
                        "danceIdle",
                        "skipDance",
                        "healthIcon",
                        "animationsArray",
                        "positionArray",
                        "cameraPosition",
                        "ghostsEnabled",
                        "doubleGhosts",
                        "ghostID",
                        "ghostAnim",
                        "ghostTweenGRP",
                        "hasMissAnimations",
                        "curCharacterScript",
                        "imageFile",
                        "jsonScale",
                        "noAntialiasing",
                        "originalFlipX",
                        "healthColorArray",
                        "baseCameraDisplacement",
                        "danced",
                        "danceEveryNumBeats",
                        "settingCharacterUp"})
    EXPECT_NE(cls->field(runtime::Symbol(f)), nullptr) << f;
  for (const char* m : {"addOffset", "quickAnimAdd", "switchOffset", "playAnim", "dance",
                        "recalculateDanceIdle", "playGhostAnim", "returnDisplacePoint", "update", "draw"})
    EXPECT_NE(cls->method(runtime::Symbol(m)), nullptr) << m;
  // Statics are kept apart from fields and methods in the class information, so they need a lookup
  // of their own.
  for (const char* s : {"DEFAULT_CHARACTER", "getCharacterFile", "sortAnims"})
    EXPECT_NE(cls->staticMember(runtime::Symbol(s)), nullptr) << s;

  // Only x and y are passed, so the name and the player flag must come from the registered
  // defaults, "bf" and false.
  const Dynamic args[] = {Dynamic(5), Dynamic(6)};
  Dynamic made = runtime::Type::createInstance(runtime::Type::resolveClass("tempra.objects.Character"), args);
  // The cast gives null if the instance is of another type, hence the assertion before it is used.
  auto* c = made.as<Character>();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->curCharacter, "bf");
  EXPECT_FALSE(c->isPlayer);
  EXPECT_DOUBLE_EQ(c->x, 5);
  // The ghosts are a native list, which reflection hands to scripts as a ListView. Its length is
  // the four ghosts made at construction.
  EXPECT_EQ(runtime::Reflect::getProperty(made, runtime::Symbol("doubleGhosts")).as<runtime::ListView>()->get_length(),
            4);
  EXPECT_EQ(runtime::Reflect::getProperty(made, runtime::Symbol("singDuration")).asFloat(), 0)
      << "the default file names none";
}

}  // namespace
