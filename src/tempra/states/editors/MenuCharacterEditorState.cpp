/*
 * Edits one story-menu character held as a loosely typed object, characterFile, and previews it in
 * one of three slots while the other two show dimmed defaults. Control callbacks, getEvent and the
 * arrow keys write their values straight into that object, and a save prints the same object.
 * reloadSelectedCharacter rebuilds the chosen slot from it after a slot change, a load, a scale
 * step or the reload button; typed image and animation names therefore reach the file at once but
 * the preview only at the next rebuild. create must fill characterFile before it builds the
 * panels, since their fields start from its values, and must make the slots and the offset text
 * before the first rebuild.
 */
#include "tempra/states/editors/MenuCharacterEditorState.h"

#include <algorithm>
#include <cmath>

#include "extensions/FlxUIInputTextEx.h"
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
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/input/FlxBaseKeyList.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/text/FlxText.h"
#include "flixel/ui/FlxButton.h"
#include "flixel/util/FlxAxes.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Numbers.h"
#include "runtime/Reflect.h"
#include "runtime/Utf16.h"
#include "tempra/Paths.h"
#include "tempra/api/DiscordClient.h"
#include "tempra/objects/MenuCharacter.h"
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
using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;

namespace {

// The slot index with a confirm animation. It has to agree with the order of defaultCharacters and
// with the type number given to the Boyfriend checkbox.
constexpr int32_t kBoyfriend = 1;

// The value comes back in whatever kind the file gave it, so callers check the kind before using
// it as a number or an array.
Dynamic member(const Dynamic& file, const char* name) { return runtime::Reflect::field(file, Symbol(name)); }

// The reference is const but the object behind it is changed in place, which is how members the
// editor does not know stay beside the edited ones.
void setMember(const Dynamic& file, const char* name, const Dynamic& value) {
  runtime::Reflect::setField(file, Symbol(name), value);
}

// What the preview makes of the members a loaded file may lack or give in
// another kind: no image, scale 1, no offset. The file keeps them as they
// were until a control writes them.
std::string previewImage(const Dynamic& file) {
  const Dynamic image = member(file, "image");
  // An empty result makes reloadSelectedCharacter skip the atlas lookup and show a transparent
  // pixel.
  if (!image.isString()) return {};
  const std::string name = image.toString();
  // The atlas is looked up under the menu characters' folder only.
  if (name.find("..") != std::string::npos || name.find('\\') != std::string::npos ||
      (!name.empty() && name[0] == '/'))
    return {};
  // A subfolder such as "extra/Menu_Dad" gets here, while "../x", "/x" and "a\b" do not. Two dots
  // in a row are refused anywhere, so "a..b" also previews as no image.
  return name;
}

double previewScale(const Dynamic& file) {
  const Dynamic scale = member(file, "scale");
  // The finite test comes before the clamp because clamping NaN would hand NaN back. A scale of 0
  // or -2 previews at 0.1, 50 at 30, and a missing one at 1.
  if (!scale.isNumber() || !std::isfinite(scale.asFloat())) return 1;
  // The stepper's range, so a hostile file cannot blow the sprite up.
  return std::clamp(scale.asFloat(), 0.1, 30.0);
}

// Axis 0 is x and axis 1 is y; no other value is valid.
double previewPosition(const Dynamic& file, int32_t axis) {
  const runtime::Array* position = member(file, "position").asArray();
  // The length must be exactly two, which also keeps both axes in range for the get below. Each
  // axis is then judged alone, so [5, "a"] gives 5 for x and 0 for y.
  if (!position || position->items.size() != 2) return 0;
  const Dynamic v = position->get(axis);
  return v.isNumber() && std::isfinite(v.asFloat()) ? v.asFloat() : 0;
}

// A missing or non-string member gives an empty string instead of its printed form, so an input
// field starts blank.
std::string text(const Dynamic& value) { return value.isString() ? value.toString() : std::string(); }

// Makes a box with a single tab whose name doubles as its label. The group added to it later must
// carry the same name, because the tab menu matches groups to tabs by name.
Ref<FlxUITabMenu> panel(const char* name, double width, double height) {
  auto tabs = runtime::makeArray({Dynamic(runtime::makeAnon({{Symbol("name"), Dynamic(name)},
                                                             {Symbol("label"), Dynamic(name)}}))});
  auto box = runtime::make<FlxUITabMenu>(nullptr, tabs, true);
  box->resize(width, height);
  // A zero scroll factor keeps the box fixed on the screen when the camera moves.
  box->scrollFactor->set(0, 0);
  return box;
}

Ref<FlxUIInputText> field(double x, double y, double width, const std::string& value) {
  return runtime::make<extensions::FlxUIInputTextEx>(x, y, width, value, 8);
}

// A field width of 0 lets the text set its own width, so captions do not wrap.
Ref<FlxText> label(double x, double y, const std::string& value) { return runtime::make<FlxText>(x, y, 0, value); }

bool justPressed(int32_t key) { return FlxG::keys && FlxG::keys->justPressed->check(key); }

}  // namespace

