/*
 * Runs a song picker that shows one week at a time. create() builds the fixed pictures and texts,
 * then reloadWeekShit() fills the song list and four parallel groups with a button, name, composer
 * line and rank per song. changeSong() sends the rows to their places around the selection, and
 * refreshDiffText() updates the score and ranks whenever the song or difficulty changes. The week
 * and difficulty are static and outlive the screen, but the song goes back to the first on each
 * reload. controlsLocked blocks further input once a switch of screens has been requested.
 */
#include "tempra/states/FreeplayState.h"

#include <algorithm>
#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "flixel/FlxSubState.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/math/FlxMath.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/tweens/FlxEase.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/util/FlxStringUtil.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"
#include "runtime/Registry.h"
#include "runtime/Trace.h"
#include "runtime/Type.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/api/DiscordClient.h"
#include "tempra/backend/TempraRuntimeShader.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Controls.h"
#include "tempra/data/Highscore.h"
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
using flixel::text::FlxText;
using flixel::tweens::FlxEase;
using flixel::tweens::FlxTween;
using runtime::Dynamic;
using runtime::Ref;

int32_t FreeplayState::curWeek = 0;
int32_t FreeplayState::curSong = 0;
// changeDiff() flips this between 1 and 2, and the same number picks the chart suffix and the
// stored score.
int32_t FreeplayState::curDiff = 1;

namespace {

const char* const kModifiersMenu = "tempra.states.substates.GameplayChangersSubstate";
constexpr uint32_t kDefaultColour = 0xFF9271FD;  // 146, 113, 253

// The opaque colour of a list's first three numbers, each clamped to
// 0..255; null when it holds fewer than three.
std::optional<uint32_t> colourOf(const Dynamic& list) {
  const runtime::Array* c = list.asArray();
  if (!c || c->items.size() < 3) return std::nullopt;
  // Clamped before packing, so one channel cannot spill into the next: 300, -5, 128 becomes
  // 0xFFFF0080.
  auto channel = [&](size_t i) { return uint32_t(std::clamp(int64_t(c->items[i].asFloat()), int64_t(0), int64_t(255))); };
  return 0xFF000000u | channel(0) << 16 | channel(1) << 8 | channel(2);
}

// A null result covers both an entry that is no array and an index past its end, so callers have
// one case to test.
Dynamic field(const Dynamic& entry, size_t index) {
  const runtime::Array* fields = entry.asArray();
  return fields && index < fields->items.size() ? fields->items[index] : Dynamic();
}

// A row's second line: an entry without one (older weeks have three
// elements) or with a null shows an empty line.
std::string composerLine(const Dynamic& entry) {
  const Dynamic line = field(entry, 3);
  return line.isNull() ? std::string() : line.toString();
}

// "WEEK one" becomes "Week one": only the first character is raised, and the rest are lowered.
std::string capitalised(std::string s) {
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = char(i == 0 ? std::toupper((unsigned char)s[i]) : std::tolower((unsigned char)s[i]));
  return s;
}

Dynamic eased(double (*fn)(double)) {
  return Dynamic(runtime::makeAnon({{"ease", Dynamic(runtime::bindStatic(fn))}}));
}

// Starts at x = 1280 and ends flush with that edge: a picture 720 wide stops at 560. The width is
// read now, so the picture must have its final size.
void slideIn(FlxSprite* sprite) {
  sprite->x = 1280;
  FlxTween::tween(Dynamic(Ref<runtime::Object>(sprite)), Dynamic(runtime::makeAnon({{"x", Dynamic(1280 - sprite->width)}})),
                  0.25, eased(&FlxEase::quadOut));
}

}  // namespace

void FreeplayState::construct() {
  ext = "menu/freeplay/";
  // The position of a name is also its frame number in the portrait sheet; see the loop in
  // create().
  portraitData = {"red", "green"};
  diffs = {"", "-hard"};
  controlsLocked = false;
  MusicBeatState::construct();
}

// Null stands for "no such song" as well as for a missing field, which lets callers handle an
// empty week without testing the list.
Dynamic FreeplayState::selected(size_t index) const {
  if (curSong < 0 || size_t(curSong) >= songs->items.size()) return Dynamic();
  return field(songs->items[size_t(curSong)], index);
}

