/*
 * Types and erases text by moving one number, `_length`, between 0 and the size of `_finalText`.
 * `start`, `erase` and `skip` mostly set flags, settings and that number; `update` turns elapsed
 * time into steps, composes the prefix, the visible part and the cursor, and hands the result to
 * the base class. When the shown text reaches either end, `update` calls `onComplete` or
 * `onErased`, which change the state and run the callbacks.
 */
#include "flixel/addons/text/FlxTypeText.h"

#include <algorithm>
#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/addons/text/TypeSound.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/math/FlxRandom.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "platform/text/TextField.h"
#include "runtime/Bind.h"
#include "runtime/Utf16.h"

namespace flixel::addons::text {

using runtime::Dynamic;
using runtime::Ref;
namespace utf16 = runtime::utf16;

// Shared by all instances and rewritten in every `update`, so it holds one instance's text only
// until another updates.
std::string FlxTypeText::helperString;

FlxTypeText::FlxTypeText() = default;
FlxTypeText::~FlxTypeText() = default;

void FlxTypeText::construct(double x, double y, int32_t fieldWidth, const std::optional<std::string>& text,
                            int32_t size, bool embeddedFont) {
  // The base starts out empty; the given text is only stored, and typing waits for `start`.
  FlxText::construct(x, y, fieldWidth, std::string(), size, embeddedFont);
  _finalText = utf16::fromUtf8(text.value_or(std::string()));
}

// ---------------------------------------------------------------- control

void FlxTypeText::start(std::optional<double> newDelay, bool forceRestart, bool newAutoErase,
                        std::optional<std::vector<int32_t>> newSkipKeys, Callback callback) {
  if (newDelay) delay = *newDelay;
  _typing = true;
  _erasing = false;
  paused = false;
  _waiting = false;
  // Without a forced restart typing goes on from the current `_length`, for example after an erase
  // stopped halfway.
  if (forceRestart) {
    set_text("");
    _length = 0;
  }
  // Unlike the optional settings, this one is replaced on every call, so leaving it out turns
  // automatic erasing off.
  autoErase = newAutoErase;
  if (newSkipKeys) skipKeys = std::move(*newSkipKeys);
  if (callback) completeCallback = std::move(callback);
  insertBreakLines();
  if (useDefaultSound) loadDefaultSound();
}

void FlxTypeText::erase(std::optional<double> newDelay, bool forceRestart,
                        std::optional<std::vector<int32_t>> newSkipKeys, Callback callback) {
  _erasing = true;
  _typing = false;
  paused = false;
  _waiting = false;
  if (newDelay) eraseDelay = *newDelay;
  if (forceRestart) {
    // A forced restart erases from the complete text, even if typing had not finished.
    _length = finalLength();
    set_text(utf16::toUtf8(_finalText));
  }
  if (newSkipKeys) skipKeys = std::move(*newSkipKeys);
  eraseCallback = std::move(callback);
  if (useDefaultSound) loadDefaultSound();
}

// Only the position moves here; the new text appears when `update` next composes it. When nothing
// is being typed, erased or waited for, the call does nothing.
void FlxTypeText::skip() {
  if (_erasing || _waiting) {
    _length = 0;
    _waiting = false;
  } else if (_typing) {
    _length = finalLength();
  }
}

// Leaves the instance idle with only the prefix showing; `start` is needed to type the new text.
// Delays, skip keys and callbacks are kept.
void FlxTypeText::resetText(const std::string& value) {
  set_text(prefix);
  _finalText = utf16::fromUtf8(value);
  _typing = false;
  _erasing = false;
  paused = false;
  _waiting = false;
  _length = 0;
}

void FlxTypeText::setTypingVariation(double amount, bool on) {
  _typingVariation = on;
  _typeVarPercent = std::clamp(amount, 0.0, 1.0);
}

flixel::text::FlxText* FlxTypeText::applyMarkup(
    const std::string& input, const std::vector<Ref<flixel::text::FlxTextFormatMarkerPair>>& rules) {
  FlxText::applyMarkup(input, rules);
  resetText(std::string(text));  // a copy: resetText shows the prefix first
  return this;
}

// Puts hard breaks where the field wraps anyway, so a word does not begin on one line and jump to
// the next while it is typed. If "aaa bbb ccc" wraps before "ccc", breaking at the second space
// keeps two lines and is accepted; breaking at the first makes three and is rejected. One unit
// replaces another, so `_length` stays valid.
void FlxTypeText::insertBreakLines() {
  if (!textField) return;
  const std::string saved = text;
  // The full text's line count only changes when a candidate is taken, and
  // then it equals the candidate's; so it is measured once.
  set_text(prefix + utf16::toUtf8(_finalText));
  int lines = textField->numLines();
  size_t last = _finalText.size();
  while (last > 0) {
    // Searching from `last - 1` moves each pass to the left of the space just tried, which ends
    // the loop.
    const size_t space = _finalText.rfind(u' ', last - 1);
    if (space == std::u16string::npos || space == 0) break;
    last = space;
    std::u16string candidate = _finalText;
    candidate[last] = u'\n';
    set_text(prefix + utf16::toUtf8(candidate));
    if (textField->numLines() == lines) _finalText = std::move(candidate);
  }
  // Measuring went through the visible text, so what was shown before is put back.
  set_text(saved);
}

void FlxTypeText::loadDefaultSound() {
  // One sound serves every line; a new one per start would pile up in the
  // sound list for as long as the game runs.
  if (_sound && _sound->exists) return;
  _sound = FlxG::sound->load(Dynamic(static_cast<runtime::Object*>(runtime::make<TypeSound>().get())));
}

void FlxTypeText::onComplete() {
  _timer = 0;
  _typing = false;
  if (useDefaultSound) {
    if (_sound) _sound->stop();
  } else if (sounds) {
    for (const Ref<FlxSound>& s : *sounds)
      if (s) s->stop();
  }
  // Typing is already marked as ended here, while `autoErase` and `waitTime` are read afterwards,
  // so the callback can still change whether and when erasing begins.
  if (completeCallback) completeCallback->call({});
  if (autoErase) {
    if (waitTime <= 0) {
      _erasing = true;
    } else {
      _waitTimer = waitTime;
      _waiting = true;
    }
  }
}

void FlxTypeText::onErased() {
  _timer = 0;
  // Cleared before the callback, so a callback that calls `start` leaves the instance typing.
  _erasing = false;
  if (eraseCallback) eraseCallback->call({});
}

// ----------------------------------------------------------------- update

void FlxTypeText::resetTimerAfterStep(bool typed) {
  const double d = typed ? delay : eraseDelay;
  // A delay of 0 or less has just shown or removed everything at once.
  if (d <= 0 || delay <= 0) {
    _timer = 0;
  } else if (_typingVariation) {
    // With a delay of 0.05 and a variation of 0.5 the spread is 0.0125, so the next character
    // takes between 0.0375 and 0.0625 seconds.
    const double spread = d * _typeVarPercent * 0.5;
    _timer = FlxG::random->randomFloat(-spread, spread);
  } else {
    // Keeps the time left over while typing: 0.12 seconds at a delay of 0.05 shows two characters
    // and carries 0.02 on. `delay` is above 0 here, as the first branch took the other cases.
    _timer = std::fmod(_timer, delay);
  }
}

// Runs once per update that makes a step, however many characters it covers. Unless `finishSounds`
// is set, sounds still playing are cut off; the default sound takes precedence over the list.
void FlxTypeText::playStepSound() {
  if (sounds && !useDefaultSound) {
    if (!finishSounds)
      for (const Ref<FlxSound>& s : *sounds)
        if (s) s->stop();
    Ref<FlxSound> chosen = FlxG::random->getObject(*sounds);
    if (chosen) chosen->play(!finishSounds);
  } else if (useDefaultSound && _sound) {
    _sound->play(!finishSounds);
  }
}

void FlxTypeText::update(double elapsed) {
  const int32_t length = finalLength();
  // Checked before the text is composed, so a skip shows in this same update.
  if (!skipKeys.empty() && FlxG::keys && FlxG::keys->anyJustPressed(skipKeys)) skip();

  bool clockRuns = !paused;
  // While the wait lasts the step clock stands still. In the update that ends it `clockRuns` stays
  // true, so erasing already gains this frame's time.
  if (_waiting && !paused) {
    _waitTimer -= elapsed;
    if (_waitTimer <= 0) {
      _waiting = false;
      _erasing = true;
    } else {
      clockRuns = false;
    }
  }
  if (clockRuns) {
    if (_typing && _length < length) _timer += elapsed;
    if (_erasing && _length > 0) _timer += elapsed;
  }

  const bool typed = _typing && _timer >= delay;
  if (typed) {
    // A long frame makes several steps, and the result is capped at the full length. A delay of 0
    // or less shows everything in one step.
    const double steps = delay > 0 ? std::trunc(_timer / delay) : double(length);
    _length = int32_t(std::min<double>(length, _length + steps));
  }
  const bool erased = _erasing && _timer >= eraseDelay;
  if (erased) {
    const double steps = eraseDelay > 0 ? std::trunc(_timer / eraseDelay) : double(_length);
    _length = int32_t(std::max<double>(0, _length - steps));
  }
  if (typed || erased) {
    resetTimerAfterStep(typed);
    playStepSound();
  }

  helperString = prefix + utf16::toUtf8(std::u16string_view(_finalText).substr(0, size_t(_length)));

  if (showCursor) {
    _cursorTimer += elapsed;
    const std::u16string whole = utf16::fromUtf8(prefix) + _finalText;
    // The index of the next unit to be typed. Before a line break the cursor stays hidden, since
    // an extra character on a full line could wrap.
    const size_t at = size_t(utf16::length(helperString));
    const bool beforeBreak = at < whole.size() && whole[at] == u'\n';
    // The cursor shows in the second half of each period: at a speed of 0.5, from 0.25 to 0.5
    // seconds. Only the first character of `cursorCharacter` is used.
    if (_cursorTimer > cursorBlinkSpeed * 0.5 && !beforeBreak && !cursorCharacter.empty()) {
      size_t i = 0;
      utf16::appendUtf8(helperString, utf16::decode(cursorCharacter, i));
    }
    if (_cursorTimer > cursorBlinkSpeed) _cursorTimer = 0;
  }

  if (helperString != text) {
    set_text(helperString);
    // Both endings are looked for only when the shown text has changed. Each handler clears its
    // own flag, so a cursor blinking afterwards does not trigger it again.
    if (_length >= length && _typing && !_waiting && !_erasing) onComplete();
    if (_length == 0 && _erasing && !_typing && !_waiting) onErased();
  }
  FlxText::update(elapsed);
}

// -------------------------------------------------------------- registry

RUNTIME_REGISTER() {
  using T = FlxTypeText;
  // Stands for an argument left out; for a delay or skip-key list, `start` and `erase` then keep
  // the current value.
  const Dynamic none;
  runtime::ClassBuilder<T>("flixel.addons.text.FlxTypeText", "flixel.text.FlxText")
      .constructor<double, double, int32_t, std::optional<std::string>, int32_t, bool>(
          {Dynamic(0), Dynamic(0), Dynamic(0), none, Dynamic(8), Dynamic(true)})
      .staticField("helperString", &T::helperString)
      .field("delay", &T::delay)
      .field("eraseDelay", &T::eraseDelay)
      .field("showCursor", &T::showCursor)
      .field("cursorCharacter", &T::cursorCharacter)
      .field("cursorBlinkSpeed", &T::cursorBlinkSpeed)
      .field("prefix", &T::prefix)
      .field("autoErase", &T::autoErase)
      .field("waitTime", &T::waitTime)
      .field("paused", &T::paused)
      .field("sounds", &T::sounds)
      .field("useDefaultSound", &T::useDefaultSound)
      .field("finishSounds", &T::finishSounds)
      .field("skipKeys", &T::skipKeys)
      .field("completeCallback", &T::completeCallback)
      .field("eraseCallback", &T::eraseCallback)
      .method("start", &T::start, {none, Dynamic(false), Dynamic(false), none, none})
      .method("erase", &T::erase, {none, Dynamic(false), none, none})
      .method("skip", &T::skip)
      .method("resetText", &T::resetText)
      .method("setTypingVariation", &T::setTypingVariation, {Dynamic(0.5), Dynamic(true)})
      .method("insertBreakLines", &T::insertBreakLines)
      .method("loadDefaultSound", &T::loadDefaultSound)
      .method("onComplete", &T::onComplete)
      .method("onErased", &T::onErased);
}

}  // namespace flixel::addons::text
