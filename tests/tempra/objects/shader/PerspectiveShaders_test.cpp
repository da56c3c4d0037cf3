// The perspective and tunnel shaders: what their wrappers write, and their
// pictures on the GPU against CPU forms of the plane, the pyramid and the
// lens.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "support/GlTestContext.h"
#include "support/Golden.h"
#include "tempra/objects/shader/EndlessEffect.h"
#include "tempra/objects/shader/FuckingTriangleEffect.h"
#include "tempra/objects/shader/ShaderCanvas.h"
#include "tempra/objects/shader/ThreeDEffect.h"

namespace tempra::objects::shader {
namespace {

using namespace shadertest;

TEST(PerspectiveShaderValues, WrappersWriteTheirArguments) {
  struct Case {
    const char* wrapper;
    std::vector<Dynamic> arguments;
    std::vector<std::pair<const char*, List>> written;
  };
  // An argument that is left out or null gives 0 for ThreeDEffect, while EndlessEffect without
  // arguments takes speed 1. Its time stays unwritten until setTime is called.
  const std::vector<Case> cases = {
      {"ThreeDEffect",
       {Dynamic(0.1), Dynamic(0.2), Dynamic(0.3), Dynamic(0.4)},
       {{"xrot", {0.1}}, {"yrot", {0.2}}, {"zrot", {0.3}}, {"dept", {0.4}}}},
      {"ThreeDEffect", {}, {{"xrot", {0}}, {"yrot", {0}}, {"zrot", {0}}, {"dept", {0}}}},
      {"ThreeDEffect", {Dynamic(), Dynamic(1.5)}, {{"xrot", {0}}, {"yrot", {1.5}}, {"dept", {0}}}},
      {"FuckingTriangleEffect", {Dynamic(-25), Dynamic(45)}, {{"rotX", {-25}}, {"rotY", {45}}}},
      {"FuckingTriangleEffect", {Dynamic(), Dynamic()}, {{"rotX", {0}}, {"rotY", {0}}}},
      {"EndlessEffect", {}, {{"speed", {1}}, {"time", {-999}}}},
      {"EndlessEffect", {Dynamic(2.5)}, {{"speed", {2.5}}, {"time", {-999}}}},
  };
  for (const Case& c : cases) {
    const Dynamic s = shaderOf(create(c.wrapper, c.arguments));
    for (const auto& [name, list] : c.written) EXPECT_EQ(values(s, name), list) << c.wrapper << " " << name;
  }
  // The shaders themselves write nothing.
  for (const auto& [shader, name] : std::vector<std::pair<const char*, const char*>>{
           {"ThreeDShader", "dept"}, {"FuckingTriangle", "rotX"}, {"EndlessShader", "speed"}})
    EXPECT_EQ(values(create(shader), name), List{-999}) << shader;
}

TEST(PerspectiveShaderValues, EndlessTimeIsAbsolute) {
  auto endless = make<EndlessEffect>();
  // The larger value goes first to show that the time is replaced: adding would give 3, keeping
  // the maximum 2.
  endless->setTime(2);
  endless->setTime(1);
  EXPECT_EQ(values(Dynamic(endless->shader), "time"), List{1});
}

struct Vec3 {
  double x, y, z;
};
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// The vector must not have length 0, which would be divided by. planeReference meets this: its ray
// has z = 1 before scaling, and right and up are perpendicular with lengths 1280 / 720 and 1.
Vec3 normalize(Vec3 a) { return a * (1 / std::sqrt(dot(a, a))); }

// The angles are in radians, unlike the degrees that pyramidReference takes.
struct Plane {
  double xrot, yrot, zrot, depth;
};

// Casts a ray through the pixel, cuts it with the turned plane and expresses the hit in the
// plane's own axes. With no rotation, depth 0.5, u = 0.25 and v = 0.5 the hit lies at x = -0.25 *
// a, and the axis right = (-a, 0, 0) turns that into 0.25 + 0.5 = 0.75: the picture is mirrored
// sideways.
Rgba planeReference(const BitmapData& bitmap, double u, double v, const Plane& p) {
  const double a = 1280.0 / 720;
  const Vec3 dir = normalize({(2 * u - 1) * a, 2 * v - 1, 1});
  const Vec3 centre{0, 0, p.depth};
  const double sx = std::sin(p.xrot), cx = std::cos(p.xrot), sy = std::sin(p.yrot), cy = std::cos(p.yrot);
  const double sz = std::sin(p.zrot), cz = std::cos(p.zrot);
  const Vec3 right = Vec3{cy * cz, cy * sz, -sy} * -a;
  const Vec3 up{sx * sy * cz - cx * sz, sx * sy * sz + cx * cz, sx * cy};
  const Vec3 n = normalize(cross(right, up));
  double dn = dot(n, dir);
  // A ray almost parallel to the plane would divide by nearly 0. The size is held at 0.001 or more
  // and the sign is kept; 0 counts as positive.
  dn = (dn < 0 ? -1 : 1) * std::max(std::abs(dn), 0.001);
  const Vec3 pos = dir * (dot(n, centre) / dn) - centre;
  const double qx = dot(pos, right) / dot(right, right) + 0.5, qy = dot(pos, up) / dot(up, up) + 0.5;
  // Written as a negated inside test, so a coordinate that is not a number also counts as outside.
  // The borders 0 and 1 themselves are outside.
  if (!(std::abs(qx - 0.5) < 0.5 && std::abs(qy - 0.5) < 0.5)) return {0, 0, 0, 0};
  Rgba t = texel(bitmap, qx, qy);
  // A texel without blue vanishes and any other becomes opaque, whatever alpha it had. That is why
  // partlyBlue clears the blue in some columns.
  t.a = t.b == 0 ? 0 : 1;
  return t;
}

// A pattern in which every fourth column has no blue.
Ref<BitmapData> partlyBlue(int w, int h) {
  auto bitmap = pattern(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; x += 4) bitmap->setPixel32(x, y, bitmap->getPixel32(x, y) & 0xFFFFFF00u);
  return bitmap;
}

TEST(PerspectiveShaderPixels, ThreeDFollowsThePlane) {
  ZINDLE_REQUIRE_GL(device);
  // Drawn at twice its size, so that the exact cases read texel centres.
  const int w = 64, h = 40, sw = 2 * w, sh = 2 * h;
  auto bitmap = partlyBlue(w, h);
  struct Case {
    const char* what;
    Plane plane;
    double minimum;
  };
  for (const Case& c :
       {Case{"all 0: the centre texel everywhere", {0, 0, 0, 0}, 1},
        Case{"depth 0.5: the frame, mirrored", {0, 0, 0, 0.5}, 1},
        Case{"depth 1: the middle half", {0, 0, 0, 1}, 1}, Case{"turned", {0.3, -0.4, 0.2, 0.8}, 0.98}}) {
    auto effect = make<ThreeDEffect>(c.plane.xrot, c.plane.yrot, c.plane.zrot, c.plane.depth);
    const Image picture = drawn(*device, bitmap, effect->shader.get(), 2);
    EXPECT_GE(agreement(picture,
                        [&](int x, int y) {
                          return planeReference(*bitmap, (x + 0.5) / sw, (y + 0.5) / sh, c.plane);
                        }),
              c.minimum)
        << c.what;
  }
  auto mirrored = drawn(*device, bitmap, make<ThreeDEffect>(0.0, 0.0, 0.0, 0.5)->shader.get());
  auto half = drawn(*device, bitmap, make<ThreeDEffect>(0.0, 0.0, 0.0, 1.0)->shader.get());
  EXPECT_TRUE(near(mirrored.pixels[size_t(w - 1)], {0, 0, 0, 0})) << "no blue in column 0";
  EXPECT_TRUE(near(mirrored.pixels[size_t(w - 2)], [&] {
    Rgba t = premultiplied(bitmap->getPixel32(1, 0));
    t.a = 1;
    return t;
  }()));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // At depth 1 the sideways coordinate is 1.5 - 2u, inside for u between 0.25 and 0.75, here
      // columns 16 to 47. Pixels inside are left out of this check because texels without blue are
      // transparent there as well.
      const bool inside = x >= w / 4 && x < 3 * w / 4 && y >= h / 4 && y < 3 * h / 4;
      if (!inside) {
        ASSERT_EQ(half.pixels[size_t(y * w + x)] >> 24, 0u) << x << ", " << y;
      }
    }
}

// Column-vector 4 x 4 matrices, as the shader builds them.
using Mat4 = std::array<double, 16>;  // column-major
// The entry in row r and column c sits at c * 4 + r. The product applies b first and then a.
Mat4 multiply(const Mat4& a, const Mat4& b) {
  Mat4 m{};
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      for (int k = 0; k < 4; ++k) m[size_t(c * 4 + r)] += a[size_t(k * 4 + r)] * b[size_t(c * 4 + k)];
  return m;
}
std::array<double, 4> apply(const Mat4& m, Vec3 p) {
  std::array<double, 4> out{};
  const double v[4] = {p.x, p.y, p.z, 1};
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k) out[size_t(r)] += m[size_t(k * 4 + r)] * v[k];
  return out;
}

