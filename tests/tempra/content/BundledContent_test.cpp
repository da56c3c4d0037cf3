// The bundled content as the build drew it: the manifest against the files
// on disk, every atlas read back through the Sparrow reader, the sizes and
// names the screens rely on, and the data files that name the pictures.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "platform/image/PngCodec.h"
#include "platform/text/Font.h"
#include "runtime/Array.h"
#include "runtime/Json.h"
#include "runtime/Reflect.h"
#include "support/Golden.h"

namespace {

namespace fs = std::filesystem;
using flixel::FlxG;
using flixel::graphics::frames::FlxAtlasFrames;
using runtime::Dynamic;
using runtime::Reflect;

const fs::path kBuild = ZINDLE_BUILD_DIR;
// Relative to the build folder and ending in a slash, so a picture's name can be appended
// directly. The manifest's keys have the same form.
const std::string kImages = "assets/shared/images/";

// A file that cannot be opened reads as an empty string. Binary mode keeps the bytes as they are
// on disk.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

Dynamic field(const Dynamic& obj, const char* name) { return Reflect::field(obj, runtime::Symbol(name)); }

// One animation prefix of an atlas. The width and height are upper limits for its frames, and
// zeroAppended marks a prefix that its reader looks up with a "0" added.
struct Group {
  std::string prefix;
  int frames = 0, width = 0, height = 0;
  bool zeroAppended = false;
};
// One file of the manifest. The cell size stays 0 when the manifest gives none, and xml and groups
// are filled for atlases only.
struct Entry {
  std::string path, kind, xml;
  int64_t bytes = 0;
  int width = 0, height = 0, cellWidth = 0, cellHeight = 0;
  std::vector<Group> groups;
};

// Parsed on the first call and kept for the rest of the process, so pointers into the map stay
// valid. Without a "files" array the map is empty, which SetUp reports. If a path were listed
// twice, the later entry would win.
const std::map<std::string, Entry>& manifest() {
  static const std::map<std::string, Entry> entries = [] {
    std::map<std::string, Entry> out;
    Dynamic root = runtime::json::parse(readText(kBuild / "content-manifest.json"));
    auto* files = field(root, "files").asArray();
    for (int i = 0; files && i < files->get_length(); ++i) {
      Dynamic f = files->get(i);
      Entry e;
      e.path = field(f, "path").toString();
      e.kind = field(f, "kind").toString();
      e.bytes = field(f, "bytes").asInt();
      e.width = field(f, "width").asInt();
      e.height = field(f, "height").asInt();
      if (auto* cell = field(f, "cell").asArray()) e.cellWidth = cell->get(0).asInt(), e.cellHeight = cell->get(1).asInt();
      if (e.kind == "atlas") {
        e.xml = field(f, "xml").toString();
        auto* groups = field(f, "prefixes").asArray();
        for (int g = 0; groups && g < groups->get_length(); ++g) {
          Dynamic p = groups->get(g);
          e.groups.push_back({field(p, "prefix").toString(), field(p, "frames").asInt(), field(p, "width").asInt(),
                              field(p, "height").asInt(), field(p, "zeroAppended").asBool()});
        }
      }
      out[e.path] = e;
    }
    return out;
  }();
  return entries;
}

// Exactly four digits are accepted: "0012" passes, while "012" and "-40000" do not. This is how
// the tests tell a frame number from the rest of a longer name.
bool fourDigits(const std::string& s) {
  return s.size() == 4 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Replaces FlxG::assets with a front end whose only root is the build folder, so relative paths
// resolve there. The bitmap cache is reset before and after each test, which keeps pictures loaded
// under one set of roots from being used under the other.
class BundledContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(manifest().empty()) << "no manifest under " << kBuild;
    saved = FlxG::assets;
    FlxG::assets = runtime::make<flixel::system::frontEnds::AssetFrontEnd>();
    FlxG::assets->roots = {kBuild.string()};
    FlxG::bitmap->reset();
    flixel::graphics::FlxGraphic::defaultPersist = false;
  }
  void TearDown() override {
    FlxG::bitmap->reset();
    FlxG::assets = saved;
  }