// Both are defined here because the header only forward-declares types that its Ref members point
// to, and this file includes their full definitions.
MenuCharacterEditorState::MenuCharacterEditorState() = default;
MenuCharacterEditorState::~MenuCharacterEditorState() = default;

void MenuCharacterEditorState::construct() {
  MusicBeatState::construct();
  curTypeSelected = 0;
  blockPressWhileTypingOn.clear();
  // The position in this list is the slot number: 0 opponent, 1 boyfriend, 2 girlfriend. create
  // and updateCharacters read entries 0 to 2 directly, so at least three must remain.
  defaultCharacters = {"dad", "bf", "gf"};
}

void MenuCharacterEditorState::create() {
  // These are the members a save writes when no file has been loaded, and the starting values of
  // the panels built further down.
  characterFile = Dynamic(runtime::makeAnon({{Symbol("image"), Dynamic("Menu_Dad")},
                                             {Symbol("scale"), Dynamic(1)},
                                             {Symbol("position"), Dynamic(runtime::makeArray({Dynamic(0), Dynamic(0)}))},
                                             {Symbol("idle_anim"), Dynamic("M Dad Idle")},
                                             {Symbol("confirm_anim"), Dynamic("M Dad Idle")},
                                             {Symbol("flipX"), Dynamic(false)}}));
  api::DiscordClient::changePresence("Menu Character Editor", "Editting: " + text(member(characterFile, "image")));

  grpWeekCharacters = runtime::make<flixel::group::FlxTypedGroup>();
  for (int32_t i = 0; i < 3; ++i) {
    // Slots stand a quarter of the screen apart: at a width of 1280 their x values are 170, 490
    // and 810.
    auto character = runtime::make<objects::MenuCharacter>(FlxG::width * 0.25 * (i + 1) - 150,
                                                           defaultCharacters[size_t(i)]);
    character->set_y(character->y + 70);
    character->set_alpha(0.2);
    grpWeekCharacters->add(character.get());
  }
  auto band = runtime::make<flixel::FlxSprite>(0, 56);
  band->makeGraphic(FlxG::width, 386, 0xFFF9CF51);
  // The band is added before the characters so that it is drawn behind them. It covers y 56 to
  // 442.
  add(band.get());
  add(grpWeekCharacters.get());

  // Must exist before updateCharTypeBox runs, since updateOffset writes to it without a null
  // check.
  txtOffsets = runtime::make<FlxText>(20, 10, 0, std::string("[0, 0]"), 32);
  txtOffsets->setFormat(std::string("VCR OSD Mono"), 32, 0xFFFFFFFF, std::string("center"));
  txtOffsets->set_alpha(0.7);
  add(txtOffsets.get());

  auto help = runtime::make<FlxText>(0, 540, FlxG::width,
                                     std::string("Arrow Keys - Change Offset (Hold shift for 10x speed)\r\n\t\t\t\n"
                                                 "Space - Play \"Start Press\" animation (Boyfriend Character Type)"),
                                     16);
  help->setFormat(Paths::font("vcr.ttf"), 16, 0xFFFFFFFF, std::string("center"));
  help->scrollFactor->set(0, 0);
  add(help.get());

  addEditorBox();
  if (FlxG::mouse) FlxG::mouse->set_visible(true);
  // Comes after the boxes, slots and offset text are built: it ticks the starting type and causes
  // the first rebuild of the edited character.
  updateCharTypeBox();
  MusicBeatState::create();
}

