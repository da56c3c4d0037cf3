/*
 * Builds the story menu and lets the player step through weeks, switch between two difficulties,
 * open the score reset or start a week. `create` fills `loadedWeeks` in the order of
 * `WeekData::weeksList`, so the static `curWeek` indexes both, and it makes the sprites and texts
 * before the first `reloadSongList`. After that, keys read in `update` change `curWeek` or
 * `curDiff`, and `reloadSongList` or `reloadDiff` refreshes what depends on them. `selectWeek`
 * passes the choice on through PlayState's static fields and sets `selectedWeek`, after which
 * `update` takes no more input.
 */
#include "tempra/states/StoryMenuState.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/input/FlxBaseKeyList.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxTextBorderStyle.h"
#include "flixel/tweens/FlxEase.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/util/FlxStringUtil.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "tempra/Paths.h"
#include "tempra/api/DiscordClient.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Controls.h"
#include "tempra/data/Highscore.h"
#include "tempra/data/Song.h"
#include "tempra/data/WeekData.h"
#include "tempra/objects/RankIcon.h"
#include "tempra/states/LoadingState.h"
#include "tempra/states/MenuShared.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/TitleState.h"
#include "tempra/states/substates/ResetScoreSubStateZindle.h"
#include "tempra/utils/DifficultyUtil.h"

