/*
 * Builds a week editing screen whose widgets and preview both work from one loosely typed object,
 * `weekFile`. Construction picks the week, `create` lays out the preview and then the panel, and
 * `reloadAllShit` copies the object into all of them. After that the flow reverses: text edits
 * arrive in `getEvent`, tick boxes use their own callbacks, and each writes its key and refreshes
 * the part of the preview it affects. Dialog results land in static members, because the dialog
 * handlers are static; `update` picks up a loaded week on its next frame.
 */
#include "tempra/states/editors/WeekEditorState.h"

#include <cmath>
#include <cstdlib>

#include "extensions/FlxUIInputTextEx.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/addons/ui/FlxUI.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/input/FlxBaseKeyList.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/FlxAssetType.h"
#include "flixel/text/FlxText.h"
#include "flixel/text/FlxTextBorderStyle.h"
#include "flixel/ui/FlxButton.h"
#include "flixel/util/FlxAxes.h"
#include "flixel/util/typeLimit/NextState.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Numbers.h"
#include "runtime/Reflect.h"
#include "runtime/StringTools.h"
#include "runtime/Utf16.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/api/DiscordClient.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/WeekData.h"
#include "tempra/objects/MenuCharacter.h"
#include "tempra/objects/MenuItem.h"
#include "tempra/states/editors/EditorFiles.h"
#include "tempra/states/editors/MasterEditorMenu.h"
#include "tempra/states/editors/TypingGuard.h"
#include "tempra/states/editors/WeekEditorFreeplayState.h"

