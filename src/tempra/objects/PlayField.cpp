/*
 * Keeps one player's receptors as group members, where the index is the lane, and a separate list
 * of plain pointers to the notes in play. construct only stores settings; generateReceptors builds
 * the receptors, and fadeIn then reveals them. Notes enter through addNote and leave through
 * remNote, and each listing is recorded on both the field and the note so that either side can
 * undo it. Changes of scale reach receptors and notes alike, while alpha reaches only the
 * receptors here. Queries for hittable notes all go through collect.
 */
#include "tempra/objects/PlayField.h"

#include <algorithm>

#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/tweens/FlxEase.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Numbers.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/StrumNote.h"

namespace tempra::objects {

using runtime::Dynamic;
using runtime::Ref;

PlayField::PlayField() = default;

PlayField::~PlayField() = default;

// Builds no receptors, so the group stays empty until generateReceptors is called.
void PlayField::construct(double x, double y, int32_t count, Character* character, bool player_,
                          bool autoPlay, std::optional<bool> controls, int32_t texturePlayer) {
  FlxTypedGroup::construct();
  baseX = x;
  baseY = y;
  keyCount = count;
  owner_ = character;
  isPlayer = player_;
  autoPlayed = autoPlay;
  // Left unset, the controls follow isPlayer; an explicit false keeps them off even on a player's
  // field.
  playerControls = controls.value_or(isPlayer);
  player = texturePlayer;
}

// Skips empty slots and members that are not receptors, since a group can hold either.
template <class F>
void PlayField::forEachReceptor(F&& fn) const {
  for (const Member& member : members)
    if (auto* receptor = dynamic_cast<StrumNote*>(member.get())) fn(*receptor);
}

// Relies on members being in lane order. A lane out of range, an empty slot or a member of another
// type gives null.
StrumNote* PlayField::receptor(int32_t lane) const {
  if (lane < 0 || size_t(lane) >= members.size()) return nullptr;
  return dynamic_cast<StrumNote*>(members[size_t(lane)].get());
}

// --------------------------------------------------------------- receptors

void PlayField::generateReceptors() {
  // Old receptors go first; otherwise the new ones would be appended behind them and lanes would
  // no longer match member indices.
  clearReceptors();
  for (int32_t i = 0; i < keyCount; ++i) {
    auto receptor = runtime::make<StrumNote>(player, baseX, baseY, i, this);
    // The hitbox is updated after resizing so that it matches the drawn size: a receptor 112 wide
    // at scale 0.5 becomes 56 wide.
    receptor->setGraphicSize(runtime::num::floatToInt(receptor->get_width() * scale));
    receptor->updateHitbox();
    receptor->downScroll = data::ClientPrefs::downScroll;
    receptor->alphaMult = alpha;
    add(receptor.get());
    receptor->postAddedToGroup();
    doReceptorOffset(receptor.get());
  }
}

void PlayField::clearReceptors() {
  while (!members.empty()) {
    // This copy keeps the receptor reachable after its slot is popped, so the group no longer
    // lists it while it is being torn down.
    Member last = members.back();
    members.pop_back();
    // Keeps length from exceeding the members left, for empty slots as well.
    length = std::min(length, int32_t(members.size()));
    if (!last) continue;
    onMemberRemove(last.get());
    last->kill();
    last->destroy();
  }
}

// Splits the lanes apart for offsetReceptors: lanes 0 and 1 move left, all others right, by three
// lane widths each. The shift is added to the current x, so a second call on the same receptor
// moves it again.
void PlayField::doReceptorOffset(StrumNote* receptor) {
  if (!receptor || !offsetReceptors) return;
  const double shift = scale * Note::swagWidth * 3;
  receptor->set_x(receptor->x + (receptor->noteData == 0 || receptor->noteData == 1 ? -shift : shift));
}

// Starts each receptor transparent and ten pixels from its place, then tweens it home in one
// second. With skip it only sets the final alpha.
void PlayField::fadeIn(bool skip) {
  for (size_t i = 0; i < members.size(); ++i) {
    auto* receptor = dynamic_cast<StrumNote*>(members[i].get());
    if (!receptor) continue;
    if (skip) {
      receptor->set_alpha(baseAlpha);
      continue;
    }
    // Must be read before the receptor is moved, because it is the tween's target.
    const double restY = receptor->y;
    receptor->set_alpha(0);
    receptor->set_y(restY + (receptor->downScroll ? 10 : -10));
    auto values = runtime::makeAnon({{runtime::Symbol("y"), Dynamic::rawFloat(restY)},
                                     {runtime::Symbol("alpha"), Dynamic::rawFloat(baseAlpha)}});
    // Delays are staggered by member index: lane 0 waits 0.5 seconds and lane 3 waits 0.5 + 0.6 =
    // 1.1.
    auto options = runtime::makeAnon(
        {{runtime::Symbol("ease"), Dynamic(runtime::bindStatic(&flixel::tweens::FlxEase::circOut))},
         {runtime::Symbol("startDelay"), Dynamic::rawFloat(0.5 + 0.2 * double(i))}});
    flixel::tweens::FlxTween::tween(Dynamic(receptor), Dynamic(values), 1, Dynamic(options));
  }
}

// ------------------------------------------------------------------- notes

bool PlayField::listed(const Note* note) const {
  return std::find(notes.begin(), notes.end(), note) != notes.end();
}

// Writes both records of one listing. Every entry in notes needs its partner in the note's
// listings_, so change them together here and in unlist.
void PlayField::list(Note* note) {
  notes.push_back(note);
  note->listings_.emplace_back(this);
}

// Removes the first matching entry and one matching listing, leaving the pair counts equal when a
// note was added more than once. A note that is not listed is left alone.
void PlayField::unlist(Note* note) {
  auto place = std::find(notes.begin(), notes.end(), note);
  if (place == notes.end()) return;
  notes.erase(place);
  auto& listings = note->listings_;
  auto mine =
      std::find_if(listings.begin(), listings.end(), [this](const auto& w) { return w.get() == this; });
  if (mine != listings.end()) listings.erase(mine);
}

// The note is sized to the field's scale on joining, and its field link is set only when it points
// elsewhere.
void PlayField::addNote(Note* note) {
  if (!note) return;
  list(note);
  note->fitTo(scale);
  if (note->get_playField() != this) note->set_playField(this);
}

// Undoes addNote: one listing goes and the base scale returns. The link is cleared directly on the
// note, without going through set_playField.
void PlayField::remNote(Note* note) {
  if (!note) return;
  unlist(note);
  note->resetToBaseScale();
  // Only the one place: a note added twice keeps its other one.
  if (note->get_playField() == this) note->playField_ = nullptr;
}

void PlayField::forEachNote(runtime::Function* callback) {
  if (!callback) return;
  // A callback may take notes off the field; walk a copy.
  const std::vector<Ref<Note>> walk(notes.begin(), notes.end());
  // The copy holds references, so a note dropped by an earlier callback can still be examined.
  // exists and alive are tested when its turn comes, so one killed during the walk is skipped.
  for (const Ref<Note>& note : walk)
    if (note->exists && note->alive) {
      const Dynamic arg(note);
      callback->call(runtime::Args(&arg, 1));
    }
}

// Shared by the three lane queries. The result holds references in list order and lists a note
// twice if it was added twice.
std::vector<Ref<Note>> PlayField::collect(int32_t lane, runtime::Function* filter, Kind kind) {
  std::vector<Ref<Note>> found;
  found.reserve(notes.size());
  for (Note* note : notes) {
    if (!note->alive || note->noteData != lane || note->wasGoodHit || note->tooLate || !note->canBeHit)
      continue;
    if (kind == Kind::Tap && note->isSustainNote) continue;
    if (kind == Kind::Hold && !note->isSustainNote) continue;
    found.emplace_back(note);
  }
  // The filter may be a script: it runs after the walk, so it cannot
  // change the list under it.
  if (filter)
    std::erase_if(found, [filter](const Ref<Note>& note) {
      const Dynamic arg(note);
      // A note stays only when the filter's answer counts as true.
      return !filter->call(runtime::Args(&arg, 1)).isTrue();
    });
  return found;
}

std::vector<Ref<Note>> PlayField::getNotes(int32_t lane, runtime::Function* filter) {
  return collect(lane, filter, Kind::Any);
}

std::vector<Ref<Note>> PlayField::getTapNotes(int32_t lane) { return collect(lane, nullptr, Kind::Tap); }

std::vector<Ref<Note>> PlayField::getHoldNotes(int32_t lane) { return collect(lane, nullptr, Kind::Hold); }

// Orders by strumTime, earlier first: 1000 against 1500 gives -1. A null note counts as time 0,
// and equal times give 0.
int32_t PlayField::sortByShit(Note* a, Note* b) const {
  const double ta = a ? a->strumTime : 0, tb = b ? b->strumTime : 0;
  return ta < tb ? -1 : (ta > tb ? 1 : 0);
}

// ----------------------------------------------------------------- setters

int32_t PlayField::set_keyCount(int32_t value) {
  // Before the receptors exist the new count is only stored; afterwards they are all rebuilt.
  keyCount = value;
  if (!members.empty()) generateReceptors();
  return value;
}

// Resizes everything from unscaled measures, so repeated calls do not compound.
double PlayField::set_scale(double value) {
  forEachReceptor([value](StrumNote& receptor) {
    flixel::animation::FlxAnimation* current =
        receptor.animation ? receptor.animation->get_curAnim() : nullptr;
    // The name is saved because "static" has to be played for measuring: frameWidth depends on the
    // animation shown. The earlier animation is restarted afterwards.
    const std::string playing = current ? current->name.value_or("") : std::string();
    receptor.playAnim("static", true);
    // A frame 160 wide gives 160 * 0.7 = 112 at scale 1, and 56 at scale 0.5.
    receptor.setGraphicSize(runtime::num::floatToInt(receptor.frameWidth * 0.7 * value));
    receptor.updateHitbox();
    receptor.playAnim(playing, true);
  });
  for (Note* note : notes) note->fitTo(value);
  return scale = value;
}

double PlayField::set_alpha(double value) {
  // Clamps to 0..1: 1.4 becomes 1 and -0.5 becomes 0. Not-a-number fails both comparisons and also
  // becomes 0.
  value = value > 1 ? 1 : (value >= 0 ? value : 0);
  // Sets the multiplier and not the receptor's own alpha, which fadeIn animates.
  forEachReceptor([value](StrumNote& receptor) { receptor.alphaMult = value; });
  return alpha = value;
}

// Losing control returns the receptors to "static" and clears their reset timer, so no key looks
// held. Regaining it leaves them as they are.
bool PlayField::set_inControl(bool value) {
  if (!value)
    forEachReceptor([](StrumNote& receptor) {
      receptor.playAnim("static");
      receptor.resetAnim = 0;
    });
  return inControl = value;
}

double PlayField::get_swagWidth() const { return Note::swagWidth * scale; }

Character* PlayField::get_owner() const { return owner_.get(); }

Character* PlayField::set_owner(Character* character) {
  owner_ = character;
  return character;
}

// The constructor defaults cover the last six arguments, so x and y must be given. The null
// default for the controls is what lets construct fall back on isPlayer.
RUNTIME_REGISTER() {
  using P = PlayField;
  const Dynamic no(false), none, zero(0);
  runtime::ClassBuilder<P>("tempra.objects.PlayField", "flixel.group.FlxTypedGroup")
      .constructor<double, double, int32_t, Character*, bool, bool, std::optional<bool>, int32_t>(
          {Dynamic(4), none, no, no, none, zero})
      .property("owner", &P::get_owner, &P::set_owner)
      .field("autoPlayed", &P::autoPlayed)
      .field("isPlayer", &P::isPlayer)
      .field("playerControls", &P::playerControls)
      .field("inControl", &P::inControl)
      .setter("inControl", &P::set_inControl)
      .field("notes", &P::notes)
      .field("keyCount", &P::keyCount)
      .setter("keyCount", &P::set_keyCount)
      .getter("swagWidth", &P::get_swagWidth)
      .field("baseX", &P::baseX)
      .field("baseY", &P::baseY)
      .field("baseAlpha", &P::baseAlpha)
      .field("offsetReceptors", &P::offsetReceptors)
      .field("player", &P::player)
      .field("scale", &P::scale)
      .setter("scale", &P::set_scale)
      .field("alpha", &P::alpha)
      .setter("alpha", &P::set_alpha)
      .field("noteHitCallback", &P::noteHitCallback)
      .field("noteMissCallback", &P::noteMissCallback)
      .method("generateReceptors", &P::generateReceptors)
      .method("clearReceptors", &P::clearReceptors)
      .method("doReceptorOffset", &P::doReceptorOffset)
      .method("fadeIn", &P::fadeIn, {no})
      .method("addNote", &P::addNote)
      .method("remNote", &P::remNote)
      .method("forEachNote", &P::forEachNote)
      .method("getNotes", &P::getNotes, {none})
      .method("getTapNotes", &P::getTapNotes)
      .method("getHoldNotes", &P::getHoldNotes)
      .method("sortByShit", &P::sortByShit)
      .method("set_keyCount", &P::set_keyCount)
      .method("set_scale", &P::set_scale)
      .method("set_alpha", &P::set_alpha)
      .method("set_inControl", &P::set_inControl)
      .method("get_swagWidth", &P::get_swagWidth);
}

}  // namespace tempra::objects
