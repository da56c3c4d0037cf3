/*
 * Builds the notes of a song and keeps them current each frame. `construct` takes timing and lane,
 * dresses the note from the installed skin, links it to its predecessor and, for a hold piece,
 * also stretches that predecessor. The base scale it ends with is what `fitTo` and
 * `resetToBaseScale` work from when the note joins or leaves a play field. `update` runs the
 * note's script and then derives opacity and hit state from the song position. A note has to leave
 * its field's list before it goes away, which `destroy` and the destructor see to.
 */
#include "tempra/objects/Note.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxFramesCollection.h"
#include "flixel/math/FlxRect.h"
#include "math/Vector3.h"
#include "runtime/Bind.h"
#include "runtime/ExactCast.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/data/scripts/TempraIris.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/shader/ColorSwap.h"
#include "tempra/states/PlayState.h"

namespace tempra::objects {

using data::ClientPrefs;
using data::Conductor;
using data::NoteSkinHelper;
using flixel::math::FlxPoint;
using runtime::Dynamic;
using runtime::Ref;
using states::PlayState;

namespace {

Ref<runtime::Array> ints(std::initializer_list<int32_t> values) {
  auto list = runtime::makeArray();
  for (int32_t v : values) list->items.emplace_back(v);
  return list;
}

}  // namespace

// Shared by all notes: lane positions wrap at this number, and `resizeByRatio` compares a note's
// data with it.
int32_t Note::keys = 4;
Ref<NoteSkinHelper> Note::handler;
double Note::swagWidth = 112;
// Ordered from coarse to fine, because `getQuant` returns the first entry that fits.
Ref<runtime::Array> Note::quants = ints({4, 8, 12, 16, 20, 24, 32, 48, 64, 96, 192});
Ref<runtime::Array> Note::defaultNotes =
    runtime::makeArray({Dynamic("No Animation"), Dynamic("GF Sing"), Dynamic("")});

Note::Note() = default;

// Covers a note that dies without `destroy`, so no field's list is left with an entry for it.
Note::~Note() { unlistEverywhere(); }

// Throws when no skin is set. `construct` calls this whatever the lane, so a skin must be
// installed before any note is made.
NoteSkinHelper& Note::skin() const {
  if (!handler) throw runtime::Error("No note skin is installed");
  return *handler;
}

// Gives null for a script of another class or with a different `scriptType`, so callers can test
// the result alone.
data::scripts::TempraIris* Note::hscript() const {
  auto* iris = runtime::exactOrDynamicCast<data::scripts::TempraIris>(noteScript.get());
  return iris && iris->scriptType == "hscript" ? iris : nullptr;
}

void Note::construct(double time, int32_t data, Note* prev, bool sustain, bool editor,
                     int32_t texturePlayer) {
  FlxSprite::construct(0, 0);
  vec3Cache = runtime::make<::math::Vector3>();
  defScale = FlxPoint::get(0, 0);
  extraData = runtime::make<runtime::StringMap>();
  animOffsets = runtime::make<runtime::StringMap>();
  hitbox = Conductor::safeZoneOffset;

  // A first note becomes its own predecessor, so the rest of construction can use `get_prevNote`
  // without a null check.
  prevNote_ = prev ? prev : this;
  player = texturePlayer;
  isSustainNote = sustain;

  const bool quantStyle = ClientPrefs::noteSkin == "Quants" || ClientPrefs::noteSkin == "QuantStep";
  // A hold piece takes the quant of the note before it, which passes the head's value down the
  // whole chain; only a tap note computes one from its time.
  if (quantStyle && canQuant)
    quant = isSustainNote ? get_prevNote()->quant : getQuant(Conductor::getBeatInMeasure(time));

  inEditor = editor;
  set_x(x + 50 + (ClientPrefs::middleScroll ? PlayState::STRUM_X_MIDDLESCROLL : PlayState::STRUM_X));
  // Starts the note far above its normal position until something places it.
  set_y(y - 2000);

  strumTime = time;
  if (!inEditor) {
    // The user's offset is added before `visualTime` is derived, so both times include it. In the
    // editor `strumTime` stays as given and `visualTime` is not set here.
    strumTime += ClientPrefs::noteOffset;
    // Without a song there is no scroll-velocity track: the base rate.
    PlayState* song = PlayState::instance.get();
    visualTime = song ? song->getNoteInitialTime(strumTime) : strumTime * 0.45;
  }

  noteData = data;
  NoteSkinHelper& active = skin();
  // The offsets have to be registered before the `applyOffset` calls below, which look them up by
  // animation name. Negative data has no lane and skips this.
  if (noteData >= 0)
    if (runtime::Array* entries = active.lane("noteAnimations", noteData))
      for (const Dynamic& e : entries->items) {
        NoteSkinHelper::Entry entry = NoteSkinHelper::entry(e);
        addOffset(entry.anim, entry.offsetX, entry.offsetY);
      }

  std::string startAnim;
  if (noteData >= 0) {
    set_texture(std::string());
    colorSwap = runtime::make<shader::ColorSwap>();
    shader = colorSwap->shader;
    // The lane wraps at `keys`: with 4 keys and a width of 112, data 5 lands in lane 1 and moves
    // 112 to the right.
    set_x(x + swagWidth * runtime::num::mod(noteData, keys));
    if (!isSustainNote) {
      startAnim = active.laneColor(noteData) + "Scroll";
      animation->play(startAnim);
      applyOffset(startAnim);
    }
  }

  // Done before `buildHoldPiece`, which changes the predecessor itself.
  get_prevNote()->set_nextNote(this);
  if (!isSustainNote)
    earlyHitMult = 1;
  else
    buildHoldPiece(startAnim);

  set_x(x + offsetX);
  // Taken after a hold piece has been built, so any zoom applied there is part of the base. The
  // next hold piece overwrites these values when it stretches this one.
  baseScaleX = scale->x;
  baseScaleY = scale->y;
  // A tap note gets its start offset a second time here, as it always has.
  applyOffset(startAnim);
}

// Adds to the current offset instead of replacing it, so each call moves the note further. A name
// without an entry changes nothing.
void Note::applyOffset(const std::string& anim) {
  const Dynamic entry = animOffsets->get(Dynamic(anim));
  if (runtime::Array* xy = entry.asArray())
    offset->set(offset->x + xy->get(0).asFloat(), offset->y + xy->get(1).asFloat());
}

// Dresses this note as the end of a hold and turns the piece before it into a stretched middle.
// `startAnim` goes back to `construct`, which uses it to look up the final offset.
void Note::buildHoldPiece(std::string& startAnim) {
  NoteSkinHelper& active = skin();
  const bool pixel = active.flag("isPixel");
  const std::string color = noteData >= 0 ? active.laneColor(noteData) : std::string();
  set_alpha(0.6);
  multAlpha = 0.6;
  hitsoundDisabled = true;
  // Together with the subtraction after the animation change, this centres the narrower end piece
  // on the width the note had before. From 110 down to 50 the sum is 55 - 25 = 30. The hitbox must
  // be updated in between, or both halves would be the same.
  offsetX += get_width() / 2;
  copyAngle = false;

  startAnim = color + "holdend";
  animation->play(startAnim);
  updateHitbox();
  offsetX -= get_width() / 2;
  if (pixel) offsetX += 30;

  Note* prev = get_prevNote();
  // Each piece starts out as an end; when another follows, the later one changes it to "hold". The
  // head of the chain is not a hold piece and stays as it is.
  if (prev->isSustainNote) {
    startAnim = color + "hold";
    prev->animation->play(startAnim);
    // A longer step or a faster song puts the pieces further apart, so the piece grows with both.
    // With a `stepCrotchet` of 150 the factor is 1.575, and at song speed 2 it becomes 3.15.
    // Without a song the speed is left out.
    prev->scale->y *= Conductor::stepCrotchet / 100 * 1.05;
    if (PlayState* song = PlayState::instance.get()) prev->scale->y *= song->songSpeed;
    if (pixel) {
      prev->scale->y *= 1.19;
      // Uses this end piece's height before the pixel zoom below is applied, so moving that step
      // up would change the length of the middle piece.
      prev->scale->y *= 6 / get_height();
    }
    prev->updateHitbox();
    // The stretched scale becomes the predecessor's new base; otherwise `fitTo` would bring back
    // the unstretched length.
    prev->baseScaleX = prev->scale->x;
    prev->baseScaleY = prev->scale->y;
  }
  if (pixel) {
    scale->y *= PlayState::daPixelZoom;
    updateHitbox();
  }
}

int32_t Note::getQuant(double beat) {
  // Rounding to a whole row absorbs small errors in the beat, which would otherwise make the exact
  // remainder test below fail.
  const double row = runtime::num::roundToInt(beat * Conductor::ROWS_PER_BEAT);
  Dynamic last;
  if (quants)
    for (const Dynamic& q : quants->items) {
      last = q;
      // If a beat had 48 rows and a measure 192, beat 0.5 would be row 24: the entry 4 spans 48
      // rows and does not divide it, 8 spans 24 and does, so the result is 8. When nothing fits,
      // the last entry of the list is returned.
      if (std::fmod(row, double(Conductor::ROWS_PER_MEASURE) / q.asFloat()) == 0) return q.asInt();
    }
  return last.asInt();
}

void Note::addOffset(const std::string& name, double x, double y) {
  animOffsets->set(Dynamic(name), Dynamic(runtime::makeArray({Dynamic(x), Dynamic(y)})));
}

// Multiplies the length of a hold piece and moves its base scale along, so a later fit to a field
// keeps the new length. Tap notes are left alone.
void Note::resizeByRatio(double ratio) {
  if (!isSustainNote) return;
  flixel::animation::FlxAnimation* current = animation ? animation->get_curAnim() : nullptr;
  // Asked of every hold piece every frame: the name is read where it is.
  const std::string* name = current && current->name ? &*current->name : nullptr;
  // Pieces whose animation name ends in "end" keep their length, since only the middle pieces have
  // to fill the gap between notes.
  if (name && name->size() >= 3 && name->compare(name->size() - 3, 3, "end") == 0) return;
  if (noteData == keys) return;
  // With a ratio of 2 a scale of 3 becomes 6 when the data is below `keys`, and 3 * 1.25 = 3.75
  // when it is above.
  scale->y *= noteData < keys ? ratio : ratio / 1.6;
  baseScaleY = scale->y;
  updateHitbox();
}

// A hold piece is stretched by new / old. A speed of 0 (or not a number) on
// either side has no usable ratio: the piece keeps its length through a
// freeze and its release instead of collapsing to 0 and then to NaN.
double Note::set_multSpeed(double value) {
  // Measured against the old speed, so it must be computed before the assignment below: going from
  // 1 to 2 doubles a middle piece, and going back to 1 halves it.
  const double ratio = value / multSpeed;
  if (ratio != 0 && std::isfinite(ratio)) resizeByRatio(ratio);
  return multSpeed = value;
}

// ------------------------------------------------------------------ update

void Note::prefetchUpdate() const {
  prefetch({last.ptr(), velocity.ptr(), acceleration.ptr(), drag.ptr(), maxVelocity.ptr(), animation.get(),
            colorSwap.get()});
}

void Note::notePlacingPath() {
  // Cleared first, so pointers from an earlier colour swap or animation do not remain. Slot 0
  // holds the colour swap, 1 to 4 its flash path and 5 the animation name; slots that do not apply
  // stay null.
  placingPath_ = {};
  if (colorSwap) {
    placingPath_[0] = colorSwap.get();
    // One by one: copied whole, the path built a word at a time would be
    // read back before its words have reached memory.
    const std::array<const void*, 4> flash = colorSwap->flashPath();
    for (size_t i = 0; i < flash.size(); ++i) placingPath_[1 + i] = flash[i];
  }
  // Only a hold piece's placing reads its animation.
  if (flixel::animation::FlxAnimationController* controller = isSustainNote ? animation.get() : nullptr)
    if (const flixel::animation::FlxAnimation* current = controller->get_curAnim()) placingPath_[5] = &current->name;
}

void Note::update(double elapsed) {
  // Only a hint to bring memory closer; it changes no state.
  prefetchUpdate();
  FlxSprite::update(elapsed);
  // The script runs before the field, opacity and hit state are worked out, so what it changes on
  // the note counts in the same frame.
  if (!inEditor && noteScript)
    if (auto* iris = hscript())
      iris->executeFunc("update", runtime::makeArray({Dynamic(this), Dynamic(elapsed)}).get(), Dynamic(this));

  PlayField* field = get_playField();
  if (colorSwap) {
    // These addresses were saved on the previous update. A prefetch of an outdated address does
    // not fault, so they need no check; they are renewed after the opacity is set.
    for (const void* step : alphaPath_) __builtin_prefetch(step);
    // The factors multiply: 0.5, 1 and a field alpha of 0.8 give 0.4. A note without a field uses
    // 1 for the last.
    colorSwap->set_daAlpha(alphaMod * alphaMod2 * (field ? field->baseAlpha : 1));
    alphaPath_ = colorSwap->alphaPath();
  }

  // Positive while the note is still ahead of the song and negative once it has passed.
  noteDiff = strumTime - Conductor::songPosition;
  // The window is the same on both sides of the note: a multiplier of 0.5 and a hitbox of 160
  // allow a difference of up to 80.
  canBeHit = std::abs(noteDiff) <= earlyHitMult * hitbox;
  // Must come before the lateness test, so that a note the opponent has hit is not marked late.
  if (hitByOpponent) wasGoodHit = true;
  // Uses the general safe zone and not the note's own `hitbox`. With a zone of 160, a note at 1000
  // becomes late once the song is past 1160. The flag is not cleared here, so it lasts.
  if (strumTime < Conductor::songPosition - Conductor::safeZoneOffset && !wasGoodHit) tooLate = true;
  // Only ever lowers the opacity; a note already fainter than 0.3 keeps its value.
  if (tooLate && !inEditor && alpha > 0.3) set_alpha(0.3);
}

Ref<flixel::math::FlxRect> Note::set_clipRect(Ref<flixel::math::FlxRect> rect) {
  clipRect = rect;
  // Sets the current frame again so that the new rectangle takes effect on it. Without an
  // animation controller the first frame is used, and an index outside the list gives no frame.
  if (frames) {
    const int32_t index = animation ? animation->frameIndex : 0;
    const bool inRange = index >= 0 && size_t(index) < frames->frames.size();
    set_frame(inRange ? frames->frames[size_t(index)].get() : nullptr);
  }
  return rect;
}

// ------------------------------------------------------------ chain links

Note* Note::set_prevNote(Note* note) {
  prevNote_ = note;
  return note;
}

// The link setters change this note alone; whoever links two notes has to set the other side too,
// as `construct` does.
Note* Note::set_nextNote(Note* note) {
  nextNote_ = note;
  return note;
}

Note* Note::set_parent(Note* note) {
  parent_ = note;
  return note;
}

Character* Note::get_owner() const { return owner_.get(); }

Character* Note::set_owner(Character* character) {
  owner_ = character;
  return character;
}

PlayField* Note::get_desiredPlayfield() const { return desiredPlayfield_.get(); }

PlayField* Note::set_desiredPlayfield(PlayField* field) {
  desiredPlayfield_ = field;
  return field;
}

// A note on a field takes the field's lane width, any other the shared one.
double Note::get_daWidth() const {
  PlayField* field = get_playField();
  return field ? field->get_swagWidth() : swagWidth;
}

// ------------------------------------------------------- play-field lists

PlayField* Note::get_playField() const { return playField_.get(); }

void Note::fitTo(double fieldScale) {
  if (!scale || !defScale) return;
  // Starts from the base scale, not the current one, so repeated fits do not add up. At field
  // scale 0.5 a base of 0.7 by 0.7 becomes 0.35 by 0.35, while a hold piece keeps its full base
  // height because that height is its length.
  scale->set(fieldScale * baseScaleX, isSustainNote ? baseScaleY : fieldScale * baseScaleY);
  // `defScale` follows each fit, so it holds the scale the note has on its current field.
  defScale->copyFrom(scale);
  updateHitbox();
}

void Note::resetToBaseScale() {
  if (!scale || !defScale) return;
  scale->set(baseScaleX, baseScaleY);
  defScale->copyFrom(scale);
  updateHitbox();
}

// Moves the note from one field to another. The old field is left and the base scale restored
// before the new field fits the note. Null just takes it off its field.
PlayField* Note::set_playField(PlayField* field) {
  PlayField* current = get_playField();
  if (field == current) return field;
  if (current && current->listed(this)) {
    current->unlist(this);
    resetToBaseScale();
    playField_ = nullptr;
  }
  // A field that already lists the note does not list or scale it again; only the reference below
  // changes.
  if (field && !field->listed(this)) {
    field->list(this);
    fitTo(field->scale);
  }
  playField_ = field;
  return field;
}

void Note::unlistEverywhere() {
  std::vector<runtime::WeakRef<PlayField>> fields;
  // The list is emptied before the walk, so a second call, such as the destructor's after
  // `destroy`, finds nothing to do. Fields that no longer exist give null and are skipped.
  fields.swap(listings_);
  for (const auto& weak : fields)
    if (PlayField* field = weak.get()) std::erase(field->notes, this);
}

void Note::destroy() {
  // Has to come first, because restoring the base scale needs `scale` and `defScale`, which are
  // released further down.
  if (PlayField* field = get_playField()) {
    field->unlist(this);
    resetToBaseScale();
    playField_ = nullptr;
  }
  unlistEverywhere();
  prevNote_ = nullptr;
  vec3Cache = nullptr;
  // The point goes back to its pool and the pointer is cleared, so a repeated `destroy` cannot
  // return it twice.
  if (defScale) defScale->put();
  defScale = nullptr;
  FlxSprite::destroy();
}

RUNTIME_REGISTER() {
  using N = Note;
  // Defaults for the last four constructor arguments: no predecessor, not a hold piece, not in the
  // editor, texture player 0. Time and data have to be given. `multSpeed`, `texture` and
  // `noteType` register a setter beside the field, so that writing them by name also does the work
  // their setters do, such as resizing a hold piece.
  const Dynamic no(false), none, zero(0);
  runtime::ClassBuilder<N>("tempra.objects.Note", "flixel.FlxSprite")
      .constructor<double, int32_t, Note*, bool, bool, int32_t>({none, no, no, zero})
      .staticField("keys", &N::keys)
      .staticField("handler", &N::handler)
      .staticField("swagWidth", &N::swagWidth)
      .staticField("quants", &N::quants)
      .staticField("defaultNotes", &N::defaultNotes)
      .staticMethod("getQuant", &N::getQuant)
      .field("row", &N::row)
      .field("lane", &N::lane)
      .field("noteScript", &N::noteScript)
      .field("vec3Cache", &N::vec3Cache)
      .field("defScale", &N::defScale)
      .field("mAngle", &N::mAngle)
      .field("bAngle", &N::bAngle)
      .field("visualTime", &N::visualTime)
      .field("typeOffsetX", &N::typeOffsetX)
      .field("typeOffsetY", &N::typeOffsetY)
      .field("noteDiff", &N::noteDiff)
      .field("quant", &N::quant)
      .field("z", &N::z)
      .field("garbage", &N::garbage)
      .field("alphaMod", &N::alphaMod)
      .field("alphaMod2", &N::alphaMod2)
      .field("extraData", &N::extraData)
      .field("hitbox", &N::hitbox)
      .field("isQuant", &N::isQuant)
      .field("canQuant", &N::canQuant)
      .field("strumTime", &N::strumTime)
      .field("mustPress", &N::mustPress)
      .field("noteData", &N::noteData)
      .field("canBeHit", &N::canBeHit)
      .field("tooLate", &N::tooLate)
      .field("wasGoodHit", &N::wasGoodHit)
      .field("ignoreNote", &N::ignoreNote)
      .field("hitByOpponent", &N::hitByOpponent)
      .field("noteWasHit", &N::noteWasHit)
      .property("prevNote", &N::get_prevNote, &N::set_prevNote)
      .property("nextNote", &N::get_nextNote, &N::set_nextNote)
      .field("spawned", &N::spawned)
      .field("tail", &N::tail)
      .property("parent", &N::get_parent, &N::set_parent)
      .field("sustainLength", &N::sustainLength)
      .field("isSustainNote", &N::isSustainNote)
      .field("noteType", &N::noteType)
      .setter("noteType", &N::set_noteType)
      .field("alreadyShifted", &N::alreadyShifted)
      .field("eventName", &N::eventName)
      .field("eventLength", &N::eventLength)
      .field("eventVal1", &N::eventVal1)
      .field("eventVal2", &N::eventVal2)
      .field("colorSwap", &N::colorSwap)
      .field("inEditor", &N::inEditor)
      .field("skipScale", &N::skipScale)
      .field("gfNote", &N::gfNote)
      .field("baseScaleX", &N::baseScaleX)
      .field("baseScaleY", &N::baseScaleY)
      .field("earlyHitMult", &N::earlyHitMult)
      .getter("daWidth", &N::get_daWidth)
      .field("noteSplashDisabled", &N::noteSplashDisabled)
      .field("noteSplashTexture", &N::noteSplashTexture)
      .field("noteSplashHue", &N::noteSplashHue)
      .field("noteSplashSat", &N::noteSplashSat)
      .field("noteSplashBrt", &N::noteSplashBrt)
      .field("offsetX", &N::offsetX)
      .field("offsetY", &N::offsetY)
      .field("offsetAngle", &N::offsetAngle)
      .field("multAlpha", &N::multAlpha)
      .field("multSpeed", &N::multSpeed)
      .setter("multSpeed", &N::set_multSpeed)
      .field("copyX", &N::copyX)
      .field("copyY", &N::copyY)
      .field("copyAngle", &N::copyAngle)
      .field("copyAlpha", &N::copyAlpha)
      .field("doAutoSustain", &N::doAutoSustain)
      .field("hitHealth", &N::hitHealth)
      .field("missHealth", &N::missHealth)
      .field("rating", &N::rating)
      .field("ratingMod", &N::ratingMod)
      .field("ratingDisabled", &N::ratingDisabled)
      .field("texture", &N::texture)
      .setter("texture", &N::set_texture)
      .field("noAnimation", &N::noAnimation)
      .field("noMissAnimation", &N::noMissAnimation)
      .field("hitCausesMiss", &N::hitCausesMiss)
      .field("canMiss", &N::canMiss)
      .field("distance", &N::distance)
      .field("hitsoundDisabled", &N::hitsoundDisabled)
      .field("player", &N::player)
      .property("owner", &N::get_owner, &N::set_owner)
      .property("playField", &N::get_playField, &N::set_playField)
      .property("desiredPlayfield", &N::get_desiredPlayfield, &N::set_desiredPlayfield)
      .field("animOffsets", &N::animOffsets)
      .field("lastNoteOffsetXForPixelAutoAdjusting", &N::lastNoteOffsetXForPixelAutoAdjusting)
      .field("lastNoteScaleToo", &N::lastNoteScaleToo)
      .field("originalHeightForCalcs", &N::originalHeightForCalcs)
      .method("addOffset", &N::addOffset, {zero, zero})
      .method("resizeByRatio", &N::resizeByRatio)
      .method("reloadNote", &N::reloadNote, {none, none, none})
      .method("loadNoteAnims", &N::loadNoteAnims)
      .method("loadPixelNoteAnims", &N::loadPixelNoteAnims)
      .method("_loadNoteAnims", &N::_loadNoteAnims)
      .method("_loadPixelNoteAnims", &N::_loadPixelNoteAnims)
      .method("set_multSpeed", &N::set_multSpeed)
      .method("set_playField", &N::set_playField)
      .method("get_daWidth", &N::get_daWidth)
      .method("set_texture", &N::set_texture)
      .method("set_noteType", &N::set_noteType);
}

}  // namespace tempra::objects