std::string FreeplayState::songName(size_t row) const {
  return row < songs->items.size() ? field(songs->items[row], 0).toString() : std::string();
}

void FreeplayState::create() {
  Paths::clearStoredMemory();
  api::DiscordClient::changePresence("Freeplay Menu", std::nullopt);
  persistentUpdate = true;
  // Freeplay first: the week list leaves out what freeplay hides.
  PlayState::isStoryMode = false;
  data::WeekData::reloadWeekFiles(false);
  utils::DifficultyUtil::reset();
  // curWeek is kept from an earlier visit, and the list just reloaded may be shorter.
  if (curWeek < 0 || size_t(curWeek) >= data::WeekData::weeksList.size()) curWeek = 0;

  const bool aa = data::ClientPrefs::globalAntialiasing;
  auto bg = runtime::make<FlxSprite>(0, 0);
  bg->makeScaledGraphic(FlxG::width, FlxG::height, 0x0006080C);
  add(bg.get());

  Ref<backend::TempraRuntimeShader> outline = createShader(std::string("outline"));
  // createShader() gives null when the file cannot be read; the portrait is then drawn plain.
  if (outline) {
    outline->setFloat("dist", 2.0);
    auto white = runtime::makeArray();
    for (int i = 0; i < 3; ++i) white->items.emplace_back(255.0);
    outline->setFloatArray("outlineColor", white);
  }
  opts = runtime::make<flixel::group::FlxTypedGroup>();
  rankgrp = runtime::make<flixel::group::FlxTypedGroup>();
  opsn = runtime::make<flixel::group::FlxTypedGroup>();
  opsc = runtime::make<flixel::group::FlxTypedGroup>();
  starFG = menu::stars("menu/common/starFG");
  starBG = menu::stars("menu/common/starBG");
  Ref<FlxSprite> side = menu::picture(-121, 226.8, "menu/common/bg");
  dark = menu::picture(450, 0, ext + "dark");
  dark->scale->set(1, 1);
  dark->updateHitbox();
  dark->set_blend(FlxSprite::BlendMode::ADD);
  dark->set_antialiasing(aa);
  port = runtime::make<FlxSprite>(100, 0);
  port->loadGraphic(Dynamic(Paths::image(ext + "portrait")), true, 720, 720);
  if (outline) port->shader = outline;
  // One still frame per name, so changeSong() can show a portrait by the name in the song's entry.
  for (size_t i = 0; i < portraitData.size(); ++i)
    port->animation->add(portraitData[i], std::vector<int32_t>{int32_t(i)}, 0, false);
  // Needs the width of one frame, so it follows loadGraphic().
  port->x = FlxG::width - port->width;
  Ref<FlxSprite> bars = menu::picture(0, 0, "menu/common/blackbars");
  bars->scale->set(2, 2);
  bars->updateHitbox();
  Ref<FlxSprite> hint = menu::picture(42.15, 668.3, "menu/common/controls_freeplay");
  Ref<FlxSprite> frame = menu::picture(0, 0, ext + "menu");

  const std::string bahn = Paths::font("bahn.ttf");
  auto text = [&](double x, double y, const std::string& initial, int32_t size) {
    auto t = runtime::make<FlxText>(x, y, -1, initial);
    t->setFormat(bahn, size, 0xFFFFFF, std::string("left"), menu::outline(), 0xFF000000);
    return t;
  };
  diffText = text(370, 15, "", 35);
  scText = text(370, 60, "", 35);
  Ref<FlxText> title = text(40, 20, "Freeplay", 60);

  // Added from back to front: stars, side picture, colour layer and portrait, then the rows, then
  // bars and frame over the rows, and the texts on top.
  add(starBG.get());
  add(starFG.get());
  for (FlxSprite* sprite : {side.get(), dark.get(), port.get()}) {
    add(sprite);
    sprite->set_antialiasing(aa);
  }
  for (flixel::group::FlxTypedGroup* group : {opts.get(), opsn.get(), opsc.get(), rankgrp.get()}) add(group);
  for (FlxSprite* sprite : {bars.get(), frame.get(), hint.get()}) {
    add(sprite);
    sprite->set_antialiasing(aa);
  }
  weekText = text(40, 125, "", 60);
  for (FlxText* t : {title.get(), diffText.get(), scText.get(), weekText.get()}) {
    t->set_borderSize(2.5);
    t->set_antialiasing(aa);
    add(t);
  }
  // Comes after all groups, pictures and texts are made, because it and the methods it calls use
  // them without null tests.
  reloadWeekShit();
  changeSong(0);
  refreshDiffText();
  MusicBeatState::create();
}

