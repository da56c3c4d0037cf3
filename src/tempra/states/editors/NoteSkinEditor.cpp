#include "tempra/states/editors/NoteSkinEditor.h"

#include <algorithm>
#include <cmath>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxObject.h"
#include "flixel/FlxSprite.h"
#include "flixel/addons/ui/FlxUI.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUIDropDownMenu.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/math/FlxBasePoint.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/math/FlxRect.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/text/FlxTextBorderStyle.h"
#include "flixel/util/FlxAxes.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/NoteSplash.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/states/PlayState.h"

namespace tempra::states::editors {

using data::NoteSkinHelper;
using flixel::FlxG;
using runtime::Array;
using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;

NoteSkinEditor::Text NoteSkinEditor::name;
MODE NoteSkinEditor::currentMode = MODE::STRUMS;

namespace {

const char* const kModeHelp =
    "\n\nSelect a note / object for more information!\nPress TAB to switch what group you're editing!";

std::string assetDefaultPath() {
  return Paths::strip(Paths::getPath(std::string("noteskins/default.json"), std::string("TEXT")));
}

// Through the game's reporter of widget errors, which also shows it.
void report(const std::string& what, const std::string& message) {
  using flixel::addons::ui::FlxUI;
  if (FlxUI::reporter)
    FlxUI::reporter(what, message);
  else
    FlxUI::defaultReporter(what, message);
}

}  // namespace

NoteSkinEditor::NoteSkinEditor() = default;
NoteSkinEditor::~NoteSkinEditor() = default;

void NoteSkinEditor::construct(const Text& skin, data::NoteSkinHelper* loaded) {
  keys = 4;
  lanes = 1;
  curSelected = 0;
  selectedAnimation = 0;
  MusicBeatState::construct();
  setupHelper(skin.value_or("default"), loaded);
}

Ref<NoteSkinHelper> NoteSkinEditor::helperLoading(const std::string& skin) {
  const std::string key = "noteskins/" + skin + ".json";
  // A name the path rule refuses counts as one without a file.
  if (ContentFiles::allowed(key)) {
    const std::string mod = Paths::modFolders(key);
    if (!mod.empty() && ContentFiles::exists(mod)) return runtime::make<NoteSkinHelper>(mod);
    const std::string base = Paths::strip(Paths::getPath(key, std::string("TEXT")));
    if (ContentFiles::exists(base)) return runtime::make<NoteSkinHelper>(base);
  }
  return runtime::make<NoteSkinHelper>(assetDefaultPath());
}

void NoteSkinEditor::setupHelper(const Text& skin, data::NoteSkinHelper* loaded) {
  const std::string chosen = skin.value_or("default");
  Ref<NoteSkinHelper> helper(loaded);
  if (!helper) {
    // A skin file that cannot be read is reported and the bundled skin
    // edited instead; should that fail too, the built-in tables.
    try {
      helper = helperLoading(chosen);
    } catch (const std::exception& e) {
      report("Note skin \"" + chosen + "\"", e.what());
      try {
        helper = runtime::make<NoteSkinHelper>(assetDefaultPath());
      } catch (const std::exception& again) {
        report("Note skin \"default\"", again.what());
        helper = NoteSkinHelper::fromData(Dynamic(runtime::makeAnon()), "default");
      }
    }
  }
  handler = helper;
  const int32_t count = laneCount();
  NoteSkinHelper::setNoteHelpers(handler.get(), count);
  name = chosen;
  keys = count;

  script_SPLASHOffsets.clear();
  for (int32_t i = 0; i < keys; ++i) {
    Ref<flixel::math::FlxBasePoint> point = flixel::math::FlxBasePoint::get(0, 0).ref();
    NoteSkinHelper::Entry e =
        NoteSkinHelper::entry(Dynamic(Ref<runtime::Anon>(entryAt(table("noteSplashAnimations"), i))));
    point->set(e.offsetX, e.offsetY);
    script_SPLASHOffsets.push_back(point);
  }
  const std::string player = handler->text(Symbol("playerSkin"));
  const std::string opponent = handler->text(Symbol("opponentSkin"));
  NoteSkinHelper::arrowSkins = runtime::makeArray({Dynamic(player), Dynamic(opponent)});
  for (int32_t group = 2; group < lanes; ++group)
    NoteSkinHelper::arrowSkins->items.emplace_back(handler->text(Symbol("extraSkin")));
}

void NoteSkinEditor::create() {
  camEditor = runtime::make<flixel::FlxCamera>();
  hud = runtime::make<flixel::FlxCamera>();
  hud->bgColor = 0x00000000;
  FlxG::cameras->reset(camEditor.get());
  FlxG::cameras->add(hud.get(), false);

  camFollow = runtime::make<flixel::FlxObject>(0, 0, 2, 2);
  camFollow->screenCenter();
  add(camFollow.get());
  refollow();

  backdrop = runtime::make<flixel::FlxSprite>();
  if (auto picture = Paths::image("stageback")) backdrop->loadGraphic(Dynamic(picture));
  backdrop->screenCenter();
  add(backdrop.get());

  MusicBeatState::create();

  ghostFields = runtime::make<flixel::group::FlxTypedGroup>();
  playFields = runtime::make<flixel::group::FlxTypedGroup>();
  noteSplashes = runtime::make<flixel::group::FlxTypedGroup>();
  ghostFields->zIndex = 0;
  playFields->zIndex = 1;
  noteSplashes->zIndex = 2;
  add(ghostFields.get());
  add(playFields.get());
  add(noteSplashes.get());
  notes.clear();

  keys = laneCount();
  regenPlayfields(false);
  regenSplashes();
  regenNotes();

  infoText = runtime::make<flixel::text::FlxText>(0, 0, 0, std::string("Select a note for information!"), 32);
  infoText->setFormat(Paths::font("vcr.ttf"), 32, 0xFFFFFFFF, std::string("right"),
                      flixel::text::FlxTextBorderStyle::of(flixel::text::FlxTextBorderStyle::OUTLINE),
                      0xFF000000);
  infoText->set_camera(hud.get());
  add(infoText.get());

  std::vector<Dynamic> tabs;
  for (const char* tab : {"Pixel Settings", "Textures & Settings", "Animations"})
    tabs.push_back(
        Dynamic(runtime::makeAnon({{Symbol("name"), Dynamic(tab)}, {Symbol("label"), Dynamic(tab)}})));
  UI_box = runtime::make<flixel::addons::ui::FlxUITabMenu>(nullptr, runtime::makeArray(tabs), true);
  UI_box->resize(400, 250);
  UI_box->set_x(FlxG::width - 450);
  UI_box->set_y(25);
  UI_box->set_camera(hud.get());
  add(UI_box.get());

  addTexturesUI();
  addAnimationsUI();
  addPixelUI();
  reloadUIElements();
  postext();
  setMode(MODE::STRUMS);

  data::Conductor::set_bpm(128);
  if (FlxG::sound) FlxG::sound->playMusic(Dynamic(Paths::music("offsetSong")), 1, true);
  if (FlxG::mouse) FlxG::mouse->set_visible(true);
}

void NoteSkinEditor::refollow() {
  if (camEditor && camFollow) camEditor->follow(camFollow.get(), flixel::FlxCameraFollowStyle::LOCKON, 1);
}

std::string NoteSkinEditor::modeToString() { return editors::modeToString(currentMode); }

void NoteSkinEditor::postext() {
  if (!infoText || !UI_box) return;
  infoText->set_x(FlxG::width - infoText->get_width() - 40);
  infoText->set_y(UI_box->y + UI_box->get_height() + 20);
}

void NoteSkinEditor::setMode(MODE mode) {
  currentMode = mode;
  homeView();
  if (infoText) infoText->set_text("MODE: " + modeToString() + kModeHelp);
  postext();
  applyVisibility();
  reloadAnimationDropDown();
}

namespace {

// A rectangle of the stage, grown to hold others.
struct Extent {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool empty = true;
  void add(double x, double y, double w, double h) {
    if (!(w > 0 && h > 0) || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h))
      return;
    if (empty) {
      left = x, top = y, right = x + w, bottom = y + h;
      empty = false;
      return;
    }
    left = std::min(left, x), top = std::min(top, y);
    right = std::max(right, x + w), bottom = std::max(bottom, y + h);
  }
};

// The room kept clear around the preview: a receptor's largest pose grows
// about a sixth past the place it stands, and the preview should not touch
// the screen's edge or the panel.
constexpr double kViewMargin = 24;

}  // namespace

