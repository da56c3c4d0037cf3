// Notes, holds and receptors drawn through the GPU offscreen, each through
// its own colour swap, against reference pictures.
#include <gtest/gtest.h>

#include <memory>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "platform/gl/GLDevice.h"
#include "platform/gl/RenderTarget.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/objects/NoteFixture.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/objects/shader/ColorSwap.h"

namespace {

using notes_test::NoteTest;
using runtime::Dynamic;
using runtime::Ref;
using tempra::data::ClientPrefs;
using tempra::objects::Note;
using tempra::objects::PlayField;
using tempra::objects::StrumNote;

// Both tests follow one order: open points the graphics classes at a device and a target, draw
// queues sprites on the camera, and finish turns the queue into pixels. TearDown takes the device
// out of those classes again.
class NotePictures : public NoteTest {
 protected:
  void open(platform::gl::GLDevice& gl, int w, int h) {
    device = &gl;
    // The scale mode is shared by the whole program, so a scale left in it by earlier code could
    // change the size of the picture.
    if (flixel::FlxG::scaleMode && flixel::FlxG::scaleMode->scale) flixel::FlxG::scaleMode->scale->set(1, 1);
    flixel::graphics::FlxGraphic::setDevice(device);
    flixel::graphics::tile::TileCanvas::setDevice(device);
    target = device->createRenderTarget(w, h);
    device->setTarget(target.get());
    device->clear(0);
    camera = runtime::make<flixel::FlxCamera>(0, 0, w, h, 1);
    camera->bgColor = 0xFF203040;
    // The colour goes in without its alpha byte, 0x203040, because the alpha is the separate last
    // argument.
    camera->fill(camera->bgColor & 0xFFFFFF, false, 1);
    cameras = {camera};
  }
  void TearDown() override {
    // The device stays null until open has run, so a test that ends before that has nothing to
    // undo.
    if (device) {
      device->setTarget(nullptr);
      flixel::graphics::tile::TileCanvas::setDevice(nullptr);
      flixel::graphics::FlxGraphic::setDevice(nullptr);
    }
    NoteTest::TearDown();
  }
  void draw(flixel::FlxSprite& sprite) {
    // The sprite is given the address of the fixture's own list, which outlives the sprites of a
    // test.
    sprite.set_cameras(&cameras);
    sprite.draw();
  }
  platform::image::Image finish() {
    camera->render();
    camera->presentCanvas();
    camera->clearDrawStack();
    return device->readPixels();
  }
  // A row of tap notes and a three-piece hold under the first, drawn
  // behind its head, their colours applied as the gameplay applies them.
  void drawNotes(double left) {
    std::vector<Ref<Note>> shown;
    for (int lane = 0; lane < 4; ++lane) {
      auto tap = note(0, lane);
      tap->setPosition(left + 36 * lane, 8);
      shown.push_back(tap);
    }
    auto chain = hold(0, 0, 3);
    double y = 60;
    // The hold hangs from the middle of its head: the first piece starts half a head below y = 60,
    // and the next ones start where the piece before ends.
    chain[0]->setPosition(left, y);
    y += chain[0]->get_height() / 2;
    for (size_t j = 1; j < chain.size(); ++j) {
      chain[j]->setPosition(left + chain[j]->offsetX, y);
      y += chain[j]->get_height();
    }
    // Reversing the chain puts its end first and the head last, so the head covers the top of the
    // hold.
    shown.insert(shown.end(), chain.rbegin(), chain.rend());
    for (const auto& n : shown) {
      n->set_noteType(std::string());
      n->update(0);
      draw(*n);
    }
  }

  platform::gl::GLDevice* device = nullptr;
  std::shared_ptr<platform::gl::RenderTarget> target;
  Ref<flixel::FlxCamera> camera;
  flixel::CameraList cameras;
};

TEST_F(NotePictures, TapNotesAndAHoldPlainAndTinted) {
  ZINDLE_REQUIRE_GL(gl);
  open(*gl, 320, 240);
  drawNotes(8);
  // The preferences change between the two groups, so only the second is tinted. Lane 0 gets a
  // first value of 90 and lane 3 gets 360. The first group ends at 8 + 108 + 28 = 144, clear of
  // the second at 168.
  for (int lane = 0; lane < 4; ++lane)
    ClientPrefs::arrowHSV->items[size_t(lane)] =
        Dynamic(runtime::makeArray({Dynamic(90 * (lane + 1)), Dynamic(-30), Dynamic(20)}));
  drawNotes(168);
  EXPECT_TRUE(testsupport::matchesGolden(finish(), "tempra-objects/notes", 3));
}

TEST_F(NotePictures, FieldsAtFullAndHalfScaleWithEveryReceptorState) {
  ZINDLE_REQUIRE_GL(gl);
  open(*gl, 400, 120);
  ClientPrefs::arrowHSV->items[3] = Dynamic(runtime::makeArray({Dynamic(200), Dynamic(0), Dynamic(-40)}));
  auto hit = note(0, 2);
  // The confirm animation below receives this note, whose hue differs from the receptor's own
  // colours.
  hit->colorSwap->set_hue(0.5);
  std::vector<Ref<PlayField>> fields;
  for (const auto& [x, y, scale] : {std::tuple{230.0, 10.0, 1.0}, std::tuple{150.0, 70.0, 0.5}}) {
    auto f = runtime::make<PlayField>(x, y);
    // The scale is set before the receptors are generated, so they are built at the size of their
    // field.
    f->scale = scale;
    f->generateReceptors();
    auto* pressed = static_cast<StrumNote*>(f->members[1].get());
    auto* confirm = static_cast<StrumNote*>(f->members[2].get());
    auto* tinted = static_cast<StrumNote*>(f->members[3].get());
    pressed->playAnim("pressed");
    confirm->playAnim("confirm", true, hit.get());
    tinted->playAnim("pressed");
    for (const auto& m : f->members) {
      auto* r = static_cast<StrumNote*>(m.get());
      r->update(0);
      draw(*r);
    }
    fields.push_back(f);
  }
  EXPECT_TRUE(testsupport::matchesGolden(finish(), "tempra-objects/fields", 3));
}

}  // namespace
