// Transition descriptions and the images transitions carry.
#include "flixel/addons/transition/TransitionData.h"

#include <gtest/gtest.h>

#include <set>

#include "flixel/FlxG.h"
#include "flixel/GameProbe.h"
#include "flixel/addons/transition/GraphicTransTileCircle.h"
#include "flixel/addons/transition/GraphicTransTileDiamond.h"
#include "flixel/addons/transition/GraphicTransTileSquare.h"
#include "flixel/addons/transition/_TransitionFade/GraphicDiagonalGradient.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"

namespace flixel::addons::transition {
namespace {

using runtime::Dynamic;
using runtime::make;
using runtime::Ref;

// Creates the description through the runtime, where each argument is a Dynamic and can hold a
// value of the wrong class, which typed C++ calls rule out.
Dynamic byName(std::vector<Dynamic> args) {
  return runtime::Type::createInstance(runtime::Type::resolveClass("flixel.addons.transition.TransitionData"), args);
}

Dynamic cameraMode(const std::string& name, std::vector<Dynamic> args = {}) {
  return runtime::Type::createEnum(runtime::Type::resolveEnum("flixel.addons.transition.TransitionCameraMode"), name,
                                   args);
}

TEST(TransitionData, DefaultsCoverTheGameWithAWhiteFade) {
  probe::Game g;
  auto data = make<TransitionData>();
  EXPECT_EQ(data->type, "fade");
  EXPECT_EQ(data->color, 0xFFFFFFFFu);
  EXPECT_EQ(data->duration, 1.0);
  EXPECT_EQ(data->direction->x, 0);
  EXPECT_EQ(data->direction->y, 0);
  EXPECT_TRUE(data->tileData.isNull());
  // The default region is the game's area, so a game has to exist before the description is made.
  EXPECT_EQ(data->region->width, 1280);
  EXPECT_EQ(data->region->height, 720);
  EXPECT_EQ(data->cameraMode, TransitionCameraMode::TOP);
  ASSERT_TRUE(data->tweenOptions);
  // The field is present but holds null, so its name and its value are checked separately.
  EXPECT_EQ(data->tweenOptions->fieldNames(), std::vector<std::string>{"onComplete"});
  EXPECT_TRUE(data->tweenOptions->get(runtime::Symbol("onComplete")).isNull());
  // Only a missing type is replaced by the default.
  EXPECT_EQ(make<TransitionData>(std::string())->type, "") << "an empty type stays empty";
}

TEST(TransitionData, DirectionIsClampedInTheCallersOwnPoint) {
  probe::Game g;
  math::FlxPoint given = math::FlxPoint::get(2.5, -3);
  auto data = make<TransitionData>(std::string("fade"), std::nullopt, std::nullopt, given);
  // The point is kept, not copied, and clamped in place: 2.5 becomes 1 and -3 becomes -1. A caller
  // that shares its point sees the change.
  EXPECT_EQ(data->direction.ptr(), given.ptr());
  EXPECT_EQ(given->x, 1);
  EXPECT_EQ(given->y, -1);
}

TEST(TransitionData, ByNameWrongClassesCountAsAbsent) {
  probe::Game g;
  // Each wrong value is close to the right one: a rectangle for the point, a point for the
  // rectangle, and a string that spells a mode without being one.
  Dynamic notAPoint(make<math::FlxRect>(1, 2, 3, 4));
  Dynamic notARect(math::FlxPoint::get(1, 1).ptr());
  Dynamic notAMode(std::string("NEW"));
  Dynamic made = byName({Dynamic(std::string("tiles")), Dynamic(0xFF00FF00u), Dynamic(2.0), notAPoint, Dynamic(),
                         notARect, notAMode});
  auto* data = dynamic_cast<TransitionData*>(made.asObject());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->type, "tiles");
  EXPECT_EQ(data->duration, 2.0);
  EXPECT_EQ(data->direction->x, 0) << "a fresh (0, 0) direction";
  EXPECT_EQ(data->region->width, 1280) << "the game area";
  EXPECT_EQ(data->cameraMode, TransitionCameraMode::TOP);
  // Six nulls bring the mode to its place as the seventh argument.
  Dynamic withMode = byName({Dynamic(), Dynamic(), Dynamic(), Dynamic(), Dynamic(), Dynamic(), cameraMode("NEW")});
  EXPECT_EQ(dynamic_cast<TransitionData*>(withMode.asObject())->cameraMode, TransitionCameraMode::NEW);
  EXPECT_EQ(runtime::Reflect::field(withMode, runtime::Symbol("cameraMode")).toString(), "TransitionCameraMode.NEW");
  // A field write differs from construction here: a value of the wrong class leaves null behind
  // instead of the default.
  runtime::Reflect::setField(withMode, runtime::Symbol("cameraMode"), Dynamic(3));
  EXPECT_TRUE(runtime::Reflect::field(withMode, runtime::Symbol("cameraMode")).isNull()) << "another class stores null";
  runtime::Reflect::setField(withMode, runtime::Symbol("region"), notARect);
  EXPECT_TRUE(runtime::Reflect::field(withMode, runtime::Symbol("region")).isNull());
}

TEST(TransitionData, CameraModeTakesNoArguments) {
  EXPECT_EQ(cameraMode("TOP").toString(), "TransitionCameraMode.TOP");
  try {
    cameraMode("NEW", {Dynamic(1)});
    ADD_FAILURE() << "no error";
  } catch (const runtime::Error& e) {
    // rfind from position 0 finds the text only at the very start, so the rest of the message is
    // free to differ.
    EXPECT_EQ(std::string(e.what()).rfind("Invalid enum arg count for ", 0), 0u) << e.what();
  }
}

TEST(TransitionData, DestroyDropsOnlyTheObjectFields) {
  probe::Game g;
  // Type, colour, duration and mode differ from the defaults, so the checks below can tell a kept
  // value from a reset one. The null region takes the game's area, which gives destroy something
  // to drop.
  auto data = make<TransitionData>(std::string("tiles"), 0xFF102030u, 0.25, math::FlxPoint::get(1, 0),
                                   Dynamic(runtime::makeAnon()), nullptr, TransitionCameraMode::NEW);
  data->destroy();
  EXPECT_TRUE(data->tileData.isNull());
  EXPECT_FALSE(data->tweenOptions);
  EXPECT_FALSE(data->region);
  EXPECT_FALSE(data->direction);
  EXPECT_EQ(data->type, "tiles");
  EXPECT_EQ(data->color, 0xFF102030u);
  EXPECT_EQ(data->duration, 0.25);
  EXPECT_EQ(data->cameraMode, TransitionCameraMode::NEW);
}

// The 5 x 5 passed in does not decide the size: the tests find 544 x 32 and 318 x 128. The
// returned Ref keeps the bitmap alive after the local Dynamic is gone, and is null if the class is
// not a bitmap.
Ref<platform::display::BitmapData> sheetOf(const std::string& className) {
  Dynamic made = runtime::Type::createInstance(runtime::Type::resolveClass(className), std::vector<Dynamic>{Dynamic(5), Dynamic(5)});
  return Ref<platform::display::BitmapData>(dynamic_cast<platform::display::BitmapData*>(made.asObject()));
}

TEST(TransitionImages, TileSheetsGrowFromTheCentreToFull) {
  for (const char* name : {"flixel.addons.transition.GraphicTransTileCircle",
                           "flixel.addons.transition.GraphicTransTileSquare",
                           "flixel.addons.transition.GraphicTransTileDiamond"}) {
    SCOPED_TRACE(name);
    Ref<platform::display::BitmapData> sheet = sheetOf(name);
    ASSERT_TRUE(sheet);
    // 17 frames of 32 pixels side by side make 544.
    ASSERT_EQ(sheet->width(), 544);
    ASSERT_EQ(sheet->height(), 32);
    std::set<uint32_t> colours;
    // Starts below zero so that the empty frame 0 also passes the check for growth.
    int previous = -1;
    for (int frame = 0; frame < 17; ++frame) {
      int covered = 0;
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
          const uint32_t p = sheet->getPixel32(frame * 32 + x, y);
          // Collected over all frames, so one smoothed edge pixel anywhere would add a third
          // colour and fail the last check.
          colours.insert(p);
          covered += p == 0xFFFFFFFF;
        }
      if (frame == 0) {
        EXPECT_EQ(covered, 0);
      }
      if (frame == 1) {
        EXPECT_EQ(covered, 4) << "the central 2 x 2 pixels";
        for (int y = 15; y <= 16; ++y)
          for (int x = 15; x <= 16; ++x) EXPECT_EQ(sheet->getPixel32(32 + x, y), 0xFFFFFFFFu);
      }
      if (frame == 16) {
        EXPECT_EQ(covered, 32 * 32);
      }
      EXPECT_GT(covered, previous) << "frame " << frame << " grows";
      previous = covered;
    }
    EXPECT_EQ(colours, (std::set<uint32_t>{0x00FFFFFF, 0xFFFFFFFF})) << "opaque and transparent white only";
  }
}