  // `path` without extension.
  static runtime::Ref<FlxAtlasFrames> atlas(const std::string& path) {
    return FlxAtlasFrames::fromSparrow(Dynamic(path + ".png"), Dynamic(path + ".xml"));
  }
  // The frames an animation by this prefix collects.
  static std::vector<runtime::Ref<flixel::graphics::frames::FlxFrame>> framesOf(const FlxAtlasFrames& frames,
                                                                               const std::string& prefix) {
    std::vector<runtime::Ref<flixel::graphics::frames::FlxFrame>> out;
    // rfind with position 0 can match only at the start, so this is a plain "starts with" test;
    // unnamed frames are skipped. Frames of longer names are caught as well: "v3" also collects
    // "v3-40000".
    for (const auto& f : frames.frames)
      if (f->name && f->name->rfind(prefix, 0) == 0) out.push_back(f);
    return out;
  }
  // Looks in the manifest, not on disk, and returns null for a path that is not listed.
  static const Entry* entry(const std::string& path) {
    auto it = manifest().find(path);
    return it == manifest().end() ? nullptr : &it->second;
  }

  runtime::Ref<flixel::system::frontEnds::AssetFrontEnd> saved;
};

TEST_F(BundledContentTest, ManifestMatchesTheFilesOnDisk) {
  for (const auto& [path, e] : manifest()) {
    SCOPED_TRACE(path);
    // Stops here when the file is missing, because file_size below would throw.
    ASSERT_TRUE(fs::is_regular_file(kBuild / path));
    EXPECT_EQ(int64_t(fs::file_size(kBuild / path)), e.bytes);
    // Sounds are read back by their own checks.
    if (e.kind == "data" || e.kind == "sound") continue;
    auto image = platform::image::PngCodec::load((kBuild / path).string());
    EXPECT_EQ(image.width, e.width);
    EXPECT_EQ(image.height, e.height);
    if (e.kind == "grid") {
      // The cell sizes are divisors below, so zero has to end the test first. A 210 x 70 picture
      // with 70 x 70 cells passes as three whole cells.
      ASSERT_GT(e.cellWidth, 0);
      ASSERT_GT(e.cellHeight, 0);
      EXPECT_EQ(image.width % e.cellWidth, 0);
      EXPECT_EQ(image.height % e.cellHeight, 0);
    }
    if (e.kind == "atlas") {
      // Being listed is enough here: the description is then an entry of its own, and this loop
      // checks its presence and size.
      EXPECT_TRUE(manifest().count(e.xml)) << "its description is not listed";
    }
  }
  // The repository holds the generator, never what it draws.
  const fs::path source = fs::path(ZINDLE_FIXTURES).parent_path().parent_path();
  // Tries the same relative paths under the folder two levels above the fixtures, so a generated
  // file that was put into the source tree is named.
  for (const auto& [path, e] : manifest()) EXPECT_FALSE(fs::exists(source / path)) << path << " is in the tree";
}

TEST_F(BundledContentTest, EveryAtlasReadsBackWithItsPrefixesAndNoneCollides) {
  int atlases = 0;
  for (const auto& [path, e] : manifest()) {
    if (e.kind != "atlas") continue;
    SCOPED_TRACE(path);
    ++atlases;
    // Cuts off ".png", since atlas() adds the picture's and the description's extensions itself.
    auto frames = atlas(path.substr(0, path.size() - 4));
    ASSERT_TRUE(frames);
    int listed = 0;
    for (const auto& g : e.groups) {
      SCOPED_TRACE(g.prefix);
      // Readers that append "0" themselves look for prefix + "0".
      auto found = framesOf(*frames, g.zeroAppended ? g.prefix + "0" : g.prefix);
      // A prefix that a longer one of the same atlas begins with ("v3" and
      // "v3-4" of the trophy, names the screen asks for) takes that one's
      // frames too; nothing else may.
      std::erase_if(found, [&](const auto& f) {
        // Only prefixes listed for the same atlas excuse a frame. For "v3" the frame "v3-40000" is
        // dropped because "v3-4" is listed, while an unlisted longer name stays and fails the
        // checks below.
        for (const auto& longer : e.groups)
          if (longer.prefix.size() > g.prefix.size() && longer.prefix.starts_with(g.prefix) &&
              f->name->starts_with(longer.prefix))
            return true;
        return false;
      });
      EXPECT_EQ(int(found.size()), g.frames);
      for (const auto& f : found) {
        // Measured from the prefix without the added "0", so "purple0000" leaves "0000". The min
        // keeps substr from throwing on a name shorter than the prefix.
        EXPECT_TRUE(fourDigits(f->name->substr(std::min(f->name->size(), g.prefix.size()))))
            << "the prefix also catches " << *f->name;
        EXPECT_LE(f->sourceSize->x, g.width);
        EXPECT_LE(f->sourceSize->y, g.height);
      }
      listed += g.frames;
    }
    // The groups' counts must add up to the atlas's total, so a frame that belongs to no prefix is
    // noticed too.
    EXPECT_EQ(frames->get_numFrames(), listed);
  }
  // A manifest with no atlas entries would skip the loop body altogether; this lower limit makes
  // that fail.
  EXPECT_GE(atlases, 15);
}

