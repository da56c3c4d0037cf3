// A mod that ships symbolic links: one that stays in the content root is
// followed, one that leads out of it is refused like a ".." segment by
// every reader the game has.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "platform/video/MediaRules.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/scripts/TempraIris.h"
#include "tempra/support/ContentRoot.h"
#include "tempra/utils/CoolUtil.h"

namespace {

namespace fs = std::filesystem;
using tempra::ContentFiles;
using tempra::Paths;

// Keeps two temporary folders: the content root the readers search, and `outside`, whose files can
// be reached from the root only through a link. Each test lays its own links with link() and then
// asks the readers for paths inside the root.
class ContentLinks : public game_test::ContentRootTest {
 protected:
  void SetUp() override {
    ContentRootTest::SetUp();
    savedGpu_ = tempra::data::ClientPrefs::gpuCaching;
    tempra::data::ClientPrefs::gpuCaching = false;
    // The rest of the machine: files the mod's links point at, made with
    // the fixture's writers and moved out of the root.
    writePng("made/picture.png");
    writeOgg("made/sound.ogg");
    write("made/secret.txt", "the secret");
    write("made/script.hx", "trace('ran outside');");
    write("made/video.mp4", "not really a video");
    // Moved, not copied, so that no real file is left under the root for a reader to find. A
    // rename works only within one file system, so both folders have to lie on the same one.
    for (const char* name : {"picture.png", "sound.ogg", "secret.txt", "script.hx", "video.mp4"})
      fs::rename(root + "/made/" + name, outside.path() + "/" + name);
  }
  void TearDown() override {
    tempra::data::ClientPrefs::gpuCaching = savedGpu_;
    ContentRootTest::TearDown();
  }
  void link(const std::string& target, const std::string& at) {
    // The target is stored as given: an absolute path from out(), or a relative one that is
    // resolved from the folder the link lies in, not from the root. Creating the link throws if
    // something already stands at `at`.
    fs::create_directories(fs::path(root + "/" + at).parent_path());
    fs::create_symlink(target, root + "/" + at);
  }
  std::string out(const std::string& name) const { return outside.path() + "/" + name; }
  bool warned(const std::string& path) const {
    // Looks for the path in quotes as the reader was asked for it, so a warning that names the
    // link's target instead does not count.
    return std::any_of(warnings.begin(), warnings.end(), [&](const std::string& w) {
      return w.find("\"" + path + "\": it leads out of the content folder through a link") !=
             std::string::npos;
    });
  }

  testsupport::TempFolder outside{"outside-"};
  bool savedGpu_ = false;
};

// Links single files in the mod folder and the shared assets, and one whole folder, so that a path
// is caught both when its last segment is the link and when a segment before it is.
TEST_F(ContentLinks, EveryReaderRefusesALinkOutOfTheRoot) {
  link(out("picture.png"), "content/images/face.png");
  link(out("sound.ogg"), "content/sounds/beep.ogg");
  link(out("secret.txt"), "content/data/lines.txt");
  link(out("script.hx"), "content/scripts/run.hx");
  link(out("video.mp4"), "content/videos/intro.mp4");
  link(out("secret.txt"), "assets/shared/data/text.txt");
  link(outside.path(), "content/escape");
  struct Case {
    const char* what;
    const char* path;
    std::function<bool()> read;  // true when something came back
  } cases[] = {
      {"text", "content/data/lines.txt",
       [] { return Paths::getContent("content/data/lines.txt").has_value(); }},
      {"list", "content/data/lines.txt",
       [] { return !tempra::utils::CoolUtil::coolTextFile("content/data/lines.txt").empty(); }},
      {"text through a folder", "content/escape/secret.txt",
       [] { return Paths::getContent("content/escape/secret.txt").has_value(); }},
      {"folder", "content/escape", [] { return ContentFiles::isDirectory("content/escape"); }},
      {"listing", "content/escape", [] { return !ContentFiles::readDirectory("content/escape").empty(); }},
      {"picture", "content/images/face.png", [] { return Paths::image("face") != nullptr; }},
      {"sound", "content/sounds/beep.ogg", [] { return Paths::sound("beep") != nullptr; }},
      {"script", "content/scripts/run.hx",
       [] {
         // A script that loads has no parsing exception, so true here would mean the file outside
         // was read.
         return tempra::data::scripts::TempraIris::fromFile("content/scripts/run.hx")
             ->parsingException.isNull();
       }},
      {"video", "content/videos/intro.mp4", [] { return ContentFiles::exists(Paths::modsVideo("intro")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(c.read());
    EXPECT_TRUE(warned(c.path));
  }
  EXPECT_EQ(std::count(traces.begin(), traces.end(), "ran outside"), 0);
  EXPECT_EQ(std::find(Paths::getModDirectories().begin(), Paths::getModDirectories().end(), "escape"),
            Paths::getModDirectories().end());
  // The engine's own asset look-up and the video rules judge the same way.
  auto& assets = flixel::FlxG::assets;
  ASSERT_TRUE(assets);
  EXPECT_FALSE(assets->getTextUnsafe("assets/shared/data/text.txt"));
  EXPECT_FALSE(assets->exists("assets/shared/data/text.txt", std::nullopt));
  EXPECT_FALSE(platform::video::MediaRules::file("content/videos/intro.mp4",
                                                 &flixel::system::frontEnds::AssetFrontEnd::onDisk));
}

// Relative targets count from the link's folder: `content/data/alias.txt` goes up two levels to
// the root and `content/shared` goes up one. Both end under `assets/shared`, so the text comes
// back without a warning.
TEST_F(ContentLinks, ALinkThatStaysInTheRootIsFollowed) {
  write("assets/shared/data/real.txt", "inside");
  link("../../assets/shared/data/real.txt", "content/data/alias.txt");
  link("../assets/shared", "content/shared");
  EXPECT_EQ(Paths::getContent("content/data/alias.txt"), "inside");
  EXPECT_EQ(Paths::getContent("content/shared/data/real.txt"), "inside");
  EXPECT_TRUE(warnings.empty());
}

TEST_F(ContentLinks, ARepeatedLookUpCostsNoMoreThanBefore) {
  writePng("content/images/plain.png");
  // The probe counter is a running total, so only differences say anything. The first request may
  // cost some look-ups; the ten after it have to add 0, which leaves the difference equal to
  // `first`.
  const uint64_t before = ContentFiles::probes();
  ASSERT_TRUE(Paths::image("plain"));
  const uint64_t first = ContentFiles::probes() - before;
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(Paths::image("plain"));
  EXPECT_EQ(ContentFiles::probes() - before, first) << "a known picture asks the disk again";
}

}  // namespace
