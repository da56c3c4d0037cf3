#pragma once
// The game's menu and dialogue text: a string laid out as a row of
// `AlphaCharacter` glyphs. Immediate text is complete when made; typed
// text reveals one character per tick of a timer with a typing sound. A
// menu row eases towards the slot its `targetY` names.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "flixel/group/FlxTypedSpriteGroup.h"
#include "tempra/objects/AlphaCharacter.h"

namespace flixel::sound {
class FlxSound;
class SoundAsset;
}  // namespace flixel::sound
namespace flixel::util {
class FlxTimer;
}

namespace tempra::objects {

class Alphabet : public flixel::group::FlxTypedSpriteGroup {
  RUNTIME_OBJECT(Alphabet)
 public:
  static runtime::Ref<flixel::sound::SoundAsset> soundDialog;
  // A blank name, or one no sound answers, gives "dialogue".
  static void setDialogueSound(const std::string& name = {});

  Alphabet();
  ~Alphabet() override;
  void construct(double x = 0, double y = 0, const std::string& text = {}, bool bold = false, bool typed = false,
                 double typingSpeed = 0.05, double textSize = 1);
  // Stops typing first, so no tick reaches a destroyed text.
  void destroy() override;
  void update(double elapsed) override;

  void addText();
  void doSplitWords();
  void startTypedText(double speed);
  // One typing step; `timer` is the timer driving it, or null in a loop.
  void timerCheck(flixel::util::FlxTimer* timer = nullptr);
  void changeText(const std::string& newText, double newTypingSpeed = -1);
  void killTheTimer();
  void snapToTarget();

  double delay = 0.05;
  bool paused = false;
  double forceX = -std::numeric_limits<double>::infinity();
  double targetY = 0;
  double yMult = 120;
  double xAdd = 0;
  double yAdd = 0;
  bool isMenuItem = false;
  double textSize = 1;
  std::string text;
  std::string _finalText;
  double yMulti = 1;
  runtime::Ref<AlphaCharacter> lastSprite;
  bool xPosResetted = false;
  std::vector<std::string> splitWords;
  bool isBold = false;
  std::vector<runtime::Ref<AlphaCharacter>> lettersArray;
  bool finishedText = false;
  bool typed = false;
  double typingSpeed = 0.05;
  int32_t loopNum = 0;
  double xPos = 0;
  int32_t curRow = 0;
  runtime::Ref<flixel::sound::FlxSound> dialogueSound;
  int32_t consecutiveSpaces = 0;
  runtime::Ref<flixel::util::FlxTimer> typeTimer;
  double LONG_TEXT_ADD = -24;

 private:
  bool isSpace(const std::string& c) const;
  bool isDrawable(const std::string& c) const;
  // Gives the letter its glyph by the character's class and boldness.
  void makeGlyph(AlphaCharacter& letter, const std::string& c) const;
  void startTicking(double speed);
  void playTypingSound();
  double rowTargetX() const;
  double rowTargetY() const;
};

}  // namespace tempra::objects