void FreeplayState::reloadWeekShit() {
  weekText->set_text("Week " + std::to_string(curWeek + 1));
  for (flixel::group::FlxTypedGroup* group : {opts.get(), opsn.get(), opsc.get(), rankgrp.get()}) {
    for (const auto& member : group->members) {
      if (!member) continue;
      // A row's slide must not outlive the row.
      FlxTween::cancelTweensOf(Dynamic(Ref<runtime::Object>(member.get())));
      // Each row is destroyed before clear(), which only empties the group.
      member->destroy();
    }
    group->clear();
  }
  songs = runtime::makeArray();
  const auto& list = data::WeekData::weeksList;
  const bool listed = curWeek >= 0 && size_t(curWeek) < list.size();
  const std::string name = listed ? list[size_t(curWeek)] : std::string();
  // Set before the rows are built, as addRow() hides song names by it.
  isWeekLocked = listed && weekIsLocked(name);
  Ref<data::WeekData> week;
  if (listed) week = Ref<data::WeekData>(data::WeekData::weeksLoaded->get(Dynamic(name)).as<data::WeekData>());
  data::WeekData::setDirectoryFromWeek(week);
  // A week that is missing or has no song array leaves the list empty; changeSong() and
  // startSong() both handle that.
  if (week)
    if (const runtime::Array* entries = week->songs.asArray())
      for (const Dynamic& entry : entries->items) songs->items.push_back(entry);
  // Must be reset before the loop, since addRow() places rows relative to curSong.
  curSong = 0;
  for (size_t n = 0; n < songs->items.size(); ++n) addRow(int32_t(n), songs->items[n]);
  // The rows were made left of the screen; this call slides them in.
  changeSong(0);
}

// Makes the four objects of one song. They are added in song order, and all but the rank carry the
// song's number as ID for changeSong().
void FreeplayState::addRow(int32_t n, const Dynamic& entry) {
  const bool aa = data::ClientPrefs::globalAntialiasing;
  // Rows are 125 pixels apart, so with curSong at 0 the third button starts at y = 270 + 250 =
  // 520.
  const double d = 125.0 * (n - curSong);
  const double alpha = n < 1 ? 1 : 0.5;
  const std::string song = field(entry, 0).toString();

  Ref<FlxSprite> button = menu::picture(-400, 270 + d, ext + "buttonColor");
  button->set_alpha(alpha);
  button->set_antialiasing(aa);
  // An entry with fewer than three colour numbers gets the default colour.
  button->set_color(colourOf(field(entry, 2)).value_or(kDefaultColour));
  button->ID = n;
  opts->add(button.get());

  auto rank = runtime::make<objects::RankIcon>(310, -25, button.get());
  rank->setRank(100 * data::Highscore::getRating(song, curDiff));
  // The rank has no ID of its own: refreshDiffText() matches it to its song by its place in this
  // group, so the order of adding counts.
  rankgrp->add(rank.get());

  const std::string bahn = Paths::font("bahn.ttf");
  // A locked week hides the name on screen only; the rating above is still looked up by the real
  // one.
  auto name = runtime::make<FlxText>(-400, 282 + d, -1, isWeekLocked ? std::string("???") : song);
  name->setFormat(bahn, 35, 0xFFFFFF, std::string("left"), menu::outline(), 0xFF000000);
  name->set_borderSize(2.5);
  name->set_alpha(alpha);
  name->ID = n;
  name->set_antialiasing(aa);
  opsn->add(name.get());

  // The index needs no test here: rows are made only from the songs of a week found in this list.
  const std::string weekName = capitalised(data::WeekData::weeksList[size_t(curWeek)]);
  auto composer = runtime::make<FlxText>(
      -400, 345 + d, -1,
      isWeekLocked ? "Complete " + weekName + " to unlock this song!" : composerLine(entry));
  composer->setFormat(bahn, 20, 0xFFFFFF, std::string("left"));
  composer->set_antialiasing(aa);
  composer->set_alpha(alpha);
  composer->ID = n;
  opsc->add(composer.get());
}