void MenuCharacterEditorState::addEditorBox() {
  UI_typebox = panel("Character Type", 120, 180);
  UI_typebox->set_x(100);
  // Placed from the box's own height, so the resize in panel has to come first. A box 180 high on
  // a screen 720 high starts at y 490.
  UI_typebox->set_y(FlxG::height - UI_typebox->get_height() - 50);
  // The group is created with the box as its parent and then added to it, so the box must already
  // exist here.
  addTypeUI();
  add(UI_typebox.get());

  UI_mainbox = panel("Character", 240, 180);
  UI_mainbox->set_x(FlxG::width - UI_mainbox->get_width() - 100);
  UI_mainbox->set_y(FlxG::height - UI_mainbox->get_height() - 50);
  addCharacterUI();
  add(UI_mainbox.get());

  // The callbacks live in widgets that this state owns. A strong reference in them would form a
  // cycle and keep the state alive; with a weak one, a click after the state is gone does nothing.
  runtime::WeakRef<MenuCharacterEditorState> self(this);
  auto button = [&](const char* caption, double shift, void (MenuCharacterEditorState::*action)()) {
    auto b = runtime::make<flixel::ui::FlxButton>(0, 480, std::string(caption), runtime::makeFunction([self, action](runtime::Args) {
      if (Ref<MenuCharacterEditorState> editor = self.lock()) (editor.get()->*action)();
      return Dynamic();
    }));
    // Centred first and then shifted, so shifts of -60 and 60 put the two buttons 120 apart around
    // the middle.
    b->screenCenter(flixel::util::FlxAxes::X);
    b->set_x(b->x + shift);
    add(b.get());
  };
  button("Load Character", -60, &MenuCharacterEditorState::loadCharacter);
  button("Save Character", 60, &MenuCharacterEditorState::saveCharacter);
}

void MenuCharacterEditorState::addTypeUI() {
  auto group = runtime::make<flixel::addons::ui::FlxUI>(Dynamic(), Dynamic(UI_typebox));
  group->name = "Character Type";
  runtime::WeakRef<MenuCharacterEditorState> self(this);
  // The three boxes act as one radio group: a click stores its type number, and updateCharTypeBox
  // then sets all the ticks from that number. Clicking the box already ticked therefore leaves it
  // ticked.
  auto box = [&](double y, const char* caption, int32_t type) {
    auto b = runtime::make<FlxUICheckBox>(10, y, std::string(caption), 100);
    b->callback = runtime::makeFunction([self, type](runtime::Args) {
      if (Ref<MenuCharacterEditorState> editor = self.lock()) {
        editor->curTypeSelected = type;
        editor->updateCharTypeBox();
      }
      return Dynamic();
    });
    group->add(b.get());
    return b;
  };
  opponentCheckbox = box(20, "Opponent", 0);
  boyfriendCheckbox = box(opponentCheckbox->y + 40, "Boyfriend", 1);
  girlfriendCheckbox = box(boyfriendCheckbox->y + 40, "Girlfriend", 2);
  UI_typebox->addGroup(group.get());
}

