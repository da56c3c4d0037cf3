// The default stage (its pictures, its file and its script) and the
// starry scenery the options screens reuse.

#include "Output.h"

namespace contentgen {
namespace {

void starField(const Bitmap& b, int count, uint64_t seed, double maxRadius) {
  Random random(seed);
  Pen pen;
  for (int i = 0; i < count; ++i) {
    double alpha = random.range(0.35, 1);
    pen.noLine().fill(mix(0xFFFFFF, 0xBFD4FF, random.unit()), alpha)
        .circle(random.range(0, b->width()), random.range(0, b->height()), random.range(0.8, maxRadius));
    pen.into(b);
  }
}

}  // namespace

void makeStage(Output& out) {
  const std::string dir = kImages + "stage/";
  auto sky = blank(2400, 1200);
  verticalGradient(sky, 0, 0, 2400, 1200, 0xFF0B1030, 0xFF3B2A66);
  starField(sky, 220, 7, 2.6);
  Pen().noLine().fill(0xF6F1D8, 0.9).circle(1900, 260, 90).into(sky);
  Pen().noLine().fill(0x211A44).poly({{0, 1200}, {0, 880}, {300, 760}, {620, 900}, {980, 720}, {1400, 880},
                                      {1800, 760}, {2400, 900}, {2400, 1200}}).into(sky);
  out.picture(dir + "sky.png", sky);

  auto floor = blank(2600, 500);
  verticalGradient(floor, 0, 0, 2600, 500, 0xFF3A3158, 0xFF14102A);
  for (int x = 0; x < 2600; x += 160) fill(floor, x, 0, 4, 500, 0x40000000);
  fill(floor, 0, 0, 2600, 10, 0xFFB7A6F0);
  out.picture(dir + "floor.png", floor);

  auto lights = blank(2400, 360);
  fill(lights, 0, 0, 2400, 60, 0xFF1A1433);
  for (int i = 0; i < 6; ++i) {
    double cx = 200 + i * 400;
    Pen().noLine().fill(0xFFF3C4, 0.10).poly({{cx - 30, 60}, {cx + 30, 60}, {cx + 160, 360}, {cx - 160, 360}}).into(lights);
    Pen().line(4, 0x0B0A18).fill(0x5A5080).roundRect(cx - 40, 30, 80, 50, 10).into(lights);
    Pen().noLine().fill(0xFFF3C4).ellipse(cx - 26, 66, 52, 14).into(lights);
  }
  out.picture(dir + "lights.png", lights);

  // The backdrop and floor the editors stand characters in front of: the
  // same night as the stage, drawn flatter so offsets read clearly.
  auto backdrop = blank(1920, 1080);
  verticalGradient(backdrop, 0, 0, 1920, 1080, 0xFF10163A, 0xFF2E2458);
  starField(backdrop, 140, 11, 2.2);
  for (int x = 0; x < 1920; x += 240) fill(backdrop, x, 0, 2, 1080, 0x18FFFFFF);
  out.picture(kImages + "stageback.png", backdrop);

  auto floorBand = blank(1920, 400);
  verticalGradient(floorBand, 0, 0, 1920, 400, 0xFF443A66, 0xFF1A1530);
  for (int x = 0; x < 1920; x += 120) fill(floorBand, x, 0, 3, 400, 0x30000000);
  fill(floorBand, 0, 0, 1920, 8, 0xFFC2B4F4);
  out.picture(kImages + "stagefront.png", floorBand);

  // Each singer's picture ends 25 px below the floor's top edge, so all
  // three stand on it, and the group fits the view at the stage's zoom from
  // the girlfriend's camera point a song starts on.
  out.text("assets/shared/stages/stage.json",
           "{\n\t\"directory\": \"\",\n\t\"defaultZoom\": 0.9,\n\t\"isPixelStage\": false,\n"
           "\t\"boyfriend\": [770, 95],\n\t\"girlfriend\": [400, 345],\n\t\"opponent\": [100, 265],\n"
           "\t\"hide_girlfriend\": false,\n\t\"camera_boyfriend\": [0, 0],\n\t\"camera_opponent\": [0, 0],\n"
           "\t\"camera_girlfriend\": [0, 0],\n\t\"camera_speed\": 1\n}\n");
  out.text("assets/shared/stages/stage.hx",
           "function onLoad() {\n"
           "\tvar sky = new BGSprite('stage/sky', -600, -300, 0.9, 0.9);\n"
           "\tadd(sky);\n"
           "\tvar floor = new BGSprite('stage/floor', -650, 720);\n"
           "\tadd(floor);\n"
           "\tvar lights = new BGSprite('stage/lights', -500, 60, 1.3, 1.3);\n"
           "\tadd(lights);\n"
           "}\n");

  // The options screens' night sky: a still star layer and two atlases.
  const std::string polus = kImages + "stage/polus/";
  auto stars = blank(1280, 720);
  starField(stars, 160, 21, 2.2);
  out.picture(polus + "stars.png", stars);

  Atlas skyAtlas;
  auto deep = blank(1280, 720);
  verticalGradient(deep, 0, 0, 1280, 720, 0xFF070A22, 0xFF2A1E55);
  auto twinkle = blank(1280, 720);
  starField(twinkle, 120, 33, 3);
  skyAtlas.add("sky", {deep});
  skyAtlas.add("stars", {twinkle});
  out.atlas(polus + "sky", skyAtlas);

  Atlas ground;
  auto back = blank(1400, 400);
  Pen().noLine().fill(0x2B2152).poly({{0, 400}, {0, 200}, {260, 110}, {520, 220}, {860, 90}, {1140, 210},
                                      {1400, 140}, {1400, 400}}).into(back);
  auto front = blank(1400, 300);
  Pen().noLine().fill(0x3D2F6E).poly({{0, 300}, {0, 160}, {380, 80}, {760, 170}, {1080, 60}, {1400, 150},
                                      {1400, 300}}).into(front);
  auto groundnew = blank(1600, 260);
  verticalGradient(groundnew, 0, 0, 1600, 260, 0xFF4A3A80, 0xFF1A1433);
  ground.add("bgBack", {back});
  ground.add("bgFront", {front});
  ground.add("groundnew", {groundnew});
  out.atlas(polus + "bg2", ground);
}

}  // namespace contentgen
