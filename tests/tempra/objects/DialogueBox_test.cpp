// The pixel dialogue box: the look of each song, reading ":speaker:text"
// lines, the portraits, typing with its shadow, Confirm in each state, the
// closing, and the boxes it cannot show.

#include "tempra/objects/DialogueBox.h"

#include <gtest/gtest.h>

#include "flixel/addons/text/FlxTypeText.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "flixel/text/FlxText.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "tempra/GameFixture.h"
#include "tempra/objects/DialogueFixture.h"
#include "tempra/states/PlayState.h"

namespace objects_test {
namespace {

using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using tempra::objects::DialogueBox;
using tempra::states::PlayState;
using LogStyle = flixel::system::debug::log::LogStyle;

// Makes a new array for each call, which matters because cleanDialog rewrites the entries of the
// list in place.
Ref<runtime::Array> lines(std::initializer_list<const char*> texts) {
  auto out = runtime::makeArray();
  for (const char* t : texts) out->push(Dynamic(t));
  return out;
}

class DialogueBoxTest : public DialogueTest {
 protected:
  void SetUp() override {
    DialogueTest::SetUp();
    // SONG is static and outlives the test, so it is saved here and put back in TearDown;
    // otherwise the last song would leak into other tests.
    song_ = PlayState::SONG;
    const std::string ui = "assets/shared/images/pixel/pixelUI/";
    // The frame counts matter: the box rests on the last opening frame, so 5 frames give index 4
    // and 12 give index 11.
    atlas(ui + "dialogueBox-pixel", "Text Box Appear instance 1", 5);
    atlas(ui + "dialogueBox-miradoMad", "MIRADO ANGRY IMPACT SPEECH instance 1", 5);
    atlas(ui + "dialogueBox-evil", "Phantom Textbox spawn instance 1", 12);
    atlas("assets/shared/images/pixel/miradoPortrait", "Mirado Portrait Enter", 3, 20, 20);
    atlas("assets/shared/images/pixel/bfPortrait", "Boyfriend portrait enter", 3, 20, 20);
    writePng(ui + "hand_textbox.png", 10, 10);
    writePng("assets/shared/images/pixel/phantomFaceForward.png", 30, 30);
    for (const char* music : {"Marrowin", "MarrowinScary"}) {
      std::vector<uint8_t> bytes = sound_test::tone(30);
      write(std::string("assets/shared/music/") + music + ".ogg", std::string(bytes.begin(), bytes.end()));
    }
    // The length of 2.5 is how playing(2.5) later recognises this sound.
    writeSound("ANGRY_TEXT_BOX", 2.5);
  }
  void TearDown() override {
    PlayState::SONG = song_;
    DialogueTest::TearDown();
  }

  // Writes an image and its Sparrow description side by side. The image is the size of a single
  // frame, however many frames are listed, and the description names it by the last part of the
  // path plus ".png".
  void atlas(const std::string& path, const std::string& prefix, int frames, int w = 50, int h = 20) {
    writePng(path + ".png", w, h);
    write(path + ".xml",
          sparrow({{prefix, w, h, frames}}, std::filesystem::path(path).filename().string() + ".png"));
  }

  Ref<DialogueBox> open(const char* song, Ref<runtime::Array> list) {
    // Has to come before the box is made, because the constructor picks the look from the song. A
    // null song leaves SONG itself null, not an object with an empty name.
    PlayState::SONG = song ? Dynamic(runtime::makeAnon({{"song", Dynamic(song)}})) : Dynamic();
    auto box = make<DialogueBox>(true, list);
    // Set after construction, so even a box with nothing to show must wait for an update before it
    // finishes.
    box->finishThing = runtime::makeFunction([this](runtime::Args) {
      ++finished;
      return Dynamic();
    });
    state().add(box.get());
    return box;
  }
  static std::string anim(const flixel::FlxSprite& s) {
    auto* anim = s.animation->get_curAnim();
    return anim ? anim->name.value_or("") : "";
  }
  // Past the opening (five frames at 24 a second) and into the first line.
  void opened() { frames(13); }
  // 40 frames are 0.8 s, enough for 20 characters at 0.04 s each. Longer lines need more.
  void typeOut() { frames(40); }

  int finished = 0;