// Moves the selection without wrapping. A step of 0 makes no sound and only brings the screen up
// to date.
void FreeplayState::changeSong(int32_t change) {
  curSong += change;
  if (change != 0) menu::play("scrollMenu");
  const int32_t count = int32_t(songs->items.size());
  // An empty week has nothing to move to, so a real step is refused, but the score must still fall
  // to 0.
  if (count == 0) {
    curSong = 0;
    if (change != 0) nahFuckOff();
    refreshDiffText();
    return;
  }
  // Past either end the selection goes back to the last valid row and the method returns, so
  // tweens already running towards that row carry on.
  if (curSong < 0) {
    curSong = 0;
    nahFuckOff();
    return;
  }
  if (curSong >= count) {
    curSong = count - 1;
    nahFuckOff();
    return;
  }
  const Dynamic portrait = selected(1);
  const std::optional<std::string> portName = portrait.isNull() ? std::nullopt : std::optional(portrait.toString());
  // Slides the portrait in only when its name differs, so moving between songs that share one
  // leaves it still.
  if (portName != curPort) {
    curPort = portName;
    port->animation->play(curPort);
    slideIn(port.get());
  }
  const Dynamic colours = selected(2);
  const runtime::Array* list = colours.asArray();
  if (list && list->items.size() == 3) {
    // The size test above ensures that colourOf() has a value to give.
    const uint32_t c = *colourOf(colours);
    if (dark->color != c) {
      dark->set_color(c);
      slideIn(dark.get());
    }
  }
  // The left edge and top of each kind of row when selected, before the common 125 is added; the
  // tops match those in addRow().
  const struct {
    flixel::group::FlxTypedGroup* group;
    double bx, by;
  } rows[] = {{opts.get(), 35, 270}, {opsn.get(), 50, 282}, {opsc.get(), 50, 345}};
  for (const auto& row : rows) {
    for (const auto& member : row.group->members) {
      if (!member) continue;
      const Dynamic target(Ref<runtime::Object>(member.get()));
      // Quick key presses would otherwise leave several tweens pulling one row to different
      // places.
      FlxTween::cancelTweensOf(target);
      const int32_t id = member->ID;
      // Distance indents and fades a row. The selected button goes to x 35, y 395 at full opacity;
      // the next one down goes to x 85, y 520 at half; two down, it reaches x 135, y 645 and
      // opacity 0.
      const double d = std::abs(curSong - id);
      FlxTween::tween(target,
                      Dynamic(runtime::makeAnon({{"x", Dynamic(row.bx + 50 * d)},
                                                 {"y", Dynamic(row.by + 125.0 * (id - curSong) + 125)},
                                                 {"alpha", Dynamic(1 - 0.5 * d)}})),
                      0.25, eased(&FlxEase::backOut));
    }
  }
  refreshDiffText();
}

void FreeplayState::refreshDiffText() {
  RUNTIME_TRACE(Dynamic(songs));
  const Dynamic name = selected(0);
  // Only the goal is set here; update() lets the number shown run towards it.
  intendedScore = name.isNull() ? 0 : data::Highscore::getScore(name.toString(), curDiff);
  // Any suffix other than "-hard" is shown as NORMAL.
  diffText->set_text(std::string("Difficulty: ") + (menu::suffix(diffs, curDiff) == "-hard" ? "HARD" : "NORMAL"));
  for (size_t i = 0; i < rankgrp->members.size(); ++i)
    if (auto* rank = static_cast<objects::RankIcon*>(rankgrp->members[i].get()))
      rank->setRank(100 * data::Highscore::getRating(songName(i), curDiff));
}

