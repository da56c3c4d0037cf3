/*
 * Builds the title scene and then runs the main menu in the same state. create prepares mods and
 * flags, then either switches to FlashingState or calls startIntro, which builds the sprites from
 * back to front and finishes through skipIntro. After that update drives everything: an accepted
 * Enter runs moveShitUp and openMenu and sets transitioning, and from the next frame menuUpdate
 * handles selection until selectedOption starts a timed switch. The index into `buttons`, the ID
 * of each button and label, curSel and the cases in selectedOption are one numbering and must
 * change together.
 */
#include "tempra/states/TitleState.h"

#include <cstdlib>
#include <filesystem>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/addons/display/FlxBackdrop.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/effects/particles/FlxParticle.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/input/FlxBaseKeyList.h"
#include "flixel/input/gamepad/FlxGamepad.h"
#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "flixel/input/gamepad/FlxGamepadManager.h"
#include "flixel/input/gamepad/lists/FlxGamepadButtonList.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/text/FlxTextBorderStyle.h"
#include "flixel/tweens/FlxEase.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxSave.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "platform/app/Application.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"
#include "runtime/Registry.h"
#include "runtime/Trace.h"
#include "runtime/Type.h"
#include "tempra/Paths.h"
#include "tempra/api/DiscordClient.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Controls.h"
#include "tempra/data/WeekData.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/objects/FlxPoint2.h"
#include "tempra/objects/SnowEmitter.h"
#include "tempra/objects/shader/ColorSwap.h"
#include "tempra/states/FlashingState.h"
#include "tempra/states/FreeplayState.h"
#include "tempra/states/StoryMenuState.h"