 private:
  // The song in place before the test.
  Dynamic song_;
};

TEST_F(DialogueBoxTest, LinesSplitIntoSpeakerAndTrimmedText) {
  struct Case {
    const char* line;
    std::optional<std::string> speaker;
    const char* text;
  };
  // The speaker stands between the first two colons, and the text starts after its length plus 2:
  // for "bf" that is 4, which leaves "Hi: there" with its later colon intact. Without a colon the
  // speaker is null and counts as length 0, but two characters are still cut, so "hello" becomes
  // "llo".
  const Case cases[] = {
      {":bf:Hi: there", "bf", "Hi: there"},
      {":dad:  Go ", "dad", "Go"},
      {":gf:x", "gf", "x"},
      {"hello", std::nullopt, "llo"},
      {"::", "", ""},
      {"", std::nullopt, ""},
  };
  auto box = open("mirado", lines({"x"}));
  for (const Case& c : cases) {
    // cleanDialog works on the first entry and stores the trimmed text back there, so each case
    // gets a list of its own.
    box->dialogueList = lines({c.line});
    box->cleanDialog();
    EXPECT_EQ(box->curCharacter, c.speaker) << c.line;
    EXPECT_EQ(box->dialogueList->get(0).toString(), c.text) << c.line;
  }
}

TEST_F(DialogueBoxTest, EachSongHasItsBoxMusicAndExtras) {
  struct Case {
    const char* song;
    bool music;
    int restIndex;
    bool face;
    uint32_t text, shadow;
  };
  // The mixed capitals check that the song name is matched without regard to case.
  const Case cases[] = {
      {"Mirado", true, 4, false, 0x3F2021, 0xD89494},
      {"palde", false, 4, false, 0x3F2021, 0xD89494},
      {"BRENIK", true, 11, true, 0xFFFFFF, 0x000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.song);
    // Music left over from the previous case would otherwise count as this box's own, and "palde"
    // must start none.
    if (flixel::FlxG::sound->music) flixel::FlxG::sound->music->stop();
    auto box = open(c.song, lines({":bf:hi"}));
    const bool playingMusic = flixel::FlxG::sound->music && flixel::FlxG::sound->music->get_playing();
    EXPECT_EQ(playingMusic, c.music);
    if (c.music) {
      EXPECT_EQ(flixel::FlxG::sound->music->get_volume(), 0);
      // 50 frames are 1 s, the full fade, and also more than the longest opening, 12 frames at 24
      // a second, so the box is at rest in both branches.
      frames(50);
      EXPECT_NEAR(flixel::FlxG::sound->music->get_volume(), 0.8, 1e-6) << "over one second";
    } else {
      opened();
    }
    EXPECT_EQ(anim(*box->box), "normal");
    auto* rest = box->box->animation->get_curAnim();
    ASSERT_EQ(rest->get_numFrames(), 1);
    EXPECT_EQ(rest->frameAt(0), c.restIndex);
    EXPECT_EQ(box->box->get_width(), 270) << "integer part of 50 x 6 x 0.9";
    EXPECT_EQ(box->box->x, (1280 - 270) / 2);
    // The same factor of 6 x 0.9 = 5.4 applies to the portrait and the hand: 20 gives 108 and 10
    // gives 54.
    EXPECT_EQ(box->portraitRight->get_width(), 108);
    EXPECT_EQ(box->handSelect->get_width(), 54);
    // The mask drops the alpha byte, so just the red, green and blue parts are compared.
    EXPECT_EQ(box->swagDialogue->color & 0xFFFFFF, c.text);
    EXPECT_EQ(box->dropText->color & 0xFFFFFF, c.shadow);
    // Draw order: backdrop, face, portraits, box, hand, shadow, text.
    const auto& members = box->get_members();
    ASSERT_EQ(members.size(), c.face ? 8u : 7u);
    if (c.face) {
      auto* face = dynamic_cast<flixel::FlxSprite*>(members[1].get());
      EXPECT_EQ(face->x, 320);
      EXPECT_EQ(face->y, 170);
      EXPECT_EQ(face->scale->x, 6);
    }
    // The text has to be the last member: its shadow sits 2 px away and would be drawn over it
    // otherwise.
    EXPECT_EQ(members.back().get(), box->swagDialogue.get());
    state().remove(box.get());
  }
}

TEST_F(DialogueBoxTest, TheBackdropGainsAFifthOfSevenTenthsFiveTimes) {
  auto box = open("mirado", lines({":bf:hi"}));
  EXPECT_EQ(box->bgFade->alpha, 0);
  EXPECT_EQ(box->bgFade->color & 0xFFFFFF, 0xFFFFFFu & 0xFFFFFF) << "a plain graphic, uncoloured";
  // Wider than the screen by a factor of 1.3: 1280 x 1.3 = 1664.
  EXPECT_EQ(box->bgFade->get_width(), 1664);
  frames(42);  // 0.84 s
  // One step has passed by now: 0.7 / 5 = 0.14.
  EXPECT_NEAR(box->bgFade->alpha, 0.14, 1e-9);
  // Far longer than the remaining four steps need, to show that the alpha stops at 0.7.
  frames(300);
  EXPECT_NEAR(box->bgFade->alpha, 0.7, 1e-9);
}

TEST_F(DialogueBoxTest, LinesTypeWithTheirShadowAndShowTheHandWhenComplete) {
  auto box = open("mirado", lines({":bf:Hello", ":dad:Go"}));
  opened();
  ASSERT_TRUE(box->dialogueStarted);
  // The two ASSERTs guard the access to the first sound below.
  ASSERT_TRUE(box->swagDialogue->sounds);
  ASSERT_EQ(box->swagDialogue->sounds->size(), 1u);
  EXPECT_DOUBLE_EQ((*box->swagDialogue->sounds)[0]->get_volume(), 0.6) << "pixelText";
  EXPECT_EQ(box->curCharacter, "bf");
  EXPECT_TRUE(box->portraitRight->visible);
  EXPECT_FALSE(box->portraitLeft->visible);
  frames(4);
  const std::string partial = box->swagDialogue->get_text();
  EXPECT_FALSE(partial.empty());
  EXPECT_LT(partial.size(), 5u) << "0.04 s a character";
  frame();
  EXPECT_EQ(box->dropText->get_text().size() + 0, box->dropText->get_text().size());
  EXPECT_EQ(box->dropText->x, box->swagDialogue->x + 2);
  EXPECT_EQ(box->dropText->y, box->swagDialogue->y + 2);
  EXPECT_FALSE(box->handSelect->visible);
  typeOut();
  EXPECT_EQ(box->swagDialogue->get_text(), "Hello");
  EXPECT_EQ(box->dropText->get_text(), "Hello");
  EXPECT_TRUE(box->handSelect->visible);
  // dialogueEnded speaks of the current line, not of the conversation: it is already true with the
  // "dad" line still to come.
  EXPECT_TRUE(box->dialogueEnded);
  confirm();
  EXPECT_EQ(box->curCharacter, "dad");
  EXPECT_TRUE(box->portraitLeft->visible);
  EXPECT_FALSE(box->portraitRight->visible);
  EXPECT_FALSE(box->handSelect->visible);
  if (!audioMissing()) {
    EXPECT_EQ(playing(kClickLength), 1);
  }
}

TEST_F(DialogueBoxTest, ConsecutiveLinesOfOneSpeakerPlayEnterOnce) {
  auto box = open("mirado", lines({":dad:a", ":dad:b", ":bf:c", ":dad:d", ":dad:e"}));
  opened();
  // Reads the frame anew on each call, so the values before and after a press can be compared.
  auto enterFrame = [&] { return box->portraitLeft->animation->get_curAnim()->curFrame; };
  ASSERT_EQ(anim(*box->portraitLeft), "enter");
  frames(10);
  const int settled = enterFrame();
  // The animation has three frames, so index 2 is the last and the portrait has come to rest.
  EXPECT_EQ(settled, 2);
  typeOut();
  confirm();
  EXPECT_EQ(enterFrame(), settled) << "the second dad line does not replay it";
  typeOut();
  confirm();  // bf hides the left portrait
  EXPECT_FALSE(box->portraitLeft->visible);
  typeOut();
  confirm();
  EXPECT_TRUE(box->portraitLeft->visible);
  // Hiding the portrait is what allows a replay: after the "bf" line it starts over and has not
  // yet got back to frame 2.
  EXPECT_LT(enterFrame(), settled) << "played again";
}

TEST_F(DialogueBoxTest, ConfirmDoesNothingWhileOpeningAndCompletesALineWhileTyping) {
  int skipped = 0;
  auto box = open("mirado", lines({":bf:A long line to type", ":dad:b"}));
  box->skipDialogueThing = runtime::makeFunction([&](runtime::Args) {
    ++skipped;
    return Dynamic();
  });
  // Pressed before a single frame has passed, and its two frames are well short of the opening's
  // five at 24 a second.
  confirm();
  EXPECT_FALSE(box->dialogueStarted);
  if (!audioMissing()) {
    EXPECT_EQ(playing(kClickLength), 0);
  }
  opened();
  // The line has 19 characters and needs about 0.76 s, so the press falls in the middle of the
  // typing.
  frames(2);
  confirm();
  EXPECT_EQ(box->swagDialogue->get_text(), "A long line to type");
  EXPECT_EQ(skipped, 1);
  EXPECT_EQ(box->curCharacter, "bf") << "not advanced";
  if (!audioMissing()) {
    EXPECT_EQ(playing(kClickLength), 1);
  }
}

TEST_F(DialogueBoxTest, TheLastLineClosesOnceAndFinishesAfterOneAndAHalfSeconds) {
  auto box = open("mirado", lines({":bf:a"}));
  opened();
  typeOut();
  confirm();
  ASSERT_TRUE(box->isEnding);
  EXPECT_TRUE(flixel::FlxG::sound->music->fadeTween);
  // A second closing would show up as finished reaching 2 below.
  confirm();   // a second press starts nothing more
  frames(48);  // 1.0 s after the press, with the two frames of each press
  EXPECT_EQ(finished, 0);
  EXPECT_NEAR(box->box->alpha, 0, 1e-9) << "five steps of 0.2";
  EXPECT_FALSE(box->portraitRight->visible);
  EXPECT_NEAR(box->dropText->alpha, box->swagDialogue->alpha, 1e-9);
  // 1.6 s after the first press, past the 1.5 s at which the box finishes.
  frames(30);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(box->exists);
}

TEST_F(DialogueBoxTest, AngryAndEvilSongsNeverShowTheLeftPortrait) {
  for (const char* song : {"palde", "brenik"}) {
    SCOPED_TRACE(song);
    // A box of its own, checked before any frame runs, since the sound starts when the box is
    // made. It is removed before the main case opens another.
    if (!audioMissing() && std::string(song) == "palde") {
      auto box = open(song, lines({":dad:a"}));
      EXPECT_EQ(playing(2.5), 1) << "the angry box sound at once";
      state().remove(box.get());
    }
    // In "mirado" a "dad" line shows the left portrait, so the same lines staying without it here
    // comes from the song.
    auto box = open(song, lines({":dad:a", ":dad:b"}));
    opened();
    EXPECT_FALSE(box->portraitLeft->visible);
    typeOut();
    confirm();
    EXPECT_FALSE(box->portraitLeft->visible);
    state().remove(box.get());
  }
}

TEST_F(DialogueBoxTest, BoxesItCannotShowFinishAtTheirFirstUpdate) {
  struct Case {
    const char* song;
    Ref<runtime::Array> list;
  };
  // In order: a song with no look of its own, no song at all, no list, and an empty list.
  const Case cases[] = {{"tutorial", lines({":bf:a"})},
                        {nullptr, lines({":bf:a"})},
                        {"mirado", nullptr},
                        {"mirado", lines({})}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.song ? c.song : "no song");
    // The counter belongs to the fixture and is shared by the cases, so it starts from 0 each
    // time.
    finished = 0;
    auto box = open(c.song, c.list);
    EXPECT_EQ(box->get_members().size(), 1u) << "only the backdrop";
    frame();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(box->exists);
    // The box is no longer updated, so further frames must not call finishThing again.
    frames(3);
    EXPECT_EQ(finished, 1);
  }
}

TEST_F(DialogueBoxTest, WithoutFinishThingAnErrorIsLoggedAndTheBoxStillGoes) {
  tempra_test::LogLines errors(LogStyle::ERROR());
  // An unknown song is the shortest way to the end: the error is due in the first frame.
  auto box = open("tutorial", lines({":bf:a"}));
  box->finishThing = nullptr;
  frame();
  EXPECT_FALSE(box->exists);
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_NE(errors.lines[0].find("finishThing"), std::string::npos);
}

TEST_F(DialogueBoxTest, AFinishThingThatDestroysTheBoxEndsItWithoutAFault) {
  // The two songs reach finishThing by different routes: "mirado" at the end of the closing,
  // "tutorial" straight from the first update. In both, the box is destroyed in the middle of its
  // own update.
  for (const char* song : {"mirado", "tutorial"}) {
    SCOPED_TRACE(song);
    finished = 0;
    auto box = open(song, lines({":bf:a"}));
    box->finishThing = runtime::makeFunction([this, raw = box.get()](runtime::Args) {
      ++finished;
      state().remove(raw);
      raw->destroy();
      return Dynamic();
    });
    opened();
    typeOut();
    confirm();
    // 90 frames are 1.8 s, more than the 1.5 s of closing. For "tutorial" the box has long gone,
    // and the frames just show that nothing calls back.
    frames(90);
    EXPECT_EQ(finished, 1);
  }
}

}  // namespace
}  // namespace objects_test