void MenuCharacterEditorState::addCharacterUI() {
  auto group = runtime::make<flixel::addons::ui::FlxUI>(Dynamic(), Dynamic(UI_mainbox));
  group->name = "Character";
  imageInputText = field(10, 20, 80, text(member(characterFile, "image")));
  // Each row is placed from the one above: the fields stand at y 20, 55 and 90, and the checkbox
  // and reload button at 120. Moving the first row moves the rest.
  idleInputText = field(10, imageInputText->y + 35, 100, text(member(characterFile, "idle_anim")));
  confirmInputText = field(10, idleInputText->y + 35, 100, text(member(characterFile, "confirm_anim")));

  runtime::WeakRef<MenuCharacterEditorState> self(this);
  flipXCheckbox = runtime::make<FlxUICheckBox>(10, confirmInputText->y + 30, std::string("Flip X"), 100);
  flipXCheckbox->callback = runtime::makeFunction([self](runtime::Args) {
    Ref<MenuCharacterEditorState> editor = self.lock();
    if (!editor) return Dynamic();
    const bool flip = editor->flipXCheckbox->checked;
    // The flip is applied to the sprite directly, without a rebuild, so the running animation is
    // not restarted.
    if (objects::MenuCharacter* shown = editor->slot(editor->curTypeSelected)) shown->set_flipX(flip);
    setMember(editor->characterFile, "flipX", Dynamic(flip));
    return Dynamic();
  });
  auto reload = runtime::make<flixel::ui::FlxButton>(140, confirmInputText->y + 30, std::string("Reload Char"),
                                                     runtime::makeFunction([self](runtime::Args) {
                                                       // This is how typed image and animation names get
                                                       // into the preview, as getEvent only stores them.
                                                       if (auto editor = self.lock()) editor->reloadSelectedCharacter();
                                                       return Dynamic();
                                                     }));
  // Steps of 0.05 from a default of 1, between 0.1 and 30 with two decimals. previewScale clamps
  // to the same range, so a change to one limit belongs in both.
  scaleStepper = runtime::make<FlxUINumericStepper>(140, imageInputText->y, 0.05, 1, 0.1, 30, 2);
  confirmDescText = label(10, confirmInputText->y - 18, "Start Press animation on the .XML:");

  group->add(label(10, imageInputText->y - 18, "Image file name:").get());
  group->add(label(10, idleInputText->y - 18, "Idle animation on the .XML:").get());
  group->add(label(scaleStepper->x, scaleStepper->y - 18, "Scale:").get());
  group->add(flipXCheckbox.get());
  group->add(reload.get());
  group->add(confirmDescText.get());
  group->add(imageInputText.get());
  group->add(idleInputText.get());
  group->add(confirmInputText.get());
  group->add(scaleStepper.get());
  // handleKeys passes this list to TypingGuard. A text field left out of it would let arrows and
  // Space act on the preview while the user types there.
  blockPressWhileTypingOn.push_back(imageInputText);
  blockPressWhileTypingOn.push_back(idleInputText);
  blockPressWhileTypingOn.push_back(confirmInputText);
  UI_mainbox->addGroup(group.get());
}

// Returns null for an index outside the group, a group not built yet, or a member of another
// class. curTypeSelected is a registered field that can be set from outside, so callers rely on
// this check.
objects::MenuCharacter* MenuCharacterEditorState::slot(int32_t index) const {
  if (!grpWeekCharacters || index < 0 || index >= grpWeekCharacters->get_length()) return nullptr;
  return dynamic_cast<objects::MenuCharacter*>(grpWeekCharacters->members[size_t(index)].get());
}

void MenuCharacterEditorState::updateCharTypeBox() {
  // The array order must match the type numbers, because curTypeSelected indexes it directly.
  const Ref<FlxUICheckBox> boxes[] = {opponentCheckbox, boyfriendCheckbox, girlfriendCheckbox};
  for (const auto& box : boxes)
    if (box) box->set_checked(false);
  if (curTypeSelected >= 0 && curTypeSelected < 3 && boxes[curTypeSelected]) boxes[curTypeSelected]->set_checked(true);
  updateCharacters();
}

void MenuCharacterEditorState::updateCharacters() {
  for (int32_t i = 0; i < 3; ++i) {
    objects::MenuCharacter* character = slot(i);
    if (!character) continue;
    character->set_alpha(0.2);
    // reloadSelectedCharacter replaces a slot's frames without changing its character name, so the
    // name alone does not tell what the slot shows. It is emptied before the default is requested
    // again.
    character->character = std::string();
    character->changeCharacter(defaultCharacters[size_t(i)]);
  }
  // Runs after the loop because it replaces the default and the dimmed opacity that the loop has
  // just given the chosen slot.
  reloadSelectedCharacter();
}

