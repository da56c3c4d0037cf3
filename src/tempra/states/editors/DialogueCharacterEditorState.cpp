/*
 * Edits a dialogue portrait's record in place: widgets and keys write into character->jsonFile,
 * which the portrait shares with two tinted ghosts, and reloadCharacter rebuilds all three sprites
 * from it. create builds the cameras, sprites and texts before the first reload, and the widgets
 * after it. Each frame update runs keepTalking and then handleKeys, until the editor is being
 * left. applyTab switches between the portrait with its speech bubble and the ghosts used for
 * setting offsets. Saving and loading go through EditorFiles, which works on the shared _file, and
 * a loaded record replaces the old one before the widgets are refilled.
 */
#include "tempra/states/editors/DialogueCharacterEditorState.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "extensions/FlxUIDropDownMenuEx.h"
#include "extensions/FlxUIInputTextEx.h"
#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/addons/ui/FlxUI.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUIDropDownMenu.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/group/FlxTypedSpriteGroup.h"
#include "flixel/input/FlxBaseKeyList.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/text/FlxTextBorderStyle.h"
#include "flixel/ui/FlxButton.h"
#include "flixel/util/FlxColor.h"
#include "platform/system/Clipboard.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Map.h"
#include "runtime/Numbers.h"
#include "runtime/Utf16.h"
#include "tempra/Paths.h"
#include "tempra/api/DiscordClient.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/objects/Alphabet.h"
#include "tempra/objects/DialogueBoxMarlo.h"
#include "tempra/objects/DialogueCharacter.h"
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

namespace {

// The separator goes in only once something has been joined, so the text has none at its start or
// end.
std::string joinTip(std::initializer_list<const char*> lines) {
  std::string joined;
  for (const char* l : lines) {
    if (!joined.empty()) joined += "\r\n\t\n";
    joined += l;
  }
  return joined;
}

}  // namespace

std::string DialogueCharacterEditorState::TIP_TEXT_MAIN =
    joinTip({"JKLI - Move camera (Hold Shift to move 4x faster)", "Q/E - Zoom out/in", "R - Reset Camera",
             "H - Toggle Speech Bubble", "Space - Reset text"});
std::string DialogueCharacterEditorState::TIP_TEXT_OFFSET = joinTip(
    {"JKLI - Move camera (Hold Shift to move 4x faster)", "Q/E - Zoom out/in", "R - Reset Camera",
     "H - Toggle Ghosts", "WASD - Move Looping animation offset (Red)",
     "Arrow Keys - Move Idle/Finished animation offset (Blue)", "Hold Shift to move offsets 10x faster"});
std::string DialogueCharacterEditorState::DEFAULT_TEXT = "Lorem ipsum dolor sit amet";

namespace {

// The heights also place the boxes: each top is the screen height less the box height less 50, so
// both boxes end 50 pixels above the bottom edge.
constexpr double kTypeBoxHeight = 180, kMainBoxHeight = 250;

// A value that is no record yields null instead of failing, so lookups can be chained on a
// malformed file: the readers below turn that null into an empty string, 0 or a given fallback.
Dynamic member(const Dynamic& record, const char* name) {
  const runtime::Anon* anon = record.asAnon();
  return anon ? anon->get(Symbol(name)) : Dynamic();
}

// Writes into the record itself, so other holders of it see the change. On a value that is no
// record it does nothing, which is why addOrUpdate and getEvent fetch a new list again and test
// it.
void setMember(const Dynamic& record, const char* name, const Dynamic& value) {
  if (runtime::Anon* anon = record.asAnon()) anon->set(Symbol(name), value);
}

// A number or any other value that is not a string is read as empty, not converted to text.
std::string text(const Dynamic& value) { return value.isString() ? value.toString() : std::string(); }

// A string of nothing but blanks, tabs and line ends comes back empty; the early return keeps npos
// out of the substr arithmetic.
std::string trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// An atlas name the editor hands to the asset lookup: one that would leave
// the content folders counts as missing.
std::string safeName(const std::string& name) {
  if (name.empty()) return name;
  return flixel::system::frontEnds::AssetFrontEnd::isSafeId(name) ? name : std::string();
}

// NaN and the infinities take the fallback as well, so they do not reach the position and size
// arithmetic.
double finite(const Dynamic& v, double fallback = 0) {
  return v.isNumber() && std::isfinite(v.asFloat()) ? v.asFloat() : fallback;
}

// Element `index` of a two-number list as the preview reads it: anything
// that is not a number, or a list that is not there, counts as 0.
double pairAt(const Dynamic& list, int32_t index) {
  // There is an upper bound check but none for a negative index; the callers pass 0 or 1.
  const runtime::Array* pair = list.asArray();
  return pair && index < pair->get_length() ? finite(pair->items[size_t(index)]) : 0;
}

bool justPressed(int32_t key) { return FlxG::keys && FlxG::keys->justPressed->check(key); }
bool held(int32_t key) { return FlxG::keys && FlxG::keys->pressed->check(key); }

Ref<FlxText> label(double x, double y, const std::string& value) {
  return runtime::make<FlxText>(x, y, 0, value);
}

// Each name serves as both the id and the caption of its tab. A group added to the box later must
// carry the same name to appear under that tab, as addTypeUI, addAnimationsUI and addCharacterUI
// do.
Ref<FlxUITabMenu> panel(std::initializer_list<const char*> names, double width, double height) {
  std::vector<Dynamic> tabs;
  for (const char* name : names)
    tabs.push_back(
        Dynamic(runtime::makeAnon({{Symbol("name"), Dynamic(name)}, {Symbol("label"), Dynamic(name)}})));
  auto box = runtime::make<FlxUITabMenu>(nullptr, runtime::makeArray(tabs), true);
  box->resize(width, height);
  box->scrollFactor->set(0, 0);
  return box;
}

// The scroll factor of 0 keeps the text in place when a camera scrolls.
Ref<FlxText> overlayText(double x, double y, double width, int32_t size, const std::string& value,
                         const char* alignment) {
  auto t = runtime::make<FlxText>(x, y, width, value, size);
  t->setFormat(Paths::font("vcr.ttf"), size, 0xFFFFFFFF, std::string(alignment),
               flixel::text::FlxTextBorderStyle::of(flixel::text::FlxTextBorderStyle::OUTLINE), 0xFF000000);
  t->scrollFactor->set(0, 0);
  return t;
}

// Replaces the object's cameras with this single one.
void onCamera(flixel::FlxBasic* object, const Ref<flixel::FlxCamera>& camera) {
  const flixel::CameraList list{camera};
  object->set_cameras(&list);
}

}  // namespace

