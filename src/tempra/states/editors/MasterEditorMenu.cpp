/*
 * Shows the list of editors and a bar naming the loaded mod folder. Up and down move through the
 * rows, left and right through the folders, accept opens the selected editor and back returns to
 * the title. The labels in `options` double as the keys by which `screenFor` picks a screen. Each
 * frame handles the keys first and then places the rows around the selection. The static leave
 * functions bring an editor back to this menu.
 */
#include "tempra/states/editors/MasterEditorMenu.h"

#include <algorithm>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/input/FlxBaseKeyList.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/util/typeLimit/NextState.h"
#include "runtime/Bind.h"
#include "tempra/Paths.h"
#include "tempra/api/DiscordClient.h"
#include "tempra/objects/Character.h"
#include "tempra/data/Controls.h"
#include "tempra/data/WeekData.h"
#include "tempra/objects/Alphabet.h"
#include "tempra/states/LoadingState.h"
#include "tempra/states/TitleState.h"
#include "tempra/states/editors/CharacterEditorState.h"
#include "tempra/states/editors/ChartingState.h"
#include "tempra/states/editors/DialogueCharacterEditorState.h"
#include "tempra/states/editors/DialogueEditorState.h"
#include "tempra/states/editors/MenuCharacterEditorState.h"
#include "tempra/states/editors/NoteSkinEditor.h"
#include "tempra/states/editors/WeekEditorState.h"
#include "runtime/Utf16.h"

