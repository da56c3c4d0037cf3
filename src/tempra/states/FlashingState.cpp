/*
 * Runs a short settings menu whose parts share one row index: optionShit holds the words,
 * `enabled` the values, and each text's ID ties it to its row. construct() fills the data and
 * create() builds the texts from it. changeSel() both moves the selection and repaints all rows,
 * so a step of 0 serves as a plain refresh. Accept flips the selected value or, on row goBackNum,
 * saves and leaves.
 */
#include "tempra/states/FlashingState.h"

#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Trace.h"
#include "tempra/Paths.h"
#include "tempra/api/DiscordClient.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Controls.h"
#include "tempra/data/SaveSlot.h"
#include "tempra/states/TitleState.h"

namespace tempra::states {

using flixel::FlxG;
using flixel::text::FlxText;
using runtime::Dynamic;

bool FlashingState::leftState = false;

bool FlashingState::isOn(int32_t row) const {
  // A missing array or a value that is not a Bool counts as off; scripts can reach `enabled` and
  // may store something else.
  return enabled && enabled->get(row).isBool() && enabled->get(row).asBool();
}

void FlashingState::construct() {
  curSel = 0;
  // The order must match optionShit and the row numbers in saveOpts(): flashing lights on, low
  // quality off, rich presence on.
  enabled = runtime::makeArray({Dynamic(true), Dynamic(false), Dynamic(true), Dynamic(false)});
  goBackNum = 3;
  optionShit = {{"Flashing Lights", "Enables flashing lights"},
                {"Low Quality", "Less background elements, increased performance"},
                {"Rich Presence", "Shows the real name of the song you're playing"},
                {"Start Game", "Saves settings and starts the game"}};
  MusicBeatState::construct();
}

void FlashingState::create() {
  if (FlxG::sound) FlxG::sound->playMusic(Dynamic(Paths::music("whatsKorvo")), 0.3);
  persistentUpdate = true;
  api::DiscordClient::changePresence("Startup Config Screen", std::nullopt);
  RUNTIME_TRACE(Dynamic("menu"));
  menuItems = runtime::make<flixel::group::FlxTypedGroup>();
  add(menuItems.get());
  warnText = runtime::make<FlxText>(50, 200, 1280, std::string("First Startup Configuration"), 24);
  descText = runtime::make<FlxText>(50, 620, 1280, std::string(), 24);
  add(warnText.get());
  add(descText.get());
  // A save that could not be read was set aside at start-up: the player is
  // told where it went, as this screen is the first one they see after.
  std::string notice;
  // The line break goes before each line but the first, so two notices become "a\nb" with no blank
  // line at either end.
  for (const std::string& line : data::SaveSlot::notices()) notice += (notice.empty() ? "" : "\n") + line;
  if (!notice.empty()) {
    noticeText = runtime::make<FlxText>(50, 60, 1180, notice, 16);
    noticeText->set_color(0xFFFFD34Du);
    add(noticeText.get());
  }
  RUNTIME_TRACE(Dynamic("menu2"));
  for (int32_t i = 0; i < static_cast<int32_t>(optionShit.size()); ++i) {
    auto row = runtime::make<FlxText>(50, 300 + 50 * i, 1280, optionShit[i].first, 24);
    // changeSel() finds a text's words and value through this ID, not through its place in the
    // group.
    row->ID = i;
    menuItems->add(row.get());
  }
  MusicBeatState::create();
  RUNTIME_TRACE(Dynamic("sel"));
  // The rows were made with bare names; this call adds ON or OFF, marks the selected row and fills
  // in the description.
  changeSel(0);
  RUNTIME_TRACE(Dynamic("seldone"));
}

void FlashingState::changeSel(int32_t change) {
  const int32_t rows = static_cast<int32_t>(optionShit.size());
  curSel += change;
  // Leaving one end enters at the other: with four rows, -1 becomes 3 and 4 becomes 0. A larger
  // jump also lands on the end row, not on a remainder.
  if (curSel < 0) curSel = rows - 1;
  if (curSel >= rows) curSel = 0;
  if (descText) descText->set_text(optionShit[curSel].second);
  if (!menuItems) return;
  for (const auto& member : menuItems->members) {
    // The cast is unchecked, so menuItems may hold only FlxText objects.
    auto* row = static_cast<FlxText*>(member.get());
    if (!row) continue;
    // Row goBackNum is an action without a value and keeps its plain name. The range test guards
    // the lookup in optionShit.
    if (row->ID != goBackNum && row->ID >= 0 && row->ID < rows)
      row->set_text(optionShit[row->ID].first + ": " + (isOn(row->ID) ? "ON" : "OFF"));
    row->set_color(row->ID == curSel ? 0x62E0CF : 0xFFFFFFFF);
  }
}

void FlashingState::saveOpts() {
  data::ClientPrefs::flashing = isOn(0);
  data::ClientPrefs::lowQuality = isOn(1);
  data::ClientPrefs::disc_rpc = isOn(2);
  // Set before saveSettings(), so the mark is part of the same save as the choices.
  data::ClientPrefs::startedUp = true;
  data::ClientPrefs::saveSettings();
}

void FlashingState::update(double elapsed) {
  if (data::Controls* controls = get_controls()) {
    if (controls->get_UI_DOWN_P()) changeSel(1);
    if (controls->get_UI_UP_P()) changeSel(-1);
    if (controls->get_ACCEPT()) {
      if (curSel == goBackNum) {
        // Saved before the switch, so the choices are in place when the next screen is created.
        saveOpts();
        if (FlxG::sound) FlxG::sound->play(Dynamic(Paths::sound("confirmMenu")));
        // Clears both skip flags, so an earlier request to skip does not swallow this change's
        // transitions.
        flixel::addons::transition::FlxTransitionableState::skipNextTransIn = false;
        flixel::addons::transition::FlxTransitionableState::skipNextTransOut = false;
        FlxG::switchState(flixel::util::typeLimit::NextState::of<TitleState>());
      } else {
        enabled->set(curSel, Dynamic(!isOn(curSel)));
        changeSel(0);
      }
    }
  }
  MusicBeatState::update(elapsed);
}

Dynamic FlashingState::optionRecords() const {
  // Built anew for each read, so a script that changes the returned list does not change the menu.
  auto list = runtime::makeArray();
  for (const auto& [name, description] : optionShit)
    list->items.emplace_back(runtime::makeArray({Dynamic(name), Dynamic(description)}));
  return Dynamic(list);
}

RUNTIME_REGISTER() {
  using T = FlashingState;
  runtime::ClassBuilder<T>("tempra.states.FlashingState", "tempra.backend.MusicBeatState")
      .constructor<>()
      .field("curSel", &T::curSel)
      .field("warnText", &T::warnText)
      .field("descText", &T::descText)
      .field("starFG", &T::starFG)
      .field("starBG", &T::starBG)
      .field("enabled", &T::enabled)
      .field("goBackNum", &T::goBackNum)
      .getter("optionShit", &T::optionRecords)
      .field("menuItems", &T::menuItems)
      .staticField("leftState", &T::leftState)
      .method("create", &T::create)
      .method("update", &T::update)
      .method("changeSel", &T::changeSel, {Dynamic(0)})
      .method("saveOpts", &T::saveOpts);
}

}  // namespace tempra::states
