// Script sprites as Lua scripts make, show and remove them, their
// animations, and how scripts size, place, blend and read any sprite.
#include <gtest/gtest.h>

#include <string>

#include "flixel/FlxSprite.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/frames/FlxFramesCollection.h"
#include "flixel/group/FlxTypedSpriteGroup.h"
#include "runtime/Map.h"
#include "tempra/data/scripts/LuaGameFixture.h"
#include "tempra/data/scripts/ModchartSprite.h"
#include "tempra/objects/Note.h"
#include "tempra/states/substates/GameOverSubstate.h"

namespace {

using runtime::Dynamic;
using runtime::Ref;
using tempra::data::scripts::ModchartSprite;
using tempra::data::scripts::TempraLua;
using tempra::states::substates::GameOverSubstate;

// Drives the sprite functions from Lua chunks and checks the results on the native side: the
// sprite stored under a tag, its place in the screen's member list, and the messages traced.
// Making a sprite only stores it under its tag; adding it puts it on the current screen, behind
// the characters or in front, and removing it or making it again takes it off. The placing tests
// therefore lay out the character groups first with groupsAt and read positions back with indexOf.
// The others draw small images or a frame strip to disk before a script asks for them.
class LuaSpritesTest : public lua_test::LuaGameTest {
 protected:
  void TearDown() override {
    // The overlay pointer is static and would otherwise carry over into the next test.
    GameOverSubstate::instance = nullptr;
    LuaGameTest::TearDown();
  }
  // Looks at the screen's direct members only; -1 means the object is not among them.
  int32_t indexOf(const flixel::FlxBasic* object) const {
    for (size_t i = 0; i < play->members.size(); ++i)
      if (play->members[i].get() == object) return int32_t(i);
    return -1;
  }
  // The character groups at those places among three plain members.
  void groupsAt(int gf, int bf, int dad) {
    play->gfGroup = runtime::make<flixel::group::FlxTypedSpriteGroup>();
    play->boyfriendGroup = runtime::make<flixel::group::FlxTypedSpriteGroup>();
    play->dadGroup = runtime::make<flixel::group::FlxTypedSpriteGroup>();
    // The opponent's group takes whichever place the other two leave. With 2, 1, 0 the order added
    // is opponent, player, girlfriend. Members are appended, so the places are true indices only
    // on a cleared screen.
    for (int i = 0; i < 3; ++i) {
      flixel::FlxBasic* slot = i == gf    ? static_cast<flixel::FlxBasic*>(play->gfGroup.get())
                               : i == bf  ? static_cast<flixel::FlxBasic*>(play->boyfriendGroup.get())
                                          : static_cast<flixel::FlxBasic*>(play->dadGroup.get());
      play->add(slot);
    }
  }
  // A strip of six 10 x 10 frames "step0000".."step0005".
  void writeStrip() {
    std::string xml = "<?xml version=\"1.0\"?>\n<TextureAtlas imagePath=\"strip.png\">\n";
    // Frame i starts at x = i * 10, so the last one covers 50 to 59 of the 60-pixel image. A
    // single digit completes the four-digit number, which limits the loop to ten frames.
    for (int i = 0; i < 6; ++i)
      xml += "  <SubTexture name=\"step000" + std::to_string(i) + "\" x=\"" + std::to_string(i * 10) +
             "\" y=\"0\" width=\"10\" height=\"10\"/>\n";
    write("assets/shared/images/strip.xml", xml + "</TextureAtlas>\n");
    writePng("assets/shared/images/strip.png", 60, 10, 0xFFFFFFFF);
  }
};

TEST_F(LuaSpritesTest, TagsLoseTheirDotsAndANewSpriteReplacesTheOld) {
  run("makeLuaSprite('a.b', '', 1, 2); addLuaSprite('a.b')");
  ModchartSprite* first = sprite("ab");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->x, 1);
  EXPECT_FALSE(first->wasAdded) << "addLuaSprite('a.b') finds no such tag";
  EXPECT_TRUE(play->modchartSprites->get(Dynamic("a.b")).isNull());