// The view a mode starts from. The stage at its own size, centred, shows
// one group of four lanes left of the panel; more lanes or groups reach
// under the panel and past the screen's right edge, where the zoom and
// camera keys of the strum mode could reach them but the other modes have
// none. So whenever what the mode shows does not fit left of the panel at
// the stage's own size, the camera zooms out just far enough for it to fit
// there and moves it no further than it must.
void NoteSkinEditor::homeView() {
  homeZoom = 1;
  if (!camEditor || !camFollow) return;
  const double width = FlxG::width, height = FlxG::height;
  double centreX = width / 2.0, centreY = height / 2.0;

  // Where the receptors stand, and in the notes mode what the notes draw
  // (a hold piece's box is wider than its picture). Splashes are left out:
  // their frames carry wide empty borders around the lane they burst on.
  Extent shown;
  auto addReceptors = [&](flixel::group::FlxTypedGroup* fields) {
    if (!fields) return;
    for (const auto& member : fields->members)
      if (auto* field = dynamic_cast<objects::PlayField*>(member.get()))
        for (const auto& r : field->members)
          if (auto* receptor = dynamic_cast<objects::StrumNote*>(r.get()))
            shown.add(receptor->x, receptor->y, receptor->width, receptor->height);
  };
  addReceptors(ghostFields.get());
  if (currentMode == MODE::STRUMS) addReceptors(playFields.get());
  if (currentMode == MODE::NOTES)
    for (const auto& triple : notes)
      for (const auto& note : triple) {
        if (!note) continue;
        Ref<flixel::math::FlxRect> drawn = note->getGraphicBounds();
        shown.add(drawn->x, drawn->y, drawn->width, drawn->height);
        drawn->put();
      }

  const double roomLeft = kViewMargin, roomTop = kViewMargin, roomBottom = height - kViewMargin;
  const double roomRight = (UI_box ? UI_box->x : width) - kViewMargin;
  double zoom = 1;
  const bool fits = shown.left >= roomLeft && shown.right <= roomRight && shown.top >= roomTop &&
                    shown.bottom <= roomBottom;
  if (!shown.empty && !fits && roomRight > roomLeft && roomBottom > roomTop) {
    const double w = shown.right - shown.left, h = shown.bottom - shown.top;
    zoom = std::clamp(std::min((roomRight - roomLeft) / w, (roomBottom - roomTop) / h), 0.1, 1.0);
    // The screen place of the preview's corner: where the stage's own size
    // puts it, pulled into the room as far as needed.
    const double left = std::clamp(shown.left, roomLeft, std::max(roomLeft, roomRight - w * zoom));
    const double top = std::clamp(shown.top, roomTop, std::max(roomTop, roomBottom - h * zoom));
    // The camera zooms about the screen's middle.
    centreX = shown.left - (left - width / 2.0) / zoom;
    centreY = shown.top - (top - height / 2.0) / zoom;
  }
  homeZoom = zoom;
  camEditor->set_zoom(zoom);
  camFollow->setPosition(centreX - camFollow->width / 2.0, centreY - camFollow->height / 2.0);
  refollow();
  camEditor->snapToTarget();

  // The backdrop stays centred on the stage at its own size while that
  // fills the view; a wider view gets it grown to fill it and moved no
  // further from the stage's middle than it must.
  if (backdrop && backdrop->frameWidth > 0 && backdrop->frameHeight > 0) {
    // A few pixels more than the view: the camera's place is rounded.
    const double viewW = (width + 4) / zoom, viewH = (height + 4) / zoom;
    const double grow = std::max({1.0, viewW / backdrop->frameWidth, viewH / backdrop->frameHeight});
    backdrop->scale->set(grow, grow);
    backdrop->updateHitbox();
    backdrop->screenCenter();
    const double viewLeft = centreX - viewW / 2.0, viewTop = centreY - viewH / 2.0;
    backdrop->set_x(std::clamp(backdrop->x, viewLeft + viewW - backdrop->width, viewLeft));
    backdrop->set_y(std::clamp(backdrop->y, viewTop + viewH - backdrop->height, viewTop));
  }
}