TEST(TransitionImages, DiagonalGradientFadesAlongAMovingEdge) {
  Ref<platform::display::BitmapData> gradient = sheetOf("flixel.addons.transition._TransitionFade.GraphicDiagonalGradient");
  ASSERT_TRUE(gradient);
  ASSERT_EQ(gradient->width(), 318);
  ASSERT_EQ(gradient->height(), 128);
  auto alpha = [&](int x, int y) { return int(gradient->getPixel32(x, y) >> 24); };
  struct Case {
    int y, edge;
  };
  // The edge moves one pixel left per row, at 255 - y: row 64 gives 191 and row 127 gives 128.
  for (Case c : {Case{0, 255}, Case{1, 254}, Case{64, 191}, Case{127, 128}}) {
    SCOPED_TRACE(c.y);
    EXPECT_EQ(alpha(0, c.y), 255);
    EXPECT_EQ(alpha(c.edge - 1, c.y), 255);
    // From the edge on, alpha falls by 4 per pixel: 251, 247 and so on, down to 251 - 4 x 62 = 3,
    // and then 0.
    EXPECT_EQ(alpha(c.edge, c.y), 251);
    EXPECT_EQ(alpha(c.edge + 1, c.y), 247);
    // Some rows end before the ramp does. In row 0, 255 + 62 = 317 is the last column, so the
    // pixel that would be 0 lies outside the image.
    if (c.edge + 62 < 318) {
      EXPECT_EQ(alpha(c.edge + 62, c.y), 3);
    }
    if (c.edge + 63 < 318) {
      EXPECT_EQ(alpha(c.edge + 63, c.y), 0);
    }
    // Ten pixels into the ramp the pixel is partly transparent, where a colour darkened by its
    // alpha would show.
    EXPECT_EQ(gradient->getPixel32(c.edge + 10, c.y) & 0xFFFFFF, 0xFFFFFFu) << "white throughout";
  }
  EXPECT_EQ(alpha(317, 0), 3);
  EXPECT_EQ(alpha(317, 127), 0);
}