TEST_F(BundledContentTest, PicturesHaveTheSizesTheScreensDrawThemAt) {
  struct Case {
    std::string path;
    int width, height;
    // Left at 0 for a plain picture. A row with a cell size must be listed as a "grid", the others
    // as a "picture".
    int cellWidth = 0, cellHeight = 0;
  };
  std::vector<Case> cases = {
      {"uhoh.png", 1280, 720},
      {"soundtray/volumebox.png", 260, 146},
      {"menu/common/starFG.png", 640, 360},
      {"menu/common/starBG.png", 640, 360},
      {"menu/common/bg.png", 600, 500},
      {"menu/common/blackbars.png", 640, 360},
      {"menu/story/pointers.png", 210, 70, 70, 70},
      {"menu/story/beanDiff.png", 92, 50, 46, 50},
      {"menu/freeplay/portrait.png", 1440, 720, 720, 720},
      {"menu/options/quentacheckbox.png", 60, 30, 30, 30},
      {"icons/bf.png", 300, 150},
      {"icons/dad.png", 300, 150},
      {"icons/gf.png", 300, 150},
      {"icons/icon-face.png", 300, 150},
      {"icons/bf-old.png", 300, 150},
      {"hud/healthBarGuide.png", 600, 20},
  };
  for (int n = 1; n <= 10; ++n) cases.push_back({"soundtray/bars_" + std::to_string(n) + ".png", 203, 57});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const Entry* e = entry(kImages + c.path);
    // The entry is dereferenced below, so a picture that is not listed ends the test here.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->width, c.width);
    EXPECT_EQ(e->height, c.height);
    EXPECT_EQ(e->kind, c.cellWidth ? "grid" : "picture");
    EXPECT_EQ(e->cellWidth, c.cellWidth);
    EXPECT_EQ(e->cellHeight, c.cellHeight);
  }
  // The bar's fill shows through a clear inside, 3 px in from the rim.
  auto guide = platform::image::PngCodec::load((kBuild / kImages / "hud/healthBarGuide.png").string());
  // Pixels are stored row by row, so the index is y x 600 + x, and the top 8 bits are the alpha.
  // (0, 0) and (2, 2) lie on the rim; (3, 3) and (300, 10) lie inside it.
  EXPECT_EQ(guide.pixels[0] >> 24, 0xFFu);
  EXPECT_EQ(guide.pixels[2 * 600 + 2] >> 24, 0xFFu);
  EXPECT_EQ(guide.pixels[3 * 600 + 3] >> 24, 0u);
  EXPECT_EQ(guide.pixels[10 * 600 + 300] >> 24, 0u);
  // The tablet is laid on at 0.53, 46 px left of and 38 px above the bar:
  // the whole inside of the bar shows through it, the tablet rims it.
  auto tablet = platform::image::PngCodec::load((kBuild / kImages / "hud/healthBarFG.png").string());
  // Turns a point of the bar into a pixel of the tablet. For (3, 3), x is 49 / 0.53, cut to 92,
  // and y is 41 / 0.53, cut to 77. Points more than 46 px left of or 38 px above the bar would
  // give a negative index.
  auto tabletAlpha = [&](double barX, double barY) {
    const int x = int((barX + 46) / 0.53), y = int((barY + 38) / 0.53);
    return tablet.pixels[size_t(y) * size_t(tablet.width) + size_t(x)] >> 24;
  };
  for (double x : {3.0, 300.0, 596.0})
    for (double y : {3.0, 10.0, 16.0}) EXPECT_EQ(tabletAlpha(x, y), 0u) << x << ", " << y;
  // These points lie 20 px outside the 600 x 20 bar: above it, then to its left and right. An
  // alpha above 0xC0 means the tablet covers them by more than three quarters.
  for (double x : {-20.0, 300.0, 620.0}) EXPECT_GT(tabletAlpha(x, -20), 0xC0u) << x;
  EXPECT_GT(tabletAlpha(-20, 10), 0xC0u);
  EXPECT_GT(tabletAlpha(620, 10), 0xC0u);
  // The freeplay buttons are tinted, so they are drawn white.
  auto colour = platform::image::PngCodec::load((kBuild / kImages / "menu/freeplay/buttonColor.png").string());
  // A tint multiplies the picture's colour, so only full white shows the tint unchanged. The pixel
  // is taken from the middle column of row 45.
  EXPECT_EQ(colour.pixels[45 * colour.width + colour.width / 2], 0xFFFFFFFFu);
}

