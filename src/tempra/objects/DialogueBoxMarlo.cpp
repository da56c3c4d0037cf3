/*
 * Shows a conversation in a speech bubble with portraits that slide in from the side given in
 * their files. spawnCharacters makes one portrait per speaker; startNextDialog takes the line at
 * currentText, picks bubble, speaker and text, and moves the index on. While dialogueEnded is
 * false, update runs updateOpen, which reads accept presses and slides the portraits; startClosing
 * switches it to updateClosing, which takes down the bubble and the backdrop and then calls
 * finish. lastCharacter is an index into arrayCharacters, so the order of that list must hold
 * while the box is open.
 */
#include "tempra/objects/DialogueBoxMarlo.h"

#include <algorithm>
#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "tempra/Paths.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/objects/Alphabet.h"
#include "tempra/objects/DialogueCharacter.h"
#include "tempra/objects/DialogueFiles.h"

namespace tempra::objects {

using flixel::FlxG;
using flixel::FlxSprite;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;

// Read when spawnCharacters runs; a later change does not move portraits already made.
double DialogueBoxMarlo::LEFT_CHAR_X = -60;
double DialogueBoxMarlo::RIGHT_CHAR_X = -100;
double DialogueBoxMarlo::DEFAULT_CHAR_Y = 60;
// Read for each new text, so a change shows the next time a line is typed.
int32_t DialogueBoxMarlo::DEFAULT_TEXT_X = 90;
int32_t DialogueBoxMarlo::DEFAULT_TEXT_Y = 430;

namespace {

const char* const kCenter = "center-";
// An animation's name is prefix, type and an optional "Open", as in "center-angryOpen". Code that
// searches by name tries both prefixes.
const std::string kPrefixes[] = {"", kCenter};

struct Bubble {
  const char* name;
  const char* prefix;
  // Resting bubbles loop; opening ones end, and updateOpen waits for that end to switch to the
  // resting one.
  bool looped;
};
// A type listed in textBoxTypes needs four rows: plain and centred, each at rest and opening.
const Bubble kBubbles[] = {
    {"normal", "speech bubble normal", true},
    {"normalOpen", "Speech Bubble Normal Open", false},
    {"angry", "AHH speech bubble", true},
    {"angryOpen", "speech bubble loud open", false},
    {"center-normal", "speech bubble middle", true},
    {"center-normalOpen", "Speech Bubble Middle Open", false},
    {"center-angry", "AHH Speech Bubble middle", true},
    {"center-angryOpen", "speech bubble Middle loud open", false},
};

std::string currentName(const FlxSprite& sprite) {
  const flixel::animation::FlxAnimation* current = sprite.animation->get_curAnim();
  return current ? current->name.value_or("") : std::string();
}

bool accepted() {
  auto& player = backend::PlayerSettings::player1;
  return player && player->controls && player->controls->get_ACCEPT();
}

void playSound(const char* key) { FlxG::sound->play(Dynamic(Paths::sound(key))); }

}  // namespace

Dynamic DialogueBoxMarlo::parseDialogue(const std::string& path) { return DialogueFiles::readDialogue(path); }

// The two resets come first because they write the offset that the fixed values then replace.
// Names are matched by their start, so the opening animations get the same values: "angryOpen"
// without a flip ends at (50, 75).
void DialogueBoxMarlo::updateBoxOffsets(FlxSprite* bubble) {
  if (!bubble) return;
  bubble->centerOffsets();
  bubble->updateHitbox();
  const std::string name = currentName(*bubble);
  if (name.starts_with("angry"))
    bubble->offset->set(50, 65);
  else if (name.starts_with("center-angry"))
    bubble->offset->set(50, 30);
  else
    bubble->offset->set(10, 0);
  if (!bubble->flipX) bubble->offset->y += 10;
}

DialogueBoxMarlo::DialogueBoxMarlo() = default;
DialogueBoxMarlo::~DialogueBoxMarlo() = default;

void DialogueBoxMarlo::construct(const Dynamic& list, const std::optional<std::string>& music) {
  FlxTypedSpriteGroup::construct(0, 0, 0);
  // Checked before the music starts and before the box adds any member, because nothing can be
  // shown without it.
  Ref<flixel::graphics::frames::FlxAtlasFrames> bubbleFrames = Paths::getSparrowAtlas("speech_bubble");
  if (!bubbleFrames || bubbleFrames->frames.empty())
    throw runtime::Error(
        "The speech bubble atlas \"speech_bubble\" is missing, so the dialogue cannot be shown");

  if (music && !music->empty()) {
    FlxG::sound->playMusic(Dynamic(Paths::music(*music)), 0);
    if (FlxG::sound->music) FlxG::sound->music->fadeIn(2, 0, 1);
  }

  bgFade = make<FlxSprite>(-500, -500);
  bgFade->makeGraphic(FlxG::width * 2, FlxG::height * 2, 0xFFFFFFFF);
  bgFade->scrollFactor->set(0, 0);
  bgFade->set_visible(true);
  bgFade->set_alpha(0);
  add(bgFade.get());

  dialogueList = list;
  // Needs dialogueList. The portraits are added before the bubble, so it is drawn over them.
  spawnCharacters();

  box = make<FlxSprite>(70, 370);
  box->set_frames(bubbleFrames);
  box->scrollFactor->set(0, 0);
  box->set_antialiasing(data::ClientPrefs::globalAntialiasing);
  for (const Bubble& b : kBubbles) box->animation->addByPrefix(b.name, b.prefix, 24, b.looped);
  box->animation->play(std::string("normal"), true);
  box->set_visible(false);
  box->setGraphicSize(double(int32_t(box->get_width() * 0.9)));
  box->updateHitbox();
  add(box.get());

  // Comes last, as it uses the box and the portraits. With no usable line it goes straight to
  // closing.
  startNextDialog();
}

// Zero when there is no list, which makes startNextDialog close the box.
int32_t DialogueBoxMarlo::lineCount() const {
  const runtime::Array* lines = DialogueFiles::lines(dialogueList).asArray();
  return lines ? lines->get_length() : 0;
}

Dynamic DialogueBoxMarlo::lineAt(int32_t index) const {
  const runtime::Array* lines = DialogueFiles::lines(dialogueList).asArray();
  return lines ? lines->get(index) : Dynamic();
}

// The movement code knows "left", "center" and "right"; a portrait with another value fades but
// does not slide.
std::string DialogueBoxMarlo::sideOf(const DialogueCharacter& portrait) {
  return DialogueFiles::stringOf(portrait.jsonFile, "dialogue_pos");
}

// Makes one portrait per distinct name, in order of first use. x and y follow the resting place,
// while the portrait itself stands where it waits before sliding in.
void DialogueBoxMarlo::spawnCharacters() {
  std::vector<std::string> names;
  for (int32_t i = 0, n = lineCount(); i < n; ++i) {
    const Dynamic line = lineAt(i);
    if (!line.asAnon()) continue;
    const std::string name = DialogueFiles::portraitOf(line, DialogueCharacter::DEFAULT_CHARACTER);
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  for (const std::string& name : names) {
    double x = LEFT_CHAR_X, y = DEFAULT_CHAR_Y;
    auto portrait = make<DialogueCharacter>(x + offsetPos, y, name);
    const double factor = DialogueFiles::numberOf(portrait->jsonFile, "scale");
    portrait->setGraphicSize(
        double(int32_t(portrait->get_width() * DialogueCharacter::DEFAULT_SCALE * factor)));
    portrait->updateHitbox();
    portrait->scrollFactor->set(0, 0);
    portrait->set_alpha(0.00001);
    add(portrait.get());

    const std::string side = sideOf(*portrait);
    if (side == "center") {
      // A centred portrait waits below the screen and rises, so its x is already the resting one.
      x = FlxG::width * 0.5 - portrait->get_width() * 0.5;
      portrait->set_x(x);
      portrait->set_y(FlxG::height + 50);
    } else if (side == "right") {
      // With a screen of 1280 and a portrait of 300, x is 1280 - 300 - 100 = 880, and the portrait
      // waits at 880 - offsetPos.
      x = FlxG::width - portrait->get_width() + RIGHT_CHAR_X;
      portrait->set_x(x - offsetPos);
    }
    const double dx = DialogueFiles::pairOf(portrait->jsonFile, "position", 0);
    const double dy = DialogueFiles::pairOf(portrait->jsonFile, "position", 1);
    // The file's shift is applied to both the resting place and the waiting place, so the distance
    // to slide stays the same.
    x += dx;
    y += dy;
    portrait->set_x(portrait->x + dx);
    portrait->set_y(portrait->y + dy);
    // The resting coordinate on the axis along which the portrait slides.
    portrait->startingPos = side == "center" ? y : x;
    arrayCharacters.push_back(portrait);
  }
}

void DialogueBoxMarlo::startNextDialog() {
  const int32_t count = lineCount();
  // Null lines have no portrait and nothing to say.
  while (currentText < count && !lineAt(currentText).asAnon()) ++currentText;
  if (currentText >= count) {
    startClosing();
    return;
  }
  const Dynamic line = lineAt(currentText);
  DialogueFiles::fillLineDefaults(*line.asAnon());

  // A boxState that is not in textBoxTypes falls back to the first type, or to "normal" if the
  // list is empty.
  std::string type = textBoxTypes.empty() ? std::string("normal") : textBoxTypes[0];
  const std::string state = DialogueFiles::stringOf(line, "boxState");
  if (std::find(textBoxTypes.begin(), textBoxTypes.end(), state) != textBoxTypes.end()) type = state;
  box->set_visible(true);

  const std::string name = DialogueFiles::portraitOf(line, DialogueCharacter::DEFAULT_CHARACTER);
  int32_t speaker = 0;
  for (size_t i = 0; i < arrayCharacters.size(); ++i)
    if (arrayCharacters[i] && arrayCharacters[i]->curCharacter == name) {
      speaker = int32_t(i);
      break;
    }
  DialogueCharacter* portrait =
      size_t(speaker) < arrayCharacters.size() ? arrayCharacters[size_t(speaker)].get() : nullptr;
  const std::string side = portrait ? sideOf(*portrait) : std::string();
  const std::string prefix = side == "center" ? kCenter : "";
  // A new speaker opens the bubble afresh; the same speaker with a new type swaps the bubble
  // without the opening; with neither changed the bubble is left as it is.
  if (speaker != lastCharacter) {
    box->animation->play(prefix + type + "Open", true);
    updateBoxOffsets(box.get());
    box->set_flipX(side == "left");
  } else if (type != lastBoxType) {
    box->animation->play(prefix + type, true);
    updateBoxOffsets(box.get());
  }
  lastCharacter = speaker;
  lastBoxType = type;

  const double speed = DialogueFiles::numberOf(line, "speed", 0.05);
  // Kept in a member so that updateOpen can type the same line again at speed 0.
  textToType = DialogueFiles::textOf(line);
  Alphabet::setDialogueSound(DialogueFiles::stringOf(line, "sound"));
  typeText(speed);

  if (portrait) {
    const Dynamic expression = line.asAnon()->get(runtime::Symbol("expression"));
    portrait->playAnim(
        expression.isString() ? std::optional<std::string>(expression.stringRef()) : std::nullopt,
        daText->finishedText);
    // The talking animation follows the typing speed: 0.05 gives 24 frames a second, 0.1 gives 24
    // - 0.05 / 5 x 480 = 19.2, and from 0.175 upwards the rate stays at 12.
    if (flixel::animation::FlxAnimation* current = portrait->animation->get_curAnim())
      current->set_frameRate(std::clamp(24 - ((speed - 0.05) / 5) * 480, 12.0, 48.0));
  }
  // From here currentText names the line to come, also for the callback.
  ++currentText;
  if (nextDialogueThing) nextDialogueThing->call();
}

void DialogueBoxMarlo::dropText() {
  if (!daText) return;
  // The timer stops first, so that it does not fire on a destroyed text. The text leaves the group
  // before it is destroyed, so the group does not update it again.
  daText->killTheTimer();
  // The last letter's typing sound goes with its line, so a long
  // conversation holds the sounds of the line on screen only.
  if (daText->dialogueSound) daText->dialogueSound->stop();
  daText->kill();
  remove(daText.get(), false);
  daText->destroy();
  daText = nullptr;
}

void DialogueBoxMarlo::typeText(double speed) {
  dropText();
  daText = make<Alphabet>(DEFAULT_TEXT_X, DEFAULT_TEXT_Y, textToType, false, true, speed, 0.7);
  add(daText.get());
}

void DialogueBoxMarlo::update(double elapsed) {
  // A callback may release the box during this call; the reference holds it until the end.
  Ref<DialogueBoxMarlo> keep(this);
  // One update that animates the members without reading accept.
  if (ignoreThisFrame) {
    ignoreThisFrame = false;
    FlxTypedSpriteGroup::update(elapsed);
    return;
  }
  if (!dialogueEnded)
    updateOpen(elapsed);
  else
    updateClosing(elapsed);
  // finish may have run inside the calls above, and its callback may have destroyed the group.
  if (get_group()) FlxTypedSpriteGroup::update(elapsed);
}

void DialogueBoxMarlo::updateOpen(double elapsed) {
  // Half a unit of alpha per second with a limit of 0.5: full after one second.
  if (bgFade) bgFade->set_alpha(std::min(bgFade->alpha + 0.5 * elapsed, 0.5));
  DialogueCharacter* speaker = lastCharacter >= 0 && size_t(lastCharacter) < arrayCharacters.size()
                                   ? arrayCharacters[size_t(lastCharacter)].get()
                                   : nullptr;
  flixel::animation::FlxAnimation* talking = speaker ? speaker->animation->get_curAnim() : nullptr;
  if (accepted()) {
    // A press during typing retypes the line at speed 0; a press after it goes to the next line,
    // or closes when currentText has passed the last one.
    if (daText && !daText->finishedText) {
      typeText(0);
      if (skipDialogueThing) skipDialogueThing->call();
    } else if (currentText >= lineCount()) {
      startClosing();
    } else {
      startNextDialog();
    }
    playSound("dialogueClose");
  } else if (!daText || daText->finishedText) {
    if (talking && speaker->animationIsLoop() && talking->finished) {
      // Copied because playAnim may replace the animation that holds the name.
      const std::optional<std::string> name = talking->name;
      speaker->playAnim(name, true);
    }
  } else if (talking && talking->finished) {
    // While letters still appear, a talking animation that ends starts over.
    talking->restart();
  }
  // An ended opening gives way to its resting bubble: "center-angryOpen" becomes "center-angry".
  if (box && box->animation->get_curAnim() && box->animation->get_curAnim()->finished) {
    for (const std::string& type : textBoxTypes) {
      const std::string name = currentName(*box);
      for (const std::string& prefix : kPrefixes)
        if (name == prefix + type || name == prefix + type + "Open")
          box->animation->play(prefix + type, true);
    }
    updateBoxOffsets(box.get());
  }
  slidePortraits(elapsed);
}

// The speaker moves to startingPos and the others back to where they wait; min and max stop each
// at its target whatever the frame time. A negative offsetPos is assumed: a left portrait waits at
// start + offsetPos and a right one at start - offsetPos, both outwards.
void DialogueBoxMarlo::slidePortraits(double elapsed) {
  if (lastCharacter == -1 || arrayCharacters.empty()) return;
  const double v = scrollSpeed * elapsed;
  for (size_t i = 0; i < arrayCharacters.size(); ++i) {
    DialogueCharacter* p = arrayCharacters[i].get();
    if (!p) continue;
    const std::string side = sideOf(*p);
    const double start = p->startingPos;
    if (int32_t(i) == lastCharacter) {
      if (side == "left")
        p->set_x(std::min(p->x + v, start));
      else if (side == "center")
        p->set_y(std::max(p->y - v, start));
      else if (side == "right")
        p->set_x(std::max(p->x - v, start));
      p->set_alpha(std::min(p->alpha + 3 * elapsed, 1.0));
    } else {
      if (side == "left")
        p->set_x(std::max(p->x - v, start + offsetPos));
      else if (side == "center")
        p->set_y(std::min(p->y + v, start + FlxG::height));
      else if (side == "right")
        p->set_x(std::min(p->x + v, start - offsetPos));
      p->set_alpha(std::max(p->alpha - 3 * elapsed, 0.00001));
    }
  }
}

// Plays the bubble's opening animation backwards: a resting bubble is switched to its "Open"
// animation, which is set to the last frame and reversed, and updateClosing takes frame 0 as the
// end. Setting dialogueEnded makes update leave updateOpen.
void DialogueBoxMarlo::startClosing() {
  dialogueEnded = true;
  if (box) {
    for (const std::string& type : textBoxTypes) {
      const std::string name = currentName(*box);
      for (const std::string& prefix : kPrefixes)
        if (name == prefix + type || name == prefix + type + "Open")
          box->animation->play(prefix + type + "Open", true);
    }
    if (flixel::animation::FlxAnimation* opening = box->animation->get_curAnim()) {
      opening->set_curFrame(opening->get_numFrames() - 1);
      opening->reverse();
    }
  }
  dropText();
  updateBoxOffsets(box.get());
  if (FlxG::sound->music) FlxG::sound->music->fadeOut(1, 0);
}

void DialogueBoxMarlo::updateClosing(double elapsed) {
  if (box) {
    const flixel::animation::FlxAnimation* closing = box->animation->get_curAnim();
    // Without an animation there is no frame 0 to wait for, so the bubble goes at once.
    if (!closing || closing->curFrame <= 0) {
      box->kill();
      remove(box.get(), false);
      box->destroy();
      box = nullptr;
    }
  }
  if (bgFade) {
    bgFade->set_alpha(bgFade->alpha - 0.5 * elapsed);
    if (bgFade->alpha <= 0) {
      bgFade->kill();
      remove(bgFade.get(), false);
      bgFade->destroy();
      bgFade = nullptr;
    }
  }
  const double v = scrollSpeed * elapsed;
  for (const Ref<DialogueCharacter>& p : arrayCharacters) {
    if (!p) continue;
    const std::string side = sideOf(*p);
    if (side == "left")
      p->set_x(p->x - v);
    else if (side == "center")
      p->set_y(p->y + v);
    else if (side == "right")
      p->set_x(p->x + v);
    p->set_alpha(p->alpha - 10 * elapsed);
  }
  // Bubble and backdrop may end at different times and are set to null one by one; the last to go
  // triggers finish.
  if (!box && !bgFade) finish();
}

void DialogueBoxMarlo::finish() {
  for (size_t n = arrayCharacters.size(); n > 0; --n) {
    // Holds the portrait after it leaves the list, until destroy has run.
    Ref<DialogueCharacter> first = arrayCharacters.front();
    if (!first) continue;
    arrayCharacters.erase(arrayCharacters.begin());
    first->kill();
    remove(first.get(), false);
    first->destroy();
  }
  if (finishThing)
    finishThing->call();
  else
    FlxG::log->error(
        Dynamic(std::string("The dialogue box has no finishThing to call; it closes without one")));
  // A finishThing may have destroyed the box.
  if (get_group()) kill();
}

RUNTIME_REGISTER() {
  using B = DialogueBoxMarlo;
  // The default covers the second argument, the music; the list of lines has to be given.
  const Dynamic none;
  runtime::ClassBuilder<B>("tempra.objects.DialogueBoxMarlo", "flixel.group.FlxTypedSpriteGroup")
      .constructor<Dynamic, std::optional<std::string>>({none})
      .staticField("LEFT_CHAR_X", &B::LEFT_CHAR_X)
      .staticField("RIGHT_CHAR_X", &B::RIGHT_CHAR_X)
      .staticField("DEFAULT_CHAR_Y", &B::DEFAULT_CHAR_Y)
      .staticField("DEFAULT_TEXT_X", &B::DEFAULT_TEXT_X)
      .staticField("DEFAULT_TEXT_Y", &B::DEFAULT_TEXT_Y)
      .staticMethod("parseDialogue", &B::parseDialogue)
      .staticMethod("updateBoxOffsets", &B::updateBoxOffsets)
      .field("dialogue", &B::dialogue)
      .field("dialogueList", &B::dialogueList)
      .field("finishThing", &B::finishThing)
      .field("nextDialogueThing", &B::nextDialogueThing)
      .field("skipDialogueThing", &B::skipDialogueThing)
      .field("bgFade", &B::bgFade)
      .field("box", &B::box)
      .field("textToType", &B::textToType)
      .field("arrayCharacters", &B::arrayCharacters)
      .field("currentText", &B::currentText)
      .field("offsetPos", &B::offsetPos)
      .field("textBoxTypes", &B::textBoxTypes)
      .field("curCharacter", &B::curCharacter)
      .field("dialogueStarted", &B::dialogueStarted)
      .field("dialogueEnded", &B::dialogueEnded)
      .field("scrollSpeed", &B::scrollSpeed)
      .field("daText", &B::daText)
      .field("ignoreThisFrame", &B::ignoreThisFrame)
      .field("lastCharacter", &B::lastCharacter)
      .field("lastBoxType", &B::lastBoxType)
      .method("update", &B::update)
      .method("startNextDialog", &B::startNextDialog)
      .method("spawnCharacters", &B::spawnCharacters);
}

}  // namespace tempra::objects