Rgba pyramidReference(const BitmapData& bitmap, double fx, double fy, double rotX, double rotY) {
  const double w = bitmap.width(), h = bitmap.height();
  const double nx = 2 * fx / w - 1, ny = 2 * fy / h - 1;
  // A view 70 degrees high, with the distances 0.1 and 10 mapped to depths -1 and 1.
  const double f = 1 / std::tan(70 * M_PI / 180 / 2), zn = 0.1, zf = 10;
  const Mat4 projection{
      f / (w / h), 0, 0, 0, 0, f, 0, 0, 0, 0, (zf + zn) / (zn - zf), -1, 0, 0, 2 * zf * zn / (zn - zf), 0};
  const Mat4 translate{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -0.3, -2, 1};
  const double ax = rotX * M_PI / 180, ay = rotY * M_PI / 180;
  const Mat4 rx{1, 0, 0, 0, 0, std::cos(ax), std::sin(ax), 0, 0, -std::sin(ax), std::cos(ax), 0, 0, 0, 0, 1};
  const Mat4 ry{std::cos(ay), 0, -std::sin(ay), 0, 0, 1, 0, 0, std::sin(ay), 0, std::cos(ay), 0, 0, 0, 0, 1};
  // Read from the right: the pyramid turns about y, then about x, and is then moved 2 away and
  // projected. Moving it before turning would swing it around the eye.
  const Mat4 m = multiply(multiply(multiply(projection, translate), rx), ry);
  struct Corner {
    Vec3 p;
    double u, v;
  };
  // Two triangles for the base and four for the sides, which meet at the apex (0, 1, 0). No corner
  // is farther than 1 from the origin, so after the move by 2 the divisor k[3] stays between 1 and
  // 3, and no corner needs clipping against the near plane.
  const Corner mesh[6][3] = {
      {{{-0.5, 0, -0.5}, 0, 1}, {{0.5, 0, -0.5}, 1, 1}, {{-0.5, 0, 0.5}, 0, 0}},
      {{{-0.5, 0, 0.5}, 0, 0}, {{0.5, 0, -0.5}, 1, 1}, {{0.5, 0, 0.5}, 1, 0}},
      {{{-0.5, 0, -0.5}, 0, 1}, {{0.5, 0, -0.5}, 1, 1}, {{0, 1, 0}, 0.5, 0}},
      {{{-0.5, 0, 0.5}, 0, 1}, {{0.5, 0, 0.5}, 1, 1}, {{0, 1, 0}, 0.5, 0}},
      {{{-0.5, 0, -0.5}, 0, 1}, {{-0.5, 0, 0.5}, 1, 1}, {{0, 1, 0}, 0.5, 0}},
      {{{0.5, 0, -0.5}, 0, 1}, {{0.5, 0, 0.5}, 1, 1}, {{0, 1, 0}, 0.5, 0}},
  };
  Rgba colour{0.4, 0.6, 0.9, 1};
  double depth = 1;
  for (const auto& tri : mesh) {
    double kx[3], ky[3], kz[3], tu[3], tv[3], o[3];
    for (int j = 0; j < 3; ++j) {
      const auto k = apply(m, tri[j].p);
      // Texture coordinates and 1 are divided by the fourth component because these quotients are
      // linear on the screen, while the plain coordinates are not.
      tu[j] = tri[j].u / k[3], tv[j] = tri[j].v / k[3], o[j] = 1 / k[3];
      kx[j] = k[0] / k[3], ky[j] = k[1] / k[3], kz[j] = k[2] / k[3];
    }
    const double v0x = kx[1] - kx[0], v0y = ky[1] - ky[0], v1x = kx[2] - kx[0], v1y = ky[2] - ky[0];
    const double v2x = nx - kx[0], v2y = ny - ky[0];
    const double d00 = v0x * v0x + v0y * v0y, d01 = v0x * v1x + v0y * v1y, d11 = v1x * v1x + v1y * v1y;
    const double d20 = v2x * v0x + v2y * v0y, d21 = v2x * v1x + v2y * v1y;
    const double denom = d00 * d11 - d01 * d01;
    // A triangle seen exactly edge-on has no area on the screen, and its weights would divide by
    // 0.
    if (denom == 0) continue;
    const double b1 = (d11 * d20 - d01 * d21) / denom, b2 = (d00 * d21 - d01 * d20) / denom, b0 = 1 - b1 - b2;
    // The edges are included, so a pixel on a shared edge passes for both triangles and the depth
    // test decides.
    if (b0 < 0 || b0 > 1 || b1 < 0 || b1 > 1 || b2 < 0 || b2 > 1) continue;
    const double z = b0 * kz[0] + b1 * kz[1] + b2 * kz[2];
    // Smaller is nearer. At equal depth the later triangle is drawn over the earlier one.
    if (z > depth || z < -1 || z > 1) continue;
    // The depth is stored even when the texel is transparent, so a clear part of a near side still
    // hides farther sides that come later in the mesh.
    depth = z;
    const double ow = b0 * o[0] + b1 * o[1] + b2 * o[2];
    // Dividing by ow undoes the division above. Halfway between corners with k[3] 1 and 3 and u 0
    // and 1, the sum is 1/6, ow is 2/3 and u becomes 0.25, not 0.5.
    const Rgba s = texel(bitmap, (b0 * tu[0] + b1 * tu[1] + b2 * tu[2]) / ow,
                         (b0 * tv[0] + b1 * tv[1] + b2 * tv[2]) / ow);
    colour = {colour.r + (s.r - colour.r) * s.a, colour.g + (s.g - colour.g) * s.a,
              colour.b + (s.b - colour.b) * s.a, 1};
  }
  return colour;
}

