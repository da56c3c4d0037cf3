#pragma once
// The screen fixture with what the week editor and its freeplay tab show
// and play under their content root: the built pictures (menu characters,
// icons, the story preview's pictures), the fonts, the menu music and the
// scroll sound. `dropPicture` takes one built picture out of this root.

#include <filesystem>
#include <string>

#include "support/LinkTree.h"
#include "tempra/support/ScreenGame.h"

namespace game_test {

class WeekEditorContent : public ScreenGameTest {
 protected:
  void addEditorContent() {
    const std::filesystem::path built = std::filesystem::path(ZINDLE_BUILD_DIR);
    std::filesystem::create_directories(root + "/assets/shared");
    testsupport::linkTree(built / "assets/shared/images", root + "/assets/shared/images");
    testsupport::linkTree(built / "assets/fonts", root + "/assets/fonts");
    writeOgg("assets/shared/music/menuTheme.ogg");
    writeOgg("assets/shared/sounds/scrollMenu.ogg");
  }
  // Removes the link, never the build's file behind it.
  void dropPicture(const std::string& key) {
    std::filesystem::remove(root + "/assets/shared/images/" + key + ".png");
  }
};

}  // namespace game_test
