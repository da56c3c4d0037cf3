/*
 * Checks how a play field builds, places, fades, rescales and releases its receptors, and how it
 * lists the notes of a lane. A helper sets scale and offset before generating the receptors, and
 * others read positions and tweens back. Several tests write through
 * runtime::Reflect::setProperty, the route a script takes, and expect the change to reach
 * receptors and notes. Fades run on a tween manager that belongs to the test and is stepped by
 * hand.
 */
#include "tempra/objects/PlayField.h"

#include <gtest/gtest.h>

#include "flixel/tweens/FlxEase.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Bind.h"
#include "runtime/Function.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/NoteFixture.h"
#include "tempra/objects/StrumNote.h"

namespace {

using flixel::tweens::FlxTween;
using notes_test::NoteTest;
using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;
using tempra::data::ClientPrefs;
using tempra::data::Conductor;
using tempra::objects::Note;
using tempra::objects::PlayField;
using tempra::objects::StrumNote;

// Swaps the global tween manager for a fresh one, so that tweens() lists just what the test
// started and time moves only when a test updates it.
class Field : public NoteTest {
 protected:
  void SetUp() override {
    NoteTest::SetUp();
    savedTweens_ = FlxTween::globalManager;
    FlxTween::globalManager = runtime::make<flixel::tweens::FlxTweenManager>();
  }
  void TearDown() override {
    // Tweens still running are dropped before the old manager returns and before the base fixture
    // takes down what they act on.
    FlxTween::globalManager->clear();
    FlxTween::globalManager = savedTweens_;
    NoteTest::TearDown();
  }
  // Scale and offset are plain field writes made before generateReceptors, which reads them while
  // placing and sizing the lanes. Setting them afterwards would leave the receptors as they were.
  static Ref<PlayField> field(double x = 960, double scale = 1, bool offset = false, int keys = 4) {
    auto f = runtime::make<PlayField>(x, 50, keys);
    f->scale = scale;
    f->offsetReceptors = offset;
    f->generateReceptors();
    return f;
  }
  // Positions in member order, which is lane order. The cast is unchecked and relies on the field
  // holding nothing but receptors.
  static std::vector<double> xs(const PlayField& f) {
    std::vector<double> out;
    for (const auto& m : f.members) out.push_back(static_cast<StrumNote*>(m.get())->x);
    return out;
  }
  static std::vector<StrumNote*> receptors(const PlayField& f) {
    std::vector<StrumNote*> out;
    for (const auto& m : f.members) out.push_back(static_cast<StrumNote*>(m.get()));
    return out;
  }
  // The pointers do not own the tweens, so use them before the manager is updated or cleared.
  std::vector<FlxTween*> tweens() {
    std::vector<FlxTween*> out;
    FlxTween::globalManager->forEach([&](FlxTween* t) { out.push_back(t); });
    return out;
  }

