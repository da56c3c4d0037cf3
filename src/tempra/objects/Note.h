#pragma once
// One scrolling note of a chart, or one piece of a held note. It carries
// the chart data, its judgement state, the links of its hold chain, its
// place in a play field, the values the modchart system and scripts read
// and write, and it loads its graphic, colours and type from the active
// note skin.
//
// A held note is a chain: the head (a tap note) and one piece per step,
// each built with the piece before it; building a piece turns that one
// into a stretched middle piece and makes itself the chain's end.
//
// Links do not own: the chain (`prevNote`, `nextNote`, `parent`), the
// owner and the play fields are weak, so a chain never keeps a note alive
// and a destroyed note leaves every field list it was put in.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "flixel/FlxSprite.h"
#include "runtime/Array.h"
#include "runtime/Map.h"
#include "tempra/objects/FittedFrame.h"

namespace math {
class Vector3;
}
namespace tempra::data {
class NoteSkinHelper;
}
namespace tempra::data::scripts {
class TempraIris;
class TempraScript;
}  // namespace tempra::data::scripts
namespace tempra::objects::shader {
class ColorSwap;
}

namespace tempra::objects {

class Character;
class PlayField;

class Note : public flixel::FlxSprite {
  RUNTIME_OBJECT(Note)
 public:
  using Text = std::optional<std::string>;

  Note();
  ~Note() override;
  // Raises "Mod by 0 Error." when no lanes are installed; no note is made.
  void construct(double strumTime, int32_t noteData, Note* prevNote = nullptr, bool isSustainNote = false,
                 bool inEditor = false, int32_t player = 0);

  void destroy() override;
  void update(double elapsed) override;
  // Unlike a plain sprite's, the rectangle is kept as given, not rounded.
  runtime::Ref<flixel::math::FlxRect> set_clipRect(runtime::Ref<flixel::math::FlxRect> rect) override;

  // The quantisation (one of `quants`) of a beat position.
  static int32_t getQuant(double beat);
  void addOffset(const std::string& name, double x = 0, double y = 0);
  // Stretches a middle hold piece vertically.
  void resizeByRatio(double ratio);

  // Graphic and animations of the texture, from the active skin.
  void reloadNote(const Text& prefix = {}, const Text& texture = {}, const Text& suffix = {});
  void loadNoteAnims();
  void loadPixelNoteAnims();
  void _loadNoteAnims();
  void _loadPixelNoteAnims();

  Note* get_prevNote() const { return prevNote_.get(); }
  Note* set_prevNote(Note* note);
  Note* get_nextNote() const { return nextNote_.get(); }
  Note* set_nextNote(Note* note);
  Note* get_parent() const { return parent_.get(); }
  Note* set_parent(Note* note);
  Character* get_owner() const;
  Character* set_owner(Character* character);
  // A note's frame reads many small objects of its own, each a separate
  // allocation: asked for together, their loads overlap instead of each
  // waiting for the one before. These are what placing the note reads, for
  // a walk over the notes to ask ahead: first the note's own fields, then,
  // once those have arrived, the objects they point to.
  void prefetchPlacementFields() const {
    prefetch({&lane, &strumTime, &offsetX, &scale, &offset, &origin, &vec3Cache, &frameWidth});
  }
  void prefetchPlacementObjects() const {
    prefetch({scale.ptr(), offset.ptr(), origin.ptr(), vec3Cache.get()});
  }
  PlayField* get_playField() const;
  PlayField* set_playField(PlayField* field);
  PlayField* get_desiredPlayfield() const;
  PlayField* set_desiredPlayfield(PlayField* field);
  double get_daWidth() const;
  double set_multSpeed(double value);
  Text set_texture(const Text& value);
  Text set_noteType(const Text& value);

  int32_t row = 0;
  int32_t lane = 0;
  runtime::Ref<data::scripts::TempraScript> noteScript;
  runtime::Ref<::math::Vector3> vec3Cache;
  flixel::math::FlxPoint defScale;
  double mAngle = 0;
  double bAngle = 0;
  double visualTime = 0;
  double typeOffsetX = 0;
  double typeOffsetY = 0;
  // The hitbox of the note's last fit to its frame, for the placement to
  // tell whether fitting it again would change anything; kept beside the
  // other values the placement reads.
  std::optional<FittedFrame> fittedFrame;
  double noteDiff = 1000;
  int32_t quant = 4;
  double z = 0;
  bool garbage = false;
  double alphaMod = 1;
  double alphaMod2 = 1;
  runtime::Ref<runtime::StringMap> extraData;
  double hitbox = 0;
  bool isQuant = false;
  bool canQuant = true;

 private:
  // Where placing with modifiers last found the colour swap, the way to its
  // flash's shader value and the name of a hold piece's animation, beside
  // the chart data every placing reads first (see `prefetchPlacing`).
  std::array<const void*, 6> placingPath_{};

