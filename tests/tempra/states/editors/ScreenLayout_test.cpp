// The screens laid out on the bundled content at 1280 x 720, read back as
// rectangles: no widget of a panel drawn over another, rows and pictures
// inside the screen, each piece of scenery over the whole window.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxSubState.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/addons/ui/FlxUI.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "platform/text/TextField.h"
#include "support/LinkTree.h"
#include "tempra/data/Song.h"
#include "tempra/data/options/NoteOffsetState.h"
#include "tempra/data/options/OptionsState.h"
#include "tempra/backend/DebugDisplay.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/objects/Alphabet.h"
#include "tempra/objects/BGSprite.h"
#include "tempra/objects/Character.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "runtime/ClassInfo.h"
#include "tempra/huds/SusHUD.h"
#include "tempra/objects/Bar.h"
#include "tempra/objects/HealthIcon.h"
#include "tempra/objects/PlayField.h"
#include "tempra/data/ClientPrefs.h"
#include "runtime/Map.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/editors/CharacterEditorState.h"
#include "tempra/states/editors/ChartingState.h"
#include "tempra/states/editors/DialogueEditorState.h"
#include "tempra/states/editors/MasterEditorMenu.h"
#include "tempra/states/editors/MenuCharacterEditorState.h"
#include "tempra/states/editors/WeekEditorState.h"
#include "tempra/support/ScreenGame.h"

