/*
 * Renders a textured pyramid inside a single fragment shader, with no vertex data of its own. A
 * fragment becomes a point in normalised device coordinates, is tested against six projected
 * triangles and keeps the nearest hit by a local depth value. The C++ side supplies the source and
 * exposes the two angles, which are the shader's own changeable inputs.
 */
#include "tempra/objects/shader/FuckingTriangle.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

// Column-vector matrices, angles in degrees like the field of view. A
// triangle seen edge-on has no area and covers nothing.
const std::string& FuckingTriangle::fragmentSource() {
  // The matrices apply from right to left: turn about Y, turn about X, move by the camera,
  // project. The base centre lands at view (0, -0.3, -2), so w = 2 and its height is about -0.3 *
  // 1.428 / 2 = -0.214. No corner is more than 1 from the origin, so w stays between 1 and 3 at
  // any rotation and the divisions by it hold; a closer camera would end that. Texture coordinates
  // are interpolated divided by w and then divided by the interpolated 1 / w, which keeps the
  // perspective right.
  static const std::string s = withHeader(R"(
uniform float rotX = -25.0;
uniform float rotY = 45.0;

const float FOV = 70.0;
const float Z_NEAR = 0.1;
const float Z_FAR = 10.0;
const vec3 CAMERA = vec3(0.0, 0.3, 2.0);
const vec3 BACKGROUND = vec3(0.4, 0.6, 0.9);

const vec3 CORNERS[18] = vec3[18](
  vec3(-0.5, 0.0, -0.5), vec3(0.5, 0.0, -0.5), vec3(-0.5, 0.0, 0.5),
  vec3(-0.5, 0.0, 0.5), vec3(0.5, 0.0, -0.5), vec3(0.5, 0.0, 0.5),
  vec3(-0.5, 0.0, -0.5), vec3(0.5, 0.0, -0.5), vec3(0.0, 1.0, 0.0),
  vec3(-0.5, 0.0, 0.5), vec3(0.5, 0.0, 0.5), vec3(0.0, 1.0, 0.0),
  vec3(-0.5, 0.0, -0.5), vec3(-0.5, 0.0, 0.5), vec3(0.0, 1.0, 0.0),
  vec3(0.5, 0.0, -0.5), vec3(0.5, 0.0, 0.5), vec3(0.0, 1.0, 0.0));

const vec2 TEXCOORDS[18] = vec2[18](
  vec2(0.0, 1.0), vec2(1.0, 1.0), vec2(0.0, 0.0),
  vec2(0.0, 0.0), vec2(1.0, 1.0), vec2(1.0, 0.0),
  vec2(0.0, 1.0), vec2(1.0, 1.0), vec2(0.5, 0.0),
  vec2(0.0, 1.0), vec2(1.0, 1.0), vec2(0.5, 0.0),
  vec2(0.0, 1.0), vec2(1.0, 1.0), vec2(0.5, 0.0),
  vec2(0.0, 1.0), vec2(1.0, 1.0), vec2(0.5, 0.0));

mat4 perspective(float fovy, float aspect, float zNear, float zFar)
{
  float f = 1.0 / tan(radians(fovy) / 2.0);
  return mat4(f / aspect, 0.0, 0.0, 0.0,
              0.0, f, 0.0, 0.0,
              0.0, 0.0, (zFar + zNear) / (zNear - zFar), -1.0,
              0.0, 0.0, 2.0 * zFar * zNear / (zNear - zFar), 0.0);
}

mat4 translate(vec3 v)
{
  return mat4(1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, v.x, v.y, v.z, 1.0);
}

mat4 rotateX(float a)
{
  float s = sin(a), c = cos(a);
  return mat4(1.0, 0.0, 0.0, 0.0, 0.0, c, s, 0.0, 0.0, -s, c, 0.0, 0.0, 0.0, 0.0, 1.0);
}

mat4 rotateY(float a)
{
  float s = sin(a), c = cos(a);
  return mat4(c, 0.0, -s, 0.0, 0.0, 1.0, 0.0, 0.0, s, 0.0, c, 0.0, 0.0, 0.0, 0.0, 1.0);
}

// The weights of p in the triangle (a, b, c); false outside it.
bool barycentric(vec2 p, vec2 a, vec2 b, vec2 c, out vec3 w)
{
  vec2 v0 = b - a;
  vec2 v1 = c - a;
  vec2 v2 = p - a;
  float d00 = dot(v0, v0);
  float d01 = dot(v0, v1);
  float d11 = dot(v1, v1);
  float d20 = dot(v2, v0);
  float d21 = dot(v2, v1);
  float denom = d00 * d11 - d01 * d01;
  w = vec3(0.0);
  if (denom == 0.0) return false;
  float wb = (d11 * d20 - d01 * d21) / denom;
  float wc = (d00 * d21 - d01 * d20) / denom;
  w = vec3(1.0 - wb - wc, wb, wc);
  return all(greaterThanEqual(w, vec3(0.0))) && all(lessThanEqual(w, vec3(1.0)));
}

void main()
{
  vec2 size = openfl_TextureSize;
  vec2 ndc = 2.0 * gl_FragCoord.xy / size - 1.0;
  mat4 m = perspective(FOV, size.x / size.y, Z_NEAR, Z_FAR) * translate(-CAMERA) * rotateX(radians(rotX))
         * rotateY(radians(rotY));

  vec3 colour = BACKGROUND;
  float depth = 1.0;
  for (int k = 0; k < 6; k++)
  {
    vec4 k1 = m * vec4(CORNERS[3 * k], 1.0);
    vec4 k2 = m * vec4(CORNERS[3 * k + 1], 1.0);
    vec4 k3 = m * vec4(CORNERS[3 * k + 2], 1.0);
    vec2 t1 = TEXCOORDS[3 * k] / k1.w;
    vec2 t2 = TEXCOORDS[3 * k + 1] / k2.w;
    vec2 t3 = TEXCOORDS[3 * k + 2] / k3.w;
    vec3 o = vec3(1.0 / k1.w, 1.0 / k2.w, 1.0 / k3.w);
    k1 /= k1.w;
    k2 /= k2.w;
    k3 /= k3.w;

    vec3 b;
    if (!barycentric(ndc, k1.xy, k2.xy, k3.xy, b)) continue;
    float z = dot(b, vec3(k1.z, k2.z, k3.z));
    if (z > depth || z < -1.0 || z > 1.0) continue;
    depth = z;
    vec2 c = (b.x * t1 + b.y * t2 + b.z * t3) / dot(b, o);
    vec4 texel = flixel_texture2D(bitmap, c);
    colour = mix(colour, texel.rgb, texel.a);
  }
  gl_FragColor = vec4(colour, 1.0);
}
)");
  // Depth is updated before alpha is considered, so a transparent texel still hides farther faces
  // tested after it, while faces already blended show through. The order of the triangles in the
  // tables therefore matters for pictures with alpha. `CORNERS` and `TEXCOORDS` are read with the
  // same index and have to be changed together.
  return s;
}

// No angles are written here; FuckingTriangleEffect does that right after making its shader.
void FuckingTriangle::construct() { buildShader(*this, fragmentSource()); }

RUNTIME_REGISTER() {
  using S = FuckingTriangle;
  runtime::ClassBuilder<S>("tempra.objects.shader.FuckingTriangle", "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<>()
      .field("rotX", &S::rotX)
      .field("rotY", &S::rotY);
}

}  // namespace tempra::objects::shader