namespace tempra::states {

using flixel::FlxG;
using flixel::FlxSprite;
using flixel::addons::display::FlxBackdrop;
using flixel::addons::transition::FlxTransitionableState;
using flixel::group::FlxTypedGroup;
using flixel::text::FlxText;
using flixel::text::FlxTextBorderStyle;
using flixel::tweens::FlxEase;
using flixel::tweens::FlxTween;
using flixel::util::typeLimit::NextState;
using runtime::Dynamic;
using runtime::Ref;

bool TitleState::initialized = false;
bool TitleState::alreadyBeenInMenu = false;
// Set by the accepted Enter and not cleared in this class, so a TitleState made later goes
// straight to menuUpdate and skips the title's Enter handling.
bool TitleState::transitioning = false;
// Outlives the screen; changeSel(0, 0) in startIntro applies it to the newly made buttons.
int32_t TitleState::curSel = 0;
bool TitleState::PLAYED_V3 = false;
bool TitleState::PLAYED_V4 = false;
bool TitleState::checkPreviousVers_checked = false;
std::string TitleState::updateVersion = "idk bro";

namespace {

// Resolved through the runtime registry when the item is chosen, so this file needs no include of
// that class.
const char* const kOptionsState = "tempra.data.options.OptionsState";
// P, E, L, O, K.
constexpr int32_t kSequence[] = {80, 69, 76, 79, 75};

// Any stored value other than null counts, even false. A missing save or missing save data counts
// as not started.
bool hasStartedUp() {
  return FlxG::save && FlxG::save->data && !FlxG::save->data->get("startedUp").isNull();
}

// Tween options: an ease and, when positive, a start delay.
Dynamic eased(double (*fn)(double), double startDelay = 0) {
  auto record = runtime::makeAnon({{"ease", Dynamic(runtime::bindStatic(fn))}});
  // A delay of zero leaves the key out altogether: the button with ID 0 starts at once, while ID 3
  // gets 3 / 6.0 = 0.5 seconds.
  if (startDelay > 0) record->set("startDelay", Dynamic(startDelay));
  return Dynamic(record);
}

// Targets are passed as a record keyed by property name, so names are resolved at run time and a
// misspelt one is not caught by the compiler. A dotted name such as "scroll.y" reaches into a
// nested object.
void tweenTo(runtime::Object* object, std::initializer_list<std::pair<const char*, double>> values,
             double duration, const Dynamic& opts) {
  auto record = runtime::makeAnon();
  for (const auto& [name, value] : values) record->set(name, Dynamic(value));
  FlxTween::tween(Dynamic(Ref<runtime::Object>(object)), Dynamic(record), duration, opts);
}

// With a scroll factor of zero the object keeps its place on screen when the camera scrolls, which
// selectedOption relies on.
void fix(flixel::FlxObject* object) { object->scrollFactor->set(0, 0); }

void play(const std::string& sound, double volume = 1) {
  if (FlxG::sound) FlxG::sound->play(Dynamic(Paths::sound(sound)), volume);
}

// Scripts veto a step by returning Function_Stop; any other result lets it go on.
bool isStop(const Dynamic& result) { return result == data::scripts::Globals::Function_Stop; }

Ref<FlxSprite> picture(double x, double y, const std::string& key) {
  return runtime::make<FlxSprite>(x, y, Dynamic(Paths::image(key)));
}

FlxText::Style outline() { return FlxTextBorderStyle::of(FlxTextBorderStyle::OUTLINE); }

// Gives the slot to insert before, since members are drawn in list order. The -1 for an absent
// object also tells keySequence that the hidden picture has not been shown.
int32_t memberIndex(const FlxTypedGroup& group, const flixel::FlxBasic* object) {
  for (size_t i = 0; i < group.members.size(); ++i)
    if (group.members[i].get() == object) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace

void TitleState::construct() {
  trophy = nullptr;
  stars = Dynamic();
  hasSplash = false;
  canSelect = false;
  v2Check = true;
  // The last valid index into `buttons`, so it must stay one below the number of entries: 4 for
  // the five below. changeSel wraps at it.
  boundaries = 4;
  // Order matters: entries 0 to 2 form the column, 3 and 4 the row beneath it, and selectedOption
  // switches on the same positions. The x values are the final ones, without the slide-in shift.
  buttons = {{52.65, 265.85, "SM", "Story Mode"},
             {52.65, 344.45, "FP", "Freeplay"},
             {52.65, 423.05, "OP", "Options"},
             {55.7, 500.5, "SK", "Skins"},
             {172.1, 500.5, "SH", "Shop"}};
  lastKeysPressed.clear();
  keyTimer = 0;
  skippedIntro = false;
  increaseVolume = false;
  MusicBeatState::construct();
}

void TitleState::checkPreviousVers() {
  if (checkPreviousVers_checked) return;
  // Set before the environment is read, so a run without the folder variable also counts as
  // checked and both flags stay false.
  checkPreviousVers_checked = true;
  // Unset, there is no folder to test: an empty base would probe paths
  // relative to the working folder.
  const char* appData = std::getenv("AppData");
  if (!appData || !*appData) return;
  std::error_code ec;
  // The overload taking an error code returns false on a failed lookup instead of throwing, so an
  // unreadable folder reads as absent.
  PLAYED_V4 = std::filesystem::exists(std::string(appData) + "/Quillmoth/VS Zindle", ec);
  PLAYED_V3 = std::filesystem::exists(std::string(appData) + "/Team Brimvale/Lurn Engine", ec);
}

void TitleState::create() {
  Paths::clearStoredMemory();
  Paths::clearUnusedMemory();
  Paths::pushGlobalMods();
  data::WeekData::loadTheFirstEnabledMod();
  // Has to come before startIntro, because makeTrophy picks its picture from the two flags set
  // here.
  checkPreviousVers();
  MusicBeatState::create();
  if (!initialized) {
    if (FlxG::save && FlxG::save->data) {
      const Dynamic fullscreen = FlxG::save->data->get("fullscreen");
      if (fullscreen.isBool() && fullscreen.asBool()) FlxG::set_fullscreen(true);
    }
    persistentUpdate = true;
    persistentDraw = true;
  }
  initialized = true;
  if (!hasStartedUp()) {
    RUNTIME_TRACE(Dynamic("No save data detected, moving to FlashingState"));
    // Both transitions are switched off for the hand-over. They are static, so selectedOption
    // turns them on again before it leaves the menu.
    FlxTransitionableState::skipNextTransIn = true;
    FlxTransitionableState::skipNextTransOut = true;
    FlxG::switchState(NextState::of<FlashingState>());
    return;
  }
  startIntro();
}

// Expects to run once per screen. Several pieces choose their starting place from
// alreadyBeenInMenu, so skipIntro, which sets that flag, has to stay behind all of them.
void TitleState::startIntro() {
  if (!initialized && FlxG::sound && !FlxG::sound->music) {
    FlxG::sound->playMusic(Dynamic(Paths::music("menuTheme")), 0);
    if (FlxG::sound->music) FlxG::sound->music->fadeIn(4, 0, 0.7);
  }
  api::DiscordClient::changePresence("In the Menu", std::nullopt);
  canSelect = true;
  opts = runtime::make<FlxTypedGroup>();
  ott = runtime::make<FlxTypedGroup>();
  const bool aa = data::ClientPrefs::globalAntialiasing;

  starFG = runtime::make<FlxBackdrop>(Dynamic(Paths::image("menu/common/starFG")));
  starFG->updateHitbox();
  starFG->set_antialiasing(aa);
  fix(starFG.get());
  add(starFG.get());
  starBG = runtime::make<FlxBackdrop>(Dynamic(Paths::image("menu/common/starBG")));
  starBG->set_antialiasing(aa);
  fix(starBG.get());
  add(starBG.get());

  // The background is not passed to fix, so unlike the logo and the labels it moves with the
  // camera. moveShitUp later raises it by 700, from 926.8 to 226.8.
  bg = picture(-121, 926.8, "menu/common/bg");

  snowEmitter = runtime::make<objects::SnowEmitter>(200, -100, FlxG::width + 200);
  snowEmitter->scale->set(0.5);
  snowEmitter->start(false, 0.05, 0);
  snowEmitter->scrollFactor->x->set(0.8, 0.8);
  snowEmitter->scrollFactor->y->set(0.8, 0.8);
  // On the first visit the snow starts invisible and moveShitUp fades it in; on later visits it is
  // there from the start.
  snowEmitter->alpha->set(alreadyBeenInMenu ? 1 : 0);

  lg = picture(27, 82, "menu/main/Logo");
  // Centred for the title phase. moveShitUp brings it to 27, 82, the corner the trophy is placed
  // against.
  lg->x = (FlxG::width - lg->width) * 0.5;
  lg->y = (FlxG::height - lg->height) * 0.5;
  fix(lg.get());

  Ref<FlxSprite> bars = picture(0, 0, "menu/common/blackbars");
  bars->scale->set(2, 2);
  bars->updateHitbox();
  fix(bars.get());

  // Starts at 768.3 and rises by 100 to 668.3 when the menu opens.
  ct = picture(42.15, 768.3, "menu/common/controls");
  fix(ct.get());

  const std::string bahn = Paths::font("bahn.ttf");
  lt = runtime::make<FlxText>(0, 715, 1280, std::string("Press Enter to Start"));
  lt->setFormat(bahn, 25, 0xFFFFFF, std::string("center"), outline(), 0xFF000000);
  // Placed by its bottom edge: a text 40 high gets y = 675 and ends at 715. The height is known
  // only after setFormat has chosen font and size.
  lt->y = 715 - lt->get_height();
  lt->set_borderSize(2.5);
  lt->set_antialiasing(aa);
  fix(lt.get());

  for (FlxSprite* sprite : {bg.get(), bars.get(), lg.get(), ct.get()}) {
    add(sprite);
    sprite->set_antialiasing(aa);
  }
  add(lt.get());
  // The loop above has just given it the player's setting, so this has to follow the loop.
  bg->set_antialiasing(false);
  // Snow falls over the background and under the bars.
  insert(memberIndex(*this, bars.get()), snowEmitter.get());

  // Prepared but not added to the scene; keySequence adds it when the key sequence is completed.
  pelok = picture(0, 0, "menu/secret/pelok");
  pelok->set_antialiasing(aa);
  fix(pelok.get());

  // Must exist before makeButtons, which hands its shader to the two lower buttons.
  colorSwap = runtime::make<objects::shader::ColorSwap>();
  colorSwap->set_saturation(-1);

  weekLabel = runtime::make<FlxText>(0, alreadyBeenInMenu ? 0 : -70, 1280, std::string("VS ZINDLE WEEK 1"));
  weekLabel->setFormat(bahn, 25, 0xFFFFFFFF, std::string("center"));
  add(weekLabel.get());
  weekLabel->set_antialiasing(aa);
  fix(weekLabel.get());

  makeTrophy();
  // Buttons go in before labels, so the text is drawn on top. Both groups must exist before
  // makeButtons fills them.
  add(opts.get());
  add(ott.get());
  makeButtons();
  // Change 0 keeps curSel and only refreshes the highlight; volume 0 keeps the scroll sound from
  // being heard.
  changeSel(0, 0);

  if (alreadyBeenInMenu) {
    // A duration of 0.01 seconds makes the move to the menu layout look immediate when the player
    // comes back.
    moveShitUp(0.01);
    RUNTIME_TRACE(Dynamic("fuck"));
  } else {
    RUNTIME_TRACE(Dynamic("snow here"));
    tweenTo(weekLabel.get(), {{"y", 0}}, 1, eased(&FlxEase::quadOut));
  }
  persistentUpdate = true;
  skipIntro();
  callOnScript("onCreatePost");
}

void TitleState::makeTrophy() {
  if (!PLAYED_V3 && !PLAYED_V4) return;
  // Both flags set gives "v3-4"; otherwise the single one that is set names the animation.
  const std::string name = PLAYED_V3 && PLAYED_V4 ? "v3-4" : PLAYED_V3 ? "v3" : "v4";
  trophy = runtime::make<FlxSprite>(0, 0);
  trophy->loadFromSheet("menu/main/trophy", name);
  fix(trophy.get());
  trophy->set_antialiasing(data::ClientPrefs::globalAntialiasing);
  trophy->scale->set(trophy->scale->x * 0.4, trophy->scale->y * 0.4);
  trophy->updateHitbox();
  // Centred over the logo's menu position, not its present one: 27 is the x the logo is moved to.
  // With a logo 400 wide and a trophy 100 wide, x is 150 + 27 = 177.
  trophy->x = (lg->width - trophy->width) * 0.5 + 27;
  // The first visit starts it 200 higher, and moveShitUp tweens it to the same expression without
  // that shift.
  trophy->y = 82 - trophy->height + 30 - (alreadyBeenInMenu ? 0 : 200);
  // Inserting at the logo's slot draws the trophy just behind the logo.
  insert(memberIndex(*this, lg.get()), trophy.get());
}

void TitleState::makeButtons() {
  // On the first visit everything starts 500 to the left, so a button meant for 52.65 begins at
  // -447.35 and openMenu slides it in.
  const double shift = alreadyBeenInMenu ? 0 : 500;
  const std::string noto = Paths::font("notosans.ttf");
  const bool aa = data::ClientPrefs::globalAntialiasing;
  for (int32_t i = 0; i < static_cast<int32_t>(buttons.size()); ++i) {
    const Button& b = buttons[i];
    auto sprite = runtime::make<FlxSprite>(b.x - shift, b.y);
    sprite->loadFromSheet("menu/main/menubuttons", "button" + b.code);
    // Frame 0 is the normal look and frame 1 the highlight; left playing,
    // the two would alternate 24 times a second and no highlight would hold.
    if (flixel::animation::FlxAnimation* anim = sprite->animation->get_curAnim()) anim->pause();
    sprite->set_antialiasing(aa);
    // The ID, not the place in the group, is what changeSel, openMenu and selectedOption use to
    // find the matching entry.
    sprite->ID = i;

    // Column labels sit on their button with a 9.4 indent. The lower two are centred in a field
    // 113 wide and pushed down by the button's height, so they stand below it.
    const bool column = i <= 2;
    auto label = runtime::make<FlxText>(b.x + (column ? 9.4 : 0) - shift, b.y + 11.35, column ? -1 : 113, b.label);
    label->setFormat(noto, 35, 0xFFFFFFFF, std::string("left"), outline(), 0xFF000000);
    if (!column) {
      label->setFormat(noto, 35, 0xFFFFFFFF, std::string("center"), outline(), 0xFF000000);
      label->y += sprite->height;
      // Gives Skins and Shop a dark tint and the shared shader, matching selectedOption, where
      // indices 3 and 4 have no screen to open.
      if (v2Check) {
        sprite->shader = colorSwap->shader;
        label->set_color(0x393939);
        sprite->set_color(0x393939);
      }
    }
    label->set_borderSize(2.5);
    label->ID = i;
    label->set_antialiasing(aa);
    opts->add(sprite.get());
    ott->add(label.get());
    fix(sprite.get());
    fix(label.get());
  }
}

void TitleState::skipIntro() {
  // The script callback runs on each call, even when the intro was already skipped. If it returns
  // the stop value, skippedIntro stays false and update goes on ignoring Enter.
  if (isStop(callOnScript("onSkipIntro")) || skippedIntro) return;
  if (!alreadyBeenInMenu) {
    if (FlxG::sound) {
      FlxG::sound->playMusic(Dynamic(Paths::music("menuTheme")), 0);
      if (FlxG::sound->music) FlxG::sound->music->fadeIn(4, 0, 0.7);
    }
    if (FlxG::camera) FlxG::camera->flash(0xFF000000, 0.5, {}, true);
    // Set only here, after the first visit's music and flash have started, so that a later screen
    // neither restarts the song nor flashes.
    alreadyBeenInMenu = true;
  }
  skippedIntro = true;
}

void TitleState::update(double elapsed) {
  // Without the saved flag create returned before startIntro, so the groups and sprites used below
  // do not exist.
  if (!hasStartedUp()) {
    MusicBeatState::update(elapsed);
    return;
  }
  // The front layer drifts three times as fast as the back one, which gives depth: in ten seconds
  // 72 pixels against 24. Scaling by elapsed keeps the speed independent of the frame rate.
  if (starFG) starFG->x -= elapsed * 7.2;
  if (starBG) starBG->x -= elapsed * 2.4;
  data::Controls* controls = get_controls();
  bool pressedEnter = (FlxG::keys && FlxG::keys->justPressed->check(flixel::input::keyboard::FlxKey::ENTER)) ||
                      (controls && controls->get_ACCEPT());
  if (isHardcodedState()) {
    using flixel::input::gamepad::FlxGamepadInputID;
    if (FlxG::gamepads && FlxG::gamepads->lastActive &&
        FlxG::gamepads->lastActive->justPressed->check(FlxGamepadInputID::START))
      pressedEnter = true;
    // Runs ahead of the Enter check on purpose. In the other order, the press that opens the menu
    // would also reach menuUpdate in the same frame and choose an item.
    if (transitioning) menuUpdate(elapsed);
    // The script call stands last, so onEnter fires only for a press that would really open the
    // menu.
    if (initialized && !transitioning && skippedIntro && pressedEnter && !isStop(callOnScript("onEnter"))) {
      play("confirmMenu", 0.7);
      moveShitUp();
      transitioning = true;
      openMenu();
    }
  }
  MusicBeatState::update(elapsed);
}

void TitleState::openMenu() {
  for (const auto& member : opts->members) {
    auto* sprite = static_cast<FlxSprite*>(member.get());
    if (!sprite) continue;
    // Delays grow by a sixth of a second per ID, so the items arrive one after another; the label
    // loop uses the same delays to keep each text with its button.
    tweenTo(sprite, {{"x", buttons[sprite->ID].x}}, 1, eased(&FlxEase::quadOut, sprite->ID / 6.0));
  }
  for (const auto& member : ott->members) {
    auto* label = static_cast<FlxSprite*>(member.get());
    if (!label) continue;
    const double x = buttons[label->ID].x + (label->ID < 3 ? 9.4 : 0);
    tweenTo(label, {{"x", x}}, 1, eased(&FlxEase::quadOut, label->ID / 6.0));
  }
}

// Moves the title layout to the menu layout. Background, prompt and controls move relative to
// where they are, so a second call on the same screen would push them on again; logo and trophy
// have fixed targets.
void TitleState::moveShitUp(double time) {
  RUNTIME_TRACE(Dynamic("STARS0"));
  tweenTo(starFG.get(), {{"alpha", 1}}, time, eased(&FlxEase::quadOut));
  tweenTo(starBG.get(), {{"alpha", 1}}, time, eased(&FlxEase::quadOut));
  RUNTIME_TRACE(Dynamic("STARS"));
  tweenTo(bg.get(), {{"y", bg->y - 700}}, time, eased(&FlxEase::quadOut));
  RUNTIME_TRACE(Dynamic("STARS2"));
  tweenTo(lg.get(), {{"x", 27}, {"y", 82}}, time, eased(&FlxEase::quadInOut));
  if (trophy)
    tweenTo(trophy.get(), {{"y", 82 - trophy->height + 30}}, time, eased(&FlxEase::quadInOut, 0.5));
  RUNTIME_TRACE(Dynamic("STARS3"));
  tweenTo(lt.get(), {{"y", lt->y + 700}}, time, eased(&FlxEase::quadInOut));
  RUNTIME_TRACE(Dynamic("STARS3"));
  tweenTo(ct.get(), {{"y", ct->y - 100}}, time, eased(&FlxEase::quadIn));
  RUNTIME_TRACE(Dynamic("AND WE ARE DONE"));
  const double from = snowEmitter && snowEmitter->alpha ? snowEmitter->alpha->start->min : 0;
  // Held weakly because the tween can outlast the screen; the callback then finds no emitter and
  // does nothing.
  runtime::WeakRef<objects::SnowEmitter> snow(snowEmitter.get());
  auto apply = runtime::makeFunction(
      [snow](runtime::Args a) {
        objects::SnowEmitter* emitter = snow.get();
        if (!emitter) return Dynamic();
        const double v = a[0].asFloat();
        // Sets the value for flakes still to be launched; those already falling carry their own
        // alpha and are updated one by one below.
        emitter->alpha->set(v);
        emitter->forEachAlive([v](flixel::FlxBasic* particle) { static_cast<FlxSprite*>(particle)->set_alpha(v); });
        return Dynamic();
      },
      1);
  FlxTween::num(from, 1, 1, eased(&FlxEase::quadIn), apply);
}

void TitleState::changeSel(int32_t change, double volume) {
  play("scrollMenu", volume);
  // Within the column the index simply moves. From the lower row, up goes to 2 and down to 0,
  // whichever of the two was selected, since 3 and 4 stand side by side.
  if (change != 0) {
    if (curSel < 3)
      curSel += change;
    else
      curSel = change < 0 ? 2 : 0;
  }
  // Wraps at both ends: up from 0 gives -1 and so 4, the last item.
  if (curSel > boundaries)
    curSel = 0;
  else if (curSel < 0)
    curSel = boundaries;
  if (!opts) return;
  for (const auto& member : opts->members) {
    auto* sprite = static_cast<FlxSprite*>(member.get());
    if (!sprite || !sprite->animation) continue;
    if (flixel::animation::FlxAnimation* anim = sprite->animation->get_curAnim())
      anim->set_curFrame(sprite->ID == curSel ? 1 : 0);
  }
}

void TitleState::menuUpdate(double elapsed) {
  // Comes before the canSelect test, so the sequence is still followed after an item has been
  // chosen.
  keySequence(elapsed);
  if (!canSelect) return;
  data::Controls* controls = get_controls();
  if (!controls) return;
  if (controls->get_UI_DOWN_P()) changeSel(1);
  if (controls->get_UI_UP_P()) changeSel(-1);
  // Right and left only swap the two items of the lower row. changeSel(0) then moves the highlight
  // and plays the sound without changing the index again.
  if (controls->get_UI_RIGHT_P() && curSel == 3) {
    curSel = 4;
    changeSel(0);
  }
  if (controls->get_UI_LEFT_P() && curSel == 4) {
    curSel = 3;
    changeSel(0);
  }
  if (controls->get_ACCEPT()) selectedOption();
}

void TitleState::keySequence(double elapsed) {
  const int32_t key = FlxG::keys ? FlxG::keys->firstJustPressed() : -1;
  if (key != -1) {
    // Each key press restarts a one-second window; when it runs out, the collected keys are
    // dropped.
    keyTimer = 1;
    lastKeysPressed.push_back(key);
    bool matched = true;
    // Compares from the first collected key, so one wrong key at the start spoils the attempt
    // until the window expires. Slots not yet filled count as 0, which equals no code in the
    // sequence, so three right keys are not a match.
    for (size_t i = 0; i < std::size(kSequence); ++i)
      if ((i < lastKeysPressed.size() ? lastKeysPressed[i] : 0) != kSequence[i]) matched = false;
    // The membership test keeps further keys from adding the picture and starting the quit timer a
    // second time, as the first five entries still match.
    if (matched && pelok && memberIndex(*this, pelok.get()) < 0) {
      add(pelok.get());
      pelok->x = (FlxG::width - pelok->width) * 0.5;
      pelok->y = (FlxG::height - pelok->height) * 0.5;
      // Through the application's own quit, so the saves flush and the
      // audio shuts down on the way out.
      runtime::make<flixel::util::FlxTimer>()->start(1, runtime::makeFunction([](runtime::Args) {
        if (platform::app::Application* app = platform::app::Application::current()) app->quit(0);
        return Dynamic();
      }));
      play("loud");
    }
  }
  if (keyTimer > 0) {
    keyTimer -= elapsed;
    if (keyTimer <= 0) lastKeysPressed.clear();
  }
}

void TitleState::selectedOption() {
  FlxTransitionableState::skipNextTransIn = false;
  FlxTransitionableState::skipNextTransOut = false;
  // Stays empty for an item with nothing to open, and that emptiness is what selects the locked
  // reply below.
  std::function<Ref<flixel::FlxState>()> builder;
  switch (curSel) {
    case 0:
      builder = [] { return Ref<flixel::FlxState>(runtime::make<StoryMenuState>()); };
      break;
    case 1:
      builder = [] { return Ref<flixel::FlxState>(runtime::make<FreeplayState>()); };
      break;
    case 2:
      // The options hub is reached by name; until it is part of the build
      // the item answers as a locked one.
      if (const runtime::ClassInfo* options = runtime::Registry::findClass(kOptionsState)) {
        if (const runtime::StaticInfo* onPlayState = options->staticMember(runtime::Symbol("onPlayState")))
          if (onPlayState->set) onPlayState->set(Dynamic(false));
        builder = [options] {
          Dynamic made = runtime::Type::createInstance(options, runtime::Args());
          return Ref<flixel::FlxState>(made.as<flixel::FlxState>());
        };
      } else {
        // Static, so the missing class is logged at most once per run however often the item is
        // tried.
        static bool reported = false;
        if (!reported && FlxG::log) FlxG::log->warn(Dynamic(std::string("No ") + kOptionsState + " in this build"));
        reported = true;
      }
      break;
    default:
      break;
  }
  if (!builder) {
    play("locked");
    if (FlxG::camera) FlxG::camera->shake(0.003, 0.1, {}, true);
    return;
  }
  play("confirmMenu");
  // The builder is captured by value because this method has returned long before the half second
  // is over.
  runtime::make<flixel::util::FlxTimer>()->start(0.5, runtime::makeFunction([builder](runtime::Args) {
    FlxG::switchState(NextState::fromMaker(builder));
    return Dynamic();
  }));
  // Stops menuUpdate from moving or confirming again while the switch is pending.
  canSelect = false;
  for (FlxTypedGroup* group : {opts.get(), ott.get()}) {
    for (const auto& member : group->members) {
      if (!member || member->ID == curSel) continue;
      tweenTo(member.get(), {{"alpha", 0.25}}, 0.5, eased(&FlxEase::quadOut));
    }
  }
  // Only objects that follow the camera react: the background at y 226.8 ends up drawn at 226.8 +
  // 700 = 926.8, where it began, while the fixed pieces stay put.
  if (FlxG::camera) tweenTo(FlxG::camera.get(), {{"scroll.y", -700}}, 1, eased(&FlxEase::quadIn));
}

void TitleState::destroy() {
  MusicBeatState::destroy();
  // The shader and the hidden picture are not members when never shown.
  colorSwap = nullptr;
  pelok = nullptr;
}

// Builds new records on each read, so a script that edits them does not change `buttons`.
Dynamic TitleState::buttonRecords() const {
  auto list = runtime::makeArray();
  for (const Button& b : buttons)
    list->items.emplace_back(runtime::makeAnon(
        {{"x", Dynamic(b.x)}, {"y", Dynamic(b.y)}, {"code", Dynamic(b.code)}, {"label", Dynamic(b.label)}}));
  return Dynamic(list);
}

// These names are the interface scripts use, so renaming a member must leave its string alone.
// `buttons` is bound through a getter only, and the private helpers are not bound.
RUNTIME_REGISTER() {
  using T = TitleState;
  runtime::ClassBuilder<T>("tempra.states.TitleState", "tempra.backend.MusicBeatState")
      .constructor<>()
      .field("trophy", &T::trophy)
      .field("lg", &T::lg)
      .field("lt", &T::lt)
      .field("bg", &T::bg)
      .field("stars", &T::stars)
      .field("ct", &T::ct)
      .field("snowEmitter", &T::snowEmitter)
      .field("starFG", &T::starFG)
      .field("starBG", &T::starBG)
      .field("hasSplash", &T::hasSplash)
      .field("opts", &T::opts)
      .field("ott", &T::ott)
      .field("colorSwap", &T::colorSwap)
      .field("pelok", &T::pelok)
      .field("canSelect", &T::canSelect)
      .field("v2Check", &T::v2Check)
      .field("boundaries", &T::boundaries)
      .getter("buttons", &T::buttonRecords)
      .field("lastKeysPressed", &T::lastKeysPressed)
      .field("keyTimer", &T::keyTimer)
      .field("skippedIntro", &T::skippedIntro)
      .field("increaseVolume", &T::increaseVolume)
      .staticField("initialized", &T::initialized)
      .staticField("alreadyBeenInMenu", &T::alreadyBeenInMenu)
      .staticField("transitioning", &T::transitioning)
      .staticField("curSel", &T::curSel)
      .staticField("PLAYED_V3", &T::PLAYED_V3)
      .staticField("PLAYED_V4", &T::PLAYED_V4)
      .staticField("checkPreviousVers_checked", &T::checkPreviousVers_checked)
      .staticField("updateVersion", &T::updateVersion)
      .method("create", &T::create)
      .method("update", &T::update)
      .method("startIntro", &T::startIntro)
      .method("skipIntro", &T::skipIntro)
      .method("moveShitUp", &T::moveShitUp, {Dynamic(1)})
      .method("changeSel", &T::changeSel, {Dynamic(0), Dynamic(1)})
      .method("selectedOption", &T::selectedOption)
      .staticMethod("checkPreviousVers", &T::checkPreviousVers);
}

}  // namespace tempra::states
