/*
 * Checks how assets are looked up, read, cached and loaded through FlxG::assets, using small files
 * written by each test. The checked getters ask exists and isLocal first and log a message on
 * failure, while the Unsafe ones go directly to getAssetUnsafe. These three members can be
 * replaced, and the tests do so to record calls, to feign assets or to make a file look
 * asynchronous. Parse errors surface in two ways: synchronous getters throw, and loads return a
 * failed future.
 */
#include "flixel/system/frontEnds/AssetFrontEnd.h"

#include <gtest/gtest.h>

#include "flixel/graphics/GraphicsTestSupport.h"
#include "flixel/system/XmlDocument.h"
#include "flixel/system/frontEnds/AssetFuture.h"
#include "runtime/Anon.h"
#include "runtime/Bytes.h"
#include "runtime/Error.h"

namespace {

using flixel::FlxG;
using flixel::system::debug::log::LogStyle;
using flixel::system::frontEnds::AssetFrontEnd;
using flixel::system::frontEnds::AssetFuture;
using flixel::system::frontEnds::FlxAssetType;
using graphicstest::LogCapture;
using runtime::Dynamic;
using runtime::Ref;

class AssetFrontEndTest : public graphicstest::GraphicsTest {
 protected:
  AssetFrontEnd& a() { return *FlxG::assets; }
  // Records the `useCache` of every call that reaches the registry.
  void recordCache() {
    // Notes the call and passes it on to getOpenflAssetUnsafe, so the getters still receive real
    // assets. Calling getAssetUnsafe here would lead back into this function without end.
    a().getAssetUnsafe = [this](const std::string& id, FlxAssetType type, bool useCache) {
      asked.push_back(id + (useCache ? " cached" : " uncached"));
      return a().getOpenflAssetUnsafe(id, type, useCache);
    };
  }
  std::vector<std::string> asked;
};

TEST_F(AssetFrontEndTest, MissingAssetMessagesNameTheType) {
  struct Case {
    // The getters return different types, so each call is wrapped to fit in one table. XML and
    // JSON are fetched as text first, which is why their messages speak of a text asset.
    std::function<void()> get;
    const char* message;
  };
  const Case cases[] = {
      {[this] { a().getBitmapData("assets/none.png"); },
       "Could not find a image asset with ID 'assets/none.png'."},
      {[this] { a().getText("none.txt"); }, "Could not find a text asset with ID 'none.txt'."},
      {[this] { a().getXml("none.xml"); }, "Could not find a text asset with ID 'none.xml'."},
      {[this] { a().getJson("none.json"); }, "Could not find a text asset with ID 'none.json'."},
      {[this] { a().getBytes("none.bin"); }, "Could not find a binary asset with ID 'none.bin'."},
      {[this] { a().getSound("none.ogg"); }, "Could not find a sound asset with ID 'none.ogg'."},
      {[this] { a().getFont("none.ttf"); }, "Could not find a font asset with ID 'none.ttf'."},
  };
  for (const Case& c : cases) {
    // A new capture per case, so the comparison also proves that exactly one line was logged.
    LogCapture errors(LogStyle::ERROR());
    c.get();
    EXPECT_EQ(errors.lines, std::vector<std::string>{c.message});
  }
  LogCapture warnings(LogStyle::WARNING());
  // The style passed in takes the place of the error style for this message.
  a().getBytes("none.bin", true, LogStyle::WARNING().get());
  EXPECT_TRUE(warnings.has("Could not find a binary asset with ID 'none.bin'."));
}

TEST_F(AssetFrontEndTest, AsynchronousOnlyAssetsAreReported) {
  writeFile("assets/late.txt", std::string("text"));
  // The file is really there; denying that it is local is what makes it count as asynchronous. The
  // Unsafe getter below does not ask and reads it anyway.
  a().isLocal = [](const std::string&, AssetFrontEnd::TypeArg, bool) { return false; };
  LogCapture errors(LogStyle::ERROR());
  EXPECT_EQ(a().getText("assets/late.txt"), std::nullopt);
  EXPECT_TRUE(errors.has("text asset \"assets/late.txt\" exists, but only asynchronously"));
  EXPECT_EQ(a().getTextUnsafe("assets/late.txt"), "text");
}

TEST_F(AssetFrontEndTest, BitmapsSkipTheCacheByDefault) {
  writeImage("assets/pic.png", 2, 2);
  writeFile("assets/t.txt", std::string("x"));
  recordCache();
  a().getBitmapData("assets/pic.png");
  a().getBitmapDataUnsafe("assets/pic.png");
  a().getText("assets/t.txt");
  a().getBitmapData("assets/pic.png", true);
  // Both bitmap getters skip the cache unless told otherwise, while text uses it by default.
  EXPECT_EQ(asked, (std::vector<std::string>{"assets/pic.png uncached", "assets/pic.png uncached",
                                             "assets/t.txt cached", "assets/pic.png cached"}));
  Ref<platform::display::BitmapData> kept = a().getBitmapData("assets/pic.png", true);
  EXPECT_EQ(a().getBitmapData("assets/pic.png", true), kept);
  // An uncached read makes a new bitmap even though the cache already holds one for this ID.
  EXPECT_NE(a().getBitmapData("assets/pic.png"), kept);
}

TEST_F(AssetFrontEndTest, SoundExtensions) {
  struct Case {
    const char* id;
    const char* full;
  };
  // The extension is looked for only after the last slash or backslash, so the dot in "a.b/song"
  // does not count. A dot with nothing behind it is no extension either, hence the two dots in
  // "song..ogg".
  const Case cases[] = {{"music/theme", "music/theme.ogg"},
                        {"music/theme.mp3", "music/theme.mp3"},
                        {"a.b/song", "a.b/song.ogg"},
                        {"a.b\\song", "a.b\\song.ogg"},
                        {"song.", "song..ogg"}};
  for (const Case& c : cases) EXPECT_EQ(a().addSoundExt(c.id), c.full);
  recordCache();
  a().getSoundAddExt("music/theme");
  a().getSound("music/theme");
  // No such file exists, so the check in front stops both calls before they reach the registry.
  // With the two checks replaced below, the IDs come through and show that only getSoundAddExt
  // appends anything.
  EXPECT_TRUE(asked.empty());
  a().exists = [](const std::string&, AssetFrontEnd::TypeArg) { return true; };
  a().isLocal = [](const std::string&, AssetFrontEnd::TypeArg, bool) { return true; };
  a().getSoundAddExt("music/theme");
  a().getSound("music/theme");
  EXPECT_EQ(asked, (std::vector<std::string>{"music/theme.ogg cached", "music/theme cached"}));
}

TEST_F(AssetFrontEndTest, UnsafeIdsNeverReachTheFileSystem) {
  writeFile("assets/ok.txt", std::string("fine"));
  // This file can be read under its plain name, as a later line shows, so "assets/../secret.txt"
  // is refused for its form and not because the file is missing.
  writeFile("secret.txt", std::string("hidden"));
  const char* refused[] = {"/etc/passwd", "assets/../secret.txt", "..", "../x", "assets\\..\\secret.txt",
                           "C:\\x.txt",   "\\\\server\\x"};
  for (const char* id : refused) {
    SCOPED_TRACE(id);
    LogCapture errors(LogStyle::ERROR());
    EXPECT_FALSE(a().exists(id, std::nullopt));
    // Asking whether an ID exists stays silent. The two reads that follow log one message between
    // them.
    EXPECT_TRUE(errors.lines.empty());
    EXPECT_EQ(a().getTextUnsafe(id), std::nullopt);
    EXPECT_EQ(a().getText(id), std::nullopt);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("absolute paths and \"..\" segments are not allowed"), std::string::npos);
  }
  EXPECT_TRUE(a().exists("assets/ok.txt", std::nullopt));
  // A name that merely begins with two dots is not the point here; the bare ".." after it is a
  // segment of its own.
  EXPECT_TRUE(a().exists("assets/..x/../ok.txt", std::nullopt) == false);
  EXPECT_TRUE(a().exists("secret.txt", std::nullopt));
  EXPECT_FALSE(a().exists("<xml>\n<a/></xml>", std::nullopt));
}

