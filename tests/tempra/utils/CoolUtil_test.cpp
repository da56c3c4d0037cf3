/*
 * Covers a mixed set of helpers: easing lookup, number and text handling, sprite ordering and
 * colours, and the ones that reach out of the game by opening addresses and folders. The pure
 * helpers are called directly with worked values. Those that reach outside run in a fixture that
 * swaps the system launcher and the log sink for recorders, so a test can tell what would have
 * been opened and what was reported instead. Tests that touch shared flags or application metadata
 * put them back themselves.
 */
#include "tempra/utils/CoolUtil.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "flixel/FlxSprite.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/tweens/FlxEase.h"
#include "flixel/util/FlxSaveTestFolder.h"
#include "flixel/util/_FlxSave/FlxSharedObject.h"
#include "platform/app/Application.h"
#include "platform/display/BitmapData.h"
#include "platform/system/Log.h"
#include "platform/system/UrlOpener.h"
#include "runtime/Bind.h"
#include "runtime/Function.h"
#include "runtime/Map.h"
#include "tempra/support/ContentRoot.h"

namespace {

using flixel::tweens::FlxEase;
using tempra::utils::CoolUtil;
using Strings = std::vector<std::string>;

// Binds the expected function afresh and asks whether both wrap the same one, as the two wrappers
// are separate objects. A null lookup result counts as different.
bool same(const runtime::Ref<runtime::Function>& fn, double (*ease)(double)) {
  return fn && fn->sameAs(*runtime::bindStatic(ease));
}

TEST(CoolUtilEases, LookupIgnoresCaseAndFallsBackToLinear) {
  EXPECT_TRUE(same(CoolUtil::getEase(std::string("QuadInOut")), &FlxEase::quadInOut));
  EXPECT_TRUE(same(CoolUtil::getEase(std::string("smootherstepOUT")), &FlxEase::smootherStepOut));
  EXPECT_TRUE(same(CoolUtil::getEase(std::nullopt), &FlxEase::linear));
  EXPECT_TRUE(same(CoolUtil::getEase(std::string("nope")), &FlxEase::linear));
}

TEST(CoolUtilEases, TheTableHasLinearAndThreeKindsOfTwelveFamilies) {
  // 12 families times 3 kinds is 36, and linear makes 37. With the size fixed, the lookups below
  // also rule out extra names.
  ASSERT_EQ(CoolUtil::eases->size(), 37u);
  for (const char* family : {"quad", "cube", "quart", "quint", "expo", "sine", "circ", "smoothstep",
                             "smootherstep", "back", "bounce", "elastic"})
    for (const char* kind : {"in", "out", "inout"})
      EXPECT_TRUE(CoolUtil::eases->exists(runtime::Dynamic(std::string(family) + kind))) << family << kind;
  EXPECT_TRUE(CoolUtil::eases->exists(runtime::Dynamic("linear")));
}

TEST(CoolUtilNumbers, QuantizeClampScale) {
  EXPECT_DOUBLE_EQ(CoolUtil::quantize(0.26, 0.1), 0.3);
  // Negative values do not mirror positive ones: 0.26 is 2.6 steps and goes to 3, while -0.26 goes
  // to -2 steps, not the nearer -3.
  EXPECT_DOUBLE_EQ(CoolUtil::quantize(-0.26, 0.1), -0.2);
  EXPECT_DOUBLE_EQ(CoolUtil::quantizeAlpha(0.26, 0.1), 0.3);
  // With the bounds crossed, minimum 10 and maximum 0, the minimum wins.
  EXPECT_EQ(CoolUtil::clamp(5, 10, 0), 10);
  EXPECT_EQ(CoolUtil::clamp(-1, 0, 3), 0);
  EXPECT_EQ(CoolUtil::scale(5, 0, 10, 100, 200), 150);
  EXPECT_EQ(CoolUtil::scale(20, 0, 10, 0, 1), 2) << "not clamped";
}

TEST(CoolUtilText, CapitalizeAndLists) {
  EXPECT_EQ(CoolUtil::capitalize("hELLO"), "Hello");
  EXPECT_EQ(CoolUtil::capitalize(""), "");
  // Each line is trimmed, which also removes the carriage return. The blank line in the middle
  // stays as an empty entry, but the newline at the end adds none.
  EXPECT_EQ(CoolUtil::listFromString("  a\r\n b \n\nc \n"), (Strings{"a", "b", "", "c"}));
}

TEST(CoolUtilObjects, SortByZ) {
  auto a = runtime::make<flixel::FlxSprite>();
  auto b = runtime::make<flixel::FlxSprite>();
  a->zIndex = 1;
  b->zIndex = 2;
  // With order -1 the lower zIndex sorts first. Equal or missing objects compare as 0, so a null
  // in a list does not break the sort call.
  EXPECT_EQ(CoolUtil::sortByZ(-1, a.get(), b.get()), -1);
  EXPECT_EQ(CoolUtil::sortByZ(-1, b.get(), a.get()), 1);
  EXPECT_EQ(CoolUtil::sortByZ(-1, a.get(), a.get()), 0);
  EXPECT_EQ(CoolUtil::sortByZ(-1, a.get(), nullptr), 0);
  EXPECT_EQ(CoolUtil::sortByZ(-1, nullptr, b.get()), 0);
}

TEST(CoolUtilObjects, SetTransSkipCountsMissingAsTrue) {
  using flixel::addons::transition::FlxTransitionableState;
  CoolUtil::setTransSkip(false, std::nullopt);
  EXPECT_FALSE(FlxTransitionableState::skipNextTransIn);
  EXPECT_TRUE(FlxTransitionableState::skipNextTransOut);
  CoolUtil::setTransSkip();
  EXPECT_TRUE(FlxTransitionableState::skipNextTransIn);
  // The flags are shared by all screens, so they are cleared for whatever test runs next.
  FlxTransitionableState::skipNextTransIn = FlxTransitionableState::skipNextTransOut = false;
}

TEST(CoolUtilObjects, CopyMapValues) {
  auto from = runtime::make<runtime::StringMap>();
  auto to = runtime::make<runtime::StringMap>();
  from->set(runtime::Dynamic("a"), runtime::Dynamic(1));
  to->set(runtime::Dynamic("a"), runtime::Dynamic(0));
  to->set(runtime::Dynamic("b"), runtime::Dynamic(2));
  // Copies from the first map into the second: "a" goes from 0 to 1, and "b", which the source
  // lacks, keeps its 2.
  CoolUtil::copyMapValues(from.get(), to.get());
  EXPECT_EQ(to->get(runtime::Dynamic("a")).asInt(), 1);
  EXPECT_EQ(to->get(runtime::Dynamic("b")).asInt(), 2);
}

TEST(CoolUtilObjects, RotateWritesIntoTheGivenPoint) {
  flixel::math::FlxPoint p = flixel::math::FlxPoint::get();
  flixel::math::FlxPoint r = CoolUtil::rotate(1, 0, M_PI / 2, p);
  // The result is the very point passed in, so the single put below returns it to the pool.
  EXPECT_EQ(r.ptr(), p.ptr());
  // A quarter turn takes (1, 0) to (0, 1), but the cosine of a rounded pi / 2 is not exactly 0,
  // hence the tolerance.
  EXPECT_NEAR(p->x, 0, 1e-12);
  EXPECT_NEAR(p->y, 1, 1e-12);
  p->put();
}

// A sprite whose pixels are given column by column.
runtime::Ref<flixel::FlxSprite> sprite(const std::vector<uint32_t>& pixels) {
  auto s = runtime::make<flixel::FlxSprite>();
  // The last argument asks for a unique graphic. Without it sprites of equal size and colour would
  // share one cached bitmap, and writing pixels to one would change the others.
  s->makeGraphic(int32_t(pixels.size()), 1, 0, true);
  for (size_t x = 0; x < pixels.size(); ++x) s->get_pixels()->setPixel32(double(x), 0, pixels[x]);
  return s;
}

TEST(CoolUtilColour, DominantColourSkipsOpaqueBlackAndEmptyPixels) {
  std::vector<uint32_t> mixed;
  mixed.insert(mixed.end(), 5, 0xFFFF0000);
  mixed.insert(mixed.end(), 3, 0xFF0000FF);
  mixed.insert(mixed.end(), 8, 0xFF000000);
  mixed.insert(mixed.end(), 9, 0x00000000);
  // Red wins with 5 pixels although 8 are opaque black and 9 are empty, as neither of those is
  // counted.
  EXPECT_EQ(CoolUtil::dominantColor(sprite(mixed).get()), 0xFFFF0000u);
  // When nothing is left to count the answer is opaque black, here and for the wholly empty sprite
  // below.
  EXPECT_EQ(CoolUtil::dominantColor(sprite({0xFF000000, 0xFF000000}).get()), 0xFF000000u);
  EXPECT_EQ(CoolUtil::dominantColor(sprite({0, 0, 0}).get()), 0xFF000000u);
  EXPECT_EQ(CoolUtil::dominantColor(sprite({0x00FFFFFF, 0x00FFFFFF, 0xFF00FF00}).get()), 0x00FFFFFFu)
      << "transparent pixels other than 0 count";
}

// Records what would be opened instead of opening it; the launcher returns true, so the code under
// test takes each opening as a success.
class CoolUtilOpening : public game_test::ContentRootTest {
 protected:
  void SetUp() override {
    ContentRootTest::SetUp();
    platform::system::UrlOpener::setLauncher([this](const std::string& what) {
      opened.push_back(what);
      return true;
    });
    platform::system::Log::setSink([this](platform::system::Log::Level, const std::string& text) {
      logged.push_back(text);
    });
  }
  void TearDown() override {
    // Both callbacks capture this fixture and must be gone before it is.
    platform::system::UrlOpener::setLauncher({});
    platform::system::Log::setSink({});
    ContentRootTest::TearDown();
  }
  Strings opened, logged;
};

TEST_F(CoolUtilOpening, BrowserLoadPrefixesOnlyTextWithoutAScheme) {
  CoolUtil::browserLoad("example.com");
  CoolUtil::browserLoad("http://example.org/a");
  CoolUtil::browserLoad("file:///etc/passwd");
  CoolUtil::browserLoad("javascript:x");
  EXPECT_EQ(opened, (Strings{"https://example.com", "http://example.org/a"}));
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_NE(logged[0].find("\"file:///etc/passwd\""), std::string::npos) << "not prefixed";
  EXPECT_NE(logged[1].find("\"javascript:x\""), std::string::npos);
}

TEST_F(CoolUtilOpening, OpenFolderOpensOnlyExistingFolders) {
  mkdir("mods/x");
  write("file.txt");
  CoolUtil::openFolder("mods/x");
  // This one exists but is a file, so it must be turned down just like the missing path.
  CoolUtil::openFolder("file.txt");
  CoolUtil::openFolder("missing");
  CoolUtil::openFolder("../outside");
  std::string expected = (std::filesystem::path(root) / "mods/x").lexically_normal().string();
  EXPECT_EQ(opened, Strings{expected});
  EXPECT_EQ(logged.front(), "xdg-open " + expected);
}

TEST_F(CoolUtilOpening, OpenFolderOpensOnlyTheContentAndTheSaves) {
  testsupport::TempFolder outside("outside-");
  SaveTestFolder saves;
  mkdir("content/mod");
  // The link's name lies inside the content root while its target does not, so comparing the path
  // text alone would let it through.
  std::filesystem::create_symlink(outside.path(), root + "/content/escape");
  // The slot name "x" only serves to get a full path, whose parent is the save folder.
  const std::string saveFolder =
      std::filesystem::path(flixel::util::_FlxSave::FlxSharedObject::getPath(CoolUtil::getSavePath(), "x")).parent_path();
  std::filesystem::create_directories(saveFolder);
  CoolUtil::openFolder(outside.path(), true);
  CoolUtil::openFolder("/", true);
  CoolUtil::openFolder("content/escape");
  // The three steps up lead from mod to content, to the root, and then to the root's parent,
  // although the text begins with the root.
  CoolUtil::openFolder(root + "/content/mod/../../..", true);
  CoolUtil::openFolder(root + "/content/mod", true);
  CoolUtil::openFolder(saveFolder, true);
  EXPECT_EQ(opened, (Strings{root + "/content/mod", saveFolder}));
  size_t refusals = 0;
  for (const std::string& w : warnings) refusals += w.find("Refused to open the folder") != std::string::npos;
  // One for each of the first four calls; the last two open.
  EXPECT_EQ(refusals, 4u);
}

TEST_F(CoolUtilOpening, PopUpsAreLoggedWithoutAWindow) {
  CoolUtil::doPopUp("Shader", "did not compile");
  EXPECT_EQ(logged, Strings{"Shader: did not compile"});
  // The log line carries the title, the trace only the message.
  EXPECT_EQ(traces, Strings{"did not compile"});
}

TEST_F(CoolUtilOpening, CoolTextFile) {
  write("lines.txt", "a\r\n b \n\nc");
  EXPECT_EQ(CoolUtil::coolTextFile("lines.txt"), (Strings{"a", "b", "", "c"}));
  // A missing file gives an empty list, without a warning or a trace.
  EXPECT_EQ(CoolUtil::coolTextFile("missing.txt"), Strings{});
  EXPECT_TRUE(warnings.empty());
  EXPECT_TRUE(traces.empty());
}

TEST(CoolUtilSavePath, CompanyAndValidatedFileName) {
  auto& meta = platform::app::Application::meta();
  // meta is a reference to the application's shared table, so a copy is needed to restore it.
  auto saved = meta;
  meta = {{"company", "KorvoTeam"}, {"file", "Vs. Zindle"}};
  // The space in the file name becomes a dash while the dot stays. Without a company the folder is
  // the word "null".
  EXPECT_EQ(CoolUtil::getSavePath(), "KorvoTeam/Vs.-Zindle");
  meta.erase("company");
  EXPECT_EQ(CoolUtil::getSavePath(), "null/Vs.-Zindle");
  meta = saved;
}

}  // namespace