 public:
  double strumTime = 0;
  bool mustPress = false;
  int32_t noteData = 0;
  bool canBeHit = false;
  bool tooLate = false;
  bool wasGoodHit = false;
  bool ignoreNote = false;
  bool hitByOpponent = false;
  bool noteWasHit = false;
  bool spawned = false;
  // The hold pieces of a head note, in order.
  std::vector<runtime::Ref<Note>> tail;
  double sustainLength = 0;
  bool isSustainNote = false;
  // What a note's update and the held-lane walk read besides the chart
  // data, kept beside it: each line of a note a frame touches is one more
  // to wait for.
  bool inEditor = false;
  bool doAutoSustain = false;
  double earlyHitMult = 0.5;
  runtime::Ref<shader::ColorSwap> colorSwap;

 private:
  runtime::WeakRef<PlayField> playField_;
  // Where the last alpha write went through: each one a separate object, so
  // the next update asks for them all at once instead of one after another.
  // Only ever prefetched, so a stale address costs nothing.
  std::array<const void*, 4> alphaPath_{};

 public:
  Text noteType;
  bool alreadyShifted = false;
  std::string eventName;
  int32_t eventLength = 0;
  std::string eventVal1;
  std::string eventVal2;
  bool skipScale = false;
  bool gfNote = false;
  double baseScaleX = 1;
  double baseScaleY = 1;
  bool noteSplashDisabled = false;
  Text noteSplashTexture;
  double noteSplashHue = 0;
  double noteSplashSat = 0;
  double noteSplashBrt = 0;
  double offsetX = 0;
  double offsetY = 0;
  double offsetAngle = 0;
  double multAlpha = 1;
  double multSpeed = 1;
  bool copyX = true;
  bool copyY = true;
  bool copyAngle = true;
  bool copyAlpha = true;
  double hitHealth = 0.023;
  double missHealth = 0.0475;
  std::string rating = "unknown";
  double ratingMod = 0;
  bool ratingDisabled = false;
  Text texture;
  bool noAnimation = false;
  bool noMissAnimation = false;
  bool hitCausesMiss = false;
  bool canMiss = false;
  double distance = 2000;
  bool hitsoundDisabled = false;
  int32_t player = 0;
  // Animation name to [x, y].
  runtime::Ref<runtime::StringMap> animOffsets;
  double lastNoteOffsetXForPixelAutoAdjusting = 0;
  double lastNoteScaleToo = 1;
  double originalHeightForCalcs = 6;

  static int32_t keys;
  static runtime::Ref<data::NoteSkinHelper> handler;
  static double swagWidth;
  static runtime::Ref<runtime::Array> quants;
  static runtime::Ref<runtime::Array> defaultNotes;

  // What placing the note with modifiers reads a few objects away from it,
  // where the last placing found it: asked for as placing starts, noted
  // once the note's look is set.
  void prefetchPlacing() const {
    for (const void* step : placingPath_) __builtin_prefetch(step);
  }
  void notePlacingPath();
  // The same only when the colour swap is another: what lies beyond it
  // hardly ever moves, and a stale address costs only its prefetch.
  void keepPlacingPath() {
    if (placingPath_[0] != colorSwap.get()) notePlacingPath();
  }
  // Only the ends of the path, beside the chart data: the flash's value and
  // a hold piece's animation name, the two a batch waits for.
  void prefetchPlacingEnds() const {
    __builtin_prefetch(placingPath_[4]);
    __builtin_prefetch(placingPath_[5]);
  }
  // What a placing reads of the note first: whether it is active and its lane.
  void prefetchLane() const {
    __builtin_prefetch(&active);
    __builtin_prefetch(&lane);
  }

 private:
  friend class PlayField;

  static void prefetch(std::initializer_list<const void*> parts) {
    for (const void* part : parts) __builtin_prefetch(part);
  }
  // The installed skin; raises an error when none is.
  data::NoteSkinHelper& skin() const;
  // The note-type script when it is an HScript host.
  data::scripts::TempraIris* hscript() const;
  // The same for what `update` reads, asked for as it starts.
  void prefetchUpdate() const;
  void applyOffset(const std::string& anim);
  void buildHoldPiece(std::string& startAnim);
  void loadPixelGraphic(const std::string& key);
  void applyColours();
  void applyType(const std::string& type);
  // Scale for the field's size, a hold piece keeping its vertical stretch.
  void fitTo(double fieldScale);
  void resetToBaseScale();
  // Takes this note out of every field list it is in, each place of it.
  void unlistEverywhere();

  runtime::WeakRef<Note> prevNote_;
  runtime::WeakRef<Note> nextNote_;
  runtime::WeakRef<Note> parent_;
  runtime::WeakRef<Character> owner_;
  runtime::WeakRef<PlayField> desiredPlayfield_;
  // One entry per place this note holds in a field's `notes` list.
  std::vector<runtime::WeakRef<PlayField>> listings_;
};

}  // namespace tempra::objects