namespace {

using flixel::FlxG;
using flixel::FlxObject;
using flixel::addons::ui::FlxUI;
using flixel::addons::ui::FlxUITabMenu;
namespace editors = tempra::states::editors;

struct Box {
  double left, top, right, bottom;
};
Box boxOf(FlxObject& o) { return {o.x, o.y, o.x + o.get_width(), o.y + o.get_height()}; }
// What a widget covers: a text its line of letters, without the field's
// gutter, the line's top pixel (above the capitals) and the bottom 2 px of
// a small caption's descent; a group of
// sprites (a check box, a slider, a stepper) what its members cover.
Box inkOf(FlxObject& o) {
  if (auto* t = dynamic_cast<flixel::text::FlxText*>(&o)) {
    const double gutter = platform::text::TextField::GUTTER;
    const double w = t->textField->textWidth(), h = t->textField->textHeight();
    const double left = t->get_alignment() == "center" ? o.x + (o.get_width() - w) / 2 : o.x + gutter;
    return {left, o.y + gutter + 1, left + w, o.y + gutter + std::max(1.0, h - 2)};
  }
  if (auto* group = dynamic_cast<flixel::group::FlxTypedSpriteGroup*>(&o)) {
    Box all{1e9, 1e9, -1e9, -1e9};
    for (const auto& m : group->get_members())
      if (auto* member = dynamic_cast<FlxObject*>(m.get()); member && member->visible && member->exists) {
        const Box b = inkOf(*member);
        all = {std::min(all.left, b.left), std::min(all.top, b.top), std::max(all.right, b.right),
               std::max(all.bottom, b.bottom)};
      }
    if (all.right > all.left) return all;
  }
  return boxOf(o);
}
bool meet(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
std::string describe(FlxObject& o) {
  std::ostringstream out;
  if (auto* t = dynamic_cast<flixel::text::FlxText*>(&o)) out << "\"" << t->text << "\" ";
  out << o.getClass()->name() << " at (" << o.x << ", " << o.y << ") " << o.get_width() << " x " << o.get_height();
  return out.str();
}

// Every pair of visible widgets of a tab group that share pixels.
std::vector<std::string> overlapsIn(FlxUI& tab) {
  std::vector<FlxObject*> widgets;
  for (const auto& m : tab.get_members())
    if (auto* o = dynamic_cast<FlxObject*>(m.get()); o && o->visible && o->exists && o->get_width() > 0) widgets.push_back(o);
  std::vector<std::string> found;
  for (size_t i = 0; i < widgets.size(); ++i)
    for (size_t j = i + 1; j < widgets.size(); ++j)
      if (meet(inkOf(*widgets[i]), inkOf(*widgets[j])))
        found.push_back(describe(*widgets[i]) + " meets " + describe(*widgets[j]));
  return found;
}

void expectNoOverlapIn(FlxUITabMenu* box) {
  ASSERT_NE(box, nullptr);
  for (const auto& group : box->groups) {
    SCOPED_TRACE("tab \"" + group->name + "\"");
    for (const std::string& overlap : overlapsIn(*group)) ADD_FAILURE() << overlap;
  }
}

class ScreenLayoutTest : public game_test::ScreenGameTest {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    const std::filesystem::path built(ZINDLE_BUILD_DIR);
    testsupport::linkTree(built / "assets", root + "/assets");
    testsupport::linkTree(built / "content", root + "/content");
    editors::ChartingState::curSec = 0;
    editors::ChartingState::lastSong.clear();
  }
  void TearDown() override {
    if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();
    ScreenGameTest::TearDown();
    editors::ChartingState::_song = runtime::Dynamic();
    editors::ChartingState::vocals = nullptr;
    tempra::states::PlayState::SONG = runtime::Dynamic();
  }
  template <class T>
  T* open() {
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    start(flixel::FlxGame::InitialState::of<T>());
    frames(3);
    return dynamic_cast<T*>(state());
  }
};

TEST_F(ScreenLayoutTest, TheEditorsPanelsDrawNoWidgetOverAnother) {
  tempra::states::PlayState::SONG = tempra::data::Song::loadFromJson("spark-step", std::string("spark-step"));
  {
    SCOPED_TRACE("chart editor");
    auto* e = open<editors::ChartingState>();
    ASSERT_NE(e, nullptr);
    expectNoOverlapIn(e->UI_box.get());
    endGame();
  }
  {
    SCOPED_TRACE("character editor");
    auto* e = open<editors::CharacterEditorState>();
    ASSERT_NE(e, nullptr);
    expectNoOverlapIn(e->UI_box.get());
    expectNoOverlapIn(e->UI_characterbox.get());
    endGame();
  }
  {
    SCOPED_TRACE("week editor");
    auto* e = open<editors::WeekEditorState>();
    ASSERT_NE(e, nullptr);
    expectNoOverlapIn(e->UI_box.get());
    endGame();
  }
  {
    SCOPED_TRACE("dialogue editor");
    auto* e = open<editors::DialogueEditorState>();
    ASSERT_NE(e, nullptr);
    expectNoOverlapIn(e->UI_box.get());
    endGame();
  }
  {
    SCOPED_TRACE("menu character editor");
    auto* e = open<editors::MenuCharacterEditorState>();
    ASSERT_NE(e, nullptr);
    expectNoOverlapIn(e->UI_typebox.get());
    expectNoOverlapIn(e->UI_mainbox.get());
    endGame();
  }
}

// The rows glide 20 px further right per row below the selected one; the
// last row on screen, two below it, starts at x 130.
TEST_F(ScreenLayoutTest, EveryEditorHubRowFitsTheScreenWhereverItIsShown) {
  auto* hub = open<editors::MasterEditorMenu>();
  ASSERT_NE(hub, nullptr);
  ASSERT_EQ(hub->grpTexts->members.size(), 7u);
  for (const auto& m : hub->grpTexts->members) {
    auto* row = dynamic_cast<tempra::objects::Alphabet*>(m.get());
    ASSERT_NE(row, nullptr);
    EXPECT_LE(130 + row->get_width(), FlxG::width) << row->text;
  }
}

// Wherever the selection stands, a row the hub shows is whole: inside the
// window and above the mod-folder bar, or wholly out of sight.
TEST_F(ScreenLayoutTest, EveryEditorHubRowShownStandsWholeAboveTheBar) {
  auto* hub = open<editors::MasterEditorMenu>();
  ASSERT_NE(hub, nullptr);
  const double barTop = FlxG::height - 42;
  for (int32_t selected = 0; selected < int32_t(hub->options.size()); ++selected) {
    hub->curSelected = selected;
    frames(120);  // the rows settle
    for (const auto& m : hub->grpTexts->members) {
      auto* row = dynamic_cast<tempra::objects::Alphabet*>(m.get());
      ASSERT_NE(row, nullptr);
      const Box b = boxOf(*row);
      const bool outOfSight = b.bottom <= 0 || b.top >= FlxG::height;
      EXPECT_TRUE(outOfSight || (b.top >= 0 && b.bottom <= barTop))
          << row->text << " at y " << b.top << " to " << b.bottom << " with row " << selected << " selected";
    }
  }
}

// Scrolling down, with the player's hits on the bot: the score line is
// clear of the health bar and both icons, and neither the BOTPLAY label nor
// the judgement word and its digits reach into the receptors' row.
TEST_F(ScreenLayoutTest, TheGameplayDisplayScrollingDownKeepsTheScoreAndLabelsClear) {
  using tempra::data::ClientPrefs;
  ClientPrefs::downScroll = true;
  ClientPrefs::gameplaySettings->set(runtime::Dynamic("botplay"), runtime::Dynamic(true));
  tempra::states::PlayState::SONG = tempra::data::Song::loadFromJson("spark-step", std::string("spark-step"));
  auto* song = open<tempra::states::PlayState>();
  ASSERT_NE(song, nullptr);
  frames(120);  // the receptors faded in
  auto* hud = dynamic_cast<tempra::huds::SusHUD*>(song->playHUD.get());
  ASSERT_NE(hud, nullptr);
  hud->ratingText->set_text("SUSSY!");
  hud->ratingText->scale->set(1, 1);
  Box receptors{1e9, 1e9, -1e9, -1e9};
  for (const auto& f : song->playFields->members)
    if (auto* field = dynamic_cast<tempra::objects::PlayField*>(f.get()))
      for (const auto& r : field->members)
        if (auto* receptor = dynamic_cast<FlxObject*>(r.get())) {
          const Box b = boxOf(*receptor);
          receptors = {std::min(receptors.left, b.left), std::min(receptors.top, b.top),
                       std::max(receptors.right, b.right), std::max(receptors.bottom, b.bottom)};
        }
  ASSERT_LT(receptors.top, receptors.bottom);
  // The row with a margin for the receptors' 10 px fade-in and the notes
  // closing in on them.
  const Box row{0, receptors.top - 24, double(FlxG::width), receptors.bottom};
  const Box score = inkOf(*hud->scoreTxt);
  for (FlxObject* other : {static_cast<FlxObject*>(hud->healthBar->bg.get()), static_cast<FlxObject*>(hud->tablet.get()),
                           static_cast<FlxObject*>(hud->iconP1.get()),
                           static_cast<FlxObject*>(hud->iconP2.get())})
    EXPECT_FALSE(meet(score, boxOf(*other))) << describe(*other);
  EXPECT_GE(score.top, 0);
  ASSERT_TRUE(song->botplayTxt->visible);
  EXPECT_FALSE(meet(inkOf(*song->botplayTxt), row)) << describe(*song->botplayTxt);
  EXPECT_FALSE(meet(inkOf(*song->botplayTxt), score));
  EXPECT_FALSE(meet(inkOf(*hud->ratingText), row)) << describe(*hud->ratingText);
  runtime::Ref<flixel::text::FlxText> made = hud->setupScoreNum();
  auto* digit = made.get();
  ASSERT_NE(digit, nullptr);
  // A digit shows at half its size, about its middle.
  const Box d = inkOf(*digit);
  const double mid = (d.top + d.bottom) / 2, half = (d.bottom - d.top) / 4;
  EXPECT_LE(mid + half, receptors.top) << describe(*digit);

  // Script messages draw on a camera drawn before the pause overlay's, so
  // the overlay and its backdrop lie over them.
  song->addTextToDebug("onUpdate: a message");
  tap(13);
  frames(5);
  ASSERT_TRUE(song->paused);
  ASSERT_NE(song->subState, nullptr);
  const auto& order = FlxG::cameras->list;
  auto place = [&](const flixel::CameraList* cams) {
    EXPECT_TRUE(cams && cams->size() == 1);
    if (!cams || cams->empty()) return order.size();
    return size_t(std::find(order.begin(), order.end(), (*cams)[0]) - order.begin());
  };
  const size_t messages = place(song->luaDebugGroup->get_cameras()), overlay = place(song->subState->get_cameras());
  EXPECT_LT(messages, overlay);
  EXPECT_LT(overlay, order.size());
}

// The zoom label stands clear of the frame-rate counter the game keeps at
// the window's top left.
TEST_F(ScreenLayoutTest, TheChartEditorsZoomLabelStandsClearOfTheFrameRateCounter) {
  tempra::states::PlayState::SONG = tempra::data::Song::loadFromJson("spark-step", std::string("spark-step"));
  auto* e = open<editors::ChartingState>();
  ASSERT_NE(e, nullptr);
  auto counter = runtime::make<tempra::backend::DebugDisplay>(10, 3, 0xFFFFFF);
  counter->text->set_text("FPS: 60 \u2022 Memory: 123.45 MB");
  const Box fps{counter->x, counter->y, counter->x + counter->text->get_width(),
                counter->y + counter->text->get_height()};
  const Box zoom = inkOf(*e->zoomTxt);
  EXPECT_FALSE(meet(fps, zoom)) << "counter to y " << fps.bottom << ", label from y " << zoom.top;
  EXPECT_GE(zoom.left, 0);
}

TEST_F(ScreenLayoutTest, TheOptionsPictureEndsAboveItsCaptionAndInsideTheScreen) {
  auto* options = open<tempra::data::options::OptionsState>();
  ASSERT_NE(options, nullptr);
  const Box picture = boxOf(*options->boiImage), caption = boxOf(*options->boiText2);
  EXPECT_LE(picture.bottom, caption.top);
  EXPECT_LE(picture.right, FlxG::width);
  EXPECT_FALSE(meet(picture, boxOf(*options->boiText)));
}

// The camera starts at its widest view (zoom 0.8) and only zooms in on the
// beat: the sky covers the whole window there and the ground the bottom of
// it, below the player's feet.
TEST_F(ScreenLayoutTest, TheOffsetScreensSceneryFillsTheWindow) {
  auto* screen = open<tempra::data::options::NoteOffsetState>();
  ASSERT_NE(screen, nullptr);
  const flixel::FlxCamera& camera = *screen->camGame;
  ASSERT_DOUBLE_EQ(camera.zoom, 0.8);
  // Where a sprite's frame lands in the window.
  auto onScreen = [&](flixel::FlxSprite& s) {
    const double left = s.x - camera.scroll->x * s.scrollFactor->x, top = s.y - camera.scroll->y * s.scrollFactor->y;
    auto toWindowX = [&](double v) { return (v - FlxG::width / 2.0) * camera.zoom + FlxG::width / 2.0; };
    auto toWindowY = [&](double v) { return (v - FlxG::height / 2.0) * camera.zoom + FlxG::height / 2.0; };
    return Box{toWindowX(left), toWindowY(top), toWindowX(left + s.get_width()), toWindowY(top + s.get_height())};
  };
  tempra::objects::BGSprite *sky = nullptr, *ground = nullptr;
  for (const auto& m : screen->members)
    if (auto* piece = dynamic_cast<tempra::objects::BGSprite*>(m.get()); piece && piece->animation->get_curAnim()) {
      const std::string name = piece->animation->get_curAnim()->name.value_or("");
      if (name == "sky") sky = piece;
      if (name == "groundnew") ground = piece;
    }
  ASSERT_TRUE(sky && ground);
  const Box s = onScreen(*sky), g = onScreen(*ground), window{0, 0, double(FlxG::width), double(FlxG::height)};
  EXPECT_LE(s.left, window.left);
  EXPECT_LE(s.top, window.top);
  EXPECT_GE(s.right, window.right);
  EXPECT_GE(s.bottom, window.bottom);
  EXPECT_LE(g.left, window.left);
  EXPECT_GE(g.right, window.right);
  EXPECT_GE(g.bottom, window.bottom);
  const Box player = onScreen(*screen->boyfriend);
  EXPECT_LE(player.bottom, window.bottom);
}

}  // namespace
