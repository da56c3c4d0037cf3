// The menus' pictures: title and main menu, story menu, freeplay, pause,
// game over, the options screens, the credits and the week previews'
// figure, all in one night-sky palette.

#include <cmath>

#include "Output.h"

namespace contentgen {
namespace {

constexpr uint32_t kNight = 0xFF0D0B22, kDusk = 0xFF2B1F4E, kInk = 0x0B0A18, kPaper = 0xF2EEFF;
constexpr uint32_t kGold = 0xFFE27A, kViolet = 0x7B5CE0;

// Stars that also show again across the opposite edges, so the picture
// tiles without cut stars at the seams.
void stars(const Bitmap& b, int count, uint64_t seed, double smallest, double largest, double alpha) {
  Random random(seed);
  Pen pen;
  const double w = b->width(), h = b->height();
  for (int i = 0; i < count; ++i) {
    double x = random.range(0, w), y = random.range(0, h), r = random.range(smallest, largest);
    const bool big = r > largest * 0.8;
    const double turn = big ? random.range(0, 72) : 0;
    const uint32_t rgb = big ? 0xFFFFFF : mix(0xFFFFFF, 0xBFD4FF, random.unit());
    const double a = big ? alpha : alpha * random.range(0.5, 1);
    for (double dx : {-w, 0.0, w}) {
      for (double dy : {-h, 0.0, h}) {
        const double cx = x + dx, cy = y + dy;
        if (cx < -2 * r || cx > w + 2 * r || cy < -2 * r || cy > h + 2 * r) continue;
        if (big)
          pen.noLine().fill(rgb, a).poly(starShape(cx, cy, r * 2, r * 0.8, turn));
        else
          pen.noLine().fill(rgb, a).circle(cx, cy, r);
      }
    }
  }
  pen.into(b);
}

Bitmap sidePanel() {
  constexpr int w = 600, h = 500;
  auto b = blank(w, h);
  Pen().noLine().fill(kInk, 0.35).roundRect(14, 14, w, h + 40, 48).into(b);
  auto face = blank(w, h);
  verticalGradient(face, 0, 0, w, h, 0xF02B1F4E, 0xF0130F2E);
  auto mask = blank(w, h);
  Pen().noLine().fill(0xFFFFFF).roundRect(0, 0, w - 8, h + 40, 44).into(mask);
  for (int yy = 0; yy < h; ++yy)
    for (int xx = 0; xx < w; ++xx) {
      const uint32_t m = mask->getPixel32(xx, yy) >> 24;
      if (!m) continue;
      const uint32_t c = face->getPixel32(xx, yy);
      const uint32_t a = ((c >> 24) * m) / 255;
      const uint32_t under = b->getPixel32(xx, yy);
      b->setPixel32(xx, yy, a ? ((a << 24) | (c & 0xFFFFFF)) : under);
    }
  Pen().line(4, kViolet, 0.8).roundRect(2, 2, w - 12, h + 40, 42).into(b);
  // A faint arc of stars along the panel's upper edge.
  Pen pen;
  for (int i = 0; i < 9; ++i) {
    const double t = i / 8.0;
    pen.noLine().fill(kGold, 0.25 + 0.5 * t).poly(starShape(170 + 380 * t, 30 + 18 * std::sin(t * 3.1), 7 + 3 * t, 3 + t));
  }
  pen.into(b);
  return b;
}

Bitmap panel(int w, int h, uint32_t rgb, double alpha, double radius = 24) {
  auto b = blank(w, h);
  Pen().line(4, kInk, alpha).fill(rgb, alpha).roundRect(2, 2, w - 4, h - 4, radius).into(b);
  return b;
}

// A strip of key hints along the bottom of a menu.
Bitmap controls(const std::vector<std::string>& hints) {
  auto b = blank(1280, 48);
  fill(b, 0, 0, 1280, 48, 0xB00B0A18);
  double x = 24;
  for (const auto& h : hints) {
    text(b, h, x, 10, 22, kPaper, true);
    x += 32 + 15.5 * h.size();
  }
  return b;
}

Bitmap button(const std::string& label, bool lit, int w = 300, int h = 72) {
  auto b = blank(w, h);
  Pen().line(5, lit ? kGold : kInk).fill(lit ? 0x4B3A8F : 0x2A2350).roundRect(3, 3, w - 6, h - 6, 20).into(b);
  text(b, label, w / 2.0, h / 2.0 - 17, 30, lit ? kGold : kPaper, true, true);
  return b;
}

// A main-menu bar: the label is drawn over it by the menu, from its left
// end, so the bar carries only its frame, an end mark and, lit, a pointer.
Bitmap menuBar(bool lit) {
  constexpr int w = 380, h = 68;
  auto b = blank(w, h);
  Pen().noLine().fill(kInk, 0.45).roundRect(6, 8, w - 8, h - 8, 18).into(b);
  Pen().line(4, lit ? kGold : 0x4A3F86).fill(lit ? 0x4B3A8F : 0x2A2350, 0.95).roundRect(2, 2, w - 8, h - 8, 18).into(b);
  Pen().noLine().fill(lit ? kGold : kViolet, lit ? 1 : 0.7).roundRect(10, 12, 6, h - 28, 3).into(b);
  Pen().noLine().fill(lit ? kGold : 0x6A5BB0).poly(starShape(w - 40, h / 2.0 - 3, lit ? 17 : 13, lit ? 7 : 5.5)).into(b);
  if (lit) Pen().noLine().fill(kPaper, 0.15).roundRect(6, 6, w - 16, 18, 9).into(b);
  return b;
}

// The two small locked buttons of the bottom row: a square with a glyph.
Bitmap menuTile(bool lit, bool shop) {
  constexpr int w = 108, h = 88;
  auto b = blank(w, h);
  Pen().noLine().fill(kInk, 0.45).roundRect(6, 8, w - 8, h - 8, 16).into(b);
  Pen().line(4, lit ? kGold : 0x4A3F86).fill(lit ? 0x4B3A8F : 0x2A2350, 0.95).roundRect(2, 2, w - 8, h - 8, 16).into(b);
  const uint32_t glyph = lit ? kGold : kPaper;
  const double cx = (w - 6) / 2.0, cy = (h - 6) / 2.0;
  if (shop) {
    // A bag with a handle.
    Pen().line(5, glyph).ellipse(cx - 14, cy - 26, 28, 26).into(b);
    Pen().noLine().fill(glyph).roundRect(cx - 24, cy - 12, 48, 38, 8).into(b);
    Pen().noLine().fill(0x2A2350).poly(starShape(cx, cy + 7, 10, 4)).into(b);
  } else {
    // A shirt.
    Pen().noLine().fill(glyph).poly({{cx - 12, cy - 24}, {cx - 30, cy - 14}, {cx - 24, cy - 2}, {cx - 16, cy - 6},
                                     {cx - 16, cy + 26}, {cx + 16, cy + 26}, {cx + 16, cy - 6}, {cx + 24, cy - 2},
                                     {cx + 30, cy - 14}, {cx + 12, cy - 24}, {cx, cy - 16}})
        .into(b);
  }
  return b;
}

// The earlier-release trophy: a cup on a plinth with the releases it
// honours on its plate.
Bitmap trophyCup(const std::string& plate, uint32_t metal) {
  constexpr int w = 220, h = 240;
  auto b = blank(w, h);
  const double cx = w / 2.0;
  Pen().noLine().fill(kGold, 0.18).circle(cx, 92, 96).into(b);
  Pen().line(14, darken(metal, 0.2)).ellipse(cx - 92, 34, 60, 70).ellipse(cx + 32, 34, 60, 70).into(b);
  Pen().line(6, darken(metal, 0.45))
      .fill(metal)
      .poly({{cx - 62, 24}, {cx + 62, 24}, {cx + 50, 104}, {cx + 20, 138}, {cx - 20, 138}, {cx - 50, 104}})
      .into(b);
  Pen().noLine().fill(0xFFFFFF, 0.45).poly({{cx - 48, 32}, {cx - 30, 32}, {cx - 30, 100}, {cx - 40, 96}}).into(b);
  Pen().noLine().fill(darken(metal, 0.3)).rect(cx - 12, 136, 24, 36).into(b);
  Pen().line(5, kInk).fill(0x2A2350).roundRect(cx - 70, 170, 140, 60, 10).into(b);
  text(b, plate, cx, 180, 32, kGold, true, true);
  Pen().noLine().fill(kPaper).poly(starShape(cx, 70, 24, 10)).into(b);
  return b;
}

void common(Output& out) {
  const std::string dir = kImages + "menu/common/";
  // The side panel behind the menu buttons, at (-121, 226.8): it runs off
  // the left and bottom edges.
  out.picture(dir + "bg.png", sidePanel());
  // The far field is the sky itself, opaque, so the screens behind it
  // never show bare black; the near field is stars alone.
  auto far = blank(640, 360, kNight);
  stars(far, 140, 3, 0.5, 1.4, 0.8);
  out.picture(dir + "starBG.png", far);
  auto near = blank(640, 360);
  stars(near, 40, 5, 1, 3, 1);
  out.picture(dir + "starFG.png", near);
  auto bars = blank(640, 360);
  fill(bars, 0, 0, 640, 28, 0xFF000000);
  fill(bars, 0, 332, 640, 28, 0xFF000000);
  out.picture(dir + "blackbars.png", bars);

  out.picture(dir + "controls.png", controls({"ARROWS: move", "ENTER: choose", "ESC: back"}));
  out.picture(dir + "controls_ex.png", controls({"ARROWS: week / difficulty", "ENTER: play", "ESC: back"}));
  out.picture(dir + "controls_freeplay.png",
              controls({"ARROWS: song / difficulty", "ENTER: play", "SPACE: listen", "ESC: back"}));
  out.picture(dir + "controls_death.png", controls({"ENTER: retry", "ESC: quit"}));

  Atlas ranks;
  const std::pair<const char*, uint32_t> grades[] = {{"S", kGold},     {"A", 0x8BF59B}, {"B", 0x8BE0FF},
                                                     {"C", 0xC9B6FF}, {"D", 0xFFB07A}, {"F", 0xF2475C}};
  for (const auto& [g, rgb] : grades) {
    auto b = blank(120, 120);
    Pen().line(6, kInk).fill(0x2A2350).circle(60, 60, 54).into(b);
    text(b, g, 60, 22, 64, rgb, true, true);
    ranks.add(g, {b});
  }
  out.atlas(dir + "ranks", ranks);

  Atlas blankButton;
  // Normal, then highlighted: the options screen shows frame 1 on its
  // selected entry.
  blankButton.add("buttonFP instance 1", {button("", false, 320, 80), button("", true, 320, 80)});
  out.atlas(dir + "blankbutton", blankButton);
}

void mainMenu(Output& out) {
  // Centred on the title, then at (27, 82) above the menu buttons.
  constexpr int lw = 470, lh = 140;
  auto logo = blank(lw, lh);
  Pen().noLine().fill(kViolet, 0.55).poly(starShape(400, 70, 70, 28, -80)).into(logo);
  Pen().noLine().fill(kGold, 0.9).poly(starShape(418, 30, 16, 6, -70)).into(logo);
  text(logo, "VS.", 20, 2, 38, kGold, true);
  // A dark copy under the lettering, a little down and right, as its shadow.
  text(logo, "ZINDLE", lw / 2.0 + 5, 40, 80, kInk, true, true);
  text(logo, "ZINDLE", lw / 2.0, 35, 80, kPaper, true, true);
  Pen().noLine().fill(kGold).roundRect(70, 128, lw - 140, 6, 3).into(logo);
  out.picture(kImages + "menu/main/Logo.png", logo);

  Atlas buttons;
  for (const char* code : {"SM", "FP", "OP"})
    buttons.add(std::string("button") + code, {menuBar(false), menuBar(true)});
  buttons.add("buttonSK", {menuTile(false, false), menuTile(true, false)});
  buttons.add("buttonSH", {menuTile(false, true), menuTile(true, true)});
  out.atlas(kImages + "menu/main/menubuttons", buttons);

  // One frame per honour. A prefix takes every frame whose name begins
  // with it, so "v3" also takes the frame of "v3-4".
  Atlas trophy;
  trophy.add("v4", {trophyCup("IV", 0xE8C15A)});
  trophy.add("v3", {trophyCup("III", 0xC9CFE0)});
  trophy.add("v3-4", {trophyCup("III+IV", 0xFFD86B)});
  out.atlas(kImages + "menu/main/trophy", trophy);

  Atlas snow;
  std::vector<Bitmap> flakes;
  for (int i = 0; i < 8; ++i) {
    double r = 3 + i;
    auto b = blank(int(r * 2 + 4), int(r * 2 + 4));
    Pen().noLine().fill(0xFFFFFF, 0.6 + 0.05 * i).circle(r + 2, r + 2, r).into(b);
    flakes.push_back(b);
  }
  snow.add("snow", flakes);
  out.atlas(kImages + "snow_particles", snow);

  auto pelok = blank(400, 400);
  Pen().line(8, kInk).fill(0xFFB07A).circle(200, 210, 150).into(pelok);
  Pen().noLine().fill(kInk).circle(150, 180, 18).circle(250, 180, 18).into(pelok);
  Pen().line(8, kInk).noLine().poly({{140, 270}, {200, 300}, {260, 270}}).into(pelok);
  out.picture(kImages + "menu/secret/pelok.png", pelok);
}

void story(Output& out) {
  const std::string dir = kImages + "menu/story/";
  auto gradient = blank(1280, 720);
  verticalGradient(gradient, 0, 0, 1280, 720, 0x00000000, 0xC02B1F4E);
  out.picture(dir + "gradient.png", gradient);
  out.picture(dir + "dark.png", panel(600, 520, 0x14102A, 0.8));
  // One map panel per week, 500 px apart: the menu slides the picture by 500.
  auto maps = blank(1500, 420);
  const uint32_t tints[] = {0x3B2A66, 0x2A3F66, 0x4A2A55};
  for (int w = 0; w < 3; ++w) {
    double x = w * 500;
    Pen().line(5, kInk).fill(tints[w]).roundRect(x + 10, 10, 480, 400, 28).into(maps);
    Random random(40 + w);
    Pen path;
    path.line(6, kGold, 0.8);
    std::vector<Pt> pts;
    for (int i = 0; i < 5; ++i) pts.push_back({x + 60 + i * 90, 320 - random.range(0, 220)});
    for (size_t i = 0; i + 1 < pts.size(); ++i) path.poly({pts[i], pts[i + 1]});
    path.into(maps);
    Pen dots;
    for (const auto& p : pts) dots.line(4, kInk).fill(kPaper).circle(p.x, p.y, 12);
    dots.into(maps);
  }
  out.picture(dir + "maps.png", maps);
  out.picture(dir + "menu.png", panel(640, 200, 0x221B45, 0.9));
  // The render lies under the difficulty row and the score (it is added
  // after them, blended additively): a glow only, no figure whose face the
  // texts would cover. The week's character stands on the right.
  auto render = blank(480, 600);
  Pen().noLine().fill(kViolet, 0.25).circle(240, 300, 220).into(render);
  Pen().noLine().fill(kViolet, 0.2).circle(240, 300, 150).into(render);
  out.picture(dir + "storyRender.png", render);
  auto check = blank(64, 64);
  Pen().line(10, 0x8BF59B).poly({{12, 34}, {26, 48}, {52, 16}, {26, 48}}).into(check);
  out.picture(dir + "checkmark.png", check);
  auto character = blank(480, 600);
  Pen().noLine().fill(kViolet, 0.4).circle(240, 300, 220).into(character);
  Pen().line(6, kInk).fill(0x42C6E0).roundRect(170, 260, 140, 220, 40).into(character);
  Pen().line(6, kInk).fill(0xF3C9A0).circle(240, 200, 70).into(character);
  Pen().noLine().fill(0x3D6FD1).ellipse(170, 120, 140, 70).into(character);
  out.picture(dir + "storychars/bf.png", character);

  // Left, middle and right pointer, 70 px cells.
  auto pointers = blank(210, 70);
  Pen().line(4, kInk).fill(kGold).poly({{58, 10}, {14, 35}, {58, 60}}).into(pointers);
  Pen().line(4, kInk).fill(kGold).circle(105, 35, 16).into(pointers);
  Pen().line(4, kInk).fill(kGold).poly({{152, 10}, {196, 35}, {152, 60}}).into(pointers);
  out.grid(dir + "pointers.png", pointers, 70, 70);
  // Difficulty beans, unlit then lit, 46 x 50 cells.
  auto beans = blank(92, 50);
  Pen().line(4, kInk).fill(0x3A3360).ellipse(6, 4, 34, 42).into(beans);
  Pen().line(4, kInk).fill(kGold).ellipse(52, 4, 34, 42).into(beans);
  out.grid(dir + "beanDiff.png", beans, 46, 50);
}

// What the week editor's story preview shows: the lock beside a locked
// week's title, the label over the track list, the demo stage's band
// picture and the demo week's title.
void weekPreview(Output& out) {
  Atlas ui;
  std::vector<Bitmap> locks;
  for (int i = 0; i < 2; ++i) {
    auto b = blank(56, 68);
    Pen().line(7, 0xC9CFE0).roundRect(12, 6 - i, 32, 40, 14).into(b);
    Pen().line(4, kInk).fill(i ? lighten(kGold, 0.2) : kGold).roundRect(4, 28, 48, 38, 8).into(b);
    Pen().noLine().fill(kInk).circle(28, 44, 6).rect(25, 44, 6, 12).into(b);
    locks.push_back(b);
  }
  ui.add("lock", locks);
  out.atlas(kImages + "campaign_menu_UI_assets", ui);

  auto tracks = blank(220, 48);
  text(tracks, "TRACKS", 110, 4, 38, 0xE55777, true, true);
  out.picture(kImages + "Menu_Tracks.png", tracks);

  // The band is 1280 x 386 below the black top bar.
  auto stage = blank(1280, 386);
  verticalGradient(stage, 0, 0, 1280, 386, 0xFF2B1F4E, 0xFF7B5CE0);
  stars(stage, 90, 11, 0.6, 2.2, 0.8);
  Pen().line(6, kInk).fill(0x221B45).rect(-10, 300, 1300, 100).into(stage);
  Pen().noLine().fill(kGold, 0.35).ellipse(240, 280, 800, 40).into(stage);
  out.picture(kImages + "menubackgrounds/menu_stage.png", stage);

  auto title = blank(620, 84);
  text(title, "OPENING NIGHT", 313, 14, 56, kInk, true, true);
  text(title, "OPENING NIGHT", 310, 10, 56, kPaper, true, true);
  out.picture(kImages + "storymenu/week1.png", title);
}

void freeplay(Output& out) {
  const std::string dir = kImages + "menu/freeplay/";
  out.picture(dir + "dark.png", panel(560, 720, 0x14102A, 0.75, 0));
  out.picture(dir + "menu.png", panel(520, 90, 0x221B45, 0.9));
  // White, so the menu can tint it with each song's colour.
  auto colour = blank(520, 90);
  Pen().noLine().fill(0xFFFFFF).roundRect(0, 0, 520, 90, 24).into(colour);
  out.picture(dir + "buttonColor.png", colour);
  // The modifiers menu sets its labels 34 px in from the left edge and
  // its values 34 px in from the right: wide enough that the longest
  // label and value of a row stay apart.
  auto phone = blank(480, 640);
  Pen().line(8, kInk).fill(0x2A2350).roundRect(4, 4, 472, 632, 40).into(phone);
  Pen().noLine().fill(0x0D0B22).roundRect(24, 60, 432, 520, 12).into(phone);
  out.picture(dir + "phone.png", phone);
  // Two 720 px portraits: frame 0 "red", frame 1 "green".
  auto portrait = blank(1440, 720);
  const uint32_t tones[] = {0xF2475C, 0x3FD86B};
  for (int i = 0; i < 2; ++i) {
    double cx = 360 + i * 720;
    Pen().noLine().fill(tones[i], 0.35).circle(cx, 360, 300).into(portrait);
    Pen().line(10, kInk).fill(tones[i]).roundRect(cx - 150, 380, 300, 300, 80).into(portrait);
    Pen().line(10, kInk).fill(0xF3C9A0).circle(cx, 260, 130).into(portrait);
    Pen().noLine().fill(kInk).circle(cx - 45, 250, 14).circle(cx + 45, 250, 14).into(portrait);
  }
  out.grid(dir + "portrait.png", portrait, 720, 720);

  // The screen sets the rim colour in bytes (0..255 a channel); pictures
  // are drawn with premultiplied alpha, so the rim is brought to 0..1 and
  // weighed by the edge's coverage, or every faint edge would turn white.
  out.text("content/shaders/outline.frag",
           "#pragma header\n"
           "uniform float dist;\n"
           "uniform float outlineColor[3];\n"
           "\n"
           "void main() {\n"
           "\t#pragma body\n"
           "\tvec2 uv = openfl_TextureCoordv;\n"
           "\tvec4 colour = flixel_texture2D(bitmap, uv);\n"
           "\tif (colour.a < 1.0) {\n"
           "\t\tvec2 texel = vec2(dist) / openfl_TextureSize;\n"
           "\t\tfloat edge = 0.0;\n"
           "\t\tedge = max(edge, flixel_texture2D(bitmap, uv + vec2(texel.x, 0.0)).a);\n"
           "\t\tedge = max(edge, flixel_texture2D(bitmap, uv - vec2(texel.x, 0.0)).a);\n"
           "\t\tedge = max(edge, flixel_texture2D(bitmap, uv + vec2(0.0, texel.y)).a);\n"
           "\t\tedge = max(edge, flixel_texture2D(bitmap, uv - vec2(0.0, texel.y)).a);\n"
           "\t\tvec4 rim = vec4(vec3(outlineColor[0], outlineColor[1], outlineColor[2]) / 255.0, 1.0) * edge;\n"
           "\t\tcolour = colour + rim * (1.0 - colour.a);\n"
           "\t}\n"
           "\tgl_FragColor = colour;\n"
           "}\n");
}

void pause(Output& out) {
  Atlas atlas;
  atlas.add("pause box mustaaaarrrrdddd", {panel(520, 560, 0x221B45, 0.95, 30)});
  auto title = blank(360, 90);
  text(title, "PAUSED", 180, 12, 60, kGold, true, true);
  atlas.add("paused text", {title});
  atlas.add("button blank", {button("", false, 360, 80)});
  atlas.add("button select", {button("", true, 360, 80)});
  const std::pair<const char*, const char*> words[] = {
      {"resume txt", "RESUME"}, {"restart txt", "RESTART"}, {"option txt", "OPTIONS"}, {"exit txt", "EXIT"}};
  for (const auto& [prefix, label] : words) {
    auto b = blank(300, 60);
    text(b, label, 150, 8, 38, kPaper, true, true);
    atlas.add(prefix, {b});
  }
  out.atlas(kImages + "menu/pause/pause_assets", atlas);
}

void gameOver(Output& out) {
  auto effect = blank(1280, 720);
  for (int ring = 0; ring < 40; ++ring) {
    double t = ring / 40.0;
    Pen().line(18, 0x8A1830, 0.025 + 0.02 * t).noLine().circle(640, 360, 700 - ring * 16).into(effect);
  }
  out.picture(kImages + "defeat effect.png", effect);
  auto words = blank(820, 180);
  text(words, "GAME OVER", 410, 20, 120, 0xF2475C, true, true);
  out.picture(kImages + "game over.png", words);
}

void options(Output& out) {
  const std::string dir = kImages + "menu/options/";
  // Placed at (79, 54), it ends above the control hints at y 668, which
  // are drawn under it.
  auto phone = blank(420, 600);
  Pen().line(8, kInk).fill(0x2A2350).roundRect(4, 4, 412, 592, 44).into(phone);
  Pen().noLine().fill(0x0D0B22).roundRect(26, 70, 368, 470, 14).into(phone);
  out.picture(dir + "phone.png", phone);
  // Placed at (500, 150), it ends above the caption at y 510.
  auto art = blank(340, 340);
  Pen().noLine().fill(0xF2475C, 0.5).circle(170, 170, 160).into(art);
  Pen().noLine().fill(0xF2475C).poly(starShape(170, 170, 123, 55)).into(art);
  out.picture(dir + "red_art.png", art);
  // Off, then on, 30 px cells.
  auto box = blank(60, 30);
  Pen().line(3, kPaper).fill(0x2A2350).roundRect(3, 3, 24, 24, 6).into(box);
  Pen().line(3, kPaper).fill(0x3FD86B).roundRect(33, 3, 24, 24, 6).into(box);
  Pen().line(4, kInk).poly({{38, 15}, {44, 21}, {53, 9}, {44, 21}}).into(box);
  out.grid(dir + "quentacheckbox.png", box, 30, 30);
}

// A white stroke in a dark rim along the points (closed back along them
// when they retrace their way).
void stroke(const Bitmap& b, const std::vector<Pt>& points) {
  Pen().line(16, kInk).poly(points).into(b);
  Pen().line(8, 0xFFFFFF).poly(points).into(b);
}

// The credits background: greys only, so the list can tint it with each
// person's colour.
void credits(Output& out) {
  auto bg = blank(1280, 720);
  verticalGradient(bg, 0, 0, 1280, 720, 0xFFE6E6E6, 0xFF8C8C8C);
  Random random(11);
  for (int i = 0; i < 14; ++i) {
    double x = random.range(0, 1280), y = random.range(0, 720), r = random.range(60, 220);
    Pen().noLine().fill(0xFFFFFF, random.range(0.06, 0.16)).circle(x, y, r).into(bg);
  }
  Pen sparkles;
  for (int i = 0; i < 90; ++i)
    sparkles.noLine().fill(0xFFFFFF, random.range(0.3, 0.7)).circle(random.range(0, 1280), random.range(0, 720),
                                                                    random.range(1, 4));
  sparkles.into(bg);
  out.picture(kImages + "menuDesat.png", bg);

  // One badge per role of the built-in list.
  struct Badge {
    const char* key;
    uint32_t rgb;
  };
  const Badge badges[] = {{"direction", 0xF2C94C}, {"programming", 0x42C6E0}, {"art", 0xF2475C},
                          {"music", 0x7B5CE0},     {"charting", 0x3FD86B},    {"writing", 0xFFB07A},
                          {"testing", 0x8BE0FF},   {"thanks", 0xF58BD0}};
  for (const auto& badge : badges) {
    auto b = blank(150, 150);
    Pen().line(6, kInk).fill(badge.rgb).circle(75, 75, 68).into(b);
    Pen().noLine().fill(0xFFFFFF, 0.25).ellipse(30, 18, 90, 46).into(b);
    Pen mark;
    mark.line(8, kInk).fill(0xFFFFFF);
    const std::string key = badge.key;
    if (key == "direction") mark.poly(starShape(75, 78, 42, 18));
    if (key == "programming") {
      mark.poly({{58, 48}, {30, 75}, {58, 102}}).poly({{92, 48}, {120, 75}, {92, 102}});
      stroke(b, {{84, 40}, {66, 110}});
    }
    if (key == "art") mark.roundRect(62, 30, 26, 60, 10).poly({{62, 96}, {88, 96}, {75, 124}});
    if (key == "music") mark.circle(60, 104, 16).rect(68, 36, 8, 68).poly({{76, 36}, {108, 50}, {76, 62}});
    if (key == "charting")
      for (int i = 0; i < 3; ++i) Pen().line(6, kInk).fill(0xFFFFFF).poly(arrowShape(34)).into(b, 40 + i * 35, 75, 1, i * 90 - 90);
    if (key == "writing") mark.poly({{40, 110}, {48, 86}, {100, 34}, {116, 50}, {64, 102}});
    if (key == "testing") stroke(b, {{38, 78}, {64, 104}, {114, 48}, {64, 104}});
    if (key == "thanks") mark.poly({{75, 118}, {36, 78}, {40, 50}, {58, 40}, {75, 56}, {92, 40}, {110, 50}, {114, 78}});
    mark.into(b);
    out.picture(kImages + "credits/" + key + ".png", b);
  }
}

// A small figure for week previews: a head over a rounded body, bobbing,
// and with both arms up to confirm; `shirt` and `hair` tell the figures apart.
Bitmap menuFigure(double bob, bool cheer, uint32_t shirt = 0x42C6E0, uint32_t hair = 0x3D6FD1) {
  auto b = blank(300, 340);
  double top = 40 + bob;
  Pen().line(6, kInk).fill(0x2E3A66).roundRect(112, top + 200, 30, 90 - bob, 10).roundRect(158, top + 200, 30, 90 - bob, 10)
      .into(b);
  Pen arms;
  arms.line(20, shirt);
  if (cheer)
    arms.poly({{110, top + 150}, {62, top + 80}}).poly({{190, top + 150}, {238, top + 80}});
  else
    arms.poly({{110, top + 150}, {80, top + 220}}).poly({{190, top + 150}, {220, top + 220}});
  arms.into(b);
  Pen().line(6, kInk).fill(shirt).roundRect(98, top + 128, 104, 100, 30).into(b);
  Pen().line(6, kInk).fill(0xF3C9A0).circle(150, top + 76, 62).into(b);
  Pen().noLine().fill(hair).ellipse(88, top + 6, 124, 54).into(b);
  Pen().noLine().fill(kInk).ellipse(120, top + 66, 12, 22).ellipse(160, top + 66, 12, 22).into(b);
  if (cheer)
    Pen().noLine().fill(kInk).ellipse(128, top + 100, 44, 26).into(b);
  else
    Pen().noLine().fill(kInk).rect(130, top + 108, 40, 6).into(b);
  return b;
}

void menuCharacters(Output& out) {
  Atlas atlas;
  std::vector<Bitmap> idle, confirm;
  for (int i = 0; i < 8; ++i) idle.push_back(menuFigure(8 * std::sin(i * 3.14159265 / 8), false));
  for (int i = 0; i < 4; ++i) confirm.push_back(menuFigure(-2.0 * i, true));
  atlas.add("bf idle", idle);
  atlas.add("bf confirm", confirm);
  out.atlas(kImages + "menucharacters/bf", atlas);
  out.text(kImages + "menucharacters/bf.json",
           "{\n\t\"image\": \"bf\",\n\t\"scale\": 1,\n\t\"position\": [0, 0],\n\t\"idle_anim\": \"bf idle\",\n"
           "\t\"confirm_anim\": \"bf confirm\",\n\t\"flipX\": false\n}\n");

  // The opponent and the girlfriend idle only; their files name the idle
  // for both animations.
  struct Other {
    const char* name;
    const char* image;
    const char* prefix;
    uint32_t shirt, hair;
  };
  for (const Other& other : {Other{"dad", "Menu_Dad", "M Dad Idle", 0x7B5CE0, 0x2A1F3D},
                             Other{"gf", "Menu_GF", "M GF Idle", 0xF2475C, 0x8E2A3A}}) {
    Atlas figure;
    std::vector<Bitmap> frames;
    for (int i = 0; i < 8; ++i) frames.push_back(menuFigure(8 * std::sin(i * 3.14159265 / 8), false, other.shirt, other.hair));
    figure.add(other.prefix, frames);
    out.atlas(kImages + "menucharacters/" + other.image, figure);
    out.text(kImages + "menucharacters/" + other.name + ".json",
             std::string("{\n\t\"image\": \"") + other.image + "\",\n\t\"scale\": 1,\n\t\"position\": [0, 0],\n" +
                 "\t\"idle_anim\": \"" + other.prefix + "\",\n\t\"confirm_anim\": \"" + other.prefix +
                 "\",\n\t\"flipX\": false\n}\n");
  }
}

}  // namespace

void makeMenus(Output& out) {
  common(out);
  mainMenu(out);
  story(out);
  weekPreview(out);
  freeplay(out);
  pause(out);
  gameOver(out);
  options(out);
  credits(out);
  menuCharacters(out);
}

}  // namespace contentgen