void FreeplayState::changeDiff() {
  menu::play("diffcheck");
  // A toggle, which is why E and Q can both call it; any value other than 1 leads back to 1.
  curDiff = curDiff == 1 ? 2 : 1;
  refreshDiffText();
}

void FreeplayState::changeWeek(int32_t change) {
  curWeek += change;
  const int32_t count = int32_t(data::WeekData::weeksList.size());
  // The ends do not wrap. The early return leaves the week's rows as they are instead of
  // rebuilding them.
  if (curWeek < 0) {
    curWeek = 0;
    nahFuckOff();
    return;
  }
  if (curWeek >= count) {
    // With no weeks at all count - 1 would be -1, so the index is held at 0.
    curWeek = std::max(count - 1, 0);
    nahFuckOff();
    return;
  }
  weekText->set_text("Week " + std::to_string(curWeek + 1));
  reloadWeekShit();
}

bool FreeplayState::weekIsLocked(const std::string& name) { return menu::weekIsLocked(name); }

void FreeplayState::nahFuckOff() { menu::refuse(); }

void FreeplayState::startSong() {
  const Dynamic selectedName = selected(0);
  // The name is null when the week has no songs, so this also covers an empty list.
  if (isWeekLocked || selectedName.isNull()) {
    nahFuckOff();
    return;
  }
  const std::string name = selectedName.toString();
  Dynamic song;
  // Asks for the chart with the difficulty's suffix, such as "name-hard". On failure nothing has
  // been locked or changed yet, so the player can pick another song.
  if (!menu::loadChart(name + menu::suffix(diffs, curDiff), name, song)) {
    nahFuckOff();
    return;
  }
  controlsLocked = true;
  menu::play("confirmMenu");
  // The static fields are filled in before the PlayState is made a few lines below.
  PlayState::SONG = song;
  PlayState::isStoryMode = false;
  PlayState::storyDifficulty = curDiff;
  FlxG::switchState(flixel::util::typeLimit::NextState::fromState(
      LoadingState::getNextState(Ref<flixel::FlxState>(runtime::make<PlayState>()), false)));
  if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->set_volume(0);
}

Ref<backend::TempraRuntimeShader> FreeplayState::createShader(const std::optional<std::string>& fragment,
                                                              const std::optional<std::string>&) {
  // Without a fragment name this stays empty and a shader is still made; null comes back only when
  // a named file cannot be read.
  std::optional<std::string> source;
  if (fragment) {
    // "outline" is looked up as "shaders/outline.frag".
    const std::string path = Paths::modFolders("shaders/" + *fragment + ".frag");
    source = ContentFiles::getContent(path);
    // Without its file the picture goes unshaded rather than the screen
    // failing to open.
    if (!source) {
      if (FlxG::log) FlxG::log->warn(Dynamic("The shader file " + path + " cannot be read; drawing without it"));
      return nullptr;
    }
  }
  return runtime::make<backend::TempraRuntimeShader>(source, std::nullopt);
}

void FreeplayState::openModifiers() {
  // The menu is found by its registered name at run time, so this code compiles and runs whether
  // or not that class exists.
  const runtime::ClassInfo* menuClass = runtime::Registry::findClass(kModifiersMenu);
  if (!menuClass) {
    // Static, so the warning appears once per run, while the refusal below answers each key press.
    static bool reported = false;
    if (!reported && FlxG::log) FlxG::log->warn(Dynamic(std::string("No ") + kModifiersMenu + " in this build"));
    reported = true;
    nahFuckOff();
    return;
  }
  Dynamic made = runtime::Type::createInstance(menuClass, runtime::Args());
  auto* overlay = made.as<flixel::FlxSubState>();
  if (!overlay) return;
  // Stops this screen from updating behind the overlay, where its keys would still move the list.
  // closeSubState() turns it on again.
  persistentUpdate = false;
  openSubState(overlay);
}