DialogueCharacterEditorState::DialogueCharacterEditorState() = default;
DialogueCharacterEditorState::~DialogueCharacterEditorState() = default;

// Puts the object in the state of a new editor. Sprites and widgets are not made here but in
// create.
void DialogueCharacterEditorState::construct() {
  MusicBeatState::construct();
  curAnim = 0;
  curSelectedAnim.reset();
  animationArray.clear();
  blockPressWhileTypingOn.clear();
  currentGhosts = 0;
  lastTab = std::string("Character");
  transitioning = false;
}

// The order matters. Ghosts take their record from the portrait, reloadCharacter writes to the
// overlay texts, addCharacterUI reads the record for its starting values, and updateCharTypeBox
// needs the three checkboxes that addEditorBox makes.
void DialogueCharacterEditorState::create() {
  Alphabet::setDialogueSound();
  persistentUpdate = true;
  persistentDraw = true;

  camGame = runtime::make<flixel::FlxCamera>();
  camGame->bgColor = flixel::util::FlxColor::fromHSL(0, 0, 0.5);
  camOther = runtime::make<flixel::FlxCamera>();
  // Clears the alpha bits and keeps the colour, so this camera does not paint over camGame beneath
  // it.
  camOther->bgColor &= 0x00FFFFFFu;
  FlxG::cameras->reset(camGame.get());
  // The false keeps camOther from being a default camera: objects appear on it only when assigned
  // to it, as the tip and offset texts are. animText is given no camera, so it draws on camGame
  // and follows its zoom.
  FlxG::cameras->add(camOther.get(), false);

  mainGroup = runtime::make<flixel::group::FlxTypedSpriteGroup>();
  onCamera(mainGroup.get(), camGame);
  add(mainGroup.get());
  hudGroup = runtime::make<flixel::group::FlxTypedSpriteGroup>();
  onCamera(hudGroup.get(), camGame);
  add(hudGroup.get());

  character = runtime::make<DialogueCharacter>();
  character->scrollFactor->set(0, 0);
  mainGroup->add(character.get());

  // Ghosts start at alpha 0 and are shown by applyTab. They are added to the state and not to
  // mainGroup, because that group is faded out while the ghosts are in use.
  auto ghost = [&](uint32_t color) {
    auto g = runtime::make<DialogueCharacter>();
    g->set_alpha(0);
    g->set_color(color);
    g->isGhost = true;
    g->jsonFile = character->jsonFile;
    onCamera(g.get(), camGame);
    add(g.get());
    return g;
  };
  ghostLoop = ghost(0xFFFF0000);
  ghostIdle = ghost(0xFF0000FF);

  box = runtime::make<flixel::FlxSprite>(70, 370);
  box->set_frames(Paths::getSparrowAtlas("speech_bubble"));
  box->scrollFactor->set(0, 0);
  box->set_antialiasing(data::ClientPrefs::globalAntialiasing);
  box->animation->addByPrefix("normal", "speech bubble normal", 24);
  box->animation->addByPrefix("center", "speech bubble middle", 24);
  box->animation->play(std::string("normal"), true);
  // Scales the bubble to nine tenths of its width, cut to whole pixels. updateHitbox must follow,
  // as scaling alone leaves the old width, height and offset in place.
  box->setGraphicSize(std::trunc(box->get_width() * 0.9));
  box->updateHitbox();
  hudGroup->add(box.get());

  // The field is 20 pixels narrower than the screen and starts at 10, so right-aligned lines end
  // 10 pixels from the edge.
  tipText = overlayText(10, 10, FlxG::width - 20, 16, TIP_TEXT_MAIN, "right");
  onCamera(tipText.get(), camOther);
  add(tipText.get());
  offsetLoopText = overlayText(10, 10, 0, 32, "", "left");
  onCamera(offsetLoopText.get(), camOther);
  add(offsetLoopText.get());
  offsetLoopText->set_visible(false);
  offsetIdleText = overlayText(10, 46, 0, 32, "", "left");
  onCamera(offsetIdleText.get(), camOther);
  add(offsetIdleText.get());
  offsetIdleText->set_visible(false);
  animText = overlayText(10, 22, FlxG::width - 20, 24, "", "left");
  add(animText.get());

  reloadCharacter();
  updateTextBox();
  reloadText();
  addEditorBox();
  if (FlxG::mouse) FlxG::mouse->set_visible(true);
  // Ticks the box for the record's side, which could not be done before the boxes existed, and
  // reloads the portrait and bubble once more.
  updateCharTypeBox();
  MusicBeatState::create();
}

void DialogueCharacterEditorState::addEditorBox() {
  UI_typebox = panel({"Character Type"}, 120, kTypeBoxHeight);
  UI_typebox->set_x(900);
  UI_typebox->set_y(FlxG::height - kTypeBoxHeight - 50);
  onCamera(UI_typebox.get(), camGame);
  addTypeUI();
  add(UI_typebox.get());

  UI_mainbox = panel({"Animations", "Character"}, 200, kMainBoxHeight);
  // Sits flush against the type box: a left edge of 900 and a width of 120 put this one at 1020.
  UI_mainbox->set_x(UI_typebox->x + UI_typebox->get_width());
  UI_mainbox->set_y(FlxG::height - kMainBoxHeight - 50);
  onCamera(UI_mainbox.get(), camGame);
  addAnimationsUI();
  addCharacterUI();
  add(UI_mainbox.get());

  // lastTab is read back right after the selection, so the first frame of handleKeys sees no tab
  // change and does not run applyTab.
  UI_mainbox->set_selected_tab_id("Character");
  lastTab = UI_mainbox->get_selected_tab_id();
}

void DialogueCharacterEditorState::addTypeUI() {
  auto group = runtime::make<flixel::addons::ui::FlxUI>(Dynamic(), Dynamic(UI_typebox));
  group->name = "Character Type";
  // The callbacks belong to widgets that the editor itself holds. A strong reference would form a
  // cycle and keep the editor alive, so they hold a weak one and do nothing once the editor is
  // gone.
  runtime::WeakRef<DialogueCharacterEditorState> self(this);
  // The lambda stores `side` as a bare pointer, which is valid because the callers pass string
  // literals. Do not pass the c_str of a temporary here.
  auto typeBox = [&](double y, const char* caption, const char* side) {
    auto b = runtime::make<FlxUICheckBox>(10, y, std::string(caption), 100);
    b->callback = runtime::makeFunction([self, side](runtime::Args) {
      if (Ref<DialogueCharacterEditorState> editor = self.lock()) editor->setPosition(side);
      return Dynamic();
    });
    group->add(b.get());
    return b;
  };
  leftCheckbox = typeBox(20, "Left", "left");
  centerCheckbox = typeBox(leftCheckbox->y + 40, "Center", "center");
  rightCheckbox = typeBox(centerCheckbox->y + 40, "Right", "right");
  UI_typebox->addGroup(group.get());
}

