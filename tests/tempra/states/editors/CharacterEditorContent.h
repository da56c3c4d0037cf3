#pragma once
// The screen fixture with what the character editor shows and plays under
// its content root: the built pictures (characters, icons, backdrops), the
// bundled character files, the fonts, the menu music and the scroll sound;
// and the editor opened on a character the way its two callers open it.

#include <filesystem>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/addons/ui/FlxUI.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/ui/FlxButton.h"
#include "support/LinkTree.h"
#include "tempra/Paths.h"
#include "tempra/states/editors/CharacterEditorState.h"
#include "tempra/support/ScreenGame.h"

namespace game_test {

class CharacterEditorContent : public ScreenGameTest {
 protected:
  void addEditorContent() {
    const std::filesystem::path built = std::filesystem::path(ZINDLE_BUILD_DIR);
    std::filesystem::create_directories(root + "/assets/shared");
    testsupport::linkTree(built / "assets/shared/images", root + "/assets/shared/images");
    testsupport::linkTree(built / "assets/shared/characters", root + "/assets/shared/characters");
    testsupport::linkTree(built / "assets/fonts", root + "/assets/fonts");
    writeOgg("assets/shared/music/menuTheme.ogg");
    writeOgg("assets/shared/sounds/scrollMenu.ogg");
  }
  void TearDown() override {
    if (flixel::FlxG::sound && flixel::FlxG::sound->music) flixel::FlxG::sound->music->stop();
    tempra::Paths::currentModDirectory.clear();
    ScreenGameTest::TearDown();
  }
  // The editor on `name`, one frame after it opened.
  void open(const std::string& name, bool goToPlayState) {
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    start(flixel::FlxGame::InitialState::fromMaker([name, goToPlayState] {
      return runtime::Ref<flixel::FlxState>(
          runtime::make<tempra::states::editors::CharacterEditorState>(name, goToPlayState));
    }));
    frame();
  }
  tempra::states::editors::CharacterEditorState* editor() const {
    return dynamic_cast<tempra::states::editors::CharacterEditorState*>(state());
  }
  // The push button with that caption on either panel.
  flixel::ui::FlxButton* button(const std::string& caption) const {
    for (const auto* box : {editor()->UI_box.get(), editor()->UI_characterbox.get()})
      for (const auto& g : box->groups)
        for (const auto& m : g->get_members())
          if (auto* b = dynamic_cast<flixel::ui::FlxButton*>(m.get()); b && b->get_text() == caption)
            return b;
    return nullptr;
  }
  void click(const std::string& caption) {
    flixel::ui::FlxButton* b = button(caption);
    ASSERT_NE(b, nullptr) << caption;
    b->onUpHandler();
  }
  // The keys down together for one frame, then up.
  void press(std::initializer_list<int> keys) {
    for (int key : keys) keyDown(key);
    frame();
    for (int key : keys) keyUp(key);
    frame();
  }
};

}  // namespace game_test