void NoteSkinEditor::applyVisibility() {
  auto show = [](flixel::group::FlxTypedGroup* group, bool visible) {
    if (!group) return;
    for (const auto& member : group->members)
      if (member) member->set_visible(visible);
  };
  show(playFields.get(), currentMode == MODE::STRUMS);
  show(ghostFields.get(), true);
  show(noteSplashes.get(), currentMode == MODE::SPLASHES);
  for (const auto& triple : notes)
    for (const auto& note : triple)
      if (note) note->set_visible(currentMode == MODE::NOTES);
}

void NoteSkinEditor::destroy() {
  // The editor never returns to the song it was opened from, so that
  // song's end must not take the next one to the chart editor.
  PlayState::chartingMode = false;
  MusicBeatState::destroy();
}

int32_t NoteSkinEditor::laneCount() const {
  Array* noteTable = table("noteAnimations");
  const int32_t count = noteTable ? noteTable->get_length() : 0;
  // A skin file may list any number of lanes; previewing thousands would
  // hang the editor, so the preview stops at a number no chart plays.
  if (count <= kMostLanes) return count;
  if (handler)
    handler->warnOnce("lists " + std::to_string(count) + " lanes; the editor shows " +
                      std::to_string(kMostLanes));
  return kMostLanes;
}

Array* NoteSkinEditor::table(const char* key) const {
  runtime::Anon* record = handler ? handler->data.asAnon() : nullptr;
  return record ? record->get(Symbol(key)).asArray() : nullptr;
}

Array* NoteSkinEditor::laneEntries(const char* key, int32_t lane) const {
  Array* lanesTable = table(key);
  if (!lanesTable || lane < 0 || lane >= lanesTable->get_length()) return nullptr;
  return lanesTable->items[size_t(lane)].asArray();
}