  // The Ref keeps the old sprite's memory valid, so it can still be inspected after its tag passes
  // to the new one.
  const Ref<ModchartSprite> old(first);
  run("addLuaSprite('ab', true)");
  ASSERT_GE(indexOf(old.get()), 0);
  run("makeLuaSprite('ab', nil, 5, 6)");
  EXPECT_EQ(indexOf(old.get()), -1) << "the old sprite left the screen";
  EXPECT_FALSE(old->alive);
  EXPECT_EQ(old->animation, nullptr) << "and was destroyed";
  ASSERT_NE(sprite("ab"), old.get());
  // Replacing does not show the new sprite, even though the old one was on the screen.
  EXPECT_FALSE(sprite("ab")->wasAdded);
  EXPECT_EQ(indexOf(sprite("ab")), -1);
}

TEST_F(LuaSpritesTest, AddingPlacesOnceBehindTheCharactersOrInFront) {
  // The place starts as the girlfriend's index; the player's replaces it if lower, and only
  // otherwise is the opponent's tried. For 2, 1, 0 the player's 1 is below 2, so the answer is 1
  // although the opponent stands at 0. For 1, 2, 0 the player's 2 is not below 1, so the
  // opponent's 0 is taken.
  const struct {
    int gf, bf, dad;
    int expected;
  } cases[] = {
      {0, 1, 2, 0},  // the girlfriend comes first
      {1, 0, 2, 0},  // the player's group comes first
      {2, 1, 0, 1},  // the player's group is below the girlfriend: the opponent is never compared
      {1, 2, 0, 0},  // the player's group is not below: the opponent is
  };
  for (const auto& c : cases) {
    play->clear();
    play->modchartSprites->clear();
    groupsAt(c.gf, c.bf, c.dad);
    // The second add must change nothing, so three groups and one sprite make four members.
    run("makeLuaSprite('s', '', 0, 0); addLuaSprite('s'); addLuaSprite('s', 0)");
    EXPECT_EQ(indexOf(sprite("s")), c.expected) << c.gf << c.bf << c.dad;
    EXPECT_EQ(play->members.size(), 4u) << "added once";
  }
  // The last case left four members, so a sprite put in front lands at index 4.
  run("makeLuaSprite('f', '', 0, 0); addLuaSprite('f', 0.5)");
  EXPECT_EQ(indexOf(sprite("f")), 4) << "0.5 is a true front";

  ModchartSprite* shown = sprite("f");
  // With false the sprite only leaves the screen and can be added again; without it the tag is
  // dropped as well.
  run("removeLuaSprite('f', false)");
  EXPECT_EQ(indexOf(shown), -1);
  EXPECT_EQ(sprite("f"), shown) << "kept under its tag";
  run("addLuaSprite('f', true)");
  EXPECT_EQ(indexOf(shown), 4) << "the same sprite shown again";
  run("removeLuaSprite('f')");
  EXPECT_TRUE(play->modchartSprites->get(Dynamic("f")).isNull());
  // The pointer is only compared here, not followed, because the sprite may no longer exist.
  EXPECT_EQ(indexOf(shown), -1);
}

