// A song's screen put together from the bundled files alone, the way a new
// user first sees it: the default stage built by its own script, the three
// singers placed by the stage file, the two four-lane fields of the default
// skin with notes, a hold and a splash, and the health bar with both icons,
// drawn through the GPU offscreen against a reference picture.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "BuildContent.h"
#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/GameProbe.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "flixel/group/FlxTypedSpriteGroup.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "platform/gl/GLDevice.h"
#include "runtime/Function.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"
#include "tempra/GameFixture.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/objects/Bar.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/HealthIcon.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/NoteSplash.h"
#include "tempra/objects/NoteSustainCover.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/Stage.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/states/PlayState.h"

namespace {

using content_test::field;
using runtime::Dynamic;
using runtime::Ref;
using tempra::data::NoteSkinHelper;
using tempra::objects::Character;
using tempra::objects::Note;
using tempra::objects::PlayField;
using tempra::objects::StrumNote;
using tempra::states::PlayState;

// Runs a scene test inside a probe game and puts back the process-wide state the scene changes:
// the preferences, the song clock, the note skin list and the lane classes' statics. Each old
// value is saved before it is overwritten, and teardown runs in the reverse order of setup, so the
// content fixture starts and ends while the game still exists.
class BundledScene : public content_test::BuildContentTest {
 protected:
  void SetUp() override {
    game_ = std::make_unique<probe::Game>(probe::initial<probe::ProbeState>());
    BuildContentTest::SetUp();
    tempra::data::ClientPrefs::gpuCaching = false;
    tempra::data::ClientPrefs::downScroll = false;
    tempra::data::ClientPrefs::middleScroll = false;
    tempra::data::ClientPrefs::noteSkin = "Arrows";
    // The old tempo is read before it is replaced. At 120 BPM a beat lasts 500 ms and a quarter of
    // it 125 ms, the spacing the test gives its hold pieces.
    bpm_ = tempra::data::Conductor::get_bpm();
    tempra::data::Conductor::set_bpm(120);
    position_ = tempra::data::Conductor::songPosition;
    tempra::data::Conductor::songPosition = 0;
    // This keeps the reference, not a copy of the items. It is enough because the test installs a
    // new array instead of editing this one.
    arrowSkins_ = NoteSkinHelper::arrowSkins;
  }
  void TearDown() override {
    // These statics outlive the test, while the skin it installs is a local of the test body, so
    // no handler may carry over into the next test.
    for (auto* handler : {&Note::handler, &StrumNote::handler, &tempra::objects::NoteSplash::handler,
                          &tempra::objects::NoteSustainCover::handler})
      *handler = nullptr;
    Note::keys = StrumNote::keys = tempra::objects::NoteSplash::keys =
        tempra::objects::NoteSustainCover::keys = 4;
    NoteSkinHelper::arrowSkins = arrowSkins_;
    PlayState::instance = nullptr;
    tempra::data::Conductor::songPosition = position_;
    tempra::data::Conductor::set_bpm(bpm_);
    // The bitmap cache is emptied while the game is still there; the pointer is checked because
    // teardown also runs after a setup that failed early.
    if (flixel::FlxG::bitmap) flixel::FlxG::bitmap->reset();
    BuildContentTest::TearDown();
    game_.reset();
  }