TEST_F(BundledContentTest, EveryPictureAScreenLoadsExists) {
  const char* pictures[] = {
      "menu/common/controls", "menu/common/controls_ex", "menu/common/controls_freeplay",
      "menu/common/controls_death", "menu/main/Logo", "menu/secret/pelok", "menu/story/gradient",
      "menu/story/dark", "menu/story/maps", "menu/story/menu", "menu/story/storyRender", "menu/story/checkmark",
      "menu/story/storychars/bf", "menu/freeplay/dark", "menu/freeplay/menu", "menu/freeplay/buttonColor",
      "menu/freeplay/phone", "get-ready", "ready", "set", "go", "defeat effect", "game over", "stage/polus/stars",
      "menu/options/phone", "menu/options/red_art", "timeBar",
  };
  // This asks only the manifest; that a listed file is really on disk is the first test's part.
  for (const char* p : pictures) EXPECT_TRUE(entry(kImages + p + ".png")) << p;
  // Weeks sit 500 px apart on the story map.
  EXPECT_EQ(entry(kImages + "menu/story/maps.png")->width % 500, 0);

  // Branding: PNG pictures only, at least one.
  int logos = 0;
  // Reads the folder itself, so a file that the manifest does not list is checked as well. A
  // subfolder would fail too, as its name does not end in ".png".
  for (const auto& f : fs::directory_iterator(kBuild / kImages / "branding")) {
    EXPECT_EQ(f.path().extension(), ".png") << f.path();
    ++logos;
  }
  EXPECT_GE(logos, 1);
}

TEST_F(BundledContentTest, AtlasesCarryThePrefixesTheirReadersAskFor) {
  struct Case {
    std::string atlas;
    std::vector<std::string> prefixes;
    // The limits hold for each prefix on its own. Equal limits ask for an exact number: each main
    // menu button must have two frames.
    int minFrames;  // each
    int maxFrames;
  };
  // Frames are found by exact text, so "pruple end hold0" has to keep this spelling. The trailing
  // 0 separates "purple0" from "purple hold piece0".
  const std::vector<std::string> noteParts = {
      "purple0", "purple hold piece0", "pruple end hold0", "blue0", "blue hold piece0", "blue hold end0",
      "green0", "green hold piece0", "green hold end0", "red0", "red hold piece0", "red hold end0",
      "arrowLEFT", "left press", "left confirm", "arrowDOWN", "down press", "down confirm",
      "arrowUP", "up press", "up confirm", "arrowRIGHT", "right press", "right confirm"};
  const std::vector<std::string> splashes = {"note splash purple", "note splash blue", "note splash green",
                                             "note splash red"};
  const std::vector<Case> cases = {
      {"NOTE_assets", noteParts, 1, 99},
      {"HURTNOTE_assets", noteParts, 1, 99},
      {"noteSplashes", splashes, 2, 99},
      {"QUANTnoteSplashes", splashes, 2, 99},
      {"HURTnoteSplashes", splashes, 2, 99},
      {"noteHoldCovers",
       {"purplestart", "purpleloop", "purpleend", "bluestart", "blueloop", "blueend", "greenstart", "greenloop",
        "greenend", "redstart", "redloop", "redend"},
       1, 99},
      {"menu/main/menubuttons", {"buttonSM", "buttonFP", "buttonOP", "buttonSK", "buttonSH"}, 2, 2},
      // "v3" also takes the frame of "v3-4".
      {"menu/main/trophy", {"v4", "v3-4"}, 1, 1},
      {"menu/main/trophy", {"v3"}, 2, 2},
      {"snow_particles", {"snow"}, 8, 8},
      {"menu/common/ranks", {"S", "A", "B", "C", "D", "F"}, 1, 99},
      {"menu/pause/pause_assets",
       {"pause box mustaaaarrrrdddd", "paused text", "button blank", "button select", "resume txt", "restart txt",
        "option txt", "exit txt"},
       1, 99},
      {"hud/healthBarFG", {"healthbar"}, 1, 99},
      {"stage/polus/sky", {"sky", "stars"}, 1, 99},
      {"stage/polus/bg2", {"bgBack", "bgFront", "groundnew"}, 1, 99},
      {"menu/common/blankbutton", {"buttonFP instance 1"}, 1, 99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.atlas);
    auto frames = atlas(kImages + c.atlas);
    for (const auto& p : c.prefixes) {
      // Frames of longer prefixes are counted here, unlike in the atlas test above, which removes
      // them first.
      int n = int(framesOf(*frames, p).size());
      EXPECT_GE(n, c.minFrames) << p;
      EXPECT_LE(n, c.maxFrames) << p;
    }
  }
}

