/*
 * Shows a week's songs as a scrolling list and edits the selected one in place. create builds a
 * row and an icon for each song, then the panel, and changeSelection copies the selected song's
 * icon name and colour into the panel. Edits travel the other way: getEvent and the paste button
 * write the panel's values straight into weekFile, which the save and story mode buttons hand on.
 * Each frame update first looks for a newly loaded week, and only without one reads the keys.
 * Rows, icons and the week's songs share one index, so their order must agree.
 */
#include "tempra/states/editors/WeekEditorFreeplayState.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "extensions/FlxUIInputTextEx.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/addons/ui/FlxUI.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/input/FlxBaseKeyList.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/ui/FlxButton.h"
#include "flixel/util/FlxAxes.h"
#include "flixel/util/typeLimit/NextState.h"
#include "platform/system/Clipboard.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Numbers.h"
#include "runtime/Reflect.h"
#include "runtime/StringTools.h"
#include "runtime/Trace.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Controls.h"
#include "tempra/data/WeekData.h"
#include "tempra/objects/Alphabet.h"
#include "tempra/objects/HealthIcon.h"
#include "tempra/states/editors/MasterEditorMenu.h"
#include "tempra/states/editors/TypingGuard.h"
#include "tempra/states/editors/WeekEditorState.h"