 private:
  Ref<flixel::tweens::FlxTweenManager> savedTweens_;
};

TEST_F(Field, ReceptorsStandOneLaneApartAroundTheBase) {
  struct Case {
    double scale;
    bool offset;
    std::vector<double> xs;
    double width;
  };
  // Lanes stand 112 * scale apart: 734 + 112 = 846 at scale 1, and 874 + 56 = 930 at 0.5. With the
  // offset on, the first two lanes move 336 to the left (734 to 398) and the last two 336 to the
  // right (958 to 1294). The receptor width of 28 halves to 14 with the scale.
  const Case cases[] = {
      {1, false, {734, 846, 958, 1070}, 28},
      {1, true, {398, 510, 1294, 1406}, 28},
      {0.5, false, {874, 930, 986, 1042}, 14},
  };
  for (const Case& c : cases) {
    auto f = field(960, c.scale, c.offset);
    EXPECT_EQ(xs(*f), c.xs) << c.scale << (c.offset ? " offset" : "");
    EXPECT_DOUBLE_EQ(f->get_swagWidth(), 112 * c.scale);
    for (StrumNote* r : receptors(*f)) {
      EXPECT_DOUBLE_EQ(r->get_width(), c.width);
      EXPECT_DOUBLE_EQ(r->y, 50);
      EXPECT_EQ(playing(*r), "static");
      EXPECT_EQ(r->get_parent(), f.get());
    }
  }
}

TEST_F(Field, ReceptorsTakeTheFieldsFlagsAndLanes) {
  ClientPrefs::downScroll = true;
  auto f = runtime::make<PlayField>(0, 0, 3);
  // Alpha and the scroll preference are set before the receptors exist, so this covers what
  // generateReceptors hands on, not what the setters push later.
  f->set_alpha(0.8);
  f->generateReceptors();
  ASSERT_EQ(f->members.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    StrumNote* r = receptors(*f)[size_t(i)];
    EXPECT_EQ(r->ID, i);
    EXPECT_EQ(r->noteData, i);
    EXPECT_TRUE(r->downScroll);
    EXPECT_DOUBLE_EQ(r->alphaMult, 0.8);
  }
}

TEST_F(Field, FadingInDelaysEachLaneAndBringsItBackFromTenPixelsAway) {
  for (bool down : {false, true}) {
    ClientPrefs::downScroll = down;
    auto f = field();
    f->baseAlpha = 0.7;
    f->fadeIn(false);
    std::vector<double> delays;
    for (FlxTween* t : tweens()) {
      delays.push_back(t->startDelay);
      EXPECT_DOUBLE_EQ(t->duration, 1);
      EXPECT_TRUE(runtime::Function::same(t->ease.get(),
                                          runtime::bindStatic(&flixel::tweens::FlxEase::circOut).get()));
    }
    // The first lane waits 0.5 s and each further lane 0.2 s more, so lane 3 starts at 0.5 + 3 *
    // 0.2 = 1.1.
    EXPECT_EQ(delays, (std::vector<double>{0.5, 0.7, 0.9, 1.1}));
    for (StrumNote* r : receptors(*f)) {
      // The start lies 10 px from the base y of 50, below it when scrolling down and above it
      // otherwise.
      EXPECT_DOUBLE_EQ(r->y, down ? 60 : 40);
      EXPECT_DOUBLE_EQ(r->targetAlpha, 0);
    }
    // 150 steps of 1/60 s make 2.5 s, past the end of the last lane at 1.1 + 1 = 2.1 s. The
    // receptors are updated too, because the check afterwards reads their alpha and not the
    // targetAlpha checked before.
    for (int i = 0; i < 150; ++i) {
      FlxTween::globalManager->update(1.0 / 60);
      for (StrumNote* r : receptors(*f)) r->update(1.0 / 60);
    }
    for (StrumNote* r : receptors(*f)) {
      EXPECT_DOUBLE_EQ(r->y, 50);
      EXPECT_DOUBLE_EQ(r->alpha, 0.7);
    }
    // Leftover tweens would show up in the next pass's delays and in the empty check after the
    // loop.
    FlxTween::globalManager->clear();
  }
  auto skipped = field();
  skipped->baseAlpha = 0.6;
  // Skipping the fade starts no tween and sets the target alpha to baseAlpha at once.
  skipped->fadeIn(true);
  EXPECT_TRUE(tweens().empty());
  for (StrumNote* r : receptors(*skipped)) EXPECT_DOUBLE_EQ(r->targetAlpha, 0.6);
}

TEST_F(Field, ANewLaneCountRebuildsTheReceptorsOnceThereAreAny) {
  auto bare = runtime::make<PlayField>(0, 0);
  // A field whose receptors were not generated yet takes the new count but builds nothing.
  runtime::Reflect::setProperty(Dynamic(bare), Symbol("keyCount"), Dynamic(6));
  EXPECT_EQ(bare->keyCount, 6);
  EXPECT_TRUE(bare->members.empty());

  Note::keys = 6;
  auto f = field();
  // A weak reference shows whether the receptor is gone without keeping it alive.
  runtime::WeakRef<StrumNote> old = receptors(*f)[0];
  f->set_keyCount(6);
  EXPECT_EQ(f->members.size(), 6u);
  EXPECT_FALSE(old.get()) << "the old receptors are destroyed and let go";
  EXPECT_EQ(receptors(*f)[5]->noteData, 5);
  f->clearReceptors();
  EXPECT_TRUE(f->members.empty());
  EXPECT_EQ(f->length, 0);
}

TEST_F(Field, ScalingRefitsReceptorsAndNotesButNotHoldStretch) {
  auto f = field();
  auto chain = hold(0, 0, 2);
  for (const auto& n : chain) f->addNote(n.get());
  receptors(*f)[1]->playAnim("confirm", true);
  // Read before rescaling, since a hold piece's height carries its length and must come through
  // unchanged while its width goes from 0.7 to 1.4.
  const double stretch = chain[1]->baseScaleY;
  runtime::Reflect::setProperty(Dynamic(f), Symbol("scale"), Dynamic(2));
  EXPECT_DOUBLE_EQ(f->scale, 2);
  EXPECT_DOUBLE_EQ(chain[0]->scale->x, 1.4);
  EXPECT_DOUBLE_EQ(chain[0]->scale->y, 1.4);
  EXPECT_DOUBLE_EQ(chain[1]->scale->x, 1.4);
  EXPECT_DOUBLE_EQ(chain[1]->scale->y, stretch);
  EXPECT_DOUBLE_EQ(chain[2]->defScale->y, 1);
  // Refitting a receptor must not restart it: lane 1 keeps the animation it was playing.
  EXPECT_EQ(playing(*receptors(*f)[1]), "confirm");
  EXPECT_EQ(playing(*receptors(*f)[0]), "static");
  EXPECT_DOUBLE_EQ(receptors(*f)[0]->scale->x, 1.4);
  EXPECT_EQ(xs(*f), (std::vector<double>{734, 846, 958, 1070})) << "positions stay";
}

TEST_F(Field, AlphaIsClampedAndReachesTheReceptors) {
  auto f = field();
  // Values outside 0 to 1 are pulled to the nearer end before they are stored and handed on: 1.5
  // gives 1 and -0.2 gives 0.
  for (const auto& [given, stored] : {std::pair{1.5, 1.0}, {-0.2, 0.0}, {0.3, 0.3}}) {
    runtime::Reflect::setProperty(Dynamic(f), Symbol("alpha"), Dynamic(given));
    EXPECT_DOUBLE_EQ(f->alpha, stored);
    for (StrumNote* r : receptors(*f)) EXPECT_DOUBLE_EQ(r->alphaMult, stored);
  }
}

TEST_F(Field, LosingControlReleasesEveryReceptor) {
  auto f = field();
  for (StrumNote* r : receptors(*f)) {
    r->playAnim("confirm", true);
    r->resetAnim = 1;
  }
  // Turning control off returns a receptor to "static" and clears its pending reset, so both are
  // set to something else first.
  runtime::Reflect::setProperty(Dynamic(f), Symbol("inControl"), Dynamic(false));
  EXPECT_FALSE(f->inControl);
  for (StrumNote* r : receptors(*f)) {
    EXPECT_EQ(playing(*r), "static");
    EXPECT_DOUBLE_EQ(r->resetAnim, 0);
  }
}

TEST_F(Field, OnlyHittableNotesOfTheLaneAreOffered) {
  auto f = runtime::make<PlayField>(0, 0);
  auto hittable = note(1000, 1), hit = note(1000, 1), otherLane = note(1000, 2), dead = note(1000, 1),
       late = note(1000, 1), early = note(1100, 1);
  auto chain = hold(1050, 1, 1);
  for (Note* n : {early.get(), hittable.get(), hit.get(), otherLane.get(), dead.get(), late.get(),
                  chain[0].get(), chain[1].get()})
    f->addNote(n);
  // Taps within 160 ms, hold pieces within 80 ms.
  Conductor::songPosition = 1100;
  // The update judges the notes against the song position just set. Three notes at 1000, only 100
  // ms away and so inside the tap window, are then ruled out by hand, one for each reason.
  for (Note* n : f->notes) n->update(0);
  hit->wasGoodHit = true;
  dead->kill();
  late->tooLate = true;
  auto names = [&](const std::vector<Ref<Note>>& list) {
    std::vector<Note*> out;
    for (const auto& n : list) out.push_back(n.get());
    return out;
  };
  // The result keeps the order of adding, not of time: the note at 1100 was added first and comes
  // before the one at 1000.
  EXPECT_EQ(names(f->getNotes(1)),
            (std::vector<Note*>{early.get(), hittable.get(), chain[0].get(), chain[1].get()}));
  // The head of a hold counts as a tap; the piece behind it is in the hold list.
  EXPECT_EQ(names(f->getTapNotes(1)), (std::vector<Note*>{early.get(), hittable.get(), chain[0].get()}));
  EXPECT_EQ(names(f->getHoldNotes(1)), (std::vector<Note*>{chain[1].get()}));
  auto onTime =
      runtime::makeFunction([](runtime::Args a) { return Dynamic(a[0].as<Note>()->strumTime == 1000); }, 1);
  EXPECT_EQ(names(f->getNotes(1, onTime.get())), (std::vector<Note*>{hittable.get()}));
  EXPECT_EQ(f->sortByShit(hittable.get(), early.get()), -1);
  EXPECT_EQ(f->sortByShit(early.get(), hittable.get()), 1);
  EXPECT_EQ(f->sortByShit(hittable.get(), hit.get()), 0);

  std::vector<Note*> visited;
  auto visit = runtime::makeFunction(
      [&](runtime::Args a) {
        visited.push_back(a[0].as<Note>());
        return Dynamic();
      },
      1);
  f->forEachNote(visit.get());
  EXPECT_EQ(visited.size(), 7u) << "all but the dead one";
}

TEST_F(Field, AddingListsTheNoteEveryTimeAndRemovingResetsItsScale) {
  auto f = runtime::make<PlayField>(0, 0), other = runtime::make<PlayField>(0, 0);
  f->scale = 0.5;
  auto n = note(0, 0);
  f->addNote(n.get());
  // Adding does not look for duplicates, so the note now takes two places in the list.
  f->addNote(n.get());
  EXPECT_EQ(f->notes.size(), 2u);
  EXPECT_EQ(n->get_playField(), f.get());
  EXPECT_DOUBLE_EQ(n->scale->x, 0.35);
  // Removing through a field that does not list the note still resets its scale from 0.35 to 0.7,
  // but leaves its owner and the other list alone.
  other->remNote(n.get());
  EXPECT_EQ(f->notes.size(), 2u) << "another field's note is not in this list";
  EXPECT_DOUBLE_EQ(n->scale->x, 0.7);
  EXPECT_EQ(n->get_playField(), f.get());
  // Takes out one of the two places and clears the note's field.
  f->remNote(n.get());
  EXPECT_EQ(f->notes.size(), 1u);
  EXPECT_EQ(n->get_playField(), nullptr);
  n = nullptr;
  EXPECT_TRUE(f->notes.empty()) << "a freed note leaves the place it still held";
}

TEST_F(Field, FieldsAreMadeByNameWithTheirDefaults) {
  write("assets/shared/characters/bf.json", "{}");
  auto owner = runtime::make<tempra::objects::Character>(0, 0);
  Dynamic made;
  {
    // The empty third argument stands for a lane count left out. The block ends the array's hold
    // on the owner, so that dropping `owner` below really frees it.
    const Dynamic args[] = {Dynamic(100), Dynamic(200), Dynamic(), Dynamic(owner), Dynamic(true)};
    made = runtime::Type::createInstance(runtime::Type::resolveClass("tempra.objects.PlayField"), args);
  }
  auto* f = made.as<PlayField>();
  ASSERT_TRUE(f);
  EXPECT_DOUBLE_EQ(f->baseX, 100);
  EXPECT_DOUBLE_EQ(f->baseY, 200);
  EXPECT_EQ(f->keyCount, 4);
  EXPECT_EQ(f->get_owner(), owner.get());
  EXPECT_TRUE(f->isPlayer);
  EXPECT_TRUE(f->playerControls) << "follows isPlayer when not given";
  EXPECT_FALSE(f->autoPlayed);
  EXPECT_TRUE(f->inControl);
  EXPECT_FALSE(f->noteHitCallback);
  owner = nullptr;
  EXPECT_EQ(f->get_owner(), nullptr) << "the owner is a reference, not owned";
}

}  // namespace