TEST_F(BundledContentTest, NoteSplashAndHoldFramesFitTheLanes) {
  auto notes = atlas(kImages + "NOTE_assets");
  for (const char* tap : {"purple0", "blue0", "green0", "red0"}) {
    for (const auto& f : framesOf(*notes, tap)) {
      // Shown at 0.7 in a 112 px lane.
      EXPECT_NEAR(f->sourceSize->x * 0.7, 112, 6) << tap;
    }
  }
  for (const char* piece : {"purple hold piece0", "pruple end hold0", "blue hold piece0", "blue hold end0",
                            "green hold piece0", "green hold end0", "red hold piece0", "red hold end0"}) {
    auto found = framesOf(*notes, piece);
    ASSERT_FALSE(found.empty()) << piece;
    for (const auto& f : found) EXPECT_EQ(f->sourceSize->y, 43) << piece;
  }
  // A splash set up at a receptor (x - 0.95 x 112, offset -20) centres on
  // the 112 px lane.
  for (const char* name : {"noteSplashes", "QUANTnoteSplashes", "HURTnoteSplashes"}) {
    auto splashes = atlas(kImages + name);
    for (const auto& f : splashes->frames) {
      // An offset is subtracted when a sprite is drawn, so -20 moves the splash 20 px to the
      // right. Its left edge is then at -86.4, and a width of about 285 puts the centre at 56, the
      // middle of the lane. Widths from 273 to 296 stay within the tolerance.
      double centre = -0.95 * 112 + 20 + f->sourceSize->x / 2;
      EXPECT_NEAR(centre, 56, 6) << name << " " << *f->name;
      EXPECT_EQ(f->sourceSize->x, f->sourceSize->y);
    }
  }
}

TEST_F(BundledContentTest, NoteSkinsSayWhichStyleTheyServe) {
  struct Case {
    const char* file;
    const char* key;
  };
  for (const auto& c : {Case{"default.json", "hasQuants"}, Case{"QUANTdefault.json", "isQuants"}}) {
    Dynamic skin = runtime::json::parse(readText(kBuild / "assets/shared/noteskins" / c.file));
    // The type is tested first, so a missing key or a text such as "true" fails without being read
    // as a bool.
    EXPECT_TRUE(field(skin, c.key).isBool() && field(skin, c.key).asBool()) << c.file;
    for (const char* texture : {"globalSkin", "noteSplashSkin", "noteCoverSkin"}) {
      Dynamic name = field(skin, texture);
      // A skin may leave a texture out; only those it names must have a picture.
      if (name.isNull()) continue;
      EXPECT_TRUE(entry(kImages + name.toString() + ".png")) << c.file << " " << texture;
    }
  }
}

