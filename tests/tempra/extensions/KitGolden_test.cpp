// The editor kit as it looks: a tinted six-tab panel with one widget of
// each kind, an open drop-down scrolled by two rows, and the confirmation
// prompt; rendered offscreen and compared with golden images.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "extensions/FlxUIDropDownMenuEx.h"
#include "extensions/FlxUIInputTextEx.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/addons/ui/FlxUISlider.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/addons/ui/KitFixture.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/ui/FlxButton.h"
#include "platform/app/Application.h"
#include "platform/gl/GLDevice.h"
#include "platform/image/PngCodec.h"
#include "runtime/Anon.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"
#include "tempra/states/substates/Prompt.h"

namespace kittest {
namespace {

namespace fs = std::filesystem;
using namespace flixel::addons::ui;
using extensions::FlxUIDropDownMenuEx;

// Every test hands its whole scene to shoot(), which owns the application, the window and the game
// from start to end. Nothing is carried over in the fixture, and a scene just adds its widgets to
// the screen it is given.
class KitGoldenTest : public ::testing::Test {
 protected:
  // Builds the scene in a fresh game on an offscreen window and compares
  // the frame with the golden image `name`; the full frame is kept beside
  // the test's temporary files for a look.
  void shoot(const std::string& name, const std::function<void(EventScreen&)>& scene) {
    // The context shared by other tests is given up first, because the application below opens one
    // of its own.
    testsupport::GlTestContext::release();
    platform::app::Application app;
    platform::app::WindowConfig config;
    config.width = 1280;
    config.height = 720;
    config.resizable = false;
    // Where no offscreen window can be opened, the test is skipped with the reason. The skip
    // returns from shoot() alone, so a test should do nothing after that call.
    try {
      app.open(config, platform::app::RunMode::Offscreen);
      testsupport::GlTestContext::keepDriverLoaded();
    } catch (const std::exception& e) {
      GTEST_SKIP() << e.what();
    }
    flixel::system::FlxAssets::registerDefaultFonts();
    // Pins the pointer, so that a position left by something else can't put a widget into its
    // hover look.
    platform::app::Stage::current().setMousePosition(0, 0);
    {
      // The inner block ends the game before the bitmap cache is emptied and the application
      // closed below.
      probe::Game game{flixel::FlxGame::InitialState::fromMaker(
          [] { return Ref<flixel::FlxState>(runtime::make<EventScreen>()); })};
      // The first frame brings the initial state up; the cast below relies on the maker above
      // returning an EventScreen.
      game.frame(17);
      FlxG::mouse->set_visible(false);
      auto& screen = *static_cast<EventScreen*>(game.state());
      // Added before the scene, so it is drawn behind the widgets and gives them a plain, opaque
      // ground.
      auto backdrop = runtime::make<flixel::FlxSprite>();
      backdrop->makeGraphic(FlxG::width, FlxG::height, 0xFF2B2D33);
      screen.add(backdrop.get());
      app.device().setTarget(nullptr);
      scene(screen);
      // Lets the scene settle before the picture is taken; a substate requested by the scene also
      // needs a later frame to open.
      game.frames(3, 17);
      platform::image::Image shot = app.device().readPixels();
      // An EXPECT rather than an ASSERT, so a mismatch still saves the full frame below and still
      // closes the application. The comparison uses a shrunken copy, while the saved picture keeps
      // the full 1280 x 720.
      EXPECT_TRUE(testsupport::matchesGolden(testsupport::boxShrink(shot), name, 6));
      const char* tmp = std::getenv("ZINDLE_TEST_TMP");
      const std::string folder = tmp && *tmp ? tmp : fs::temp_directory_path().string();
      fs::create_directories(folder);
      platform::image::PngCodec::save(shot, folder + "/" + name + "_full.png");
    }
    // Cached graphics are dropped while the application is still open, ahead of the close that
    // follows.
    if (FlxG::bitmap) FlxG::bitmap->reset();
    app.close();
  }