namespace tempra::states::editors {

using flixel::FlxG;
using flixel::addons::ui::FlxUICheckBox;
using flixel::addons::ui::FlxUIInputText;
using flixel::addons::ui::FlxUITabMenu;
using flixel::input::keyboard::FlxKey;
using flixel::text::FlxText;
using flixel::util::typeLimit::NextState;
using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;

namespace {

// A key the week does not have comes back as null, so callers test for null or for the kind they
// expect before using the value.
Dynamic member(const Dynamic& week, const char* name) { return runtime::Reflect::field(week, Symbol(name)); }

// Only an object takes keys: a week a script replaced by something else is
// left as it is.
void setMember(const Dynamic& week, const char* name, const Dynamic& value) {
  if (runtime::Anon* object = week.asAnon()) object->set(Symbol(name), value);
}

std::string trim(const std::string& text) { return runtime::StringTools::trim(text); }

// A value shown in a field: texts as they are, nothing as empty.
std::string shown(const Dynamic& value) {
  if (value.isString()) return value.toString();
  return value.isNull() ? std::string() : value.toString();
}

// The name a menu character slot asks for; a missing one empties the slot.
std::string characterName(const Dynamic& week, int32_t index) {
  // A `weekCharacters` that is no list and a list that is too short both end as an empty name.
  // With two entries, index 2 gives "" and the third slot stays empty.
  const runtime::Array* names = member(week, "weekCharacters").asArray();
  if (!names || index >= names->get_length()) return {};
  const Dynamic name = names->get(index);
  return name.isNull() ? std::string() : name.toString();
}

// An icon read as a number: a text by its leading decimal number (0 when
// it has none, so names such as "inferno" or "0x1" stay names), true as 1.
double iconNumber(const Dynamic& icon) {
  if (icon.isBool()) return icon.asBool() ? 1 : 0;
  if (icon.isNumber()) return icon.asFloat();
  if (!icon.isString()) return 0;
  // "12abc" reads as 12, while "face" has no leading number, gives NaN and is turned into 0.
  // `rebuildSongs` relies on that 0 to tell real icon names from numbers.
  const double value = runtime::num::leadingFloat(icon.stringRef());
  return std::isnan(value) ? 0 : value;
}

// Builds a new list at each call, so rows that receive this colour do not share one list and a
// later change to one row's colour cannot show up in another.
Dynamic templateColour() { return Dynamic(runtime::makeArray({Dynamic(146), Dynamic(113), Dynamic(253)})); }

// Cuts at commas and trims each piece. There is at least one piece, since the last one is pushed
// before the loop ends: "" gives one empty name, and "a, b," gives "a", "b" and "". Empty pieces
// are kept so that positions still match the week's rows while a name is being typed.
std::vector<std::string> splitNames(const std::string& text) {
  std::vector<std::string> parts;
  const std::string whole = trim(text);
  size_t from = 0;
  while (true) {
    const size_t comma = whole.find(',', from);
    parts.push_back(trim(whole.substr(from, comma == std::string::npos ? std::string::npos : comma - from)));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return parts;
}

Ref<FlxUIInputText> field(double x, double y, double width) {
  return runtime::make<extensions::FlxUIInputTextEx>(x, y, width, std::string(), 8);
}

// The width of 0 lets the text size itself to its content, so a long caption is not wrapped.
Ref<FlxText> label(double x, double y, const std::string& value) {
  return runtime::make<FlxText>(x, y, 0, value, 8);
}

bool justPressed(int32_t key) { return FlxG::keys && FlxG::keys->justPressed->check(key); }

}  // namespace

// Being static, the name outlives the screen. `construct` resets it only when no week is handed
// in.
std::string WeekEditorState::weekFileName = "week1";
Dynamic WeekEditorState::loadedWeek;
bool WeekEditorState::loadError = false;
// One slot serves both saving and opening: every dialog handler below passes this same reference
// on, so each finds the file it is about here.
Ref<platform::files::FileReference> WeekEditorState::_file;

WeekEditorState::WeekEditorState() = default;
WeekEditorState::~WeekEditorState() = default;

// A blank week is made in either case and replaced if one was handed in. Without a week the name
// goes back to "week1"; with one the name is left alone, so a week passed in from another screen
// keeps the file name it was being edited under.
void WeekEditorState::construct(const Dynamic& week) {
  blockPressWhileTypingOn.clear();
  MusicBeatState::construct();
  weekFile = data::WeekData::createWeekFile();
  if (week.isNull()) {
    weekFileName = "week1";
    return;
  }
  weekFile = week;
}

// Expects `construct` to have set `weekFile`, as the characters are made from it. Order of `add`
// is drawing order here: the title picture and lock go in before the band and background, so they
// pass behind them, while the week title and then the panel go in last and stay on top.
void WeekEditorState::create() {
  const double W = FlxG::width;
  txtWeekTitle = runtime::make<FlxText>(W * 0.7, 10, 0, std::string(), 32);
  txtWeekTitle->setFormat(std::string("VCR OSD Mono"), 32, 0xFFFFFFFF, std::string("right"));
  txtWeekTitle->set_alpha(0.7);

  Ref<flixel::graphics::frames::FlxAtlasFrames> ui = Paths::getSparrowAtlas("campaign_menu_UI_assets");
  auto band = runtime::make<flixel::FlxSprite>(0, 56);
  band->makeGraphic(int32_t(W), 386, 0xFFF9CF51);
  bgSprite = runtime::make<flixel::FlxSprite>(0, 56);
  bgSprite->set_antialiasing(data::ClientPrefs::globalAntialiasing);

  weekThing = runtime::make<objects::MenuItem>(0, bgSprite->y + 396, weekFileName);
  // The picture's height is known only once it exists, so the drop below the band is added in a
  // second step: 56 + 396 = 452, plus the height, plus 20.
  weekThing->set_y(weekThing->y + weekThing->get_height() + 20);
  weekThing->set_antialiasing(data::ClientPrefs::globalAntialiasing);
  add(weekThing.get());

  auto blackBar = runtime::make<flixel::FlxSprite>(0, 0);
  blackBar->makeGraphic(int32_t(W), 56, 0xFF000000);
  add(blackBar.get());

  grpWeekCharacters = runtime::make<flixel::group::FlxTypedGroup>();

  lock = runtime::make<flixel::FlxSprite>();
  // Without the atlas the lock has no frames to animate, so the animation is skipped, but the
  // sprite itself must still exist because later code positions and hides it.
  if (ui) {
    lock->set_frames(ui);
    lock->animation->addByPrefix("lock", "lock");
    lock->animation->play(std::string("lock"));
  }
  lock->set_antialiasing(data::ClientPrefs::globalAntialiasing);
  add(lock.get());

  missingFileText = runtime::make<FlxText>(0, 0, W, std::string(), 24);
  missingFileText->setFormat(Paths::font("vcr.ttf"), 24, 0xFFFFFFFF, std::string("center"),
                             flixel::text::FlxTextBorderStyle::of(flixel::text::FlxTextBorderStyle::OUTLINE),
                             0xFF000000);
  missingFileText->set_borderSize(2);
  missingFileText->set_visible(false);
  add(missingFileText.get());

  for (int32_t i = 0; i < 3; ++i) {
    // Spaces the three slots a quarter of the screen apart. On a screen 1280 wide the x values are
    // 320 - 150 = 170, then 490, then 810. The group's order is the order of `weekCharacters`,
    // which `updateText` depends on when it addresses members by index.
    auto character =
        runtime::make<objects::MenuCharacter>(W * 0.25 * (1 + i) - 150, characterName(weekFile, i));
    character->set_y(character->y + 70);
    grpWeekCharacters->add(character.get());
  }
  // The plain band has the same top as the background and is added just before it, so it shows
  // through whenever `reloadBG` hides the background.
  add(band.get());
  add(bgSprite.get());
  add(grpWeekCharacters.get());

  auto tracks = runtime::make<flixel::FlxSprite>(W * 0.07, bgSprite->y + 435);
  tracks->loadGraphic(Dynamic(Paths::image("Menu_Tracks")));
  tracks->set_antialiasing(data::ClientPrefs::globalAntialiasing);
  add(tracks.get());

  txtTracklist = runtime::make<FlxText>(W * 0.05, tracks->y + 60, 0, std::string(), 32);
  txtTracklist->set_alignment(std::string("center"));
  txtTracklist->set_font(Paths::font("vcr.ttf"));
  txtTracklist->set_color(0xFFE55777);
  add(txtTracklist.get());
  add(txtWeekTitle.get());

  // The panel must come first: `reloadAllShit` writes into input fields and tick boxes without
  // null checks, and they are created in here.
  addEditorBox();
  reloadAllShit();

  if (FlxG::mouse) FlxG::mouse->set_visible(true);
  MusicBeatState::create();
}

// Builds the tabbed panel in the lower right corner and the three buttons below the preview. Both
// tab groups are attached before "Week" is selected. On a 1280 by 720 screen the panel's body
// starts at x 1030 and y 345.
void WeekEditorState::addEditorBox() {
  auto tab = [](const char* name) {
    return Dynamic(runtime::makeAnon({{Symbol("name"), Dynamic(name)}, {Symbol("label"), Dynamic(name)}}));
  };
  UI_box = runtime::make<FlxUITabMenu>(nullptr, runtime::makeArray({tab("Week"), tab("Other")}), true);
  // Placed by the panel's own size; the tabs stand above it.
  UI_box->resize(250, 375);
  UI_box->set_x(FlxG::width - 250);
  UI_box->set_y(FlxG::height - 375);
  UI_box->scrollFactor->set(0, 0);
  addWeekUI();
  addOtherUI();
  UI_box->set_selected_tab_id("Week");
  add(UI_box.get());

  // The callbacks hold the screen weakly. The screen owns the buttons and the buttons own the
  // callbacks, so a strong reference would close a cycle and keep the screen alive. If the screen
  // is gone, `lock` gives null and the click does nothing.
  runtime::WeakRef<WeekEditorState> self(this);
  auto button = [&](const char* caption, double shift, std::function<void(WeekEditorState&)> action) {
    auto b = runtime::make<flixel::ui::FlxButton>(0, 650, std::string(caption),
                                                  runtime::makeFunction([self, action](runtime::Args) {
                                                    if (Ref<WeekEditorState> editor = self.lock())
                                                      action(*editor);
                                                    return Dynamic();
                                                  }));
    // Centring sets x, so the shift has to follow it; the other way round the three buttons would
    // end up on top of each other.
    b->screenCenter(flixel::util::FlxAxes::X);
    b->set_x(b->x + shift);
    add(b.get());
  };
  button("Load Week", -120, [](WeekEditorState&) { loadWeek(); });
  // `weekFile` is read at the moment of the click. A week loaded after the buttons were made is
  // therefore the one handed on, and the same holds for saving.
  button("Freeplay", 0, [](WeekEditorState& editor) {
    FlxG::switchState(NextState::fromState(runtime::make<WeekEditorFreeplayState>(editor.weekFile)));
  });
  button("Save Week", 120, [](WeekEditorState& editor) { saveWeek(editor.weekFile); });
}

// Each field is placed from the one before it, so moving one moves those below. The rows fall at y
// 30, 70, 110, 170, 230 and 270, with the tick box at 310; the three character fields stand at x
// 10, 85 and 160.
void WeekEditorState::addWeekUI() {
  auto group = runtime::make<flixel::addons::ui::FlxUI>(Dynamic(), Dynamic(UI_box));
  group->name = "Week";
  // Creating a field through this helper also enters it in the list `handleKeys` gives to the
  // typing guard. A field left out of the list would not hold back the Escape shortcut while
  // someone types in it.
  auto listed = [this](Ref<FlxUIInputText> input) {
    blockPressWhileTypingOn.push_back(input);
    return input;
  };
  songsInputText = listed(field(10, 30, 200));
  opponentInputText = listed(field(10, songsInputText->y + 40, 70));
  boyfriendInputText = listed(field(opponentInputText->x + 75, opponentInputText->y, 70));
  girlfriendInputText = listed(field(boyfriendInputText->x + 75, opponentInputText->y, 70));
  backgroundInputText = listed(field(10, opponentInputText->y + 40, 120));
  displayNameInputText = listed(field(10, backgroundInputText->y + 60, 200));
  weekNameInputText = listed(field(10, displayNameInputText->y + 60, 150));
  weekFileInputText = listed(field(10, weekNameInputText->y + 40, 100));
  // Needs the title picture, the lock and the missing-file text, so `create` must have made them
  // already. The file field is still empty here, which brings up the missing-file text;
  // `reloadAllShit` fills the field and repeats the call before `create` ends.
  reloadWeekThing();

  hideCheckbox = runtime::make<FlxUICheckBox>(10, weekFileInputText->y + 40,
                                              std::string("Hide Week from Story Mode?"), 100);
  runtime::WeakRef<WeekEditorState> self(this);
  hideCheckbox->callback = runtime::makeFunction([self](runtime::Args) {
    if (Ref<WeekEditorState> editor = self.lock())
      setMember(editor->weekFile, "hideStoryMode", Dynamic(editor->hideCheckbox->checked));
    return Dynamic();
  });

  auto above = [](const Ref<FlxUIInputText>& input, const char* text) {
    return label(input->x, input->y - 18, text);
  };
  group->add(above(songsInputText, "Songs:").get());
  group->add(above(opponentInputText, "Characters:").get());
  group->add(above(backgroundInputText, "Background Asset:").get());
  group->add(above(displayNameInputText, "Display Name:").get());
  group->add(above(weekNameInputText, "Week Name (for Reset Score Menu):").get());
  group->add(above(weekFileInputText, "Week File:").get());
  for (const auto& input : {songsInputText, opponentInputText, boyfriendInputText, girlfriendInputText,
                            backgroundInputText, displayNameInputText, weekNameInputText, weekFileInputText})
    group->add(input.get());
  group->add(hideCheckbox.get());
  UI_box->addGroup(group.get());
}

// Builds the unlocking and difficulty tab, with rows at y 30, 55, 110 and 170. The two text fields
// are entered in the typing list by hand, as the helper in `addWeekUI` is local to that method.
void WeekEditorState::addOtherUI() {
  auto group = runtime::make<flixel::addons::ui::FlxUI>(Dynamic(), Dynamic(UI_box));
  group->name = "Other";
  runtime::WeakRef<WeekEditorState> self(this);

  lockedCheckbox = runtime::make<FlxUICheckBox>(10, 30, std::string("Week starts Locked"), 100);
  lockedCheckbox->callback = runtime::makeFunction([self](runtime::Args) {
    if (Ref<WeekEditorState> editor = self.lock()) {
      // The box says locked but the key says unlocked, so the value is inverted: ticked stores
      // false. `reloadAllShit` inverts it back when it reads the key.
      setMember(editor->weekFile, "startUnlocked", Dynamic(!editor->lockedCheckbox->checked));
      editor->showLocked();
    }
    return Dynamic();
  });
  hiddenUntilUnlockCheckbox =
      runtime::make<FlxUICheckBox>(10, lockedCheckbox->y + 25, std::string("Hidden until Unlocked"), 110);
  // Starts dimmed to match an unticked lock box; `showLocked` sets the real value once the week
  // has been read.
  hiddenUntilUnlockCheckbox->set_alpha(0.4);
  hiddenUntilUnlockCheckbox->callback = runtime::makeFunction([self](runtime::Args) {
    if (Ref<WeekEditorState> editor = self.lock())
      setMember(editor->weekFile, "hiddenUntilUnlocked", Dynamic(editor->hiddenUntilUnlockCheckbox->checked));
    return Dynamic();
  });

  weekBeforeInputText = field(10, hiddenUntilUnlockCheckbox->y + 55, 100);
  blockPressWhileTypingOn.push_back(weekBeforeInputText);
  difficultiesInputText = field(10, weekBeforeInputText->y + 60, 200);
  blockPressWhileTypingOn.push_back(difficultiesInputText);

  group->add(label(weekBeforeInputText->x, weekBeforeInputText->y - 28,
                   "Week File name of the Week you have\nto finish for Unlocking:")
                 .get());
  group->add(label(difficultiesInputText->x, difficultiesInputText->y - 20, "Difficulties:").get());
  group->add(label(difficultiesInputText->x, difficultiesInputText->y + 20,
                   "Default difficulties are \"Easy, Normal, Hard\"\nwithout quotes.")
                 .get());
  group->add(weekBeforeInputText.get());
  group->add(difficultiesInputText.get());
  group->add(hiddenUntilUnlockCheckbox.get());
  group->add(lockedCheckbox.get());
  UI_box->addGroup(group.get());
}

void WeekEditorState::showLocked() {
  const bool locked = lockedCheckbox && lockedCheckbox->checked;
  if (lock) lock->set_visible(locked);
  if (hiddenUntilUnlockCheckbox) hiddenUntilUnlockCheckbox->set_alpha(0.4 + 0.6 * (locked ? 1 : 0));
}

std::string WeekEditorState::songName(const Dynamic& row) {
  // A row that is no list has no name to show.
  const runtime::Array* entries = row.asArray();
  if (!entries) return {};
  return entries->get(0).toString();
}

// Copies the whole week into the panel and preview, both on creation and after a load. The helpers
// at the end come last because they read what was set above: `reloadWeekThing` takes its name from
// the file field and `showLocked` looks at the lock box.
void WeekEditorState::reloadAllShit() {
  std::string names;
  // Joins the names with ", ", the form `splitNames` takes apart again. If `songs` is no list, the
  // field is left empty.
  if (const runtime::Array* songs = member(weekFile, "songs").asArray())
    for (int32_t i = 0; i < songs->get_length(); ++i) names += (i ? ", " : "") + songName(songs->get(i));
  songsInputText->set_text(names);
  backgroundInputText->set_text(shown(member(weekFile, "weekBackground")));
  displayNameInputText->set_text(shown(member(weekFile, "storyName")));
  weekNameInputText->set_text(shown(member(weekFile, "weekName")));
  weekFileInputText->set_text(weekFileName);
  opponentInputText->set_text(characterName(weekFile, 0));
  boyfriendInputText->set_text(characterName(weekFile, 1));
  girlfriendInputText->set_text(characterName(weekFile, 2));
  hideCheckbox->set_checked(member(weekFile, "hideStoryMode").isTrue());
  weekBeforeInputText->set_text(shown(member(weekFile, "weekBefore")));
  difficultiesInputText->set_text(std::string());
  if (!member(weekFile, "difficulties").isNull())
    difficultiesInputText->set_text(shown(member(weekFile, "difficulties")));
  // A week without the key starts unlocked, as the game reads it.
  const Dynamic unlocked = member(weekFile, "startUnlocked");
  // Null needs its own test so that an absent key does not count as false. Absent or true leaves
  // the box unticked; false ticks it.
  lockedCheckbox->set_checked(!unlocked.isNull() && !unlocked.isTrue());
  hiddenUntilUnlockCheckbox->set_checked(member(weekFile, "hiddenUntilUnlocked").isTrue());
  showLocked();
  reloadBG();
  reloadWeekThing();
  updateText();
}

// Tries the mod folders first, then the resolved asset path, then the asset front end. The check
// on the name comes before all of these because the key contains text typed into a field.
bool WeekEditorState::imageExists(const std::string& key) {
  const std::string file = "images/" + key + ".png";
  if (!ContentFiles::allowed(file)) return false;
  if (ContentFiles::exists(Paths::modFolders(file))) return true;
  const std::string asset = Paths::getPath(file, std::string("IMAGE"));
  if (ContentFiles::exists(asset)) return true;
  auto& assets = FlxG::assets;
  // `exists` is a callable held in a member and may be unset, so it is tested before being called.
  return assets && assets->exists && assets->exists(asset, flixel::system::frontEnds::FlxAssetType::IMAGE);
}

// Shows the background named in the week, or hides the sprite if the name is empty or its image is
// not found. It reads the week and not the field, so `getEvent` has to store the new name before
// calling this.
void WeekEditorState::reloadBG() {
  bgSprite->set_visible(true);
  const Dynamic background = member(weekFile, "weekBackground");
  const std::string name = background.isNull() ? std::string() : background.toString();
  if (!name.empty() && imageExists("menubackgrounds/menu_" + name)) {
    bgSprite->loadGraphic(Dynamic(Paths::image("menubackgrounds/menu_" + name)));
    return;
  }
  bgSprite->set_visible(false);
}

void WeekEditorState::reloadWeekThing() {
  weekThing->set_visible(true);
  missingFileText->set_visible(false);
  // The field decides while it exists, and `weekFileName` stands in until then. The presence line
  // below uses `weekFileName`, so whoever changes the field's text must update that too.
  const std::string name = trim(weekFileInputText ? weekFileInputText->text : weekFileName);
  if (!name.empty() && imageExists("storymenu/" + name)) {
    weekThing->loadGraphic(Dynamic(Paths::image("storymenu/" + name)));
  } else {
    weekThing->set_visible(false);
    missingFileText->set_visible(true);
    missingFileText->set_text("MISSING FILE: images/storymenu/" + name + ".png");
  }
  // A newly loaded picture can have a different width, so centring has to follow the loading. A
  // hidden picture is still measured, since the lock is placed beside it.
  recalculateStuffPosition();
  api::DiscordClient::changePresence("Week Editor", "Editting: " + weekFileName);
}

void WeekEditorState::recalculateStuffPosition() {
  // Centre the picture first, as the lock's place is counted from its new x. With a screen 1280
  // wide and a picture 400 wide, the picture goes to 440 and the lock to 440 + 400 + 10 = 850.
  weekThing->set_x((FlxG::width - weekThing->get_width()) / 2);
  lock->set_x(weekThing->get_width() + 10 + weekThing->x);
}

// Refreshes the characters, track list and week title from `weekFile`. Both texts are positioned
// after being set, because their widths depend on their content.
void WeekEditorState::updateText() {
  for (int32_t i = 0; i < 3 && i < grpWeekCharacters->get_length(); ++i)
    if (auto* character = dynamic_cast<objects::MenuCharacter*>(grpWeekCharacters->members[size_t(i)].get()))
      character->changeCharacter(characterName(weekFile, i));

  // Only as many lines as the screen could ever show: a week of thousands
  // of songs would otherwise draw a picture taller than any screen.
  std::string list;
  // The cap is the screen height over 16, which on a screen 720 high is 45 names. It limits only
  // this preview; the week keeps all its songs.
  if (const runtime::Array* songs = member(weekFile, "songs").asArray())
    for (int32_t i = 0; i < songs->get_length() && i < FlxG::height / 16; ++i) list += songName(songs->get(i)) + "\n";
  txtTracklist->set_text(runtime::utf16::toUpperCase(list));
  // Centres the list on a point 0.5 - 0.35 = 0.15 of the way across, which is x 192 on a screen
  // 1280 wide.
  txtTracklist->set_x((FlxG::width - txtTracklist->get_width()) / 2 - FlxG::width * 0.35);

  txtWeekTitle->set_text(runtime::utf16::toUpperCase(shown(member(weekFile, "storyName"))));
  // Keeps the right edge 10 pixels from the screen's edge whatever the length of the title.
  txtWeekTitle->set_x(FlxG::width - (txtWeekTitle->get_width() + 10));
}

void WeekEditorState::rebuildSongs(const Dynamic& week, const std::string& text) {
  if (!week.asAnon()) return;
  // A missing list, or a value that is no list, is replaced and stored in the week before it is
  // filled, so the rows added below end up in the week itself.
  Ref<runtime::Array> songs(member(week, "songs").asArray());
  if (!songs) {
    songs = runtime::make<runtime::Array>();
    setMember(week, "songs", Dynamic(songs));
  }
  // Names are matched to rows by position, not by content. Since there is always at least one
  // part, clearing the field leaves one row with an empty name instead of an empty list.
  const std::vector<std::string> parts = splitNames(text);
  while (size_t(songs->get_length()) > parts.size()) songs->pop();
  for (size_t i = 0; i < parts.size(); ++i) {
    const int32_t at = int32_t(i);
    runtime::Array* row = at < songs->get_length() ? songs->get(at).asArray() : nullptr;
    if (!row) {
      const Dynamic fresh = data::WeekData::songEntry(parts[i]);
      // An index inside the list means the entry there was no row and is replaced. Otherwise the
      // index equals the length, as the loop fills positions in order, and pushing puts the row in
      // the right place.
      if (at < songs->get_length())
        songs->set(at, fresh);
      else
        songs->push(fresh);
      continue;
    }
    // Only the name is overwritten, so an existing row keeps its icon, colour and further entries
    // unless the test below applies.
    row->set(0, Dynamic(parts[i]));
    const Dynamic icon = row->get(1);
    // Replaces an icon that is missing or reads as a number other than 0, along with its colour.
    // "bf" reads as 0 and stays; 5 or "2x" becomes "dad" with the template colour.
    if (icon.isNull() || iconNumber(icon) != 0) {
      row->set(1, Dynamic("dad"));
      row->set(2, templateColour());
    }
  }
}

// Finds the edited field by comparing pointers with the sender, stores the trimmed text under its
// key and refreshes just what shows it. The week name, the week before and the difficulties are
// not part of the preview, so those branches only store.
void WeekEditorState::getEvent(const std::string& name, const Dynamic& sender, const Dynamic&,
                               Ref<runtime::Array>) {
  if (name != FlxUIInputText::CHANGE_EVENT) return;
  auto* from = dynamic_cast<FlxUIInputText*>(sender.asObject());
  if (!from) return;
  if (from == weekFileInputText.get()) {
    // Set before the reload, which sends this name to the presence line.
    weekFileName = trim(from->text);
    reloadWeekThing();
  } else if (from == opponentInputText.get() || from == boyfriendInputText.get() ||
             from == girlfriendInputText.get()) {
    // The three slots are the fields'; any further entries stay as the file has them.
    Ref<runtime::Array> names(member(weekFile, "weekCharacters").asArray());
    if (!names) {
      names = runtime::make<runtime::Array>();
      setMember(weekFile, "weekCharacters", Dynamic(names));
    }
    // All three slots are written whichever field changed, so a list that was just created or was
    // too short ends up with every slot filled.
    names->set(0, Dynamic(trim(opponentInputText->text)));
    names->set(1, Dynamic(trim(boyfriendInputText->text)));
    names->set(2, Dynamic(trim(girlfriendInputText->text)));
    updateText();
  } else if (from == backgroundInputText.get()) {
    setMember(weekFile, "weekBackground", Dynamic(trim(from->text)));
    reloadBG();
  } else if (from == displayNameInputText.get()) {
    setMember(weekFile, "storyName", Dynamic(trim(from->text)));
    updateText();
  } else if (from == weekNameInputText.get()) {
    setMember(weekFile, "weekName", Dynamic(trim(from->text)));
  } else if (from == songsInputText.get()) {
    rebuildSongs(weekFile, from->text);
    updateText();
  } else if (from == weekBeforeInputText.get()) {
    setMember(weekFile, "weekBefore", Dynamic(trim(from->text)));
  } else if (from == difficultiesInputText.get()) {
    setMember(weekFile, "difficulties", Dynamic(trim(from->text)));
  }
}

void WeekEditorState::handleKeys() {
  // Collected anew each frame as plain pointers, which stay valid because
  // `blockPressWhileTypingOn` holds the references.
  TypingGuard::Fields fields;
  for (const auto& input : blockPressWhileTypingOn) fields.push_back(input.get());
  // While a field has the typing, Enter only releases it and the early return keeps Escape from
  // leaving the editor. Escape leaves only when no field is being typed in.
  if (TypingGuard::update(fields) == TypingGuard::Mode::Typing) {
    if (justPressed(FlxKey::ENTER)) TypingGuard::release(fields);
    return;
  }
  if (justPressed(FlxKey::ESCAPE)) MasterEditorMenu::leaveEditor();
}

void WeekEditorState::update(double elapsed) {
  // Takes over a week left by `onLoadComplete`. The static is cleared before the reload, so a
  // loaded week is applied once and not again on every frame.
  if (!loadedWeek.isNull()) {
    weekFile = loadedWeek;
    loadedWeek = Dynamic();
    flixel::addons::ui::FlxUI::guard("Week Editor load", [this] { reloadAllShit(); });
  }
  flixel::addons::ui::FlxUI::guard("Week Editor keys", [this] { handleKeys(); });
  MusicBeatState::update(elapsed);
  // The lock and the missing-file text follow the title picture's height. This comes after the
  // base update, which may move the picture, so that they do not trail it by a frame.
  if (lock && weekThing) lock->set_y(weekThing->y);
  if (missingFileText && weekThing) missingFileText->set_y(weekThing->y + 36);
}

bool WeekEditorState::acceptsFile(const Dynamic& object) {
  return EditorFiles::has(object, "weekCharacters") && EditorFiles::has(object, "weekName");
}

namespace {
// Only static methods are used as handlers, so a dialog can finish without the screen that opened
// it still being there.
EditorFiles::Handlers saveHandlers() {
  return EditorFiles::staticHandlers(&WeekEditorState::onSaveComplete, &WeekEditorState::onSaveCancel,
                                     &WeekEditorState::onSaveError);
}
EditorFiles::Handlers loadHandlers() {
  return EditorFiles::staticHandlers(&WeekEditorState::onLoadComplete, &WeekEditorState::onLoadCancel,
                                     &WeekEditorState::onLoadError);
}
}  // namespace

void WeekEditorState::saveWeek(Dynamic week) {
  // Freeplay reads each entry by position up to its composer line.
  data::WeekData::completeSongEntries(week);
  EditorFiles::save(_file, EditorFiles::print(week), weekFileName + ".json", saveHandlers(), "weeks");
}

void WeekEditorState::loadWeek() { EditorFiles::open(_file, loadHandlers(), "weeks"); }

void WeekEditorState::onSaveComplete(Dynamic event) {
  EditorFiles::saveComplete(_file, saveHandlers(), event);
}
void WeekEditorState::onSaveCancel(Dynamic) { EditorFiles::saveCancel(_file, saveHandlers()); }
void WeekEditorState::onSaveError(Dynamic event) { EditorFiles::saveError(_file, saveHandlers(), event); }

void WeekEditorState::onLoadComplete(Dynamic) {
  // The name is read before `loadComplete` is given the file reference. For "tutorial.json", 13
  // units long, the cut below keeps the first 8 and leaves "tutorial".
  const std::string name = _file ? _file->name : std::string();
  const Dynamic loaded = EditorFiles::loadComplete(_file, loadHandlers(), &acceptsFile);
  // On a refused file only the pending week and the error flag change. `weekFileName` and the week
  // on screen stay as they were, so editing can go on.
  if (loaded.isNull()) {
    loadedWeek = Dynamic();
    loadError = true;
    return;
  }
  loadedWeek = loaded;
  // Five characters off whatever the ending, counted as the runtime counts.
  weekFileName = runtime::utf16::substring(name, 0, runtime::utf16::length(name) - 5);
  loadError = false;
}
void WeekEditorState::onLoadCancel(Dynamic) { EditorFiles::loadCancel(_file, loadHandlers()); }
void WeekEditorState::onLoadError(Dynamic) { EditorFiles::loadError(_file, loadHandlers()); }

// Makes the class reachable by name through the runtime. The strings are the lookup keys, so
// renaming a C++ member must not change them. Helpers such as `handleKeys`, `showLocked` and
// `rebuildSongs` are not registered here.
RUNTIME_REGISTER() {
  using E = WeekEditorState;
  // A null value used as the default argument. For the constructor it means a call without a week
  // takes the blank-week path in `construct`.
  const Dynamic none;
  runtime::ClassBuilder<E>("tempra.states.editors.WeekEditorState", "tempra.backend.MusicBeatState")
      .constructor<Dynamic>({none})
      .staticField("weekFileName", &E::weekFileName)
      .staticField("loadedWeek", &E::loadedWeek)
      .staticField("loadError", &E::loadError)
      .staticField("_file", &E::_file)
      .field("txtWeekTitle", &E::txtWeekTitle)
      .field("bgSprite", &E::bgSprite)
      .field("lock", &E::lock)
      .field("txtTracklist", &E::txtTracklist)
      .field("grpWeekCharacters", &E::grpWeekCharacters)
      .field("weekThing", &E::weekThing)
      .field("missingFileText", &E::missingFileText)
      .field("weekFile", &E::weekFile)
      .field("UI_box", &E::UI_box)
      .field("blockPressWhileTypingOn", &E::blockPressWhileTypingOn)
      .field("songsInputText", &E::songsInputText)
      .field("backgroundInputText", &E::backgroundInputText)
      .field("displayNameInputText", &E::displayNameInputText)
      .field("weekNameInputText", &E::weekNameInputText)
      .field("weekFileInputText", &E::weekFileInputText)
      .field("opponentInputText", &E::opponentInputText)
      .field("boyfriendInputText", &E::boyfriendInputText)
      .field("girlfriendInputText", &E::girlfriendInputText)
      .field("hideCheckbox", &E::hideCheckbox)
      .field("weekBeforeInputText", &E::weekBeforeInputText)
      .field("difficultiesInputText", &E::difficultiesInputText)
      .field("lockedCheckbox", &E::lockedCheckbox)
      .field("hiddenUntilUnlockCheckbox", &E::hiddenUntilUnlockCheckbox)
      .method("create", &E::create)
      .method("update", &E::update)
      .method("getEvent", &E::getEvent, {none, none, none, none})
      .method("addEditorBox", &E::addEditorBox)
      .method("addWeekUI", &E::addWeekUI)
      .method("addOtherUI", &E::addOtherUI)
      .method("reloadAllShit", &E::reloadAllShit)
      .method("reloadBG", &E::reloadBG)
      .method("reloadWeekThing", &E::reloadWeekThing)
      .method("recalculateStuffPosition", &E::recalculateStuffPosition)
      .method("updateText", &E::updateText)
      .staticMethod("loadWeek", &E::loadWeek)
      .staticMethod("saveWeek", &E::saveWeek)
      .staticMethod("onSaveComplete", &E::onSaveComplete, {none})
      .staticMethod("onSaveCancel", &E::onSaveCancel, {none})
      .staticMethod("onSaveError", &E::onSaveError, {none})
      .staticMethod("onLoadComplete", &E::onLoadComplete, {none})
      .staticMethod("onLoadCancel", &E::onLoadCancel, {none})
      .staticMethod("onLoadError", &E::onLoadError, {none});
}

}  // namespace tempra::states::editors
