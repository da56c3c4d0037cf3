/*
 * Fills the menu with four check-box rows, and offers a helper that adds a millisecond row for a
 * judgement window. The inherited menu builds and runs the list.
 */
#include "tempra/data/options/GameplaySettingsSubState.h"

#include "flixel/FlxG.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "runtime/Bind.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"

namespace tempra::data::options {

using runtime::Dynamic;

void GameplaySettingsSubState::construct() {
  title = "Gameplay Settings";
  rpcTitle = "Gameplay Settings Menu";
  struct Row {
    // The preference is plain text, so the compiler does not catch a misspelt name; value is what
    // the row is created with.
    const char *label, *description, *preference;
    bool value;
  };
  const Row rows[] = {
      {"Downscroll", "Changes position of the notes", "downScroll", false},
      {"Ghost Tapping", "Removes penalty for hitting keys when no notes are present", "ghostTapping", true},
      {"Disable Reset Button", "Disables the Reset button", "noReset", false},
      {"Controller Mode", "Enables controller support", "controllerMode", false},
  };
  for (const Row& r : rows)
    addOption(runtime::make<Option>(r.label, std::string(r.description), std::string(r.preference),
                                    std::string("bool"), Dynamic(r.value))
                  .get());
  BaseOptionsMenu::construct();
}

// With the default limits the row runs from 15 to 200 and is created with 200, since max serves
// both as its initial value and as its upper limit. The rating goes into the label and description
// only; variable picks the preference.
void GameplaySettingsSubState::addHitWindowOption(const std::string& rating, const std::string& variable,
                                                  double min, double max, double speed) {
  auto row = runtime::make<Option>(
      rating + " Hit Window",
      "Changes the amount of time you have\nfor hitting a \"" + rating + "\" in milliseconds.", variable,
      std::string("float"), Dynamic(max));
  row->displayFormat = "%vms";
  row->scrollSpeed = speed;
  row->minValue = Dynamic(min);
  row->maxValue = Dynamic(max);
  row->changeValue = Dynamic::rawFloat(0.1);
  addOption(row.get());
}

void GameplaySettingsSubState::onChangeHitsoundVolume() {
  // Played at the volume held in ClientPrefs, so the present setting can be heard at once; without
  // a sound system nothing happens.
  if (flixel::FlxG::sound)
    flixel::FlxG::sound->play(Dynamic(Paths::sound("hitsound")), ClientPrefs::hitsoundVolume);
}

RUNTIME_REGISTER() {
  using G = GameplaySettingsSubState;
  runtime::ClassBuilder<G>("tempra.data.options.GameplaySettingsSubState",
                           "tempra.data.options.BaseOptionsMenu")
      .constructor<>()
      .method("addHitWindowOption", &G::addHitWindowOption, {Dynamic(15), Dynamic(200), Dynamic(15)})
      .method("onChangeHitsoundVolume", &G::onChangeHitsoundVolume);
}

}  // namespace tempra::data::options
