#include "flixel/animation/FlxAnimationController.h"

#include <gtest/gtest.h>

#include <functional>

#include "SpriteFixture.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxFramesCollection.h"
#include "runtime/Function.h"

namespace spritetest {
namespace {

using Frames = std::vector<int32_t>;
using FlxAnimationControllerTest = SpriteTest;

TEST_F(FlxAnimationControllerTest, AddKeepsOnlyFramesTheSpriteHas) {
  struct Case {
    const char* name;
    Frames given, stored;
    std::string warning;
  } cases[] = {
      {"walk", {0, 1, 2}, {0, 1, 2}, ""},
      {"walk", {0, 5, 1}, {0, 1}, "Could not add frames above 2 to animation: \"walk\""},
      {"run", {7, 8}, {}, "Could not create animation: \"run\", no valid frames were given"},
  };
  for (const Case& c : cases) {
    Ref<FlxSprite> sprite = strip(3);
    LogCapture warnings(LogStyle::WARNING());
    auto list = runtime::makeArray();
    for (int32_t i : c.given) list->push(Dynamic(i));
    sprite->animation->add(c.name, list);
    FlxAnimation* anim = sprite->animation->getByName(c.name);
    if (c.stored.empty()) {
      EXPECT_EQ(anim, nullptr);
    } else {
      ASSERT_NE(anim, nullptr);
      EXPECT_EQ(ints(*anim), c.stored);
      // The caller's list is used as it is, or copied before anything is removed.
      EXPECT_EQ(anim->frames == list, c.given == c.stored);
      EXPECT_EQ(list->get_length(), int32_t(c.given.size()));
    }
    EXPECT_EQ(warnings.lines, c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning});
  }
}

TEST_F(FlxAnimationControllerTest, AddOnASpriteWithoutFramesWarns) {
  auto sprite = runtime::make<FlxSprite>();
  LogCapture warnings(LogStyle::WARNING());
  sprite->animation->add("idle", Frames{0});
  EXPECT_FALSE(sprite->animation->exists("idle"));
  EXPECT_TRUE(warnings.has("Could not create animation: \"idle\", this sprite has no frames"));
}

TEST_F(FlxAnimationControllerTest, AddByPrefixOrdersFramesByNumber) {
  Ref<FlxSprite> sprite = atlas({"idle0010", "idle0002", "walk0000", "idle0001"});
  sprite->animation->addByPrefix("idle", "idle", 24);
  FlxAnimation* anim = sprite->animation->getByName("idle");
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(ints(*anim), (Frames{3, 1, 0}));
  EXPECT_DOUBLE_EQ(anim->frameRate, 24);
}

TEST_F(FlxAnimationControllerTest, AddByPrefixWithoutMatchesWarns) {
  Ref<FlxSprite> sprite = atlas({"idle0000"});
  LogCapture warnings(LogStyle::WARNING());
  sprite->animation->addByPrefix("jump", "jump");
  EXPECT_FALSE(sprite->animation->exists("jump"));
  EXPECT_EQ(warnings.lines,
            std::vector<std::string>{"Could not create animation: \"jump\", no frames were found with the prefix \"jump\" "});
}

TEST_F(FlxAnimationControllerTest, NumberedNameLookups) {
  Ref<FlxSprite> sprite = atlas({"hit0000", "hit0001", "hit0002", "hit0003", "miss0001.png"});
  sprite->animation->addByIndices("hit", "hit", {0, 2, 9}, "");
  ASSERT_TRUE(sprite->animation->exists("hit"));
  EXPECT_EQ(ints(*sprite->animation->getByName("hit")), (Frames{0, 2}));
  sprite->animation->addByStringIndices("s", "hit", {"0003", "3", "0001"}, "");
  EXPECT_EQ(ints(*sprite->animation->getByName("s")), (Frames{3, 1}));
  sprite->animation->addByNames("n", {"miss0001.png", "nothing", "hit0000"});
  EXPECT_EQ(ints(*sprite->animation->getByName("n")), (Frames{4, 0}));
  EXPECT_EQ(sprite->animation->findSpriteFrame("miss", 1, ".png"), 4);
  EXPECT_EQ(sprite->animation->findSpriteFrame("hit", 7, ""), -1);
  sprite->animation->addByIndices("none", "hit", {9}, "");
  EXPECT_FALSE(sprite->animation->exists("none"));
}

TEST_F(FlxAnimationControllerTest, AppendFamily) {
  Ref<FlxSprite> sprite = atlas({"a0000", "a0001", "b0000"});
  sprite->animation->add("x", Frames{0});
  LogCapture warnings(LogStyle::WARNING());
  sprite->animation->append("x", {2, 9});
  sprite->animation->appendByPrefix("x", "a");
  sprite->animation->appendByPrefix("x", "zz");
  sprite->animation->append("missing", {0});
  EXPECT_EQ(ints(*sprite->animation->getByName("x")), (Frames{0, 2, 0, 1}));
  EXPECT_EQ(warnings.lines, (std::vector<std::string>{
                                "Could not append frames above 2 to animation: \"x\"",
                                "Could not append to animation: \"x\", no frames were found with the prefix: \"zz\"",
                                "No animation called \"missing\""}));
}

TEST_F(FlxAnimationControllerTest, PlayingTheCurrentNameDoesNotRestart) {
  Ref<FlxSprite> sprite = strip(4);
  sprite->animation->add("a", Frames{0, 1, 2, 3}, 10);
  sprite->animation->add("b", Frames{3, 2}, 10);
  sprite->animation->play("a");
  sprite->animation->update(0.15);
  sprite->animation->play("a");
  EXPECT_EQ(sprite->animation->get_curAnim()->curFrame, 1);
  sprite->animation->play("a", true);
  EXPECT_EQ(sprite->animation->get_curAnim()->curFrame, 0);

  LogCapture warnings(LogStyle::WARNING());
  sprite->animation->play("nope");
  EXPECT_EQ(*sprite->animation->get_name(), "a");
  EXPECT_FALSE(sprite->animation->get_curAnim()->finished);
  sprite->animation->play("b");
  EXPECT_TRUE(sprite->animation->getByName("a")->finished);
  EXPECT_EQ(sprite->animation->frameIndex, 3);
  EXPECT_EQ(warnings.lines, std::vector<std::string>{"No animation called \"nope\""});
}

TEST_F(FlxAnimationControllerTest, PlayNullClearsTheCurrentAnimation) {
  Ref<FlxSprite> sprite = strip(2);
  sprite->animation->add("a", Frames{0, 1});
  sprite->animation->play("a");
  FlxAnimation* anim = sprite->animation->get_curAnim();
  LogCapture warnings(LogStyle::WARNING());
  sprite->animation->play(std::nullopt);
  EXPECT_EQ(sprite->animation->get_curAnim(), nullptr);
  EXPECT_TRUE(anim->finished);
  EXPECT_EQ(warnings.lines, std::vector<std::string>{"No animation called \"null\""});
  EXPECT_TRUE(sprite->animation->get_finished());
}

TEST_F(FlxAnimationControllerTest, SwitchingFlipsRaisesDirty) {
  Ref<FlxSprite> sprite = strip(2);
  sprite->animation->add("flipped", Frames{0}, 30, true, true);
  sprite->animation->add("plain", Frames{1});
  sprite->animation->play("flipped");
  sprite->dirty = false;
  sprite->animation->play("plain");
  EXPECT_TRUE(sprite->dirty);
}

TEST_F(FlxAnimationControllerTest, FrameIndexWrapsAndReportsTheShownFrame) {
  Ref<FlxSprite> sprite = strip(5);
  Reports reports(*sprite->animation);
  std::vector<int32_t> viaCallback;
  sprite->animation->callback = runtime::makeFunction([&](runtime::Args a) {
    viaCallback.push_back(a[2].asInt());
    return Dynamic();
  });
  sprite->animation->set_frameIndex(7);
  EXPECT_EQ(sprite->animation->frameIndex, 2);
  EXPECT_EQ(sprite->frame, sprite->frames->frames[2]);
  EXPECT_EQ(reports.indices, Frames{2});
  EXPECT_EQ(viaCallback, Frames{2});
  auto empty = runtime::make<FlxSprite>();
  EXPECT_EQ(empty->animation->set_frameIndex(3), -1);
}

// The reports hand out a name value kept by the animation; it must follow
// renames and direct assignments of `name`.
TEST_F(FlxAnimationControllerTest, ReportsCarryTheAnimationsCurrentName) {
  Ref<FlxSprite> sprite = strip(3);
  sprite->animation->add("a", Frames{0, 1}, 10, false);
  std::vector<std::string> finished, viaCallback, changed;
  sprite->animation->onFinish.add([&](FlxAnimationController::Name n) { finished.push_back(n.value_or("-")); });
  sprite->animation->onFrameChange.add(
      [&](FlxAnimationController::Name n, int32_t, int32_t) { changed.push_back(n.value_or("-")); });
  sprite->animation->finishCallback = runtime::makeFunction([&](runtime::Args a) {
    viaCallback.push_back(a[0].isNull() ? "-" : a[0].toString());
    return Dynamic();
  });
  const auto playToEnd = [&] {
    sprite->animation->play(sprite->animation->get_curAnim() ? *sprite->animation->get_curAnim()->name : "a", true);
    sprite->animation->update(0.5);
  };
  playToEnd();
  sprite->animation->rename("a", "b");
  playToEnd();
  sprite->animation->get_curAnim()->name = std::string("a rather longer name than fits inline");
  sprite->animation->get_curAnim()->finish();
  sprite->animation->get_curAnim()->name.reset();
  sprite->animation->get_curAnim()->finish();
  const std::vector<std::string> expected{"a", "b", "a rather longer name than fits inline", "-"};
  EXPECT_EQ(finished, expected);
  EXPECT_EQ(viaCallback, expected);
  EXPECT_EQ(changed.front(), "a");
  EXPECT_EQ(changed.back(), "-");
}

// A report may drop the playing animation from the map (the map held it,
// as the controller's current one did); the update that reported it must
// finish on a live object and leave the new animation shown.
TEST_F(FlxAnimationControllerTest, AReportThatReplacesThePlayingAnimationLeavesTheNewOneShown) {
  struct Case {
    const char* report;
    bool looped;
    void (*hook)(FlxAnimationController& c, std::function<void()> replace);
  };
  const Case cases[] = {
      {"finish callback", false,
       [](FlxAnimationController& c, std::function<void()> replace) {
         c.finishCallback = runtime::makeFunction([replace](runtime::Args) {
           replace();
           return Dynamic();
         });
       }},
      {"finish signal", false,
       [](FlxAnimationController& c, std::function<void()> replace) {
         c.onFinish.add([replace](FlxAnimationController::Name) { replace(); });
       }},
      {"loop signal", true,
       [](FlxAnimationController& c, std::function<void()> replace) {
         c.onLoop.add([replace](FlxAnimationController::Name) { replace(); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    Ref<FlxSprite> sprite = strip(4);
    FlxAnimationController& controller = *sprite->animation;
    controller.add("a", Frames{0, 1}, 10, c.looped);
    controller.play("a");
    int replaced = 0;
    c.hook(controller, [&] {
      if (replaced++) return;
      controller.remove("a");  // destroys it
      controller.add("a", Frames{3, 2}, 10, false);
      controller.play("a");
    });
    controller.update(0.25);
    EXPECT_EQ(replaced, 1);
    ASSERT_NE(controller.get_curAnim(), nullptr);
    EXPECT_EQ(controller.get_curAnim()->frames->get_length(), 2);
    EXPECT_EQ(controller.frameIndex, controller.get_curAnim()->curIndex);
    EXPECT_EQ(sprite->frame, sprite->frames->frames[size_t(controller.frameIndex)]);
    EXPECT_TRUE(controller.frameIndex == 3 || controller.frameIndex == 2) << controller.frameIndex;
    controller.update(1);
    EXPECT_EQ(controller.frameIndex, 2);
    EXPECT_TRUE(controller.get_finished());
  }
}

TEST_F(FlxAnimationControllerTest, MapEditsNeverLeaveADestroyedAnimationPlaying) {
  Ref<FlxSprite> sprite = strip(3);
  sprite->animation->add("a", Frames{0, 1, 2});
  sprite->animation->play("a");
  sprite->animation->rename("a", "a");
  ASSERT_TRUE(sprite->animation->exists("a"));
  sprite->animation->rename("a", "b");
  EXPECT_FALSE(sprite->animation->exists("a"));
  EXPECT_EQ(*sprite->animation->getByName("b")->name, "b");
  sprite->animation->remove("b");
  EXPECT_EQ(sprite->animation->get_curAnim(), nullptr);
  sprite->animation->update(1);
  LogCapture warnings(LogStyle::WARNING());
  sprite->animation->rename("b", "c");
  EXPECT_TRUE(warnings.has("No animation called \"b\""));
}

// A sprite's update reaches the controller's current animation through the
// one it saw last time; it must follow every change of that animation, and
// never move or keep one the controller has let go.
TEST_F(FlxAnimationControllerTest, ASpriteUpdateFollowsTheCurrentAnimation) {
  Ref<FlxSprite> sprite = strip(5);
  FlxAnimationController& controller = *sprite->animation;
  controller.add("a", Frames{0, 1, 2, 3, 4}, 10);
  controller.add("b", Frames{4, 3, 2}, 10);
  FlxAnimation* a = controller.getByName("a");
  controller.play("a");
  sprite->update(0.15);
  EXPECT_EQ(controller.frameIndex, 1);
  controller.play("b");
  sprite->update(0.15);
  EXPECT_EQ(controller.frameIndex, 3);
  EXPECT_EQ(a->curFrame, 1);

  runtime::WeakRef<FlxAnimation> removed(controller.getByName("b"));
  controller.remove("b");
  sprite->update(0.5);
  EXPECT_EQ(controller.frameIndex, 3);
  EXPECT_EQ(removed.get(), nullptr);

  // Another controller's animation, made current by hand, moves on its own
  // controller's frames.
  Ref<FlxSprite> other = strip(5);
  other->animation->add("c", Frames{2, 1}, 10);
  controller.set_curAnim(other->animation->getByName("c"));
  sprite->update(0.15);
  EXPECT_EQ(other->animation->getByName("c")->curFrame, 1);

  // A new controller: its animation plays, the old one's stays where it was.
  auto replacement = runtime::make<FlxAnimationController>(sprite.get());
  replacement->add("d", Frames{0, 4}, 10);
  replacement->play("d");
  Ref<FlxAnimationController> old = sprite->animation;
  sprite->animation = replacement;
  sprite->update(0.15);
  EXPECT_EQ(replacement->frameIndex, 4);
  EXPECT_EQ(other->animation->getByName("c")->curFrame, 1);

  // With no controller at all nothing moves, and the last animation seen
  // is let go with its controller.
  runtime::WeakRef<FlxAnimation> unplugged(replacement->getByName("d"));
  sprite->animation = nullptr;
  replacement.reset();
  sprite->update(0.15);
  EXPECT_EQ(unplugged.get(), nullptr);

  // Destroyed, the sprite lets go of the last animation it saw.
  sprite->animation = old;
  sprite->update(0.15);
  runtime::WeakRef<FlxAnimation> last(old->get_curAnim());
  sprite->destroy();
  old.reset();
  other.reset();
  EXPECT_EQ(last.get(), nullptr);
}

TEST_F(FlxAnimationControllerTest, RandomFrameDropsTheAnimation) {
  Ref<FlxSprite> sprite = strip(4);
  sprite->animation->add("a", Frames{0, 1});
  sprite->animation->play("a");
  sprite->animation->randomFrame();
  EXPECT_EQ(sprite->animation->get_curAnim(), nullptr);
  EXPECT_GE(sprite->animation->frameIndex, 0);
  EXPECT_LT(sprite->animation->frameIndex, 4);
}

TEST_F(FlxAnimationControllerTest, FrameDurationsOutsideTheFramesAreZero) {
  Ref<FlxSprite> sprite = strip(2);
  sprite->frames->frames[1]->duration = 0.5;
  EXPECT_EQ(sprite->animation->getFrameDuration(1), 0.5);
  EXPECT_EQ(sprite->animation->getFrameDuration(2), 0);
  EXPECT_EQ(sprite->animation->getFrameDuration(-1), 0);
}

TEST_F(FlxAnimationControllerTest, PerFrameDurationsOverrideTheRate) {
  Ref<FlxSprite> sprite = strip(2);
  sprite->frames->frames[0]->duration = 0.5;
  sprite->animation->add("a", Frames{0, 1}, 10);
  sprite->animation->play("a");
  sprite->animation->update(0.3);
  EXPECT_EQ(sprite->animation->get_curAnim()->curFrame, 0);
  sprite->animation->update(0.3);
  EXPECT_EQ(sprite->animation->get_curAnim()->curFrame, 1);
}

TEST_F(FlxAnimationControllerTest, CopyFromRebuildsAgainstThisSprite) {
  Ref<FlxSprite> source = strip(4);
  source->animation->add("a", Frames{0, 3}, 12, false);
  source->animation->play("a");
  source->animation->update(0.1);
  Ref<FlxSprite> copy = source->clone();
  ASSERT_TRUE(copy->animation->exists("a"));
  EXPECT_EQ(*copy->animation->get_name(), "a");
  EXPECT_EQ(copy->animation->frameIndex, 3);
  EXPECT_FALSE(copy->animation->getByName("a")->looped);
}

TEST_F(FlxAnimationControllerTest, FrameNameSelectsANamedFrame) {
  Ref<FlxSprite> sprite = atlas({"x", "y"});
  sprite->animation->add("a", Frames{0});
  sprite->animation->play("a");
  sprite->animation->set_frameName(std::string("y"));
  EXPECT_EQ(sprite->animation->get_curAnim(), nullptr);
  EXPECT_EQ(*sprite->animation->get_frameName(), "y");
  sprite->animation->set_frameName(std::string("nope"));
  EXPECT_EQ(sprite->animation->frameIndex, 1);
}

// The sprite, its controller and its animations come from the heap at the
// alignment their classes ask for, and a subclass asking for more gets it:
// a misplaced object would still work, but read its fields across more
// cache lines, and a block freed through the wrong address is a heap fault.
struct alignas(256) WideSprite : FlxSprite {};

TEST_F(FlxAnimationControllerTest, SpritePartsAreAlignedAndFreedWithThem) {
  auto aligned = [](const void* p, size_t to) { return reinterpret_cast<uintptr_t>(p) % to == 0; };
  for (int i = 0; i < 50; ++i) {
    Ref<FlxSprite> s = strip(4);
    s->animation->add("run", Frames{0, 1, 2, 3}, 10);
    EXPECT_TRUE(aligned(s.get(), alignof(FlxSprite)));
    EXPECT_TRUE(aligned(s->animation.get(), alignof(flixel::animation::FlxAnimationController)));
    EXPECT_TRUE(aligned(s->animation->getByName("run"), alignof(flixel::animation::FlxAnimation)));
    auto wide = runtime::make<WideSprite>();
    EXPECT_TRUE(aligned(wide.get(), 256));
  }
  EXPECT_EQ(alignof(FlxSprite), 64u);
}

}  // namespace
}  // namespace spritetest
