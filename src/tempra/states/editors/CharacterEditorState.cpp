/*
 * Sets up the character editor's scene and rebuilds the parts that depend on the character being
 * edited. create makes the cameras and layers, loads the first character, then adds the overlays
 * and the panels. loadChar is the central path for a change of character: buildPair replaces the
 * ghost and the shown character, then the offset list, options, background and camera pointer are
 * brought into line with them. Because loadChar first runs while the scene is half built, several
 * methods test for members that are created later.
 */
#include "tempra/states/editors/CharacterEditorState.h"

#include "extensions/FlxUIDropDownMenuEx.h"
#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxObject.h"
#include "flixel/FlxSprite.h"
#include "flixel/addons/ui/FlxUI.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/text/FlxTextBorderStyle.h"
#include "flixel/ui/FlxButton.h"
#include "runtime/Bind.h"
#include "runtime/Map.h"
#include "tempra/Paths.h"
#include "tempra/api/DiscordClient.h"
#include "tempra/objects/BGSprite.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/HealthIcon.h"
#include "tempra/states/editors/CharacterEditorStateShared.h"
#include "tempra/states/editors/Crosshair.h"

namespace tempra::states::editors {

using flixel::FlxG;
using flixel::text::FlxText;
using flixel::text::FlxTextBorderStyle;
using objects::Character;
using runtime::Dynamic;
using runtime::Ref;
using namespace character_editor;

namespace {

// Pieces are split at each newline, so the tab-only parts become blank lines between hints, and
// the closing newline leaves one empty piece that addHints skips.
const char* const kHints =
    "E/Q - Camera Zoom In/Out\r\n\t\t\nR - Reset Camera Zoom\r\n\t\t\nJKLI - Move Camera\r\n\t\t\n"
    "W/S - Previous/Next Animation\r\n\t\t\nSpace - Play Animation\r\n\t\t\n"
    "Arrow Keys - Move Character Offset\r\n\t\t\nT - Reset Current Offset\r\n\t\t\n"
    "Hold Shift to Move 10x faster\n";

// Every member killed, taken out and destroyed, last first.
void empty(flixel::group::FlxTypedGroup& group) {
  // Walks backwards because remove with splicing shifts later members down, which would make a
  // forward walk skip some. The local reference keeps the member alive between its removal and
  // destroy.
  for (size_t i = group.members.size(); i-- > 0;) {
    Ref<flixel::FlxBasic> member = group.members[i];
    if (!member) continue;
    member->kill();
    group.remove(member.get(), true);
    member->destroy();
  }
  group.clear();
}

// Where a coordinate of the pixel backdrop lands on its 8-pixel grid.
double snapped(double c) { return 8 * std::trunc((c + 4) / 8); }

}  // namespace

CharacterEditorState::CharacterEditorState() = default;
CharacterEditorState::~CharacterEditorState() = default;

void CharacterEditorState::construct(const std::string& anim, bool toPlayState) {
  curAnim = 0;
  hiddenChars = {"dk", "bfwobbo", "wobbo-dead"};
  characterList.clear();
  onPixelBG = false;
  OFFSET_X = 300;
  TemplateCharacter = templateText();
  MusicBeatState::construct();
  daAnim = anim;
  goToPlayState = toPlayState;
}

// The order of calls matters here: layers and the background button come before loadChar, which
// fills them, and the text group comes before genBoyOffsets.
void CharacterEditorState::create() {
  camEditor = runtime::make<flixel::FlxCamera>();
  camHUD = runtime::make<flixel::FlxCamera>();
  // Clears the alpha byte and keeps the colour, so this camera does not paint over the one beneath
  // it. The menu camera needs the same.
  camHUD->bgColor &= 0x00FFFFFFu;
  camMenu = runtime::make<flixel::FlxCamera>();
  camMenu->bgColor &= 0x00FFFFFFu;
  // camEditor becomes the default camera. The other two are added as non-default, so an object is
  // drawn on them only when it is assigned through onCamera.
  FlxG::cameras->reset(camEditor.get());
  FlxG::cameras->add(camHUD.get(), false);
  FlxG::cameras->add(camMenu.get(), false);

  // The layers are fixed slots in the draw order: their contents can be replaced later and the
  // background still stays behind the character.
  bgLayer = runtime::make<flixel::group::FlxTypedGroup>();
  add(bgLayer.get());
  charLayer = runtime::make<flixel::group::FlxTypedGroup>();
  add(charLayer.get());

  cameraFollowPointer = runtime::make<flixel::FlxSprite>();
  cameraFollowPointer->loadGraphic(
      Dynamic(flixel::graphics::FlxGraphic::fromClass(Crosshair::staticClassSlot())));
  cameraFollowPointer->setGraphicSize(40, 40);
  cameraFollowPointer->updateHitbox();
  cameraFollowPointer->set_color(0xFFFFFFFF);
  add(cameraFollowPointer.get());

  // The button belongs to this state, so a strong reference in its callback would form a cycle
  // that keeps both alive.
  runtime::WeakRef<CharacterEditorState> self(this);
  // Made early because reloadBGs writes its caption, but added only in addPanels, after the boxes.
  changeBGbutton = runtime::make<flixel::ui::FlxButton>(FlxG::width - 360, 25, std::string(),
                                                        runtime::makeFunction([self](runtime::Args) {
                                                          if (auto editor = self.lock()) {
                                                            editor->onPixelBG = !editor->onPixelBG;
                                                            editor->reloadBGs();
                                                          }
                                                          return Dynamic();
                                                        }));
  onCamera(changeBGbutton.get(), camMenu);

  // Names starting with "bf" load as the player, others as the opponent. The second argument is
  // false because genBoyOffsets empties dumbTexts, which does not exist yet.
  loadChar(!startsWith(daAnim, "bf"), false);
  // A file that could not be read leaves the default character on screen.
  if (!char_) buildPair(Character::DEFAULT_CHARACTER, !startsWith(daAnim, "bf"));

  healthBarBG = runtime::make<flixel::FlxSprite>(30, FlxG::height - 75);
  healthBarBG->makeGraphic(600, 20, 0xFFFFFFFF);
  healthBarBG->scrollFactor->set(0, 0);
  add(healthBarBG.get());
  onCamera(healthBarBG.get(), camHUD);

  const std::string icon = char_ ? char_->healthIcon : std::string("face");
  // An icon name that safeKey refuses is replaced by "face", so the sprite is still created.
  leHealthIcon =
      runtime::make<objects::HealthIcon>(safeKey("icons/" + icon, "health icon") ? icon : "face", false);
  leHealthIcon->set_y(FlxG::height - 150);
  add(leHealthIcon.get());
  onCamera(leHealthIcon.get(), camHUD);

  dumbTexts = runtime::make<flixel::group::FlxTypedGroup>();
  add(dumbTexts.get());
  onCamera(dumbTexts.get(), camHUD);

  textAnim = runtime::make<FlxText>(300, 16);
  textAnim->setFormat(Paths::font("vcr.ttf"), 16, 0xFFFFFFFF, std::string("right"),
                      FlxTextBorderStyle::of(FlxTextBorderStyle::OUTLINE), 0xFF000000);
  textAnim->set_borderSize(1);
  textAnim->set_size(32);
  textAnim->scrollFactor->set(0, 0);
  onCamera(textAnim.get(), camHUD);
  add(textAnim.get());

  // Needs both dumbTexts and textAnim, since it shows or hides the latter depending on whether
  // offsets were found.
  genBoyOffsets();

  camFollow = runtime::make<flixel::FlxObject>(0, 0, 2, 2);
  camFollow->screenCenter();
  add(camFollow.get());

  addHints();
  FlxG::camera->follow(camFollow.get());

  addPanels();
  if (FlxG::mouse) FlxG::mouse->set_visible(true);
  // loadChar made this call before addPanels had run; it is repeated now that the panels exist.
  reloadCharacterOptions();
  MusicBeatState::create();
}

void CharacterEditorState::addHints() {
  const std::vector<std::string> pieces = runtime::splitText(kHints, '\n');
  const int32_t n = int32_t(pieces.size());
  hintTexts.clear();
  // Stops one short to leave out the empty last piece. The hint text gives 16 pieces and so 15
  // lines: the first at height - 15 - 16 * 16 = height - 271, the last at height - 47.
  for (int32_t i = 0; i + 1 < n; ++i) {
    auto hint = runtime::make<FlxText>(FlxG::width - 320, FlxG::height - 15 - 16 * (n - i), 300,
                                       pieces[size_t(i)], 12);
    onCamera(hint.get(), camHUD);
    hint->setFormat(std::nullopt, 12, 0xFFFFFFFF, std::string("right"),
                    FlxTextBorderStyle::of(FlxTextBorderStyle::OUTLINE_FAST), 0xFF000000);
    hint->scrollFactor->set(0, 0);
    hint->set_borderSize(1);
    add(hint.get());
    hintTexts.push_back(hint);
  }
}

void CharacterEditorState::addPanels() {
  // Each tab uses one string as both name and label, so set_selected_tab_id below must match the
  // visible caption.
  auto panel = [](std::initializer_list<const char*> names, double width, double height) {
    std::vector<Dynamic> tabs;
    for (const char* name : names)
      tabs.push_back(Dynamic(runtime::makeAnon(
          {{runtime::Symbol("name"), Dynamic(name)}, {runtime::Symbol("label"), Dynamic(name)}})));
    auto box = runtime::make<flixel::addons::ui::FlxUITabMenu>(nullptr, runtime::makeArray(tabs), true);
    box->resize(width, height);
    box->scrollFactor->set(0, 0);
    return box;
  };
  UI_box = panel({"Settings"}, 250, 120);
  onCamera(UI_box.get(), camMenu);
  UI_box->set_x(FlxG::width - 275);
  UI_box->set_y(25);
  UI_characterbox = panel({"Character", "Animations"}, 400, 250);
  onCamera(UI_characterbox.get(), camMenu);
  // Lines up the right edges: the upper box spans width - 275 to width - 25, and this one, 400
  // wide, starts at width - 425.
  UI_characterbox->set_x(UI_box->x - 150);
  UI_characterbox->set_y(UI_box->y + UI_box->get_height());
  add(UI_characterbox.get());
  add(UI_box.get());
  add(changeBGbutton.get());

  addSettingsUI();
  addCharacterUI();
  addAnimationsUI();
  UI_characterbox->set_selected_tab_id("Character");
}

// When buildPair fails, it returns before touching anything, so the previous character stays with
// its own background and offsets. The rest follows buildPair because it reads the new char_.
void CharacterEditorState::loadChar(bool isDad, bool blahBlahBlah) {
  if (!buildPair(daAnim, isDad)) return;
  if (blahBlahBlah) genBoyOffsets();
  reloadCharacterOptions();
  reloadBGs();
  updatePointerPos();
}

// Builds into locals first and replaces the members only once everything has succeeded. Returns
// false with the old pair untouched otherwise.
bool CharacterEditorState::buildPair(const std::string& name, bool isDad) {
  Ref<Character> ghost, shown;
  Dynamic file;
  bool built = false;
  flixel::addons::ui::FlxUI::guard("Character Editor", [&] {
    file = Character::getCharacterFile(name);
    ghost = runtime::make<Character>(0, 0, name, !isDad);
    shown = runtime::make<Character>(0, 0, name, !isDad);
    // Reached only if the file and both characters were made, so an error part way through leaves
    // it false.
    built = true;
  });
  if (!built) return false;
  // The old pair is destroyed here, so pointers to either character taken before this call must
  // not be used afterwards.
  empty(*charLayer);
  sourceFile_ = file;
  ghostChar = ghost;
  ghostChar->debugMode = true;
  ghostChar->set_alpha(0.6);
  char_ = shown;
  if (char_->animationsArray && char_->animationsArray->get_length() > 0)
    char_->playAnim(text(member(char_->animationsArray->items[0], "anim")), true);
  char_->debugMode = true;
  // The ghost goes in first and is therefore drawn behind the character it is compared with.
  charLayer->add(ghostChar.get());
  charLayer->add(char_.get());
  // The stage shift is added to x only: with OFFSET_X at 300, a stored position of 10, 350 is
  // shown at 410, 350.
  char_->setPosition(at(char_->positionArray.get(), 0) + OFFSET_X + 100, at(char_->positionArray.get(), 1));
  return true;
}

void CharacterEditorState::reloadBGs() {
  empty(*bgLayer);
  // The scenery moves left for a player character, so the same stage shows a different part behind
  // it. The pixel scene below replaces this with its own, smaller shift.
  double d = char_ && char_->isPlayer ? 670 : 0;
  if (onPixelBG) {
    double e = -296;
    if (char_ && char_->isPlayer) {
      d = 470;
      e = -368;
    }
    auto picture = runtime::make<objects::BGSprite>(std::string("SonicP2/GreenHill"), OFFSET_X + 321.5 - d,
                                                    -269.35 - e, 1, 1);
    picture->set_antialiasing(false);
    picture->scale->set(8, 8);
    picture->pixelPerfectPosition = true;
    // Keeps the enlarged picture on whole steps of its 8-times pixels: for an opponent, x = 300 +
    // 321.5 = 621.5 becomes 8 * trunc(625.5 / 8) = 624.
    picture->setPosition(snapped(picture->x), snapped(picture->y));
    bgLayer->add(picture.get());
    // The caption names the background a click would switch to, not the one on screen.
    changeBGbutton->set_text(std::string("Regular BG"));
    return;
  }
  auto back = runtime::make<objects::BGSprite>(std::string("stageback"), OFFSET_X - 600 - d, -300, 0.9, 0.9);
  bgLayer->add(back.get());
  auto front = runtime::make<objects::BGSprite>(std::string("stagefront"), OFFSET_X - 650 - d, 500, 0.9, 0.9);
  front->setGraphicSize(std::trunc(front->get_width() * 1.1));
  // setGraphicSize changes only the scale; this brings the hitbox to the new size.
  front->updateHitbox();
  bgLayer->add(front.get());
  changeBGbutton->set_text(std::string("Pixel BG"));
}

// Rebuilds the list from nothing, so it must be called again after offsets change. dumbTexts has
// to exist.
void CharacterEditorState::genBoyOffsets() {
  empty(*dumbTexts);
  int32_t k = 0;
  if (char_ && char_->animOffsets) {
    for (const auto& [name, offsets] : char_->animOffsets->entries) {
      // Lines below the screen's bottom would never be seen.
      if (20 + 18 * k > FlxG::height) break;
      auto line = runtime::make<FlxText>(10, 20 + 18 * k, 0, name + ": " + offsets.toString(), 15);
      line->setFormat(std::nullopt, 16, 0xFFFFFFFF, std::string("center"),
                      FlxTextBorderStyle::of(FlxTextBorderStyle::OUTLINE), 0xFF000000);
      line->scrollFactor->set(0, 0);
      line->set_borderSize(1);
      dumbTexts->add(line.get());
      onCamera(line.get(), camHUD);
      ++k;
    }
  }
  if (textAnim) textAnim->set_visible(true);
  // An empty list means there were no offsets to show, so an error line takes their place and the
  // animation name is hidden.
  if (dumbTexts->get_length() == 0) {
    auto line = runtime::make<FlxText>(10, 38, 0, std::string("ERROR! No animations found."), 15);
    line->scrollFactor->set(0, 0);
    line->set_borderSize(1);
    dumbTexts->add(line.get());
    if (textAnim) textAnim->set_visible(false);
  }
}

// Places the marker where the camera would aim. For a midpoint x of 500 and a stored camera x of
// 20, a player gets 500 - 120 = 380 and an opponent 500 + 150 + 20 = 670, so a positive value
// moves the two in opposite directions.
void CharacterEditorState::updatePointerPos() {
  if (!char_ || !cameraFollowPointer) return;
  const flixel::math::FlxPoint middle = char_->getMidpoint();
  const double cx = at(char_->cameraPosition.get(), 0), cy = at(char_->cameraPosition.get(), 1);
  double x = char_->isPlayer ? middle->x - (cx + 100) : middle->x + 150 + cx;
  double y = middle->y - (100 - cy);
  // Returns the point to the pool, so it must come after the last read of middle.
  middle->put();
  // The steppers are absent during the first load from create, and the extra offset then counts as
  // zero.
  if (animationXCam && animationYCam) {
    x += animationXCam->value;
    y += animationYCam->value;
  }
  // Subtracts half the marker's size, because setPosition takes the top left corner and the centre
  // should sit on the target.
  cameraFollowPointer->setPosition(x - cameraFollowPointer->get_width() / 2,
                                   y - cameraFollowPointer->get_height() / 2);
}

void CharacterEditorState::updatePresence() {
  api::DiscordClient::changePresence("Character Editor", "Character: " + daAnim,
                                     leHealthIcon ? leHealthIcon->getCharacter() : std::string());
}

// Answers whether a key may be used to load content; callers treat false as a missing file and use
// a fallback.
bool CharacterEditorState::safeKey(const std::string& key, const char* what) {
  if (flixel::system::frontEnds::AssetFrontEnd::isSafeId(key)) return true;
  // The insert reports whether the key is new, so a refused key is logged once per editor even
  // when it is tested repeatedly.
  if (refusedKeys_.insert(key).second && FlxG::log)
    FlxG::log->warn(Dynamic(std::string("The ") + what + " \"" + key +
                            "\" would be read from outside the content folders; it counts as missing."));
  return false;
}

RUNTIME_REGISTER() {
  using C = CharacterEditorState;
  const Dynamic none;
  // The constructor defaults let the editor be created by name without arguments. char_ is bound
  // as "char", a reserved word in C++ that the member itself cannot use.
  runtime::ClassBuilder<C>("tempra.states.editors.CharacterEditorState", "tempra.backend.MusicBeatState")
      .constructor<std::string, bool>({Dynamic("ghost"), Dynamic(true)})
      .field("char", &C::char_)
      .field("ghostChar", &C::ghostChar)
      .field("textAnim", &C::textAnim)
      .field("bgLayer", &C::bgLayer)
      .field("charLayer", &C::charLayer)
      .field("dumbTexts", &C::dumbTexts)
      .field("curAnim", &C::curAnim)
      .field("daAnim", &C::daAnim)
      .field("goToPlayState", &C::goToPlayState)
      .field("hiddenChars", &C::hiddenChars)
      .field("camFollow", &C::camFollow)
      .field("UI_box", &C::UI_box)
      .field("UI_characterbox", &C::UI_characterbox)
      .field("camEditor", &C::camEditor)
      .field("camHUD", &C::camHUD)
      .field("camMenu", &C::camMenu)
      .field("changeBGbutton", &C::changeBGbutton)
      .field("leHealthIcon", &C::leHealthIcon)
      .field("characterList", &C::characterList)
      .field("cameraFollowPointer", &C::cameraFollowPointer)
      .field("healthBarBG", &C::healthBarBG)
      .field("onPixelBG", &C::onPixelBG)
      .field("OFFSET_X", &C::OFFSET_X)
      .field("TemplateCharacter", &C::TemplateCharacter)
      .field("charDropDown", &C::charDropDown)
      .field("imageInputText", &C::imageInputText)
      .field("healthIconInputText", &C::healthIconInputText)
      .field("singDurationStepper", &C::singDurationStepper)
      .field("scaleStepper", &C::scaleStepper)
      .field("positionXStepper", &C::positionXStepper)
      .field("positionYStepper", &C::positionYStepper)
      .field("positionCameraXStepper", &C::positionCameraXStepper)
      .field("positionCameraYStepper", &C::positionCameraYStepper)
      .field("flipXCheckBox", &C::flipXCheckBox)
      .field("noAntialiasingCheckBox", &C::noAntialiasingCheckBox)
      .field("healthColorStepperR", &C::healthColorStepperR)
      .field("healthColorStepperG", &C::healthColorStepperG)
      .field("healthColorStepperB", &C::healthColorStepperB)
      .field("ghostDropDown", &C::ghostDropDown)
      .field("animationDropDown", &C::animationDropDown)
      .field("animationInputText", &C::animationInputText)
      .field("animationXCam", &C::animationXCam)
      .field("animationYCam", &C::animationYCam)
      .field("animationNameInputText", &C::animationNameInputText)
      .field("animationIndicesInputText", &C::animationIndicesInputText)
      .field("animationNameFramerate", &C::animationNameFramerate)
      .field("animationLoopCheckBox", &C::animationLoopCheckBox)
      .field("_file", &C::_file)
      .method("create", &C::create)
      .method("loadChar", &C::loadChar, {Dynamic(true)})
      .method("reloadBGs", &C::reloadBGs)
      .method("genBoyOffsets", &C::genBoyOffsets)
      .method("updatePointerPos", &C::updatePointerPos)
      .method("updatePresence", &C::updatePresence)
      .method("update", &C::update)
      .method("getEvent", &C::getEvent, {none, none, none, none})
      .method("addSettingsUI", &C::addSettingsUI)
      .method("addCharacterUI", &C::addCharacterUI)
      .method("addAnimationsUI", &C::addAnimationsUI)
      .method("reloadCharacterOptions", &C::reloadCharacterOptions)
      .method("resetHealthBarColor", &C::resetHealthBarColor)
      .method("reloadCharacterImage", &C::reloadCharacterImage)
      .method("reloadAnimationDropDown", &C::reloadAnimationDropDown)
      .method("reloadGhost", &C::reloadGhost)
      .method("findAnimationByName", &C::findAnimationByName)
      .method("reloadCharacterDropDown", &C::reloadCharacterDropDown)
      .method("ClipboardAdd", &C::ClipboardAdd, {Dynamic("")})
      .method("saveCharacter", &C::saveCharacter)
      .method("onSaveComplete", &C::onSaveComplete, {none})
      .method("onSaveCancel", &C::onSaveCancel, {none})
      .method("onSaveError", &C::onSaveError, {none});
}

}  // namespace tempra::states::editors