TEST_F(BundledContentTest, CharacterFilesNameFramesTheirAtlasesHold) {
  struct Case {
    const char* name;
    std::vector<std::string> anims;
  };
  const std::vector<std::string> sing = {"singLEFT",     "singDOWN",     "singUP",     "singRIGHT",
                                         "singLEFTmiss", "singDOWNmiss", "singUPmiss", "singRIGHTmiss"};
  // Takes its list by value and adds the eight singing animations to that copy, so `sing` itself
  // is unchanged for the next character.
  auto with = [&](std::vector<std::string> extra) {
    extra.insert(extra.end(), sing.begin(), sing.end());
    return extra;
  };
  const Case cases[] = {
      {"bf", with({"idle", "hey"})},
      {"dad", with({"idle"})},
      {"gf", with({"danceLeft", "danceRight", "cheer", "sad"})},
      {"bf-dead", {"firstDeath", "deathLoop", "deathConfirm"}},
  };
  const char* keys[] = {"animations", "image", "scale", "position", "camera_position", "healthicon",
                        "sing_duration", "flip_x", "no_antialiasing", "healthbar_colors"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Dynamic file = runtime::json::parse(readText(kBuild / "assets/shared/characters" / (std::string(c.name) + ".json")));
    // Checks that the keys are there before the lines below read some of them as numbers, arrays
    // or text.
    for (const char* key : keys) EXPECT_FALSE(field(file, key).isNull()) << key;
    EXPECT_EQ(field(file, "scale").asFloat(), 1);
    EXPECT_EQ(field(file, "sing_duration").asFloat(), 4);
    EXPECT_GE(field(file, "healthbar_colors").asArray()->get_length(), 3);
    // Its icon is found under its own name.
    EXPECT_TRUE(entry(kImages + "icons/" + field(file, "healthicon").toString() + ".png"));

    // The atlas comes from the file's own "image" field, so a wrong picture name shows up here as
    // well.
    auto frames = atlas(kImages + field(file, "image").toString());
    std::set<std::string> names;
    auto* anims = field(file, "animations").asArray();
    for (int i = 0; i < anims->get_length(); ++i) {
      Dynamic a = anims->get(i);
      std::string anim = field(a, "anim").toString(), prefix = field(a, "name").toString();
      // Collected over the whole loop and compared with the required names afterwards, so the file
      // may list its animations in any order and may have extra ones.
      names.insert(anim);
      auto found = framesOf(*frames, prefix);
      EXPECT_FALSE(found.empty()) << anim;
      for (const auto& f : found)
        EXPECT_TRUE(fourDigits(f->name->substr(prefix.size()))) << anim << " also catches " << *f->name;
      // Offsets on every entry, so miss animations count.
      EXPECT_GE(field(a, "offsets").asArray()->get_length(), 2) << anim;
      if (anim == "firstDeath") {
        // Frames are counted from 0, so frame 12 exists only if there are at least 13.
        EXPECT_GE(found.size(), 13u);  // the camera follows from frame 12
      }
    }
    for (const auto& a : c.anims) EXPECT_TRUE(names.count(a)) << a;
  }
}

TEST_F(BundledContentTest, StageFileAndScriptUseBundledPictures) {
  Dynamic stage = runtime::json::parse(readText(kBuild / "assets/shared/stages/stage.json"));
  EXPECT_EQ(field(stage, "directory").toString(), "");
  EXPECT_TRUE(field(stage, "defaultZoom").isNumber());
  for (const char* key : {"boyfriend", "girlfriend", "opponent", "camera_boyfriend", "camera_opponent",
                          "camera_girlfriend"}) {
    // The array is dereferenced on the next line, so a missing key or another type has to stop the
    // test here. Each entry holds two numbers.
    ASSERT_NE(field(stage, key).asArray(), nullptr) << key;
    EXPECT_EQ(field(stage, key).asArray()->get_length(), 2) << key;
  }
  std::string script = readText(kBuild / "assets/shared/stages/stage.hx");
  // Captures the text between the quotes: new BGSprite('back', ...) gives "back". Only names
  // written as a single-quoted literal directly after the bracket are found.
  std::regex sprite(R"(new BGSprite\('([^']+)')");
  int count = 0;
  // The iterator refers to the characters of `script`, so the text has to be a named variable that
  // outlives the loop.
  for (auto it = std::sregex_iterator(script.begin(), script.end(), sprite); it != std::sregex_iterator(); ++it) {
    EXPECT_TRUE(entry(kImages + (*it)[1].str() + ".png")) << (*it)[1];
    ++count;
  }
  // A script in which the pattern matched nothing would otherwise pass without one picture
  // checked.
  EXPECT_GE(count, 1);
  EXPECT_NE(script.find("add("), std::string::npos);
}

