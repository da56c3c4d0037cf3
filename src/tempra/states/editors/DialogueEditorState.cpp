/*
 * Keeps one loosely typed dialogue object as the model and a set of widgets as the view of its
 * selected line. Moving to a line fills the widgets from the record first, then rebuilds portrait,
 * bubble and typed text from those widgets, while widget events and keys write back into the
 * record. The line index, the expression index and the current typed text are shared by nearly
 * every method, so the order of rebuilding matters: portrait data, then sprite, then bubble, then
 * text, then expression. Saving prints the whole object, and loading swaps it and runs the same
 * refresh.
 */
#include "tempra/states/editors/DialogueEditorState.h"

#include <algorithm>
#include <cmath>

#include "extensions/FlxUIInputTextEx.h"
#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/addons/ui/FlxUI.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/input/FlxBaseKeyList.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/text/FlxTextBorderStyle.h"
#include "flixel/ui/FlxButton.h"
#include "flixel/util/FlxColor.h"
#include "platform/system/Clipboard.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Map.h"
#include "runtime/Utf16.h"
#include "tempra/Paths.h"
#include "tempra/api/DiscordClient.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/objects/Alphabet.h"
#include "tempra/objects/DialogueBoxMarlo.h"
#include "tempra/objects/DialogueCharacter.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/editors/EditorFiles.h"
#include "tempra/states/editors/MasterEditorMenu.h"
#include "tempra/states/editors/TypingGuard.h"