TEST_F(AssetFrontEndTest, TypeAndListing) {
  writeImage("assets/pic.png", 2, 2);
  writeFile("assets/data/a.json", std::string("[1]"));
  EXPECT_TRUE(a().exists("assets/pic.png", FlxAssetType::IMAGE));
  EXPECT_FALSE(a().exists("assets/data/a.json", FlxAssetType::IMAGE));
  EXPECT_TRUE(a().exists("assets/data/a.json", std::nullopt));
  std::vector<std::string> all = a().list(std::nullopt);
  // Sorted because the test does not rely on the order in which files are listed.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<std::string>{"assets/data/a.json", "assets/pic.png"}));
  EXPECT_EQ(a().list(FlxAssetType::IMAGE), std::vector<std::string>{"assets/pic.png"});
}

TEST_F(AssetFrontEndTest, ReplacedMembersRedirectEveryGetter) {
  a().exists = [](const std::string&, AssetFrontEnd::TypeArg) { return true; };
  a().isLocal = [](const std::string&, AssetFrontEnd::TypeArg, bool) { return true; };
  // No file is written in this test, so the markup can only come from this function. It answers
  // with XML so that getXml has something to parse.
  a().getAssetUnsafe = [](const std::string& id, FlxAssetType, bool) {
    return Dynamic("<r id=\"" + id + "\"/>");
  };
  EXPECT_EQ(a().getText("anything"), "<r id=\"anything\"/>");
  Ref<flixel::system::XmlDocument> doc = a().getXml("x");
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(a().getTextUnsafe("y"), "<r id=\"y\"/>");
}