TEST_F(BundledContentTest, OutlineShaderShipsWithItsUniforms) {
  // The source is searched as text and not compiled, so the declarations must match to the letter,
  // spaces and the array size included.
  std::string source = readText(kBuild / "content/shaders/outline.frag");
  for (const char* part : {"#pragma header", "#pragma body", "uniform float dist;", "uniform float outlineColor[3];"})
    EXPECT_NE(source.find(part), std::string::npos) << part;
}

TEST_F(BundledContentTest, ContentFontsAreCopiedAndLoad) {
  for (const char* font : {"AmaticSC-Bold.ttf", "AmaticSC-Regular.ttf", "ariblk.ttf", "bahn.ttf", "liber.ttf",
                           "liberbold.ttf", "notosans.ttf", "ptsans.ttf"}) {
    fs::path path = kBuild / "content/fonts" / font;
    ASSERT_TRUE(fs::is_regular_file(path)) << font;
    // An empty name is taken as a font that did not load. The file's presence is asserted first,
    // so a missing copy and an unreadable font give different messages.
    EXPECT_FALSE(platform::text::Font::registerFont(path.string(), false).empty()) << font;
  }
}

// The menu family's pictures side by side, each fitted into a 160 x 90 cell
// over a mid grey, so a change to any of them shows: every picture under
// "menu/" (a new one joins the sheet by itself), the menus' pictures kept
// elsewhere and the shell's.
TEST_F(BundledContentTest, MenuPicturesContactSheet) {
  const std::set<std::string> elsewhere = {
      "snow_particles", "menuDesat", "defeat effect", "game over", "uhoh", "soundtray/volumebox",
      "soundtray/bars_7", "branding/zindleworks", "stage/polus/stars"};
  std::vector<std::string> pictures;
  for (const auto& [path, e] : manifest()) {
    if (e.kind == "data" || e.kind == "sound" || !path.starts_with(kImages)) continue;
    // Removes the folder in front and the four characters of ".png", so
    // "assets/shared/images/menu/main/Logo.png" becomes "menu/main/Logo". The map is sorted by
    // path, which keeps the order on the sheet the same from run to run.
    const std::string name = path.substr(kImages.size(), path.size() - kImages.size() - 4);
    if (name.starts_with("menu/") || name.starts_with("credits/") || name.starts_with("menucharacters/") ||
        elsewhere.count(name))
      pictures.push_back(name);
  }
  ASSERT_GE(pictures.size(), 40u);
  constexpr int kCols = 6, kCellW = 160, kCellH = 90;
  // Rounds up, so a row that is not full still gets its space: 42 pictures need 7 rows and 43 need
  // 8.
  const int rows = (int(pictures.size()) + kCols - 1) / kCols;
  auto sheet = runtime::make<platform::display::BitmapData>(kCols * kCellW, rows * kCellH, true, 0xFF808080);
  for (size_t i = 0; i < pictures.size(); ++i) {
    auto picture = platform::display::BitmapData::fromFile((kBuild / kImages / (pictures[i] + ".png")).string());
    // The smaller ratio makes the picture fit both ways, with at least 2 px left free on each
    // side. A 1280 x 720 picture is scaled by 86 / 720 to about 153 x 86; a 60 x 30 one is
    // enlarged by 2.6 to 156 x 78.
    double scale = std::min(double(kCellW - 4) / picture->width(), double(kCellH - 4) / picture->height());
    double x = (i % kCols) * kCellW + (kCellW - picture->width() * scale) / 2;
    double y = (i / kCols) * kCellH + (kCellH - picture->height() * scale) / 2;
    // The corner is rounded to whole pixels, so centring does not shift a picture by a fraction
    // and blur it.
    platform::geom::Matrix m(scale, 0, 0, scale, std::round(x), std::round(y));
    sheet->draw(*picture, &m, nullptr, platform::display::BlendMode::NORMAL, nullptr, true);
  }
  EXPECT_TRUE(testsupport::matchesGolden(sheet->toImage(), "tempra-content/menu_contact_sheet"));
}

}  // namespace