namespace tempra::states::editors {

using flixel::FlxG;
using flixel::addons::ui::FlxUICheckBox;
using flixel::addons::ui::FlxUIInputText;
using flixel::addons::ui::FlxUINumericStepper;
using flixel::addons::ui::FlxUITabMenu;
using flixel::input::keyboard::FlxKey;
using flixel::text::FlxText;
using objects::Alphabet;
using objects::DialogueBoxMarlo;
using objects::DialogueCharacter;
using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;

// Used both for the text of the default line and for the first content of the text field, so the
// two agree before the first refresh.
std::string DialogueEditorState::DEFAULT_TEXT = "coolswag";
double DialogueEditorState::DEFAULT_SPEED = 0.05;
std::string DialogueEditorState::DEFAULT_BUBBLETYPE = "normal";

namespace {

// Gives null when the record is not an object, so callers can read from half-formed JSON and check
// only the type of the result.
Dynamic member(const Dynamic& record, const char* name) {
  const runtime::Anon* anon = record.asAnon();
  return anon ? anon->get(Symbol(name)) : Dynamic();
}

// Dialogue goes with a song: the folder of the song played last, else the
// songs' folder.
std::string dialogueFolder() {
  // The song name is formatted before it joins the folder path. A song without a name, or with one
  // that is not a string, falls back to the shared folder.
  const Dynamic song = member(PlayState::SONG, "song");
  if (!song.isString() || song.toString().empty()) return "songs";
  return "songs/" + Paths::formatToSongPath(song.toString());
}

// Turns a missing value, a number or an object into an empty string, so a wrongly typed key in a
// file reads like an absent one.
std::string text(const Dynamic& value) { return value.isString() ? value.toString() : std::string(); }

// A name the editor hands to the asset lookup: one that would leave the
// content folders counts as missing.
std::string safeName(const std::string& name) {
  // An empty name is checked as "x" and comes back empty, so callers need a single test, for
  // emptiness, to cover both an absent and a refused name.
  return flixel::system::frontEnds::AssetFrontEnd::isSafeId(name.empty() ? std::string("x") : name)
             ? name
             : std::string();
}

// Reports false while there is no keyboard object.
bool justPressed(int32_t key) { return FlxG::keys && FlxG::keys->justPressed->check(key); }

// The field width of 0 lets the label grow with its text instead of wrapping.
Ref<FlxText> caption(double x, double y, const std::string& value) {
  return runtime::make<FlxText>(x, y, 0, value);
}

// Starts at x 10 and is 20 narrower than the screen, which leaves a margin of 10 on both sides: on
// a 1280 wide screen the text wraps at 1260.
Ref<FlxText> hudText(double y, int32_t size, const std::string& value) {
  auto t = runtime::make<FlxText>(10, y, FlxG::width - 20, value, size);
  t->setFormat(Paths::font("vcr.ttf"), size, 0xFFFFFFFF, std::string("left"),
               flixel::text::FlxTextBorderStyle::of(flixel::text::FlxTextBorderStyle::OUTLINE), 0xFF000000);
  // A scroll factor of 0 pins the text to the screen whatever the camera does.
  t->scrollFactor->set(0, 0);
  return t;
}

}  // namespace

DialogueEditorState::DialogueEditorState() = default;
DialogueEditorState::~DialogueEditorState() = default;

// Resets the plain state only. The widgets and the dialogue itself do not exist until create()
// runs.
void DialogueEditorState::construct() {
  MusicBeatState::construct();
  curSelected = 0;
  curAnim = 0;
  transitioning = false;
  blockPressWhileTypingOn.clear();
}

// Builds in dependency order: default line, dialogue, sprites, panel, labels, and then the first
// refresh, which touches all of them.
void DialogueEditorState::create() {
  persistentUpdate = true;
  persistentDraw = true;
  // With saturation 0 the hue has no effect, so lightness 0.5 gives a middle grey.
  if (FlxG::camera) FlxG::camera->bgColor = flixel::util::FlxColor::fromHSL(0, 0, 0.5);

  // Must be set before the dialogue below, because copyDefaultLine() reads its values from here.
  defaultLine =
      Dynamic(runtime::makeAnon({{Symbol("portrait"), Dynamic(DialogueCharacter::DEFAULT_CHARACTER)},
                                 {Symbol("expression"), Dynamic("talk")},
                                 {Symbol("text"), Dynamic(DEFAULT_TEXT)},
                                 {Symbol("boxState"), Dynamic(DEFAULT_BUBBLETYPE)},
                                 {Symbol("speed"), Dynamic(0.05)},
                                 {Symbol("sound"), Dynamic("")}}));
  dialogueFile =
      Dynamic(runtime::makeAnon({{Symbol("dialogue"), Dynamic(runtime::makeArray({copyDefaultLine()}))}}));

  // Added before the bubble, so the bubble is drawn over the portrait.
  character = runtime::make<DialogueCharacter>();
  character->scrollFactor->set(0, 0);
  add(character.get());

  box = runtime::make<flixel::FlxSprite>(70, 370);
  box->set_frames(Paths::getSparrowAtlas("speech_bubble"));
  box->scrollFactor->set(0, 0);
  box->set_antialiasing(data::ClientPrefs::globalAntialiasing);
  // The four animation names registered here are the ones updateTextBox() picks from, so renaming
  // one means changing both places.
  box->animation->addByPrefix("normal", "speech bubble normal", 24);
  box->animation->addByPrefix("angry", "AHH speech bubble", 24);
  box->animation->addByPrefix("center", "speech bubble middle", 24);
  box->animation->addByPrefix("center-angry", "AHH Speech Bubble middle", 24);
  box->animation->play(std::string("normal"), true);
  // Scales to nine tenths of the frame width, cut to a whole pixel: 1005 becomes 904.5 and then
  // 904. The hitbox is refreshed afterwards because scaling alone leaves the old size in place.
  box->setGraphicSize(std::trunc(box->get_width() * 0.9));
  box->updateHitbox();
  add(box.get());

  addEditorBox();
  if (FlxG::mouse) FlxG::mouse->set_visible(true);

  add(hudText(
          10, 16,
          "Press O to remove the current dialogue line, Press P to add another line after the current one.")
          .get());
  selectedText = hudText(32, 24, "");
  add(selectedText.get());
  animText = hudText(62, 24, "");
  add(animText.get());

  // Needs the widgets, both labels and the portrait to exist already. It also creates the first
  // typed text, which later handlers use without a null check.
  changeText();
  MusicBeatState::create();
}

// Builds a new object on each call, so lines added one after another do not share a record and
// editing one leaves the others alone.
Dynamic DialogueEditorState::copyDefaultLine() const {
  return Dynamic(runtime::makeAnon({{Symbol("portrait"), member(defaultLine, "portrait")},
                                    {Symbol("expression"), member(defaultLine, "expression")},
                                    {Symbol("text"), member(defaultLine, "text")},
                                    {Symbol("boxState"), member(defaultLine, "boxState")},
                                    {Symbol("speed"), member(defaultLine, "speed")},
                                    {Symbol("sound"), Dynamic("")}}));
}

// Sizes the panel before placing it, since its x depends on its width: 250 wide on a 1280 screen
// puts it at 1020, 10 short of the right edge.
void DialogueEditorState::addEditorBox() {
  auto tabs = runtime::makeArray({Dynamic(runtime::makeAnon(
      {{Symbol("name"), Dynamic("Dialogue Line")}, {Symbol("label"), Dynamic("Dialogue Line")}}))});
  UI_box = runtime::make<FlxUITabMenu>(nullptr, tabs, true);
  UI_box->resize(250, 210);
  UI_box->set_x(FlxG::width - UI_box->get_width() - 10);
  UI_box->set_y(10);
  UI_box->scrollFactor->set(0, 0);
  // Opaque: the portrait stands behind the panel, and a see-through panel
  // left its buttons grey on grey.
  addDialogueLineUI();
  add(UI_box.get());
}

// Each row is placed relative to the one above, giving y values of 20, 60, 100 and 135 with the
// buttons at 160, so moving one field carries the rows below it along.
void DialogueEditorState::addDialogueLineUI() {
  auto group = runtime::make<flixel::addons::ui::FlxUI>(Dynamic(), Dynamic(UI_box));
  // The tab menu pairs a group with its tab by name, so this must match the tab name given in
  // addEditorBox().
  group->name = "Dialogue Line";

  characterInputText =
      runtime::make<extensions::FlxUIInputTextEx>(10, 20, 80, DialogueCharacter::DEFAULT_CHARACTER, 8);
  // Steps by 0.005 from a start of 0.05, held between 0 and 0.5 and shown with three decimals.
  speedStepper = runtime::make<FlxUINumericStepper>(10, characterInputText->y + 40, 0.005, 0.05, 0, 0.5, 3);
  angryCheckbox =
      runtime::make<FlxUICheckBox>(speedStepper->x + 120, speedStepper->y, std::string("Angry Textbox"), 200);
  // The callbacks are owned by widgets the editor itself owns. A strong reference here would form
  // a cycle that keeps them all alive, so each callback locks a weak one and does nothing once the
  // editor is gone.
  runtime::WeakRef<DialogueEditorState> self(this);
  angryCheckbox->callback = runtime::makeFunction([self](runtime::Args) {
    if (Ref<DialogueEditorState> editor = self.lock()) {
      // The bubble is redrawn from the checkbox itself, so it follows the click even when there is
      // no line record to store the state in.
      editor->updateTextBox();
      if (runtime::Anon* shown = editor->line())
        shown->set(Symbol("boxState"), Dynamic(editor->angryCheckbox->checked ? "angry" : "normal"));
    }
    return Dynamic();
  });
  soundInputText =
      runtime::make<extensions::FlxUIInputTextEx>(10, speedStepper->y + 40, 150, std::string(), 8);
  lineInputText =
      runtime::make<extensions::FlxUIInputTextEx>(10, soundInputText->y + 35, 200, DEFAULT_TEXT, 8);

  // Takes a member function pointer, so both buttons share one callback shape. The editor is
  // locked for the length of the call.
  auto button = [&](double x, const char* label, void (DialogueEditorState::*action)()) {
    return runtime::make<flixel::ui::FlxButton>(x, lineInputText->y + 25, std::string(label),
                                                runtime::makeFunction([self, action](runtime::Args) {
                                                  if (Ref<DialogueEditorState> editor = self.lock())
                                                    (editor.get()->*action)();
                                                  return Dynamic();
                                                }));
  };
  auto loadButton = button(20, "Load Dialogue", &DialogueEditorState::loadDialogue);
  auto saveButton = button(loadButton->x + 120, "Save Dialogue", &DialogueEditorState::saveDialogue);

  group->add(caption(10, speedStepper->y - 18, "Interval/Speed (ms):").get());
  group->add(caption(10, characterInputText->y - 18, "Character:").get());
  group->add(caption(10, soundInputText->y - 18, "Sound file name:").get());
  group->add(caption(10, lineInputText->y - 18, "Text:").get());
  group->add(characterInputText.get());
  group->add(speedStepper.get());
  group->add(angryCheckbox.get());
  group->add(soundInputText.get());
  group->add(lineInputText.get());
  group->add(loadButton.get());
  group->add(saveButton.get());
  // handleKeys() hands this list to the typing guard. A text field added to the panel has to be
  // listed here too, or its typing would also trigger the editor's shortcuts.
  blockPressWhileTypingOn = {characterInputText, soundInputText, lineInputText};
  UI_box->addGroup(group.get());
}

// Looked up afresh on each call, because loading a file or removing the last line replaces the
// array. Do not hold the pointer across such a change.
runtime::Array* DialogueEditorState::lines() const { return member(dialogueFile, "dialogue").asArray(); }

runtime::Anon* DialogueEditorState::line() const {
  runtime::Array* list = lines();
  // The index can lie past the end for a moment, after a removal or a load, until changeText()
  // brings it back into range.
  if (!list || curSelected < 0 || curSelected >= list->get_length()) return nullptr;
  return list->items[size_t(curSelected)].asAnon();
}

runtime::Array* DialogueEditorState::expressions() const {
  return character ? member(character->jsonFile, "animations").asArray() : nullptr;
}

// An index out of range, an entry that is not an object and a missing name all give an empty
// string, so callers may pass a stale index.
std::string DialogueEditorState::expressionAt(int32_t index) const {
  runtime::Array* list = expressions();
  if (!list || index < 0 || index >= list->get_length()) return {};
  return text(member(list->items[size_t(index)], "anim"));
}

// The label counts from 1 while the index counts from 0: index 2 of 5 expressions reads "(3 / 5)".
void DialogueEditorState::showAnimText(const std::string& anim) {
  runtime::Array* list = expressions();
  const int32_t count = list ? list->get_length() : 0;
  if (count == 0) {
    animText->set_text("ERROR! NO ANIMATIONS FOUND");
    return;
  }
  animText->set_text("Animation: " + anim + " (" + std::to_string(curAnim + 1) + " / " +
                     std::to_string(count) + ") - Press W or S to scroll");
}

void DialogueEditorState::loadPortrait(const std::string& name) {
  // A portrait whose file cannot be read, or whose name would leave the
  // content folders, shows as the default one; the field keeps the name.
  try {
    character->reloadCharacterJson(name);
    return;
  } catch (const runtime::Error&) {
  }
  try {
    character->reloadCharacterJson(DialogueCharacter::DEFAULT_CHARACTER);
  } catch (const runtime::Error&) {
    // With even the default unreadable, an empty object stands in. Later reads then find no image,
    // no expressions and no offsets, and the label reports that there are no animations.
    character->jsonFile = Dynamic(runtime::makeAnon());
  }
}

// Moves the selection by the given step and rebuilds the whole preview. A step of 0 refreshes the
// current line, which is how removal and loading use it.
void DialogueEditorState::changeText(int32_t add) {
  runtime::Array* list = lines();
  const int32_t count = list ? list->get_length() : 0;
  curSelected += add;
  // Overshooting either end lands on the opposite end rather than carrying on by the remainder.
  // With 3 lines, 2 plus 1 gives 3 and then 0, and 0 minus 1 gives -1 and then 2.
  if (curSelected < 0) curSelected = count - 1;
  if (curSelected >= count) curSelected = 0;

  runtime::Anon* shown = line();
  const Dynamic lineSpeed = shown ? shown->get(Symbol("speed")) : Dynamic();
  // The widgets are filled before anything is rebuilt, because the portrait, bubble and text steps
  // below read the widgets and not the record.
  characterInputText->set_text(shown ? text(shown->get(Symbol("portrait"))) : std::string());
  lineInputText->set_text(shown ? text(shown->get(Symbol("text"))) : std::string());
  angryCheckbox->set_checked(shown && text(shown->get(Symbol("boxState"))) == "angry");
  speedStepper->set_value(lineSpeed.isNumber() && std::isfinite(lineSpeed.asFloat()) ? lineSpeed.asFloat()
                                                                                     : 0.05);

  // The old index belongs to the previous portrait's list, so it is cleared before the new
  // portrait is loaded.
  curAnim = 0;
  // Loads the portrait's data, which reloadCharacter() turns into a sprite and updateTextBox()
  // reads for the side, so these three calls keep this order.
  loadPortrait(characterInputText->text);
  reloadCharacter();
  updateTextBox();
  if (lineSpeed.isNull())
    reloadText();
  else
    reloadText(lineSpeed);

  runtime::Array* anims = expressions();
  const int32_t n = anims ? anims->get_length() : 0;
  if (n > 0) {
    // The first entry with the wanted name wins if names repeat. With no match the index stays at
    // 0 and the first expression is shown, without changing the line's stored one.
    const std::string wanted = shown ? text(shown->get(Symbol("expression"))) : std::string();
    for (int32_t i = 0; i < n; ++i)
      if (anims->items[size_t(i)].asAnon() && expressionAt(i) == wanted) {
        curAnim = i;
        break;
      }
    const std::string anim = expressionAt(curAnim);
    // Comes after the text is rebuilt, since it depends on whether the new text has already
    // finished.
    character->playAnim(anim, daText->finishedText);
    showAnimText(anim);
  } else {
    showAnimText({});
  }
  // Playing an expression may change the current animation, so the rate is applied again to the
  // one now playing.
  characterAnimSpeed();
  selectedText->set_text("Line: (" + std::to_string(curSelected + 1) + " / " + std::to_string(count) +
                         ") - Press A or D to scroll");
}

// Rebuilds the sprite from the data already in jsonFile. It does not read the portrait file, so
// loadPortrait() has to run first when the name changes.
void DialogueEditorState::reloadCharacter() {
  const std::string image = safeName(text(member(character->jsonFile, "image")));
  // A missing or refused image name clears the frames, so the previous portrait's picture does not
  // linger.
  character->set_frames(image.empty() ? nullptr : Paths::getSparrowAtlas("dialogue/" + image));
  character->reloadAnimations();
  const Dynamic scale = member(character->jsonFile, "scale");
  // A scale that is missing, not a number or not finite counts as 1.
  const double factor = scale.isNumber() && std::isfinite(scale.asFloat()) ? scale.asFloat() : 1;
  // Held to a size the screen can show, so a hostile file cannot blow the
  // sprite up.
  character->setGraphicSize(std::clamp(
      std::trunc(factor * character->frameWidth * DialogueCharacter::DEFAULT_SCALE), 0.0, 16384.0));
  // The new hitbox width is needed right below, where the centre and right placements subtract it.
  character->updateHitbox();

  const std::string side = text(member(character->jsonFile, "dialogue_pos"));
  // Left is the fallback for any side other than "center" and "right". For the centre, a portrait
  // 400 wide on a 1280 screen goes to 640 - 200 = 440.
  double x = DialogueBoxMarlo::LEFT_CHAR_X;
  if (side == "center")
    x = FlxG::width / 2.0 - character->get_width() / 2;
  else if (side == "right")
    x = FlxG::width - character->get_width() + DialogueBoxMarlo::RIGHT_CHAR_X;
  const Dynamic position = member(character->jsonFile, "position");
  // Reads one half of the position pair, x at index 0 and y at index 1. A short list or an
  // unusable number gives no shift on that axis: [20] moves the portrait 20 across and 0 down.
  auto shift = [&](int32_t index) {
    const runtime::Array* pair = position.asArray();
    const Dynamic v = pair && index < pair->get_length() ? pair->items[size_t(index)] : Dynamic();
    return v.isNumber() && std::isfinite(v.asFloat()) ? v.asFloat() : 0.0;
  };
  character->set_x(x + shift(0));
  character->set_y(DialogueBoxMarlo::DEFAULT_CHAR_Y + shift(1));

  character->playAnim();
  characterAnimSpeed();
  // No current animation after playing means the portrait offered none, so the label shows the
  // error instead of a name.
  if (character->animation->get_curAnim())
    showAnimText(expressionAt(curAnim));
  else
    animText->set_text("ERROR! NO ANIMATIONS FOUND");
}

// Chooses the bubble from the checkbox and the portrait's side, so it has to run again whenever
// either changes. Angry with a centred portrait gives "center-angry".
void DialogueEditorState::updateTextBox() {
  // Cleared first because only a left-hand portrait mirrors the bubble, and the flip would
  // otherwise carry over to the next line.
  box->set_flipX(false);
  const bool angry = angryCheckbox->checked;
  std::string anim = angry ? "angry" : "normal";
  const std::string side = text(member(character->jsonFile, "dialogue_pos"));
  if (side == "center")
    anim = angry ? "center-angry" : "center";
  else if (side == "left")
    box->set_flipX(true);
  box->animation->play(anim, true);
  DialogueBoxMarlo::updateBoxOffsets(box.get());
}

// Replaces the typed text with a new one built from the text and sound fields. The speed comes
// from the caller, so the same text can be shown with or without starting the portrait talking.
void DialogueEditorState::reloadText(const Dynamic& speedValue) {
  if (daText) {
    // The typing timer is stopped before the object is destroyed, so that it cannot go on typing
    // into a text that is gone.
    daText->killTheTimer();
    // The replaced line's typing sound ends with it, so retyping keeps
    // one line's sound playing.
    if (daText->dialogueSound) daText->dialogueSound->stop();
    daText->kill();
    remove(daText.get());
    daText->destroy();
  }
  double speed = speedValue.isNumber() ? speedValue.asFloat() : 0;
  // Negative, tiny and non-finite speeds all become 0, which also skips the talking step further
  // down.
  if (!std::isfinite(speed) || speed < 0.001) speed = 0;

  // An empty field is shown as a single space, so the text object is built from at least one
  // character.
  const std::string typed = lineInputText->text.empty() ? std::string(" ") : lineInputText->text;
  // The sound is set on the class, not on an instance, so it has to be in place before the new
  // text is made.
  Alphabet::setDialogueSound(safeName(soundInputText->text));
  daText = runtime::make<Alphabet>(DialogueBoxMarlo::DEFAULT_TEXT_X, DialogueBoxMarlo::DEFAULT_TEXT_Y, typed,
                                   false, true, speed, 0.7);
  add(daText.get());

  // Only a positive speed starts the expression; at 0 the portrait is left as it is. The entry is
  // checked first because the index may not fit the current portrait's list.
  if (speed > 0) {
    const std::string anim = expressionAt(curAnim);
    runtime::Array* anims = expressions();
    if (anims && curAnim < anims->get_length() && anims->items[size_t(curAnim)].asAnon())
      character->playAnim(anim);
    characterAnimSpeed();
  }

  // Pads short text with two spaces, counted in UTF-16 units: "a" is sent with length 3 and "ab"
  // with length 4, while "abc" goes unchanged.
  std::string state = lineInputText->text;
  if (state.empty())
    state = "(Empty)";
  else if (runtime::utf16::length(state) < 3)
    state += "  ";
  api::DiscordClient::changePresence("Dialogue Editor", state);
}

// Sets the rate on the animation now playing only, so it must be called again after each change of
// animation.
void DialogueEditorState::characterAnimSpeed() {
  flixel::animation::FlxAnimation* current = character ? character->animation->get_curAnim() : nullptr;
  if (!current) return;
  // Works out as 24 minus 96 times the distance from 0.05. A speed of 0.05 gives 24 frames a
  // second, 0 gives 28.8 and 0.1 gives 19.2; from 0.175 upwards the lower bound of 12 holds.
  const double rate = 24 - (speedStepper->value - 0.05) / 5 * 480;
  current->set_frameRate(std::clamp(rate, 12.0, 48.0));
}

// Drops one trailing v or V from the prefix, then appends the clipboard with its line feeds
// removed: "abcv" with "hi" on the clipboard gives "abchi". A missing prefix counts as empty.
std::string DialogueEditorState::ClipboardAdd(const std::optional<std::string>& prefix) const {
  std::string result = prefix.value_or(std::string());
  if (!result.empty() && (result.back() == 'v' || result.back() == 'V')) result.pop_back();
  std::string pasted = platform::system::Clipboard::text();
  pasted.erase(std::remove(pasted.begin(), pasted.end(), '\n'), pasted.end());
  return result + pasted;
}

// Routes widget changes by comparing the sender with the known widgets. The preview is updated
// from the widget, and the value is stored only if a line record exists.
void DialogueEditorState::getEvent(const std::string& name, const Dynamic& sender, const Dynamic&,
                                   Ref<runtime::Array>) {
  runtime::Object* from = sender.asObject();
  if (name == FlxUIInputText::CHANGE_EVENT && from) {
    if (from == characterInputText.get()) {
      // Same order as in changeText(): data, sprite, bubble. The text is not rebuilt here, so the
      // new portrait joins it in whatever state of typing it is.
      loadPortrait(characterInputText->text);
      reloadCharacter();
      updateTextBox();
      runtime::Array* anims = expressions();
      if (anims && anims->get_length() > 0) {
        // The old index refers to the previous portrait's list, so the new one starts at its first
        // expression.
        curAnim = 0;
        if (anims->items[0].asAnon()) {
          const std::string anim = expressionAt(0);
          character->playAnim(anim, daText->finishedText);
          showAnimText(anim);
        } else {
          animText->set_text("ERROR! NO ANIMATIONS FOUND");
        }
      }
      characterAnimSpeed();
      // Stores the name as typed, even when the preview had to fall back to the default portrait,
      // so a half-typed name is not overwritten.
      if (runtime::Anon* shown = line()) shown->set(Symbol("portrait"), Dynamic(characterInputText->text));
    } else if (from == lineInputText.get()) {
      // Speed 0 keeps the portrait from restarting its expression on each keystroke.
      reloadText(Dynamic(0));
      if (runtime::Anon* shown = line()) shown->set(Symbol("text"), Dynamic(lineInputText->text));
    } else if (from == soundInputText.get()) {
      if (runtime::Anon* shown = line()) shown->set(Symbol("sound"), Dynamic(soundInputText->text));
      reloadText(Dynamic(0));
    }
    return;
  }
  if (name == FlxUINumericStepper::CHANGE_EVENT && from == speedStepper.get()) {
    reloadText(Dynamic(speedStepper->value));
    // A speed of 0 leaves the portrait's animation alone; its rate still
    // follows the stepper.
    characterAnimSpeed();
    // Stores by the same rule the preview uses, where anything under 0.001 counts as 0, so the
    // saved speed matches what was shown.
    const double speed = speedStepper->value;
    if (runtime::Anon* shown = line())
      shown->set(Symbol("speed"), Dynamic(std::isfinite(speed) && speed >= 0.001 ? speed : 0.0));
  }
}

// Runs each frame and acts only once the current animation has ended. While text is still being
// typed it restarts that animation; afterwards it replays it in the finished form, and only for a
// looping expression.
void DialogueEditorState::keepTalking() {
  if (!character || !daText) return;
  flixel::animation::FlxAnimation* current = character->animation->get_curAnim();
  if (!current || !current->finished) return;
  if (!daText->finishedText)
    current->play(true);
  else if (character->animationIsLoop())
    character->playAnim(current->name.value_or(std::string()), true);
}

// Steps through the portrait's expressions, wrapping at both ends: with 4 entries, 0 minus 1 gives
// 3, and 3 plus 1 gives 0.
void DialogueEditorState::changeExpression(int32_t step) {
  runtime::Array* anims = expressions();
  const int32_t n = anims ? anims->get_length() : 0;
  if (n == 0) return;
  curAnim += step;
  if (curAnim < 0) curAnim = n - 1;
  if (curAnim >= n) curAnim = 0;
  const std::string anim = expressionAt(curAnim);
  // A listed name with no loaded animation moves the index and the label only; the portrait and
  // the line keep their previous expression.
  if (character->dialogueAnimations->exists(Dynamic(anim))) {
    character->playAnim(anim, daText->finishedText);
    if (runtime::Anon* shown = line()) shown->set(Symbol("expression"), Dynamic(anim));
  }
  showAnimText(anim);
}

// Typing in a field comes first: while the guard reports it, the method returns before any
// shortcut, so letters such as O or P go into the text and do not remove or add lines.
void DialogueEditorState::handleKeys() {
  TypingGuard::Fields fields;
  for (const auto& input : blockPressWhileTypingOn) fields.push_back(input.get());
  if (TypingGuard::update(fields) == TypingGuard::Mode::Typing) {
    // A paste is the field's own: it inserts the clipboard at the caret
    // and reports the change like any typing.
    if (justPressed(FlxKey::ENTER)) {
      FlxUIInputText* focused = nullptr;
      for (auto* f : fields)
        if (f && f->hasFocus) {
          focused = f;
          break;
        }
      // Enter in the text field appends a backslash and an n as two characters, not a real line
      // break. In the other fields it gives up the focus.
      if (focused == lineInputText.get()) {
        const int32_t caret = focused->get_caretIndex();
        focused->set_text(focused->text + "\\n");
        focused->set_caretIndex(caret + 2);
        // Stored at once: a save straight after would otherwise lose it.
        if (runtime::Anon* shown = line()) shown->set(Symbol("text"), Dynamic(focused->text));
      } else if (focused) {
        focused->set_hasFocus(false);
      }
    }
    return;
  }
  if (justPressed(FlxKey::SPACE)) reloadText(Dynamic(speedStepper->value));
  if (justPressed(FlxKey::ESCAPE)) {
    MasterEditorMenu::leaveEditor();
    // Keeps update() from handling keys again in the frames before the state is left.
    transitioning = true;
  }
  if (justPressed(FlxKey::W)) changeExpression(-1);
  if (justPressed(FlxKey::D)) changeText(1);
  if (justPressed(FlxKey::S)) changeExpression(1);
  if (justPressed(FlxKey::A)) changeText(-1);
  if (justPressed(FlxKey::O)) {
    // The next line slides into the freed index, so the selection stays put. Removing the last of
    // 3 lines leaves index 2 with 2 lines, and changeText() then wraps to the first.
    runtime::Array* list = lines();
    if (list && curSelected >= 0 && curSelected < list->get_length())
      list->items.erase(list->items.begin() + curSelected);
    if (!list || list->get_length() == 0) {
      // The dialogue is never left without a line: removing the only one puts a fresh default line
      // in its place.
      if (runtime::Anon* root = dialogueFile.asAnon())
        root->set(Symbol("dialogue"), Dynamic(runtime::makeArray({copyDefaultLine()})));
    }
    changeText();
  } else if (justPressed(FlxKey::P)) {
    if (runtime::Array* list = lines()) {
      // Inserts right behind the selected line and then steps onto it. With the last of 3 lines
      // selected, the copy goes in at index 3 and becomes the selection.
      list->insert(std::min(curSelected + 1, list->get_length()), copyDefaultLine());
      changeText(1);
    }
  }
}

// Keys are handled before the base update and stop once the editor is leaving, while the base
// update goes on running.
void DialogueEditorState::update(double elapsed) {
  if (!transitioning) {
    // A failing key action is reported; the editor stays with its work.
    flixel::addons::ui::FlxUI::guard("Dialogue Editor keys", [this] {
      keepTalking();
      handleKeys();
    });
  }
  MusicBeatState::update(elapsed);
}

bool DialogueEditorState::acceptsFile(const Dynamic& object) {
  const runtime::Array* list = member(object, "dialogue").asArray();
  // Checked separately because the test over all entries would be true for an empty list.
  if (!list || list->get_length() == 0) return false;
  return std::all_of(list->items.begin(), list->items.end(),
                     [](const Dynamic& entry) { return entry.asAnon(); });
}

// Prints the whole object as it stands. That works because edits are stored in it as they happen,
// so there is nothing to gather from the widgets first.
void DialogueEditorState::saveDialogue() {
  EditorFiles::save(_file, EditorFiles::print(dialogueFile), "dialogue.json",
                    EditorFiles::saveHandlers(this), dialogueFolder());
}

void DialogueEditorState::loadDialogue() { EditorFiles::open(_file, EditorFiles::loadHandlers(this), dialogueFolder());
}

// The file reference is kept in a member because the dialog's outcome arrives later through these
// handlers, which pass it on to the shared file helper.
void DialogueEditorState::onSaveComplete(Dynamic event) {
  EditorFiles::saveComplete(_file, EditorFiles::saveHandlers(this), event);
}
void DialogueEditorState::onSaveCancel(Dynamic) {
  EditorFiles::saveCancel(_file, EditorFiles::saveHandlers(this));
}
void DialogueEditorState::onSaveError(Dynamic event) {
  EditorFiles::saveError(_file, EditorFiles::saveHandlers(this), event);
}

// A null result leaves the current dialogue and preview as they were. acceptsFile is passed along,
// so the shape is checked before the object can replace the current one.
void DialogueEditorState::onLoadComplete(Dynamic) {
  const Dynamic loaded = EditorFiles::loadComplete(_file, EditorFiles::loadHandlers(this), &acceptsFile);
  if (loaded.isNull()) return;
  dialogueFile = loaded;
  // The selected index carries over from the old dialogue if it fits the new one. Coming from the
  // fifth line into a file of 2 lines, it wraps to the first.
  changeText();
}
void DialogueEditorState::onLoadCancel(Dynamic) {
  EditorFiles::loadCancel(_file, EditorFiles::loadHandlers(this));
}
void DialogueEditorState::onLoadError(Dynamic) {
  EditorFiles::loadError(_file, EditorFiles::loadHandlers(this));
}

// Makes the members reachable by name at run time. The defaults listed with the methods repeat
// those in the class declaration, so a change to one has to be made in both.
RUNTIME_REGISTER() {
  using E = DialogueEditorState;
  runtime::ClassBuilder<E>("tempra.states.editors.DialogueEditorState", "tempra.backend.MusicBeatState")
      .constructor<>()
      .staticField("DEFAULT_TEXT", &E::DEFAULT_TEXT)
      .staticField("DEFAULT_SPEED", &E::DEFAULT_SPEED)
      .staticField("DEFAULT_BUBBLETYPE", &E::DEFAULT_BUBBLETYPE)
      .field("character", &E::character)
      .field("box", &E::box)
      .field("daText", &E::daText)
      .field("selectedText", &E::selectedText)
      .field("animText", &E::animText)
      .field("defaultLine", &E::defaultLine)
      .field("dialogueFile", &E::dialogueFile)
      .field("UI_box", &E::UI_box)
      .field("characterInputText", &E::characterInputText)
      .field("lineInputText", &E::lineInputText)
      .field("angryCheckbox", &E::angryCheckbox)
      .field("speedStepper", &E::speedStepper)
      .field("soundInputText", &E::soundInputText)
      .field("curSelected", &E::curSelected)
      .field("curAnim", &E::curAnim)
      .field("blockPressWhileTypingOn", &E::blockPressWhileTypingOn)
      .field("transitioning", &E::transitioning)
      .field("_file", &E::_file)
      .method("create", &E::create)
      .method("update", &E::update)
      .method("getEvent", &E::getEvent, {Dynamic(), Dynamic(), Dynamic(), Dynamic()})
      .method("copyDefaultLine", &E::copyDefaultLine)
      .method("addEditorBox", &E::addEditorBox)
      .method("addDialogueLineUI", &E::addDialogueLineUI)
      .method("changeText", &E::changeText, {Dynamic(0)})
      .method("reloadCharacter", &E::reloadCharacter)
      .method("reloadText", &E::reloadText, {Dynamic(0.05)})
      .method("updateTextBox", &E::updateTextBox)
      .method("characterAnimSpeed", &E::characterAnimSpeed)
      .method("ClipboardAdd", &E::ClipboardAdd, {Dynamic("")})
      .method("saveDialogue", &E::saveDialogue)
      .method("loadDialogue", &E::loadDialogue)
      .method("onSaveComplete", &E::onSaveComplete, {Dynamic()})
      .method("onSaveCancel", &E::onSaveCancel, {Dynamic()})
      .method("onSaveError", &E::onSaveError, {Dynamic()})
      .method("onLoadComplete", &E::onLoadComplete, {Dynamic()})
      .method("onLoadCancel", &E::onLoadCancel, {Dynamic()})
      .method("onLoadError", &E::onLoadError, {Dynamic()});
}

}  // namespace tempra::states::editors