// Makes the three checkboxes act as one choice: the record is written first, then
// updateCharTypeBox unticks them all and ticks the one that matches. Clicking a box that is
// already ticked therefore leaves it ticked.
void DialogueCharacterEditorState::setPosition(const char* side) {
  setMember(character->jsonFile, "dialogue_pos", Dynamic(side));
  updateCharTypeBox();
}

void DialogueCharacterEditorState::addAnimationsUI() {
  auto group = runtime::make<flixel::addons::ui::FlxUI>(Dynamic(), Dynamic(UI_mainbox));
  group->name = "Animations";
  runtime::WeakRef<DialogueCharacterEditorState> self(this);

  // Created with one blank entry, as the real list is filled in by reloadAnimationsDropDown at the
  // end of this method. The callback receives the entry's id, which is its index written as a
  // string.
  animationDropDown = runtime::make<extensions::FlxUIDropDownMenuEx>(
      10, 30, flixel::addons::ui::FlxUIDropDownMenu::makeStrIdLabelArray({std::string()}, true),
      runtime::makeFunction([self](runtime::Args args) {
        if (Ref<DialogueCharacterEditorState> editor = self.lock())
          editor->onDropDown(args.size() > 0 ? args[0].toString() : std::string());
        return Dynamic();
      }));
  animationInputText = runtime::make<extensions::FlxUIInputTextEx>(15, 85, 80, std::string(), 8);
  loopInputText =
      runtime::make<extensions::FlxUIInputTextEx>(15, animationInputText->y + 35, 150, std::string(), 8);
  idleInputText =
      runtime::make<extensions::FlxUIInputTextEx>(15, loopInputText->y + 40, 150, std::string(), 8);
  // While one of the listed fields is being typed in, handleKeys skips the editor's shortcuts. A
  // new text field has to join this list, or typing a W in it would also act as a key.
  blockPressWhileTypingOn.push_back(animationInputText);
  blockPressWhileTypingOn.push_back(loopInputText);
  blockPressWhileTypingOn.push_back(idleInputText);

  // Both buttons share a row 30 pixels below the idle field: 85 + 35 + 40 + 30 puts it at 190.
  auto button = [&](double x, const char* caption, void (DialogueCharacterEditorState::*action)()) {
    return runtime::make<flixel::ui::FlxButton>(x, idleInputText->y + 30, std::string(caption),
                                                runtime::makeFunction([self, action](runtime::Args) {
                                                  if (Ref<DialogueCharacterEditorState> editor = self.lock())
                                                    (editor.get()->*action)();
                                                  return Dynamic();
                                                }));
  };
  auto addButton = button(10, "Add/Update", &DialogueCharacterEditorState::addOrUpdate);
  auto removeButton = button(100, "Remove", &DialogueCharacterEditorState::removeExpression);

  group->add(label(10, animationDropDown->y - 18, "Animations:").get());
  group->add(label(animationInputText->x, animationInputText->y - 18, "Animation name:").get());
  group->add(label(loopInputText->x, loopInputText->y - 18, "Loop name on .XML file:").get());
  group->add(label(idleInputText->x, idleInputText->y - 18, "Idle/Finished name on .XML file:").get());
  group->add(animationInputText.get());
  group->add(loopInputText.get());
  group->add(idleInputText.get());
  group->add(addButton.get());
  group->add(removeButton.get());
  // Added last so that the opened list draws over the fields and buttons below it.
  group->add(animationDropDown.get());
  UI_mainbox->addGroup(group.get());
  reloadAnimationsDropDown();
}

void DialogueCharacterEditorState::addCharacterUI() {
  auto group = runtime::make<flixel::addons::ui::FlxUI>(Dynamic(), Dynamic(UI_mainbox));
  group->name = "Character";
  runtime::WeakRef<DialogueCharacterEditorState> self(this);
  const Dynamic& file = character->jsonFile;

  imageInputText = runtime::make<extensions::FlxUIInputTextEx>(10, 30, 80, text(member(file, "image")), 8);
  blockPressWhileTypingOn.push_back(imageInputText);
  // Positions move in whole steps of 10 between -2000 and 2000. The scale moves by 0.05 between
  // 0.1 and 10 and shows two decimals, with 1 displayed when the record has no usable number.
  xStepper = runtime::make<FlxUINumericStepper>(imageInputText->x, imageInputText->y + 50, 10,
                                                pairAt(member(file, "position"), 0), -2000, 2000, 0);
  yStepper = runtime::make<FlxUINumericStepper>(xStepper->x + 80, xStepper->y, 10,
                                                pairAt(member(file, "position"), 1), -2000, 2000, 0);
  scaleStepper = runtime::make<FlxUINumericStepper>(xStepper->x, xStepper->y + 50, 0.05,
                                                    finite(member(file, "scale"), 1), 0.1, 10, 2);
  auto noAntialiasing = runtime::make<FlxUICheckBox>(scaleStepper->x + 80, scaleStepper->y,
                                                     std::string("No Antialiasing"), 100);
  noAntialiasing->set_checked(member(file, "no_antialiasing").isTrue());
  // The callback is stored in this very checkbox, so a strong reference to it would be a cycle of
  // one.
  runtime::WeakRef<FlxUICheckBox> boxRef(noAntialiasing.get());
  noAntialiasing->callback = runtime::makeFunction([self, boxRef](runtime::Args) {
    Ref<DialogueCharacterEditorState> editor = self.lock();
    Ref<FlxUICheckBox> box = boxRef.lock();
    if (editor && box) {
      // The record and the checkbox store the negative and the sprite takes the positive, hence
      // the inversion on the next line. The portrait changes at once, without a reload.
      setMember(editor->character->jsonFile, "no_antialiasing", Dynamic(box->checked));
      editor->character->set_antialiasing(!box->checked);
    }
    return Dynamic();
  });

  auto button = [&](double x, double y, const char* caption, void (DialogueCharacterEditorState::*action)()) {
    return runtime::make<flixel::ui::FlxButton>(x, y, std::string(caption),
                                                runtime::makeFunction([self, action](runtime::Args) {
                                                  if (Ref<DialogueCharacterEditorState> editor = self.lock())
                                                    (editor.get()->*action)();
                                                  return Dynamic();
                                                }));
  };
  auto reloadButton =
      button(10, scaleStepper->y + 60, "Reload Image", &DialogueCharacterEditorState::reloadCharacter);
  auto loadButton = button(reloadButton->x + 100, reloadButton->y, "Load Character",
                           &DialogueCharacterEditorState::loadCharacter);
  auto saveButton = button(loadButton->x, reloadButton->y - 25, "Save Character",
                           &DialogueCharacterEditorState::saveCharacter);

  group->add(label(10, imageInputText->y - 18, "Image file name:").get());
  group->add(label(10, xStepper->y - 18, "Position Offset:").get());
  group->add(label(10, scaleStepper->y - 18, "Scale:").get());
  group->add(imageInputText.get());
  group->add(xStepper.get());
  group->add(yStepper.get());
  group->add(scaleStepper.get());
  group->add(noAntialiasing.get());
  group->add(reloadButton.get());
  group->add(loadButton.get());
  group->add(saveButton.get());
  UI_mainbox->addGroup(group.get());
}