// Rebuilds the chosen slot in a fixed order: frames, animations, flip, scale, hitbox, offset. An
// invalid selection leaves everything as it is.
void MenuCharacterEditorState::reloadSelectedCharacter() {
  objects::MenuCharacter* shown = slot(curTypeSelected);
  if (!shown) return;
  shown->set_alpha(1);
  Ref<flixel::graphics::frames::FlxAtlasFrames> atlas;
  if (const std::string image = previewImage(characterFile); !image.empty())
    atlas = Paths::getSparrowAtlas("menucharacters/" + image);
  // Without an atlas the sprite gets one transparent pixel, so the previous character's picture
  // does not stay on screen.
  if (atlas)
    shown->set_frames(atlas);
  else
    shown->makeGraphic(1, 1, 0);
  // Animations are added after the frames because prefixes are looked up in the current frames,
  // and setting new frames drops the old animations.
  shown->animation->addByPrefix("idle", text(member(characterFile, "idle_anim")), 24);
  // Confirm does not loop, so it reaches a finished state; returnToIdle waits for that.
  if (curTypeSelected == kBoyfriend)
    shown->animation->addByPrefix("confirm", text(member(characterFile, "confirm_anim")), 24, false);
  shown->set_flipX(member(characterFile, "flipX").isTrue());
  const double scale = previewScale(characterFile);
  shown->scale->set(scale, scale);
  // Has to follow the scale, from which it computes the size. It also overwrites the sprite's
  // offset, which is why updateOffset is called further down and not before this.
  shown->updateHitbox();
  shown->animation->play(std::string("idle"));
  const bool confirm = curTypeSelected == kBoyfriend;
  // The caption and the field are hidden for the other two types, but a confirm_anim already in
  // the file stays there.
  if (confirmDescText) confirmDescText->set_visible(confirm);
  if (confirmInputText) confirmInputText->set_visible(confirm);
  updateOffset();
  api::DiscordClient::changePresence("Menu Character Editor", "Editting: " + text(member(characterFile, "image")));
}

void MenuCharacterEditorState::updateOffset() {
  const double x = previewPosition(characterFile, 0), y = previewPosition(characterFile, 1);
  if (objects::MenuCharacter* shown = slot(curTypeSelected)) shown->offset->set(x, y);
  const Dynamic shownText = Dynamic(runtime::makeArray({Dynamic(x), Dynamic(y)}));
  // An array is shown as the file holds it, even when the preview cannot use it: for [1, 2, 3] the
  // text lists all three numbers while the sprite sits at offset 0, 0. Anything other than an
  // array shows the two zeros.
  txtOffsets->set_text(member(characterFile, "position").asArray() ? member(characterFile, "position").toString()
                                                                     : shownText.toString());
}

// Senders are told apart by object identity. Text changes are only stored, which avoids looking up
// an atlas for each half-typed name, while a scale change rebuilds the preview at once.
void MenuCharacterEditorState::getEvent(const std::string& name, const Dynamic& sender, const Dynamic&,
                                        Ref<runtime::Array>) {
  runtime::Object* from = sender.asObject();
  if (name == FlxUIInputText::CHANGE_EVENT) {
    if (from == imageInputText.get()) setMember(characterFile, "image", Dynamic(imageInputText->text));
    if (from == idleInputText.get()) setMember(characterFile, "idle_anim", Dynamic(idleInputText->text));
    if (from == confirmInputText.get()) setMember(characterFile, "confirm_anim", Dynamic(confirmInputText->text));
    return;
  }
  if (name == FlxUINumericStepper::CHANGE_EVENT && from == scaleStepper.get()) {
    setMember(characterFile, "scale", Dynamic(scaleStepper->value));
    reloadSelectedCharacter();
  }
}

void MenuCharacterEditorState::moveOffset(int32_t axis, int32_t step) {
  // A file may give any number there: an arrow at an end of the 32-bit
  // range stays at it rather than wrapping to the other side.
  using runtime::num::checkedInt;
  // Both axes are read through the preview rules, so a missing or malformed position becomes a
  // full pair at the first key press: a step of 10 on axis 0 then gives [10, 0].
  Ref<runtime::Array> position = runtime::makeArray({Dynamic(checkedInt(previewPosition(characterFile, 0))),
                                                     Dynamic(checkedInt(previewPosition(characterFile, 1)))});
  // The sum is made in double because 2147483647 + 10 would overflow a 32-bit integer before
  // checkedInt could limit it.
  position->items[size_t(axis)] =
      Dynamic(checkedInt(double(checkedInt(previewPosition(characterFile, axis))) + step));
  setMember(characterFile, "position", Dynamic(position));
  updateOffset();
}