namespace tempra::states::editors {

using flixel::FlxG;
using flixel::util::typeLimit::NextState;
using runtime::Dynamic;
using runtime::Ref;

namespace {

void playScroll() {
  if (FlxG::sound) FlxG::sound->play(Dynamic(Paths::sound("scrollMenu")), 0.4);
}

// Past the start is the last index, past the end the first.
int32_t wrapped(int32_t index, int32_t count) {
  // Meant for single steps: with 7 rows, -1 becomes 6 and 7 becomes 0. It is no modulo, so 9 also
  // becomes 0.
  if (index < 0) return count - 1;
  return index >= count ? 0 : index;
}

// The screen a row opens and whether it goes through the loading
// preparation first (which picks the level asset folder).
struct Choice {
  Ref<flixel::FlxState> screen;
  bool prepared = true;
};

// Builds a new screen on each call, and only for the row that matches. The label must match
// exactly.
Choice screenFor(const std::string& row) {
  if (row == "Character Editor")
    return {runtime::make<CharacterEditorState>(objects::Character::DEFAULT_CHARACTER, false)};
  if (row == "Chart Editor") return {runtime::make<ChartingState>()};
  if (row == "Dialogue Editor") return {runtime::make<DialogueEditorState>()};
  if (row == "Dialogue Portrait Editor") return {runtime::make<DialogueCharacterEditorState>()};
  if (row == "Menu Character Editor") return {runtime::make<MenuCharacterEditorState>(), false};
  if (row == "Note Skin Editor")
    return {runtime::make<NoteSkinEditor>(std::optional<std::string>("default"), nullptr)};
  if (row == "Week Editor") return {runtime::make<WeekEditorState>(Dynamic()), false};
  // An unknown label gives a null screen, and `openSelected` then switches nowhere.
  return {};
}

}  // namespace

void MasterEditorMenu::construct() {
  MusicBeatState::construct();
  // Changing a label here means changing it in `screenFor` as well.
  options = {"Week Editor",      "Menu Character Editor", "Dialogue Editor", "Dialogue Portrait Editor",
             "Character Editor", "Chart Editor",          "Note Skin Editor"};
  // The empty entry at index 0 stands for "no mod"; `create` appends the real folders after it.
  directories = {std::nullopt};
  curSelected = 0;
  curDirectory = 0;
}

namespace {

// The rows' spacing factor (times 1.3 between rows) and their lift, in px.
constexpr double kRowSpacing = 115, kRowsRaised = -34;

}  // namespace

void MasterEditorMenu::addRows() {
  grpTexts = runtime::make<flixel::group::FlxTypedGroup>();
  add(grpTexts.get());
  for (size_t i = 0; i < options.size(); ++i) {
    auto row = runtime::make<objects::Alphabet>(0, 70.0 * double(i) + 30, options[i], true, false);
    row->isMenuItem = true;
    // Only a first value; `highlightRows` makes it relative to the selection on every update.
    row->targetY = double(i);
    // Five rows are in view, the selected one in the middle. At the usual
    // spacing of 156 px the lowest of them ends under the mod-folder bar;
    // 149.5 px apart and 34 px higher they stand whole between the window's
    // top and the bar, and the rows beyond them wholly out of sight.
    row->yMult = kRowSpacing;
    row->yAdd = kRowsRaised;
    grpTexts->add(row.get());
  }
}

void MasterEditorMenu::addBar() {
  // The bar sits on the bottom edge: in a window 720 px high it starts at 678, and its text at
  // 682.
  auto bar = runtime::make<flixel::FlxSprite>(0, FlxG::height - 42);
  bar->makeGraphic(FlxG::width, 42, 0xFF000000);
  bar->set_alpha(0.6);
  add(bar.get());

  directoryTxt = runtime::make<flixel::text::FlxText>(bar->x, bar->y + 4, FlxG::width, std::string(), 32);
  directoryTxt->setFormat(Paths::font("vcr.ttf"), 32, 0xFFFFFFFF, std::string("center"));
  directoryTxt->scrollFactor->set(0, 0);
  add(directoryTxt.get());
}

void MasterEditorMenu::create() {
  if (FlxG::camera) FlxG::camera->bgColor = 0xFF000000;
  api::DiscordClient::changePresence("Editors Main Menu", std::nullopt);

  auto bg = runtime::make<flixel::FlxSprite>();
  bg->loadGraphic(Dynamic(Paths::image("menuDesat")));
  bg->scrollFactor->set(0, 0);
  bg->set_color(0xFF353535);
  add(bg.get());

  // Members are drawn in the order they are added, so the bar covers rows that reach it. Both
  // calls come before `changeDirectory`, which writes into the bar's text.
  addRows();
  addBar();

  for (const std::string& folder : Paths::getModDirectories()) directories.emplace_back(folder);
  const std::string& current = Paths::currentModDirectory;
  // The empty entry compares as "", so with no mod loaded index 0 matches. A current mod that is
  // not in the list leaves the index at 0.
  for (size_t i = 0; i < directories.size(); ++i)
    if (directories[i].value_or("") == current) {
      curDirectory = int32_t(i);
      break;
    }
  // A change of 0 moves nothing but still does the rest: it sets the mod folder, fills the bar's
  // text and plays the scroll sound.
  changeDirectory(0);
  changeSelection(0);

  if (FlxG::mouse) FlxG::mouse->set_visible(false);
  MusicBeatState::create();
}

// Only the index moves here; the rows follow at the next `highlightRows`.
void MasterEditorMenu::changeSelection(int32_t change) {
  playScroll();
  curSelected = wrapped(curSelected + change, int32_t(options.size()));
}

void MasterEditorMenu::changeDirectory(int32_t change) {
  playScroll();
  const int32_t count = int32_t(directories.size());
  curDirectory = wrapped(curDirectory + change, count);

  // Comes before the chosen folder is written below, so that the choice is what stays. For the
  // empty entry nothing is written below, and whatever this call leaves stands.
  data::WeekData::setDirectoryFromWeek();
  // The count is checked because `wrapped` can return -1 for an empty list, which must not be used
  // as an index.
  const std::string chosen = count > 0 ? directories[size_t(curDirectory)].value_or("") : std::string();
  std::string bar = "< No Mod Directory Loaded >";
  if (!chosen.empty()) {
    Paths::currentModDirectory = chosen;
    bar = "< Loaded Mod Directory: " + chosen + " >";
  }
  // Folder "mymod" shows as "< LOADED MOD DIRECTORY: MYMOD >". Only the shown text is upper case;
  // the stored folder name keeps its own.
  if (directoryTxt) directoryTxt->set_text(runtime::utf16::toUpperCase(bar));
}

void MasterEditorMenu::openSelected() {
  Choice choice = screenFor(options[size_t(curSelected)]);
  if (choice.screen) {
    // What the loading step returns replaces the editor as the screen to switch to.
    if (choice.prepared) choice.screen = LoadingState::getNextState(choice.screen, false);
    FlxG::switchState(NextState::fromState(choice.screen));
  }
  // The music is muted, not stopped; `leaveEditor` starts it again at full volume.
  if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->set_volume(0);
}

void MasterEditorMenu::highlightRows() {
  for (int32_t i = 0; i < grpTexts->get_length(); ++i) {
    auto* row = dynamic_cast<objects::Alphabet*>(grpTexts->members[size_t(i)].get());
    if (!row) continue;
    // With row 2 selected, row 0 gets -2, row 2 gets 0 and row 4 gets 2. The values come from
    // integers, so the comparison with 0 is exact.
    row->targetY = double(i - curSelected);
    row->set_alpha(row->targetY == 0 ? 1 : 0.6);
  }
}

void MasterEditorMenu::update(double elapsed) {
  // The checks are independent, so up and down pressed in one frame cancel out. Without controls
  // the rows are still placed and updated.
  if (data::Controls* controls = get_controls()) {
    if (controls->get_UI_UP_P()) changeSelection(-1);
    if (controls->get_UI_DOWN_P()) changeSelection(1);
    if (controls->get_UI_LEFT_P()) changeDirectory(-1);
    if (controls->get_UI_RIGHT_P()) changeDirectory(1);
    if (controls->get_BACK()) FlxG::switchState(NextState::of<TitleState>());
    if (controls->get_ACCEPT()) openSelected();
  }
  // After the keys, so a new selection shows in the same frame, and before the base update, which
  // updates the rows.
  highlightRows();
  MusicBeatState::update(elapsed);
}

void MasterEditorMenu::leaveEditor() {
  FlxG::switchState(NextState::of<MasterEditorMenu>());
  if (FlxG::sound) FlxG::sound->playMusic(Dynamic(Paths::music("menuTheme")), 1, true);
}

// True means the switch back has already been asked for. It answers only on the frame the key goes
// down, so holding the key does not repeat it.
bool MasterEditorMenu::leaveOnEscape() {
  if (!FlxG::keys || !FlxG::keys->justPressed->check(flixel::input::keyboard::FlxKey::ESCAPE)) return false;
  leaveEditor();
  return true;
}

RUNTIME_REGISTER() {
  using M = MasterEditorMenu;
  // The default of 0 lets a script call either change method without an argument to refresh in
  // place.
  runtime::ClassBuilder<M>("tempra.states.editors.MasterEditorMenu", "tempra.backend.MusicBeatState")
      .constructor<>()
      .field("options", &M::options)
      .field("grpTexts", &M::grpTexts)
      .field("directories", &M::directories)
      .field("curSelected", &M::curSelected)
      .field("curDirectory", &M::curDirectory)
      .field("directoryTxt", &M::directoryTxt)
      .method("create", &M::create)
      .method("update", &M::update)
      .method("changeSelection", &M::changeSelection, {Dynamic(0)})
      .method("changeDirectory", &M::changeDirectory, {Dynamic(0)});
}

}  // namespace tempra::states::editors
