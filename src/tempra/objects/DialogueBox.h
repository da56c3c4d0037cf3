#pragma once
// The pixel-art dialogue box: a speech box, music and extras chosen by the
// current song, two fixed portraits, typewriter text with a drop shadow
// and a hand that shows once a line is complete. Lines are written
// ":speaker:text"; "dad" speaks on the left and "bf" on the right.

#include <optional>
#include <string>

#include "flixel/group/FlxTypedSpriteGroup.h"
#include "runtime/Array.h"
#include "runtime/Function.h"

namespace flixel::text {
class FlxText;
}
namespace flixel::addons::text {
class FlxTypeText;
}

namespace tempra::objects {

class Alphabet;

class DialogueBox : public flixel::group::FlxTypedSpriteGroup {
  RUNTIME_OBJECT(DialogueBox)
 public:
  using Callback = runtime::Ref<runtime::Function>;

  DialogueBox();
  ~DialogueBox() override;
  // The flag is accepted and not used. A song without a look of its own, no
  // current song, or no lines make a box that finishes at its first update.
  void construct(bool talkingRight = true, runtime::Ref<runtime::Array> dialogueList = nullptr);
  void update(double elapsed) override;

  void startDialogue();
  void cleanDialog();

  runtime::Ref<flixel::FlxSprite> box;
  std::optional<std::string> curCharacter = std::string();
  runtime::Ref<Alphabet> dialogue;
  runtime::Ref<runtime::Array> dialogueList;
  runtime::Ref<flixel::addons::text::FlxTypeText> swagDialogue;
  runtime::Ref<flixel::text::FlxText> dropText;
  Callback finishThing;
  Callback nextDialogueThing;
  Callback skipDialogueThing;
  runtime::Ref<flixel::FlxSprite> portraitLeft;
  runtime::Ref<flixel::FlxSprite> portraitRight;
  runtime::Ref<flixel::FlxSprite> handSelect;
  runtime::Ref<flixel::FlxSprite> bgFade;
  bool dialogueOpened = false;
  bool dialogueStarted = false;
  bool dialogueEnded = false;
  bool isEnding = false;

 private:
  // The current song's name in lower case; empty without a song.
  static std::string songKey();
  void buildLook(const std::string& key);
  void buildParts();
  runtime::Ref<flixel::FlxSprite> portrait(double x, const std::string& atlas, const std::string& prefix);
  void startClosing();
  void finish();

  std::string song_;
  bool finishAtOnce_ = false;
};

}  // namespace tempra::objects