 private:
  std::unique_ptr<probe::Game> game_;
  // Built with the fixture, before SetUp runs, so it sees the preferences as they were. TearDown
  // does not restore them itself.
  tempra_test::StaticsSnapshot prefs_{"tempra.data.ClientPrefs"};
  double bpm_ = 100, position_ = 0;
  Ref<runtime::Array> arrowSkins_;
};

// Where each singer stands, in the world.
struct Box {
  double left, top, right, bottom;
};
// Uses the position and the frame size, so neither scale nor an animation's offset enters the box.
Box boxOf(const Character& c) { return {c.x, c.y, c.x + c.frameWidth, c.y + c.frameHeight}; }

TEST_F(BundledScene, TheDefaultStageWithItsSingersFieldsAndHealthBar) {
  ZINDLE_REQUIRE_GL(gl);
  // Listening starts before anything loads, so a warning from the stage, a singer, the skin or the
  // bar reaches the check at the end.
  tempra_test::LogLines warned(flixel::system::debug::log::LogStyle::WARNING());
  auto song = runtime::make<PlayState>();
  PlayState::instance = song;

  // The stage, as the gameplay builds it: its file, then its script.
  auto stage = runtime::make<tempra::objects::Stage>("stage");
  stage->buildStage();
  // A wrong count has to stop the test, because the floor is later read as members[1]. The
  // singers' groups are added after these three and leave that index alone.
  ASSERT_EQ(stage->members.size(), 3u) << "sky, floor and lights from the script";
  song->setStageData(stage->stageData);
  const double zoom = field(stage->stageData, "defaultZoom").asFloat();

  song->gf = runtime::make<Character>(0, 0, "gf");
  song->startCharacterPos(song->gf.get());
  song->gfGroup->add(song->gf.get());
  song->dad = runtime::make<Character>(0, 0, "dad");
  song->startCharacterPos(song->dad.get(), true);
  song->dadGroup->add(song->dad.get());
  song->boyfriend = runtime::make<Character>(0, 0, "bf", true);
  song->startCharacterPos(song->boyfriend.get());
  song->boyfriendGroup->add(song->boyfriend.get());
  // Groups draw in the order they were added, so the girlfriend stands behind the other two and
  // all three stand in front of the scenery.
  for (auto* group : {song->gfGroup.get(), song->dadGroup.get(), song->boyfriendGroup.get()}) stage->add(group);
  song->gf->dance();
  song->dad->playAnim("singLEFT", true);
  song->boyfriend->playAnim("singUP", true);

  // The camera starts on the girlfriend, as a song does; at the stage's
  // zoom every singer stands fully on screen, feet on the floor.
  Character* anchor = song->gf.get();
  const auto mid = anchor->getGraphicMidpoint();
  const double camX = mid->x + anchor->cameraPosition->get(0).asFloat() + song->girlfriendCameraOffset->get(0).asFloat();
  const double camY = mid->y + anchor->cameraPosition->get(1).asFloat() + song->girlfriendCameraOffset->get(1).asFloat();
  const double floorTop = dynamic_cast<flixel::FlxSprite*>(stage->members[1].get())->y;
  // Half the 1280 by 720 screen, divided by the zoom, on each side of the camera. At a zoom of 0.8
  // that is 800 by 450, a view of 1600 by 900 world units.
  const Box view{camX - 640 / zoom, camY - 360 / zoom, camX + 640 / zoom, camY + 360 / zoom};
  for (Character* c : {song->gf.get(), song->dad.get(), song->boyfriend.get()}) {
    SCOPED_TRACE(c->curCharacter);
    const Box b = boxOf(*c);
    EXPECT_GE(b.left, view.left);
    EXPECT_LE(b.right, view.right);
    EXPECT_GE(b.top, view.top);
    EXPECT_LE(b.bottom, view.bottom);
    // With the next check this leaves a band of 40 units: for a floor top at 600, a singer's
    // bottom edge may lie from 600 to 640.
    EXPECT_GE(b.bottom, floorTop) << "floats above the floor";
    EXPECT_LE(b.bottom, floorTop + 40) << "sinks into the floor";
  }

  // The default skin, as the gameplay installs it for a chart without one.
  auto skin = runtime::make<NoteSkinHelper>(tempra::Paths::noteskin("default"));
  // Has to come before the first receptor or note is made, since those build their animations from
  // the installed skin.
  NoteSkinHelper::setNoteHelpers(skin.get(), 4);
  const Dynamic texture(skin->text(runtime::Symbol("playerSkin")));
  NoteSkinHelper::arrowSkins = runtime::makeArray({texture, texture});
  const double W = 1280;
  auto player = runtime::make<PlayField>(W * 0.75, 50, 4, song->boyfriend.get(), true, false, std::nullopt, 0);
  auto opponent = runtime::make<PlayField>(W * 0.25, 50, 4, song->dad.get(), false, true, std::nullopt, 1);
  std::vector<Ref<Note>> notes;
  for (PlayField* f : {player.get(), opponent.get()}) {
    // The receptors must exist before any note is placed, because place() reads their position and
    // width.
    f->generateReceptors();
    f->fadeIn(true);
  }
  // A tap per lane at rising distances, a hold on the player's down lane,
  // the opponent's up receptor lit by a hit, a splash on the player's left.
  auto place = [&](PlayField* f, int lane, double below, bool hold) {
    // Notes are positioned by hand from the receptor, not by the song clock. The distance also
    // goes into the note's time: the player's lane 2 gets 140 + 180 = 320 pixels and a time of
    // 1320.
    StrumNote* r = f->receptor(lane);
    auto head = runtime::make<Note>(1000 + below, lane, nullptr, false, false, f->player);
    f->addNote(head.get());
    head->set_x(r->x + (r->get_width() - head->get_width()) / 2);
    head->set_y(r->y + below);
    notes.push_back(head);
    if (!hold) return;
    Note* prev = head.get();
    // The hold starts at the middle of its head, which is drawn later and covers the join.
    double y = head->y + head->get_height() / 2;
    for (int piece = 0; piece < 5; ++piece) {
      // Each piece names the one before it, so the last shows the end cap and the others the body.
      // For the player's lane 1 the head's time is 1230 and the pieces run from 1355 to 1855.
      auto part = runtime::make<Note>(1000 + below + 125 * (piece + 1), lane, prev, true, false, f->player);
      f->addNote(part.get());
      part->set_x(r->x + (r->get_width() - part->get_width()) / 2);
      part->set_y(y);
      y += part->get_height();
      notes.push_back(part);
      prev = part.get();
    }
  };
  // The player's notes step down by lane, at 140, 230, 320 and 410 pixels, and the opponent's step
  // up, at 380, 310, 240 and 170.
  for (int lane = 0; lane < 4; ++lane) {
    place(player.get(), lane, 140 + 90 * lane, lane == 1);
    place(opponent.get(), lane, 380 - 70 * lane, false);
  }
  opponent->receptor(2)->playAnim("confirm", true);
  player->receptor(3)->playAnim("pressed", true);
  auto splash = runtime::make<tempra::objects::NoteSplash>();
  StrumNote* splashAt = player->receptor(0);
  splash->setupNoteSplash(splashAt->x, splashAt->y, 0, {}, 0, 0, 0, player.get());
  // Two fixed steps, 1/24 s together, bring the splash to the same point of its animation in every
  // run.
  for (int step = 0; step < 2; ++step) splash->update(1.0 / 48);

  double health = 1.3;
  // The function holds health by reference, so the variable must live as long as the bar may ask
  // for it. 1.3 in a range of 0 to 2 fills 65 percent.
  auto source = runtime::makeFunction([&](runtime::Args) { return Dynamic::rawFloat(health); });
  auto bar = runtime::make<tempra::objects::Bar>(0, 641, "hud/healthBarGuide", source, 0, 2);
  bar->set_x((W - bar->get_width()) * 0.5);
  bar->set_leftToRight(false);
  bar->setColors(0xFF7A4FC4u, 0xFF42C6E0u);
  bar->scrollFactor->set(0, 0);
  // The frame over the bar, as the display lays it on.
  auto tablet = runtime::make<flixel::FlxSprite>(-46, -38);
  tablet->set_frames(tempra::Paths::getSparrowAtlas("hud/healthBarFG"));
  tablet->setGraphicSize(std::trunc(tablet->get_width() * 0.53), std::trunc(tablet->get_height() * 0.53));
  // setGraphicSize changes only the scale; the hitbox has to be brought in line with it
  // afterwards.
  tablet->updateHitbox();
  tablet->animation->addByPrefix("idle", "healthbar", 48, true);
  tablet->animation->play(std::string("idle"), true);
  bar->add(tablet.get());
  // No time passes, but the bar must be up to date before the icons read barCenter.
  bar->update(0);
  auto playerIcon = runtime::make<tempra::objects::HealthIcon>(song->boyfriend->healthIcon, true);
  auto opponentIcon = runtime::make<tempra::objects::HealthIcon>(song->dad->healthIcon, false);
  playerIcon->set_y(bar->y - 75);
  opponentIcon->set_y(bar->y - 75);
  // With barCenter at 600 this icon starts at 574 and the opponent's at 473, so their left edges
  // are 101 pixels apart.
  playerIcon->set_x(bar->barCenter - 26);
  opponentIcon->set_x(bar->barCenter - 75 - 52);

  // Keeps the window's scale out of a picture of fixed size.
  if (flixel::FlxG::scaleMode && flixel::FlxG::scaleMode->scale) flixel::FlxG::scaleMode->scale->set(1, 1);
  flixel::graphics::FlxGraphic::setDevice(gl);
  flixel::graphics::tile::TileCanvas::setDevice(gl);
  auto target = gl->createRenderTarget(1280, 720);
  gl->setTarget(target.get());
  gl->clear(0);
  auto world = runtime::make<flixel::FlxCamera>(0, 0, 1280, 720, 1);
  world->set_zoom(zoom);
  world->bgColor = 0xFF000000;
  world->focusOn(flixel::math::FlxPoint::weak(camX, camY));
  auto hud = runtime::make<flixel::FlxCamera>(0, 0, 1280, 720, 1);
  // A transparent background lets the world show through under the HUD.
  hud->bgColor = 0;
  const flixel::CameraList worldCams{world}, hudCams{hud};
  // The mask drops the alpha byte, as the opacity is passed separately: 0xFF000000 becomes 0 at
  // alpha 1.
  world->fill(world->bgColor & 0xFFFFFF, false, 1);
  stage->set_cameras(&worldCams);
  // Drawing only queues the sprites on their cameras; they reach the target when the cameras
  // render below.
  stage->draw();
  for (PlayField* f : {opponent.get(), player.get()}) f->set_cameras(&hudCams);
  for (const auto& n : notes) n->set_cameras(&hudCams);
  for (flixel::FlxBasic* b : std::initializer_list<flixel::FlxBasic*>{splash.get(), bar.get(), playerIcon.get(),
                                                                       opponentIcon.get()})
    b->set_cameras(&hudCams);
  for (PlayField* f : {opponent.get(), player.get()}) f->draw();
  // Holds under their heads.
  for (const auto& n : notes)
    if (n->isSustainNote) n->draw();
  // A second pass is needed because a head comes before its pieces in the list, and a single pass
  // would paint the hold over it.
  for (const auto& n : notes)
    if (!n->isSustainNote) n->draw();
  splash->draw();
  bar->draw();
  playerIcon->draw();
  opponentIcon->draw();
  // The world goes first so that the HUD lands on top of it.
  for (flixel::FlxCamera* c : {world.get(), hud.get()}) {
    c->render();
    c->presentCanvas();
  }
  // The pixels must be read while the offscreen target is still bound.
  const auto image = gl->readPixels();
  for (flixel::FlxCamera* c : {world.get(), hud.get()}) c->clearDrawStack();
  gl->setTarget(nullptr);
  flixel::graphics::tile::TileCanvas::setDevice(nullptr);
  flixel::graphics::FlxGraphic::setDevice(nullptr);
  // Comparing with an empty list, not just a count, makes a failure print the warnings themselves.
  EXPECT_EQ(warned.lines, std::vector<std::string>{});
  EXPECT_TRUE(testsupport::matchesGolden(image, "tempra-content/gameplay_scene", 3));
  // The play screen stops the stage's script with its own; the script holds
  // the stage, so left running the two would keep each other.
  stage->destroy();
  stage->curStageScript->stop();
}

}  // namespace
