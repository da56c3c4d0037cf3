// The character editor's "Settings" and "Character" tabs: their widgets,
// what each does to the character, the widget-event hook, and refilling
// the widgets from the character and its sprite sheet from disk.
#include "tempra/states/editors/CharacterEditorState.h"

#include "extensions/FlxUIDropDownMenuEx.h"
#include "extensions/FlxUIInputTextEx.h"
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
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/ui/FlxButton.h"
#include "flixel/util/FlxColor.h"
#include "runtime/Numbers.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/CharacterDefinition.h"
#include "tempra/objects/HealthIcon.h"
#include "tempra/states/editors/CharacterEditorStateShared.h"
#include "tempra/utils/CoolUtil.h"

namespace tempra::states::editors {

using flixel::addons::ui::FlxUICheckBox;
using flixel::addons::ui::FlxUIInputText;
using flixel::addons::ui::FlxUINumericStepper;
using flixel::text::FlxText;
using objects::Character;
using runtime::Dynamic;
using runtime::Ref;
using namespace character_editor;

namespace {

Ref<FlxText> label(double x, double y, const std::string& value) {
  // A field width of 0 lets FlxText size itself to its text.
  return runtime::make<FlxText>(x, y, 0, value);
}

Ref<FlxUINumericStepper> stepper(double x, double y, double step, double value, double min, double max,
                                 int32_t decimals) {
  return runtime::make<FlxUINumericStepper>(x, y, step, value, min, max, decimals);
}

// Writes element `index`, lengthening the list as far as needed.
void setAt(runtime::Array& list, int32_t index, const Dynamic& value) {
  // Setting index 2 of an empty list leaves two default elements in front of it. The index must
  // not be negative; the callers here pass 0 to 2.
  if (index >= list.get_length()) list.items.resize(size_t(index) + 1);
  list.items[size_t(index)] = value;
}

// A list the character holds for a placement or colour, made when absent.
runtime::Array& listOf(Ref<runtime::Array>& list) {
  // The reference is taken by address of the character's own field, so a list made here is kept
  // there and the value written next is not lost.
  if (!list) list = runtime::makeArray();
  return *list;
}

}  // namespace

Ref<flixel::ui::FlxButton> CharacterEditorState::button(double x, double y, const char* caption,
                                                        void (CharacterEditorState::*action)()) {
  // The editor owns its widgets, so a strong reference from a handler back to the editor would
  // keep both alive for good. With the weak one, a click after the editor is gone does nothing.
  runtime::WeakRef<CharacterEditorState> self(this);
  return runtime::make<flixel::ui::FlxButton>(
      x, y, std::string(caption), runtime::makeFunction([self, action](runtime::Args) {
        // Whether the action is usable is asked at each click, not when the button is made,
        // because char_ can be loaded in between.
        if (Ref<CharacterEditorState> editor = self.lock(); editor && editor->usable(action))
          (editor.get()->*action)();
        return Dynamic();
      }));
}

// The gate that lets the click actions use char_ without testing it. An action allowed here
// without a character must not touch char_; reloadChar itself only calls loadChar and refills the
// list.
bool CharacterEditorState::usable(void (CharacterEditorState::*action)()) const {
  // Without any readable character file only a new try makes sense.
  return char_ || action == &CharacterEditorState::reloadChar;
}

Ref<FlxUICheckBox> CharacterEditorState::checkBox(double x, double y, const char* caption, int32_t width,
                                                  void (CharacterEditorState::*action)()) {
  runtime::WeakRef<CharacterEditorState> self(this);
  auto box = runtime::make<FlxUICheckBox>(x, y, std::string(caption), width);
  box->callback = runtime::makeFunction([self, action](runtime::Args) {
    if (Ref<CharacterEditorState> editor = self.lock(); editor && editor->usable(action))
      (editor.get()->*action)();
    return Dynamic();
  });
  return box;
}

void CharacterEditorState::addSettingsUI() {
  auto tab = runtime::make<flixel::addons::ui::FlxUI>(Dynamic(), Dynamic(UI_box));
  tab->name = "Settings";
  playableCheckBox_ = checkBox(10, 60, "Playable Character", 100, &CharacterEditorState::togglePlayable);
  // A first guess by name alone: "bf-car" is ticked as playable, "dad" is not.
  playableCheckBox_->set_checked(startsWith(daAnim, "bf"));

  runtime::WeakRef<CharacterEditorState> self(this);
  // Made with a single blank entry because reloadCharacterDropDown, called just below, fills an
  // existing drop-down and cannot create one.
  charDropDown = runtime::make<extensions::FlxUIDropDownMenuEx>(
      10, 30, flixel::addons::ui::FlxUIDropDownMenu::makeStrIdLabelArray({std::string()}, true),
      runtime::makeFunction([self](runtime::Args args) {
        if (Ref<CharacterEditorState> editor = self.lock())
          editor->onCharacterChosen(args.size() > 0 ? args[0].toString() : std::string());
        return Dynamic();
      }));
  charDropDown->set_selectedLabel(daAnim);
  reloadCharacterDropDown();

  auto reload = button(140, 20, "Reload Char", &CharacterEditorState::reloadChar);
  auto templateButton = button(140, 50, "Load Template", &CharacterEditorState::loadTemplate);
  templateButton->set_color(0xFFFF0000);
  if (FlxText* caption = templateButton->textLabel()) caption->set_color(0xFFFFFFFF);

  tab->add(label(charDropDown->x, charDropDown->y - 18, "Character:").get());
  tab->add(playableCheckBox_.get());
  tab->add(reload.get());
  // Groups draw their members in the order they were added, so the open list covers the check box
  // and reload button added before it.
  tab->add(charDropDown.get());
  tab->add(templateButton.get());
  UI_box->addGroup(tab.get());
}

// Most widgets are placed relative to earlier ones, so both the order of creation and a changed
// coordinate carry on down the tab: the icon field sits at y 30 + 35 = 65, the sing duration at
// 110, the antialiasing box at 150 and the save button at 190. leHealthIcon must already exist, as
// its name fills the icon field.
void CharacterEditorState::addCharacterUI() {
  auto tab = runtime::make<flixel::addons::ui::FlxUI>(Dynamic(), Dynamic(UI_characterbox));
  tab->name = "Character";
  // Without any readable character file the widgets start empty.
  const Character* c = char_.get();
  const runtime::Array* position = c ? c->positionArray.get() : nullptr;
  const runtime::Array* camera = c ? c->cameraPosition.get() : nullptr;

  // This name, like the 4 and the 1 given to the duration and scale steppers, is only a starting
  // value; reloadCharacterOptions replaces them with the character's own.
  imageInputText =
      runtime::make<extensions::FlxUIInputTextEx>(15, 30, 200, std::string("characters/BOYFRIEND"), 8);
  auto reloadImage = button(imageInputText->x + 210, imageInputText->y - 3, "Reload Image",
                            &CharacterEditorState::reloadImageClicked);
  auto iconColor =
      button(reloadImage->x, reloadImage->y + 30, "Get Icon Color", &CharacterEditorState::getIconColor);
  healthIconInputText = runtime::make<extensions::FlxUIInputTextEx>(15, imageInputText->y + 35, 75,
                                                                    leHealthIcon->getCharacter(), 8);
  singDurationStepper = stepper(15, healthIconInputText->y + 45, 0.1, 4, 0, 999, 1);
  scaleStepper = stepper(15, singDurationStepper->y + 40, 0.1, 1, 0.05, 10, 1);
  flipXCheckBox = checkBox(singDurationStepper->x + 80, singDurationStepper->y, "Flip X", 50,
                           &CharacterEditorState::flipCharacter);
  // Undoes the mirroring for the player's side, so the box shows the flip as the file has it: a
  // player character drawn with flipX true appears unticked.
  flipXCheckBox->set_checked(c && (c->isPlayer ? !c->flipX : c->flipX));
  noAntialiasingCheckBox = checkBox(flipXCheckBox->x, flipXCheckBox->y + 40, "No Antialiasing", 80,
                                    &CharacterEditorState::toggleAntialiasing);
  noAntialiasingCheckBox->set_checked(c && c->noAntialiasing);
  positionXStepper = stepper(flipXCheckBox->x + 110, flipXCheckBox->y, 10, at(position, 0), -9000, 9000, 0);
  positionYStepper =
      stepper(positionXStepper->x + 60, positionXStepper->y, 10, at(position, 1), -9000, 9000, 0);
  positionCameraXStepper =
      stepper(positionXStepper->x, positionXStepper->y + 40, 10, at(camera, 0), -9000, 9000, 0);
  positionCameraYStepper =
      stepper(positionYStepper->x, positionYStepper->y + 40, 10, at(camera, 1), -9000, 9000, 0);
  auto save = button(reloadImage->x, noAntialiasingCheckBox->y + 40, "Save Character",
                     &CharacterEditorState::saveCharacter);
  const runtime::Array* colours = c ? c->healthColorArray.get() : nullptr;
  healthColorStepperR = stepper(singDurationStepper->x, save->y, 20, at(colours, 0), 0, 255, 0);
  healthColorStepperG = stepper(singDurationStepper->x + 65, save->y, 20, at(colours, 1), 0, 255, 0);
  healthColorStepperB = stepper(singDurationStepper->x + 130, save->y, 20, at(colours, 2), 0, 255, 0);

  tab->add(label(15, imageInputText->y - 18, "Image file name:").get());
  tab->add(label(15, healthIconInputText->y - 18, "Health icon name:").get());
  tab->add(label(15, singDurationStepper->y - 18, "Sing Animation length:").get());
  tab->add(label(15, scaleStepper->y - 18, "Scale:").get());
  tab->add(label(positionXStepper->x, positionXStepper->y - 18, "Character X/Y:").get());
  tab->add(label(positionCameraXStepper->x, positionCameraXStepper->y - 18, "Camera X/Y:").get());
  tab->add(label(healthColorStepperR->x, healthColorStepperR->y - 18, "Health bar R/G/B:").get());
  tab->add(imageInputText.get());
  tab->add(reloadImage.get());
  tab->add(iconColor.get());
  tab->add(healthIconInputText.get());
  tab->add(singDurationStepper.get());
  tab->add(scaleStepper.get());
  tab->add(flipXCheckBox.get());
  tab->add(noAntialiasingCheckBox.get());
  tab->add(positionXStepper.get());
  tab->add(positionYStepper.get());
  tab->add(positionCameraXStepper.get());
  tab->add(positionCameraYStepper.get());
  tab->add(healthColorStepperR.get());
  tab->add(healthColorStepperG.get());
  tab->add(healthColorStepperB.get());
  tab->add(save.get());
  UI_characterbox->addGroup(tab.get());
}

// Side and flip change together, which keeps the rule that a player character's flipX is the
// opposite of originalFlipX. originalFlipX stays as it is, so trying the other side does not alter
// what gets saved.
void CharacterEditorState::togglePlayable() {
  char_->isPlayer = !char_->isPlayer;
  char_->set_flipX(!char_->flipX);
  updatePointerPos();
  reloadBGs();
  ghostChar->set_flipX(char_->flipX);
}

void CharacterEditorState::onCharacterChosen(const std::string& id) {
  // The id is the entry's index in characterList, as text. One that is no number, or lies outside
  // the list, is ignored before anything changes.
  const std::optional<int32_t> index = runtime::num::parseInt(id);
  if (!index || *index < 0 || size_t(*index) >= characterList.size()) return;
  const std::string previous = daAnim;
  // loadChar returns no result that is used here, so success is read from char_ pointing to
  // another object than before.
  const Character* before = char_.get();
  daAnim = characterList[size_t(*index)];
  playableCheckBox_->set_checked(startsWith(daAnim, "bf"));
  // The flag handed on is the opposite of the tick: a playable character passes false. daAnim has
  // to be set beforehand, since the call is not given a name.
  loadChar(!playableCheckBox_->checked);
  if (char_.get() == before) {
    // Not read: the editor stays on the character it shows.
    daAnim = previous;
    playableCheckBox_->set_checked(char_ ? char_->isPlayer : startsWith(daAnim, "bf"));
  }
  updatePresence();
  // Also sets the drop-down's label to daAnim, so after a failed choice it shows the previous name
  // again.
  reloadCharacterDropDown();
}

void CharacterEditorState::reloadChar() {
  loadChar(!playableCheckBox_->checked);
  reloadCharacterDropDown();
}

void CharacterEditorState::reloadImageClicked() {
  // The name has to be on the character first, because reloadCharacterImage reads it from there
  // and not from the field.
  char_->imageFile = imageInputText->text;
  reloadCharacterImage();
  if (flixel::animation::FlxAnimation* current = char_->animation->get_curAnim())
    char_->playAnim(current->name.value_or(std::string()), true);
}

void CharacterEditorState::getIconColor() {
  // The colour is packed as alpha, red, green, blue, eight bits each: 0xFF31B0D1 gives 49, 176 and
  // 209.
  const uint32_t c = utils::CoolUtil::dominantColor(leHealthIcon.get());
  healthColorStepperR->set_value((c >> 16) & 0xFF);
  healthColorStepperG->set_value((c >> 8) & 0xFF);
  healthColorStepperB->set_value(c & 0xFF);
  // The change events are passed on by hand, so that getEvent stores each channel in
  // healthColorArray and repaints the bar just as it does for a click on a stepper.
  for (const auto& s : {healthColorStepperR, healthColorStepperG, healthColorStepperB})
    getEvent(FlxUINumericStepper::CHANGE_EVENT, Dynamic(s), Dynamic(), runtime::makeArray());
}

// The saved flip is toggled and the drawn one derived from it: for a player character,
// originalFlipX true means drawn with flipX false. The ghost copies the drawn flip, so both face
// the same way.
void CharacterEditorState::flipCharacter() {
  char_->originalFlipX = !char_->originalFlipX;
  char_->set_flipX(char_->isPlayer ? !char_->originalFlipX : char_->originalFlipX);
  ghostChar->set_flipX(char_->flipX);
}

void CharacterEditorState::toggleAntialiasing() {
  const bool off = noAntialiasingCheckBox->checked;
  // Smoothing needs both the box unticked and the player's global setting on. Only the box's value
  // goes into noAntialiasing, so a personal setting does not end up in the character file.
  char_->set_antialiasing(!off && data::ClientPrefs::globalAntialiasing);
  char_->noAntialiasing = off;
  ghostChar->set_antialiasing(char_->antialiasing);
}

// Only the displayed icon falls back to "face"; getEvent still stores the typed name on the
// character, so a half-typed name is not replaced under the user's hands.
void CharacterEditorState::showIcon(const std::string& name) {
  leHealthIcon->changeIcon(safeKey("icons/" + name, "health icon") ? name : std::string("face"));
}

// Carries widget changes to the character, the reverse of reloadCharacterOptions. The sender is
// recognised by identity, so a new stepper needs a branch of its own here or its changes go
// nowhere. Events without a character are ignored, which lets the branches use char_ freely.
void CharacterEditorState::getEvent(const std::string& name, const Dynamic& sender, const Dynamic&,
                                    Ref<runtime::Array>) {
  runtime::Object* from = sender.asObject();
  if (!from || !char_) return;
  if (name == FlxUIInputText::CHANGE_EVENT) {
    if (from == healthIconInputText.get()) {
      showIcon(healthIconInputText->text);
      char_->healthIcon = healthIconInputText->text;
      updatePresence();
    } else if (from == imageInputText.get()) {
      char_->imageFile = imageInputText->text;
    }
    return;
  }
  if (name != FlxUINumericStepper::CHANGE_EVENT) return;
  auto* s = dynamic_cast<FlxUINumericStepper*>(from);
  if (!s) return;
  const double value = s->value;
  if (s == scaleStepper.get()) {
    // Reloading the sheet resets the sprite's width to that of the bare frame. Without it, each
    // change would multiply a width already scaled: 400 at 1.1 gives 440, and a step to 1.2 would
    // then give 528 instead of 480.
    reloadCharacterImage();
    char_->jsonScale = value;
    char_->setGraphicSize(runtime::num::floatToInt(char_->get_width() * char_->jsonScale));
    // Runs after setGraphicSize because it takes the hitbox from the scale that call has just set.
    char_->updateHitbox();
    ghostChar->setGraphicSize(runtime::num::floatToInt(ghostChar->get_width() * char_->jsonScale));
    ghostChar->updateHitbox();
    reloadGhost();
    updatePointerPos();
    if (flixel::animation::FlxAnimation* current = char_->animation->get_curAnim())
      char_->playAnim(current->name.value_or(std::string()), true);
  } else if (s == positionXStepper.get()) {
    // The list keeps the plain value for the file, while the sprite gets the editor's shift added:
    // 50 is saved as 50 and drawn at x = OFFSET_X + 150. The Y branch has no such shift.
    setAt(listOf(char_->positionArray), 0, Dynamic(value));
    char_->set_x(value + OFFSET_X + 100);
    updatePointerPos();
  } else if (s == animationXCam.get() || s == animationYCam.get()) {
    // These two steppers store nothing on the character here; the change only moves the pointer.
    updatePointerPos();
  } else if (s == singDurationStepper.get()) {
    char_->singDuration = value;
  } else if (s == positionYStepper.get()) {
    setAt(listOf(char_->positionArray), 1, Dynamic(value));
    char_->set_y(value);
    updatePointerPos();
  } else if (s == positionCameraXStepper.get()) {
    setAt(listOf(char_->cameraPosition), 0, Dynamic(value));
    updatePointerPos();
  } else if (s == positionCameraYStepper.get()) {
    setAt(listOf(char_->cameraPosition), 1, Dynamic(value));
    updatePointerPos();
  } else if (s == healthColorStepperR.get() || s == healthColorStepperG.get() ||
             s == healthColorStepperB.get()) {
    const int32_t channel = s == healthColorStepperR.get() ? 0 : s == healthColorStepperG.get() ? 1 : 2;
    // The stepper's value is a double; rounding it keeps whole numbers in the list that is saved.
    setAt(listOf(char_->healthColorArray), channel, Dynamic(runtime::num::roundToInt(value)));
    healthBarBG->set_color(barColour());
  }
}

// Packs the channels into an opaque colour: 161, 161, 161 gives 0xFFA1A1A1. The clamp matters
// because the list may come from a file, and a channel above 255 would spill into its neighbour.
// Fractions are cut off.
uint32_t CharacterEditorState::barColour() const {
  const runtime::Array* colours = char_ ? char_->healthColorArray.get() : nullptr;
  auto channel = [&](int32_t i) { return uint32_t(std::clamp(at(colours, i), 0.0, 255.0)); };
  return 0xFF000000u + channel(0) * 65536 + channel(1) * 256 + channel(2);
}

// Does nothing until the character tab's box exists and a character is loaded, so it can be called
// early.
void CharacterEditorState::reloadCharacterOptions() {
  if (!UI_characterbox || !char_) return;
  imageInputText->set_text(char_->imageFile);
  healthIconInputText->set_text(char_->healthIcon);
  singDurationStepper->set_value(char_->singDuration);
  scaleStepper->set_value(char_->jsonScale);
  flipXCheckBox->set_checked(char_->originalFlipX);
  noAntialiasingCheckBox->set_checked(char_->noAntialiasing);
  resetHealthBarColor();
  // Reads the field and not the character, so it has to follow the line that fills
  // healthIconInputText.
  showIcon(healthIconInputText->text);
  positionXStepper->set_value(at(char_->positionArray.get(), 0));
  positionYStepper->set_value(at(char_->positionArray.get(), 1));
  positionCameraXStepper->set_value(at(char_->cameraPosition.get(), 0));
  positionCameraYStepper->set_value(at(char_->cameraPosition.get(), 1));
  reloadAnimationDropDown();
  updatePresence();
}

// Goes from character to widgets and leaves the character's list alone. The steppers and the bar
// are used untested, so the character tab must have been built. The bar is painted from barColour,
// not from the steppers.
void CharacterEditorState::resetHealthBarColor() {
  const runtime::Array* colours = char_ ? char_->healthColorArray.get() : nullptr;
  healthColorStepperR->set_value(at(colours, 0));
  healthColorStepperG->set_value(at(colours, 1));
  healthColorStepperB->set_value(at(colours, 2));
  healthBarBG->set_color(barColour());
}

// A .txt file beside the image marks a packer sheet; without one, reloadCharacterImage takes it as
// Sparrow. For "characters/template" the key is "images/characters/template.txt", looked for in
// the current mod, then the mods folder, then the game's own assets.
bool CharacterEditorState::isPackerSheet(const std::string& image) {
  const std::string key = "images/" + image + ".txt";
  if (ContentFiles::exists(Paths::mods(Paths::currentModDirectory + "/" + key)) ||
      ContentFiles::exists(Paths::mods(key)))
    return true;
  const std::string asset = Paths::getPath(key, std::string("TEXT"));
  return ContentFiles::exists(asset) || objects::CharacterDefinition::libraryHas(asset);
}

void CharacterEditorState::reloadCharacterImage() {
  flixel::animation::FlxAnimation* current = char_->animation->get_curAnim();
  // The name is copied now because set_frames destroys the sprite's animations, and the current
  // one would be gone by the time it is to be played again.
  const std::string lastAnim = current ? current->name.value_or(std::string()) : std::string();
  Ref<flixel::graphics::frames::FlxAtlasFrames> sheet;
  // The name can be free text from the image field, so one that safeKey turns down is not looked
  // up on disk, and sheet stays null.
  if (safeKey("images/" + char_->imageFile, "sprite sheet"))
    sheet = isPackerSheet(char_->imageFile) ? Paths::getPackerAtlas(char_->imageFile)
                                            : Paths::getSparrowAtlas(char_->imageFile);
  char_->set_frames(sheet);
  runtime::Array* entries = char_->animationsArray.get();
  // Animations refer to frames of the sheet, so they are all added again after it changes. A
  // character with no entries gets a plain "idle", so there is something to play.
  if (entries && entries->get_length() > 0) {
    for (const Dynamic& entry : entries->items) addAnimationTo(*char_, entry);
  } else {
    char_->quickAnimAdd("idle", "BF idle dance");
  }
  // Takes up the animation shown before the reload, from its start; if none was playing, dance
  // picks the pose.
  if (!lastAnim.empty())
    char_->playAnim(lastAnim, true);
  else
    char_->dance();
  ghostDropDown->set_selectedLabel(std::string());
  reloadGhost();
}

}  // namespace tempra::states::editors