// Returns the array inside the record, not a copy, so a push or an erase through it edits what
// will be saved. It is null when there is no portrait or the record has no list. Fetch it again
// after replacing the list.
runtime::Array* DialogueCharacterEditorState::expressions() const {
  return character ? member(character->jsonFile, "animations").asArray() : nullptr;
}

// An index outside the list, or an entry without a string name, gives an empty name, so callers
// need not check first.
std::string DialogueCharacterEditorState::expressionAt(int32_t index) const {
  runtime::Array* list = expressions();
  if (!list || index < 0 || index >= list->get_length()) return {};
  return text(member(list->items[size_t(index)], "anim"));
}

// The number shown counts from 1: curAnim 0 in a list of three reads "(1 / 3)". With no
// expressions the text is left as it was.
void DialogueCharacterEditorState::setAnimText() {
  runtime::Array* list = expressions();
  if (!list || list->get_length() == 0) return;
  animText->set_text("Animation: " + expressionAt(curAnim) + " (" + std::to_string(curAnim + 1) + " / " +
                     std::to_string(list->get_length()) + ") - Press W or S to scroll");
}

// An entry without an offset list shows [0,0], matching the zeros that pairAt reads for it.
void DialogueCharacterEditorState::setOffsetTexts(const Dynamic& entry) {
  auto shown = [&](const char* key) {
    const Dynamic list = member(entry, key);
    return list.asArray() ? list.toString() : std::string("[0,0]");
  };
  offsetLoopText->set_text("Loop: " + shown("loop_offsets"));
  offsetIdleText->set_text("Idle: " + shown("idle_offsets"));
}

// Rebuilds all three sprites from the record, places the portrait and starts the first expression.
// It sets curAnim back to 0, so a change to the scale or position also returns the portrait to its
// first expression.
void DialogueCharacterEditorState::reloadCharacter() {
  const Dynamic file = character->jsonFile;
  const std::string image = safeName(text(member(file, "image")));
  const double factor = finite(member(file, "scale"));
  for (DialogueCharacter* sprite : {character.get(), ghostLoop.get(), ghostIdle.get()}) {
    if (!sprite) continue;
    // An empty or refused image name clears the frames instead of asking for an atlas.
    sprite->set_frames(image.empty() ? nullptr : Paths::getSparrowAtlas("dialogue/" + image));
    // Ghosts are handed the record again on each reload, because onLoadComplete replaces it on the
    // portrait alone. It has to be set before reloadAnimations, and the frames before that.
    sprite->jsonFile = file;
    sprite->reloadAnimations();
    // Held to a size the screen can show, so a hostile file cannot blow
    // the sprite up.
    sprite->setGraphicSize(
        std::clamp(std::trunc(sprite->frameWidth * DialogueCharacter::DEFAULT_SCALE * factor), 0.0, 16384.0));
    // Must come before the placement below, which reads the portrait's scaled width.
    sprite->updateHitbox();
  }

  const std::string side = text(member(file, "dialogue_pos"));
  // Any side other than "center" or "right", a missing one included, is placed as left. On a
  // screen 1280 wide a portrait 400 wide starts at 440 when centred and at 880 plus RIGHT_CHAR_X
  // on the right.
  double x = DialogueBoxMarlo::LEFT_CHAR_X;
  if (side == "center")
    x = FlxG::width * 0.5 - character->get_width() * 0.5;
  else if (side == "right")
    x = FlxG::width - character->get_width() + DialogueBoxMarlo::RIGHT_CHAR_X;
  const Dynamic position = member(file, "position");
  // Members of a sprite group hold absolute positions, so the group's own pan is added. Without it
  // a reload would throw a panned portrait back to its unpanned place.
  character->set_x(x + pairAt(position, 0) + mainGroup->x);
  character->set_y(DialogueBoxMarlo::DEFAULT_CHAR_Y + pairAt(position, 1) + mainGroup->y);

  runtime::Array* list = expressions();
  curAnim = 0;
  if (list && list->get_length() > 0) {
    const std::string first = expressionAt(0);
    character->playAnim(first);
    curSelectedAnim = first;
    const Dynamic entry = character->dialogueAnimations->get(Dynamic(first));
    // The same expression plays on both ghosts, the second argument selecting the idle half for
    // ghostIdle.
    ghostLoop->playAnim(first);
    ghostIdle->playAnim(first, true);
    setOffsetTexts(entry);
    setAnimText();
  }
  // Shows the name as written in the record, even if safeName turned it down for the lookup.
  api::DiscordClient::changePresence("Dialogue Character Editor", "Editting: " + text(member(file, "image")));
}

// A side that is none of the three leaves every box unticked. The method also reloads the portrait
// and the bubble, so callers that have just changed the side need nothing more.
void DialogueCharacterEditorState::updateCharTypeBox() {
  const std::string side = text(member(character->jsonFile, "dialogue_pos"));
  leftCheckbox->set_checked(false);
  centerCheckbox->set_checked(false);
  rightCheckbox->set_checked(false);
  if (side == "left") leftCheckbox->set_checked(true);
  if (side == "center") centerCheckbox->set_checked(true);
  if (side == "right") rightCheckbox->set_checked(true);
  reloadCharacter();
  updateTextBox();
}

// The left side uses the normal bubble mirrored, while the centre has an animation of its own. The
// offsets are updated last, once the flip and the animation are set.
void DialogueCharacterEditorState::updateTextBox() {
  const std::string side = text(member(character->jsonFile, "dialogue_pos"));
  box->set_flipX(side == "left");
  box->animation->play(std::string(side == "center" ? "center" : "normal"), true);
  DialogueBoxMarlo::updateBoxOffsets(box.get());
}

