// The speech-bubble dialogue box: where portraits start and how they slide,
// which bubble each line opens, typing and skipping, the callbacks and the
// closing, and the conversations it cannot show.

#include "tempra/objects/DialogueBoxMarlo.h"

#include <gtest/gtest.h>

#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Error.h"
#include "runtime/Json.h"
#include "tempra/GameFixture.h"
#include "tempra/objects/Alphabet.h"
#include "tempra/objects/DialogueFixture.h"

namespace objects_test {
namespace {

using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using tempra::objects::DialogueBoxMarlo;
using tempra::objects::DialogueCharacter;
using tempra::objects::DialogueFiles;
using LogStyle = flixel::system::debug::log::LogStyle;

// Name of the bubble animation now playing, or "" if there is none. The box drops its bubble
// sprite once it has closed, so call this before then.
std::string bubble(const DialogueBoxMarlo& box) {
  auto* anim = box.box->animation->get_curAnim();
  return anim ? anim->name.value_or("") : "";
}

// Builds one line of a conversation as JSON. extra is pasted in raw after the text's closing
// quote, so it must begin with a comma: line("center", "ab", R"(,"boxState":"angry")") gives
// {"portrait":"center","text":"ab","boxState":"angry"}. Nothing is escaped, so quotes in text
// would break the JSON.
std::string line(const char* portrait, const char* text = "ab", const char* extra = "") {
  return std::string(R"({"portrait":")") + portrait + R"(","text":")" + text + "\"" + extra + "}";
}

// The returned function keeps a reference to calls, so the counter must outlive every box that may
// still call it.
Ref<runtime::Function> counter(int& calls) {
  return runtime::makeFunction([&calls](runtime::Args) {
    ++calls;
    return Dynamic();
  });
}

// Runs a box inside a live state: open() puts it there, frames() and confirm() drive it, and the
// tests read its public members between steps.
class DialogueBoxMarloTest : public DialogueTest {
 protected:
  // Goes through a real file so that parseDialogue is exercised too. The constructor already sets
  // up the first line, so callbacks assigned here or later miss whatever that line would have
  // called. Each call overwrites the same talk.json.
  Ref<DialogueBoxMarlo> open(const std::vector<std::string>& lines, std::optional<std::string> music = {}) {
    write("content/testmod/data/talk.json", conversation(lines));
    auto box =
        make<DialogueBoxMarlo>(DialogueBoxMarlo::parseDialogue("content/testmod/data/talk.json"), music);
    box->finishThing = counter(finished);
    state().add(box.get());
    return box;
  }
  // Long enough for any short line to be typed out and the bubble opened.
  void typeOut() { frames(25); }
  // Throws if the name is missing, so that a wrong name ends the test with a message instead of a
  // null dereference. The reference is good while the box keeps its portraits, which it drops on
  // closing.
  DialogueCharacter& portraitNamed(DialogueBoxMarlo& box, const std::string& name) {
    for (auto& p : box.arrayCharacters)
      if (p->curCharacter == name) return *p;
    throw std::runtime_error("no portrait " + name);
  }

