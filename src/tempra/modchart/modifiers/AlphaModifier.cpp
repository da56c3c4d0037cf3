/*
 * Works out how transparent and how brightly flashed each note is, and how transparent each
 * receptor is. For notes, lookFor gathers a player's values into one kept Look, visibility turns
 * that and a distance into a number from 0 to 1, and show writes the resulting alpha and flash to
 * the note. updateNote and updateEach both end in show, so a single note and a batch get the same
 * treatment. Receptors skip the Look and read their values directly in updateReceptor.
 */
#include "tempra/modchart/modifiers/AlphaModifier.h"

#include <algorithm>
#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/math/FlxMath.h"
#include "runtime/Bind.h"
#include "tempra/data/Conductor.h"
#include "tempra/modchart/BatchPlacing.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/modchart/SubModifier.h"
#include "tempra/modchart/modifiers/ModifierSupport.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/objects/shader/ColorSwap.h"

namespace tempra::modchart::modifiers {

using data::Conductor;

int32_t AlphaModifier::fadeDistY = 120;

namespace {

// How far into its band a note is, 0 before the start line and −1 past the
// end. A band of no length is an edge at its start line, on the side
// `towards` (the sign its end takes at a positive length) points to.
double band(double yPos, double start, double end, double towards) {
  // Equal ends would divide by zero below. For the hidden band, `towards` is -1, so a y under the
  // start line counts as past the edge.
  if (end == start) return (yPos - start) * towards > 0 ? -1 : 0;
  // With start 360 and end 240, a y of 300 gives 60 / -120 = -0.5, half way in.
  return std::clamp(-(yPos - start) / (end - start), -1.0, 0.0);
}

}  // namespace

AlphaModifier::AlphaModifier() = default;
AlphaModifier::~AlphaModifier() = default;

void AlphaModifier::construct(ModManager* manager, Modifier* owner) {
  NoteModifier::construct(manager, owner);
  noteAlpha_ = SubSlot("noteAlpha");
  alpha_ = SubSlot("alpha");
  hidden_ = SubSlot("hidden");
  hiddenOffset_ = SubSlot("hiddenOffset");
  sudden_ = SubSlot("sudden");
  suddenOffset_ = SubSlot("suddenOffset");
  blink_ = SubSlot("blink");
  randomVanish_ = SubSlot("randomVanish");
  dark_ = SubSlot("dark");
  pastReceptors_ = SubSlot("stealthPastReceptors");
  noGlow_ = SubSlot("dontUseStealthGlow");
  // A lane's index in `lanes_` is its number, so lanes must be appended in order from 0. The key
  // count is read now; lanes beyond it have no terms of their own.
  for (int32_t i = 0, n = chartKeyCount(); i < n; ++i) {
    const std::string lane = std::to_string(i);
    lanes_.push_back(Lane{SubSlot("noteAlpha" + lane), SubSlot("alpha" + lane), SubSlot("dark" + lane)});
  }
}

const std::string& AlphaModifier::getName() const {
  static const std::string name = "stealth";
  return name;
}

// Names each slot that construct makes, the numbered ones included. A new slot needs its name
// added here with the same spelling.
std::vector<std::string> AlphaModifier::getSubmods() const {
  std::vector<std::string> names = {
      "noteAlpha",    "alpha", "hidden",         "hiddenOffset",        "sudden", "suddenOffset", "blink",
      "randomVanish", "dark",  "useStealthGlow", "stealthPastReceptors"};
  for (int32_t i = 0, n = chartKeyCount(); i < n; ++i) {
    const std::string lane = std::to_string(i);
    names.push_back("noteAlpha" + lane);
    names.push_back("alpha" + lane);
    names.push_back("dark" + lane);
  }
  names.emplace_back("dontUseStealthGlow");
  return names;
}

// Non-zero just when both effects are on; the four band edges use it to move the two bands apart.
double AlphaModifier::getHiddenSudden(int32_t player) const {
  return valueOf(hidden_, player) * valueOf(sudden_, player);
}

// At height 720, fade distance 120 and no offset, hidden runs from 360 to 240. With hidden and
// sudden both 1 it runs from 330 to 210.
double AlphaModifier::getHiddenStart(int32_t player) const {
  const double h = flixel::FlxG::height;
  return h * 0.5 - fadeDistY * getHiddenSudden(player) * 0.25 + h * 0.5 * valueOf(hiddenOffset_, player);
}

double AlphaModifier::getHiddenEnd(int32_t player) const {
  const double h = flixel::FlxG::height;
  return h * 0.5 + fadeDistY * (-1 - getHiddenSudden(player) * 0.25) +
         h * 0.5 * valueOf(hiddenOffset_, player);
}

// The mirror of the hidden band: in the same setting sudden runs from 360 to 480, or from 390 to
// 510 with both effects at 1, leaving a clear gap of 60 between the bands.
double AlphaModifier::getSuddenStart(int32_t player) const {
  const double h = flixel::FlxG::height;
  return h * 0.5 + fadeDistY * getHiddenSudden(player) * 0.25 + h * 0.5 * valueOf(suddenOffset_, player);
}

double AlphaModifier::getSuddenEnd(int32_t player) const {
  const double h = flixel::FlxG::height;
  return h * 0.5 + fadeDistY * (1 + getHiddenSudden(player) * 0.25) +
         h * 0.5 * valueOf(suddenOffset_, player);
}

const AlphaModifier::Look& AlphaModifier::lookFor(int32_t player) const {
  const int32_t h = flixel::FlxG::height;
  // Height and fade distance are plain statics that can change without any modifier value
  // changing, so they are compared separately. There is one kept Look: asking for another player
  // overwrites what an earlier returned reference points to.
  if (look_.holds(player) && look_.value.height == h && look_.value.fadeDist == fadeDistY) return look_.value;
  Look& look = look_.renew(player);
  look.height = h;
  look.fadeDist = fadeDistY;
  look.beforeOnly = valueOf(pastReceptors_, player) == 0;
  look.hidden = valueOf(hidden_, player);
  look.hiddenStart = getHiddenStart(player);
  look.hiddenEnd = getHiddenEnd(player);
  look.sudden = valueOf(sudden_, player);
  look.suddenStart = getSuddenStart(player);
  look.suddenEnd = getSuddenEnd(player);
  look.stealth = getValue(player);
  look.blink = valueOf(blink_, player);
  look.vanish = valueOf(randomVanish_, player);
  look.glow = valueOf(noGlow_, player) == 0;
  look.noteFade.resize(lanes_.size());
  for (size_t lane = 0; lane < lanes_.size(); ++lane)
    look.noteFade[lane] = fade(&Lane::alpha, alpha_, int32_t(lane), player) *
                          fade(&Lane::noteAlpha, noteAlpha_, int32_t(lane), player);
  return look;
}

// Effects add up in `c` as losses from full visibility, and the final clamp keeps their sum in
// range. Stealth 0.5 alone gives 0 - 0.5 + 1 = 0.5.
double AlphaModifier::visibility(double yPos, const Look& look) const {
  if (yPos < 0 && look.beforeOnly) return 1;
  double c = 0;
  if (look.hidden != 0) c += look.hidden * band(yPos, look.hiddenStart, look.hiddenEnd, -1);
  if (look.sudden != 0) c += look.sudden * band(yPos, look.suddenStart, look.suddenEnd, 1);
  c -= look.stealth;
  // Any non-zero blink switches this on at full strength. The sine is cut into steps of about a
  // third: a wave of 1 takes nothing away, 0.6 takes about 0.33, and 0 or less hides the note.
  if (look.blink != 0) {
    const double wave = flixel::math::FlxMath::fastSin(Conductor::songPosition / 1000 * 10);
    c += std::trunc((wave + 0.16665) / 0.3333) * 0.3333 - 1;
  }
  // At value 1 a distance of 240 takes away 1, 360 takes 0.5 and 480 nothing. Beyond 480 the term
  // turns positive and can offset the other fades.
  if (look.vanish != 0) c += look.vanish * ((std::abs(yPos) - 240) / 240 - 1);
  return std::clamp(c + 1, 0.0, 1.0);
}

double AlphaModifier::getVisibility(double yPos, int32_t player, objects::Note*) const {
  return visibility(yPos, lookFor(player));
}

// Amounts to twice the visibility, clamped: 0.25 gives 0.5, and anything from 0.5 up is opaque.
double AlphaModifier::getAlpha(double visible) const {
  return std::clamp(1 - (visible - 0.5) * -2, 0.0, 1.0);
}

// A visibility of 0.75 gives 0.65, and the glow is full from about 0.615 down. A fading note thus
// reaches full glow before getAlpha starts to thin it at 0.5.
double AlphaModifier::getGlow(double visible) const { return std::clamp((visible - 1) * 1.3 * -2, 0.0, 1.0); }

double AlphaModifier::laneValue(SubSlot Lane::*term, int32_t data, int32_t player) const {
  // A lane outside the table contributes 0, which leaves fade with the field value alone.
  if (data < 0 || size_t(data) >= lanes_.size()) return 0;
  return valueOf(lanes_[size_t(data)].*term, player);
}

// (1 − field value) · (1 − the lane's own).
double AlphaModifier::fade(SubSlot Lane::*term, const SubSlot& field,
                           int32_t data, int32_t player) const {
  // A field value of 0.5 and a lane value of 0.5 multiply to 0.25, so either one at 1 hides the
  // lane by itself.
  return (1 - valueOf(field, player)) * (1 - laneValue(term, data, player));
}

void AlphaModifier::updateNote(double, objects::Note* note, ::math::Vector3*, int32_t) {
  show(lookFor(note->lane), *note);
}

inline void AlphaModifier::show(const Look& look, objects::Note& note) const {
  const int32_t player = note.lane, lane = note.noteData;
  // The distance comes from time alone, not from where other modifiers moved the note. A note due
  // now is at 50, one due 1000 later at 500, and it goes negative about 111 after its time.
  const double yPos = 50 - (Conductor::songPosition - note.strumTime) * 0.45;
  // Lanes outside the table use the field values alone, the same result fade gives for them.
  const double m = lane >= 0 && size_t(lane) < look.noteFade.size() ? look.noteFade[size_t(lane)]
                                                                     : (1 - valueOf(alpha_, player)) *
                                                                           (1 - valueOf(noteAlpha_, player));
  const double vis = visibility(yPos, look);
  const bool glow = look.glow;
  note.alphaMod = (glow ? getAlpha(vis) : vis) * m;
  // Writing 0 when the glow is off clears a flash left from an earlier update.
  if (note.colorSwap) note.colorSwap->set_flash(glow ? getGlow(vis) : 0);
}

void AlphaModifier::updateReceptor(double, objects::StrumNote* receptor, ::math::Vector3*, int32_t player) {
  const int32_t lane = receptor->noteData;
  // The receptor's transparency goes through its color swap; without one nothing is changed.
  const double a = fade(&Lane::alpha, alpha_, lane, player) * fade(&Lane::dark, dark_, lane, player);
  if (receptor->colorSwap) receptor->colorSwap->set_daAlpha(a);
}

RUNTIME_REGISTER() {
  using A = AlphaModifier;
  const runtime::Dynamic none, allPlayers(-1);
  runtime::ClassBuilder<A>("tempra.modchart.modifiers.AlphaModifier", "tempra.modchart.NoteModifier")
      .constructor<ModManager*, Modifier*>({none, none})
      .staticField("fadeDistY", &A::fadeDistY)
      .method("getHiddenSudden", &A::getHiddenSudden, {allPlayers})
      .method("getHiddenEnd", &A::getHiddenEnd, {allPlayers})
      .method("getHiddenStart", &A::getHiddenStart, {allPlayers})
      .method("getSuddenEnd", &A::getSuddenEnd, {allPlayers})
      .method("getSuddenStart", &A::getSuddenStart, {allPlayers})
      .method("getVisibility", &A::getVisibility)
      .method("getGlow", &A::getGlow)
      .method("getAlpha", &A::getAlpha);
}

void AlphaModifier::updateEach(const Batch& batch) {
  // The notes of a batch are of its player's field: its look is read once.
  const Look* look = &lookFor(batch.player);
  forEachActive(batch, [&](Placing& p) {
    if (p.note->lane == batch.player) {
      show(*look, *p.note);
      return;
    }
    // This call may overwrite the kept Look that `look` points to, so the batch player's is
    // fetched again before the next note.
    show(lookFor(p.note->lane), *p.note);
    look = &lookFor(batch.player);
  });
}

}  // namespace tempra::modchart::modifiers