TEST(PerspectiveShaderPixels, FuckingTriangleRastersThePyramidOverTheSky) {
  ZINDLE_REQUIRE_GL(device);
  const int w = 80, h = 60;
  auto bitmap = make<BitmapData>(w, h, true, 0);
  // Opaque squares alternate with squares of half-transparent and clear stripes, so that the
  // blending and the depth behind clear texels both count in the comparison.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      bitmap->setPixel32(x, y, (x / 10 + y / 10) % 2 ? 0xFFE04020u : (x % 7 < 3 ? 0x8020C040u : 0x00000000u));
  struct Case {
    double rotX, rotY;
  };
  for (const Case& c : {Case{-25, 45}, Case{10, 30}, Case{60, -20}}) {
    auto effect = make<FuckingTriangleEffect>(c.rotX, c.rotY);
    const Image picture = drawn(*device, bitmap, effect->shader.get());
    // Sky seen through clear texels is counted too. The limits make sure that the pyramid shows
    // and does not fill the view: more than 1200 but fewer than all 4800 pixels are sky.
    int sky = 0;
    for (uint32_t p : picture.pixels) sky += near(p, {0.4, 0.6, 0.9, 1}, 1) ? 1 : 0;
    EXPECT_GT(sky, w * h / 4) << c.rotX << ", " << c.rotY;
    EXPECT_LT(sky, w * h) << c.rotX << ", " << c.rotY;
    EXPECT_GT(
        agreement(picture,
                  [&](int x, int y) { return pyramidReference(*bitmap, x + 0.5, y + 0.5, c.rotX, c.rotY); }),
        0.97)
        << c.rotX << ", " << c.rotY;
    for (uint32_t p : picture.pixels) ASSERT_EQ(p >> 24, 255u);
  }
}