TEST_F(LuaSpritesTest, WhileDeadSpritesGoBehindTheOverlaysCharacterAndLeaveWhicheverScreenHoldsThem) {
  // One sprite is on the gameplay screen before the death and the other is merely made, so each
  // meets the overlay in a different state.
  run("makeLuaSprite('early', '', 0, 0); addLuaSprite('early', true); makeLuaSprite('late', '', 0, 0)");
  auto overlay = Ref<GameOverSubstate>(new GameOverSubstate());
  overlay->add(runtime::make<flixel::FlxSprite>().get());
  overlay->boyfriend = play->boyfriend;
  // The overlay now holds a plain sprite at 0 and the character at 1. A sprite placed just behind
  // the character takes index 1 and moves the character to 2.
  overlay->add(play->boyfriend.get());
  GameOverSubstate::instance = overlay;
  play->isDead = true;
  run("addLuaSprite('late')");
  ASSERT_EQ(overlay->members.size(), 3u);
  EXPECT_EQ(overlay->members[1].get(), sprite("late")) << "just behind its character";

  const Ref<ModchartSprite> early(sprite("early"));
  ASSERT_GE(indexOf(early.get()), 0);
  run("removeLuaSprite('early')");
  EXPECT_EQ(indexOf(early.get()), -1) << "it left the gameplay state although the overlay is the target";
  run("makeLuaSprite('late', '', 0, 0)");
  // The new 'late' is made but not added, so the count falls from three to two.
  EXPECT_EQ(overlay->members.size(), 2u) << "a reset takes it out of the overlay too";
}

TEST_F(LuaSpritesTest, AnimationsPlayWhenTheSpriteHasNoneAndIndicesNeverLoop) {
  writeStrip();
  // The rate 23.9 is cut to 23, not rounded. Without a rate or loop flag 'run' gets 24 and loops,
  // and the space after the last index must not spoil its number.
  run("makeAnimatedLuaSprite('s', 'strip', 0, 0)\n"
      "addAnimationByPrefix('s', 'walk', 'step', 23.9, 0)\n"
      "addAnimationByPrefix('s', 'run', 'step')\n"
      "addAnimationByIndices('s', 'skip', 'step', '0,2,4 ')");
  ModchartSprite* s = sprite("s");
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(s->frames);
  EXPECT_EQ(s->animation->get_name().value_or(""), "walk") << "only the first plays at once";
  EXPECT_EQ(s->animation->getByName("walk")->frameRate, 23);
  EXPECT_FALSE(s->animation->getByName("walk")->looped) << "0 is false";
  EXPECT_TRUE(s->animation->getByName("run")->looped);
  EXPECT_EQ(s->animation->getByName("run")->frameRate, 24);
  auto* skip = s->animation->getByName("skip");
  ASSERT_NE(skip, nullptr);
  ASSERT_EQ(skip->frames->items.size(), 3u);
  // The animation holds strip frame numbers, so its second entry is strip frame 2.
  EXPECT_EQ(skip->frames->items[1].asInt(), 2);
  EXPECT_EQ(skip->frames->items[2].asInt(), 4);
  EXPECT_FALSE(skip->looped);

  run("objectPlayAnimation('s', 'skip', true)");
  // Two seconds at 24 frames a second is far more than three frames need, so a looping animation
  // would have wrapped. The 2 read next is a position in the list 0, 2, 4, not a strip frame.
  for (int i = 0; i < 20; ++i) s->animation->update(0.1);
  EXPECT_EQ(s->animation->getByName("skip")->get_curFrame(), 2) << "stopped on the last";

  // 'run' has six frames and 'long' ten, so 5 is a valid start for both, and the 0 read for the
  // character is not due to a short animation.
  run("objectPlayAnimation('s', 'run', 1, 5)\n"
      "addAnimation('boyfriend', 'long', {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 24)\n"
      "objectPlayAnimation('boyfriend', 'long', true, 5)");
  EXPECT_EQ(s->animation->getByName("run")->get_curFrame(), 5) << "a script sprite starts at the frame asked";
  EXPECT_EQ(play->boyfriend->animation->getByName("long")->get_curFrame(), 0) << "a screen field at its first";

  run("makeAnimatedLuaSprite('none', nil, 0, 0); makeAnimatedLuaSprite('pac', 'strip', 0, 0, ' PAC ')");
  EXPECT_NE(sprite("none"), nullptr) << "frames are asked for whatever the image";
}