namespace tempra::states {

using flixel::FlxG;
using flixel::FlxSprite;
using flixel::addons::display::FlxBackdrop;
using flixel::text::FlxText;
using runtime::Dynamic;
using runtime::Ref;

// 1 is normal and 2 is hard, so lookups by difficulty subtract one. Being static, this and
// `curWeek` keep the player's choice when the screen is built again.
int32_t StoryMenuState::curDiff = 1;
int32_t StoryMenuState::curWeek = 0;
// Picks the character picture: `addPictures` appends it to the "storychars/" path.
std::string StoryMenuState::curPlaying = "bf";
Ref<runtime::StringMap> StoryMenuState::weekCompleted = runtime::make<runtime::StringMap>();

namespace {

// "week1" reads "Week 1": first letter up, the rest down, a space after
// every "k".
std::string heading(const std::string& weekName) {
  std::string cased = weekName;
  // The cast to unsigned char matters: passing a negative char to toupper or tolower is undefined.
  for (size_t i = 0; i < cased.size(); ++i)
    cased[i] = char(i == 0 ? std::toupper((unsigned char)cased[i]) : std::tolower((unsigned char)cased[i]));
  std::string out;
  // The test sees the text after casing, so a leading "K" gets no space, while a final "k" leaves
  // one at the end.
  for (char c : cased) {
    out += c;
    if (c == 'k') out += ' ';
  }
  return out;
}

}  // namespace

void StoryMenuState::construct() {
  ext = "menu/story/";
  selectedWeek = false;
  // Both start at zero, so the shown score counts up once `reloadDiff` has set the target.
  lerpScore = intendedScore = 0;
  weekSpots = {"hilltop", "harbour"};
  diffs = {"", "-hard"};
  MusicBeatState::construct();
}

data::WeekData* StoryMenuState::currentWeek() const {
  // The sign is tested before the cast, since a negative index would turn into a huge size_t. The
  // pointer returned is borrowed; `loadedWeeks` holds the reference.
  if (curWeek < 0 || size_t(curWeek) >= loadedWeeks.size()) return nullptr;
  return loadedWeeks[size_t(curWeek)].get();
}

void StoryMenuState::create() {
  Paths::clearStoredMemory();
  Paths::clearUnusedMemory();
  // Story mode first: the week list leaves out what story mode hides.
  PlayState::isStoryMode = true;
  data::WeekData::reloadWeekFiles(true);
  // `curWeek` outlives the screen and the list has just been reloaded, so an index past its end
  // goes back to 0. `std::max` keeps a negative value from wrapping in the cast, and the second
  // test then catches it. With an empty list the index is 0 too, and `currentWeek` gives null.
  if (size_t(std::max(curWeek, 0)) >= data::WeekData::weeksList.size() || curWeek < 0) curWeek = 0;
  api::DiscordClient::changePresence("Story Menu", std::nullopt);
  utils::DifficultyUtil::reset();

  addPictures();
  addTexts();

  // Each listed name gets a slot even if its week is null, so positions here keep matching
  // `weeksList`.
  for (const std::string& name : data::WeekData::weeksList) {
    Ref<data::WeekData> week(data::WeekData::weeksLoaded->get(Dynamic(name)).as<data::WeekData>());
    loadedWeeks.push_back(week);
    data::WeekData::setDirectoryFromWeek(week);
  }
  // Needs the weeks, pointers, texts, beans and rank icon from the steps above, since it uses them
  // without null checks.
  reloadSongList();
  MusicBeatState::create();
}

void StoryMenuState::addPictures() {
  const bool aa = data::ClientPrefs::globalAntialiasing;
  auto bg = runtime::make<FlxSprite>(0, 0);
  bg->makeGraphic(FlxG::width, FlxG::height, 0x0006080C);
  Ref<FlxSprite> gradient = menu::picture(0, 0, ext + "gradient");
  starFG = menu::stars("menu/common/starFG");
  starFG->updateHitbox();
  starBG = menu::stars("menu/common/starBG");
  starBG->updateHitbox();
  Ref<FlxSprite> dark = menu::picture(450, 0, ext + "dark");
  dark->scale->set(1, 1);
  dark->updateHitbox();
  // The x of 645 is the place for week 0; `reloadSongList` slides the map left from there.
  map = menu::picture(645, 180, ext + "maps");
  Ref<FlxSprite> bars = menu::picture(0, 0, "menu/common/blackbars");
  bars->scale->set(2, 2);
  bars->updateHitbox();
  Ref<FlxSprite> frame = menu::picture(0, 0, ext + "menu");
  Ref<FlxSprite> hint = menu::picture(42.15, 668.3, "menu/common/controls_ex");
  Ref<FlxSprite> characters = menu::picture(811, 62, ext + "storychars/" + curPlaying);
  // The order of this list is the drawing order: the map comes before the bars and the frame, so
  // they cover it as it slides.
  for (FlxSprite* sprite : {bg.get(), gradient.get(), static_cast<FlxSprite*>(starBG.get()),
                            static_cast<FlxSprite*>(starFG.get()), dark.get(), map.get(), bars.get(), frame.get(),
                            hint.get(), characters.get()}) {
    add(sprite);
    sprite->set_antialiasing(aa);
  }

  const char* looks[] = {"left", "mid", "right"};
  pointerLeft = runtime::make<FlxSprite>(625, 400);
  pointerRight = runtime::make<FlxSprite>(1100, 400);
  // Frames 0, 1 and 2 of the sheet become "left", "mid" and "right". Both pointers get all three
  // looks, and `reloadSongList` picks "mid" where there is no week on that side.
  for (FlxSprite* pointer : {pointerLeft.get(), pointerRight.get()}) {
    pointer->loadGraphic(Dynamic(Paths::image(ext + "pointers")), true, 70, 70);
    for (int32_t i = 0; i < 3; ++i) pointer->animation->add(looks[i], std::vector<int32_t>{i}, 0, false);
    pointer->set_antialiasing(aa);
    add(pointer);
  }
}

void StoryMenuState::addTexts() {
  const bool aa = data::ClientPrefs::globalAntialiasing;
  const std::string bahn = Paths::font("bahn.ttf");
  // The sprite is added to the state here, so fixed labels can drop the returned reference. A
  // width of -1 lets FlxText size itself to its text; the score has a real width, which its
  // centring needs.
  auto text = [&](double x, double y, double width, const std::string& initial, int32_t size, const char* align) {
    auto t = runtime::make<FlxText>(x, y, width, initial, size);
    t->setFormat(bahn, size, 0xFFFFFF, std::string(align), menu::outline(), 0xFF000000);
    t->set_borderSize(2.5);
    add(t.get());
    t->set_antialiasing(aa);
    return t;
  };
  text(40, 20, -1, "Story", 60, "left");
  text(70, 450, -1, "Difficulty:", 50, "left");
  weekText = text(70, 170, -1, "", 60, "left");
  weekNameText = text(70, 250, -1, "", 50, "left");
  songsText = text(300, 315, -1, "", 25, "left");
  // The initial text is a placeholder that `update` replaces on each call.
  scoreText = text(23, 515, 543, "FIX YO CODE FATASS!", 50, "center");
  diffText = text(370, 15, -1, "", 35, "left");

  Ref<FlxSprite> render = menu::picture(30, 308, ext + "storyRender");
  render->set_blend(FlxSprite::BlendMode::ADD);
  render->set_antialiasing(aa);
  add(render.get());

  // Five beans, 50 pixels apart from x 284 to 484. The ID is the position that `reloadDiff`
  // compares with the number to light.
  for (int32_t i = 0; i < 5; ++i) {
    auto bean = runtime::make<FlxSprite>(284 + 50 * i, 463);
    bean->loadGraphic(Dynamic(Paths::image(ext + "beanDiff")), true, 46, 50);
    bean->animation->add("brah", std::vector<int32_t>{0, 1}, 0, false);
    // Makes "brah" the current animation, which `reloadDiff` needs to set a frame: 0 is unlit, 1
    // is lit. At a frame rate of 0 it does not advance by itself.
    bean->animation->play(std::string("brah"));
    bean->ID = i;
    beans.push_back(bean);
    bean->set_antialiasing(aa);
    add(bean.get());
  }
  checkmark = menu::picture(370, 185, ext + "checkmark");
  // Nearly invisible but not 0, at which Flixel would skip drawing the sprite. `reloadSongList`
  // raises it to 1 for a completed week.
  checkmark->set_alpha(0.01);
  checkmark->set_antialiasing(aa);
  add(checkmark.get());
  weekRank = runtime::make<objects::RankIcon>(460, 505);
  add(weekRank.get());
}

// Refreshes all that depends on the week, and through `reloadDiff` what depends on the difficulty
// too. A null week gives empty texts, no lit beans and a zero score.
void StoryMenuState::reloadSongList() {
  data::WeekData* week = currentWeek();
  const int32_t count = int32_t(loadedWeeks.size());
  // With three weeks, week 0 shows "mid" and "right", week 1 "left" and "right", week 2 "left" and
  // "mid". With none, both show "mid".
  pointerLeft->animation->play(std::string(curWeek > 0 ? "left" : "mid"));
  pointerRight->animation->play(std::string(curWeek + 1 < count ? "right" : "mid"));
  reloadDiff();
  weekNameText->set_text(week ? week->storyName.value_or("") : "");
  weekText->set_text(week ? heading(week->weekName.value_or("")) : "");
  std::string list;
  for (const std::string& song : menu::songNames(week)) list += song + "\n";
  songsText->set_text(list);

  // An earlier slide still running would go on writing the map's x against the new one.
  if (tweenMap) tweenMap->cancel();
  // The state holds the tween and the tween holds the callback, so a strong reference here would
  // close a cycle and could keep the screen alive.
  runtime::WeakRef<StoryMenuState> self(this);
  auto done = runtime::makeFunction([self](runtime::Args) {
    if (StoryMenuState* state = self.get()) state->tweenMap = nullptr;
    return Dynamic();
  });
  // Each week is 500 pixels further left: week 0 rests at 645, week 1 at 145, week 2 at -355. The
  // slide starts from wherever the map is now, so quick changes do not jump.
  tweenMap = flixel::tweens::FlxTween::tween(
      Dynamic(Ref<runtime::Object>(map.get())), Dynamic(runtime::makeAnon({{"x", Dynamic(645.0 - 500.0 * curWeek)}})), 1,
      Dynamic(runtime::makeAnon({{"ease", Dynamic(runtime::bindStatic(&flixel::tweens::FlxEase::elasticOut))},
                                 {"onComplete", Dynamic(done)}})));
  // Keyed by file name, as the gameplay state writes it and the save keeps it.
  checkmark->set_alpha(week && weekCompleted->exists(Dynamic(week->fileName)) ? 1 : 0.01);
}

void StoryMenuState::reloadDiff() {
  diffText->set_text(std::string("Difficulty: ") + (menu::suffix(diffs, curDiff) == "-hard" ? "HARD" : "NORMAL"));
  data::WeekData* week = currentWeek();
  // `beanDiffs` holds one count per difficulty. With counts 2 and 4 and `curDiff` 2, `lit` is 4,
  // so beans 0 to 3 light up and bean 4 stays dark. A value that is no array, or is too short,
  // lights none.
  int32_t lit = 0;
  if (week)
    if (const runtime::Array* counts = week->beanDiffs.asArray())
      if (curDiff >= 1 && size_t(curDiff - 1) < counts->items.size()) lit = counts->items[size_t(curDiff - 1)].asInt();
  for (const Ref<FlxSprite>& bean : beans)
    if (flixel::animation::FlxAnimation* anim = bean->animation->get_curAnim()) anim->set_curFrame(bean->ID < lit ? 1 : 0);
  // Sets only the target; `update` moves the shown score towards it.
  intendedScore = week ? data::Highscore::getWeekScore(week->fileName, curDiff) : 0;
  weekRank->setRank(week ? data::Highscore::getWeekRating(week->fileName, curDiff) : 0);
}

// A `change` of 0 refreshes the current week without a refusal, which `closeSubState` relies on.
void StoryMenuState::changeWeek(int32_t change) {
  RUNTIME_TRACE(Dynamic(curWeek));
  curWeek += change;
  const int32_t count = int32_t(loadedWeeks.size());
  if (count == 0) {
    // Nothing to move to; show the empty week.
    curWeek = 0;
    if (change != 0) nahFuckOff();
    reloadSongList();
    return;
  }
  // A step past either end is undone and refused. The selection is then the same as before, so the
  // screen needs no reload: with three weeks, a step right from 2 gives 3, which goes back to 2.
  if (curWeek < 0) {
    curWeek = 0;
    nahFuckOff();
    return;
  }
  if (curWeek >= count) {
    curWeek = count - 1;
    nahFuckOff();
    return;
  }
  RUNTIME_TRACE(Dynamic(curWeek));
  // Done before the reload, so the directory already belongs to the new week when its data is
  // shown.
  data::WeekData::setDirectoryFromWeek(loadedWeeks[size_t(curWeek)]);
  PlayState::storyWeek = curWeek;
  reloadSongList();
}

void StoryMenuState::changeDiff() {
  menu::play("diffcheck");
  // Swaps 1 and 2; any other value becomes 1. The week stays, so `reloadDiff` is enough.
  curDiff = curDiff == 1 ? 2 : 1;
  reloadDiff();
}

// Both refusals come before the first write to PlayState, so a failed start leaves its static
// fields as they were.
void StoryMenuState::selectWeek() {
  const std::vector<std::string> songs = menu::songNames(currentWeek());
  if (songs.empty()) {
    nahFuckOff();
    return;
  }
  // Only the first song's chart is loaded here; the rest of the week goes along as names in the
  // playlist, which includes the first.
  const std::string name = Paths::formatToSongPath(songs.front());
  const std::string chart = name + menu::suffix(diffs, curDiff);
  // A chart that does not load is refused here, so the gameplay state
  // never starts without one.
  Dynamic song;
  if (!menu::loadChart(chart, name, song)) {
    nahFuckOff();
    return;
  }
  menu::play("confirmMenu");
  auto playlist = runtime::makeArray();
  for (const std::string& s : songs) playlist->items.emplace_back(s);
  PlayState::storyPlaylist = playlist;
  PlayState::isStoryMode = true;
  // Stops `update` from reading further input while the switch is pending.
  selectedWeek = true;
  utils::DifficultyUtil::reset();
  PlayState::storyDifficulty = curDiff;
  PlayState::SONG = song;
  // Score and misses start from zero, so nothing carries over from a week played earlier.
  PlayState::campaignScore = 0;
  PlayState::campaignMisses = 0;
  // The week actually started, also when no week change has set it yet
  // (the opening transition skipped).
  PlayState::storyWeek = curWeek;
  FlxG::switchState(flixel::util::typeLimit::NextState::fromState(
      LoadingState::getNextState(Ref<flixel::FlxState>(runtime::make<PlayState>()), true)));
}

void StoryMenuState::update(double elapsed) {
  // The front layer moves three times as far per update as the back one, which gives depth.
  starFG->x -= 0.03;
  starBG->x -= 0.01;
  // The clamp keeps a long frame from overshooting: from 1/30 of a second on, the score lands on
  // its target at once.
  const double f = std::clamp(elapsed * 30, 0.0, 1.0);
  // At 60 updates a second `f` is 0.5, so from 0 to 1000 the score reads 500, 750, 875, 937, 968,
  // 984 and then 1000, as 992 is close enough to snap. Without the snap, rounding down would hold
  // it at 999.
  lerpScore = int32_t(std::floor(lerpScore + (intendedScore - lerpScore) * f));
  if (std::abs(intendedScore - lerpScore) < 10) lerpScore = intendedScore;
  scoreText->set_text("Score: " + flixel::util::FlxStringUtil::formatMoney(lerpScore, false, true));
  if (selectedWeek) return;

  data::Controls* controls = get_controls();
  if (!controls) return;
  if (controls->get_UI_LEFT_P()) changeWeek(-1);
  if (controls->get_UI_RIGHT_P()) changeWeek(1);
  if (menu::justPressed(flixel::input::keyboard::FlxKey::E) || menu::justPressed(flixel::input::keyboard::FlxKey::Q))
    changeDiff();
  if (controls->get_ACCEPT()) selectWeek();
  // `selectWeek` may have just started the week; Back in the same update would otherwise replace
  // that switch with the title screen.
  if (selectedWeek) return;
  if (controls->get_BACK()) {
    FlxG::switchState(flixel::util::typeLimit::NextState::of<TitleState>());
    menu::play("cancelMenu");
  }
  if (menu::justPressed(flixel::input::keyboard::FlxKey::R)) {
    // Without a week there is no score to reset.
    if (!currentWeek()) {
      nahFuckOff();
      return;
    }
    // Keeps this menu from updating under the substate, so the same keys do not act on both.
    persistentUpdate = false;
    openSubState(runtime::make<substates::ResetScoreSubStateZindle>(std::string(), curDiff, curWeek).get());
  }
}

// Undoes the pause, then reads score and rank again, since a reset may have changed them. It also
// sets `PlayState::storyWeek` if there are weeks.
void StoryMenuState::closeSubState() {
  persistentUpdate = true;
  changeWeek(0);
  MusicBeatState::closeSubState();
}

void StoryMenuState::nahFuckOff() { menu::refuse(); }

bool StoryMenuState::weekIsLocked(const std::string& name) { return menu::weekIsLocked(name); }

RUNTIME_REGISTER() {
  using S = StoryMenuState;
  runtime::ClassBuilder<S> builder("tempra.states.StoryMenuState", "tempra.backend.MusicBeatState");
  // The 0 for `changeWeek` repeats the default from the header, because a member pointer carries
  // no default arguments; keep the two equal.
  builder
      .constructor<>()
      .field("ext", &S::ext)
      .field("map", &S::map)
      .field("selectedWeek", &S::selectedWeek)
      .field("weekNameText", &S::weekNameText)
      .field("songsText", &S::songsText)
      .field("weekText", &S::weekText)
      .field("diffText", &S::diffText)
      .field("lerpScore", &S::lerpScore)
      .field("tweenMap", &S::tweenMap)
      .field("intendedScore", &S::intendedScore)
      .field("starFG", &S::starFG)
      .field("starBG", &S::starBG)
      .field("scoreText", &S::scoreText)
      .field("beans", &S::beans)
      .field("pointerLeft", &S::pointerLeft)
      .field("pointerRight", &S::pointerRight)
      .field("checkmark", &S::checkmark)
      .field("weekRank", &S::weekRank)
      .field("weekSpots", &S::weekSpots)
      .field("diffs", &S::diffs)
      .field("loadedWeeks", &S::loadedWeeks)
      .staticField("curDiff", &S::curDiff)
      .staticField("curWeek", &S::curWeek)
      .staticField("curPlaying", &S::curPlaying)
      .staticField("weekCompleted", &S::weekCompleted)
      .method("create", &S::create)
      .method("update", &S::update)
      .method("changeWeek", &S::changeWeek, {Dynamic(0)})
      .method("changeDiff", &S::changeDiff)
      .method("reloadDiff", &S::reloadDiff)
      .method("reloadSongList", &S::reloadSongList)
      .method("selectWeek", &S::selectWeek)
      .method("closeSubState", &S::closeSubState)
      .staticMethod("nahFuckOff", &S::nahFuckOff)
      .staticMethod("weekIsLocked", &S::weekIsLocked);
  // The menus read the map without looking for null.
  data::Highscore::refuseAllButMaps(builder.info()->ownStatic(runtime::Symbol("weekCompleted")), "weekCompleted",
                                    "weeks");
}

}  // namespace tempra::states
