// What assigning a note type does: the note's colours (per lane, or per
// quantisation under the quant styles), its splash texture, the built-in
// types and the scripts of custom types.
#include <string>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Anon.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/data/scripts/TempraIris.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/shader/ColorSwap.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/editors/ChartingState.h"

namespace tempra::objects {

using data::ClientPrefs;
using runtime::Array;
using runtime::Dynamic;

namespace {

// Does nothing while no log front end exists, so a note can be given a type before logging is up.
void warn(const std::string& text) {
  if (flixel::FlxG::log) flixel::FlxG::log->warn(Dynamic(text));
}

// The chart's splash texture as text; null when the chart names none.
Note::Text chartSplashSkin() {
  // Without a loaded chart object the answer is null too, the same as for a chart that names no
  // splash texture.
  runtime::Anon* chart = states::PlayState::SONG.asAnon();
  const Dynamic skin = chart ? chart->get(runtime::Symbol("splashSkin")) : Dynamic();
  if (skin.isNull()) return std::nullopt;
  return skin.toString();
}

}  // namespace

// Picks one row of a colour table and copies its hue, saturation and brightness into the colour
// swap. The row comes from the note's quantisation or from its lane.
void Note::applyColours() {
  auto take = [&](const runtime::Ref<Array>& table, const char* name, int32_t index) {
    const auto [hue, saturation, brightness] = skin().colour(table, name, index);
    colorSwap->set_hue(hue);
    colorSwap->set_saturation(saturation);
    colorSwap->set_brightness(brightness);
  };
  // Being a quant note is not enough: under any other note skin such a note takes its lane's
  // colours.
  const bool quants = isQuant && (ClientPrefs::noteSkin == "Quants" || ClientPrefs::noteSkin == "QuantStep");
  if (quants) {
    // The index of the note's quant is also the row in the colour table. An unlisted quant gives
    // -1, which is reported once and still passed on to the lookup.
    const int32_t k = Note::quants ? Note::quants->indexOf(Dynamic(quant)) : -1;
    if (k < 0)
      skin().warnOnce("quant " + std::to_string(quant) + " is not one of Note.quants; its colours read 0");
    if (colorSwap) {
      if (ClientPrefs::noteSkin == "Quants")
        take(ClientPrefs::quantHSV, "quantHSV", k);
      else
        take(ClientPrefs::quantStepmania, "quantStepmania", k);
    }
    // Here a texture survives only if it has a name other than "noteSplashes" and the chart names
    // a splash texture. In every other case the quant splashes replace it.
    if (!noteSplashTexture || noteSplashTexture->empty() || *noteSplashTexture == "noteSplashes" ||
        !chartSplashSkin())
      noteSplashTexture = "QUANTnoteSplashes";
  } else if (noteData >= 0 && colorSwap) {
    // The table is read by lane modulo four, so lane 5 uses row 1. Negative lanes are kept out
    // above, since their remainder could be negative.
    take(ClientPrefs::arrowHSV, "arrowHSV", noteData % 4);
  }
}

// Applies the effects of one type on top of the colours already set. A name that matches no
// built-in type is looked up among the scripts of the running song or chart editor.
void Note::applyType(const std::string& type) {
  if (type == "Hurt Note") {
    // Takes the value mustPress has now; a later change to mustPress does not carry over.
    ignoreNote = mustPress;
    reloadNote(std::string("HURT"));
    noteSplashTexture = "HURTnoteSplashes";
    if (colorSwap) {
      colorSwap->set_hue(0);
      colorSwap->set_saturation(0);
      colorSwap->set_brightness(0);
    }
    // A hold piece costs a third of what a tap costs, 0.1 against 0.3, as one hold is made of
    // several pieces.
    missHealth = isSustainNote ? 0.1 : 0.3;
    hitCausesMiss = true;
  } else if (type == "Ghost Note") {
    set_alpha(0.8);
    set_color(0xFFA19F9F);
  } else if (type == "GF Sing") {
    gfNote = true;
  } else if (type == "No Animation") {
    noAnimation = true;
    noMissAnimation = true;
  } else if (type == "Test Owner Note") {
    states::PlayState* song = states::PlayState::instance.get();
    if (!song) warn("The note type \"Test Owner Note\" needs a running song; the note has no owner");
    set_owner(song ? song->gf.get() : nullptr);
  } else {
    runtime::StringMap* scripts = nullptr;
    if (inEditor) {
      auto* editor = states::editors::ChartingState::instance.get();
      scripts = editor ? editor->notetypeScripts.get() : nullptr;
    } else {
      auto* song = states::PlayState::instance.get();
      scripts = song ? song->notetypeScripts.get() : nullptr;
    }
    if (!scripts) {
      // Plain notes carry the empty type; only a named one misses its script.
      if (type.empty()) return;
      warn("The note type \"" + type + "\" needs a running " + (inEditor ? "chart editor" : "song") +
           " for its script");
      return;
    }
    noteScript = runtime::Ref<data::scripts::TempraScript>(
        scripts->get(Dynamic(type)).as<data::scripts::TempraScript>());
    if (auto* iris = hscript())
      iris->executeFunc("setupNote", runtime::makeArray({Dynamic(this)}).get(), Dynamic(this));
  }
}

// The order matters: splash texture and colours come first because a type may override them, as
// "Hurt Note" does with both.
Note::Text Note::set_noteType(const Text& value) {
  noteSplashTexture = chartSplashSkin();
  applyColours();
  noteScript = nullptr;
  // noteType is stored after applyType, so this test compares with the previous type. Assigning
  // the same type again does not repeat its effects, and a note with a negative lane never gets a
  // type.
  if (noteData >= 0 && value != noteType) {
    if (value) applyType(*value);
    noteType = value;
  }
  // Read last, so the splash takes the colours the type left behind and not the ones applyColours
  // chose.
  if (colorSwap) {
    noteSplashHue = colorSwap->hue;
    noteSplashSat = colorSwap->saturation;
    noteSplashBrt = colorSwap->brightness;
  }
  if (hitCausesMiss) canMiss = true;
  return value;
}

}  // namespace tempra::objects