TEST(TransitionImages, AssetsFindThemUnderTheirIdsFirst) {
  probe::Game g;
  struct Case {
    std::string id;
    int width;
  };
  // The last entry is a file path that must lead to an image as wide as the gradient's own id
  // does.
  const Case cases[] = {
      {GraphicTransTileCircle::resourceName, 544},
      {GraphicTransTileSquare::resourceName, 544},
      {GraphicTransTileDiamond::resourceName, 544},
      {_TransitionFade::GraphicDiagonalGradient::resourceName, 318},
      {"flixel/images/transitions/diagonal_gradient.png", 318},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_TRUE(FlxG::assets->exists(c.id, system::frontEnds::FlxAssetType::IMAGE));
    EXPECT_FALSE(FlxG::assets->exists(c.id, system::frontEnds::FlxAssetType::TEXT));
    auto first = FlxG::assets->getBitmapData(c.id);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), c.width);
    // Wipes the fetched bitmap so that a copy shared between fetches would read as 0 below.
    first->fillRect(first->rect(), 0);
    // For the tile sheets this pixel lies in the full last frame. For the gradient the ramp in row
    // 31 has ended by column 224 + 63 = 287, so the value is nonzero only because the white is
    // kept under an alpha of 0.
    EXPECT_NE(FlxG::assets->getBitmapData(c.id)->getPixel32(c.width - 1, 31), 0u) << "each fetch is its own bitmap";
  }
  EXPECT_EQ(runtime::Reflect::field(Dynamic(runtime::Type::resolveClass("flixel.addons.transition.GraphicTransTileDiamond")),
                                    runtime::Symbol("resourceName"))
                .toString(),
            "__ASSET__:bitmap_flixel_addons_transition_GraphicTransTileDiamond");
}

}  // namespace
}  // namespace flixel::addons::transition
