/*
 * Checks how loosely typed asset arguments become keys, bitmaps, sound ids and parsed JSON or XML.
 * The tests wrap a string, class, bitmap, number, record or null in a Dynamic and compare what the
 * resolver returns. One test swaps the asset front end's getter for a recorder, while the
 * description test writes real files through the fixture, so that ids and inline text can be told
 * apart.
 */
#include "flixel/system/FlxAssets.h"

#include <gtest/gtest.h>

#include "flixel/graphics/GraphicsTestSupport.h"
#include "flixel/system/FlxJsonAsset.h"
#include "flixel/system/FlxXmlAsset.h"
#include "flixel/system/GraphicLogo.h"
#include "flixel/system/XmlDocument.h"

#include <pugixml.hpp>
#include "runtime/Array.h"
#include "runtime/Error.h"
#include "runtime/Registry.h"

namespace {

using flixel::FlxG;
using flixel::system::FlxAssets;
using flixel::system::frontEnds::FlxAssetType;
using runtime::Dynamic;
using runtime::Ref;

class FlxAssetsTest : public graphicstest::GraphicsTest {};

TEST_F(FlxAssetsTest, ResolveKey) {
  const runtime::ClassInfo* logo = runtime::Registry::findClass("flixel.system.GraphicLogo");
  ASSERT_NE(logo, nullptr);
  auto bitmap = runtime::make<platform::display::BitmapData>(2, 2);
  // A bitmap carries no name, so it yields a key only when the caller supplies one; a number
  // yields none.
  EXPECT_EQ(FlxAssets::resolveKey(Dynamic(bitmap)), std::nullopt);
  EXPECT_EQ(FlxAssets::resolveKey(Dynamic(bitmap), std::string("k")), "k");
  EXPECT_EQ(FlxAssets::resolveKey(Dynamic(logo)), "flixel.system.GraphicLogo");
  EXPECT_EQ(FlxAssets::resolveKey(Dynamic("assets/a.png")), "assets/a.png");
  EXPECT_EQ(FlxAssets::resolveKey(Dynamic(3)), std::nullopt);
}

TEST_F(FlxAssetsTest, ResolveBitmapData) {
  auto bitmap = runtime::make<platform::display::BitmapData>(2, 2);
  EXPECT_EQ(FlxAssets::resolveBitmapData(Dynamic(bitmap)), bitmap);
  // Given a class rather than a bitmap, the resolver has to build an instance, which the width of
  // 100 confirms.
  Ref<platform::display::BitmapData> logo =
      FlxAssets::resolveBitmapData(Dynamic(runtime::Registry::findClass("flixel.system.GraphicLogo")));
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->width(), 100);
  EXPECT_EQ(FlxAssets::resolveBitmapData(Dynamic(3)), nullptr);
  EXPECT_EQ(FlxAssets::resolveBitmapData(Dynamic()), nullptr);
}

TEST_F(FlxAssetsTest, LogoColoursAndFixedSize) {
  auto logo = runtime::make<flixel::system::GraphicLogo>(10, 10);
  EXPECT_EQ(logo->width(), 100);
  EXPECT_EQ(logo->height(), 100);
  struct Probe {
    int x, y;
    uint32_t rgb;
  };
  // Samples the centre and the four corners. The probes hold colour without alpha, so the check
  // adds 0xFF000000: the centre must read 0xFF00B922.
  for (Probe p : {Probe{50, 50, 0x00B922}, Probe{3, 3, 0xFFC132}, Probe{96, 3, 0xF5274E},
                  Probe{3, 96, 0x3641FF}, Probe{96, 96, 0x04CDFB}})
    EXPECT_EQ(logo->getPixel32(p.x, p.y), 0xFF000000u | p.rgb) << p.x << "," << p.y;
}

TEST_F(FlxAssetsTest, SoundExtensionIsTheHelpersOwn) {
  std::vector<std::string> asked;
  // Records the requested id and returns null, so the final name can be checked without a sound
  // file.
  FlxG::assets->getAssetUnsafe = [&](const std::string& id, FlxAssetType, bool) {
    asked.push_back(id);
    return Dynamic();
  };
  FlxAssets::getSound("beep");
  FlxAssets::getSound("beep.wav");
  // The dot belongs to the folder, not to an extension, so ".ogg" is still added.
  FlxAssets::getSound("a.b/beep");
  // This static outlives the test, so its value is put back before the checks.
  std::string saved = FlxAssets::defaultSoundExtension;
  FlxAssets::defaultSoundExtension = "wav";
  FlxAssets::getSound("beep");
  FlxAssets::defaultSoundExtension = saved;
  EXPECT_EQ(asked, (std::vector<std::string>{"beep.ogg", "beep.wav", "a.b/beep.ogg", "beep.wav"}));
  EXPECT_EQ(FlxG::assets->addSoundExt("beep"), "beep.ogg");
}

TEST_F(FlxAssetsTest, DescriptionsAreIdsFirstThenText) {
  writeFile("assets/d.json", std::string("[1, 2]"));
  writeFile("assets/d.xml", std::string("<from-file/>"));
  // A string naming an asset is read from the file (two elements); other text is parsed as it
  // stands (three elements).
  EXPECT_EQ(flixel::system::FlxJsonAsset::getData(Dynamic("assets/d.json")).asArray()->get_length(), 2);
  EXPECT_EQ(flixel::system::FlxJsonAsset::getData(Dynamic("[1, 2, 3]")).asArray()->get_length(), 3);
  Dynamic record = flixel::system::FlxJsonAsset::getData(Dynamic("{}"));
  // An already parsed record comes back as the same object, not a copy.
  EXPECT_EQ(flixel::system::FlxJsonAsset::getData(record).asAnon(), record.asAnon());
  auto root = [](const Ref<flixel::system::XmlDocument>& d) {
    return std::string(d->document().document_element().name());
  };
  EXPECT_EQ(root(flixel::system::FlxXmlAsset::getXml(Dynamic("assets/d.xml"))), "from-file");
  EXPECT_EQ(root(flixel::system::FlxXmlAsset::getXml(Dynamic("<inline/>"))), "inline");
  EXPECT_EQ(flixel::system::FlxXmlAsset::getXml(Dynamic()), nullptr);
  // Null is accepted and gives null, but a number or malformed XML throws.
  EXPECT_THROW(flixel::system::FlxXmlAsset::getXml(Dynamic(5)), runtime::Error);
  EXPECT_THROW(flixel::system::FlxXmlAsset::getXml(Dynamic("<open>")), runtime::Error);
}

}  // namespace
