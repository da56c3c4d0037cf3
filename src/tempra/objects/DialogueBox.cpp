/*
 * Runs a conversation as a small state machine advanced by update. construct picks a look by song
 * name and builds the parts; once the opening animation ends, startDialogue types the first entry
 * of dialogueList, and an accept press either skips the typing or drops that entry and starts the
 * next. After the last one, startClosing fades the parts through timers and finish calls
 * finishThing. The flags dialogueOpened, dialogueStarted, dialogueEnded and isEnding hold the
 * current step. When finishAtOnce_ is set most parts are not built, so update must test it first.
 */
#include "tempra/objects/DialogueBox.h"

#include <algorithm>
#include <cctype>

#include "flixel/FlxG.h"
#include "flixel/addons/text/FlxTypeText.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/util/FlxAxes.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "runtime/Bind.h"
#include "runtime/Reflect.h"
#include "tempra/Paths.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/objects/Alphabet.h"
#include "tempra/states/PlayState.h"

namespace tempra::objects {

using flixel::FlxG;
using flixel::FlxSprite;
using flixel::addons::text::FlxTypeText;
using flixel::util::FlxTimer;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;

namespace {

const char* const kFont = "Pixel Arial 11 Bold";

// The box of each song that has a look of its own.
struct Look {
  // Lower case, since it is compared with the result of songKey.
  const char* song;
  const char* music;  // null: none
  const char* atlas;
  // A prefix in the atlas. The resting animation is looked up under the same text with " instance
  // 1" added.
  const char* opening;
  int32_t restFrame;
};
const Look kLooks[] = {
    {"mirado", "Marrowin", "pixel/pixelUI/dialogueBox-pixel", "Text Box Appear", 4},
    {"palde", nullptr, "pixel/pixelUI/dialogueBox-miradoMad", "MIRADO ANGRY IMPACT SPEECH", 4},
    {"brenik", "MarrowinScary", "pixel/pixelUI/dialogueBox-evil", "Phantom Textbox spawn", 11},
};

// Null means the song has no look, which construct turns into finishAtOnce_.
const Look* lookOf(const std::string& key) {
  for (const Look& look : kLooks)
    if (key == look.song) return &look;
  return nullptr;
}

bool accepted() {
  auto& player = backend::PlayerSettings::player1;
  return player && player->controls && player->controls->get_ACCEPT();
}

void playClick() { FlxG::sound->play(Dynamic(Paths::sound("clickText")), 0.8); }

// Resized to the pixel zoom, a little smaller, the way every part is.
void zoomed(FlxSprite& sprite) {
  // The size is cut to a whole number: a width of 101 at a zoom of 6 gives 545, from 545.4. The
  // hitbox is updated afterwards so that centring uses the new size.
  sprite.setGraphicSize(double(int32_t(sprite.get_width() * states::PlayState::daPixelZoom * 0.9)));
  sprite.updateHitbox();
}

bool isSpace(char c) { return c == ' ' || (c >= 9 && c <= 13); }

std::string trimmed(const std::string& s) {
  size_t start = 0, end = s.size();
  while (start < end && isSpace(s[start])) ++start;
  while (end > start && isSpace(s[end - 1])) --end;
  return s.substr(start, end - start);
}

// The byte length of the first `count` characters.
size_t leadingBytes(const std::string& s, size_t count) {
  size_t i = 0;
  for (size_t n = 0; n < count && i < s.size(); ++n) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are taken with its first byte. For
    // "éab" and a count of 2 the result is 3.
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

Ref<runtime::Function> callback(std::function<void()> fn) {
  return runtime::makeFunction([fn = std::move(fn)](runtime::Args) {
    fn();
    return Dynamic();
  });
}

}  // namespace

DialogueBox::DialogueBox() = default;
DialogueBox::~DialogueBox() = default;

std::string DialogueBox::songKey() {
  const Dynamic& song = states::PlayState::SONG;
  if (song.isNull()) return {};
  const Dynamic name = runtime::Reflect::field(song, runtime::Symbol("song"));
  if (name.isNull()) return {};
  std::string key = name.toString();
  // tolower is given an unsigned char because a negative value other than EOF is undefined for it.
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return key;
}

void DialogueBox::construct(bool, Ref<runtime::Array> list) {
  FlxTypedSpriteGroup::construct(0, 0, 0);
  song_ = songKey();
  const Look* look = lookOf(song_);
  finishAtOnce_ = !look || !list || list->get_length() == 0;
  if (!finishAtOnce_ && look->music) {
    // Starts silent and fades to 0.8 in one second. A box that finishes at once leaves the music
    // alone.
    FlxG::sound->playMusic(Dynamic(Paths::music(look->music)), 0);
    if (FlxG::sound->music) FlxG::sound->music->fadeIn(1, 0, 0.8);
  }

  bgFade = make<FlxSprite>(-200, -200);
  bgFade->makeGraphic(int32_t(FlxG::width * 1.3), int32_t(FlxG::height * 1.3), 0xFFB3DFD8);
  bgFade->scrollFactor->set(0, 0);
  bgFade->set_alpha(0);
  add(bgFade.get());
  runtime::WeakRef<DialogueBox> self(this);
  // Five ticks, 0.83 seconds apart, each add 0.14, so the backdrop reaches 0.7 after about 4.2
  // seconds. The weak reference lets the timer outlive the box without keeping it alive.
  make<FlxTimer>()->start(0.83, callback([self] {
                            Ref<DialogueBox> box = self.lock();
                            if (box && box->bgFade)
                              box->bgFade->set_alpha(std::min(box->bgFade->alpha + 1.0 / 5 * 0.7, 0.7));
                          }),
                          5);

  box = make<FlxSprite>(-20, 45);
  dialogueList = list;
  // Such a box has its backdrop but no text, portraits or hand; those members stay null.
  if (finishAtOnce_) return;
  buildLook(song_);
  buildParts();
}

void DialogueBox::buildLook(const std::string& key) {
  // Not null here, because construct returns earlier when the song has no look.
  const Look* look = lookOf(key);
  if (key == "palde") FlxG::sound->play(Dynamic(Paths::sound("ANGRY_TEXT_BOX")));
  box->set_frames(Paths::getSparrowAtlas(look->atlas));
  box->animation->addByPrefix("normalOpen", look->opening, 24, false);
  box->animation->addByIndices("normal", std::string(look->opening) + " instance 1", {look->restFrame}, "",
                               24);
  // Added before buildParts adds anything, so the face is drawn behind the portraits and the box.
  if (key == "brenik") {
    auto face = make<FlxSprite>(320, 170);
    face->loadGraphic(Dynamic(Paths::image("pixel/phantomFaceForward")));
    face->setGraphicSize(double(int32_t(face->get_width() * 6)));
    add(face.get());
  }
}

Ref<FlxSprite> DialogueBox::portrait(double x, const std::string& atlas, const std::string& prefix) {
  auto sprite = make<FlxSprite>(x, 40);
  sprite->set_frames(Paths::getSparrowAtlas(atlas));
  sprite->animation->addByPrefix("enter", prefix, 24, false);
  zoomed(*sprite);
  sprite->scrollFactor->set(0, 0);
  add(sprite.get());
  sprite->set_visible(false);
  return sprite;
}

// Group members are drawn in the order they are added: portraits, box, hand, shadow, text.
// buildLook must have run, since the opening animation played here is added there.
void DialogueBox::buildParts() {
  portraitLeft = portrait(-20, "pixel/miradoPortrait", "Mirado Portrait Enter");
  portraitRight = portrait(0, "pixel/bfPortrait", "Boyfriend portrait enter");

  box->animation->play(std::string("normalOpen"));
  zoomed(*box);
  add(box.get());
  box->screenCenter(flixel::util::FlxAxes::X);
  portraitLeft->screenCenter(flixel::util::FlxAxes::X);

  handSelect = make<FlxSprite>(1042, 590);
  handSelect->loadGraphic(Dynamic(Paths::image("pixel/pixelUI/hand_textbox")));
  zoomed(*handSelect);
  handSelect->set_visible(false);
  add(handSelect.get());

  const int32_t fieldWidth = int32_t(FlxG::width * 0.6);
  // Two pixels right of and below the typed text and added before it, so it shows as a shadow
  // behind.
  dropText = make<flixel::text::FlxText>(242, 502, fieldWidth, std::string(), 32);
  dropText->set_font(std::string(kFont));
  dropText->set_color(0xFFD89494);
  add(dropText.get());

  swagDialogue = make<FlxTypeText>(240, 500, fieldWidth, std::string(), 32);
  swagDialogue->set_font(std::string(kFont));
  swagDialogue->set_color(0xFF3F2021);
  swagDialogue->sounds = std::vector<Ref<flixel::sound::FlxSound>>{
      Ref<flixel::sound::FlxSound>(FlxG::sound->load(Dynamic(Paths::sound("pixelText")), 0.6))};
  add(swagDialogue.get());

  dialogue = make<Alphabet>(0, 80, std::string(), false, true);
}

// Splits off the speaker and writes the bare text back to entry 0. ":dad:Hello" gives the pieces
// "", "dad" and "Hello"; the name's 3 bytes plus 2 colons are skipped and "Hello" remains. Later
// colons survive, since the text is cut from the line and not from the pieces. Run it once per
// line: the markers are gone afterwards, and a second run would cut into the text.
void DialogueBox::cleanDialog() {
  const std::string line = dialogueList && dialogueList->get_length() > 0 && !dialogueList->get(0).isNull()
                               ? dialogueList->get(0).toString()
                               : std::string();
  std::vector<std::string> pieces;
  for (size_t start = 0;;) {
    const size_t colon = line.find(':', start);
    pieces.push_back(line.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  curCharacter = pieces.size() > 1 ? std::optional<std::string>(pieces[1]) : std::nullopt;
  // Past the first colon, the name and the second colon.
  const size_t skip = curCharacter ? curCharacter->size() + 2 : leadingBytes(line, 2);
  const std::string text = trimmed(skip < line.size() ? line.substr(skip) : std::string());
  if (dialogueList && dialogueList->get_length() > 0) dialogueList->set(0, Dynamic(text));
}

void DialogueBox::startDialogue() {
  cleanDialog();
  const Dynamic first = dialogueList && dialogueList->get_length() > 0 ? dialogueList->get(0) : Dynamic();
  swagDialogue->resetText(first.isNull() ? std::string() : first.toString());
  swagDialogue->start(0.04, true);
  runtime::WeakRef<DialogueBox> self(this);
  // Completion shows the hand and sets dialogueEnded, which lets update move on at the next
  // accept.
  swagDialogue->completeCallback = callback([self] {
    if (Ref<DialogueBox> box = self.lock()) {
      box->handSelect->set_visible(true);
      box->dialogueEnded = true;
    }
  });
  handSelect->set_visible(false);
  dialogueEnded = false;

  if (curCharacter == "dad") {
    portraitRight->set_visible(false);
    if (!portraitLeft->visible) {
      // In the other songs the left portrait stays hidden.
      if (song_ == "mirado") portraitLeft->set_visible(true);
      portraitLeft->animation->play(std::string("enter"));
    }
  } else if (curCharacter == "bf") {
    portraitLeft->set_visible(false);
    // The entrance plays when the portrait was hidden, so a second line in a row by "bf" does not
    // repeat it.
    if (!portraitRight->visible) {
      portraitRight->set_visible(true);
      portraitRight->animation->play(std::string("enter"));
    }
  }
  if (nextDialogueThing) nextDialogueThing->call();
}

void DialogueBox::update(double elapsed) {
  // finishThing may drop the last outside reference; this one keeps the object alive until update
  // returns.
  Ref<DialogueBox> keep(this);
  if (finishAtOnce_) {
    finish();
    return;
  }
  if (song_ == "palde") portraitLeft->set_visible(false);
  if (song_ == "brenik") {
    portraitLeft->set_visible(false);
    swagDialogue->set_color(0xFFFFFFFF);
    dropText->set_color(0xFF000000);
  }
  dropText->set_text(swagDialogue->get_text());

  const flixel::animation::FlxAnimation* current = box->animation->get_curAnim();
  if (current && current->name == "normalOpen" && current->finished) {
    box->animation->play(std::string("normal"));
    dialogueOpened = true;
  }
  // Runs once, after the opening animation. Later lines are started by the accept branch below.
  if (dialogueOpened && !dialogueStarted) {
    startDialogue();
    dialogueStarted = true;
  }

  if (accepted()) {
    if (dialogueEnded) {
      remove(dialogue.get(), false);
      const Dynamic next = dialogueList->get(1), now = dialogueList->get(0);
      // Null at index 1 beside a line at index 0 marks the last line. It stays in the list, and
      // isEnding stops further presses from starting the closing timers again.
      if (next.isNull() && !now.isNull()) {
        if (!isEnding) startClosing();
      } else {
        // Entry 0 goes and the next line takes its place, which is where startDialogue reads.
        dialogueList->remove(now);
        startDialogue();
        playClick();
      }
    } else if (dialogueStarted) {
      playClick();
      swagDialogue->skip();
      if (skipDialogueThing) skipDialogueThing->call();
    }
  }
  FlxTypedSpriteGroup::update(elapsed);
}

// Five ticks of 0.2 seconds take a box at alpha 1 to 0 and the backdrop from 0.7 to 0, since 5 x
// 0.14 is 0.7. finish follows at 1.5 seconds, together with the end of the music fade.
void DialogueBox::startClosing() {
  isEnding = true;
  playClick();
  // "palde" is left out because its look plays no music.
  if ((song_ == "mirado" || song_ == "brenik") && FlxG::sound->music) FlxG::sound->music->fadeOut(1.5, 0);
  runtime::WeakRef<DialogueBox> self(this);
  make<FlxTimer>()->start(0.2, callback([self] {
                            Ref<DialogueBox> b = self.lock();
                            if (!b || !b->box) return;
                            b->box->set_alpha(b->box->alpha - 0.2);
                            if (b->bgFade) b->bgFade->set_alpha(b->bgFade->alpha - 0.14);
                            b->portraitLeft->set_visible(false);
                            b->portraitRight->set_visible(false);
                            b->swagDialogue->set_alpha(b->swagDialogue->alpha - 0.2);
                            b->handSelect->set_alpha(b->handSelect->alpha - 0.2);
                            b->dropText->set_alpha(b->swagDialogue->alpha);
                          }),
                          5);
  make<FlxTimer>()->start(1.5, callback([self] {
                            if (Ref<DialogueBox> b = self.lock()) b->finish();
                          }));
}

void DialogueBox::finish() {
  // Without a finishThing the box still goes away, with an error in the log.
  if (finishThing)
    finishThing->call();
  else
    FlxG::log->error(
        Dynamic(std::string("The pixel dialogue box has no finishThing to call; it closes without one")));
  // A finishThing may have destroyed the box.
  if (get_group()) kill();
}

// Scripts reach the callbacks as plain fields and may leave nextDialogueThing and
// skipDialogueThing unset; both are tested before they are called.
RUNTIME_REGISTER() {
  using B = DialogueBox;
  runtime::ClassBuilder<B>("tempra.objects.DialogueBox", "flixel.group.FlxTypedSpriteGroup")
      .constructor<bool, Ref<runtime::Array>>({Dynamic(true), Dynamic()})
      .field("box", &B::box)
      .field("curCharacter", &B::curCharacter)
      .field("dialogue", &B::dialogue)
      .field("dialogueList", &B::dialogueList)
      .field("swagDialogue", &B::swagDialogue)
      .field("dropText", &B::dropText)
      .field("finishThing", &B::finishThing)
      .field("nextDialogueThing", &B::nextDialogueThing)
      .field("skipDialogueThing", &B::skipDialogueThing)
      .field("portraitLeft", &B::portraitLeft)
      .field("portraitRight", &B::portraitRight)
      .field("handSelect", &B::handSelect)
      .field("bgFade", &B::bgFade)
      .field("dialogueOpened", &B::dialogueOpened)
      .field("dialogueStarted", &B::dialogueStarted)
      .field("dialogueEnded", &B::dialogueEnded)
      .field("isEnding", &B::isEnding)
      .method("update", &B::update)
      .method("startDialogue", &B::startDialogue)
      .method("cleanDialog", &B::cleanDialog);
}

}  // namespace tempra::objects