// Starts the sample line again from its first letter by replacing the whole object. The old line's
// timer is stopped before anything else, so it cannot fire on a destroyed text.
void DialogueCharacterEditorState::reloadText() {
  if (daText) {
    daText->killTheTimer();
    // The replaced line's typing sound ends with it, so retyping keeps
    // one line's sound playing.
    if (daText->dialogueSound) daText->dialogueSound->stop();
    daText->kill();
    // Taken out of the group before it is destroyed, so the group is not left holding a dead
    // member.
    hudGroup->remove(daText.get());
    daText->destroy();
  }
  daText = runtime::make<Alphabet>(0, 0, DEFAULT_TEXT, false, true, 0.05, 0.7);
  // Positioned before joining the group, because a sprite group adds its own position to a member
  // as it is added. That way the text lands correctly in a panned group.
  daText->set_x(DialogueBoxMarlo::DEFAULT_TEXT_X);
  daText->set_y(DialogueBoxMarlo::DEFAULT_TEXT_Y);
  hudGroup->add(daText.get());
}

// Entry i of animationArray is the name of expression i, and onDropDown relies on that when it
// turns an id back into a name. Call this after each change to the list of expressions.
void DialogueCharacterEditorState::reloadAnimationsDropDown() {
  animationArray.clear();
  if (runtime::Array* list = expressions())
    for (const Dynamic& entry : list->items) animationArray.push_back(text(member(entry, "anim")));
  // With no expressions the menu still gets one blank entry.
  if (animationArray.empty()) animationArray.push_back(std::string());
  animationDropDown->setData(
      flixel::addons::ui::FlxUIDropDownMenu::makeStrIdLabelArray(animationArray, true));
}

// The id is an index in decimal, so "2" means the third name. Text without leading digits or an
// index outside the array is ignored.
void DialogueCharacterEditorState::onDropDown(const std::string& id) {
  char* end = nullptr;
  const long index = std::strtol(id.c_str(), &end, 10);
  if (end == id.c_str() || index < 0 || index >= long(animationArray.size())) return;
  const std::string name = animationArray[size_t(index)];
  // Turns away the blank placeholder and other names the portrait has no animation for, before the
  // ghosts are asked to play them.
  if (!character->dialogueAnimations->exists(Dynamic(name))) return;
  ghostLoop->playAnim(name);
  ghostIdle->playAnim(name, true);
  curSelectedAnim = name;
  const Dynamic entry = character->dialogueAnimations->get(Dynamic(name));
  setOffsetTexts(entry);
  // The fields are filled with the stored values, so Add/Update can change this expression without
  // retyping the rest.
  animationInputText->set_text(text(member(entry, "anim")));
  loopInputText->set_text(text(member(entry, "loop_name")));
  idleInputText->set_text(text(member(entry, "idle_name")));
}

// The typed name decides the outcome: a known one has its two prefixes replaced and keeps its
// offsets, an unknown one is appended as a new expression. Surrounding blanks are ignored, so "
// happy " updates "happy".
void DialogueCharacterEditorState::addOrUpdate() {
  const std::string name = trimmed(animationInputText->text);
  const Dynamic file = character->jsonFile;
  if (character->dialogueAnimations->exists(Dynamic(name))) {
    if (runtime::Array* list = expressions())
      for (const Dynamic& entry : list->items)
        if (entry.asAnon() && trimmed(text(member(entry, "anim"))) == name) {
          setMember(entry, "loop_name", Dynamic(loopInputText->text));
          setMember(entry, "idle_name", Dynamic(idleInputText->text));
          break;
        }
    // The ghosts are rebuilt with the portrait, so they play the new
    // prefixes too.
    for (DialogueCharacter* sprite : {character.get(), ghostLoop.get(), ghostIdle.get()})
      sprite->reloadAnimations();
    // Only the expression now on the ghosts is restarted; updating a different one leaves the
    // playing animation alone.
    if (curSelectedAnim == name) {
      ghostLoop->playAnim(name);
      ghostIdle->playAnim(name, true);
    }
    return;
  }
  runtime::Array* list = expressions();
  // A record without a list gets an empty one and is asked again. If the list is still missing,
  // the record could not take it and nothing is added.
  if (!list) {
    setMember(file, "animations", Dynamic(runtime::makeArray()));
    list = expressions();
    if (!list) return;
  }
  list->push(Dynamic(
      runtime::makeAnon({{Symbol("anim"), Dynamic(name)},
                         {Symbol("loop_name"), Dynamic(loopInputText->text)},
                         {Symbol("loop_offsets"), Dynamic(runtime::makeArray({Dynamic(0), Dynamic(0)}))},
                         {Symbol("idle_name"), Dynamic(idleInputText->text)},
                         {Symbol("idle_offsets"), Dynamic(runtime::makeArray({Dynamic(0), Dynamic(0)}))}})));
  // Remembered before the menu is rebuilt and restored afterwards, so adding an expression does
  // not move the selection to another entry.
  const std::optional<std::string> shown = animationDropDown->get_selectedLabel();
  for (DialogueCharacter* sprite : {character.get(), ghostLoop.get(), ghostIdle.get()})
    sprite->reloadAnimations();
  reloadAnimationsDropDown();
  animationDropDown->set_selectedLabel(shown);
}

// Removes the first expression whose trimmed name equals the typed one, not the one selected in
// the menu. When no name matches, the fields and sprites stay as they are.
void DialogueCharacterEditorState::removeExpression() {
  runtime::Array* list = expressions();
  if (!list) return;
  const std::string name = trimmed(animationInputText->text);
  auto found = std::find_if(list->items.begin(), list->items.end(), [&](const Dynamic& entry) {
    return !entry.isNull() && trimmed(text(member(entry, "anim"))) == name;
  });
  if (found == list->items.end()) return;
  // Copied before the erase, which invalidates `found`.
  const std::string removed = trimmed(text(member(*found, "anim")));
  const std::optional<std::string> shown = animationDropDown->get_selectedLabel();
  list->items.erase(found);
  for (DialogueCharacter* sprite : {character.get(), ghostLoop.get(), ghostIdle.get()})
    sprite->reloadAnimations();
  reloadAnimationsDropDown();
  // The ghosts fall back to the first remaining expression only if the removed one was selected.
  // An absent selection compares unequal to any name.
  if (list->get_length() > 0 && shown == removed) {
    const std::string first = expressionAt(0);
    ghostLoop->playAnim(first);
    ghostIdle->playAnim(first, true);
  }
  animationDropDown->set_selectedLabel(shown);
  animationInputText->set_text(std::string());
  loopInputText->set_text(std::string());
  idleInputText->set_text(std::string());
}