void MenuCharacterEditorState::handleKeys() {
  TypingGuard::Fields fields;
  for (const auto& input : blockPressWhileTypingOn) fields.push_back(input.get());
  // While a field is being typed in, Enter is the one key handled here, and it releases the field.
  // The return keeps the shortcuts below from firing on typed text.
  if (TypingGuard::update(fields) == TypingGuard::Mode::Typing) {
    if (justPressed(FlxKey::ENTER)) TypingGuard::release(fields);
    return;
  }
  if (justPressed(FlxKey::ESCAPE)) MasterEditorMenu::leaveEditor();
  // Shift is tested as held and the arrows as just pressed, so one press moves by 1 or 10 and
  // holding an arrow does not repeat.
  const int32_t step = FlxG::keys && FlxG::keys->pressed->check(FlxKey::SHIFT) ? 10 : 1;
  // Left adds to x because a sprite is drawn at its position minus its offset, so a larger offset
  // moves the picture left. Up adds to y for the same reason.
  if (justPressed(FlxKey::LEFT)) moveOffset(0, step);
  if (justPressed(FlxKey::RIGHT)) moveOffset(0, -step);
  if (justPressed(FlxKey::UP)) moveOffset(1, step);
  if (justPressed(FlxKey::DOWN)) moveOffset(1, -step);
  // Other types have no confirm animation added by the rebuild. The forced play restarts confirm
  // if Space is pressed again while it is running.
  if (justPressed(FlxKey::SPACE) && curTypeSelected == kBoyfriend)
    if (objects::MenuCharacter* shown = slot(kBoyfriend)) shown->animation->play(std::string("confirm"), true);
}

// Checked on each update, so the boyfriend slot goes back to idle once confirm has played through.
// A missing slot or no current animation is simply passed over.
void MenuCharacterEditorState::returnToIdle() {
  objects::MenuCharacter* boyfriend = slot(kBoyfriend);
  if (!boyfriend) return;
  flixel::animation::FlxAnimation* current = boyfriend->animation->get_curAnim();
  if (current && current->name == std::string("confirm") && current->finished)
    boyfriend->animation->play(std::string("idle"), true);
}

void MenuCharacterEditorState::update(double elapsed) {
  // A failing key action is reported; the editor stays with its work.
  flixel::addons::ui::FlxUI::guard("Menu Character Editor keys", [this] { handleKeys(); });
  returnToIdle();
  MusicBeatState::update(elapsed);
}

bool MenuCharacterEditorState::acceptsFile(const Dynamic& object) {
  return EditorFiles::has(object, "idle_anim") && EditorFiles::has(object, "confirm_anim");
}

// Keeps the lower-cased part after the last underscore: " Menu_Big Guy " gives "bigguy.json" and
// "Dad" gives "dad.json". An empty image name, or one ending in an underscore, gives ".json".
std::string MenuCharacterEditorState::defaultFileName(const std::string& image) {
  const size_t first = image.find_first_not_of(" \t\r\n");
  // Trims both ends. The all-blank case is split off first because there would be no first or last
  // character to measure between.
  std::string name = first == std::string::npos ? std::string() : image.substr(first, image.find_last_not_of(" \t\r\n") - first + 1);
  // With no underscore the cut starts at 0. One at the very end makes it start at the string's
  // length, which substr accepts and answers with an empty string.
  name = name.substr(name.rfind('_') == std::string::npos ? 0 : name.rfind('_') + 1);
  name = runtime::utf16::toLowerCase(name);
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  return name + ".json";
}

void MenuCharacterEditorState::saveCharacter() {
  // The content comes from characterFile, the proposed name from the image field's current text.
  // The same _file serves both saving and loading.
  EditorFiles::save(_file, EditorFiles::print(characterFile), defaultFileName(imageInputText->text),
                    EditorFiles::saveHandlers(this), "images/menucharacters");
}

// Only starts the opening; the chosen file's object is taken up in onLoadComplete.
void MenuCharacterEditorState::loadCharacter() { EditorFiles::open(_file, EditorFiles::loadHandlers(this), "images/menucharacters");
}

void MenuCharacterEditorState::onSaveComplete(Dynamic event) {
  EditorFiles::saveComplete(_file, EditorFiles::saveHandlers(this), event);
}
void MenuCharacterEditorState::onSaveCancel(Dynamic) { EditorFiles::saveCancel(_file, EditorFiles::saveHandlers(this)); }
void MenuCharacterEditorState::onSaveError(Dynamic event) {
  EditorFiles::saveError(_file, EditorFiles::saveHandlers(this), event);
}

