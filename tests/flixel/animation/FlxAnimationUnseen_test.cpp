// Updates that nobody watches frame by frame may move through the frames in
// one pass; they must end exactly where showing every frame ends, and tell
// loop and finish listeners the same things in the same order.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "SpriteFixture.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxFramesCollection.h"
#include "flixel/math/FlxRandom.h"

namespace spritetest {
namespace {

using Log = std::vector<std::string>;
using Name = FlxAnimationController::Name;

// A sprite on a five-frame strip with animations "a" (places 4, 1, 3, 0, 2
// of the strip) and "b" (2, 3), and a log of what its listeners heard.
struct Scene {
  Ref<FlxSprite> sprite;
  Log log;
  // A listener that removes itself.
  Ref<runtime::Function> leaving;
  FlxAnimationController& c() { return *sprite->animation; }
  FlxAnimation& a() { return *sprite->animation->getByName("a"); }
  void note(const char* what, const Name& name) {
    log.push_back(std::string(what) + " " + name.value_or("-") + " at " + std::to_string(c().frameIndex));
  }
  void hearLoops() {
    c().onLoop.add([this](Name n) { note("loop", n); });
  }
  void hearFinishes() {
    c().onFinish.add([this](Name n) { note("finish", n); });
  }
};

struct Case {
  const char* name;
  double rate;
  bool looped, reversed;
  int loopPoint;
  std::vector<double> steps;
  // Before playing: listeners, frame durations.
  std::function<void(Scene&)> before = [](Scene&) {};
  // After playing, before the updates.
  std::function<void(Scene&)> after = [](Scene&) {};
};

// Strip frame i lasts (i + 1) / 20 s, so a place read wrongly shows in the time.
void ownDurations(Scene& s) {
  for (size_t i = 0; i < 5; ++i) s.sprite->frames->frames[i]->duration = 0.05 * double(i + 1);
}

// "a" as most animations are: the strip's frames in order, from `first` on.
void stripInOrder(Scene& s, int first = 0) {
  auto& items = s.a().frames->items;
  for (size_t i = 0; i < items.size(); ++i) items[i] = Dynamic(int32_t((first + i) % items.size()));
}
void inOrder(Scene& s) { stripInOrder(s); }

const Case kCases[] = {
    {"forwards, looping", 10, true, false, 0, {0.35, 0.01, 1.0}},
    {"several frames an update", 180, true, false, 0, {1.0 / 60, 1.0 / 60, 1.0 / 60, 1.0 / 60, 0.07}},
    {"60 frames a second at 60 updates", 60, true, false, 0, std::vector<double>(40, 1.0 / 60)},
    {"looping to a loop point", 10, true, false, 2, {0.45, 0.35, 0.9}},
    {"looping to its last frame", 10, true, false, 4, {0.45, 0.35}},
    {"a frame of its own duration", 10, true, false, 0, {0.2, 0.25, 0.7},
     [](Scene& s) { s.sprite->frames->frames[1]->duration = 0.3; }},
    {"every frame its own duration", 10, true, false, 0, {0.2, 0.25, 0.7, 1.5}, ownDurations},
    {"a time scale", 10, true, false, 0, {0.2, 0.35}, [](Scene&) {}, [](Scene& s) { s.a().timeScale = 2.5; }},
    {"reversed, looping to a loop point", 10, true, true, 1, {0.45, 0.3}},
    {"reversed, looping", 10, true, true, 0, {0.35, 0.2}},
    {"to its end", 10, false, false, 0, {0.25, 0.3}},
    {"reversed to its start", 10, false, true, 0, {0.5}},
    {"paused", 10, true, false, 0, {0.5}, [](Scene&) {}, [](Scene& s) { s.a().pause(); }},
    {"finished", 10, true, false, 0, {0.5}, [](Scene&) {}, [](Scene& s) { s.a().finish(); }},
    {"stopped", 10, true, false, 0, {0.5}, [](Scene&) {}, [](Scene& s) { s.c().stop(); }},
    {"too far behind", 1e12, true, false, 0, {1.0, 1.0}},
    {"too far behind from a loop point", 1e12, true, false, 3, {1.0}},
    {"a loop point past its list", 10, true, false, 9, {0.75, 0.3}, ownDurations},
    {"a loop point before its list", 10, true, false, -1, {0.45, 0.35, 0.3}},
    {"a place past the end of its list", 10, true, false, 0, {0.35}, ownDurations,
     [](Scene& s) { s.a().set_curFrame(7); }},
    {"a list that shrank under its place", 10, true, false, 0, {0.35}, ownDurations,
     [](Scene& s) {
       auto& items = s.a().frames->items;
       items.insert(items.end(), {Dynamic(3), Dynamic(3), Dynamic(3)});
       s.a().set_curFrame(6);
       items.resize(5);
     }},
    {"a list naming frames the strip lacks", 10, true, false, 0, {0.35, 0.45, 0.5}, ownDurations,
     [](Scene& s) {
       s.a().frames->items[1] = Dynamic(9);
       s.a().frames->items[3] = Dynamic(-3);
       s.a().frames->items[4] = Dynamic(2.75);
     }},
    {"a strip in order", 10, true, false, 0, {0.35, 0.45, 1.0}, inOrder},
    {"a strip in order, several frames an update", 180, true, false, 0, {1.0 / 60, 1.0 / 60, 1.0 / 60, 0.07},
     inOrder},
    {"a strip in order to a loop point", 10, true, false, 2, {0.45, 0.35, 0.9}, inOrder},
    {"a strip in order, every frame its own duration", 10, true, false, 0, {0.2, 0.25, 0.7, 1.5},
     [](Scene& s) {
       inOrder(s);
       ownDurations(s);
     }},
    {"a strip in order from its second frame", 10, true, false, 0, {0.35, 0.45, 0.5},
     [](Scene& s) {
       stripInOrder(s, 1);
       ownDurations(s);
     }},
    {"a strip in order but for one place", 10, true, false, 0, {0.35, 0.45, 0.5},
     [](Scene& s) {
       inOrder(s);
       ownDurations(s);
       s.a().frames->items[3] = Dynamic(1);
     }},
    {"a strip in order but for a fraction", 10, true, false, 0, {0.35, 0.45},
     [](Scene& s) {
       inOrder(s);
       ownDurations(s);
       s.a().frames->items[2] = Dynamic(2.75);
     }},
    {"a strip in order changed after it started", 10, true, false, 0, {0.35, 0.45}, inOrder,
     [](Scene& s) {
       ownDurations(s);
       s.a().frames->items[0] = Dynamic(3);
     }},
    {"a strip in order past its end", 10, true, false, 0, {0.35}, inOrder,
     [](Scene& s) {
       ownDurations(s);
       s.a().set_curFrame(7);
     }},
    {"an emptied list", 10, true, false, 0, {0.35}, [](Scene&) {}, [](Scene& s) { s.a().frames->items.clear(); }},
    {"a place before its list", 10, true, false, 0, {0.35}, [](Scene&) {}, [](Scene& s) { s.a().curFrame = -2; }},
    {"a negative frame duration", 10, true, false, 0, {0.35}, [](Scene&) {},
     [](Scene& s) { s.a().frameDuration = -0.1; }},
    {"a loop listener", 10, true, false, 0, {0.35, 0.6, 1.3}, [](Scene& s) { s.hearLoops(); }},
    {"a loop listener at a loop point", 30, true, false, 3, {0.35, 0.6}, [](Scene& s) { s.hearLoops(); }},
    {"a finish listener", 10, false, false, 0, {0.35, 0.6}, [](Scene& s) { s.hearFinishes(); }},
    {"a loop listener added and removed", 10, true, false, 0, {0.35, 0.6},
     [](Scene& s) { s.c().onLoop.remove(s.c().onLoop.add([&s](Name n) { s.note("loop", n); })); }},
    {"a frame listener added and removed", 10, true, false, 0, {0.35, 0.6},
     [](Scene& s) {
       s.c().onFrameChange.remove(s.c().onFrameChange.add([](Name, int32_t, int32_t) {}));
     }},
    {"a loop listener that plays another animation", 10, true, false, 0, {0.45, 0.3, 0.25},
     [](Scene& s) {
       s.c().onLoop.add([&s](Name n) {
         s.note("loop", n);
         if (n == "a") s.c().play("b");
       });
     }},
    {"a loop listener that slows the animation", 10, true, false, 0, {0.45, 0.3, 0.25},
     [](Scene& s) {
       s.c().onLoop.add([&s](Name n) {
         s.note("loop", n);
         s.a().set_frameRate(4);
       });
     }},
    {"a loop listener that leaves after the first loop", 10, true, false, 0, {0.35, 0.6, 1.3},
     [](Scene& s) {
       s.leaving = s.c().onLoop.add([&s](Name n) {
         s.note("loop", n);
         s.c().onLoop.remove(s.leaving);
       });
     }},
    {"a finish listener that makes it loop", 10, false, false, 0, {0.65, 0.3},
     [](Scene& s) {
       s.c().onFinish.add([&s](Name n) {
         s.note("finish", n);
         s.a().looped = true;
         s.a().finished = false;
       });
     }},
};

uint64_t bits(double v) { return std::bit_cast<uint64_t>(v); }

// Where it is, what it shows (the sprite's frame by its place in the strip),
// its flags, the time left over and what the listeners heard.
using State = std::tuple<Name, int32_t, int32_t, int32_t, int32_t, bool, bool, bool, uint64_t, Log>;

class FlxAnimationUnseenTest : public SpriteTest {
 protected:
  // Watched, a frame listener sees every frame, so each is shown on the way.
  static State run(const Case& c, bool watched) {
    flixel::FlxG::random->set_initialSeed(7);
    Scene s{strip(5), {}, nullptr};
    s.c().add("a", std::vector<int32_t>{4, 1, 3, 0, 2}, c.rate, c.looped);
    s.c().add("b", std::vector<int32_t>{2, 3}, c.rate, true);
    s.a().loopPoint = c.loopPoint;
    c.before(s);
    if (watched) s.c().onFrameChange.add([](Name, int32_t, int32_t) {});
    s.c().play("a", false, c.reversed);
    c.after(s);
    for (double elapsed : c.steps) s.sprite->update(elapsed);
    FlxAnimation* anim = s.c().get_curAnim();
    return State(s.c().get_name(), anim ? anim->curFrame : -1, anim ? anim->curIndex : -1, s.c().frameIndex,
                 s.c().getFrameIndex(s.sprite->frame.get()), anim && anim->finished, anim && anim->paused,
                 anim && anim->looped, anim ? bits(anim->_frameTimer) : 0, s.log);
  }
};

TEST_F(FlxAnimationUnseenTest, EndsWhereShowingEveryFrameEnds) {
  for (const Case& c : kCases) EXPECT_EQ(run(c, false), run(c, true)) << c.name;
}

// A wrap to the list's start shows place 4; "b" starts on place 2.
TEST_F(FlxAnimationUnseenTest, ListenersHearTheirReportsWithTheirFramesShown) {
  const std::pair<std::string, Log> expected[] = {
      {"a loop listener", {"loop a at 4", "loop a at 4", "loop a at 4", "loop a at 4"}},
      {"a loop listener that plays another animation", {"loop a at 4", "loop b at 2"}},
      {"a loop listener that leaves after the first loop", {"loop a at 4"}},
      {"a finish listener", {"finish a at 2"}},
  };
  for (const auto& [name, log] : expected) {
    const Case* c = std::find_if(std::begin(kCases), std::end(kCases), [&](const Case& k) { return k.name == name; });
    ASSERT_NE(c, std::end(kCases)) << name;
    EXPECT_EQ(std::get<Log>(run(*c, false)), log) << name;
  }
}

// A sprite's angle setter refreshes a prerotated animation; moving it at the
// engine's own class must turn it to the same frame as a class of its own.
class TurnedSprite : public FlxSprite {
 public:
  double set_x(double value) override { return FlxSprite::set_x(value); }
};

TEST_F(FlxAnimationUnseenTest, ATurningSpriteShowsTheSameRotatedFrame) {
  auto sheet = bitmap(16, 16);
  Ref<FlxSprite> own = runtime::make<FlxSprite>();
  Ref<FlxSprite> other = runtime::make<TurnedSprite>();
  for (const Ref<FlxSprite>& s : {own, other}) {
    s->loadRotatedGraphic(Dynamic(sheet), 16);
    s->angularVelocity = 200;
    s->velocity->set(5, 0);
    s->_angleChanged = false;
  }
  for (int i = 0; i < 6; ++i) {
    own->update(0.1);
    other->update(0.1);
    EXPECT_EQ(own->animation->frameIndex, other->animation->frameIndex) << i;
    EXPECT_EQ(own->angle, other->angle) << i;
    EXPECT_EQ(own->x, other->x) << i;
    EXPECT_TRUE(own->_angleChanged) << i;
  }
  EXPECT_NE(own->animation->frameIndex, 0);
}

}  // namespace
}  // namespace spritetest
