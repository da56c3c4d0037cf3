/*
 * Drives a running game with a simulated pointer and checks which mouse callbacks fire, and in
 * what order. Tests put objects into the current state and register them with callbacks that
 * append to `log`, then move the pointer or dispatch button events on the stage and run a frame
 * with step(). taken() returns the log as one string and empties it, so each comparison covers
 * only what happened since the previous one. The order of the manager's `_list` decides which
 * object is asked first, and several tests check or rearrange it directly.
 */
#include "flixel/input/mouse/FlxMouseEventManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/input/FlxSwipe.h"
#include "flixel/FlxGame.h"
#include "flixel/FlxObject.h"
#include "flixel/FlxSprite.h"
#include "flixel/GameProbe.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/input/mouse/FlxMouseEvent.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "platform/app/Stage.h"
#include "runtime/Error.h"
#include "runtime/Function.h"

namespace flixel::input::mouse {
namespace {

using platform::app::Stage;
using runtime::Ref;

// A running game with its global manager; the pointer is moved on the stage
// and every step goes through the frame loop, so the mouse is updated
// before the manager as in a real run.
struct MouseEventsFixture : ::testing::Test {
  // Members are initialised in the order they are declared, and this order matters. The scale is
  // saved before the game starts, so whatever starting does to it is undone later, and the global
  // manager is fetched only once the game exists.
  double savedScaleX = FlxG::scaleMode->scale->x, savedScaleY = FlxG::scaleMode->scale->y;
  probe::Game game{probe::initial<probe::ProbeState>()};
  FlxMouseEventManager* manager = FlxMouseEvent::globalManager.get();
  std::vector<std::string> log;

  // At scale 1 stage positions equal world positions, so a 100 pixel box at (200, 200) is hit by a
  // pointer at (250, 250).
  MouseEventsFixture() { FlxG::scaleMode->scale->set(1, 1); }
  // Scale, pointer position and swipes are shared by the whole program and would leak into the
  // next test. Clicks made here can leave swipes behind.
  ~MouseEventsFixture() override {
    FlxG::scaleMode->scale->set(savedScaleX, savedScaleY);
    Stage::current().setMousePosition(0, 0);
    FlxG::swipes.clear();
  }

