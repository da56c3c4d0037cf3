#pragma once
// The screen fixture with what the menu character editor shows and plays
// under its content root: the built menu character atlases and files, the
// fonts, the menu music and the scroll sound.

#include <filesystem>

#include "support/LinkTree.h"
#include "tempra/support/ScreenGame.h"

namespace game_test {

class MenuCharacterEditorContent : public ScreenGameTest {
 protected:
  void addEditorContent() {
    const std::filesystem::path built = std::filesystem::path(ZINDLE_BUILD_DIR);
    std::filesystem::create_directories(root + "/assets/shared");
    testsupport::linkTree(built / "assets/shared/images", root + "/assets/shared/images");
    testsupport::linkTree(built / "assets/fonts", root + "/assets/fonts");
    writeOgg("assets/shared/music/menuTheme.ogg");
    writeOgg("assets/shared/sounds/scrollMenu.ogg");
  }
};

}  // namespace game_test
