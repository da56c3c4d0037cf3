/*
 * Steps a cutscene handler through chosen update times and compares the order of callbacks, kills
 * and destroys with a list of strings. Callbacks, props and the handler subclass write to one
 * shared list, so a single comparison also checks the order between them. The fixture starts a
 * gameplay state without a song and sets it as the play instance before a handler is made, because
 * making one without it throws. Time moves through update calls made by hand, except where the
 * running game drives a handler to its error screen.
 */
#include "tempra/backend/CutsceneHandler.h"

#include <gtest/gtest.h>

#include <string>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"
#include "tempra/backend/FallbackState.h"
#include "tempra/states/PlayState.h"
#include "tempra/support/ScreenGame.h"

namespace {

using flixel::FlxG;
using runtime::Dynamic;
using runtime::Ref;
using tempra::backend::CutsceneHandler;
using tempra::states::PlayState;

std::vector<std::string> seen;

Ref<runtime::Function> note(const std::string& line) {
  return runtime::makeFunction([line](runtime::Args) {
    seen.push_back(line);
    return Dynamic();
  });
}

// A sprite that tells when it is killed and destroyed, and whether the
// gameplay state still held it then.
class Prop : public flixel::FlxSprite {
 public:
  std::string name;
  void kill() override {
    seen.push_back("kill " + name);
    FlxSprite::kill();
  }
  void destroy() override {
    // Found by identity in the member list. With no play instance the search is skipped and the
    // prop counts as removed.
    const bool held = PlayState::get_instance() && PlayState::get_instance()->members.end() !=
                                                        std::find_if(PlayState::get_instance()->members.begin(),
                                                                     PlayState::get_instance()->members.end(),
                                                                     [this](const auto& m) { return m.get() == this; });
    seen.push_back("destroy " + name + (held ? " held" : " removed"));
    FlxSprite::destroy();
  }
};

class Handler : public CutsceneHandler {
 public:
  void kill() override {
    seen.push_back("kill handler");
    CutsceneHandler::kill();
  }
  void destroy() override {
    seen.push_back("destroy handler");
    CutsceneHandler::destroy();
  }
};

// A gameplay state without a song: the handler needs only a current
// gameplay state to hold it.
class SonglessPlayState : public PlayState {
  RUNTIME_OBJECT(SonglessPlayState)
 public:
  // Calls the create of a base further up, so nothing in PlayState's own create runs.
  void create() override { tempra::backend::MusicBeatState::create(); }
};

RUNTIME_REGISTER() {
  runtime::ClassBuilder<SonglessPlayState>("test.SonglessPlayState", "tempra.states.PlayState").constructor<>();
}

class CutsceneHandlerTest : public game_test::ScreenGameTest {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    seen.clear();
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    start(flixel::FlxGame::InitialState::of<SonglessPlayState>());
    // Handlers are refused while this is null, so it has to be set before the first one is made.
    PlayState::set_instance(dynamic_cast<PlayState*>(state()));
  }
  void TearDown() override {
    PlayState::set_instance(nullptr);
    if (FlxG::sound) FlxG::sound->music = nullptr;
    ScreenGameTest::TearDown();
  }
  // A handler whose end lies far ahead unless the case sets one.
  static Ref<Handler> handler(double endTime = 100) {
    auto made = runtime::make<Handler>();
    made->endTime = endTime;
    // Set for each handler because reaching the end without it throws, unlike finishCallback2,
    // which may stay unset.
    made->finishCallback = note("finish");
    return made;
  }
};

// The first update fires nothing: even an event at 0 waits for the second. In the first row the
// second update brings the time to 0.6, which passes 0.5, and the third to 1.1, which passes 1.
// Events passed in one step fire by time, not in the order added.
TEST_F(CutsceneHandlerTest, EventsFireInTimeOrderFromTheSecondUpdateOn) {
  struct Case {
    const char* name;
    std::vector<double> events;  // in the order added
    std::vector<double> updates;
    std::vector<std::vector<std::string>> perUpdate;
  };
  const Case cases[] = {
      {"added out of order", {1.0, 0.5}, {0, 0.6, 0.5}, {{}, {"start", "event 0.5"}, {"event 1"}}},
      {"at 0", {0}, {0, 0.1}, {{}, {"start", "event 0"}}},
      {"one long update passes three", {0.6, 0.2, 0.4}, {0, 1}, {{}, {"start", "event 0.2", "event 0.4", "event 0.6"}}},
  };
  for (const Case& c : cases) {
    Ref<Handler> h = handler();
    h->onStart = note("start");
    for (double t : c.events) {
      // Whole numbers print without a fraction, so 1.0 gives the label 1.
      std::string label = runtime::Dynamic(t).toString();
      h->timer(t, note("event " + label));
    }
    for (size_t i = 0; i < c.updates.size(); ++i) {
      seen.clear();
      h->update(c.updates[i]);
      EXPECT_EQ(seen, c.perUpdate[i]) << c.name << ", update " << i + 1;
    }
  }
}