void MenuCharacterEditorState::onLoadComplete(Dynamic) {
  const Dynamic loaded = EditorFiles::loadComplete(_file, EditorFiles::loadHandlers(this), &acceptsFile);
  // A null result leaves the current character and its controls untouched.
  if (!loaded.isNull()) adopt(loaded);
}
void MenuCharacterEditorState::onLoadCancel(Dynamic) { EditorFiles::loadCancel(_file, EditorFiles::loadHandlers(this)); }
void MenuCharacterEditorState::onLoadError(Dynamic) { EditorFiles::loadError(_file, EditorFiles::loadHandlers(this)); }

// The loaded object replaces the old one whole, so no member of the previous character carries
// over. The preview is rebuilt first, then the fields are filled from the same object.
void MenuCharacterEditorState::adopt(const Dynamic& loaded) {
  characterFile = loaded;
  reloadSelectedCharacter();
  imageInputText->set_text(text(member(characterFile, "image")));
  // Converted without the string check of text(), as acceptsFile has already required both
  // animation members.
  idleInputText->set_text(member(characterFile, "idle_anim").toString());
  confirmInputText->set_text(member(characterFile, "confirm_anim").toString());
  // The stepper receives the limited value, so a file scale of 50 appears as 30.
  scaleStepper->set_value(previewScale(characterFile));
  updateOffset();
}

// Makes the class reachable by name at run time. Members left out, such as slot, moveOffset and
// adopt, cannot be reached by name through this table. The empty Dynamic values listed after a
// method are defaults for arguments a caller omits.
RUNTIME_REGISTER() {
  using M = MenuCharacterEditorState;
  runtime::ClassBuilder<M>("tempra.states.editors.MenuCharacterEditorState", "tempra.backend.MusicBeatState")
      .constructor<>()
      .field("grpWeekCharacters", &M::grpWeekCharacters)
      .field("characterFile", &M::characterFile)
      .field("txtOffsets", &M::txtOffsets)
      .field("defaultCharacters", &M::defaultCharacters)
      .field("UI_typebox", &M::UI_typebox)
      .field("UI_mainbox", &M::UI_mainbox)
      .field("blockPressWhileTypingOn", &M::blockPressWhileTypingOn)
      .field("opponentCheckbox", &M::opponentCheckbox)
      .field("boyfriendCheckbox", &M::boyfriendCheckbox)
      .field("girlfriendCheckbox", &M::girlfriendCheckbox)
      .field("curTypeSelected", &M::curTypeSelected)
      .field("imageInputText", &M::imageInputText)
      .field("idleInputText", &M::idleInputText)
      .field("confirmInputText", &M::confirmInputText)
      .field("confirmDescText", &M::confirmDescText)
      .field("scaleStepper", &M::scaleStepper)
      .field("flipXCheckbox", &M::flipXCheckbox)
      .field("_file", &M::_file)
      .method("create", &M::create)
      .method("update", &M::update)
      .method("getEvent", &M::getEvent, {Dynamic(), Dynamic(), Dynamic(), Dynamic()})
      .method("addEditorBox", &M::addEditorBox)
      .method("addTypeUI", &M::addTypeUI)
      .method("addCharacterUI", &M::addCharacterUI)
      .method("updateCharTypeBox", &M::updateCharTypeBox)
      .method("updateCharacters", &M::updateCharacters)
      .method("reloadSelectedCharacter", &M::reloadSelectedCharacter)
      .method("updateOffset", &M::updateOffset)
      .method("loadCharacter", &M::loadCharacter)
      .method("saveCharacter", &M::saveCharacter)
      .method("onSaveComplete", &M::onSaveComplete, {Dynamic()})
      .method("onSaveCancel", &M::onSaveCancel, {Dynamic()})
      .method("onSaveError", &M::onSaveError, {Dynamic()})
      .method("onLoadComplete", &M::onLoadComplete, {Dynamic()})
      .method("onLoadCancel", &M::onLoadCancel, {Dynamic()})
      .method("onLoadError", &M::onLoadError, {Dynamic()});
}

}  // namespace tempra::states::editors
