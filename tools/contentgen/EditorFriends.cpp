// The two pairs of small dancers beside the chart editor's grid, each an
// atlas of an idle bob and four poses, and the two boards they stand on.
// A friend's frame is 120 x 150; the editor shows it 100 px wide, so a
// board 360 px wide spans both friends of a pair.

#include <string>
#include <vector>

#include "Output.h"

namespace contentgen {
namespace {

constexpr int kWidth = 120, kHeight = 150;
const std::string kFriends = kImages + "editors/friends/";

enum class Pose { Idle, Left, Down, Up, Right };

struct Friend {
  const char* name;
  uint32_t body, trim, eye;
  // 0 a round body, 1 a tall one, 2 a blob with a hat, 3 a tumbling root.
  int shape;
};

// Where the pose throws the hands, relative to the shoulders.
void hands(Pose pose, double& ax, double& ay, double& bx, double& by) {
  switch (pose) {
    case Pose::Left:
      ax = -26, ay = -8, bx = 10, by = 26;
      break;
    case Pose::Right:
      ax = -10, ay = 26, bx = 26, by = -8;
      break;
    case Pose::Up:
      ax = -16, ay = -34, bx = 16, by = -34;
      break;
    case Pose::Down:
      ax = -22, ay = 30, bx = 22, by = 30;
      break;
    default:
      ax = -18, ay = 26, bx = 18, by = 26;
      break;
  }
}

Bitmap frame(const Friend& f, Pose pose, double bob) {
  auto b = blank(kWidth, kHeight);
  const double cx = kWidth / 2.0 + (pose == Pose::Left ? -3 : pose == Pose::Right ? 3 : 0);
  const double floor = kHeight - 4;
  const double squash = pose == Pose::Down ? 10 : pose == Pose::Up ? -8 : 0;
  const double top = (f.shape == 1 ? 40 : 58) + bob + squash;
  // Feet.
  Pen()
      .line(2, 0x141220)
      .fill(f.trim)
      .ellipse(cx - 30, floor - 12, 24, 12)
      .ellipse(cx + 6, floor - 12, 24, 12)
      .into(b);
  if (f.shape == 3) {
    // Roots instead of legs, curling out under the ball.
    Pen()
        .line(4, f.trim)
        .poly({{cx - 8, floor - 30}, {cx - 26, floor - 6}})
        .poly({{cx + 8, floor - 30}, {cx + 26, floor - 6}})
        .into(b);
  }
  double ax = 0, ay = 0, bx = 0, by = 0;
  hands(pose, ax, ay, bx, by);
  const double shoulder = top + 22;
  Pen()
      .line(7, f.trim)
      .poly({{cx - 22, shoulder}, {cx - 22 + ax, shoulder + ay}})
      .poly({{cx + 22, shoulder}, {cx + 22 + bx, shoulder + by}})
      .into(b);
  Pen()
      .line(2, 0x141220)
      .fill(f.body)
      .circle(cx - 22 + ax, shoulder + ay, 6)
      .circle(cx + 22 + bx, shoulder + by, 6)
      .into(b);
  const double bodyHeight = floor - 10 - top;
  Pen body;
  body.line(3, 0x141220).fill(f.body);
  switch (f.shape) {
    case 1:
      body.roundRect(cx - 24, top, 48, bodyHeight, 20);
      break;
    case 2:
      body.roundRect(cx - 32, top + 10, 64, bodyHeight - 10, 30);
      break;
    default:
      body.ellipse(cx - 32, top, 64, bodyHeight);
      break;
  }
  body.into(b);
  if (f.shape == 3) {
    // The tangle of the tumbling root over its ball.
    Pen tangle;
    tangle.line(2, f.trim, 0.9);
    for (int i = 0; i < 5; ++i)
      tangle.poly({{cx - 28 + i * 12.0, top + 8}, {cx - 20 + i * 10.0, top + bodyHeight - 8}});
    tangle.into(b);
  }
  if (f.shape == 2) {
    // A hat with a band.
    Pen()
        .line(2, 0x141220)
        .fill(f.trim)
        .rect(cx - 34, top + 6, 68, 8)
        .roundRect(cx - 20, top - 18, 40, 26, 6)
        .into(b);
    Pen().noLine().fill(f.eye).rect(cx - 20, top, 40, 5).into(b);
  }
  // Eyes look where the pose points.
  const double ex = pose == Pose::Left ? -4 : pose == Pose::Right ? 4 : 0;
  const double ey = pose == Pose::Up ? -4 : pose == Pose::Down ? 4 : 0;
  const double eyes = top + (f.shape == 2 ? 34 : 24);
  Pen().line(2, 0x141220).fill(0xFFFFFF).circle(cx - 11, eyes, 8).circle(cx + 11, eyes, 8).into(b);
  Pen().noLine().fill(f.eye).circle(cx - 11 + ex, eyes + ey, 4).circle(cx + 11 + ex, eyes + ey, 4).into(b);
  // A mouth, open while singing.
  if (pose == Pose::Idle)
    Pen().line(2, 0x141220).poly({{cx - 8, eyes + 16}, {cx + 8, eyes + 16}}).into(b);
  else
    Pen().line(2, 0x141220).fill(0x5A1020).ellipse(cx - 7, eyes + 11, 14, 12).into(b);
  return b;
}

void friendAtlas(Output& out, const Friend& f) {
  Atlas atlas;
  atlas.add("i", {frame(f, Pose::Idle, 0), frame(f, Pose::Idle, 2), frame(f, Pose::Idle, 4),
                  frame(f, Pose::Idle, 2)});
  const std::pair<const char*, Pose> poses[] = {
      {"l", Pose::Left}, {"d", Pose::Down}, {"u", Pose::Up}, {"r", Pose::Right}};
  for (const auto& [prefix, pose] : poses) atlas.add(prefix, {frame(f, pose, -2), frame(f, pose, 0)});
  out.atlas(kFriends + f.name, atlas);
}

// A board 360 x 60: planks on a darker edge.
Bitmap board(uint32_t top, uint32_t edge, bool curtain) {
  auto b = blank(360, 60);
  Pen().line(3, 0x141220).fill(edge).roundRect(2, 14, 356, 44, 8).into(b);
  Pen().line(3, 0x141220).fill(top).roundRect(2, 2, 356, 22, 8).into(b);
  for (int x = 40; x < 360; x += 40) fill(b, x, 5, 2, 16, 0x40000000);
  if (curtain)
    for (int x = 14; x < 350; x += 28) Pen().noLine().fill(0xF2C94C).circle(x, 40, 4).into(b);
  return b;
}

}  // namespace

void makeEditorFriends(Output& out) {
  const Friend friends[] = {
      {"tumbleroot", 0xB5834A, 0x6B4424, 0x1E2A10, 3},
      {"opp", 0x9A6ADB, 0x4E2C86, 0x2A1240, 1},
      {"bf", 0x5AC8E8, 0x1F5F8C, 0x102030, 0},
      {"fella", 0x7CCB5A, 0x2F6B2A, 0xE24A4A, 2},
  };
  for (const Friend& f : friends) friendAtlas(out, f);
  // The tumbling root's ball rolls a little off centre on its side poses.
  out.text(kFriends + "tumbleroot.txt", "-3, 0\n0, 2\n0, -2\n3, 0\n0, 0\n");
  out.picture(kFriends + "stage.png", board(0xC48A52, 0x7A2E3A, true));
  out.picture(kFriends + "platform.png", board(0x8C93A8, 0x4A4F63, false));
}

}  // namespace contentgen