// Builds a field's text after a paste. One trailing v or V is dropped from the prefix, so "smilev"
// with "_big" on the clipboard gives "smile_big". Newlines are taken out of the pasted part.
std::string DialogueCharacterEditorState::ClipboardAdd(const std::optional<std::string>& prefix) const {
  std::string result = prefix.value_or(std::string());
  if (!result.empty() && (result.back() == 'v' || result.back() == 'V')) result.pop_back();
  std::string pasted = platform::system::Clipboard::text();
  pasted.erase(std::remove(pasted.begin(), pasted.end(), '\n'), pasted.end());
  return result + pasted;
}

// Widgets report their changes here, and the sender is told apart by comparing object pointers.
// Stepper changes are written to the record and shown at once through reloadCharacter.
void DialogueCharacterEditorState::getEvent(const std::string& name, const Dynamic& sender, const Dynamic&,
                                            Ref<runtime::Array>) {
  runtime::Object* from = sender.asObject();
  const Dynamic file = character ? character->jsonFile : Dynamic();
  if (name == FlxUIInputText::CHANGE_EVENT && from && from == imageInputText.get()) {
    // A changed image name is stored without a reload, so a half-typed name is not looked up at
    // each letter. The Reload Image button applies it.
    setMember(file, "image", Dynamic(imageInputText->text));
    return;
  }
  if (name != FlxUINumericStepper::CHANGE_EVENT || !from) return;
  if (from == scaleStepper.get()) {
    setMember(file, "scale", Dynamic(scaleStepper->value));
  } else if (from == xStepper.get() || from == yStepper.get()) {
    // A position that is no list of two gets one, from what the preview
    // showed.
    const Dynamic position = member(file, "position");
    runtime::Array* pair = position.asArray();
    if (!pair || pair->get_length() < 2) {
      setMember(file, "position",
                Dynamic(runtime::makeArray({Dynamic(pairAt(position, 0)), Dynamic(pairAt(position, 1))})));
      // Fetched again because the new list lives in the record. It is null if the record could not
      // take it.
      pair = member(file, "position").asArray();
      if (!pair) return;
    }
    if (from == xStepper.get())
      pair->items[0] = Dynamic(xStepper->value);
    else
      pair->items[1] = Dynamic(yStepper->value);
  } else {
    // A stepper that is none of these three changes nothing, so the reload below is skipped.
    return;
  }
  reloadCharacter();
}

// Mode 0 shows both ghosts at 0.6 so that they can be compared through each other. Mode 1 shows
// the idle ghost alone and mode 2 the looping one, each fully opaque.
void DialogueCharacterEditorState::setGhostMode() {
  ghostLoop->set_visible(currentGhosts != 1);
  ghostIdle->set_visible(currentGhosts != 2);
  ghostLoop->set_alpha(currentGhosts == 0 ? 0.6 : 1);
  ghostIdle->set_alpha(currentGhosts == 0 ? 0.6 : 1);
}

// Moves the selected expression's offsets by `step` for each key pressed this frame. It does
// nothing outside the Animations tab, where W and S have another use, or when the selected name no
// longer has an animation.
void DialogueCharacterEditorState::nudgeOffsets(int32_t step) {
  if (UI_mainbox->get_selected_tab_id() != "Animations" || !curSelectedAnim ||
      !character->dialogueAnimations->exists(Dynamic(*curSelectedAnim)))
    return;
  const Dynamic entry = character->dialogueAnimations->get(Dynamic(*curSelectedAnim));
  if (!entry.asAnon()) return;
  // Goes with the key order left, up, right, down, where even places are x and odd ones y. Left
  // and up add because a sprite is drawn at its position minus its offset. With Shift, A turns
  // [5,0] into [15,0].
  static const int32_t kDirection[] = {1, 1, -1, -1};
  bool moved = false;
  auto nudge = [&](const char* key, const int32_t(&keys)[4]) {
    for (int i = 0; i < 4; ++i) {
      if (!justPressed(keys[i])) continue;
      const Dynamic list = member(entry, key);
      // The offsets are held at the ends of the 32-bit range rather than
      // wrapping round.
      using runtime::num::checkedInt;
      // Read afresh for each key, so two keys in one frame add up. A missing or malformed list is
      // turned into two whole numbers here.
      auto pair =
          runtime::makeArray({Dynamic(checkedInt(pairAt(list, 0))), Dynamic(checkedInt(pairAt(list, 1)))});
      const size_t axis = size_t(i % 2);
      // The sum is made in double, where two 32-bit values cannot overflow, and is then brought
      // back into range.
      pair->items[axis] =
          Dynamic(checkedInt(double(pair->items[axis].asInt()) + double(step * kDirection[i])));
      // A proper pair is changed in place, so other holders of that list see the new numbers.
      // Anything else is replaced by the new pair.
      if (runtime::Array* existing = list.asArray(); existing && existing->get_length() == 2)
        existing->items = pair->items;
      else
        setMember(entry, key, Dynamic(pair));
      moved = true;
    }
  };
  nudge("loop_offsets", {FlxKey::A, FlxKey::W, FlxKey::D, FlxKey::S});
  nudge("idle_offsets", {FlxKey::LEFT, FlxKey::UP, FlxKey::RIGHT, FlxKey::DOWN});
  if (!moved) return;
  setOffsetTexts(entry);
  // The offsets are applied straight to the sprites, so the running animations are not restarted
  // by a nudge.
  ghostLoop->offset->set(pairAt(member(entry, "loop_offsets"), 0), pairAt(member(entry, "loop_offsets"), 1));
  ghostIdle->offset->set(pairAt(member(entry, "idle_offsets"), 0), pairAt(member(entry, "idle_offsets"), 1));
}

// Hides and shows by alpha for the groups, which leaves hudGroup's visible flag to the H key: a
// bubble hidden there is still hidden after a visit to the other tab.
void DialogueCharacterEditorState::applyTab(const std::optional<std::string>& tab) {
  const bool animations = tab == std::string("Animations");
  mainGroup->set_alpha(animations ? 0 : 1);
  hudGroup->set_alpha(animations ? 0 : 1);
  ghostLoop->set_alpha(animations ? 0.6 : 0);
  ghostIdle->set_alpha(animations ? 0.6 : 0);
  tipText->set_text(animations ? TIP_TEXT_OFFSET : TIP_TEXT_MAIN);
  offsetLoopText->set_visible(animations);
  offsetIdleText->set_visible(animations);
  animText->set_visible(!animations);
  if (!animations) {
    updateTextBox();
    reloadText();
    runtime::Array* list = expressions();
    if (list && list->get_length() > 0) {
      // The list may have become shorter on the Animations tab, so an index past its end starts
      // again at 0 before it is used.
      if (curAnim < 0) curAnim = list->get_length() - 1;
      if (curAnim >= list->get_length()) curAnim = 0;
      character->playAnim(expressionAt(curAnim));
      setAnimText();
    }
  }
  // Recording the tab ends the change; handleKeys would otherwise run this again on the next frame
  // and restart the text each time.
  lastTab = tab;
  currentGhosts = 0;
}

