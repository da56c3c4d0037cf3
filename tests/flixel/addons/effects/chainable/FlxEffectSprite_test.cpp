/*
 * Tests a sprite that shows a copy of its target's current frame after passing it through a chain
 * of effects. An update reaches the active effects in array order; a draw copies the frame, hands
 * the bitmap from one effect to the next, and sums their offsets into the screen position. A probe
 * effect stands in the chain and records the elapsed times and bitmaps it is given, so the tests
 * can check order, skipping and ownership. The array is shared with the caller, so changing or
 * destroying it in one place shows in the other.
 */
#include "flixel/addons/effects/chainable/FlxEffectSprite.h"

#include <gtest/gtest.h>

#include <functional>

#include "flixel/addons/effects/EffectsFixture.h"
#include "flixel/addons/effects/chainable/IFlxEffect.h"
#include "flixel/animation/FlxAnimationController.h"
#include "runtime/Bind.h"

namespace effectstest {

// An effect that records what the host asks of it. `active` is a plain
// value, so tests can make it true, false or null; `result` chooses what
// `apply` gives back.
class ProbeEffect : public runtime::Object, public flixel::addons::effects::chainable::IFlxEffect {
  RUNTIME_OBJECT(ProbeEffect)
 public:
  // SAME hands the input back, NEW disposes it and gives a fresh bitmap, and NONE gives null.
  enum class Result { SAME, NEW, NONE };
  void construct() {}
  // Just counts, so a test can still read the probe after its host was destroyed.
  void destroy() override { ++destroyed; }
  void update(double elapsed) override {
    updates.push_back(elapsed);
    // The callback runs inside the host's pass over the array, which lets a test change the chain
    // while it is being walked.
    if (onUpdate) onUpdate();
  }
  Ref<BitmapData> apply(Ref<BitmapData> input) override {
    // Holding a Ref keeps the bitmap object alive after its disposal, so a test can still ask
    // whether it was disposed.
    received.push_back(input);
    ++applies;
    if (result == Result::SAME) return input;
    if (result == Result::NONE) return nullptr;
    // The size has to be read before the input is disposed. A grow of 2 turns a 4 x 4 input into 6
    // x 6.
    auto out = make<BitmapData>(input->width() + grow, input->height() + grow, true, 0xFF00FF00);
    input->dispose();
    return out;
  }
  Dynamic active = Dynamic(true);
  flixel::math::FlxPoint offset;
  Result result = Result::SAME;
  int grow = 0;
  std::vector<double> updates;
  std::vector<Ref<BitmapData>> received;
  int applies = 0;
  int destroyed = 0;
  std::function<void()> onUpdate;
};

// The same without an `active` field at all.
class SilentEffect : public ProbeEffect {
  RUNTIME_OBJECT(SilentEffect)
};

// The names registered here are what a lookup by name can find. SilentEffect registers no active
// field, although it inherits the C++ member with its value of true.
RUNTIME_REGISTER() {
  runtime::ClassBuilder<ProbeEffect>("effectstest.ProbeEffect")
      .implements("flixel.addons.effects.chainable.IFlxEffect")
      .constructor<>()
      .field("active", &ProbeEffect::active)
      .field("offset", &ProbeEffect::offset);
  runtime::ClassBuilder<SilentEffect>("effectstest.SilentEffect").constructor<>();
}

namespace {

using flixel::addons::effects::chainable::FlxEffectSprite;

class FlxEffectSpriteTest : public EffectsTest {
 protected:
  Ref<FlxEffectSprite> host(const Ref<FlxSprite>& target, Ref<runtime::Array> effects = nullptr) {
    auto s = keep(make<FlxEffectSprite>(target, std::move(effects)));
    s->set_camera(camera.get());
    // Keeps the screen position from being rounded, so the tests can compare it with the plain sum
    // of position, offset and scroll.
    s->pixelPerfectPosition = false;
    return s;
  }
  // The offset is what the effect asks the host to shift by; it is summed for effects that
  // produced a bitmap.
  static Ref<ProbeEffect> probe(double ox = 0, double oy = 0) {
    auto p = make<ProbeEffect>();
    p->offset = flixel::math::FlxPoint::get(ox, oy);
    return p;
  }
  static Ref<runtime::Array> chain(std::initializer_list<Dynamic> items) {
    auto a = make<runtime::Array>();
    for (const Dynamic& d : items) a->push(d);
    return a;
  }
};

TEST_F(FlxEffectSpriteTest, AnEmptyChainShowsAnUndisplacedCopyOfTheTargetsFrame) {
  auto target = animated(2, 6);
  target->animation->set_frameIndex(1);
  auto s = host(target);
  s->setPosition(30, 20);
  s->draw();
  Ref<BitmapData> shown = s->get_pixels();
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(shown, target->framePixels) << "a copy";
  EXPECT_EQ(shown->width(), 6);
  EXPECT_EQ(shown->getPixel32(3, 3), frameColor(1));
  auto at = s->getScreenPosition(nullptr, camera.get());
  EXPECT_DOUBLE_EQ(at->x, 30);
  EXPECT_DOUBLE_EQ(at->y, 20);
  auto quads = addontest::quadsOf(*camera);
  ASSERT_EQ(quads.size(), 1u);
  // Elements 4 and 5 of the matrix are the translation, so the quad itself must stand where
  // getScreenPosition says.
  EXPECT_DOUBLE_EQ(quads[0].m[4], 30);
  EXPECT_DOUBLE_EQ(quads[0].m[5], 20);

  // The same frame size reuses the bitmap; the next frame shows in it.
  target->animation->set_frameIndex(0);
  s->draw();
  EXPECT_EQ(s->get_pixels(), shown);
  EXPECT_EQ(shown->getPixel32(3, 3), frameColor(0));
  // Another size makes a fresh copy.
  target->loadGraphic(Dynamic(bitmap(9, 5, 0xFF102030)));
  s->draw();
  // The new frame is 9 x 5, so the 6 x 6 bitmap cannot be reused and is disposed; the local Ref
  // keeps it readable.
  EXPECT_NE(s->get_pixels(), shown);
  EXPECT_TRUE(shown->disposed());
  EXPECT_EQ(s->get_pixels()->width(), 9);
}

TEST_F(FlxEffectSpriteTest, ActiveEffectsAreUpdatedAndAppliedInOrderAndTheirOffsetsSummed) {
  // The sum is -3 + 5 = 2 across and -2 + 1 = -1 down. At position 10 with a scroll of 1 that
  // gives 11 and 8 on screen.
  auto first = probe(-3, -2), second = probe(5, 1);
  second->result = ProbeEffect::Result::NEW;
  second->grow = 2;
  auto s = host(solid(0, 0, 4, 4, 0xFF123456), chain({Dynamic(first), Dynamic(second)}));
  s->setPosition(10, 10);
  s->update(0.25);
  EXPECT_EQ(first->updates, std::vector<double>{0.25});
  EXPECT_EQ(second->updates, std::vector<double>{0.25});
  s->draw();
  ASSERT_EQ(first->received.size(), 1u);
  EXPECT_EQ(second->received[0], first->received[0]) << "the first returned its input";
  EXPECT_TRUE(first->received[0]->disposed()) << "the second replaced it";
  EXPECT_EQ(s->get_pixels()->width(), 6);
  EXPECT_EQ(s->frameWidth, 6);
  EXPECT_DOUBLE_EQ(s->_effectOffset->x, 2);
  EXPECT_DOUBLE_EQ(s->_effectOffset->y, -1);
  camera->scroll->set(1, 1);
  auto at = s->getScreenPosition(nullptr, camera.get());
  EXPECT_DOUBLE_EQ(at->x, 10 + 2 - 1);
  EXPECT_DOUBLE_EQ(at->y, 10 - 1 - 1);
}

TEST_F(FlxEffectSpriteTest, DisabledEffectsAreFrozenAndAddNoOffset) {
  auto effect = probe(-4, -4);
  auto s = host(solid(0, 0, 4, 4, 0xFF123456), chain({Dynamic(effect)}));
  s->update(0.1);
  s->draw();
  // Switching off has to clear the summed offset as well, or the sprite would stay shifted by -4
  // with no effect applied.
  s->effectsEnabled = false;
  s->update(0.1);
  s->draw();
  EXPECT_EQ(effect->updates.size(), 1u);
  EXPECT_EQ(effect->applies, 1);
  EXPECT_DOUBLE_EQ(s->_effectOffset->x, 0);
  EXPECT_DOUBLE_EQ(s->getScreenPosition(nullptr, camera.get())->y, 0);
  s->effectsEnabled = true;
  s->update(0.2);
  s->draw();
  // The 0.1 s spent switched off is not made up: the next update passes 0.2, not 0.3.
  EXPECT_EQ(effect->updates, (std::vector<double>{0.1, 0.2}));
  EXPECT_EQ(effect->applies, 2);
  EXPECT_DOUBLE_EQ(s->_effectOffset->x, -4);
}

TEST_F(FlxEffectSpriteTest, EntriesThatAreNotActiveEffectsArePassedOver) {
  struct Case {
    const char* name;
    std::function<Dynamic()> entry;
  };
  // Each entry that carries an offset uses (7, 7), so one wrongly counted would show as 8 and 9
  // instead of the 1 and 2 of the probe after it.
  const Case cases[] = {
      {"active false",
       [] {
         auto p = probe(7, 7);
         p->active = Dynamic(false);
         return Dynamic(p);
       }},
      {"active null",
       [] {
         auto p = probe(7, 7);
         p->active = Dynamic();
         return Dynamic(p);
       }},
      {"active a text, not true",
       [] {
         auto p = probe(7, 7);
         p->active = Dynamic("yes");
         return Dynamic(p);
       }},
      {"no active field",
       [] {
         auto p = make<SilentEffect>();
         p->offset = flixel::math::FlxPoint::get(7, 7);
         return Dynamic(p);
       }},
      {"null entry", [] { return Dynamic(); }},
      {"no effect", [] { return Dynamic(make<runtime::Array>()); }},
      {"apply gives nothing",
       [] {
         auto p = probe(7, 7);
         // This effect is active and gets its update; it is passed over at the draw, where its
         // null must neither replace the bitmap nor add its offset.
         p->result = ProbeEffect::Result::NONE;
         return Dynamic(p);
       }},
  };
  for (const Case& c : cases) {
    auto counted = probe(1, 2);
    const Dynamic entry = c.entry();
    // The odd entry comes first, so the counted probe is reached only if the host goes on after
    // skipping.
    auto s = host(solid(0, 0, 4, 4, 0xFF123456), chain({entry, Dynamic(counted)}));
    s->update(0.1);
    s->draw();
    EXPECT_EQ(counted->applies, 1) << c.name;
    EXPECT_DOUBLE_EQ(s->_effectOffset->x, 1) << c.name;
    EXPECT_DOUBLE_EQ(s->_effectOffset->y, 2) << c.name;
    EXPECT_EQ(s->get_pixels()->width(), 4) << c.name;
    // SilentEffect also converts to ProbeEffect, but its C++ active value is true although no such
    // field is registered, so it is left out of this check.
    if (auto* skipped = entry.as<ProbeEffect>(); skipped && !entry.as<SilentEffect>()) {
      const bool activeTrue = skipped->active.isTrue();
      EXPECT_EQ(skipped->updates.empty(), !activeTrue) << c.name;
    }
  }
}

TEST_F(FlxEffectSpriteTest, EffectsAppendedDuringTheUpdatePassAreVisited) {
  auto effects = make<runtime::Array>();
  auto late = probe();
  auto first = probe();
  first->onUpdate = [&] {
    // The length test makes the push happen once; the probe runs again in later passes.
    if (effects->get_length() == 1) effects->push(Dynamic(late));
  };
  effects->push(Dynamic(first));
  auto s = host(solid(0, 0, 4, 4, 0xFF123456), effects);
  s->update(0.5);
  // The late effect gets the same 0.5 in the pass that added it, so the host cannot fix the length
  // before it starts.
  EXPECT_EQ(late->updates, std::vector<double>{0.5});
}

TEST_F(FlxEffectSpriteTest, SpritesSharingAnArrayShareItsEffectsAndTheFirstDestroyEndsThem) {
  auto effect = probe();
  auto effects = chain({Dynamic(effect)});
  auto target = solid(0, 0, 4, 4, 0xFF123456);
  auto a = make<FlxEffectSprite>(target, effects);
  auto b = host(target, effects);
  EXPECT_EQ(a->effects, b->effects);
  a->update(0.1);
  b->update(0.1);
  // Each host updates the shared effect, so it receives time twice per frame.
  EXPECT_EQ(effect->updates.size(), 2u);
  a->destroy();
  EXPECT_EQ(effect->destroyed, 1);
  // Destroy empties the shared array itself, so the second sprite finds no effects and goes on
  // showing the plain frame.
  EXPECT_EQ(effects->get_length(), 0);
  EXPECT_NE(target->frames, nullptr) << "the target is not destroyed";
  b->update(0.1);
  b->draw();
  EXPECT_EQ(effect->updates.size(), 2u);
}

TEST_F(FlxEffectSpriteTest, TheTargetsAnimationAdvancesWhenAsked) {
  struct Case {
    const char* name;
    int frames;
    bool updateTarget;
    int32_t expectedIndex;
  };
  const Case cases[] = {{"animated target", 3, true, 1}, {"not asked", 3, false, 0}};
  for (const Case& c : cases) {
    auto target = animated(c.frames, 4, 10);
    target->animation->play("all");
    auto s = host(target);
    s->updateTargetAnimation = c.updateTarget;
    // At 10 frames a second 0.15 s is past the first frame and short of the third, so the index is
    // 1, or still 0 when the host leaves the target alone.
    s->update(0.15);
    EXPECT_EQ(target->animation->frameIndex, c.expectedIndex) << c.name;
  }
}

TEST_F(FlxEffectSpriteTest, WithoutATargetNothingIsUpdatedOrDrawn) {
  auto effect = probe();
  auto s = host(nullptr, chain({Dynamic(effect)}));
  s->update(0.1);
  s->draw();
  EXPECT_TRUE(effect->updates.empty());
  EXPECT_EQ(effect->applies, 0);
  // An empty draw stack shows that no quad was queued, not even a blank one.
  EXPECT_EQ(camera->drawStackHead(), nullptr);
}

TEST_F(FlxEffectSpriteTest, TheBlitRendererShowsEveryNewFrame) {
  // Stands before the camera is made, since the test reads that camera's buffer, and stays in
  // force until the test ends.
  BlitMode blit;
  auto view = make<FlxCamera>(0, 0, 20, 20, 1);
  auto target = animated(2, 6);
  auto s = keep(make<FlxEffectSprite>(target));
  s->set_camera(view.get());
  s->pixelPerfectRender = true;
  // Both frames have the same size, so the second draw reuses the bitmap. A renderer that kept its
  // earlier copy would still show frame 0.
  for (int frame : {0, 1}) {
    target->animation->set_frameIndex(frame);
    // Cleared each time so that the pixel read below comes from this draw.
    view->buffer->fillRect(view->buffer->rect(), 0);
    s->draw();
    EXPECT_EQ(view->buffer->getPixel32(3, 3), frameColor(frame)) << "frame " << frame;
  }
}

}  // namespace
}  // namespace effectstest