TEST_F(LuaSpritesTest, DisplayFunctionsSizePlaceBlendAndRead) {
  writePng("assets/shared/images/grid.png", 128, 32, 0xFFFFFFFF);
  // The centering axis is accepted in capitals and with spaces around it. 'c' is centered across
  // only and keeps y = 0; 'd' is centered both ways.
  run("makeLuaSprite('g', 'grid', 0, 0); loadGraphic('g', 'grid', 32)\n"
      "makeLuaSprite('w', '', 0, 0); makeGraphic('w', 200, 100, 'FFFFFF'); setGraphicSize('w', 100)\n"
      "makeLuaSprite('c', '', 0, 0); makeGraphic('c', 80, 40, 'FF0000'); screenCenter('c', ' X ')\n"
      "makeLuaSprite('d', '', 0, 0); makeGraphic('d', 80, 40, 'FF0000'); screenCenter('d', 'XY')\n"
      "makeLuaSprite('e', '', 620, 10); makeGraphic('e', 10, 10, 'FFFFFF')\n"
      "setBlendMode('w', 'erase'); setObjectCamera('c', 'HUD'); setObjectCamera('d', 'main')");
  EXPECT_EQ(sprite("g")->frames->frames.size(), 4u) << "32-wide frames";
  EXPECT_EQ(sprite("w")->width, 100);
  EXPECT_EQ(sprite("w")->height, 50) << "the aspect kept";
  EXPECT_EQ(sprite("c")->x, (1280 - 80) / 2.0);
  EXPECT_EQ(sprite("c")->y, 0);
  EXPECT_EQ(sprite("d")->y, (720 - 40) / 2.0);
  EXPECT_EQ(run("return getProperty('w.blend')").asInt(), 4);
  EXPECT_EQ(sprite("c")->getCameras()->front().get(), play->camHUD.get());
  EXPECT_EQ(sprite("d")->getCameras()->front().get(), play->camGame.get());

  // The point lies outside the 100 x 50 shown but inside the 200 x 100 bitmap. Opaque white,
  // 0xFFFFFFFF, read as a signed 32-bit number is -1.
  EXPECT_EQ(run("return getPixelColor('w', 150, 80)").asInt(), -1) << "the whole bitmap, not the 100-wide frame";
  EXPECT_EQ(run("return getPixelColor('nothing', 0, 0)").asInt(), 0);
  // 'c' covers x 600 to 680 and y 0 to 40, so 'e' at 620, 10 lies within it, while 'd' starts at y
  // 340.
  EXPECT_TRUE(run("return objectsOverlap('c', 'e')").asBool());
  EXPECT_FALSE(run("return objectsOverlap('c', 'd')").asBool());
  EXPECT_FALSE(run("return objectsOverlap('c', 'nothing')").asBool());
}

TEST_F(LuaSpritesTest, MissingObjectsAreReportedAndChangeNothing) {
  // Without a girlfriend, characterDance('GF') has nobody to move and must pass quietly.
  play->gf = nullptr;
  const Dynamic camera = run("return setObjectCamera('ghost', 'hud')");
  EXPECT_FALSE(camera.asBool());
  EXPECT_FALSE(run("return setBlendMode('ghost', 'add')").asBool());
  run("screenCenter('ghost'); updateHitbox('ghost'); scaleObject('ghost', 2, 2); characterDance('GF')");
  EXPECT_FALSE(run("return isNoteChild(3, 7)").asBool());
  // Five calls name 'ghost', and the three reports here and the two below account for them.
  EXPECT_EQ(tracedContaining("Object ghost doesn't exist!"), 3u);
  EXPECT_EQ(tracedContaining("Couldnt find object: ghost"), 2u);
  EXPECT_EQ(tracedContaining("3 or 7 is not a valid note ID"), 1u);

  writePng("assets/shared/images/grid.png", 128, 32, 0xFFFFFFFF);
  run("makeLuaSprite('k', '../grid', 0, 0); makeLuaSprite('m', '/etc/passwd', 0, 0)\n"
      "makeLuaSprite('n', 'grid', 0, 0); loadGraphic('n', '../../grid', 32)");
  EXPECT_EQ(sprite("k")->width, 0);
  EXPECT_EQ(sprite("m")->width, 0);
  // The first load gave one frame over the whole image; had the second gone through, its 32-pixel
  // width would have cut four.
  EXPECT_EQ(sprite("n")->frames->frames.size(), 1u) << "a refused key changes nothing";
}

