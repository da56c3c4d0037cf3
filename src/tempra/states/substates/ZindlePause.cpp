/*
 * Lays a pause menu over the running song and carries out the chosen entry. `create` starts the
 * music silently and places the box, title and buttons, each step reading positions set by the one
 * before. `update` raises the volume, moves `curSel` through `changeSel` and calls the selected
 * button's stored function. Those functions reach back into the overlay through weak references,
 * and either close it or hand over to `PauseActions` and the engine.
 */
#include "tempra/states/substates/ZindlePause.h"

#include <algorithm>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/math/FlxMath.h"
#include "flixel/math/FlxRandom.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Bind.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Controls.h"
#include "tempra/huds/BaseHUD.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/substates/PauseActions.h"
#include "tempra/states/substates/_ZindlePause/Button.h"
#include "tempra/utils/CameraUtil.h"

namespace tempra::states::substates {

using _ZindlePause::Button;
using flixel::FlxG;
using flixel::FlxSprite;
using flixel::util::FlxAxes;
using runtime::Dynamic;
using runtime::Ref;

double ZindlePause::defScale = 0.6;

namespace {

const char* const kAtlas = "menu/pause/pause_assets";

// Multiplies the scale the sprite already has instead of replacing it. The hitbox is then
// refreshed so that width and height are the drawn size, which the layout in `create` relies on: a
// 500-pixel picture at 0.6 counts as 300.
Ref<FlxSprite> picture(double x, double y, const char* prefix) {
  auto sprite = runtime::make<FlxSprite>(x, y);
  sprite->loadFromSheet(kAtlas, prefix);
  sprite->scale->set(sprite->scale->x * ZindlePause::defScale, sprite->scale->y * ZindlePause::defScale);
  sprite->updateHitbox();
  sprite->set_antialiasing(data::ClientPrefs::globalAntialiasing);
  return sprite;
}

// A button's action, holding the overlay weakly: the overlay owns its
// buttons.
Ref<runtime::Function> action(ZindlePause* overlay, void (ZindlePause::*method)()) {
  runtime::WeakRef<ZindlePause> self(overlay);
  return runtime::makeFunction([self, method](runtime::Args) {
    // The lock holds the overlay for the length of the call, so a method that closes it still has
    // a live object. Once the overlay is gone, a click does nothing.
    if (Ref<ZindlePause> target = self.lock()) (target.get()->*method)();
    return Dynamic();
  });
}

// The same weak hold for the resume button, whose whole work is to close the overlay.
Ref<runtime::Function> closing(ZindlePause* overlay) {
  runtime::WeakRef<ZindlePause> self(overlay);
  return runtime::makeFunction([self](runtime::Args) {
    if (Ref<ZindlePause> target = self.lock()) target->close();
    return Dynamic();
  });
}

// The foot of what the song's display shows in the screen's upper half
// (its score line, icons and bar when scrolling down, a rating word when
// scrolling up); 0 when it shows nothing there. Pictures taller than half
// the screen are no line of it.
double displayTopBand() {
  PlayState* song = PlayState::get_instance();
  huds::BaseHUD* display = song ? song->playHUD.get() : nullptr;
  if (!display) return 0;
  const double half = FlxG::height * 0.5;
  double foot = 0;
  for (const auto& member : display->members) {
    auto* shown = dynamic_cast<flixel::FlxObject*>(member.get());
    if (!shown || !shown->exists || !shown->visible || shown->height >= half) continue;
    if (auto* sprite = dynamic_cast<FlxSprite*>(shown); sprite && sprite->alpha <= 0) continue;
    // A line with no words yet (the rating before the first hit) shows nothing.
    if (auto* line = dynamic_cast<flixel::text::FlxText*>(shown); line && line->get_text().empty()) continue;
    // A member belongs to the upper half when its middle does. On a 720-pixel screen, one at y 100
    // and 40 high has its middle at 120 and gives a foot of 140; one at y 340 and 60 high has its
    // middle at 370 and is left out.
    if (shown->y + shown->height * 0.5 < half) foot = std::max(foot, shown->y + shown->height);
  }
  return foot;
}

}  // namespace

void ZindlePause::construct() {
  curSel = 0;
  MusicBeatSubstate::construct();
}

void ZindlePause::create() {
  // Draws the overlay on the last camera alone, above what the other cameras show. Without a
  // camera the overlay keeps its default ones.
  if (Ref<flixel::FlxCamera> top = utils::CameraUtil::get_lastCamera()) {
    const flixel::CameraList list{top};
    set_cameras(&list);
  }

  if (FlxG::sound) {
    pauseMusic =
        Ref<flixel::sound::FlxSound>(FlxG::sound->load(Dynamic(Paths::music(musicName)), 1, true));
    if (pauseMusic) {
      // Loaded at volume 1 but silenced before it plays, so that `update` can fade it in.
      pauseMusic->set_volume(0);
      // Playback begins at a random point in the first half of the track: a length of 180000 ms
      // allows starts from 0 to 90000.
      const int32_t half = static_cast<int32_t>(pauseMusic->get_length() / 2);
      pauseMusic->play(false, FlxG::random->randomInt(0, half));
    }
  }

  auto bg = runtime::make<FlxSprite>();
  bg->makeScaledGraphic(FlxG::width, FlxG::height, 0xFF000000);
  add(bg.get());
  bg->set_alpha(0.4);

  Ref<FlxSprite> box = picture(0, 0, "pause box mustaaaarrrrdddd");
  add(box.get());
  // Centring needs the scaled width and height, which `picture` has already settled.
  box->set_x((FlxG::width - box->width) * 0.5);
  box->set_y((FlxG::height - box->height) * 0.5);

  Ref<FlxSprite> title = picture(0, 100, "paused text");
  // Has to follow the placing of the box, because it copies the box's centre as it stands now.
  title->centerOnObject(box.get(), FlxAxes::X);
  add(title.get());

  buttons = runtime::make<flixel::group::FlxTypedGroup>();
  add(buttons.get());
  auto resume = runtime::make<Button>(0, title->y + title->height + 20, "resume", closing(this));
  buttons->add(resume.get());
  // Centred before the other buttons are made: they take their x from this one, and each takes its
  // y from the foot of the button above. The order of adding is also the order `curSel` counts in,
  // from 0 for resume to 3 for exit.
  resume->centerOnObject(box.get(), FlxAxes::X);
  auto restart = runtime::make<Button>(resume->x, resume->y + resume->height, "restart",
                                       action(this, &ZindlePause::restartSong));
  buttons->add(restart.get());
  auto option = runtime::make<Button>(resume->x, restart->y + restart->height, "option",
                                      action(this, &ZindlePause::openOptions));
  buttons->add(option.get());
  auto exit = runtime::make<Button>(resume->x, option->y + option->height, "exit",
                                    action(this, &ZindlePause::exitSong));
  buttons->add(exit.get());

  // The song's display may stand where the title would (scrolling down,
  // its score line lies across y 100): the title and the buttons move down
  // together until they clear it.
  const double clear = displayTopBand() + 10;
  // With a foot of 150, `clear` is 160 and a title at y 100 moves down by 60, as do all the
  // buttons, keeping their spacing. With a foot of 0, `clear` is 10 and nothing moves. The box
  // stays where it is either way.
  if (title->y < clear) {
    const double by = clear - title->y;
    title->set_y(title->y + by);
    for (const auto& member : buttons->members)
      if (auto* button = dynamic_cast<Button*>(member.get())) button->set_y(button->y + by);
  }

  // A change of 0 marks the first button as selected; it has to wait until the group is filled.
  changeSel();
  MusicBeatSubstate::create();
}

void ZindlePause::update(double elapsed) {
  // The volume grows by 0.01 a second, so reaching 0.5 takes about 50 seconds.
  if (pauseMusic && pauseMusic->get_volume() < 0.5)
    pauseMusic->set_volume(pauseMusic->get_volume() + 0.01 * elapsed);
  MusicBeatSubstate::update(elapsed);
  data::Controls* controls = get_controls();
  if (!controls || !buttons) return;
  const bool down = controls->get_UI_DOWN_P();
  // Down wins when both keys are pressed in one frame. Accept is read afterwards and so acts on
  // the newly selected button.
  if (down || controls->get_UI_UP_P()) changeSel(down ? 1 : -1);
  if (controls->get_ACCEPT() && curSel >= 0 && size_t(curSel) < buttons->members.size()) {
    auto* button = dynamic_cast<Button*>(buttons->members[size_t(curSel)].get());
    if (button && button->onClick) {
      // A reference of its own keeps the function alive during the call, even if the call destroys
      // the button that holds it.
      const Ref<runtime::Function> click = button->onClick;
      click->call();
    }
  }
}

void ZindlePause::changeSel(int32_t change) {
  if (FlxG::sound) FlxG::sound->play(Dynamic(Paths::sound("scrollMenu")), 0.4);
  if (!buttons || buttons->members.empty()) return;
  // Does no range check, so callers must pass a valid index; a member that is not a `Button` gives
  // null.
  auto at = [this](int32_t index) { return dynamic_cast<Button*>(buttons->members[size_t(index)].get()); };
  // The old button is switched off before the new one is switched on. In the other order, a change
  // of 0 would leave the selected button off.
  if (curSel >= 0 && size_t(curSel) < buttons->members.size())
    if (Button* old = at(curSel)) old->isEnabled = false;
  // Wraps at both ends: with four buttons, 3 + 1 gives 0 and 0 - 1 gives 3.
  curSel = flixel::math::FlxMath::wrap(curSel + change, 0, static_cast<int32_t>(buttons->members.size()) - 1);
  if (Button* now = at(curSel)) now->isEnabled = true;
}

void ZindlePause::restartSong() {
  PauseActions::silenceSong();
  FlxG::resetState();
}

void ZindlePause::openOptions() {
  PauseActions::openOptions(pauseMusic.get(), Dynamic(Paths::music(musicName)));
}

void ZindlePause::exitSong() { PauseActions::exitToMenu(); }

void ZindlePause::destroy() {
  // The music was never added to the overlay as a member, so it has to be destroyed here.
  if (pauseMusic) pauseMusic->destroy();
  pauseMusic = nullptr;
  MusicBeatSubstate::destroy();
}

RUNTIME_REGISTER() {
  using Z = ZindlePause;
  runtime::ClassBuilder<Z>("tempra.states.substates.ZindlePause", "tempra.backend.MusicBeatSubstate")
      .constructor<>()
      .field("curSel", &Z::curSel)
      .field("buttons", &Z::buttons)
      .field("pauseMusic", &Z::pauseMusic)
      .staticField("defScale", &Z::defScale)
      .method("create", &Z::create)
      .method("update", &Z::update)
      .method("destroy", &Z::destroy)
      .method("changeSel", &Z::changeSel, {Dynamic(0)})
      .method("restartSong", &Z::restartSong)
      .method("openOptions", &Z::openOptions)
      .method("exitSong", &Z::exitSong);
}

}  // namespace tempra::states::substates
