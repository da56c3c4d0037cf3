/*
 * Turns the reverse family of values into a vertical position for notes and receptors, from
 * upright scroll at 0 to fully turned over at 1. getReverseValue sums what applies to a lane,
 * folds the sum and applies the down-scroll setting; place uses the result to pick the receptor
 * line and the direction of travel, and corrects hold pieces. updateNote asks for the same value
 * to decide from which side a hold piece is cut at its receptor. The batch methods serve the same
 * rules, with tempo and game state read once for placing.
 */
#include "tempra/modchart/modifiers/ReverseModifier.h"

#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/math/FlxRect.h"
#include "math/Vector3.h"
#include "runtime/Bind.h"
#include "runtime/ExactCast.h"
#include "runtime/Reflect.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/modchart/BatchPlacing.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/modchart/SubModifier.h"
#include "tempra/modchart/modifiers/ModifierSupport.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/states/PlayState.h"

namespace tempra::modchart::modifiers {

using runtime::Ref;

namespace {

// Not clamped: an unbounded reverse value outside 0 to 1 carries on past either end.
double lerp(double a, double b, double t) { return a + (b - a) * t; }

bool endsWithEnd(const flixel::FlxSprite& sprite) {
  flixel::animation::FlxAnimation* current = sprite.animation ? sprite.animation->get_curAnim() : nullptr;
  if (!current || !current->name) return false;
  const std::string& name = *current->name;
  return name.size() >= 3 && name.compare(name.size() - 3, 3, "end") == 0;
}

}  // namespace

ReverseModifier::ReverseModifier() = default;
ReverseModifier::~ReverseModifier() = default;

void ReverseModifier::construct(ModManager* manager, Modifier* owner) {
  NoteModifier::construct(manager, owner);
  cross_ = SubSlot("cross");
  split_ = SubSlot("split");
  alternate_ = SubSlot("alternate");
  reverseScroll_ = SubSlot("reverseScroll");
  crossScroll_ = SubSlot("crossScroll");
  splitScroll_ = SubSlot("splitScroll");
  alternateScroll_ = SubSlot("alternateScroll");
  centered_ = SubSlot("centered");
  unbounded_ = SubSlot("unboundedReverse");
  // Slot i belongs to lane i, since turnedOver indexes this list by lane. The names built here
  // must stay the same as those in getSubmods.
  for (int32_t i = 0, n = chartKeyCount(); i < n; ++i) lanes_.emplace_back(SubSlot("reverse" + std::to_string(i)));
}

const std::string& ReverseModifier::getName() const {
  static const std::string name = "reverse";
  return name;
}

std::vector<std::string> ReverseModifier::getSubmods() const {
  std::vector<std::string> names = {"cross",           "split",    "alternate",       "reverseScroll", "crossScroll",
                                    "splitScroll", "alternateScroll", "centered", "unboundedReverse"};
  for (int32_t i = 0, n = chartKeyCount(); i < n; ++i) names.push_back("reverse" + std::to_string(i));
  return names;
}

double ReverseModifier::getReverseValue(int32_t dir, int32_t player, bool scrolling) const {
  double v;
  if (dir >= 0 && dir < 8) {
    // Two memos per lane, plain and scrolling: lane 3 uses 6 and 7. Lanes outside 0 to 7 are
    // worked out on each call.
    Turned& kept = turned_[size_t(dir) * 2 + scrolling];
    const ModManager* manager = modMgr.get();
    const runtime::Array* table = manager ? manager->receptors.get() : nullptr;
    // The sum depends on the receptor count, so a replaced receptor table makes the kept value
    // stale even for the same player.
    if (kept.memo.holds(player) && kept.table == table) {
      v = kept.memo.value;
    } else {
      v = kept.memo.keep(player, turnedOver(dir, player, scrolling));
      kept.table = table;
    }
  } else {
    v = turnedOver(dir, player, scrolling);
  }
  // Applied after the memo, so a change of the setting shows at once without dropping kept values.
  if (data::ClientPrefs::downScroll) v = 1 - v;
  return v;
}

// The lane's sum, folded back unless unbounded, before down-scroll.
double ReverseModifier::turnedOver(int32_t dir, int32_t player, bool scrolling) const {
  // With 4 receptors split covers lanes 2 and 3, alternate lanes 1 and 3, and cross lanes 1 and 2.
  const double k = receptorCount(modMgr.get(), player);
  double v = 0;
  if (dir >= k * 0.5) v += valueOf(scrolling ? splitScroll_ : split_, player);
  if (dir % 2 == 1) v += valueOf(scrolling ? alternateScroll_ : alternate_, player);
  if (dir >= k * 0.25 && dir <= (k - 1) - k * 0.25) v += valueOf(scrolling ? crossScroll_ : cross_, player);
  // The scrolling variant leaves out the modifier's own value and the per-lane ones; reverseScroll
  // stands in for both.
  if (!scrolling) {
    v += getValue(player);
    if (dir >= 0 && size_t(dir) < lanes_.size()) v += valueOf(lanes_[size_t(dir)], player);
  } else {
    v += valueOf(reverseScroll_, player);
  }
  if (valueOf(unbounded_, player) == 0) {
    // A sum within (−2, 2) is its own remainder.
    if (!(v > -2 && v < 2)) v = std::fmod(v, 2);
    // Going past fully reversed comes back: 1.25 becomes 0.75, and 3.5 is first reduced to 1.5,
    // then folded to 0.5.
    if (v > 1) v = 2 - v;
  }
  return v;
}

template <class HoldNow>
inline void ReverseModifier::place(double r, double centered, double visualDiff, ::math::Vector3& pos,
                                   const objects::Note* note, HoldNow&& hold) {
  const double h = flixel::FlxG::height;
  // On a screen 720 high the line is 50 at r 0, 570 at r 1, and 304 when fully centered, whatever
  // r is.
  const double line = lerp(lerp(50, h - 150, r), h * 0.5 - 56, centered);
  // The distance changes sign as r passes 0.5: a note 100 away sits at 150 for r 0 and at 470 for
  // r 1. At exactly 0.5 the distance cancels out and notes gather on the line.
  pos.y = (1 - 2 * r) * visualDiff + line;
  // The correction is blended in by r, so an upright hold is left alone. hold is a callable so
  // that tempo and state are fetched just for notes that need them.
  if (note && note->isSustainNote && r > 0) pos.y = lerp(pos.y, holdCorrection(*note, pos.y, hold()), r);
}

::math::Vector3* ReverseModifier::getPos(double, double visualDiff, double, double, ::math::Vector3* pos,
                                         int32_t data, int32_t player, flixel::FlxSprite* obj) {
  // The cast gives null for a sprite that is not a note, such as a receptor, which then skips the
  // hold correction.
  place(getReverseValue(data, player), valueOf(centered_, player), visualDiff, *pos,
        runtime::exactOrDynamicCast<objects::Note>(obj), [] { return holdAt(songBpm()); });
  return pos;
}

// Where a hold piece sits once the scroll is turned over: without a song in
// play there is no speed or tempo to work it out from, and it stays put.
double ReverseModifier::songBpm() {
  static const runtime::Symbol kBpm("bpm");
  const runtime::Dynamic bpmValue = fieldOf(states::PlayState::SONG, kBpm);
  // Anything but a number becomes 0, which holdCorrection turns away.
  return bpmValue.isNumber() ? bpmValue.asFloat() : 0;
}

ReverseModifier::Hold ReverseModifier::holdAt(double bpm) { return {states::PlayState::instance.get(), bpm}; }

double ReverseModifier::holdCorrection(const objects::Note& note, double y, const Hold& hold) const {
  const states::PlayState* play = hold.play;
  const double bpm = hold.bpm;
  if (!play || !(bpm > 0 && std::isfinite(bpm))) return y;
  const double speed = note.multSpeed * play->songSpeed;
  // Milliseconds per beat: 100 beats a minute give 600. At that tempo and speed 1 the terms below
  // vanish except for the end piece, which moves by 23.625 - 19 = 4.625, and the half lane width.
  const double crochet = 60 / bpm * 1000;
  double shifted = y;
  if (endsWithEnd(note))
    shifted = crochet * 0.0025 * 10.5 * 1.5 * speed + (speed - 1) * 46 + y - (1 - crochet / 600) * 46 * speed - 19;
  return objects::Note::swagWidth * 0.5 - (speed - 1) * 60.5 + shifted + (bpm * 0.01 - 1) * 27.5 * (speed - 1);
}

void ReverseModifier::updateNote(double, objects::Note* note, ::math::Vector3* pos, int32_t player) {
  if (!note->isSustainNote) return;
  const runtime::Array* field = modMgr ? modMgr->receptorsOf(player) : nullptr;
  const auto* receptor = field && note->noteData >= 0
                             ? runtime::exactOrDynamicCast<objects::StrumNote>(field->get(note->noteData).asObject())
                             : nullptr;
  if (!receptor || !receptor->sustainReduce) return;
  const objects::Note* prev = note->get_prevNote();
  // A piece with mustPress is cut once it was hit, or once the piece before it was hit and it can
  // no longer be hit itself; the others are cut unless ignored.
  const bool clips = (!note->mustPress && !note->ignoreNote) ||
                     (note->mustPress && (note->wasGoodHit || (prev && prev->wasGoodHit && !note->canBeHit)));
  if (!clips) return;
  const double sy = note->scale->y;
  // A piece squashed flat has no height to clip.
  if (sy == 0) return;
  const double r = getReverseValue(note->noteData, player);
  const double ny = pos->y + note->offsetY;
  const double centre = receptor->y + receptor->get_height() * 0.5;
  const double oy = note->offset->y;
  const double fw = note->frameWidth, fh = note->frameHeight;
  auto clip = [&](double y, double height) {
    // An existing rect is reused, so a held piece does not take a new one each frame. It still
    // goes back through the setter, as flixel applies a clip on assignment.
    Ref<flixel::math::FlxRect> rect = note->clipRect ? note->clipRect : flixel::math::FlxRect::get();
    rect->set(0, y, fw, height);
    note->set_clipRect(rect);
  };
  // Dividing by the scale turns screen pixels into frame pixels. With the centre 20 below the
  // piece's top, scale 0.5 and a frame 100 high, the distance is 40: turned over, the rect starts
  // at 60 and is 40 high; upright, it starts at 40 and is 60 high. A piece that has not reached
  // the centre keeps the clip it had.
  if (r >= 0.5) {
    if (centre <= ny - oy * sy + note->get_height()) {
      const double height = (centre - ny) / sy;
      clip(fh - height, height);
    }
  } else if (ny + oy * sy <= centre) {
    const double y = (centre - ny) / sy;
    clip(y, fh - y);
  }
}

RUNTIME_REGISTER() {
  using R = ReverseModifier;
  const runtime::Dynamic none, no(false);
  runtime::ClassBuilder<R>("tempra.modchart.modifiers.ReverseModifier", "tempra.modchart.NoteModifier")
      .constructor<ModManager*, Modifier*>({none, none})
      .method("getReverseValue", &R::getReverseValue, {no})
      .method("getScrollReversePerc", &R::getScrollReversePerc);
}

void ReverseModifier::placeEach(const Batch& batch) {
  // The tempo, the gameplay state and the values are read once for the
  // batch, which no script can change while it runs. A tempo that is no
  // number, or below 0, is looked up note by note again, and corrects
  // nothing either way.
  const double bpm = songBpm();
  // Written as a negation so that NaN takes this path too.
  if (!(bpm >= 0)) {
    placeEachAs(*this, batch);
    return;
  }
  // A tempo of 0 gets this far, and holdCorrection then returns the position unchanged.
  const Hold hold = holdAt(bpm);
  Lanes scroll(this, batch.player);
  const double centered = valueOf(centered_, batch.player);
  forEachActive(batch, [&](Placing& p) {
    place(scroll.of(p.data), centered, p.visualDiff, *p.pos, p.note, [&] { return hold; });
  });
}
void ReverseModifier::updateEach(const Batch& batch) { updateEachAs(*this, batch); }

}  // namespace tempra::modchart::modifiers