  // How often finishThing has run, counted by the function that open() installs.
  int finished = 0;
};

TEST_F(DialogueBoxMarloTest, PortraitsStartHiddenOffTheirSideOfTheScreen) {
  portrait("wide", R"({"image":"face","dialogue_pos":"left","position":[25,null],"animations":[]})");
  auto box = open({line("left"), line("center"), line("right"), line("wide"), line("left")});
  ASSERT_EQ(box->arrayCharacters.size(), 4u) << "one per name";
  struct Case {
    const char* name;
    double x, y, width, startingPos;
  };
  // Side portraits wait 600 px outside their resting x: -60 - 600 = -660 on the left, 1110 + 600 =
  // 1710 on the right. The centre one is centred, (1280 - 70) / 2 = 605, and waits lower down at y
  // 770 instead. The 25 in the position of "wide" shifts both of its values, -60 + 25 = -35 and
  // -660 + 25 = -635, while its null y counts as 0.
  const Case cases[] = {
      {"left", -660, 60, 70, -60},
      {"center", 605, 770, 70, 60},
      {"right", 1710, 60, 70, 1110},
      {"wide", -635, 60, 100, -35},  // no scale keeps the atlas size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogueCharacter& p = portraitNamed(*box, c.name);
    EXPECT_EQ(p.get_width(), c.width);
    EXPECT_EQ(p.startingPos, c.startingPos);
    EXPECT_DOUBLE_EQ(p.alpha, 0.00001);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
  }
  EXPECT_EQ(box->arrayCharacters[0]->curCharacter, "left") << "made in the order the names first appear";
}

TEST_F(DialogueBoxMarloTest, TheSpeakerSlidesInAndFadesUpWhileTheOthersFadeToAlmostNothing) {
  auto box = open({line("left"), line("right")});
  DialogueCharacter& left = portraitNamed(*box, "left");
  DialogueCharacter& right = portraitNamed(*box, "right");
  EXPECT_EQ(left.x, -660);
  frame();  // the first update only updates the members
  EXPECT_EQ(left.x, -660);
  frame();
  // A frame is 0.02 s, so one step is 4500 x 0.02 = 90 px and -660 becomes -570. The alpha gains
  // 0.06 in the same frame, which is 3 a second.
  EXPECT_NEAR(left.x, -570, 1e-9) << "4500 px a second";
  EXPECT_NEAR(left.alpha, 0.00001 + 0.06, 1e-9);
  // The slide needs 600 / 90, about 7 frames, and the fade about 17, so after 30 both have
  // stopped. The exact comparisons show that they are clamped to their targets and do not
  // overshoot.
  frames(30);
  EXPECT_EQ(left.x, -60);
  EXPECT_EQ(left.alpha, 1);
  EXPECT_DOUBLE_EQ(right.alpha, 0.00001);
  EXPECT_EQ(right.x, 1710);
  // The line must be complete before Confirm, or the press would just finish the typing and the
  // speaker would not change.
  typeOut();
  confirm();
  frames(30);
  EXPECT_EQ(right.x, 1110);
  EXPECT_EQ(left.x, -660);
  EXPECT_DOUBLE_EQ(left.alpha, 0.00001) << "never 0";
}

TEST_F(DialogueBoxMarloTest, EachLineOpensOrKeepsTheBubbleByItsSpeakerAndType) {
  auto box = open({line("center"), line("center"), line("center", "ab", R"(,"boxState":"angry")"),
                   line("center", "ab", R"(,"boxState":"Angry")"), line("left"), line("right")});
  struct Step {
    const char* now;
    const char* rests;
    bool flipX;
  };
  // A new speaker position opens a bubble with the "Open" animation, as in the first, fifth and
  // sixth steps. The same speaker keeps it, and a change of type swaps straight to the resting
  // animation. "Angry" with a capital is not matched and falls back to normal. The bubble is
  // mirrored for the left speaker and turned back for the right one.
  const Step steps[] = {
      {"center-normalOpen", "center-normal", false},
      {"center-normal", "center-normal", false},
      {"center-angry", "center-angry", false},
      {"center-normal", "center-normal", false},
      {"normalOpen", "normal", true},
      {"normalOpen", "normal", false},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    // The first line is on screen as soon as the box is made, so the first step needs no press.
    if (i > 0) confirm();
    EXPECT_EQ(bubble(*box), steps[i].now);
    EXPECT_EQ(box->box->flipX, steps[i].flipX);
    typeOut();
    EXPECT_EQ(bubble(*box), steps[i].rests);
  }
  // The fallback to the normal bubble affects the picture alone: the fourth line still holds its
  // own spelling.
  auto dialogue = DialogueFiles::lines(box->dialogueList).asArray();
  EXPECT_EQ(dialogue->get(3).asAnon()->get(runtime::Symbol("boxState")).toString(), "Angry")
      << "kept as written";
}

TEST_F(DialogueBoxMarloTest, BubbleOffsetsFollowTheAnimationAndTheMirroring) {
  auto box = open({line("left")});
  flixel::FlxSprite& b = *box->box;
  struct Case {
    const char* anim;
    bool flipX;
    double x, y;
  };
  // Mirroring takes 10 off the y offset: angry goes from 75 to 65 and center-angry from 40 to 30.
  // The x offset depends on the type, 50 for angry and 10 for normal, and not on the side.
  const Case cases[] = {
      {"angry", false, 50, 75},           {"angryOpen", true, 50, 65}, {"center-angry", false, 50, 40},
      {"center-angryOpen", true, 50, 30}, {"normal", false, 10, 10},   {"center-normal", true, 10, 0},
  };
  for (const Case& c : cases) {
    // The animation and the flip are both set before updateBoxOffsets, because the offset is
    // worked out from the two together.
    b.animation->play(std::string(c.anim), true);
    b.set_flipX(c.flipX);
    DialogueBoxMarlo::updateBoxOffsets(&b);
    EXPECT_EQ(b.offset->x, c.x) << c.anim;
    EXPECT_EQ(b.offset->y, c.y) << c.anim;
  }
}

TEST_F(DialogueBoxMarloTest, TextIsTypedAtTheLinesSpeedAndSetsTheTalkingRate) {
  struct Case {
    const char* speed;
    double typing, rate;
    const char* plays;  // a speed of 0 or less shows the line at once, so the idle plays
  };
  // A null speed counts as 0.05. Slower typing gives slower talking: 0.3 s a character brings the
  // rate from 24 down to 12, and the negative speed takes it up to 48.
  const Case cases[] = {{"null", 0.05, 24, "talk"},
                        {"0.05", 0.05, 24, "talk"},
                        {"0.3", 0.3, 12, "talk"},
                        {"-0.3", -0.3, 48, "talk-IDLE"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    // The speed goes into the JSON as a bare token, so "null" becomes a real null and the rest
    // become numbers. The joined string is a temporary, but it lives until the whole call is done.
    auto box =
        open({line("left", "abc", (std::string(R"(,"expression":"talk","speed":)") + c.speed).c_str())});
    ASSERT_TRUE(box->daText);
    EXPECT_EQ(box->daText->x, 90);
    EXPECT_EQ(box->daText->y, 430);
    EXPECT_EQ(box->daText->textSize, 0.7);
    EXPECT_EQ(box->textToType, "abc");
    // The speed in use is stored back into the conversation, so a line that came with null reads
    // 0.05 from here on.
    auto first = DialogueFiles::lines(box->dialogueList).asArray()->get(0);
    EXPECT_DOUBLE_EQ(first.asAnon()->get(runtime::Symbol("speed")).asFloat(), c.typing)
        << "written into the line";
    auto* talking = box->arrayCharacters[0]->animation->get_curAnim();
    ASSERT_TRUE(talking);
    EXPECT_EQ(talking->name, c.plays);
    EXPECT_DOUBLE_EQ(talking->frameRate, c.rate);
    // Taken out before the next case, so that boxes do not pile up in the state.
    state().remove(box.get());
  }
}

TEST_F(DialogueBoxMarloTest, AnEmptyLineShowsOneSpaceTypedWithTheDialogueSound) {
  // The first line has no text at all. It gets a single space, so there is still something to type
  // and the line can reach its finished state.
  auto box = open({R"({"portrait":"left"})", line("left", "x", R"(,"sound":"  ")")});
  EXPECT_EQ(box->textToType, " ");
  EXPECT_EQ(bubble(*box), "normalOpen");
  frames(12);
  EXPECT_TRUE(box->daText->finishedText);
  EXPECT_EQ(tempra::objects::Alphabet::soundDialog, tempra::Paths::sound("dialogue"));
}

TEST_F(DialogueBoxMarloTest, ConfirmWhileTypingShowsTheWholeLineWithoutAdvancing) {
  int skipped = 0, next = 0;
  // At speed 1 a character takes a whole second, so the line is still being typed after three
  // frames (0.06 s).
  auto box = open({line("left", "abcdefgh", R"(,"speed":1)"), line("right", "cd"), line("left", "ef")});
  box->skipDialogueThing = counter(skipped);
  box->nextDialogueThing = counter(next);
  frames(3);
  ASSERT_FALSE(box->daText->finishedText);
  // Sounds are told apart by their length. Where no audio is available nothing would be counted,
  // so those checks are left out.
  if (!audioMissing()) {
    ASSERT_EQ(playing(kCloseLength), 0);
  }
  confirm();
  EXPECT_TRUE(box->daText->finishedText);
  EXPECT_EQ(box->daText->get_members().size(), 8u);
  // currentText is the index of the next line to take, so it is already 1 while the first line
  // shows and stays 1 after a skip.
  EXPECT_EQ(box->currentText, 1);
  EXPECT_EQ(skipped, 1);
  EXPECT_EQ(next, 0) << "the first line was set up before the callback was set";
  if (!audioMissing()) {
    EXPECT_EQ(playing(kCloseLength), 1);
  }
  if (!audioMissing()) {
    EXPECT_EQ(playing(kTypingLength), 1) << "the whole line at once plays the typing sound once";
  }
  confirm();
  EXPECT_EQ(box->currentText, 2);
  EXPECT_EQ(next, 1);
  if (!audioMissing()) {
    EXPECT_EQ(playing(kTypingLength), 0) << "the line before takes its typing sound with it";
  }
  // Lets the second line finish, so that this press advances and skipped stays at 1.
  typeOut();
  confirm();
  EXPECT_EQ(next, 2);
  EXPECT_EQ(skipped, 1);
}

TEST_F(DialogueBoxMarloTest, TheLastConfirmClosesTheBoxAndFinishesExactlyOnce) {
  std::vector<uint8_t> tune = sound_test::tone(30);
  write("assets/shared/music/tune.ogg", std::string(tune.begin(), tune.end()));
  auto box = open({line("left"), line("center")}, std::string("tune"));
  ASSERT_TRUE(flixel::FlxG::sound->music);
  typeOut();
  confirm();
  typeOut();
  confirm();
  EXPECT_TRUE(box->dialogueEnded);
  EXPECT_FALSE(box->daText);
  // Closing plays the opening animation of the last bubble backwards, so the name alone does not
  // tell opening from closing; the reversed flag does.
  EXPECT_EQ(bubble(*box), "center-normalOpen");
  EXPECT_TRUE(box->box->animation->get_curAnim()->reversed);
  EXPECT_TRUE(flixel::FlxG::sound->music->fadeTween) << "the music fades out";
  int frame_ = 0;
  // Confirm is pressed all through the closing to show that it starts nothing new. Each press
  // takes two frames, hence the step of 2, and the cap of 100 turns a box that never finishes into
  // a failed test and not an endless loop.
  while (finished == 0 && frame_ < 100) {
    const bool gone = !box->box && !box->bgFade;
    EXPECT_FALSE(gone) << "finishThing runs in the first frame both are gone";
    confirm();
    frame_ += 2;
  }
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(box->box);
  EXPECT_FALSE(box->bgFade);
  EXPECT_TRUE(box->arrayCharacters.empty());
  EXPECT_FALSE(box->exists) << "killed";
  // More frames and one more press after the end, to catch a second call of finishThing.
  frames(20);
  confirm();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(flixel::FlxG::sound->music->get_volume(), 0);
}

TEST_F(DialogueBoxMarloTest, TheBackdropFadesInToAHalf) {
  auto box = open({line("left")});
  frames(2);
  // The first update skips the fade, so two frames give one step of 0.02 s x 0.5 a second = 0.01.
  EXPECT_NEAR(box->bgFade->alpha, 0.01, 1e-9) << "not in the first update";
  // 60 more frames would add 0.6, so the exact 0.5 shows the cap.
  frames(60);
  EXPECT_EQ(box->bgFade->alpha, 0.5);
}

TEST_F(DialogueBoxMarloTest, NullLinesAreSkippedAndNoLineLeftClosesAtOnce) {
  auto box = open({"null", line("left", "a"), "null"});
  EXPECT_EQ(box->textToType, "a");
  // The skipped null counts too: index 0 was null and index 1 is showing, so the next one is 2.
  EXPECT_EQ(box->currentText, 2);
  typeOut();
  confirm();
  EXPECT_TRUE(box->dialogueEnded) << "nothing left to show";

  write("content/testmod/data/empty.json", R"({"dialogue":[]})");
  auto empty = make<DialogueBoxMarlo>(DialogueBoxMarlo::parseDialogue("content/testmod/data/empty.json"));
  EXPECT_TRUE(empty->dialogueEnded);
  int done = 0;
  // The box has ended inside its constructor, but finishThing is called from a later update, so
  // setting it now is still in time.
  empty->finishThing = counter(done);
  state().add(empty.get());
  frames(20);
  EXPECT_EQ(done, 1);
}

TEST_F(DialogueBoxMarloTest, ANullPortraitSpeaksAsTheDefaultCharacter) {
  auto box = open({R"({"portrait":null,"text":"x"})"});
  ASSERT_EQ(box->arrayCharacters.size(), 1u);
  EXPECT_EQ(box->arrayCharacters[0]->curCharacter, "bf");
  EXPECT_EQ(box->lastCharacter, 0);
}

TEST_F(DialogueBoxMarloTest, WithoutTheBubbleAtlasTheBoxIsNotMade) {
  // Image and description both go, and the stored memory is cleared after them, so that a copy
  // loaded earlier cannot stand in for the deleted files.
  std::filesystem::remove(root + "/assets/shared/images/speech_bubble.png");
  std::filesystem::remove(root + "/assets/shared/images/speech_bubble.xml");
  tempra::Paths::clearStoredMemory();
  try {
    make<DialogueBoxMarlo>(runtime::json::parse(conversation({line("left")})));
    FAIL() << "made without its atlas";
  } catch (const runtime::Error& e) {
    EXPECT_NE(std::string(e.what()).find("speech_bubble"), std::string::npos) << e.what();
  }
}

TEST_F(DialogueBoxMarloTest, WithoutFinishThingAnErrorIsLoggedAndTheBoxStillCloses) {
  // Created before the box, so that it is listening when the error is logged.
  tempra_test::LogLines errors(LogStyle::ERROR());
  auto box = open({line("left")});
  box->finishThing = nullptr;
  typeOut();
  confirm();
  frames(60);
  EXPECT_FALSE(box->exists);
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_NE(errors.lines[0].find("finishThing"), std::string::npos);
}

TEST_F(DialogueBoxMarloTest, AFinishThingThatDestroysTheBoxEndsItWithoutAFault) {
  auto box = open({line("left")});
  // Replaces the counter set by open(). It captures a plain pointer, so the function held by the
  // box does not hold the box in turn; the local box keeps the object alive. destroy() runs inside
  // the box's own update, which must not touch its members after the call.
  box->finishThing = runtime::makeFunction([this, raw = box.get()](runtime::Args) {
    ++finished;
    state().remove(raw);
    raw->destroy();
    return Dynamic();
  });
  typeOut();
  confirm();
  frames(60);
  EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace objects_test