runtime::Anon* NoteSkinEditor::entryAt(Array* entries, int32_t index) const {
  if (!entries || index < 0 || index >= entries->get_length()) return nullptr;
  return entries->items[size_t(index)].asAnon();
}

RUNTIME_REGISTER() {
  using N = NoteSkinEditor;
  const Dynamic none;
  runtime::ClassBuilder<N>("tempra.states.editors.NoteSkinEditor", "tempra.backend.MusicBeatState")
      .constructor<N::Text, data::NoteSkinHelper*>({Dynamic("default"), none})
      .field("handler", &N::handler)
      .field("keys", &N::keys)
      .field("lanes", &N::lanes)
      .field("skinList", &N::skinList)
      .field("curSelected", &N::curSelected)
      .field("curSelectedNote", &N::curSelectedNote)
      .field("infoText", &N::infoText)
      .field("UI_box", &N::UI_box)
      .field("hud", &N::hud)
      .field("camEditor", &N::camEditor)
      .field("camFollow", &N::camFollow)
      .field("blockPressWhileTypingOn", &N::blockPressWhileTypingOn)
      .field("script_SPLASHOffsets", &N::script_SPLASHOffsets)
      .field("playFields", &N::playFields)
      .field("ghostFields", &N::ghostFields)
      .field("noteSplashes", &N::noteSplashes)
      .field("notes", &N::notes)
      .field("noteSeparationShit", &N::noteSeparationShit)
      .field("receptorAnimArray", &N::receptorAnimArray)
      .field("lol", &N::lol)
      .field("globalInput", &N::globalInput)
      .field("playerInput", &N::playerInput)
      .field("opponentInput", &N::opponentInput)
      .field("extraInput", &N::extraInput)
      .field("splashesInput", &N::splashesInput)
      .field("hasQuantsCheck", &N::hasQuantsCheck)
      .field("isQuantsCheck", &N::isQuantsCheck)
      .field("keysStepper", &N::keysStepper)
      .field("nameInput", &N::nameInput)
      .field("skinDropDown", &N::skinDropDown)
      .field("animationDropDown", &N::animationDropDown)
      .field("animationInputText", &N::animationInputText)
      .field("animationNameInputText", &N::animationNameInputText)
      .field("animationColorInputText", &N::animationColorInputText)
      .field("selectedAnimation", &N::selectedAnimation)
      .field("sustainInput", &N::sustainInput)
      .field("pixelCheck", &N::pixelCheck)
      .field("pixelFrameWidth", &N::pixelFrameWidth)
      .field("pixelFrameHeight", &N::pixelFrameHeight)
      .field("antialiasingCheck", &N::antialiasingCheck)
      .field("_file", &N::_file)
      .staticField("name", &N::name)
      .staticField("currentMode", &N::currentMode)
      .staticMethod("modeToString", static_cast<std::string (*)()>(&N::modeToString))
      .method("create", &N::create)
      .method("update", &N::update)
      .method("beatHit", &N::beatHit)
      .method("getEvent", &N::getEvent, {none, none, none, none})
      .method("setupHelper", &N::setupHelper, {Dynamic("default"), none})
      .method("helperLoading", &N::helperLoading)
      .method("setMode", &N::setMode)
      .method("postext", &N::postext)
      .method("addTexturesUI", &N::addTexturesUI)
      .method("addAnimationsUI", &N::addAnimationsUI)
      .method("addPixelUI", &N::addPixelUI)
      .method("reloadUIElements", &N::reloadUIElements)
      .method("reloadDropdown", &N::reloadDropdown)
      .method("reloadAnimationDropDown", &N::reloadAnimationDropDown)
      .method("regenPlayfields", &N::regenPlayfields, {Dynamic(true)})
      .method("regenNotes", &N::regenNotes)
      .method("regenSplashes", &N::regenSplashes)
      .method("playSplashAnim", &N::playSplashAnim)
      .method("resetStrumline", &N::resetStrumline)
      .method("regenEverything", &N::regenEverything)
      .method("shuffleThroughAnimations", &N::shuffleThroughAnimations, {none, none, Dynamic(1)})
      .method("strumPlayAnim", &N::strumPlayAnim, {none, none, Dynamic(1)})
      .method("changeAnim", &N::changeAnim, {Dynamic(1), none})
      .method("strumNoteSelectShit", &N::strumNoteSelectShit)
      .method("splashNoteSelectShit", &N::splashNoteSelectShit)
      .method("noteSelectShit", &N::noteSelectShit)
      .method("updateText", &N::updateText)
      .method("saveSkin", &N::saveSkin)
      .method("onSaveComplete", &N::onSaveComplete, {none})
      .method("onSaveCancel", &N::onSaveCancel, {none})
      .method("onSaveError", &N::onSaveError, {none});
}

}  // namespace tempra::states::editors