// While the line is still being typed, an animation that has finished is started again, so the
// portrait keeps talking. Once the text is complete, a looping animation is changed for its idle
// form.
void DialogueCharacterEditorState::keepTalking() {
  if (!character || !daText) return;
  flixel::animation::FlxAnimation* current = character->animation->get_curAnim();
  if (!current) return;
  if (daText->finishedText) {
    if (character->animationIsLoop()) character->playAnim(current->name.value_or(std::string()), true);
  } else if (current->finished) {
    current->play(true);
  }
}

// The early returns come in order of priority: a text field in use, then an open menu, then the
// editor's shortcuts. The positions of the ghosts and of hudGroup are brought up to date at the
// very end, after everything that may pan the portrait.
void DialogueCharacterEditorState::handleKeys(double elapsed) {
  TypingGuard::Fields fields;
  for (const auto& input : blockPressWhileTypingOn) fields.push_back(input.get());
  if (TypingGuard::typing(fields)) {
    // Volume keys off; a paste is the field's own, reported as a change.
    TypingGuard::update(fields);
    if (justPressed(FlxKey::ENTER)) TypingGuard::release(fields);
    return;
  }
  // With the list open the keys are the list's, the volume keys included.
  if (animationDropDown && animationDropDown->isOpen()) return;
  TypingGuard::update(fields);

  const std::string tab = UI_mainbox->get_selected_tab_id();
  runtime::Array* list = expressions();
  const bool any = list && list->get_length() > 0;
  if (justPressed(FlxKey::SPACE) && tab == "Character" && any) {
    // Clamped because curAnim may lie past the end after expressions were removed.
    character->playAnim(expressionAt(std::clamp(curAnim, 0, list->get_length() - 1)));
    updateTextBox();
    reloadText();
  }
  const bool shift = held(FlxKey::SHIFT);
  // Speeds are in pixels per second. At 60 frames a second 300 moves the portrait 5 pixels a
  // frame, and 1200 moves it 20.
  const double panSpeed = shift ? 1200 : 300;
  const int32_t offsetStep = shift ? 10 : 1;
  static const int32_t kPan[] = {FlxKey::J, FlxKey::I, FlxKey::L, FlxKey::K};
  static const int32_t kDirection[] = {1, 1, -1, -1};
  for (int i = 0; i < 4; ++i) {
    if (!held(kPan[i])) continue;
    const double move = elapsed * panSpeed * kDirection[i];
    if (i % 2 == 0)
      mainGroup->set_x(mainGroup->x + move);
    else
      mainGroup->set_y(mainGroup->y + move);
  }
  // Called on both tabs, as nudgeOffsets checks the tab itself.
  nudgeOffsets(offsetStep);

  // The change is a share of the present zoom, which makes it look even at any size: from 1, one
  // frame at 60 a second gives about 0.983. The zoom stays between 0.1 and 1.
  if (held(FlxKey::Q) && camGame->zoom > 0.1)
    camGame->set_zoom(std::max(0.1, camGame->zoom - camGame->zoom * elapsed));
  if (held(FlxKey::E) && camGame->zoom < 1)
    camGame->set_zoom(std::min(1.0, camGame->zoom + camGame->zoom * elapsed));
  if (justPressed(FlxKey::H)) {
    if (tab == "Animations") {
      // Cycles 0, 1, 2 and back to 0, the modes that setGhostMode tells apart.
      currentGhosts = (currentGhosts + 1) % 3;
      setGhostMode();
    } else {
      hudGroup->set_visible(!hudGroup->visible);
    }
  }
  if (justPressed(FlxKey::R)) {
    camGame->set_zoom(1);
    // Resets the pan on mainGroup alone; hudGroup takes over its position at the end of this
    // method.
    mainGroup->setPosition(0, 0);
    hudGroup->set_visible(true);
  }
  // Compared on each frame instead of through a tab event. It runs before the W and S keys below,
  // so applyTab has brought curAnim into range by then.
  if (std::optional<std::string>(tab) != lastTab) applyTab(tab);

  if (tab == "Character" && (justPressed(FlxKey::W) || justPressed(FlxKey::S))) {
    static const int32_t kKeys[] = {FlxKey::W, FlxKey::S};
    static const int32_t kSteps[] = {1, -1};
    for (int i = 0; i < 2; ++i) {
      list = expressions();
      if (!justPressed(kKeys[i]) || !list || list->get_length() == 0) continue;
      // W steps back and S steps on, as the step is subtracted. At either end the index wraps:
      // with three expressions W on the first goes to index 2, and S on the last goes to 0.
      curAnim -= kSteps[i];
      if (curAnim < 0) curAnim = list->get_length() - 1;
      if (curAnim >= list->get_length()) curAnim = 0;
      const std::string anim = expressionAt(curAnim);
      // Skips names the portrait has no animation for. If the line is already complete the idle
      // form is played, as nobody is talking any more.
      if (character->dialogueAnimations->exists(Dynamic(anim)))
        character->playAnim(anim, daText->finishedText);
    }
    setAnimText();
  }
  if (justPressed(FlxKey::ESCAPE)) {
    MasterEditorMenu::leaveEditor();
    // Set so that update stops handling keys while the editor is being left, and a second Escape
    // does not leave twice.
    transitioning = true;
  }
  // The ghosts are not members of mainGroup, so its pan has to be copied to them by way of the
  // portrait.
  ghostLoop->setPosition(character->x, character->y);
  ghostIdle->setPosition(character->x, character->y);
  hudGroup->setPosition(mainGroup->x, mainGroup->y);
}

void DialogueCharacterEditorState::update(double elapsed) {
  if (!transitioning) {
    // A failing key action is reported; the editor stays with its work.
    flixel::addons::ui::FlxUI::guard("Dialogue Portrait Editor keys", [&] {
      keepTalking();
      handleKeys(elapsed);
    });
  }
  // Runs outside the guard and also while leaving, so the state itself keeps updating after the
  // keys are switched off.
  MusicBeatState::update(elapsed);
}

// The test is just that a dialogue_pos entry is there; the other entries may be missing, and the
// readers above supply defaults for them.
bool DialogueCharacterEditorState::acceptsFile(const Dynamic& object) {
  return EditorFiles::has(object, "dialogue_pos");
}