TEST_F(AssetFrontEndTest, ParsedLoadsCompleteOrFail) {
  writeFile("assets/good.json", std::string("{\"a\": 1}"));
  writeFile("assets/bad.json", std::string("{\"a\": "));
  writeFile("assets/bad.xml", std::string("<a><b></a>"));
  Ref<AssetFuture> good = a().loadJson("assets/good.json");
  // The load has already finished when the call returns, so the value can be read without waiting.
  ASSERT_TRUE(good->isComplete());
  EXPECT_EQ(good->value().asAnon()->get(runtime::Symbol("a")).asInt(), 1);
  struct Case {
    const char* id;
    bool xml;
  };
  // Malformed JSON, mismatched tags and a missing file end alike: the call returns a future that
  // carries an error and does not throw.
  for (Case c :
       {Case{"assets/bad.json", false}, Case{"assets/bad.xml", true}, Case{"assets/none.json", false}}) {
    SCOPED_TRACE(c.id);
    Ref<AssetFuture> f = c.xml ? a().loadXml(c.id) : a().loadJson(c.id);
    EXPECT_TRUE(f->isError());
    EXPECT_FALSE(f->error().isNull());
  }
  // A future driven by hand shows what the wrapper passes on: progress while it is pending, then
  // the source's own error.
  Ref<AssetFuture> source = runtime::make<AssetFuture>();
  std::vector<int64_t> progress;
  Ref<AssetFuture> wrapped = AssetFrontEnd::wrapFuture(source, [](const Dynamic& v) { return v; });
  wrapped->onProgress([&](int64_t loaded, int64_t) { progress.push_back(loaded); });
  source->progress(5, 10);
  EXPECT_TRUE(wrapped->isPending());
  source->fail(Dynamic("gone"));
  EXPECT_EQ(wrapped->error().toString(), "gone");
  EXPECT_EQ(progress, std::vector<int64_t>{5});
}

TEST_F(AssetFrontEndTest, SynchronousParseErrorsReachTheCaller) {
  writeFile("assets/bad.xml", std::string("<a><b></a>"));
  EXPECT_THROW(a().getXml("assets/bad.xml"), runtime::Error);
  // XML is not valid JSON, so the same file serves for both parsers.
  EXPECT_THROW(a().getJsonUnsafe("assets/bad.xml"), runtime::Error);
}

}  // namespace
