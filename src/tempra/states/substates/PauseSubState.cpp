#include "tempra/states/substates/PauseSubState.h"

#include <algorithm>
#include <cmath>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/math/FlxMath.h"
#include "flixel/math/FlxRandom.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/text/FlxTextBorderStyle.h"
#include "flixel/tweens/FlxEase.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxStringUtil.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/Controls.h"
#include "tempra/data/Highscore.h"
#include "tempra/data/Metadata.h"
#include "tempra/data/Song.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/objects/AlphaCharacter.h"
#include "tempra/objects/Alphabet.h"
#include "tempra/objects/HealthIcon.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/substates/PauseActions.h"
#include "tempra/utils/CameraUtil.h"
#include "tempra/utils/DifficultyUtil.h"

namespace tempra::states::substates {

using flixel::FlxG;
using flixel::text::FlxText;
using flixel::tweens::FlxTween;
using objects::Alphabet;
using runtime::Dynamic;
using runtime::Ref;

std::optional<std::string> PauseSubState::songName = std::string();

namespace {

const char* const kRespect = "Roda Vusk Respect Button -->";

bool isStop(const Dynamic& result) { return result == data::scripts::Globals::Function_Stop; }

void scrollSound() {
  if (FlxG::sound) FlxG::sound->play(Dynamic(Paths::sound("scrollMenu")), 0.4);
}

Ref<runtime::Array> strings(std::initializer_list<const char*> items) {
  auto list = runtime::makeArray();
  for (const char* item : items) list->items.emplace_back(item);
  return list;
}

int32_t indexOf(const runtime::Array& list, const std::string& item) {
  for (size_t i = 0; i < list.items.size(); ++i)
    if (list.items[i].isString() && list.items[i].toString() == item) return static_cast<int32_t>(i);
  return -1;
}

void insertAt(runtime::Array& list, int32_t index, const char* item) {
  const size_t at = std::min(list.items.size(), size_t(std::max(index, 0)));
  list.items.insert(list.items.begin() + std::ptrdiff_t(at), Dynamic(item));
}

Dynamic tweenOptions(double (*ease)(double), double startDelay = 0) {
  auto record = runtime::makeAnon({{"ease", Dynamic(runtime::bindStatic(ease))}});
  if (startDelay > 0) record->set("startDelay", Dynamic(startDelay));
  return Dynamic(record);
}

std::string songOfChart() {
  runtime::Anon* chart = PlayState::SONG.asAnon();
  return chart ? chart->get(runtime::Symbol("song")).toString() : std::string();
}

// Whole seconds, never negative, as minutes and two-digit seconds.
std::string clock(double ms) {
  return flixel::util::FlxStringUtil::formatTime(std::max(0.0, std::floor(ms / 1000)));
}

}  // namespace

PauseSubState::PauseSubState() = default;
PauseSubState::~PauseSubState() = default;

void PauseSubState::construct() {
  menuItems = runtime::makeArray();
  menuItemsOG = strings({"Resume", "Restart Song", "Change Difficulty", "Options", "Exit to menu"});
  difficultyChoices = runtime::makeArray();
  curSelected = 0;
  curTime = std::max(0.0, data::Conductor::songPosition);
  holdTime = 0;
  MusicBeatSubstate::construct();
}

bool PauseSubState::customMenu() const { return script && script->customMenu; }

std::string PauseSubState::entryAt(int32_t index) const {
  if (!menuItems || index < 0 || size_t(index) >= menuItems->items.size()) return {};
  return menuItems->items[size_t(index)].toString();
}

void PauseSubState::create() {
  Ref<flixel::FlxCamera> camera = utils::CameraUtil::get_lastCamera();
  setUpScript("PauseSubState");
  if (!customMenu()) {
    if (utils::DifficultyUtil::difficulties.size() < 2) {
      const int32_t at = indexOf(*menuItemsOG, "Change Difficulty");
      if (at >= 0) menuItemsOG->items.erase(menuItemsOG->items.begin() + at);
    }
    if (PlayState::chartingMode) {
      insertAt(*menuItemsOG, 2, "Leave Charting Mode");
      int32_t num = 3;
      PlayState* song = PauseActions::runningSong("reading whether the song is starting");
      if (!song || !song->startingSong) {
        insertAt(*menuItemsOG, 3, "Skip Time");
        num = 4;
      }
      for (const char* entry : {"End Song", "Toggle Practice Mode", "Toggle Botplay"})
        insertAt(*menuItemsOG, num, entry);
    }
    menuItems = menuItemsOG;
    for (const std::string& name : utils::DifficultyUtil::difficulties)
      difficultyChoices->items.emplace_back(name);
    difficultyChoices->items.emplace_back("BACK");

    loadMusic();

    const double width = camera ? camera->width : FlxG::width,
                 height = camera ? camera->height : FlxG::height;
    auto bg = runtime::make<flixel::FlxSprite>();
    bg->makeGraphic(1, 1, 0xFF000000);
    bg->setGraphicSize(width, height);
    bg->updateHitbox();
    bg->scrollFactor->set(0, 0);
    add(bg.get());
    bg->set_alpha(0);
    makeInformation();
    FlxTween::tween(Dynamic(Ref<runtime::Object>(bg.get())),
                    Dynamic(runtime::makeAnon({{"alpha", Dynamic(0.6)}})), 0.4,
                    tweenOptions(&flixel::tweens::FlxEase::linear));

    grpMenuShit = runtime::make<flixel::group::FlxTypedGroup>();
    add(grpMenuShit.get());
    regenMenu();
    if (camera) {
      const flixel::CameraList list{camera};
      set_cameras(&list);
    }
  }
  MusicBeatSubstate::create();
}

void PauseSubState::loadMusic() {
  pauseMusic = runtime::make<flixel::sound::FlxSound>();
  try {
    const std::string name = songName ? *songName : Paths::formatToSongPath(data::ClientPrefs::pauseMusic);
    musicAsset_ = Dynamic(Paths::music(name));
    pauseMusic->loadEmbedded(musicAsset_, true, true);
    pauseMusic->set_volume(0);
    const int32_t half = static_cast<int32_t>(pauseMusic->get_length() / 2);
    pauseMusic->play(false, FlxG::random ? FlxG::random->randomInt(0, half) : 0);
  } catch (const runtime::Error& e) {
    // The menu works without its music.
    if (FlxG::log) FlxG::log->warn(Dynamic(std::string("The pause music did not load: ") + e.what()));
  }
  if (FlxG::sound && FlxG::sound->list) FlxG::sound->list->add(pauseMusic.get());
}

void PauseSubState::makeInformation() {
  Ref<flixel::FlxCamera> camera = utils::CameraUtil::get_lastCamera();
  const double width = camera ? camera->width : FlxG::width;
  std::vector<Ref<FlxText>> lines;
  auto line = [&](const std::string& text) {
    auto made = runtime::make<FlxText>(0, 15, width - 15, text, 32);
    made->setFormat(Paths::font("vcr.ttf"), 32, 0xFFFFFFFF, std::string("right"));
    made->scrollFactor->set(0, 0);
    lines.push_back(made);
    return made;
  };
  line(songOfChart());
  line(utils::DifficultyUtil::getCurDifficulty());
  if (data::Metadata* meta = PlayState::meta.get()) {
    const std::pair<const char*, const std::optional<std::string>*> credits[] = {
        {"Composers: ", &meta->composers},
        {"Charters: ", &meta->charters},
        {"Artists: ", &meta->artists},
        {"Coders: ", &meta->coders}};
    for (const auto& [label, value] : credits)
      if (*value) line(label + **value);
  }
  line("Blueballed: " + std::to_string(PlayState::deathCounter));
  practiceText = line("PRACTICE MODE");
  PlayState* song = PauseActions::runningSong("reading practice mode");
  practiceText->set_visible(song && song->practiceMode);
  line("CHARTING MODE")->set_visible(PlayState::chartingMode);
  for (const Ref<FlxText>& made : lines) add(made.get());

  double p = 15;
  for (size_t k = 0; k < lines.size(); ++k) {
    FlxText* made = lines[k].get();
    made->set_y(p - made->height);
    made->set_alpha(0);
    FlxTween::tween(Dynamic(Ref<runtime::Object>(made)),
                    Dynamic(runtime::makeAnon({{"y", Dynamic(p)}, {"alpha", Dynamic(1)}})), 0.2,
                    tweenOptions(&flixel::tweens::FlxEase::circOut, 0.1 * double(k)));
    p += made->height;
  }
}

void PauseSubState::regenMenu() {
  if (!grpMenuShit) return;
  for (size_t i = 0, n = grpMenuShit->members.size(); i < n && !grpMenuShit->members.empty(); ++i) {
    Ref<flixel::FlxBasic> first = grpMenuShit->members.front();
    if (!first) {
      grpMenuShit->members.erase(grpMenuShit->members.begin());
      continue;
    }
    first->kill();
    grpMenuShit->remove(first.get(), true);
    first->destroy();
  }
  for (size_t i = 0; menuItems && i < menuItems->items.size(); ++i) {
    const std::string entry = menuItems->items[i].toString();
    auto row = runtime::make<Alphabet>(0, 70.0 * double(i) + 30, entry, true, false);
    row->isMenuItem = true;
    row->targetY = double(i);
    grpMenuShit->add(row.get());
    if (entry == "Skip Time") {
      skipTimeText = runtime::make<FlxText>(0, 0, 0, std::string(), 64);
      skipTimeText->setFormat(Paths::font("vcr.ttf"), 64, 0xFFFFFFFF, std::string("center"),
                              flixel::text::FlxTextBorderStyle::of(flixel::text::FlxTextBorderStyle::OUTLINE),
                              0xFF000000);
      skipTimeText->scrollFactor->set(0, 0);
      skipTimeText->set_borderSize(2);
      skipTimeTracker = row;
      add(skipTimeText.get());
      updateSkipTextStuff();
      updateSkipTimeText();
    } else if (entry == kRespect) {
      row->scale->x = 0.5;
      for (const Ref<objects::AlphaCharacter>& letter : row->lettersArray) {
        letter->set_x(letter->x / 2);
        letter->offset->x /= 2;
      }
      auto icon = runtime::make<objects::HealthIcon>("roda");
      icon->set_sprTracker(row.get());
      const bool losing = FlxG::random && FlxG::random->randomFloat(0, 100) < 12.5;
      if (icon->animation && icon->animation->get_curAnim())
        icon->animation->get_curAnim()->set_curFrame(losing ? 1 : 0);
      add(icon.get());
    }
  }
  curSelected = 0;
  changeSelection();
  callOnScript("onRegenMenu");
}

void PauseSubState::changeSelection(int32_t change) {
  const int32_t count = menuItems ? static_cast<int32_t>(menuItems->items.size()) : 0;
  if (count > 0) curSelected = flixel::math::FlxMath::wrap(curSelected + change, 0, count - 1);
  auto args = runtime::makeArray({Dynamic(curSelected)});
  if (isStop(callOnScript("onChangeSelection", args.get()))) return;
  scrollSound();
  if (!grpMenuShit) return;
  for (size_t k = 0; k < grpMenuShit->members.size(); ++k) {
    auto* row = dynamic_cast<Alphabet*>(grpMenuShit->members[k].get());
    if (!row) continue;
    row->targetY = double(k) - curSelected;
    row->set_alpha(0.6);
    if (row->targetY == 0) {
      row->set_alpha(1);
      if (row == skipTimeTracker.get()) {
        curTime = std::max(0.0, data::Conductor::songPosition);
        updateSkipTimeText();
      }
    }
  }
}

void PauseSubState::update(double elapsed) {
  if (!customMenu() && pauseMusic && pauseMusic->get_volume() < 0.5)
    pauseMusic->set_volume(pauseMusic->get_volume() + 0.01 * elapsed);
  MusicBeatSubstate::update(elapsed);
  if (customMenu()) return;
  if (skipTimeText && skipTimeTracker) updateSkipTextStuff();
  data::Controls* controls = get_controls();
  if (!controls) return;
  if (controls->get_UI_UP_P()) changeSelection(-1);
  if (controls->get_UI_DOWN_P()) changeSelection(1);

  const std::string entry = entryAt(curSelected);
  if (entry == "Skip Time") skipTime(elapsed);
  if (!controls->get_ACCEPT()) return;
  if (menuItems.get() == difficultyChoices.get()) {
    const bool back = curSelected + 1 >= static_cast<int32_t>(menuItems->items.size());
    if (!back && indexOf(*difficultyChoices, entry) >= 0) {
      chooseDifficulty(entry);
      return;
    }
    menuItems = menuItemsOG;
    regenMenu();
    return;
  }
  choose(entry);
}

void PauseSubState::skipTime(double elapsed) {
  data::Controls* controls = get_controls();
  if (controls->get_UI_LEFT_P()) {
    scrollSound();
    curTime -= 1000;
    holdTime = 0;
  }
  if (controls->get_UI_RIGHT_P()) {
    scrollSound();
    curTime += 1000;
    holdTime = 0;
  }
  if (!controls->get_UI_LEFT() && !controls->get_UI_RIGHT()) return;
  holdTime += elapsed;
  if (holdTime > 0.5) curTime += 45000 * elapsed * (controls->get_UI_LEFT() ? -1 : 1);
  const double length = FlxG::sound && FlxG::sound->music ? FlxG::sound->music->get_length() : 0;
  if (length > 0) {
    if (curTime >= length)
      curTime -= length;
    else if (curTime < 0)
      curTime += length;
  }
  updateSkipTimeText();
}

void PauseSubState::chooseDifficulty(const std::string&) {
  const std::string song = songOfChart();
  try {
    PlayState::SONG = data::Song::loadFromJson(data::Highscore::formatSong(song, curSelected), song);
  } catch (const runtime::Error& e) {
    if (FlxG::log) FlxG::log->warn(Dynamic(std::string("The chart did not load: ") + e.what()));
    return;
  }
  PlayState::storyDifficulty = curSelected;
  FlxG::resetState();
  if (flixel::sound::FlxSound* music = PauseActions::currentMusic("silencing the music"))
    music->set_volume(0);
  PlayState::changedDifficulty = true;
  PlayState::chartingMode = false;
  skipTimeTracker = nullptr;
  if (skipTimeText) {
    skipTimeText->kill();
    remove(skipTimeText.get());
    skipTimeText->destroy();
  }
  skipTimeText = nullptr;
}

void PauseSubState::choose(const std::string& entry) {
  if (entry == "Resume") {
    close();
  } else if (entry == "Restart Song") {
    restartSong();
  } else if (entry == "Change Difficulty") {
    menuItems = difficultyChoices;
    regenMenu();
  } else if (entry == "Options") {
    PauseActions::openOptions(pauseMusic.get(), musicAsset_);
  } else if (entry == "Exit to menu") {
    PauseActions::exitToMenu();
  } else if (entry == "Leave Charting Mode") {
    restartSong();
    PlayState::chartingMode = false;
  } else if (entry == "Skip Time") {
    const double position = data::Conductor::songPosition;
    if (curTime < position) {
      PlayState::startOnTime = curTime;
      restartSong(true);
      return;
    }
    if (curTime != position)
      if (PlayState* song = PauseActions::runningSong("skipping time")) {
        song->clearNotesBefore(curTime);
        song->setSongTime(curTime);
      }
    close();
  } else if (entry == "End Song") {
    close();
    if (PlayState* song = PauseActions::runningSong("ending the song")) song->finishSong(true);
  } else if (entry == "Toggle Practice Mode") {
    if (PlayState* song = PauseActions::runningSong("toggling practice mode")) {
      song->practiceMode = !song->practiceMode;
      PlayState::changedDifficulty = true;
      if (practiceText) practiceText->set_visible(song->practiceMode);
    }
  } else if (entry == "Toggle Botplay") {
    if (PlayState* song = PauseActions::runningSong("toggling botplay")) {
      // Through the setter, which also hands the lanes to the computer.
      const Dynamic self{Ref<PlayState>(song)};
      runtime::Reflect::setProperty(self, runtime::Symbol("cpuControlled"), Dynamic(!song->cpuControlled));
      PlayState::changedDifficulty = true;
      if (song->botplayTxt) {
        song->botplayTxt->set_visible(song->cpuControlled);
        song->botplayTxt->set_alpha(1);
      }
      song->botplaySine = 0;
    }
  } else if (entry == kRespect) {
    if (FlxG::sound) FlxG::sound->play(Dynamic(Paths::sound("untitled1")));
  }
}

void PauseSubState::restartSong(bool skipTransition) {
  if (isStop(callOnScript("onRestart"))) return;
  PauseActions::silenceSong();
  if (skipTransition) flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
  FlxG::resetState();
}

void PauseSubState::updateSkipTextStuff() {
  if (!skipTimeText || !skipTimeTracker) return;
  skipTimeText->set_x(skipTimeTracker->x + skipTimeTracker->width + 60);
  skipTimeText->set_y(skipTimeTracker->y);
  skipTimeText->set_visible(skipTimeTracker->alpha == 1);
}

void PauseSubState::updateSkipTimeText() {
  if (!skipTimeText) return;
  const double length = FlxG::sound && FlxG::sound->music ? FlxG::sound->music->get_length() : 0;
  skipTimeText->set_text(clock(curTime) + " / " + clock(length));
}

void PauseSubState::deleteSkipTimeText() {
  if (skipTimeText) {
    skipTimeText->kill();
    remove(skipTimeText.get(), true);
    skipTimeText->destroy();
  }
  skipTimeText = nullptr;
  skipTimeTracker = nullptr;
}

void PauseSubState::destroy() {
  if (!customMenu() && pauseMusic) pauseMusic->destroy();
  callOnScript("onDestroy");
  MusicBeatSubstate::destroy();
}

RUNTIME_REGISTER() {
  using P = PauseSubState;
  runtime::ClassBuilder<P>("tempra.states.substates.PauseSubState", "tempra.backend.MusicBeatSubstate")
      .constructor<>()
      .field("grpMenuShit", &P::grpMenuShit)
      .field("menuItems", &P::menuItems)
      .field("menuItemsOG", &P::menuItemsOG)
      .field("difficultyChoices", &P::difficultyChoices)
      .field("curSelected", &P::curSelected)
      .field("pauseMusic", &P::pauseMusic)
      .field("practiceText", &P::practiceText)
      .field("skipTimeText", &P::skipTimeText)
      .field("skipTimeTracker", &P::skipTimeTracker)
      .field("curTime", &P::curTime)
      .field("holdTime", &P::holdTime)
      .staticField("songName", &P::songName)
      .method("create", &P::create)
      .method("update", &P::update)
      .method("destroy", &P::destroy)
      .method("regenMenu", &P::regenMenu)
      .method("changeSelection", &P::changeSelection, {Dynamic(0)})
      .method("restartSong", &P::restartSong, {Dynamic(false)})
      .method("updateSkipTimeText", &P::updateSkipTimeText)
      .method("updateSkipTextStuff", &P::updateSkipTextStuff)
      .method("deleteSkipTimeText", &P::deleteSkipTimeText);
}

}  // namespace tempra::states::substates
