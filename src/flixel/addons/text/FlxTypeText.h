#pragma once
// A text sprite that types its text out a character at a time, can wait and
// erase it again, shows an optional blinking cursor, plays a sound per step
// and finishes at once on a skip key. Everything it shows goes through the
// ordinary `text` of the text sprite. Lengths and indices count UTF-16
// units, as text fields do.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flixel/text/FlxText.h"
#include "runtime/Function.h"

namespace flixel::sound {
class FlxSound;
}

namespace flixel::addons::text {

class FlxTypeText : public flixel::text::FlxText {
  RUNTIME_OBJECT(FlxTypeText)
 public:
  using FlxSound = sound::FlxSound;
  using Callback = runtime::Ref<runtime::Function>;
  using Sounds = std::optional<std::vector<runtime::Ref<FlxSound>>>;

  // The text composed by the last update of any instance.
  static std::string helperString;

  FlxTypeText();
  ~FlxTypeText() override;
  void construct(double x = 0, double y = 0, int32_t fieldWidth = 0,
                 const std::optional<std::string>& text = {}, int32_t size = 8, bool embeddedFont = true);
  void update(double elapsed) override;
  FlxText* applyMarkup(
      const std::string& input,
      const std::vector<runtime::Ref<flixel::text::FlxTextFormatMarkerPair>>& rules) override;

  // A null delay, skip-key list or callback keeps the current one, except
  // that `erase` always replaces the erase callback.
  void start(std::optional<double> delay = {}, bool forceRestart = false, bool autoErase = false,
             std::optional<std::vector<int32_t>> skipKeys = {}, Callback callback = nullptr);
  void erase(std::optional<double> delay = {}, bool forceRestart = false,
             std::optional<std::vector<int32_t>> skipKeys = {}, Callback callback = nullptr);
  void skip();
  void resetText(const std::string& text);
  void setTypingVariation(double amount = 0.5, bool on = true);
  void insertBreakLines();
  void loadDefaultSound();
  void onComplete();
  void onErased();

  double delay = 0.05;
  double eraseDelay = 0.02;
  bool showCursor = false;
  std::string cursorCharacter = "|";
  double cursorBlinkSpeed = 0.5;
  std::string prefix;
  bool autoErase = false;
  double waitTime = 1.0;
  bool paused = false;
  Sounds sounds;
  bool useDefaultSound = false;
  bool finishSounds = false;
  std::vector<int32_t> skipKeys;
  Callback completeCallback;
  Callback eraseCallback;

  std::u16string _finalText;
  double _timer = 0;
  double _waitTimer = 0;
  int32_t _length = 0;
  bool _typing = false;
  bool _erasing = false;
  bool _waiting = false;
  double _cursorTimer = 0;
  bool _typingVariation = false;
  double _typeVarPercent = 0.5;
  runtime::Ref<FlxSound> _sound;

 private:
  int32_t finalLength() const { return int32_t(_finalText.size()); }
  void resetTimerAfterStep(bool typed);
  void playStepSound();
};

}  // namespace flixel::addons::text
