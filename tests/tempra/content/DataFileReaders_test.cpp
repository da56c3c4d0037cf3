// The bundled note skins and stage file read by the classes the game reads
// them with: each skin through `NoteSkinHelper`, its every animation name
// found in the texture it names and built by the notes and receptors that
// use it; the stage through `StageData` with nothing taken from the
// defaults, and its pictures through `BGSprite`.

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "BuildContent.h"
#include "flixel/FlxG.h"
#include "flixel/GameProbe.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "runtime/Anon.h"
#include "tempra/GameFixture.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/data/StageData.h"
#include "tempra/objects/BGSprite.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/HealthIcon.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/NoteSplash.h"
#include "tempra/objects/NoteSustainCover.h"
#include "tempra/objects/Stage.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/states/PlayState.h"

namespace {

using content_test::field;
using content_test::kBuild;
using content_test::readText;
using runtime::Dynamic;
using runtime::Ref;
using tempra::Paths;
using tempra::data::NoteSkinHelper;
using tempra::objects::Note;
using tempra::objects::StrumNote;

bool fourDigits(const std::string& s) {
  return s.size() == 4 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The build's content under a running engine, with the lane classes'
// statics and the song clock put back afterwards.
class BundledReaders : public content_test::BuildContentTest {
 protected:
  void SetUp() override {
    game_ = std::make_unique<probe::Game>(probe::initial<probe::ProbeState>());
    BuildContentTest::SetUp();
    tempra::data::ClientPrefs::gpuCaching = false;
    bpm_ = tempra::data::Conductor::get_bpm();
    tempra::data::Conductor::set_bpm(120);
    arrowSkins_ = NoteSkinHelper::arrowSkins;
    song_ = tempra::states::PlayState::SONG;
    tempra::states::PlayState::SONG = Dynamic();
  }
  void TearDown() override {
    for (auto* handler : {&Note::handler, &StrumNote::handler, &tempra::objects::NoteSplash::handler,
                          &tempra::objects::NoteSustainCover::handler})
      *handler = nullptr;
    Note::keys = StrumNote::keys = tempra::objects::NoteSplash::keys =
        tempra::objects::NoteSustainCover::keys = 4;
    NoteSkinHelper::arrowSkins = arrowSkins_;
    tempra::states::PlayState::SONG = song_;
    tempra::data::Conductor::set_bpm(bpm_);
    if (flixel::FlxG::bitmap) flixel::FlxG::bitmap->reset();
    BuildContentTest::TearDown();
    game_.reset();
  }

  // The frames of `atlas` an animation by `prefix` collects.
  static std::vector<std::string> framesOf(const flixel::graphics::frames::FlxAtlasFrames& atlas,
                                           const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& f : atlas.frames)
      if (f->name && f->name->rfind(prefix, 0) == 0) names.push_back(*f->name);
    return names;
  }

  // Every entry of the lane reaches frames of `texture`, named by its
  // `xmlName` (plus "0" where the reader adds it) and four digits.
  static void expectFound(const std::string& texture, const std::vector<NoteSkinHelper::Entry>& entries,
                          bool zeroAppended) {
    Ref<flixel::graphics::frames::FlxAtlasFrames> atlas = Paths::getSparrowAtlas(texture);
    ASSERT_NE(atlas, nullptr) << texture;
    for (const auto& entry : entries) {
      SCOPED_TRACE(texture + ": " + entry.anim);
      const std::vector<std::string> found = framesOf(*atlas, entry.xmlName + (zeroAppended ? "0" : ""));
      EXPECT_FALSE(found.empty()) << entry.xmlName;
      for (const std::string& name : found)
        EXPECT_TRUE(fourDigits(name.substr(entry.xmlName.size())))
            << entry.xmlName << " also reaches " << name;
    }
  }
  static std::vector<NoteSkinHelper::Entry> entries(const Dynamic& list) {
    std::vector<NoteSkinHelper::Entry> out;
    if (auto* items = list.asArray())
      for (const Dynamic& item : items->items) out.push_back(NoteSkinHelper::entry(item));
    return out;
  }
  static std::string playing(const flixel::FlxSprite& sprite) {
    auto* current = sprite.animation ? sprite.animation->get_curAnim() : nullptr;
    return current && current->name ? *current->name : std::string();
  }

 private:
  std::unique_ptr<probe::Game> game_;
  tempra_test::StaticsSnapshot prefs_{"tempra.data.ClientPrefs"};
  double bpm_ = 100;
  Ref<runtime::Array> arrowSkins_;
  Dynamic song_;
};

TEST_F(BundledReaders, EveryNoteSkinNamesFramesItsTexturesHold) {
  for (const char* name : {"default", "QUANTdefault"}) {
    SCOPED_TRACE(name);
    auto skin = runtime::make<NoteSkinHelper>(Paths::noteskin(name));
    EXPECT_FALSE(skin->flag(runtime::Symbol("isPixel")));
    const std::string notes = skin->text(runtime::Symbol("globalSkin"));
    for (const char* texture : {"playerSkin", "opponentSkin", "extraSkin"})
      EXPECT_EQ(skin->text(runtime::Symbol(texture)), notes) << texture;
    const std::string splashes = skin->text(runtime::Symbol("noteSplashSkin"));
    const std::string covers = skin->text(runtime::Symbol("noteCoverSkin"));
    auto* splashLanes = field(skin->data, "noteSplashAnimations").asArray();
    ASSERT_NE(splashLanes, nullptr);
    for (int32_t lane = 0; lane < 4; ++lane) {
      SCOPED_TRACE(lane);
      // Taps, hold pieces and hold ends carry the "0" the note adds.
      const auto taps = entries(Dynamic(Ref<runtime::Array>(skin->lane("noteAnimations", lane))));
      EXPECT_EQ(taps.size(), 3u);
      expectFound(notes, taps, true);
      const auto receptor = entries(Dynamic(Ref<runtime::Array>(skin->lane("receptorAnimations", lane))));
      EXPECT_EQ(receptor.size(), 3u);
      expectFound(notes, receptor, false);
      expectFound(splashes, {NoteSkinHelper::entry(splashLanes->get(lane))}, false);
      const auto cover = entries(Dynamic(Ref<runtime::Array>(skin->lane("noteCoverAnimations", lane))));
      EXPECT_EQ(cover.size(), 3u);
      expectFound(covers, cover, false);
    }
  }
}

// Each skin installed as the gameplay installs it: every note, hold piece,
// hold end and receptor of the four lanes builds its animations without a
// warning.
TEST_F(BundledReaders, NotesAndReceptorsBuildEveryAnimationFromTheBundledSkins) {
  tempra_test::LogLines warned(flixel::system::debug::log::LogStyle::WARNING());
  for (const char* name : {"default", "QUANTdefault"}) {
    SCOPED_TRACE(name);
    auto skin = runtime::make<NoteSkinHelper>(Paths::noteskin(name));
    NoteSkinHelper::setNoteHelpers(skin.get(), 4);
    const Dynamic texture(skin->text(runtime::Symbol("playerSkin")));
    NoteSkinHelper::arrowSkins = runtime::makeArray({texture, texture});
    const char* colours[] = {"purple", "blue", "green", "red"};
    for (int32_t lane = 0; lane < 4; ++lane) {
      SCOPED_TRACE(lane);
      const std::string colour = colours[lane];
      auto tap = runtime::make<Note>(0, lane);
      EXPECT_EQ(playing(*tap), colour + "Scroll");
      // A note frame is shown at seven tenths, a lane's width.
      EXPECT_NEAR(tap->get_width(), 112, 12);
      auto piece = runtime::make<Note>(125, lane, tap.get(), true);
      auto end = runtime::make<Note>(250, lane, piece.get(), true);
      EXPECT_EQ(playing(*piece), colour + "hold");
      EXPECT_EQ(playing(*end), colour + "holdend");
      for (const char* anim : {"Scroll", "hold", "holdend"}) {
        auto* built = tap->animation->getByName(colour + anim);
        ASSERT_NE(built, nullptr) << anim;
        EXPECT_GE(built->get_numFrames(), 1) << anim;
      }
      auto receptor = runtime::make<StrumNote>(0, 0.0, 0.0, lane);
      for (const char* anim : {"static", "pressed", "confirm"}) {
        auto* built = receptor->animation->getByName(anim);
        ASSERT_NE(built, nullptr) << anim;
        EXPECT_GE(built->get_numFrames(), 1) << anim;
      }
    }
  }
  EXPECT_EQ(warned.lines, std::vector<std::string>{});
}

// The stage file gives every value itself, so nothing comes from the
// defaults, and the stage takes it as read.
TEST_F(BundledReaders, TheStageFileReadsCompleteThroughStageData) {
  const Dynamic raw = runtime::json::parse(readText(kBuild / "assets/shared/stages/stage.json"));
  const Dynamic read = tempra::data::StageData::getStageFile("stage");
  ASSERT_NE(read.asAnon(), nullptr);
  const Dynamic defaults = tempra::data::StageData::generateDefault();
  for (const auto& [key, value] : defaults.asAnon()->fields()) {
    SCOPED_TRACE(key.str());
    const Dynamic given = raw.asAnon()->get(key);
    ASSERT_FALSE(given.isNull()) << "left to the default";
    EXPECT_EQ(given.isNumber(), value.isNumber());
    EXPECT_EQ(given.isBool(), value.isBool());
    EXPECT_EQ(given.isString(), value.isString());
    if (auto* pair = value.asArray()) {
      ASSERT_NE(given.asArray(), nullptr);
      ASSERT_EQ(given.asArray()->get_length(), pair->get_length());
      for (int i = 0; i < pair->get_length(); ++i) EXPECT_TRUE(given.asArray()->get(i).isNumber());
    }
    EXPECT_TRUE(runtime::json::stringify(read.asAnon()->get(key)) == runtime::json::stringify(given));
  }
  EXPECT_EQ(field(read, "directory").toString(), "") << "the shared folder";
  EXPECT_GT(field(read, "defaultZoom").asFloat(), 0);
  auto stage = runtime::make<tempra::objects::Stage>("stage");
  EXPECT_EQ(field(stage->stageData, "defaultZoom").asFloat(), field(raw, "defaultZoom").asFloat());
}

// What the stage script builds, built here through the same class with the
// same arguments: every picture loads.
TEST_F(BundledReaders, TheStageScriptsPicturesLoadThroughBGSprite) {
  const std::string script = readText(kBuild / "assets/shared/stages/stage.hx");
  const std::regex call(
      R"(new BGSprite\('([^']+)',\s*(-?[\d.]+),\s*(-?[\d.]+)(?:,\s*(-?[\d.]+),\s*(-?[\d.]+))?\))");
  int count = 0;
  for (auto it = std::sregex_iterator(script.begin(), script.end(), call); it != std::sregex_iterator();
       ++it) {
    const std::smatch& m = *it;
    SCOPED_TRACE(m[1].str());
    const double scrollX = m[4].matched ? std::stod(m[4]) : 1, scrollY = m[5].matched ? std::stod(m[5]) : 1;
    auto sprite = runtime::make<tempra::objects::BGSprite>(m[1].str(), std::stod(m[2]), std::stod(m[3]),
                                                           scrollX, scrollY);
    ASSERT_NE(sprite->graphic, nullptr);
    EXPECT_GT(sprite->get_width(), 0);
    EXPECT_DOUBLE_EQ(sprite->x, std::stod(m[2]));
    EXPECT_DOUBLE_EQ(sprite->scrollFactor->x, scrollX);
    ++count;
  }
  EXPECT_GE(count, 3) << "sky, floor and lights";
}

// Each bundled character as the gameplay builds it: every animation of its
// file becomes an animation of the sprite with frames, no prefix is
// missing from its atlas, miss animations count, and its icon is found
// under the name it gives rather than the fallback face.
TEST_F(BundledReaders, EveryCharacterBuildsItsAnimationsAndFindsItsIcon) {
  struct Case {
    const char* name;
    bool player;
    const char* icon;
    bool danceIdle, misses;
  };
  const Case cases[] = {
      {"bf", true, "bf", false, true},
      {"dad", false, "dad", false, true},
      {"gf", false, "gf", true, true},
      {"bf-dead", true, "bf", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tempra_test::LogLines warned(flixel::system::debug::log::LogStyle::WARNING());
    auto character = runtime::make<tempra::objects::Character>(0, 0, c.name, c.player);
    EXPECT_EQ(character->curCharacter, c.name) << "it fell back to another file";
    ASSERT_NE(character->animationsArray, nullptr);
    ASSERT_GE(character->animationsArray->get_length(), 3);
    for (const Dynamic& entry : character->animationsArray->items) {
      const std::string anim = field(entry, "anim").toString();
      auto* built = character->animation->getByName(anim);
      ASSERT_NE(built, nullptr) << anim;
      EXPECT_GE(built->get_numFrames(), 1) << anim;
      EXPECT_TRUE(character->animOffsets->exists(Dynamic(anim))) << anim;
    }
    EXPECT_EQ(character->danceIdle, c.danceIdle);
    EXPECT_EQ(character->hasMissAnimations, c.misses);
    EXPECT_EQ(character->healthIcon, c.icon);

    auto icon = runtime::make<tempra::objects::HealthIcon>(character->healthIcon, c.player);
    ASSERT_NE(icon->graphic, nullptr);
    ASSERT_TRUE(icon->graphic->key.has_value());
    EXPECT_NE(icon->graphic->key->find(std::string("images/icons/") + c.icon + ".png"), std::string::npos)
        << *icon->graphic->key;
    // Two faces side by side: normal and losing.
    EXPECT_EQ(icon->animation->get_curAnim()->get_numFrames(), 2);
    EXPECT_EQ(warned.lines, std::vector<std::string>{});
  }
}

}  // namespace