// k shrinks the distance from the centre, the more so towards the edges, which gives the bulge.
// The scroll is added after that and wrapped by fract, so it moves the bulged picture and can run
// in either direction.
Rgba endlessReference(const BitmapData& bitmap, double u, double v, double time, double speed) {
  const double sx = u - 0.5, sy = v - 0.5, k = 1 - 0.85 * (sx * sx + sy * sy);
  return texel(bitmap, fract(0.5 + sx * k + time * speed / 5), fract(0.5 + sy * k - time * speed / 12));
}

TEST(PerspectiveShaderPixels, EndlessBulgesAndScrolls) {
  ZINDLE_REQUIRE_GL(device);
  const int n = 64;
  auto bitmap = pattern(n, n);
  struct Case {
    double speed;
    std::vector<double> times;
    double expectedTime;
  };
  // The first case makes no call to setTime and expects time 0: the unwritten uniform must draw as
  // that. The third ends at 1 because the time is absolute.
  for (const Case& c : {Case{1, {}, 0}, Case{1, {0.7}, 0.7}, Case{2.5, {2, 1}, 1}, Case{-1, {3.3}, 3.3}}) {
    auto endless = make<EndlessEffect>(c.speed);
    for (double t : c.times) endless->setTime(t);
    const Image picture = drawn(*device, bitmap, endless->shader.get());
    EXPECT_GT(agreement(picture,
                        [&](int x, int y) {
                          return endlessReference(*bitmap, (x + 0.5) / n, (y + 0.5) / n, c.expectedTime,
                                                  c.speed);
                        }),
              0.98)
        << "speed " << c.speed << ", time " << c.expectedTime;
  }
}