TEST_F(CutsceneHandlerTest, TheEndComesBeforeTheEventsOfItsFrameAndTakesEverythingOut) {
  runtime::WeakRef<Handler> weak;
  auto* game = PlayState::get_instance();
  {
    Ref<Handler> h = handler(2);
    h->finishCallback2 = note("finish2");
    for (const char* name : {"a", "b"}) {
      auto prop = runtime::make<Prop>();
      prop->name = name;
      game->add(prop.get());
      h->push(prop.get());
    }
    h->timer(2.0, note("event 2"));
    // Once the block ends, the gameplay state is what keeps the handler alive, so the weak
    // reference shows when it lets go.
    weak = h.get();
  }
  const size_t count = game->members.size();
  weak.get()->update(0);
  weak.get()->update(1);
  seen.clear();
  // The time reaches 2 here, equal to both endTime and the event's time. The end runs first, yet
  // the event still fires, after the handler has been destroyed within its own update.
  weak.get()->update(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"finish", "finish2", "kill a", "destroy a removed", "kill b",
                                            "destroy b removed", "kill handler", "destroy handler", "event 2"}));
  EXPECT_EQ(game->members.size(), count) << "the slots stay";
  for (const auto& m : game->members) EXPECT_EQ(m, nullptr);
  EXPECT_EQ(weak.get(), nullptr) << "the handler went with its last update";
}

// With endTime 0 the second update already meets the end, although the time is still 0.
TEST_F(CutsceneHandlerTest, ANeverSetEndComesOnTheSecondUpdate) {
  Ref<Handler> h = handler(0);
  h->update(0);
  EXPECT_TRUE(seen.empty());
  h->update(0);
  EXPECT_EQ(seen, (std::vector<std::string>{"finish", "kill handler", "destroy handler"}));
}

TEST_F(CutsceneHandlerTest, NoTimeCountsWhileAnotherStateIsCurrent) {
  Ref<Handler> h = handler();
  h->timer(0.1, note("event"));
  // This state becomes the play instance without being the one the game runs, and the handler
  // counts time only when the two are the same.
  auto other = runtime::make<PlayState>();
  PlayState::set_instance(other.get());
  h->update(1);
  h->update(1);
  EXPECT_EQ(h->cutsceneTime, 0);
  EXPECT_TRUE(h->firstFrame);
  EXPECT_TRUE(seen.empty());
  PlayState::set_instance(dynamic_cast<PlayState*>(state()));
  // firstFrame was already set by the updates above, so this one counts in full: the time becomes
  // 1 and passes 0.1.
  h->update(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"event"}));
  EXPECT_EQ(h->cutsceneTime, 1);
}

TEST_F(CutsceneHandlerTest, TheMusicStartsSilentAndFadesInOverASecond) {
  writeOgg("content/music/cutscene.ogg");
  Ref<Handler> h = handler();
  h->music = "cutscene";
  h->update(0);
  h->update(0);
  Ref<flixel::sound::FlxSound> music = FlxG::sound->music;
  ASSERT_NE(music, nullptr);
  EXPECT_FALSE(music->looped);
  EXPECT_DOUBLE_EQ(music->get_volume(), 0);
  ASSERT_NE(music->fadeTween, nullptr);
  // No game frame runs here, so the fade moves only by these two steps: half a second gives half
  // the volume, a full one gives 1.
  flixel::tweens::FlxTween::globalManager->update(0.5);
  EXPECT_NEAR(music->get_volume(), 0.5, 1e-9);
  flixel::tweens::FlxTween::globalManager->update(0.5);
  EXPECT_NEAR(music->get_volume(), 1, 1e-9);
}

TEST_F(CutsceneHandlerTest, AnEndWithoutAFinishCallbackIsAClearError) {
  Ref<Handler> h = handler(0);
  h->finishCallback = nullptr;
  h->update(0);
  // Called directly, the update lets the error through to this test; below, the same kind of error
  // is raised in a game frame and ends on the fallback screen.
  try {
    h->update(0);
    ADD_FAILURE() << "no error";
  } catch (const runtime::Error& e) {
    EXPECT_NE(std::string(e.what()).find("finishCallback"), std::string::npos) << e.what();
  }
  // In play the guard shows it.
  Ref<Handler> running = handler(0);
  running->finishCallback = nullptr;
  // Bounds the loop, so a fallback that never comes fails the assertion below instead of running
  // for ever.
  int n = 0;
  while (!dynamic_cast<tempra::backend::FallbackState*>(state()) && n++ < 60) frame();
  ASSERT_NE(dynamic_cast<tempra::backend::FallbackState*>(state()), nullptr);
  EXPECT_NE(shownReport().find("finishCallback"), std::string::npos) << shownReport();
}

TEST_F(CutsceneHandlerTest, WithoutAGameplayStateItRefusesToBeMade) {
  PlayState::set_instance(nullptr);
  EXPECT_THROW(runtime::make<CutsceneHandler>(), runtime::Error);
  EXPECT_THROW(runtime::Type::createInstance(runtime::Type::resolveClass("tempra.backend.CutsceneHandler")),
               runtime::Error);
}

TEST_F(CutsceneHandlerTest, PairsCompareByTime) {
  const Dynamic sort = runtime::Reflect::field(Dynamic(runtime::Type::resolveClass("tempra.backend.CutsceneHandler")),
                                               runtime::Symbol("sortByTime"));
  // A pair is an array of time and callback; the callback stays null because only the time is
  // compared. So 0.5 against 1.0 gives -1, and equal times give 0.
  auto pair = [](double t) { return Dynamic(runtime::makeArray({Dynamic(t), Dynamic()})); };
  const std::pair<double, double> rows[] = {{0.5, 1.0}, {1.0, 0.5}, {2.0, 2.0}};
  const int expected[] = {-1, 1, 0};
  for (size_t i = 0; i < 3; ++i) {
    const Dynamic args[] = {pair(rows[i].first), pair(rows[i].second)};
    EXPECT_EQ(runtime::Reflect::callMethod(Dynamic(), sort, runtime::Args(args, 2)).asInt(), expected[i]) << i;
  }
}

}  // namespace