  // Without a group the object goes into the current state. It must be in the state's tree for
  // reorder() to keep its registration.
  Ref<FlxObject> box(double x, double y, double size = 100, group::FlxTypedGroup* into = nullptr) {
    auto object = runtime::make<FlxObject>(x, y, size, size);
    (into ? into : static_cast<group::FlxTypedGroup*>(game.state()))->add(object.get());
    return object;
  }
  // The name is captured by value but the fixture by pointer, so a callback may only run while the
  // fixture is alive.
  FlxMouseEvent::Callback note(const std::string& what) {
    return runtime::makeFunction([this, what](runtime::Args) {
      log.push_back(what);
      return runtime::Dynamic();
    });
  }
  // Registers every callback, each writing "<name>.<event>".
  void listen(FlxObject* object, const std::string& name, bool mouseChildren = false) {
    manager->add(object, note(name + ".down"), note(name + ".up"), note(name + ".over"), note(name + ".out"),
                 mouseChildren);
    // These setters do nothing for an object that isn't registered, so they have to come after
    // add().
    manager->setMouseClickCallback(object, note(name + ".click"));
    manager->setMouseDoubleClickCallback(object, note(name + ".double"));
    manager->setMouseMoveCallback(object, note(name + ".move"));
    manager->setMouseWheelCallback(object, note(name + ".wheel"));
  }
  void moveTo(double x, double y) { Stage::current().setMousePosition(x, y); }
  static void send(Stage::Dispatcher<platform::input::MouseEvent>& d, int delta = 0) {
    platform::input::MouseEvent e;
    e.delta = delta;
    d.dispatch(e);
  }
  void step(int ms = 17) { game.frame(ms); }
  // Press and release go into separate frames, so each is seen as a step of its own. The time
  // between two releases in a row is therefore pressMs plus releaseMs of the second click.
  void click(int pressMs = 17, int releaseMs = 17) {
    send(Stage::current().mouseDown);
    step(pressMs);
    send(Stage::current().mouseUp);
    step(releaseMs);
  }
  std::string taken() {
    std::string out;
    for (const auto& s : log) out += (out.empty() ? "" : " ") + s;
    log.clear();
    return out;
  }
};

TEST_F(MouseEventsFixture, TheEngineMakesOneGlobalManager) {
  ASSERT_TRUE(manager);
  Ref<FlxObject> a = box(200, 200);
  FlxMouseEvent::add(a.get());
  EXPECT_TRUE(FlxMouseEvent::isObjectMouseEnabled(a.get()));
  EXPECT_EQ(manager->_list.size(), 1u);
}

// Pins the order inside one frame: over comes before move, and up before click. A still pointer
// gives no further move, and leaving reports out without a move.
TEST_F(MouseEventsFixture, OverDownUpClickAndOut) {
  Ref<FlxObject> a = box(200, 200);
  listen(a.get(), "a");
  moveTo(250, 250);
  step();
  EXPECT_EQ(taken(), "a.over a.move");
  click();
  EXPECT_EQ(taken(), "a.down a.up a.click");
  send(Stage::current().mouseWheel, 2);
  step();
  EXPECT_EQ(taken(), "a.wheel");
  moveTo(600, 600);
  step();
  EXPECT_EQ(taken(), "a.out");
}

TEST_F(MouseEventsFixture, PressingOffAndReleasingOverMakesNoClickUnlessItCameBack) {
  Ref<FlxObject> a = box(200, 200);
  listen(a.get(), "a");
  moveTo(250, 250);
  step();
  send(Stage::current().mouseDown);
  step();
  moveTo(600, 600);
  step();
  send(Stage::current().mouseUp);
  step();
  EXPECT_EQ(taken(), "a.over a.move a.down a.out");
  // The press and the move arrive in the same frame, so the button is freshly pressed just as the
  // pointer enters `a`. Leaving and coming back before the release still counts as a click, unlike
  // the first half, where the release happened outside.
  send(Stage::current().mouseDown);
  moveTo(250, 250);
  step();
  moveTo(600, 600);
  step();
  moveTo(250, 250);
  send(Stage::current().mouseUp);
  step();
  // Only the presence of the click is checked; the exact order of the over, out and up entries is
  // left open.
  const std::string seen = taken();
  EXPECT_NE(seen.find("a.click"), std::string::npos) << seen;
}

TEST_F(MouseEventsFixture, DoubleClickNeedsReleasesAtMost500MsApart) {
  struct Case {
    int gap;
    bool doubled;
  };
  // The limit is inclusive: 500 ms still doubles and 501 doesn't. Halving with integers loses
  // nothing, since the rest goes to the second part: 501 becomes 250 + 251.
  for (const Case c : {Case{500, true}, Case{501, false}, Case{100, true}}) {
    SCOPED_TRACE(c.gap);
    // Dropping the old registration keeps the last click of one row from pairing with the first
    // click of the next.
    manager->removeAll();
    Ref<FlxObject> a = box(200, 200);
    listen(a.get(), "a");
    moveTo(250, 250);
    step();
    click();
    log.clear();
    // The second release comes exactly `gap` ms after the first one.
    click(c.gap / 2, c.gap - c.gap / 2);
    EXPECT_EQ(taken(), c.doubled ? "a.down a.up a.click a.double" : "a.down a.up a.click");
  }
}

// A double click uses up both of its clicks. Although the third follows within 34 ms, it starts a
// new pair, which the fourth completes.
TEST_F(MouseEventsFixture, AThirdQuickClickIsAFirstClickAgain) {
  Ref<FlxObject> a = box(200, 200);
  listen(a.get(), "a");
  moveTo(250, 250);
  step();
  click();
  click();
  log.clear();
  click();
  EXPECT_EQ(taken(), "a.down a.up a.click");
  click();
  EXPECT_EQ(taken(), "a.down a.up a.click a.double");
}

// The pointer enters, the left button goes down and up over the object and the pointer leaves, yet
// down, up, click and move all stay silent.
TEST_F(MouseEventsFixture, WithTheMouseDisabledOnlyOverAndOutAreReported) {
  Ref<FlxObject> a = box(200, 200);
  listen(a.get(), "a");
  FlxG::mouse->enabled = false;
  moveTo(250, 250);
  step();
  // A disabled mouse ignores the events, so force the button states in.
  FlxG::mouse->_leftButton->press();
  step();
  FlxG::mouse->_leftButton->release();
  step();
  moveTo(600, 600);
  step();
  step();
  FlxG::mouse->enabled = true;
  EXPECT_EQ(taken(), "a.over a.out");
}

// The boxes overlap between 220 and 300, so (250, 250) lies in both. Until reorder() runs, the
// order of registration decides, not what is drawn on top, which is why `below` wins at first.
TEST_F(MouseEventsFixture, TheFirstHitTakesThePointerUnlessItSharesWithItsChildren) {
  Ref<FlxObject> below = box(200, 200);
  Ref<FlxObject> above = box(220, 220);  // added later: drawn on top
  listen(below.get(), "below");
  listen(above.get(), "above");
  moveTo(250, 250);
  step();
  EXPECT_EQ(taken(), "below.over below.move");
  manager->reorder();
  moveTo(251, 251);
  step();
  EXPECT_EQ(taken(), "below.out above.over above.move");

  // Sharing lets `above` pass the pointer on. It is already under the pointer and so reports just
  // a move, while `below` is entered anew; the over comes before both moves.
  manager->setObjectMouseChildren(above.get(), true);
  EXPECT_TRUE(manager->isObjectMouseChildren(above.get()));
  // A children registration before the hit one: both get the events.
  manager->_list = {manager->_list[1], manager->_list[0]};
  moveTo(252, 252);
  step();
  EXPECT_EQ(taken(), "below.over above.move below.move");
}

// Registration happens in the order c, outside, d, a, b, which differs from the drawing order, so
// the expected list can only come from walking the state and its nested group.
TEST_F(MouseEventsFixture, ReorderFollowsTheDrawOrderTopFirstAndChildrenLast) {
  Ref<FlxObject> a = box(0, 0);
  auto group = runtime::make<group::FlxTypedGroup>();
  game.state()->add(group.get());
  Ref<FlxObject> b = box(0, 0, 10, group.get());
  Ref<FlxObject> c = box(0, 0, 10, group.get());
  Ref<FlxObject> d = box(0, 0);
  auto outside = runtime::make<FlxObject>(0, 0, 10, 10);
  manager->add(c.get(), nullptr, nullptr, nullptr, nullptr, true);
  manager->add(outside.get());
  for (FlxObject* o : {d.get(), a.get(), b.get()}) manager->add(o);
  // Held by a Ref so that the registration can still be inspected after reorder() has dropped it
  // from the list.
  Ref<FlxMouseEvent> outsideEvent(manager->getRegister(outside.get()));
  manager->reorder();
  std::vector<FlxObject*> order;
  for (const auto& e : manager->_list) order.push_back(e->object.get());
  // Walked a, b, c, d; reversed d, c, b, a; children registrations last.
  EXPECT_EQ(order, (std::vector<FlxObject*>{d.get(), b.get(), a.get(), c.get()}));
  // Objects outside the state drop out without being destroyed.
  EXPECT_EQ(outsideEvent->object.get(), outside.get());
}

// Turning the flag on also moves the entry: `c` leaves its place behind `b` and lands ahead of
// `a`, the first children registration.
TEST_F(MouseEventsFixture, SetMouseChildrenMovesTheRegistrationBeforeTheFirstChildrenOne) {
  Ref<FlxObject> a = box(0, 0), b = box(0, 0), c = box(0, 0);
  manager->add(a.get(), nullptr, nullptr, nullptr, nullptr, true);
  manager->add(b.get());
  manager->add(c.get());
  manager->setObjectMouseChildren(c.get(), true);
  ASSERT_EQ(manager->_list.size(), 3u);
  EXPECT_EQ(manager->_list[0]->object.get(), c.get());
  EXPECT_EQ(manager->_list[1]->object.get(), a.get());
  EXPECT_EQ(manager->_list[2]->object.get(), b.get());
}

// Setters on an unregistered object are ignored and don't register it as a side effect, whereas
// isObjectMouseChildren() throws, since neither true nor false would be an answer.
TEST_F(MouseEventsFixture, QueriesOnUnregisteredObjects) {
  Ref<FlxObject> a = box(0, 0);
  EXPECT_FALSE(manager->isObjectMouseEnabled(a.get()));
  EXPECT_FALSE(manager->getRegister(a.get()));
  manager->setObjectMouseEnabled(a.get(), true);
  manager->setMouseClickCallback(a.get(), note("x"));
  EXPECT_TRUE(manager->_list.empty());
  // Written out by hand because the message is compared too, not just the type of the error.
  try {
    manager->isObjectMouseChildren(a.get());
    FAIL() << "no error";
  } catch (const runtime::Error& e) {
    EXPECT_STREQ(e.what(), "FlxMouseEventManager , isObjectMouseChildren() : object not found");
  }
}

TEST_F(MouseEventsFixture, AStateSwitchDropsEveryRegistration) {
  Ref<FlxObject> a = box(200, 200);
  listen(a.get(), "a");
  // This Ref keeps the registration alive past the switch, so the test can see that its object and
  // callbacks were cleared and not merely that the list is empty.
  Ref<FlxMouseEvent> event(manager->getRegister(a.get()));
  ASSERT_TRUE(event);
  FlxG::switchState(FlxGame::NextState::of<probe::ProbeState>());
  step();
  EXPECT_TRUE(manager->_list.empty());
  EXPECT_FALSE(event->object);
  EXPECT_FALSE(event->onMouseDown);
}

// The action runs inside the down callback, while the manager is still handling the frame.
// Whatever it does to `a`, no up or click may reach that object afterwards; a killed object stays
// registered and must be skipped as well.
TEST_F(MouseEventsFixture, CallbacksMayRemoveOrDestroyTheirOwnObject) {
  struct Case {
    std::string name;
    std::function<void(MouseEventsFixture&, FlxObject*)> action;
  };
  const std::vector<Case> cases = {
      {"remove", [](MouseEventsFixture& f, FlxObject* o) { f.manager->remove(o); }},
      {"removeAll", [](MouseEventsFixture& f, FlxObject*) { f.manager->removeAll(); }},
      {"destroy", [](MouseEventsFixture& f, FlxObject* o) {
         f.manager->remove(o);
         o->destroy();
       }},
      {"kill", [](MouseEventsFixture&, FlxObject* o) { o->kill(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Moving away with an empty list gives each row a fresh start, so the new boxes are entered
    // anew.
    manager->removeAll();
    moveTo(600, 600);
    step();
    Ref<FlxObject> a = box(200, 200);
    listen(a.get(), "a");
    Ref<FlxObject> b = box(200, 200);  // below a, sharing nothing
    listen(b.get(), "b");
    // The callback captures a plain pointer because a Ref inside it would itself keep the object
    // alive, and the case would no longer test what it is meant to.
    FlxObject* raw = a.get();
    // This replaces the down callback set by listen(). `c` is captured by reference, which works
    // because `cases` outlives each click in the loop.
    manager->setMouseDownCallback(raw, runtime::makeFunction([this, &c, raw](runtime::Args) {
      log.push_back("a.down");
      c.action(*this, raw);
      return runtime::Dynamic();
    }));
    a = nullptr;  // the registration and the state are all that keep it
    moveTo(250, 250);
    step();
    click();
    step();
    const std::string seen = taken();
    EXPECT_EQ(seen.find("a.up"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("a.click"), std::string::npos) << seen;
    EXPECT_NE(seen.find("a.down"), std::string::npos) << seen;
  }
}

TEST_F(MouseEventsFixture, RemovingAllFromAnOverCallbackIsSafe) {
  Ref<FlxObject> a = box(200, 200), b = box(200, 200);
  // Children registrations go in front of each other: a ends up first.
  listen(b.get(), "b", true);
  // The list is emptied while the manager is still working through it. `b` lies under the same
  // pointer and `a` shares, so without the removal `b` would be entered too; neither that call nor
  // a later out for `a` may happen.
  manager->add(a.get(), nullptr, nullptr, runtime::makeFunction([this](runtime::Args) {
                 log.push_back("a.over");
                 manager->removeAll();
                 return runtime::Dynamic();
               }),
               note("a.out"), true);
  ASSERT_EQ(manager->_list[0]->object.get(), a.get());
  moveTo(250, 250);
  step();
  moveTo(600, 600);
  step();
  EXPECT_EQ(taken(), "a.over");
  EXPECT_TRUE(manager->_list.empty());
}

// Each listed button triggers by itself: right and left pressed in one frame give two downs. The
// middle button isn't listed and stays silent, and releasing the right one reports an up although
// the left is still held.
TEST_F(MouseEventsFixture, OnlyTheListedButtonsTriggerDownAndUp) {
  Ref<FlxObject> a = box(200, 200);
  manager->add(a.get(), note("down"), note("up"), nullptr, nullptr, false, true, true,
               {FlxMouseButton::RIGHT, FlxMouseButton::LEFT, 7});
  moveTo(250, 250);
  step();
  send(Stage::current().rightMouseDown);
  send(Stage::current().mouseDown);
  step();
  EXPECT_EQ(taken(), "down down");
  send(Stage::current().middleMouseDown);
  send(Stage::current().middleMouseUp);
  step();
  EXPECT_EQ(taken(), "");
  send(Stage::current().rightMouseUp);
  step();
  EXPECT_EQ(taken(), "up");
}

TEST_F(MouseEventsFixture, PixelPerfectSpritesAreHitWhereTheirFadedAlphaReachesOne) {
  struct Case {
    uint32_t pixelAlpha;
    double spriteAlpha;
    bool pixelPerfect;
    bool hit;
  };
  // A hit needs pixel alpha times sprite alpha to reach 1: 1 x 0.5 misses, 2 x 0.5 = 1 hits and
  // 255 x 0.001 = 0.255 misses. Without pixel-perfect testing the rectangle is enough, so even
  // alpha 0 hits.
  const Case cases[] = {{0, 1, true, false},  {0, 1, false, true},   {1, 1, true, true},
                        {1, 0.5, true, false}, {2, 0.5, true, true}, {255, 0.001, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pixelAlpha << " x " << c.spriteAlpha << (c.pixelPerfect ? "" : " rect"));
    manager->removeAll();
    moveTo(600, 600);
    step();
    auto sprite = runtime::make<FlxSprite>(200, 200);
    // The shift puts the alpha into the top byte of the colour, above white in the lower three.
    sprite->makeGraphic(10, 10, (c.pixelAlpha << 24) | 0xFFFFFF, true);
    sprite->set_alpha(c.spriteAlpha);
    game.state()->add(sprite.get());
    manager->add(sprite.get(), nullptr, nullptr, note("over"), nullptr, false, true, c.pixelPerfect);
    ASSERT_EQ(manager->getRegister(sprite.get())->sprite.get(), sprite.get());
    moveTo(205, 205);
    step();
    EXPECT_EQ(taken(), c.hit ? "over" : "");
  }
  // Outside the frame there is no pixel at all.
  moveTo(215, 205);
  step();
  EXPECT_EQ(taken(), "");
}

// The mouse stays at (600, 600), so over and out come from the touch alone, and no move is
// reported. Out arrives only after the lifted touch has been retired, hence the extra frames at
// the end.
TEST_F(MouseEventsFixture, TouchesHitRegisteredObjectsToo) {
  Ref<FlxObject> a = box(200, 200);
  listen(a.get(), "a");
  moveTo(600, 600);
  step();
  platform::input::TouchEvent finger;
  finger.touchPointID = 9;
  finger.stageX = 250;
  finger.stageY = 250;
  Stage::current().touchBegin.dispatch(finger);
  step();
  EXPECT_EQ(taken(), "a.over");
  Stage::current().touchEnd.dispatch(finger);
  step();
  step();
  step();  // the lifted touch retires
  EXPECT_EQ(taken(), "a.out");
}

// The box spans x from -50 to 50 and so contains 0. The miss there comes from the camera's edge
// and not from the object's bounds; one pixel further in, the pointer counts.
TEST_F(MouseEventsFixture, APointerOnTheCameraEdgeIsOutside) {
  Ref<FlxObject> a = box(-50, 200);
  listen(a.get(), "a");
  moveTo(0, 250);
  step();
  EXPECT_EQ(taken(), "");
  moveTo(1, 250);
  step();
  EXPECT_EQ(taken(), "a.over a.move");
}

}  // namespace
}  // namespace flixel::input::mouse
