/*
 * Adds eight check-box rows and a framerate row to the menu, and applies two of them while the
 * menu is open: anti-aliasing to the sprites on show, framerate through applyFramerate. The other
 * rows are given no change action here.
 */
#include "tempra/data/options/GraphicsSettingsSubState.h"

#include "runtime/Bind.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/options/ApplyFramerate.h"
#include "tempra/data/options/OptionRanges.h"

namespace tempra::data::options {

using runtime::Dynamic;

void GraphicsSettingsSubState::construct() {
  title = "Graphics";
  rpcTitle = "Graphics Settings Menu";
  struct Row {
    const char *label, *description, *preference;
    bool value;
  };
  const Row rows[] = {
      {"Anti-Aliasing", "Makes everything pretty\nDisable this for better performance", "globalAntialiasing",
       true},
      {"Low Quality", "Disables background details, improves performance", "lowQuality", false},
      {"Flashing Lights", "Enables flashing lights", "flashing", true},
      {"Camera Zooms", "If unchecked, the camera won't zoom in on a beat hit.", "camZooms", true},
      {"Note Splashes", "Notes create particles on Sus/Sussy rating", "noteSplashes", true},
      {"Note Covers", "Notes have particles while they're held", "noteCovers", true},
      {"Hide HUD", "Hides most HUD elements", "hideHud", false},
      {"Shaders", "Enables shaders", "shaders", true},
  };
  for (const Row& r : rows) {
    auto row = runtime::make<Option>(r.label, std::string(r.description), std::string(r.preference),
                                     std::string("bool"), Dynamic(r.value));
    // Matched by preference name, not by position, so the table can be reordered. Only this row
    // asks for the preview character, on which its effect shows.
    if (row->variable == "globalAntialiasing") {
      row->showBoyfriend = true;
      row->onChange = action(&GraphicsSettingsSubState::onChangeAntiAliasing);
    }
    addOption(row.get());
  }
  auto framerate = runtime::make<Option>("Framerate", std::string("Framerate Cap"), std::string("framerate"),
                                         std::string("int"), Dynamic(60));
  // Cast so that the limits are passed as integers, like the initial 60 of this int row.
  framerate->minValue = Dynamic(int32_t(kFramerateRange.min));
  framerate->maxValue = Dynamic(int32_t(kFramerateRange.max));
  framerate->displayFormat = "%v FPS";
  framerate->onChange = action(&GraphicsSettingsSubState::onChangeFramerate);
  addOption(framerate.get());
  BaseOptionsMenu::construct();
}

// Reads the preference rather than an argument, so the new value has to be stored before this
// runs.
void GraphicsSettingsSubState::onChangeAntiAliasing() {
  // Rows, boxes and value texts sit in groups and the title and description
  // are texts: of the menu's own objects this reaches the preview.
  for (const auto& member : members) {
    auto* sprite = dynamic_cast<flixel::FlxSprite*>(member.get());
    // A text is a sprite too, so the first cast alone would let it through; groups and empty
    // places fail that cast and are skipped.
    if (sprite && !dynamic_cast<flixel::text::FlxText*>(sprite))
      sprite->set_antialiasing(ClientPrefs::globalAntialiasing);
  }
}

// Wraps the free function because action takes a member function of this menu.
void GraphicsSettingsSubState::onChangeFramerate() { applyFramerate(); }

RUNTIME_REGISTER() {
  using G = GraphicsSettingsSubState;
  runtime::ClassBuilder<G>("tempra.data.options.GraphicsSettingsSubState",
                           "tempra.data.options.BaseOptionsMenu")
      .constructor<>()
      .method("onChangeAntiAliasing", &G::onChangeAntiAliasing)
      .method("onChangeFramerate", &G::onChangeFramerate);
}

}  // namespace tempra::data::options
