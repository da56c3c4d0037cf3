#pragma once
// A conversation from a dialogue file in speech bubbles: the speaker's
// portrait slides in from its side while the others slide out, the line is
// typed into the bubble, Confirm completes the typing or moves on, and
// after the last line the bubble closes, everything fades, and the
// creator's `finishThing` runs once.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flixel/group/FlxTypedSpriteGroup.h"
#include "runtime/Dynamic.h"
#include "runtime/Function.h"

namespace tempra::objects {

class Alphabet;
class DialogueCharacter;

class DialogueBoxMarlo : public flixel::group::FlxTypedSpriteGroup {
  RUNTIME_OBJECT(DialogueBoxMarlo)
 public:
  using Callback = runtime::Ref<runtime::Function>;

  static double LEFT_CHAR_X;
  static double RIGHT_CHAR_X;
  static double DEFAULT_CHAR_Y;
  static int32_t DEFAULT_TEXT_X;
  static int32_t DEFAULT_TEXT_Y;

  static runtime::Dynamic parseDialogue(const std::string& path);
  static void updateBoxOffsets(flixel::FlxSprite* box);

  DialogueBoxMarlo();
  ~DialogueBoxMarlo() override;
  // Throws when the bubble's atlas is missing, or a portrait file of the
  // conversation cannot be read.
  void construct(const runtime::Dynamic& dialogueList, const std::optional<std::string>& music = {});
  void update(double elapsed) override;

  void startNextDialog();
  void spawnCharacters();

  runtime::Dynamic dialogue;
  runtime::Dynamic dialogueList;
  Callback finishThing;
  Callback nextDialogueThing;
  Callback skipDialogueThing;
  runtime::Ref<flixel::FlxSprite> bgFade;
  runtime::Ref<flixel::FlxSprite> box;
  std::string textToType;
  std::vector<runtime::Ref<DialogueCharacter>> arrayCharacters;
  int32_t currentText = 0;
  double offsetPos = -600;
  std::vector<std::string> textBoxTypes = {"normal", "angry"};
  std::string curCharacter;
  bool dialogueStarted = false;
  bool dialogueEnded = false;
  int32_t scrollSpeed = 4500;
  runtime::Ref<Alphabet> daText;
  bool ignoreThisFrame = true;
  int32_t lastCharacter = -1;
  std::string lastBoxType;

 private:
  int32_t lineCount() const;
  runtime::Dynamic lineAt(int32_t index) const;
  static std::string sideOf(const DialogueCharacter& portrait);
  void dropText();
  void typeText(double speed);
  void updateOpen(double elapsed);
  void slidePortraits(double elapsed);
  void startClosing();
  void updateClosing(double elapsed);
  void finish();
};

}  // namespace tempra::objects
