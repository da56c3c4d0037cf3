/*
 * Splits a string into characters, makes a glyph for each drawable one and places it after the
 * previous glyph. Immediate text does this in one pass, while typed text runs the same kind of
 * step from a repeating timer, or in a plain loop when the speed is zero or less. Both paths share
 * `lastSprite` and `consecutiveSpaces`, which carry the spacing from one character to the next.
 * `changeText` resets this state before it lays out a new string. Menu rows are also moved towards
 * their slot on every update.
 */
#include "tempra/objects/Alphabet.h"

#include <algorithm>
#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/math/FlxMath.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "runtime/Bind.h"
#include "runtime/Utf16.h"
#include "tempra/Paths.h"

namespace tempra::objects {

using flixel::FlxG;
using flixel::util::FlxTimer;
using runtime::Dynamic;
using runtime::Ref;

// Shared by every text, so changing it alters the sound of texts already typing from their next
// letter on.
Ref<flixel::sound::SoundAsset> Alphabet::soundDialog;

namespace {

// The empty string is ruled out first because `find` would report it as present in any set.
bool inSet(const std::string& set, const std::string& c) { return !c.empty() && set.find(c) != std::string::npos; }

std::string asciiLower(std::string s) {
  for (char& ch : s)
    if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
  return s;
}

// The sets are searched in lower case, so "A" and "a" both count as letters. The size check turns
// away characters that take more than one byte.
bool isLetter(const std::string& c) { return c.size() == 1 && inSet(AlphaCharacter::alphabet, asciiLower(c)); }
bool isNumber(const std::string& c) { return c.size() == 1 && inSet(AlphaCharacter::numbers, c); }
bool isSymbol(const std::string& c) { return c.size() == 1 && inSet(AlphaCharacter::symbols, c); }

}  // namespace

Alphabet::Alphabet() = default;
Alphabet::~Alphabet() = default;

// `text` has to be set before typing starts, because `startTypedText` copies it back into
// `_finalText`. An empty string makes no glyphs and no timer and counts as finished at once.
void Alphabet::construct(double x, double y, const std::string& newText, bool bold, bool isTyped, double speed,
                         double size) {
  FlxTypedSpriteGroup::construct(x, y, 0);
  forceX = -std::numeric_limits<double>::infinity();
  textSize = size;
  _finalText = newText;
  text = newText;
  typed = isTyped;
  isBold = bold;
  if (newText.empty()) {
    finishedText = true;
  } else if (typed) {
    startTypedText(speed);
  } else {
    addText();
  }
}

void Alphabet::destroy() {
  killTheTimer();
  lettersArray.clear();
  lastSprite.reset();
  // The sound of the last letter typed goes with its text: lines replaced
  // quickly would otherwise leave their sounds playing over each other.
  if (dialogueSound) dialogueSound->stop();
  dialogueSound.reset();
  FlxTypedSpriteGroup::destroy();
}

// Bold text treats "_" as a gap as well, so "a_b" in bold is spaced like "a b".
bool Alphabet::isSpace(const std::string& c) const { return c == " " || (isBold && c == "_"); }

// The space test comes on top of the set tests, so a gap character gets no glyph even if `symbols`
// contains it.
bool Alphabet::isDrawable(const std::string& c) const {
  return (isLetter(c) || isNumber(c) || isSymbol(c)) && !isSpace(c);
}

// Expects a character that passed `isDrawable`: whatever is neither number nor symbol is taken for
// a letter.
void Alphabet::makeGlyph(AlphaCharacter& letter, const std::string& c) const {
  if (isNumber(c)) {
    isBold ? letter.createBoldNumber(c) : letter.createNumber(c);
  } else if (isSymbol(c)) {
    isBold ? letter.createBoldSymbol(c) : letter.createSymbol(c);
  } else {
    isBold ? letter.createBoldLetter(c) : letter.createLetter(c);
  }
}

// `decode` moves `i` past one character, and the bytes it passed become one entry. A character of
// several bytes thus stays whole, and typing steps count characters rather than bytes.
void Alphabet::doSplitWords() {
  splitWords.clear();
  for (size_t i = 0; i < _finalText.size();) {
    size_t start = i;
    runtime::utf16::decode(_finalText, i);
    splitWords.push_back(_finalText.substr(start, i - start));
  }
}

void Alphabet::addText() {
  doSplitWords();
  double cursor = 0;
  for (const std::string& c : splitWords) {
    // Spaces are counted here and turned into distance when the next drawable character arrives,
    // so trailing spaces add no width. Characters without a glyph are skipped and leave no gap.
    if (isSpace(c)) ++consecutiveSpaces;
    if (!isDrawable(c)) continue;
    // Measured from the group's own x, so text made away from 0 keeps its
    // spacing.
    if (lastSprite) cursor = lastSprite->x - x + lastSprite->get_width();
    // Two spaces at `textSize` 0.5 widen the gap by 40 * 2 * 0.5 = 40 px.
    if (consecutiveSpaces > 0) cursor += 40 * consecutiveSpaces * textSize;
    consecutiveSpaces = 0;
    auto letter = runtime::make<AlphaCharacter>(cursor, 0, textSize);
    makeGlyph(*letter, c);
    add(letter.get());
    lettersArray.push_back(letter);
    lastSprite = letter;
  }
}

void Alphabet::startTypedText(double speed) {
  _finalText = text;
  doSplitWords();
  if (!soundDialog) setDialogueSound();
  // Without a delay the whole text is stepped through now. The null timer keeps the steps silent,
  // so one sound is played for the lot. The loop ends because each step advances `loopNum` until
  // `finishedText` is set.
  if (speed <= 0) {
    while (!finishedText) timerCheck();
    playTypingSound();
    return;
  }
  // The callback holds the text weakly, so a pending timer doesn't keep it alive. This first timer
  // waits 0.1 s, then hands over to the repeating one.
  runtime::WeakRef<Alphabet> self(this);
  typeTimer = runtime::make<FlxTimer>();
  typeTimer->start(0.1, runtime::makeFunction([self, speed](runtime::Args) {
                     if (Ref<Alphabet> alphabet = self.lock()) alphabet->startTicking(speed);
                     return Dynamic();
                   }));
}

// Replaces the opening delay with a timer of `speed` seconds per step. The loop count of 0 makes
// it repeat without end, so `timerCheck` has to cancel it after the last character.
void Alphabet::startTicking(double speed) {
  runtime::WeakRef<Alphabet> self(this);
  typeTimer = runtime::make<FlxTimer>();
  typeTimer->start(speed,
                   runtime::makeFunction([self](runtime::Args args) {
                     Ref<Alphabet> alphabet = self.lock();
                     auto* timer = args.empty() ? nullptr : args[0].as<FlxTimer>();
                     if (alphabet && timer) alphabet->timerCheck(timer);
                     return Dynamic();
                   }),
                   0);
}

void Alphabet::playTypingSound() {
  if (dialogueSound) dialogueSound->stop();
  if (soundDialog) dialogueSound = Ref<flixel::sound::FlxSound>(FlxG::sound->play(Dynamic(soundDialog)));
}

void Alphabet::timerCheck(FlxTimer* timer) {
  // Holds the timer through this call, since resetting `typeTimer` at the end may drop the last
  // other reference before `cancel` and `destroy` have run.
  Ref<FlxTimer> keepAlive(timer);
  const int32_t count = int32_t(splitWords.size());
  bool lineBreak = false;
  // A line breaks at a written backslash followed by "n", or at the first space reached once
  // `xPos` is at 65% of the screen width. The break characters are passed over, and the character
  // after them is handled in this same step.
  if (loopNum <= count - 2 && splitWords[loopNum] == "\\" && splitWords[loopNum + 1] == "n") {
    loopNum += 2;
    if (timer) timer->loops -= 2;
    lineBreak = true;
  } else if (xPos >= FlxG::width * 0.65 && loopNum < count && splitWords[loopNum] == " ") {
    loopNum += 1;
    if (timer) timer->loops -= 1;
    lineBreak = true;
  }
  if (lineBreak) {
    yMulti += 1;
    xPosResetted = true;
    xPos = 0;
    curRow += 1;
    // Reaching the third row moves the whole text by `LONG_TEXT_ADD`, 24 px up by default. Later
    // rows cause no further shift.
    if (curRow == 2) set_y(y + LONG_TEXT_ADD);
  }

  if (loopNum >= 0 && loopNum < count) {
    const std::string& c = splitWords[loopNum];
    if (isSpace(c)) ++consecutiveSpaces;
    if (isDrawable(c)) {
      // After a glyph 40 px wide and one space at size 1, `xPos` grows by 40 + 3 + 20 = 63. The
      // first glyph of a row skips the width step, because the previous glyph stands on the row
      // above.
      if (lastSprite && !xPosResetted) {
        lastSprite->updateHitbox();
        xPos += lastSprite->get_width() + 3;
      } else {
        xPosResetted = false;
      }
      if (consecutiveSpaces > 0) xPos += 20 * consecutiveSpaces * textSize;
      consecutiveSpaces = 0;
      auto letter = runtime::make<AlphaCharacter>(xPos, 55 * yMulti, textSize);
      letter->row = curRow;
      makeGlyph(*letter, c);
      letter->set_x(letter->x + 90);
      if (timer) playTypingSound();
      add(letter.get());
      lastSprite = letter;
    }
  }

  loopNum += 1;
  if (loopNum >= count) {
    if (timer) {
      // The field is emptied before the timer is destroyed, so a later `killTheTimer` doesn't
      // destroy it again.
      typeTimer.reset();
      timer->cancel();
      timer->destroy();
    }
    finishedText = true;
  }
}

void Alphabet::changeText(const std::string& newText, double newTypingSpeed) {
  // The count is taken up front because the list shrinks on each round. `first` keeps the glyph
  // alive until it has left both the group and the list.
  const size_t rounds = lettersArray.size();
  for (size_t i = 0; i < rounds; ++i) {
    Ref<AlphaCharacter> first = lettersArray.front();
    first->destroy();
    remove(first.get());
    lettersArray.erase(lettersArray.begin());
  }
  lettersArray.clear();
  splitWords.clear();
  loopNum = 0;
  xPos = 0;
  curRow = 0;
  consecutiveSpaces = 0;
  xPosResetted = false;
  finishedText = false;
  lastSprite.reset();

  // The layout is done with the group at 0, and the final `set_x` carries the new glyphs along to
  // the old position.
  const double savedX = x;
  set_x(0);
  _finalText = newText;
  text = newText;
  // -1 stands for "keep the current speed". Zero is a real value and shows typed text at once.
  if (newTypingSpeed != -1) typingSpeed = newTypingSpeed;
  if (newText.empty()) {
    finishedText = true;
  } else if (typed) {
    startTypedText(typingSpeed);
  } else {
    addText();
  }
  set_x(savedX);
}

void Alphabet::killTheTimer() {
  if (Ref<FlxTimer> timer = std::move(typeTimer)) {
    timer->cancel();
    timer->destroy();
  }
}

// Each slot further down is indented by 20 px: with `xAdd` 0, `targetY` 2 gives 130.
double Alphabet::rowTargetX() const { return targetY * 20 + 90 + xAdd; }

// The remap is linear and not clamped, so rows above the chosen one get negative offsets. With
// `yMult` 120, neighbouring rows lie 1.3 * 120 = 156 px apart.
double Alphabet::rowTargetY() const {
  const double scaledY = flixel::math::FlxMath::remapToRange(targetY, 0, 1, 0, 1.3);
  return scaledY * yMult + FlxG::height * 0.48 + yAdd;
}

// Puts a menu row on its slot at once, skipping the easing of `update`. A `forceX` of minus
// infinity means that no x is forced.
void Alphabet::snapToTarget() {
  if (!isMenuItem) return;
  set_y(rowTargetY());
  set_x(forceX != -std::numeric_limits<double>::infinity() ? forceX : rowTargetX());
}

void Alphabet::update(double elapsed) {
  if (isMenuItem) {
    // At 60 frames per second the factor is 0.16, so 100 px of distance shrinks to 84 in one
    // frame. The clamp keeps a long frame from overshooting the slot.
    const double factor = std::clamp(elapsed * 9.6, 0.0, 1.0);
    set_y(y + (rowTargetY() - y) * factor);
    if (forceX != -std::numeric_limits<double>::infinity())
      set_x(forceX);
    else
      set_x(x + (rowTargetX() - x) * factor);
  }
  FlxTypedSpriteGroup::update(elapsed);
}

void Alphabet::setDialogueSound(const std::string& name) {
  std::string key = name;
  // On a name of blanks alone, the first erase removes everything. The second then starts at
  // `npos` + 1, which wraps to 0 and is valid on an empty string.
  key.erase(0, key.find_first_not_of(" \t\r\n"));
  key.erase(key.find_last_not_of(" \t\r\n") + 1);
  if (key.empty()) key = "dialogue";
  soundDialog = Paths::sound(key);
  if (!soundDialog) soundDialog = Paths::sound("dialogue");
}

// The constructor defaults repeat those of `construct` in the header, so a change to one has to be
// made in both.
RUNTIME_REGISTER() {
  using A = Alphabet;
  const Dynamic none;
  runtime::ClassBuilder<A>("tempra.objects.Alphabet", "flixel.group.FlxTypedSpriteGroup")
      .constructor<double, double, std::string, bool, bool, double, double>(
          {Dynamic(0), Dynamic(0), Dynamic(std::string()), Dynamic(false), Dynamic(false), Dynamic(0.05),
           Dynamic(1)})
      .staticField("soundDialog", &A::soundDialog)
      .staticMethod("setDialogueSound", &A::setDialogueSound, {Dynamic(std::string())})
      .field("delay", &A::delay)
      .field("paused", &A::paused)
      .field("forceX", &A::forceX)
      .field("targetY", &A::targetY)
      .field("yMult", &A::yMult)
      .field("xAdd", &A::xAdd)
      .field("yAdd", &A::yAdd)
      .field("isMenuItem", &A::isMenuItem)
      .field("textSize", &A::textSize)
      .field("text", &A::text)
      .field("_finalText", &A::_finalText)
      .field("yMulti", &A::yMulti)
      .field("lastSprite", &A::lastSprite)
      .field("xPosResetted", &A::xPosResetted)
      .field("splitWords", &A::splitWords)
      .field("isBold", &A::isBold)
      .field("lettersArray", &A::lettersArray)
      .field("finishedText", &A::finishedText)
      .field("typed", &A::typed)
      .field("typingSpeed", &A::typingSpeed)
      .field("loopNum", &A::loopNum)
      .field("xPos", &A::xPos)
      .field("curRow", &A::curRow)
      .field("dialogueSound", &A::dialogueSound)
      .field("consecutiveSpaces", &A::consecutiveSpaces)
      .field("typeTimer", &A::typeTimer)
      .field("LONG_TEXT_ADD", &A::LONG_TEXT_ADD)
      .method("addText", &A::addText)
      .method("doSplitWords", &A::doSplitWords)
      .method("startTypedText", &A::startTypedText)
      .method("timerCheck", &A::timerCheck, {none})
      .method("changeText", &A::changeText, {Dynamic(-1)})
      .method("killTheTimer", &A::killTheTimer)
      .method("snapToTarget", &A::snapToTarget)
      .method("update", &A::update);
}

}  // namespace tempra::objects
