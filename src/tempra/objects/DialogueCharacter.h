#pragma once
// One speaker of the speech-bubble dialogue: a portrait read from its file
// by name, with a talking and an idle animation per expression, each with
// its own offset. The dialogue box places, sizes, moves and fades it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flixel/FlxSprite.h"
#include "runtime/Dynamic.h"

namespace runtime {
class StringMap;
}

namespace tempra::objects {

class DialogueCharacter : public flixel::FlxSprite {
  RUNTIME_OBJECT(DialogueCharacter)
 public:
  static std::string IDLE_SUFFIX;
  static std::string DEFAULT_CHARACTER;
  static double DEFAULT_SCALE;
  // The most expressions read from a portrait file; the list is cut to
  // them with one warning, so a file of tens of thousands cannot stall the
  // dialogue box or the portrait editor, which build something for each.
  static constexpr size_t MAX_EXPRESSIONS = 1000;

  DialogueCharacter();
  ~DialogueCharacter() override;
  void construct(double x = 0, double y = 0, const std::optional<std::string>& character = {});

  void reloadCharacterJson(const std::optional<std::string>& character);
  void reloadAnimations();
  void playAnim(const std::optional<std::string>& name = {}, bool idle = false);
  bool animationIsLoop() const;

  // The parsed portrait file.
  runtime::Dynamic jsonFile;
  // Expression records by their "anim" name.
  runtime::Ref<runtime::StringMap> dialogueAnimations;
  double startingPos = 0;
  bool isGhost = false;
  std::string curCharacter = "bf";
  int32_t skiptimer = 0;
  int32_t skipping = 0;

 private:
  // The expression names in the order the file first gives them, so a
  // random pick over them is the same for the same seed.
  std::vector<std::string> expressionNames() const;

  std::vector<std::string> fileOrder_;
};

}  // namespace tempra::objects