  // Each tab uses one text as both its name and its label, so a group is tied to a tab by carrying
  // that text as its name.
  static Ref<FlxUITabMenu> panel() {
    auto tabs = runtime::make<runtime::Array>();
    for (const char* n : {"Song", "Section", "Note", "Events", "Charting", "Visuals"})
      tabs->items.emplace_back(
          runtime::makeAnon({{runtime::Symbol("name"), Dynamic(n)}, {runtime::Symbol("label"), Dynamic(n)}}));
    auto menu = runtime::make<FlxUITabMenu>(nullptr, tabs, true);
    menu->resize(360, 400);
    menu->setPosition(460, 150);
    menu->set_color(0xFF66A3FF);
    return menu;
  }
};

TEST_F(KitGoldenTest, ASixTabPanelWithOneWidgetOfEachKind) {
  shoot("editor_kit_panel", [](EventScreen& screen) {
    auto menu = panel();
    auto group = runtime::make<FlxUI>();
    // Matches the first tab made by panel(); the group's name is what places it under that tab.
    group->name = "Song";
    auto caption = runtime::make<flixel::text::FlxText>(10, 10, 0, std::string("Song:"));
    auto field = runtime::make<extensions::FlxUIInputTextEx>(10, 25, 150, std::string("Tea Party"), 8);
    auto check = runtime::make<FlxUICheckBox>(10, 55, "Must hit section", 100);
    check->set_checked(true);
    // Steps by 0.1 from a start of 1.5, held between 0.1 and 10 and shown with up to two decimals.
    auto stepper = runtime::make<FlxUINumericStepper>(10, 90, 0.1, 1.5, 0.1, 10, 2);
    auto speedLabel = runtime::make<flixel::text::FlxText>(95, 93, 0, std::string("Song Speed"));
    // The slider finds its value by field name on this object. With a range of 0.5 to 3, a value
    // of 1.5 stands at (1.5 - 0.5) / 2.5 = 0.4 of the track.
    auto target = runtime::makeAnon({{runtime::Symbol("playbackSpeed"), Dynamic(1.5)}});
    auto slider = runtime::make<FlxUISlider>(Dynamic(target), "playbackSpeed", 10, 125, 0.5, 3, 150);
    auto button = runtime::make<flixel::ui::FlxButton>(200, 25, std::string("Reload JSON"));
    auto drop = runtime::make<FlxUIDropDownMenuEx>(
        200, 60, FlxUIDropDownMenu::makeStrIdLabelArray({"bf", "dad", "gf"}, true));
    // Group order is drawing order, so the drop-down comes last and lies over the other widgets.
    for (flixel::FlxSprite* w : std::initializer_list<flixel::FlxSprite*>{caption.get(), field.get(), check.get(),
                                                                         stepper.get(), speedLabel.get(),
                                                                         slider.get(), button.get(), drop.get()})
      group->add(w);
    menu->addGroup(group.get());
    screen.add(menu.get());
  });
}

TEST_F(KitGoldenTest, AnOpenDropDownScrolledByTwo) {
  shoot("editor_kit_dropdown_scrolled", [](EventScreen& screen) {
    std::vector<std::string> labels;
    for (const char* n : {"bf", "bf-car", "bf-christmas", "bf-pixel", "dad", "gf", "gf-car", "mom", "pico",
                          "senpai", "spooky", "tankman"})
      labels.emplace_back(n);
    // With true as the second argument the ids are list positions, not the labels: "dad" gets the
    // id "4". That is why the selection below goes by label.
    auto drop = runtime::make<FlxUIDropDownMenuEx>(560, 200, FlxUIDropDownMenu::makeStrIdLabelArray(labels, true));
    // Stands 50 pixels below the drop-down's top and is added first, so the open list has to cover
    // it.
    auto before = runtime::make<FlxUICheckBox>(560, 250, "Drawn under the list", 150);
    screen.add(before.get());
    screen.add(drop.get());
    drop->set_selectedLabel(std::string("dad"));
    drop->showList(true);
    // The scroll is written straight to the field, so the buttons must be placed again by the next
    // call. With 2, the list starts at "bf-christmas", the third label.
    drop->currentScroll = 2;
    drop->updateButtonPositions();
  });
}

TEST_F(KitGoldenTest, TheClearProgressPrompt) {
  shoot("prompt_clear_progress", [](EventScreen& screen) {
    // The temporary reference ends with this statement, so the screen has to hold the prompt
    // itself until the frames run by shoot() open it.
    screen.openSubState(
        runtime::make<tempra::states::substates::Prompt>(std::string("This action will clear current progress.\n\nProceed?"))
            .get());
  });
}

}  // namespace
}  // namespace kittest