TEST(PerspectiveShaderPixels, EndlessCentreCornerAndAFullTurn) {
  ZINDLE_REQUIRE_GL(device);
  const int n = 64;
  auto bitmap = pattern(n, n);
  auto endless = make<EndlessEffect>();
  struct Case {
    std::array<double, 2> uv;
    std::array<double, 2> shows;
  };
  // At the corner sx = sy = -0.5, so k = 1 - 0.85 * 0.5 = 0.575 and the read lands at 0.5 - 0.5 *
  // 0.575 = 0.2125.
  for (const Case& c : {Case{{0.5, 0.5}, {0.5, 0.5}}, Case{{0, 0}, {0.2125, 0.2125}}}) {
    Canvas canvas(*device, 4, 4);
    // Equal start and end give all 16 pixels the same coordinate; pixel 5 is (1, 1), away from the
    // border.
    canvas.drawTriangles(bitmap, endless->shader.get(), c.uv, c.uv);
    EXPECT_TRUE(near(canvas.finish().pixels[5], texel(*bitmap, c.shows[0], c.shows[1])))
        << c.uv[0] << ", " << c.uv[1];
  }
  // Five units at speed 1 are one sideways turn: a picture that only
  // changes along x looks as it did at time 0.
  auto columns = make<BitmapData>(n, n, true, 0);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) columns->setPixel32(x, y, 0xFF000000u | uint32_t(x * 3) << 8);
  const Image start = drawn(*device, columns, endless->shader.get());
  // Sideways this adds 5 / 5 = 1, which fract removes. Vertically it adds -5 / 12, which stays
  // unseen because all rows are equal.
  endless->setTime(5);
  const Image turned = drawn(*device, columns, endless->shader.get());
  EXPECT_EQ(turned.pixels, start.pixels);
}

TEST(PerspectiveShaderPixels, PerspectiveFamilyMatchesItsGolden) {
  ZINDLE_REQUIRE_GL(device);
  auto bitmap = partlyBlue(32, 32);
  auto plane = make<ThreeDEffect>(0.4, 0.6, -0.3, 0.9);
  auto pyramid = make<FuckingTriangleEffect>(-25.0, 45.0);
  auto endless = make<EndlessEffect>(1.5);
  endless->setTime(0.8);
  Canvas canvas(*device, 96, 32);
  canvas.draw(bitmap, plane->shader.get(), 1, 0, 0);
  // The tile at 32 is left free for the pyramid's pixels, which are copied in below.
  canvas.draw(bitmap, endless->shader.get(), 1, 64, 0);
  const Image left = canvas.finish();
  // The pyramid takes its view from the window position, so it gets a
  // canvas of its own.
  const Image right = drawn(*device, bitmap, pyramid->shader.get());
  Image both = left;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) both.pixels[size_t(y * 96 + 32 + x)] = right.pixels[size_t(y * 32 + x)];
  EXPECT_TRUE(testsupport::matchesGolden(both, "shader_family_perspective"));
}

}  // namespace
}  // namespace tempra::objects::shader
