/*
 * Turns an accuracy into a letter, plays the atlas animation of that name and shifts the drawing
 * by the letter's entry in a shared offset table. Independently of that, each update copies
 * position, scroll factor and alpha from a tracked sprite while one exists.
 */
#include "tempra/objects/RankIcon.h"

#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Map.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"

namespace tempra::objects {

using runtime::Dynamic;
using runtime::Ref;

namespace {

// These letters serve as animation names, atlas prefixes and offset keys, and their order must
// match the rows in defaultOffsets.
const char* const kGrades[] = {"S", "A", "B", "C", "D", "F"};

// Pairs row i with grade i: row 2, [-50, -10], belongs to "B".
Ref<runtime::StringMap> defaultOffsets() {
  auto map = runtime::make<runtime::StringMap>();
  const double values[][2] = {{0, 0}, {-25, -10}, {-50, -10}, {-50, -15}, {-55, -8}, {-50, -15}};
  for (int i = 0; i < 6; ++i) {
    auto pair = runtime::makeArray();
    pair->items = {Dynamic(values[i][0]), Dynamic(values[i][1])};
    map->set(Dynamic(std::string(kGrades[i])), Dynamic(pair));
  }
  return map;
}

// Tests from the top down with inclusive lower bounds, so 90 is an "A" and 89.99 a "B".
const char* gradeOf(double accuracy) {
  if (accuracy >= 98) return "S";
  if (accuracy >= 90) return "A";
  if (accuracy >= 80) return "B";
  if (accuracy >= 70) return "C";
  if (accuracy >= 60) return "D";
  return "F";  // also below 0 and not a number
}

}  // namespace

Ref<runtime::StringMap> RankIcon::offsets = defaultOffsets();

void RankIcon::construct(double x, double y, flixel::FlxSprite* tracker) {
  rank = "S";
  FlxSprite::construct(x, y);
  // With a tracker, x and y act as the distance kept from it and no longer as a place on screen.
  xAdd = x;
  yAdd = y;
  sprTracker = tracker;
  set_frames(Paths::getSparrowAtlas("menu/common/ranks"));
  for (const char* grade : kGrades) animation->addByPrefix(grade, grade, 24);
  set_antialiasing(data::ClientPrefs::globalAntialiasing);
}

void RankIcon::setRank(double accuracy) {
  set_visible(accuracy != 0);
  if (accuracy == 0) return;
  rank = gradeOf(accuracy);
  animation->play(rank);
  // A missing table, or a grade without a pair in it, draws with no offset.
  Dynamic entry = offsets ? offsets->get(Dynamic(rank)) : Dynamic();
  runtime::Array* pair = entry.asArray();
  offset->set(pair ? pair->get(0).asFloat() : 0, pair ? pair->get(1).asFloat() : 0);
}

flixel::FlxSprite* RankIcon::set_sprTracker(flixel::FlxSprite* value) {
  sprTracker = value;
  return value;
}

void RankIcon::update(double elapsed) {
  FlxSprite::update(elapsed);
  // Locked for the whole step, so the tracked sprite cannot go away between the reads below.
  Ref<flixel::FlxSprite> tracked = sprTracker.lock();
  if (!tracked) return;
  setPosition(tracked->x + xAdd, tracked->y + yAdd);
  if (tracked->scrollFactor) scrollFactor->set(tracked->scrollFactor->x, tracked->scrollFactor->y);
  set_alpha(tracked->alpha);
}

RUNTIME_REGISTER() {
  using R = RankIcon;
  runtime::ClassBuilder<R>("tempra.objects.RankIcon", "flixel.FlxSprite")
      .constructor<double, double, flixel::FlxSprite*>({Dynamic(0), Dynamic(0), Dynamic()})
      .staticField("offsets", &R::offsets)
      .field("rank", &R::rank)
      .property("sprTracker", &R::get_sprTracker, &R::set_sprTracker)
      .field("xAdd", &R::xAdd)
      .field("yAdd", &R::yAdd)
      .method("setRank", &R::setRank)
      .method("update", &R::update);
}

}  // namespace tempra::objects