// Cuts the name at its first underscore, lowers its case and drops the blanks, so "Old
// Robot_Angry" gives "oldrobot.json". Without an underscore find returns npos and the whole name
// is kept.
std::string DialogueCharacterEditorState::defaultFileName(const std::string& image) {
  std::string name = trimmed(image);
  name = name.substr(0, name.find('_'));
  name = runtime::utf16::toLowerCase(name);
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  return name + ".json";
}

// The file name is suggested from the text in the image field. The outcome arrives later through
// onSaveComplete, onSaveCancel or onSaveError, which pass the same _file on.
void DialogueCharacterEditorState::saveCharacter() {
  EditorFiles::save(_file, EditorFiles::print(character->jsonFile), defaultFileName(imageInputText->text),
                    EditorFiles::saveHandlers(this), "images/dialogue");
}

void DialogueCharacterEditorState::loadCharacter() {
  EditorFiles::open(_file, EditorFiles::loadHandlers(this), "images/dialogue");
}

void DialogueCharacterEditorState::onSaveComplete(Dynamic event) {
  EditorFiles::saveComplete(_file, EditorFiles::saveHandlers(this), event);
}
void DialogueCharacterEditorState::onSaveCancel(Dynamic) {
  EditorFiles::saveCancel(_file, EditorFiles::saveHandlers(this));
}
void DialogueCharacterEditorState::onSaveError(Dynamic event) {
  EditorFiles::saveError(_file, EditorFiles::saveHandlers(this), event);
}

// A null result means there is no record to use, and the present portrait stays untouched.
// Otherwise the record is swapped in first, since each call after it reads from
// character->jsonFile.
void DialogueCharacterEditorState::onLoadComplete(Dynamic) {
  const Dynamic loaded = EditorFiles::loadComplete(_file, EditorFiles::loadHandlers(this), &acceptsFile);
  if (loaded.isNull()) return;
  character->jsonFile = loaded;
  reloadCharacter();
  reloadAnimationsDropDown();
  updateCharTypeBox();
  updateTextBox();
  reloadText();
  // The widgets do not follow the record by themselves, so they are refilled here, with the same
  // fallbacks that addCharacterUI uses.
  imageInputText->set_text(text(member(loaded, "image")));
  scaleStepper->set_value(finite(member(loaded, "scale"), 1));
  xStepper->set_value(pairAt(member(loaded, "position"), 0));
  yStepper->set_value(pairAt(member(loaded, "position"), 1));
}
void DialogueCharacterEditorState::onLoadCancel(Dynamic) {
  EditorFiles::loadCancel(_file, EditorFiles::loadHandlers(this));
}
void DialogueCharacterEditorState::onLoadError(Dynamic) {
  EditorFiles::loadError(_file, EditorFiles::loadHandlers(this));
}

RUNTIME_REGISTER() {
  using E = DialogueCharacterEditorState;
  // Binds members to the names by which the runtime finds them, with the parent class given by
  // name as well. Renaming a C++ member does not change its string here. The lists after some
  // methods are the values used for omitted arguments, such as the empty prefix of ClipboardAdd.
  runtime::ClassBuilder<E>("tempra.states.editors.DialogueCharacterEditorState",
                           "tempra.backend.MusicBeatState")
      .constructor<>()
      .staticField("TIP_TEXT_MAIN", &E::TIP_TEXT_MAIN)
      .staticField("TIP_TEXT_OFFSET", &E::TIP_TEXT_OFFSET)
      .staticField("DEFAULT_TEXT", &E::DEFAULT_TEXT)
      .field("box", &E::box)
      .field("daText", &E::daText)
      .field("tipText", &E::tipText)
      .field("offsetLoopText", &E::offsetLoopText)
      .field("offsetIdleText", &E::offsetIdleText)
      .field("animText", &E::animText)
      .field("camGame", &E::camGame)
      .field("camOther", &E::camOther)
      .field("mainGroup", &E::mainGroup)
      .field("hudGroup", &E::hudGroup)
      .field("character", &E::character)
      .field("ghostLoop", &E::ghostLoop)
      .field("ghostIdle", &E::ghostIdle)
      .field("curAnim", &E::curAnim)
      .field("UI_typebox", &E::UI_typebox)
      .field("UI_mainbox", &E::UI_mainbox)
      .field("leftCheckbox", &E::leftCheckbox)
      .field("centerCheckbox", &E::centerCheckbox)
      .field("rightCheckbox", &E::rightCheckbox)
      .field("curSelectedAnim", &E::curSelectedAnim)
      .field("animationArray", &E::animationArray)
      .field("animationDropDown", &E::animationDropDown)
      .field("animationInputText", &E::animationInputText)
      .field("loopInputText", &E::loopInputText)
      .field("idleInputText", &E::idleInputText)
      .field("imageInputText", &E::imageInputText)
      .field("scaleStepper", &E::scaleStepper)
      .field("xStepper", &E::xStepper)
      .field("yStepper", &E::yStepper)
      .field("blockPressWhileTypingOn", &E::blockPressWhileTypingOn)
      .field("currentGhosts", &E::currentGhosts)
      .field("lastTab", &E::lastTab)
      .field("transitioning", &E::transitioning)
      .field("_file", &E::_file)
      .method("create", &E::create)
      .method("update", &E::update)
      .method("getEvent", &E::getEvent, {Dynamic(), Dynamic(), Dynamic(), Dynamic()})
      .method("addEditorBox", &E::addEditorBox)
      .method("addTypeUI", &E::addTypeUI)
      .method("addAnimationsUI", &E::addAnimationsUI)
      .method("addCharacterUI", &E::addCharacterUI)
      .method("reloadCharacter", &E::reloadCharacter)
      .method("updateCharTypeBox", &E::updateCharTypeBox)
      .method("updateTextBox", &E::updateTextBox)
      .method("reloadText", &E::reloadText)
      .method("reloadAnimationsDropDown", &E::reloadAnimationsDropDown)
      .method("ClipboardAdd", &E::ClipboardAdd, {Dynamic("")})
      .method("loadCharacter", &E::loadCharacter)
      .method("saveCharacter", &E::saveCharacter)
      .method("onSaveComplete", &E::onSaveComplete, {Dynamic()})
      .method("onSaveCancel", &E::onSaveCancel, {Dynamic()})
      .method("onSaveError", &E::onSaveError, {Dynamic()})
      .method("onLoadComplete", &E::onLoadComplete, {Dynamic()})
      .method("onLoadCancel", &E::onLoadCancel, {Dynamic()})
      .method("onLoadError", &E::onLoadError, {Dynamic()});
}

}  // namespace tempra::states::editors
