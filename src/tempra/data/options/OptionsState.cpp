/*
 * Builds the options screen from a list of button entries and routes the player's choice to
 * another state or to an overlay. `construct` fills `buttons`, `create` turns each entry into a
 * sprite and a label, and `update` passes key presses to `changeSel`, `doItBruh` and `leave`. The
 * position in `buttons` ties everything together: it is the sprite's ID, the value of `curSel` and
 * the case taken in `doItBruh`. Opening an overlay hides the right half, and `closeSubState`
 * brings it back and saves the preferences.
 */
#include "tempra/data/options/OptionsState.h"

#include "flixel/FlxG.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxTextBorderStyle.h"
#include "flixel/util/typeLimit/NextState.h"
#include "runtime/Bind.h"
#include "runtime/Trace.h"
#include "tempra/Paths.h"
#include "tempra/api/DiscordClient.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Controls.h"
#include "tempra/data/StageData.h"
#include "tempra/data/options/ControlsSubState.h"
#include "tempra/data/options/GameplaySettingsSubState.h"
#include "tempra/data/options/GraphicsSettingsSubState.h"
#include "tempra/data/options/MiscSubState.h"
#include "tempra/data/options/NoteOffsetState.h"
#include "tempra/states/LoadingState.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/TitleState.h"

namespace tempra::data::options {

using flixel::FlxG;
using flixel::FlxSprite;
using flixel::text::FlxText;
using flixel::text::FlxTextBorderStyle;
using flixel::util::typeLimit::NextState;
using runtime::Dynamic;
using runtime::Ref;

namespace {

// Does nothing while there is no sound front end, so callers need no test of their own.
void play(const char* sound, double volume = 1) {
  if (FlxG::sound) FlxG::sound->play(Dynamic(Paths::sound(sound)), volume);
}

// With `antialiased` false the sprite keeps its own setting; otherwise it follows the player's
// preference.
Ref<FlxSprite> picture(double x, double y, const std::string& image, bool antialiased = true) {
  auto sprite = runtime::make<FlxSprite>(x, y, Dynamic(Paths::image(image)));
  if (antialiased) sprite->set_antialiasing(ClientPrefs::globalAntialiasing);
  return sprite;
}

// White, left-aligned text with a black outline `border` thick. A `fieldWidth` of 0 lets the text
// size itself to its content, as the button labels need.
Ref<FlxText> caption(double x, double y, double fieldWidth, const std::string& text, const char* font,
                     int32_t size, double border) {
  auto t = runtime::make<FlxText>(x, y, fieldWidth, text);
  t->setFormat(Paths::font(font), size, 0xFFFFFFFF, std::string("left"),
               FlxTextBorderStyle::of(FlxTextBorderStyle::OUTLINE), 0xFF000000);
  t->set_borderSize(border);
  t->set_antialiasing(ClientPrefs::globalAntialiasing);
  return t;
}

// `addButton` reads these by index, so the order x, y, label must stay.
Dynamic entry(double x, double y, const char* label) {
  return Dynamic(runtime::makeArray({Dynamic::rawFloat(x), Dynamic::rawFloat(y), Dynamic(label)}));
}

}  // namespace

void OptionsState::construct() {
  ext = "menu/options/";
  curSel = 0;
  // The order matters: `doItBruh` switches on the index, so moving or inserting an entry means
  // changing its cases too. The rows are 75 pixels apart, from 106 to 406.
  buttons =
      runtime::makeArray({entry(116, 106, "Set Song Offset"), entry(116, 181, "Controls"),
                          entry(116, 256, "Gameplay"), entry(116, 331, "Graphics"), entry(116, 406, "Misc")});
  MusicBeatState::construct();
}

void OptionsState::create() {
  api::DiscordClient::changePresence("In the Options", std::nullopt);
  // Taken from the list before anything is selected, because `changeSel` wraps against this count
  // and the loop below uses it too.
  boundaries = static_cast<int32_t>(buttons ? buttons->items.size() : 0);

  auto bg = runtime::make<FlxSprite>();
  bg->makeGraphic(FlxG::width, FlxG::height, 0x0006080C);
  add(bg.get());
  opts = runtime::make<flixel::group::FlxTypedGroup>();

  Ref<FlxSprite> stars = picture(0, 0, "stage/polus/stars");
  stars->scale->set(0.5, 0.5);
  // Scaling works around the sprite's origin, so without a new hitbox the halved picture would not
  // sit with its corner at 0, 0.
  stars->updateHitbox();
  add(stars.get());
  Ref<FlxSprite> bars = picture(0, 0, "menu/common/blackbars", false);
  bars->scale->set(2, 2);
  bars->updateHitbox();
  add(bars.get());
  add(picture(42.15, 668.3, "menu/common/controls").get());
  add(picture(79, 54, ext + "phone").get());

  boiText = caption(500, 110, 640, "Vs Zindle v1.0.3", "bahn.ttf", 50, 1);
  // The given y of 110 is meant as the middle of the text: a height of 60 would put its top at 80.
  // The height is known only once font and size are set.
  boiText->y -= boiText->get_height() / 2;
  add(boiText.get());
  boiImage = picture(500, 150, ext + "red_art");
  add(boiImage.get());
  boiText2 = caption(500, 510, 640, "yall see that sussus toogus video?", "bahn.ttf", 25, 1);
  add(boiText2.get());

  // The group goes in before the loop because `addButton` adds the labels straight to the state;
  // added later, they are drawn over the buttons.
  add(opts.get());
  for (size_t i = 0; i < size_t(boundaries); ++i) addButton(i);
  // A change of 0 moves nothing but highlights the first button, and volume 0 keeps the opening
  // silent.
  changeSel(0, 0);
  ClientPrefs::saveSettings();
  MusicBeatState::create();
}

// An entry that is not an array still gives a button, at 0, 0 with an empty label, so the IDs stay
// in step with the list.
void OptionsState::addButton(size_t i) {
  runtime::Array* e = buttons->items[i].asArray();
  const double x = e ? e->get(0).asFloat() : 0, y = e ? e->get(1).asFloat() : 0;
  const int32_t id = static_cast<int32_t>(i);
  auto button = runtime::make<FlxSprite>(x, y);
  button->set_frames(Paths::getSparrowAtlas("menu/common/blankbutton"));
  // At a rate of 0 the animation does not advance by itself, which leaves the frame for
  // `changeSel` to choose.
  button->animation->addByPrefix("idle", "buttonFP instance 1", 0, false);
  button->animation->play("idle");
  button->set_antialiasing(ClientPrefs::globalAntialiasing);
  button->ID = id;
  opts->add(button.get());
  // The label is offset into its button: the first one, at 116, 106, has its text at 125.4,
  // 117.35. A field width of 0 keeps long names on one line.
  Ref<FlxText> label =
      caption(x + 9.4, y + 11.35, 0, e ? e->get(2).toString() : std::string(), "notosans.ttf", 35, 2.5);
  label->ID = id;
  add(label.get());
}

// Moves the cursor and wraps at both ends: with five buttons, 4 plus 1 gives 0, and 0 minus 1
// gives 4. A larger jump past an end lands on the opposite end rather than carrying the remainder.
// The sound is played even for a change of 0.
void OptionsState::changeSel(int32_t change, double volume) {
  play("scrollMenu", volume);
  curSel += change;
  if (curSel > boundaries - 1) curSel = 0;
  if (curSel < 0) curSel = boundaries - 1;
  RUNTIME_TRACE(Dynamic(curSel));
  // Frame 1 of a button is its highlighted look.
  for (const Ref<flixel::FlxBasic>& member : opts->members) {
    // Members that are not sprites or have no current animation are passed over.
    auto* button = dynamic_cast<FlxSprite*>(member.get());
    flixel::animation::FlxAnimation* current =
        button && button->animation ? button->animation->get_curAnim() : nullptr;
    if (current) current->set_curFrame(button->ID == curSel ? 1 : 0);
  }
}

void OptionsState::update(double elapsed) {
  MusicBeatState::update(elapsed);
  data::Controls* controls = get_controls();
  if (!controls) return;
  // The keys are tested one after another, not as alternatives: up and down in the same frame
  // cancel out, and accept acts on the row the cursor has just reached.
  if (controls->get_UI_DOWN_P()) changeSel(1, 1);
  if (controls->get_UI_UP_P()) changeSel(-1, 1);
  if (controls->get_ACCEPT()) doItBruh();
  if (controls->get_BACK()) {
    play("cancelMenu");
    leave();
  }
}

void OptionsState::leave() {
  // Entered from a pause menu, the screen leads back into that song; a
  // script that set the flag with no song loaded gets the title instead of
  // a song built from nothing.
  if (onPlayState && states::PlayState::SONG.isNull() && FlxG::log)
    FlxG::log->warn(Dynamic("OptionsState: no song to return to; going to the title screen"));
  // Both conditions must hold for the way back into the song; failing either one leads to the
  // title. `onPlayState` is read here but not reset, so it keeps its value after the screen
  // closes.
  if (!onPlayState || states::PlayState::SONG.isNull()) {
    FlxG::switchState(NextState::of<states::TitleState>());
    return;
  }
  StageData::loadDirectory(states::PlayState::SONG);
  FlxG::switchState(NextState::fromState(
      states::LoadingState::getNextState(Ref<flixel::FlxState>(runtime::make<states::PlayState>()), false)));
  // The music is muted on the way into a song only; the route to the title returned earlier and
  // leaves the volume alone.
  if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->set_volume(0);
}

// Acts on the current button: entry 0 leaves for another state, the others open an overlay on top
// of this screen. An index without a case opens nothing.
void OptionsState::doItBruh() {
  // Entry 0 is left out because it replaces the whole screen, while the overlays need the space of
  // the right half.
  if (curSel >= 1) showRightHalf(false);
  switch (curSel) {
    case 0:
      FlxG::switchState(NextState::of<NoteOffsetState>());
      break;
    case 1:
      openSubState(runtime::make<ControlsSubState>().get());
      break;
    case 2:
      openSubState(runtime::make<GameplaySettingsSubState>().get());
      break;
    case 3:
      openSubState(runtime::make<GraphicsSettingsSubState>().get());
      break;
    case 4:
      openSubState(runtime::make<MiscSubState>().get());
      break;
    default:
      break;
  }
}

// Alpha is used, so the pieces stay in the state and keep their place. Pieces not yet created are
// skipped, and the casts give the braced list a single element type.
void OptionsState::showRightHalf(bool shown) {
  for (FlxSprite* piece :
       {static_cast<FlxSprite*>(boiText.get()), boiImage.get(), static_cast<FlxSprite*>(boiText2.get())})
    if (piece) piece->set_alpha(shown ? 1 : 0);
}

// Runs when an overlay closes. Saving comes last, so whatever the overlay wrote to the preferences
// by then is included.
void OptionsState::closeSubState() {
  showRightHalf(true);
  MusicBeatState::closeSubState();
  ClientPrefs::saveSettings();
}

RUNTIME_REGISTER() {
  using T = OptionsState;
  // The defaults of `changeSel` repeat the header's and must change with them. `addButton`,
  // `leave` and `showRightHalf` are not registered, so they cannot be reached by name.
  runtime::ClassBuilder<T>("tempra.data.options.OptionsState", "tempra.backend.MusicBeatState")
      .constructor<>()
      .field("ext", &T::ext)
      .field("opts", &T::opts)
      .field("boundaries", &T::boundaries)
      .field("curSel", &T::curSel)
      .field("boiText", &T::boiText)
      .field("boiText2", &T::boiText2)
      .field("boiImage", &T::boiImage)
      .field("buttons", &T::buttons)
      .staticField("onPlayState", &T::onPlayState)
      .method("create", &T::create)
      .method("update", &T::update)
      .method("changeSel", &T::changeSel, {Dynamic(0), Dynamic(1)})
      .method("doItBruh", &T::doItBruh)
      .method("closeSubState", &T::closeSubState);
}

}  // namespace tempra::data::options