void FreeplayState::update(double elapsed) {
  // The layers drift left at 7.2 and 2.4 pixels a second; the difference in speed gives depth.
  starFG->x -= 0.12 * 60 * elapsed;
  starBG->x -= 0.04 * 60 * elapsed;
  const double f = flixel::math::FlxMath::getElapsedLerp(0.6, elapsed);
  lerpScore = int32_t(std::floor(lerpScore + (intendedScore - lerpScore) * f));
  // Rounding down can stall a rising score: from 99 towards 100 with f = 0.5, floor(99.5) is 99
  // again. A gap below ten is therefore closed in one go.
  if (std::abs(intendedScore - lerpScore) < 10) lerpScore = intendedScore;
  scText->set_text("Score: " + flixel::util::FlxStringUtil::formatMoney(lerpScore, false, true));

  data::Controls* controls = get_controls();
  if (!controlsLocked && controls) {
    using flixel::input::keyboard::FlxKey;
    if (menu::justPressed(FlxKey::CONTROL)) openModifiers();
    if (controls->get_UI_UP_P()) changeSong(-1);
    if (controls->get_UI_DOWN_P()) changeSong(1);
    if (controls->get_UI_LEFT_P()) changeWeek(-1);
    if (controls->get_UI_RIGHT_P()) changeWeek(1);
    if (menu::justPressed(FlxKey::E) || menu::justPressed(FlxKey::Q)) changeDiff();
    if (controls->get_ACCEPT()) startSong();
    // Tested again because startSong() may have locked the controls in this same frame, and Back
    // would then request a second switch.
    if (!controlsLocked && controls->get_BACK()) {
      controlsLocked = true;
      menu::play("cancelMenu");
      FlxG::switchState(flixel::util::typeLimit::NextState::of<TitleState>());
    }
    if (!controlsLocked && menu::justPressed(FlxKey::R)) {
      const Dynamic name = selected(0);
      // Without a selected song there is no score to reset, so the key is refused.
      if (name.isNull()) {
        nahFuckOff();
      } else {
        persistentUpdate = false;
        openSubState(runtime::make<substates::ResetScoreSubStateZindle>(name.toString(), curDiff).get());
      }
    }
  }
  MusicBeatState::update(elapsed);
}

// Undoes the pause set when an overlay was opened. The refresh through changeSong(0) matters
// because the overlay may have reset the score and rank on show.
void FreeplayState::closeSubState() {
  persistentUpdate = true;
  changeSong(0);
  MusicBeatState::closeSubState();
}

// createShader() has null defaults for both arguments, so scripts may leave them out; changeSong()
// and changeWeek() are registered without a default step.
RUNTIME_REGISTER() {
  using F = FreeplayState;
  runtime::ClassBuilder<F>("tempra.states.FreeplayState", "tempra.backend.MusicBeatState")
      .constructor<>()
      .field("ext", &F::ext)
      .field("opts", &F::opts)
      .field("rankgrp", &F::rankgrp)
      .field("opsn", &F::opsn)
      .field("opsc", &F::opsc)
      .field("diffText", &F::diffText)
      .field("curPort", &F::curPort)
      .field("scText", &F::scText)
      .field("lerpScore", &F::lerpScore)
      .field("intendedScore", &F::intendedScore)
      .field("port", &F::port)
      .field("dark", &F::dark)
      .field("starFG", &F::starFG)
      .field("starBG", &F::starBG)
      .field("songs", &F::songs)
      .field("songComposers", &F::songComposers)
      .field("isWeekLocked", &F::isWeekLocked)
      .field("weekText", &F::weekText)
      .field("portraitData", &F::portraitData)
      .field("diffs", &F::diffs)
      .field("controlsLocked", &F::controlsLocked)
      .staticField("curWeek", &F::curWeek)
      .staticField("curSong", &F::curSong)
      .staticField("curDiff", &F::curDiff)
      .method("create", &F::create)
      .method("update", &F::update)
      .method("reloadWeekShit", &F::reloadWeekShit)
      .method("changeSong", &F::changeSong)
      .method("changeWeek", &F::changeWeek)
      .method("changeDiff", &F::changeDiff)
      .method("refreshDiffText", &F::refreshDiffText)
      .method("startSong", &F::startSong)
      .method("weekIsLocked", &F::weekIsLocked)
      .method("createShader", &F::createShader, {Dynamic(), Dynamic()})
      .method("closeSubState", &F::closeSubState)
      .staticMethod("nahFuckOff", &F::nahFuckOff);
}

}  // namespace tempra::states
