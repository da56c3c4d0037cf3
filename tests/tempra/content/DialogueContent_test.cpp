// The dialogue boxes over the bundled content: every bubble, box and
// portrait animation they ask for finds its frames, and every sound and
// picture they load is there.

#include <gtest/gtest.h>

#include <memory>

#include "flixel/GameProbe.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Json.h"
#include "runtime/Map.h"
#include "tempra/content/BuildContent.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/objects/DialogueBox.h"
#include "tempra/objects/DialogueBoxMarlo.h"
#include "tempra/objects/DialogueCharacter.h"
#include "tempra/states/PlayState.h"

namespace {

using runtime::Dynamic;
using runtime::make;
using tempra::objects::DialogueBox;
using tempra::objects::DialogueBoxMarlo;
using tempra::states::PlayState;

// Builds real dialogue boxes inside a probe game and counts the frames of the animations they
// registered. The count comes from framesOf(), which returns 0 for an unknown name, so one lower
// bound catches both a missing and an empty animation. The fixture holds the game for the length
// of a test and restores the current song and the caching preference afterwards.
int framesOf(const flixel::FlxSprite& sprite, const char* name) {
  const flixel::animation::FlxAnimation* anim = sprite.animation->getByName(name);
  return anim ? anim->get_numFrames() : 0;
}

class DialogueContentTest : public content_test::BuildContentTest {
 protected:
  void SetUp() override {
    BuildContentTest::SetUp();
    game_ = std::make_unique<probe::Game>(probe::initial<probe::ProbeState>(), 50, 50);
    gpuCaching_ = tempra::data::ClientPrefs::gpuCaching;
    // The preference is static, so its old value is saved first and restored in TearDown().
    tempra::data::ClientPrefs::gpuCaching = false;
    song_ = PlayState::SONG;
  }
  void TearDown() override {
    PlayState::SONG = song_;
    tempra::data::ClientPrefs::gpuCaching = gpuCaching_;
    // The game goes before the base class undoes its own setup, the reverse of the order in
    // SetUp().
    game_.reset();
    BuildContentTest::TearDown();
  }

 private:
  std::unique_ptr<probe::Game> game_;
  bool gpuCaching_ = true;
  Dynamic song_;
};

TEST_F(DialogueContentTest, TheSpeechBubbleAndTheDefaultPortraitHaveEveryFrameTheBoxAsksFor) {
  // The second line names another portrait and leaves out the expression, so the box is also built
  // from incomplete data.
  auto box = make<DialogueBoxMarlo>(runtime::json::parse(
      R"({"dialogue":[{"portrait":"bf","expression":"talk","text":"hi"},{"portrait":"nobody","text":"x"}]})"));
  for (const char* name : {"normal", "angry", "center-normal", "center-angry"}) {
    EXPECT_GE(framesOf(*box->box, name), 1) << name;
    // Each resting animation has an opening partner: "center-angry" goes with "center-angryOpen".
    // One frame is enough at rest, but opening needs at least two to show movement.
    const std::string open = std::string(name) + "Open";
    EXPECT_GE(framesOf(*box->box, open.c_str()), 2) << open;
  }
  ASSERT_EQ(box->arrayCharacters.size(), 2u);
  for (const auto& portrait : box->arrayCharacters) {
    SCOPED_TRACE(portrait->curCharacter);
    // Without this check, a portrait with no animations would pass the loop below untested.
    EXPECT_FALSE(portrait->dialogueAnimations->keys().empty());
    for (const Dynamic& key : portrait->dialogueAnimations->keys()) {
      const std::string anim = key.toString();
      EXPECT_GE(framesOf(*portrait, anim.c_str()), 2) << anim;
      EXPECT_GE(framesOf(*portrait, (anim + "-IDLE").c_str()), 1) << anim;
    }
  }
}

TEST_F(DialogueContentTest, EachSongsPixelBoxOpensAndRestsOnItsFrame) {
  for (const char* song : {"mirado", "palde", "brenik"}) {
    SCOPED_TRACE(song);
    // The box's constructor is not handed a song, so the current one is set before the box is
    // made.
    PlayState::SONG = Dynamic(runtime::makeAnon({{"song", Dynamic(song)}}));
    auto lines = runtime::makeArray();
    lines->push(Dynamic(":bf:hi"));
    auto box = make<DialogueBox>(true, lines);
    EXPECT_GE(framesOf(*box->box, "normalOpen"), 2);
    EXPECT_EQ(framesOf(*box->box, "normal"), 1);
    EXPECT_GE(framesOf(*box->portraitLeft, "enter"), 2);
    EXPECT_GE(framesOf(*box->portraitRight, "enter"), 2);
    EXPECT_GT(box->handSelect->get_width(), 0);
  }
  EXPECT_TRUE(tempra::Paths::image("pixel/phantomFaceForward"));
}

}  // namespace