TEST_F(LuaSpritesTest, NotesAndGroups) {
  auto parent = runtime::make<tempra::objects::Note>(0, 0);
  auto piece = runtime::make<tempra::objects::Note>(0, 0);
  // Being in the parent's tail is what makes a note its child.
  parent->tail.push_back(piece);
  play->modchartObjects->set(Dynamic("note3"), Dynamic(parent));
  play->modchartObjects->set(Dynamic("note7"), Dynamic(piece));
  // Note 8 is registered but in no tail, so the false for it comes from the tail and not from a
  // missing note.
  play->modchartObjects->set(Dynamic("note8"), Dynamic(runtime::make<tempra::objects::Note>(0, 0)));
  EXPECT_TRUE(run("return isNoteChild(3, 7)").asBool());
  EXPECT_FALSE(run("return isNoteChild(3, 8)").asBool());

  run("updateHitboxFromGroup('nothing', 0); updateHitboxFromGroup('members', 99)");
  EXPECT_EQ(tracedContaining("CALLBACK ERROR"), 0u) << "a missing field or element is no call";
  // The array holds a plain number, which has no updateHitbox to call. The error is raised into
  // the script, and pcall turns it into false.
  play->boyfriendCameraOffset = runtime::makeArray({Dynamic(10)});
  EXPECT_FALSE(run("return pcall(updateHitboxFromGroup, 'boyfriendCameraOffset', 0)").asBool())
      << "an element without updateHitbox is the script's error";
}

TEST_F(LuaSpritesTest, OldNamesWarnOnlyWithBothSwitches) {
  run("makeLuaSprite('s', '', 0, 0); luaSpriteMakeGraphic('s', 10, 20, 'FFFFFF')");
  EXPECT_EQ(sprite("s")->width, 10);
  EXPECT_EQ(tracedContaining("is deprecated!"), 0u);
  run("scaleLuaSprite('s', 2, 3); setLuaSpriteScrollFactor('s', 0.5, 0.25)\n"
      "setPropertyLuaSprite('s', 'alpha', 0.5); setPropertyLuaSprite('ghost', 'alpha', 0.5)\n"
      "luaSpriteAddAnimationByPrefix('s', 'a', 'x'); luaSpriteAddAnimationByIndices('s', 'b', 'x', '0')\n"
      "luaSpritePlayAnimation('s', 'a'); getPropertyLuaSprite('s', 'alpha')\n"
      "camera = setLuaSpriteCamera('ghost', 'hud')",
      true);
  // The 10 x 20 graphic scaled by 2 and 3 becomes 20 x 60.
  EXPECT_EQ(sprite("s")->width, 20) << "the hitbox always follows the scale";
  EXPECT_EQ(sprite("s")->height, 60);
  EXPECT_EQ(sprite("s")->scrollFactor->x, 0.5);
  EXPECT_EQ(sprite("s")->alpha, 0.5);
  EXPECT_EQ(tracedContaining("scaleLuaSprite is deprecated! Use scaleObject instead"), 1u);
  // That old name was used only in the first chunk, which ran without the switches.
  EXPECT_EQ(tracedContaining("luaSpriteMakeGraphic is deprecated!"), 0u);
  // The second chunk makes nine calls through old names, counting both calls of
  // setPropertyLuaSprite, and each warns once.
  EXPECT_EQ(tracedContaining(" is deprecated! Use "), 9u);
  // One report is for setting the property and one for the camera, the two calls made on 'ghost'.
  EXPECT_EQ(tracedContaining("Lua sprite with tag: ghost doesn't exist!"), 2u);
  EXPECT_EQ(run("return getPropertyLuaSprite('s', 'alpha')").asFloat(), 0.5);
}

}  // namespace
