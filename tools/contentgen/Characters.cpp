// The three singers and the player's game-over figure: atlases of simple
// vector figures, and the character files that name their frames.

#include <cmath>
#include <sstream>

#include "Output.h"

namespace contentgen {
namespace {

// Sizes are in pixels and colours are 0xRRGGBB. `bodyHeight` covers legs and torso but not the
// head, which is placed from `headRadius`.
struct Look {
  int width, height;
  uint32_t skin, hair, top, legs, trim;
  double headRadius, bodyHeight;
  bool speaker;  // sits on a speaker box
};

// Left to Right are the singing directions. Idle, Sad, Fall and Kneel share the hanging arms and
// differ only in the height of head and torso or in the mouth.
enum class Pose { Idle, Left, Down, Up, Right, Hey, Cheer, Sad, Fall, Kneel, Rise };

// One frame of a figure. `bob` moves it down a little for the dance,
// `miss` turns it bluish with a frown.
Bitmap figure(const Look& k, Pose pose, double bob, bool miss = false, double lean = 0, double alpha = 1) {
  auto b = blank(k.width, k.height);
  // Applied to skin, hair and clothes only: outlines, eyes, mouth and the speaker box keep their
  // colours on a miss.
  auto tint = [&](uint32_t rgb) { return miss ? mix(rgb, 0x5566AA, 0.45) : rgb; };
  double cx = k.width / 2.0 + lean;
  double floor = k.height - 8;
  // The box is drawn first, and the floor then rises by its 110 pixels, so the figure stands on
  // top of it. It ignores `bob`, `lean` and `alpha`, and so stays still while the singer sways.
  if (k.speaker) {
    Pen().line(4, 0x1C1B2E).fill(0x3A3552).roundRect(k.width * 0.12, floor - 110, k.width * 0.76, 110, 10).into(b);
    Pen().line(4, 0x1C1B2E).fill(0x24213A).circle(k.width * 0.35, floor - 55, 34).circle(k.width * 0.65, floor - 55, 34)
        .into(b);
    floor -= 110;
  }
  // Heights are built upwards from the floor, with y growing downwards. For the player (height
  // 300, body 150, head radius 38) the floor is 292, the legs start at 224.5, the torso at 142 and
  // the head centre is 109.7. The offsets add up: a bob of 6 lowers the leg tops by 1.8 but torso
  // and head by 7.8, so the feet stay planted.
  double legTop = floor - k.bodyHeight * 0.45 + bob * 0.3;
  double bodyTop = legTop - k.bodyHeight * 0.55 + bob;
  double headY = bodyTop - k.headRadius * 0.85;
  // The torso's lower edge hangs on `legTop`, so moving `bodyTop` squashes or stretches the torso
  // instead of shifting it. The head moves 4 pixels further than the torso, which shortens or
  // lengthens the neck.
  if (pose == Pose::Down || pose == Pose::Kneel) bodyTop += 14, headY += 18;
  if (pose == Pose::Up) bodyTop -= 8, headY -= 12;
  if (pose == Pose::Sad) headY += 10;
  // Legs.
  Pen().line(3, 0x161422, alpha).fill(tint(k.legs), alpha)
      .roundRect(cx - 26, legTop, 22, floor - legTop, 8).roundRect(cx + 4, legTop, 22, floor - legTop, 8).into(b);
  // Arms, raised by the pose.
  double ax = 0, ay = 0, bx = 0, by = 0;  // hand positions relative to the shoulders
  // Negative y is above the shoulder, so -70 raises a hand. Poses without a case of their own fall
  // to the default, arms hanging down.
  switch (pose) {
    case Pose::Left: ax = -70, ay = -10, bx = 20, by = 50; break;
    case Pose::Right: ax = -20, ay = 50, bx = 70, by = -10; break;
    case Pose::Up: ax = -30, ay = -70, bx = 30, by = -70; break;
    case Pose::Down: ax = -40, ay = 60, bx = 40, by = 60; break;
    case Pose::Hey: case Pose::Cheer: ax = -25, ay = 50, bx = 45, by = -70; break;
    case Pose::Rise: ax = -55, ay = -55, bx = 55, by = -55; break;
    default: ax = -30, ay = 55, bx = 30, by = 55; break;
  }
  double sy = bodyTop + 16;
  // Arms go in before the torso, which then covers their shoulder ends; drawn later, they would
  // lie across the chest.
  Pen arms;
  arms.line(16, tint(k.top), alpha);
  arms.poly({{cx - 28, sy}, {cx - 28 + ax, sy + ay}}).poly({{cx + 28, sy}, {cx + 28 + bx, sy + by}}).into(b);
  Pen().noLine().fill(tint(k.skin), alpha).circle(cx - 28 + ax, sy + ay, 10).circle(cx + 28 + bx, sy + by, 10).into(b);
  // Body.
  Pen().line(4, 0x161422, alpha).fill(tint(k.top), alpha).roundRect(cx - 38, bodyTop, 76, legTop - bodyTop + 10, 18).into(b);
  // The torso reaches 10 pixels below `legTop` to hide the tops of the legs, and this band lies
  // across that joint.
  Pen().noLine().fill(tint(k.trim), alpha).rect(cx - 38, legTop - 6, 76, 10).into(b);
  // Head, hair, face: the face looks towards the left.
  double r = k.headRadius;
  Pen().line(4, 0x161422, alpha).fill(tint(k.skin), alpha).circle(cx, headY, r).into(b);
  Pen().noLine().fill(tint(k.hair), alpha).ellipse(cx - r * 0.9, headY - r * 1.15, r * 2.0, r * 1.0).into(b);
  Pen().noLine().fill(tint(k.hair), alpha).poly({{cx + r * 0.2, headY - r}, {cx + r * 1.25, headY - r * 0.2},
                                                 {cx + r * 0.9, headY + r * 0.1}}).into(b);
  // A sideways look shifts eyes and mouth together by 6 pixels, while looking up or down moves the
  // eyes alone.
  double look = pose == Pose::Left ? -6 : pose == Pose::Right ? 6 : 0;
  double eyeY = headY - r * 0.1 + (pose == Pose::Up ? -5 : pose == Pose::Down ? 5 : 0);
  Pen().noLine().fill(0x161422, alpha).ellipse(cx - r * 0.55 + look, eyeY - 8, 9, 16).ellipse(cx - r * 0.1 + look, eyeY - 8, 9, 16)
      .into(b);
  Pen mouth;
  mouth.noLine().fill(0x161422, alpha);
  bool singing = pose == Pose::Left || pose == Pose::Down || pose == Pose::Up || pose == Pose::Right ||
                 pose == Pose::Hey || pose == Pose::Cheer;
  // The frown is tested first, so a missed note in a singing pose frowns instead of opening the
  // mouth.
  if (miss || pose == Pose::Sad || pose == Pose::Fall || pose == Pose::Kneel)
    mouth.poly({{cx - r * 0.55 + look, headY + r * 0.5}, {cx - r * 0.05 + look, headY + r * 0.5},
                {cx - r * 0.3 + look, headY + r * 0.35}});
  else if (singing)
    mouth.ellipse(cx - r * 0.5 + look, headY + r * 0.25, r * 0.45, r * 0.4);
  else
    mouth.rect(cx - r * 0.5 + look, headY + r * 0.4, r * 0.4, 4);
  mouth.into(b);
  return b;
}

// `anim` is the name written to the character file, `prefix` the name its frames carry in the
// atlas. `ox` and `oy` become the file's offsets.
struct Anim {
  std::string anim, prefix;
  std::vector<Bitmap> frames;
  int fps = 24;
  bool loop = false;
  double ox = 0, oy = 0;
};

std::vector<Bitmap> dance(const Look& k, int frames, double lean = 0) {
  std::vector<Bitmap> out;
  for (int i = 0; i < frames; ++i) out.push_back(figure(k, Pose::Idle, 6 * std::sin(i * 3.14159265 / frames), false, lean));
  return out;
}

// Both versions settle at a bob of 0 in the second frame: a hit starts 2 pixels high, a miss 4
// pixels low.
std::vector<Bitmap> hold(const Look& k, Pose pose, bool miss) {
  return {figure(k, pose, miss ? 4 : -2, miss), figure(k, pose, 0, miss)};
}

std::string number(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// One list feeds both the atlas and the JSON, which keeps the frame names in step. `extraKeys` is
// pasted in unescaped as the last members, so it must be valid JSON without a trailing comma.
void character(Output& out, const std::string& name, const Look& look, const std::vector<Anim>& anims,
               const std::string& extraKeys) {
  Atlas atlas;
  for (const auto& a : anims) atlas.add(a.prefix, a.frames);
  out.atlas(kImages + "characters/" + name, atlas);
  std::ostringstream json;
  json << "{\n\t\"animations\": [\n";
  for (size_t i = 0; i < anims.size(); ++i) {
    const auto& a = anims[i];
    json << "\t\t{\"anim\": \"" << a.anim << "\", \"name\": \"" << a.prefix << "\", \"fps\": " << a.fps
         << ", \"loop\": " << (a.loop ? "true" : "false") << ", \"indices\": [], \"offsets\": [" << number(a.ox)
         << ", " << number(a.oy) << "]}" << (i + 1 < anims.size() ? "," : "") << "\n";
  }
  json << "\t],\n\t\"image\": \"characters/" << name << "\",\n\t\"scale\": 1,\n\t\"sing_duration\": 4,\n"
       << "\t\"no_antialiasing\": false,\n" << extraKeys << "}\n";
  out.text("assets/shared/characters/" + name + ".json", json.str());
}

// The idle must stay the first entry, because makeCharacters() removes it by position for the
// third singer.
std::vector<Anim> singer(const std::string& tag, const Look& look, bool hey) {
  std::vector<Anim> a;
  a.push_back({"idle", tag + " idle", dance(look, 5)});
  const std::pair<const char*, Pose> dirs[] = {
      {"LEFT", Pose::Left}, {"DOWN", Pose::Down}, {"UP", Pose::Up}, {"RIGHT", Pose::Right}};
  for (const auto& [word, pose] : dirs) {
    std::string lower = word;
    // The cast matters because tolower() is undefined for negative char values.
    for (auto& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    a.push_back({std::string("sing") + word, tag + " sing " + lower, hold(look, pose, false)});
    // For the tag "bf" and LEFT this gives "singLEFTmiss" with the frames "bf miss left".
    a.push_back({std::string("sing") + word + "miss", tag + " miss " + lower, hold(look, pose, true), 24, false, 0, 0});
  }
  if (hey) a.push_back({"hey", tag + " hey", {figure(look, Pose::Hey, -4), figure(look, Pose::Hey, 0)}});
  return a;
}

}  // namespace

void makeCharacters(Output& out) {
  const Look player{260, 300, 0xF3C9A0, 0x3D6FD1, 0x42C6E0, 0x2E3A66, 0xE04A6B, 38, 150, false};
  const Look opponent{300, 480, 0xE8D4F0, 0x24193A, 0x7A4FC4, 0x2A1F45, 0xF2C94C, 44, 300, false};
  const Look third{360, 400, 0xF6CDB0, 0x8A2D3E, 0xE0445A, 0x6B1F30, 0xFFFFFF, 40, 150, true};

  character(out, "bf", player, singer("bf", player, true),
            "\t\"position\": [0, 350],\n\t\"camera_position\": [100, -100],\n\t\"healthicon\": \"bf\",\n"
            "\t\"flip_x\": true,\n\t\"healthbar_colors\": [66, 198, 224]\n");
  character(out, "dad", opponent, singer("dad", opponent, false),
            "\t\"position\": [0, 0],\n\t\"camera_position\": [150, 0],\n\t\"healthicon\": \"dad\",\n"
            "\t\"flip_x\": false,\n\t\"healthbar_colors\": [122, 79, 196]\n");

  auto gf = singer("gf", third, false);
  gf.erase(gf.begin());  // the third singer sways instead of an idle
  std::vector<Bitmap> left, right;
  // The two sways share the same bob and differ only in their lean of 6 pixels to either side.
  for (int i = 0; i < 6; ++i) {
    double bob = 6 * std::sin(i * 3.14159265 / 6);
    left.push_back(figure(third, Pose::Idle, bob, false, -6));
    right.push_back(figure(third, Pose::Idle, bob, false, 6));
  }
  gf.insert(gf.begin(), {{"danceLeft", "gf dance left", left}, {"danceRight", "gf dance right", right}});
  gf.push_back({"cheer", "gf cheer", {figure(third, Pose::Cheer, -6), figure(third, Pose::Cheer, 0)}});
  gf.push_back({"sad", "gf sad", {figure(third, Pose::Sad, 4), figure(third, Pose::Sad, 6)}});
  character(out, "gf", third, gf,
            "\t\"position\": [0, 0],\n\t\"camera_position\": [0, -100],\n\t\"healthicon\": \"gf\",\n"
            "\t\"flip_x\": false,\n\t\"healthbar_colors\": [224, 68, 90]\n");

  // The game-over figure: falls over 14 frames (the camera starts to follow
  // at frame 12), breathes while it waits, and gets up on confirm.
  std::vector<Bitmap> fall, wait, rise;
  // The fall leads into the wait: by the last frame the bob has reached 19.5 and the lean -10.4,
  // close to the 20 and -11 used next. The blue tint starts at frame 3 and the kneeling at frame
  // 6.
  for (int i = 0; i < 14; ++i)
    fall.push_back(figure(player, i < 6 ? Pose::Fall : Pose::Kneel, i * 1.5, i >= 3, -i * 0.8));
  // Eight steps of an eighth turn make one full sine, 20 plus or minus 3 pixels, so the loop
  // closes without a jump.
  for (int i = 0; i < 8; ++i) wait.push_back(figure(player, Pose::Kneel, 20 + 3 * std::sin(i * 3.14159265 / 4), true, -11));
  // The figure rises from a bob of 10 to -4 and fades from full opacity to 0.3, back in its normal
  // colours.
  for (int i = 0; i < 8; ++i) rise.push_back(figure(player, Pose::Rise, 10 - i * 2, false, -11, 1 - i * 0.1));
  character(out, "bf-dead", player,
            {{"firstDeath", "bf dies", fall}, {"deathLoop", "bf dead loop", wait, 24, true},
             {"deathConfirm", "bf dead confirm", rise}},
            "\t\"position\": [0, 350],\n\t\"camera_position\": [0, 0],\n\t\"healthicon\": \"bf\",\n"
            "\t\"flip_x\": true,\n\t\"healthbar_colors\": [66, 198, 224]\n");
}

}  // namespace contentgen