namespace tempra::states::editors {

using flixel::FlxG;
using flixel::addons::ui::FlxUICheckBox;
using flixel::addons::ui::FlxUIInputText;
using flixel::addons::ui::FlxUINumericStepper;
using flixel::addons::ui::FlxUITabMenu;
using flixel::input::keyboard::FlxKey;
using flixel::text::FlxText;
using flixel::util::typeLimit::NextState;
using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;

namespace {

Dynamic member(const Dynamic& week, const char* name) { return runtime::Reflect::field(week, Symbol(name)); }

// An entry of a row as text; a row that is no list has none.
std::string entryText(const Dynamic& row, int32_t index) {
  const runtime::Array* entries = row.asArray();
  if (!entries) return {};
  const Dynamic value = entries->get(index);
  // A null name still goes through toString; a null in a later slot reads as empty text.
  return value.isNull() && index != 0 ? std::string() : value.toString();
}

// A colour entry rounded half up; a missing or non-numeric one is 0.
int32_t colourEntry(const runtime::Array* row, int32_t index) {
  // A row is a list of name, icon and colour, the colour being a list of red, green and blue. An
  // entry of 146.5 gives 147.
  const runtime::Array* colour = row ? row->get(2).asArray() : nullptr;
  if (!colour) return 0;
  const Dynamic v = colour->get(index);
  if (!v.isNumber() || !std::isfinite(v.asFloat())) return 0;
  return runtime::num::checkedInt(std::floor(v.asFloat() + 0.5));
}

// The finite test comes first because NaN or infinity has no whole number to convert to.
int32_t rounded(double value) {
  return std::isfinite(value) ? runtime::num::checkedInt(std::floor(value + 0.5)) : 0;
}

// A part read as a whole number: its leading digits after an optional
// sign, 0 when it starts with none.
int64_t leadingInteger(const std::string& part) {
  size_t i = 0;
  while (i < part.size() && std::isspace(static_cast<unsigned char>(part[i]))) ++i;
  bool negative = false;
  if (i < part.size() && (part[i] == '-' || part[i] == '+')) negative = part[i++] == '-';
  int64_t value = 0;
  // Capped at 2^40 on each digit, so a long run of digits cannot overflow the 64 bits. " -12px"
  // gives -12: the space is skipped and reading stops at the p.
  for (; i < part.size() && std::isdigit(static_cast<unsigned char>(part[i])); ++i)
    value = std::min<int64_t>(value * 10 + (part[i] - '0'), int64_t(1) << 40);
  return negative ? -value : value;
}

bool justPressed(int32_t key) { return FlxG::keys && FlxG::keys->justPressed->check(key); }

}  // namespace

// Defined here because the header only forward-declares the widget types its Ref members hold.
WeekEditorFreeplayState::WeekEditorFreeplayState() = default;
WeekEditorFreeplayState::~WeekEditorFreeplayState() = default;

void WeekEditorFreeplayState::construct(const Dynamic& week) {
  iconArray.clear();
  curSelected = 0;
  MusicBeatState::construct();
  // A fresh week stands in when none is passed, so the rest of the state has one to read.
  weekFile = data::WeekData::createWeekFile();
  if (!week.isNull()) weekFile = week;
}

// Counts the rows built on screen, not the songs in the week; 0 until create has made the group.
int32_t WeekEditorFreeplayState::songCount() const { return grpSongs ? grpSongs->get_length() : 0; }

// Null when the index lies outside the week's songs or the rows built, or when the song's entry is
// no list, so callers need just the one null test before writing.
runtime::Array* WeekEditorFreeplayState::selectedRow() const {
  const runtime::Array* songs = member(weekFile, "songs").asArray();
  if (!songs || curSelected < 0 || curSelected >= songs->get_length() || curSelected >= songCount())
    return nullptr;
  return songs->get(curSelected).asArray();
}

void WeekEditorFreeplayState::create() {
  // Added first, so everything added after it is drawn over it.
  bg = runtime::make<flixel::FlxSprite>();
  bg->loadGraphic(Dynamic(Paths::image("menuDesat")));
  bg->set_antialiasing(data::ClientPrefs::globalAntialiasing);
  bg->set_color(0xFFFFFFFF);
  add(bg.get());

  grpSongs = runtime::make<flixel::group::FlxTypedGroup>();
  add(grpSongs.get());

  if (const runtime::Array* songs = member(weekFile, "songs").asArray()) {
    for (int32_t i = 0; i < songs->get_length(); ++i) {
      const Dynamic row = songs->get(i);
      // A row that is no list shows an empty name.
      const std::string name = row.asArray() ? entryText(row, 0) : std::string();
      // Rows start 70 apart: the third, at index 2, starts at 170.
      auto text = runtime::make<objects::Alphabet>(0, 70 * i + 30, name, true, false);
      text->isMenuItem = true;
      text->targetY = i;
      grpSongs->add(text.get());

      auto icon = runtime::make<objects::HealthIcon>(entryText(row, 1), false);
      icon->set_sprTracker(text.get());
      // Pushed once for each song, even for a row that is no list, so that icon i belongs to song
      // i.
      iconArray.push_back(icon);
      // Icons go to the state and not to grpSongs, whose length songCount takes as the number of
      // songs.
      add(icon.get());
    }
  }

  addEditorBox();
  // Comes after the panel is built, since it fills the steppers and the icon field. A change of 0
  // selects the first song and sets the tint.
  changeSelection(0);
  MusicBeatState::create();
}

void WeekEditorFreeplayState::addEditorBox() {
  auto tabs = runtime::makeArray({Dynamic(
      runtime::makeAnon({{Symbol("name"), Dynamic("Freeplay")}, {Symbol("label"), Dynamic("Freeplay")}}))});
  UI_box = runtime::make<FlxUITabMenu>(nullptr, tabs, true);
  // Placed by the panel's own size; the tabs stand above it.
  UI_box->resize(250, 200);
  // Leaves 100 free on the right and 60 below: on a 1280 by 720 screen the panel sits at 930, 460
  // and ends at 660, just above the bar at 670.
  UI_box->set_x(FlxG::width - 250 - 100);
  UI_box->set_y(FlxG::height - 200 - 60);
  UI_box->scrollFactor->set(0, 0);
  addFreeplayUI();
  UI_box->set_selected_tab_id("Freeplay");
  add(UI_box.get());

  auto bar = runtime::make<flixel::FlxSprite>(0, 670);
  bar->makeGraphic(FlxG::width, 50, 0xFF000000);
  bar->set_alpha(0.6);
  add(bar.get());

  // The state owns the buttons, so a strong reference in their callbacks would make a ring that
  // keeps both alive. lock gives a strong one for the length of the click, or nothing once the
  // state is gone.
  runtime::WeakRef<WeekEditorFreeplayState> self(this);
  auto button = [&](const char* caption, double shift, std::function<void(WeekEditorFreeplayState&)> action) {
    auto b = runtime::make<flixel::ui::FlxButton>(0, 685, std::string(caption),
                                                  runtime::makeFunction([self, action](runtime::Args) {
                                                    if (Ref<WeekEditorFreeplayState> tab = self.lock())
                                                      action(*tab);
                                                    return Dynamic();
                                                  }));
    // Centred first and then shifted, so the shift counts from the middle of the screen whatever
    // the button's width.
    b->screenCenter(flixel::util::FlxAxes::X);
    b->set_x(b->x + shift);
    add(b.get());
  };
  // Needs nothing from this state: update watches WeekEditorState::loadedWeek for the result.
  button("Load Week", -120, [](WeekEditorFreeplayState&) { WeekEditorState::loadWeek(); });
  button("Story Mode", 0, [](WeekEditorFreeplayState& tab) {
    // Passes on the week held now, so edits not yet saved go along.
    FlxG::switchState(NextState::fromState(runtime::make<WeekEditorState>(tab.weekFile)));
  });
  button("Save Week", 120, [](WeekEditorFreeplayState& tab) { WeekEditorState::saveWeek(tab.weekFile); });
}

void WeekEditorFreeplayState::addFreeplayUI() {
  auto group = runtime::make<flixel::addons::ui::FlxUI>(Dynamic(), Dynamic(UI_box));
  group->name = "Freeplay";
  // Each stepper moves by 20, starts at 255, stays within 0 to 255 and shows no decimals.
  // changeSelection replaces the starting value when there is a song.
  bgColorStepperR = runtime::make<FlxUINumericStepper>(10, 40, 20, 255, 0, 255, 0);
  bgColorStepperG = runtime::make<FlxUINumericStepper>(80, 40, 20, 255, 0, 255, 0);
  bgColorStepperB = runtime::make<FlxUINumericStepper>(150, 40, 20, 255, 0, 255, 0);

  runtime::WeakRef<WeekEditorFreeplayState> self(this);
  // Turns a member function into a button callback, holding the state weakly for the same reason
  // as the buttons in addEditorBox.
  auto act = [self](void (WeekEditorFreeplayState::*action)()) {
    return runtime::makeFunction([self, action](runtime::Args) {
      if (Ref<WeekEditorFreeplayState> tab = self.lock()) (tab.get()->*action)();
      return Dynamic();
    });
  };
  auto copy = runtime::make<flixel::ui::FlxButton>(10, bgColorStepperR->y + 25, std::string("Copy Color"),
                                                   act(&WeekEditorFreeplayState::copyColor));
  auto paste = runtime::make<flixel::ui::FlxButton>(140, copy->y, std::string("Paste Color"),
                                                    act(&WeekEditorFreeplayState::pasteColor));
  iconInputText =
      runtime::make<extensions::FlxUIInputTextEx>(10, bgColorStepperR->y + 70, 100, std::string(), 8);

  hideFreeplayCheckbox =
      runtime::make<FlxUICheckBox>(10, iconInputText->y + 30, std::string("Hide Week from Freeplay?"), 100);
  // Set before the callback is attached, so showing the week's value cannot write to the week.
  hideFreeplayCheckbox->set_checked(member(weekFile, "hideFreeplay").isTrue());
  // The tick goes into the week at once, with no event through getEvent. A week that is no object
  // is left as it is.
  hideFreeplayCheckbox->callback = runtime::makeFunction([self](runtime::Args) {
    if (Ref<WeekEditorFreeplayState> tab = self.lock())
      if (runtime::Anon* week = tab->weekFile.asAnon())
        week->set(Symbol("hideFreeplay"), Dynamic(tab->hideFreeplayCheckbox->checked));
    return Dynamic();
  });

  group->add(runtime::make<FlxText>(10, bgColorStepperR->y - 18, 0,
                                    std::string("Selected background Color R/G/B:"), 8)
                 .get());
  group->add(runtime::make<FlxText>(10, iconInputText->y - 18, 0, std::string("Selected icon:"), 8).get());
  group->add(bgColorStepperR.get());
  group->add(bgColorStepperG.get());
  group->add(bgColorStepperB.get());
  group->add(copy.get());
  group->add(paste.get());
  group->add(iconInputText.get());
  group->add(hideFreeplayCheckbox.get());
  UI_box->addGroup(group.get());
}

// Takes the colour from the background's tint, which writeColour keeps in step with the steppers.
// A tint of 0xFF9271FD is copied as "146,113,253", the form pastedColour reads back. Without songs
// the tint is no song's colour, so nothing is copied.
void WeekEditorFreeplayState::copyColor() {
  if (songCount() == 0) return;
  const uint32_t c = bg->color;
  platform::system::Clipboard::setText(std::to_string((c >> 16) & 0xFF) + "," +
                                       std::to_string((c >> 8) & 0xFF) + "," + std::to_string(c & 0xFF));
}

// "300, -20, 7x" gives 255, 20 and 7. An empty part counts as 0, parts past the third are dropped,
// and "1,2" gives an empty list, which pasteColor takes as nothing to paste.
std::vector<int32_t> WeekEditorFreeplayState::pastedColour(const std::string& text) {
  std::vector<int32_t> values;
  const std::string whole = runtime::StringTools::trim(text);
  size_t from = 0;
  while (true) {
    const size_t comma = whole.find(',', from);
    int64_t v =
        leadingInteger(whole.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (v > 255) v = 255;
    // A minus sign is dropped, not cut to 0. Since that can bring a value above 255 again, as -300
    // becomes 300, the next line caps it a second time.
    if (v < 0) v = -v;
    values.push_back(int32_t(std::min<int64_t>(v, 255)));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  if (values.size() < 3) return {};
  values.resize(3);
  return values;
}

void WeekEditorFreeplayState::pasteColor() {
  if (songCount() == 0) return;
  const std::string text = platform::system::Clipboard::text();
  if (text.empty()) return;
  const std::vector<int32_t> values = pastedColour(text);
  if (values.empty()) return;
  bgColorStepperR->set_value(values[0]);
  bgColorStepperG->set_value(values[1]);
  bgColorStepperB->set_value(values[2]);
  // Called after all three steppers are set, so the row and the tint end with the whole pasted
  // colour.
  updateBG();
}

// Moves the selection, then brings the list, the icons, the panel and the tint in line with it. A
// change of 0 refreshes the current song. The sound plays even when there is nothing to select.
void WeekEditorFreeplayState::changeSelection(int32_t change) {
  if (FlxG::sound) FlxG::sound->play(Dynamic(Paths::sound("scrollMenu")), 0.4);
  const int32_t count = songCount();
  // Nothing to select in a week without songs.
  if (count == 0) return;
  curSelected += change;
  // Wraps at both ends: with three songs, -1 from the first goes to index 2, and +1 from the last
  // goes to 0. A larger step past an end also lands on the opposite end, without counting the
  // rest.
  if (curSelected < 0) curSelected = count - 1;
  if (curSelected >= count) curSelected = 0;

  for (const auto& icon : iconArray) icon->set_alpha(0.6);
  if (size_t(curSelected) < iconArray.size()) iconArray[size_t(curSelected)]->set_alpha(1);
  for (int32_t i = 0; i < count; ++i) {
    auto* row = dynamic_cast<objects::Alphabet*>(grpSongs->members[size_t(i)].get());
    if (!row) continue;
    // The row's distance from the selection: with index 2 selected, row 0 gets -2 and row 3 gets
    // 1. The selected row has 0, which also makes it the one at full alpha.
    row->targetY = i - curSelected;
    row->set_alpha(row->targetY == 0 ? 1 : 0.6);
  }

  const runtime::Array* songs = member(weekFile, "songs").asArray();
  const Dynamic row = songs ? songs->get(curSelected) : Dynamic();
  RUNTIME_TRACE(row);
  // The panel is filled after curSelected has moved, so what writeColour puts back goes to the row
  // the values came from.
  iconInputText->set_text(entryText(row, 1));
  const runtime::Array* entries = row.asArray();
  bgColorStepperR->set_value(colourEntry(entries, 0));
  bgColorStepperG->set_value(colourEntry(entries, 1));
  bgColorStepperB->set_value(colourEntry(entries, 2));
  // Tints the background, and puts the rounded whole numbers back into a colour list the row
  // already has. A row without one shows black and stays without.
  writeColour(false);
}

void WeekEditorFreeplayState::updateBG() { writeColour(true); }

// The steppers into the selected row's colour, then the tint. Only a change
// the user makes gives a row a colour it lacks; showing a row does not.
void WeekEditorFreeplayState::writeColour(bool create) {
  // Without songs the background keeps the white tint create gave it.
  if (songCount() == 0) return;
  const int32_t r = rounded(bgColorStepperR->value), g = rounded(bgColorStepperG->value),
                b = rounded(bgColorStepperB->value);
  if (runtime::Array* row = selectedRow()) {
    runtime::Array* colour = row->get(2).asArray();
    if (!colour && create) {
      // Read back from the row after the set, so the three writes below go into the list the row
      // now holds.
      row->set(2, Dynamic(runtime::makeArray({Dynamic(0), Dynamic(0), Dynamic(0)})));
      colour = row->get(2).asArray();
    }
    if (colour) {
      colour->set(0, Dynamic(r));
      colour->set(1, Dynamic(g));
      colour->set(2, Dynamic(b));
    }
  }
  // Keeps each channel within its 8 bits, so none spills into its neighbour: 146, 113 and 253 give
  // 0xFF9271FD. The row itself takes the values before this clamp.
  auto channel = [](int32_t v) { return uint32_t(std::clamp(v, 0, 255)); };
  bg->set_color(0xFF000000u + channel(r) * 65536u + channel(g) * 256u + channel(b));
}

// Carries the user's edits from the panel into the week. Events are told apart by name and then by
// sender, and what matches neither case is ignored.
void WeekEditorFreeplayState::getEvent(const std::string& name, const Dynamic& sender, const Dynamic&,
                                       Ref<runtime::Array>) {
  runtime::Object* from = sender.asObject();
  if (name == FlxUIInputText::CHANGE_EVENT && dynamic_cast<FlxUIInputText*>(from)) {
    runtime::Array* row = selectedRow();
    if (!row) return;
    // The name is read from iconInputText and not from the sender. It goes into the row first,
    // then to the icon on screen, so both show the same name.
    row->set(1, Dynamic(iconInputText->text));
    if (size_t(curSelected) < iconArray.size())
      iconArray[size_t(curSelected)]->changeIcon(iconInputText->text);
    return;
  }
  // Compared by address with this panel's three steppers. Through updateBG the change also gives
  // the row a colour list if it had none.
  if (name == FlxUINumericStepper::CHANGE_EVENT &&
      (from == bgColorStepperR.get() || from == bgColorStepperG.get() || from == bgColorStepperB.get()))
    updateBG();
}

void WeekEditorFreeplayState::handleKeys() {
  const TypingGuard::Fields fields{iconInputText.get()};
  // Run each frame, since this call also empties and restores the volume keys. While the icon
  // field has focus the rest is skipped: Escape does not leave the editor and the up and down
  // controls do not move the selection.
  if (TypingGuard::update(fields) == TypingGuard::Mode::Typing) {
    // Enter just ends the typing; the other keys count again from the next frame.
    if (justPressed(FlxKey::ENTER)) TypingGuard::release(fields);
    return;
  }
  if (justPressed(FlxKey::ESCAPE)) MasterEditorMenu::leaveEditor();
  if (data::Controls* controls = get_controls()) {
    if (controls->get_UI_UP_P()) changeSelection(-1);
    if (controls->get_UI_DOWN_P()) changeSelection(1);
  }
}

void WeekEditorFreeplayState::update(double elapsed) {
  // A loaded week is shown by a new state built around it, not by changing this one, so rows,
  // icons and panel are made afresh. Both transitions are skipped, which makes the switch look
  // like a refresh.
  if (!WeekEditorState::loadedWeek.isNull()) {
    MusicBeatState::update(elapsed);
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    FlxG::switchState(
        NextState::fromState(runtime::make<WeekEditorFreeplayState>(WeekEditorState::loadedWeek)));
    // Cleared only after the new state has taken the week. Left set, it would make that state's
    // first update switch again, and so on each frame.
    WeekEditorState::loadedWeek = Dynamic();
    return;
  }
  // Keys come before the base update, so a changed selection is in place when the rows and icons
  // are updated this frame.
  flixel::addons::ui::FlxUI::guard("Week Editor freeplay keys", [this] { handleKeys(); });
  MusicBeatState::update(elapsed);
}

RUNTIME_REGISTER() {
  using F = WeekEditorFreeplayState;
  // Callers that go by name get the same defaults as the C++ declarations: a null week, which
  // makes construct keep its fresh one, and a change of 0.
  const Dynamic none;
  runtime::ClassBuilder<F>("tempra.states.editors.WeekEditorFreeplayState", "tempra.backend.MusicBeatState")
      .constructor<Dynamic>({none})
      .field("weekFile", &F::weekFile)
      .field("bg", &F::bg)
      .field("grpSongs", &F::grpSongs)
      .field("iconArray", &F::iconArray)
      .field("curSelected", &F::curSelected)
      .field("UI_box", &F::UI_box)
      .field("bgColorStepperR", &F::bgColorStepperR)
      .field("bgColorStepperG", &F::bgColorStepperG)
      .field("bgColorStepperB", &F::bgColorStepperB)
      .field("iconInputText", &F::iconInputText)
      .field("hideFreeplayCheckbox", &F::hideFreeplayCheckbox)
      .method("create", &F::create)
      .method("update", &F::update)
      .method("getEvent", &F::getEvent, {none, none, none, none})
      .method("addEditorBox", &F::addEditorBox)
      .method("addFreeplayUI", &F::addFreeplayUI)
      .method("changeSelection", &F::changeSelection, {Dynamic(0)})
      .method("updateBG", &F::updateBG)
      .method("copyColor", &F::copyColor)
      .method("pasteColor", &F::pasteColor);
}

}  // namespace tempra::states::editors
