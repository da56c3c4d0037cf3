/*
 * Holds the GLSL that casts a ray per fragment onto a rotated plane and reads the picture where it
 * lands, then builds the shader from it. The 16:9 shape is fixed in the source, whatever the size
 * of the texture.
 */
#include "tempra/objects/shader/ThreeDShader.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

// A ray parallel to the plane is kept off it by the smallest slope, taken
// as positive.
const std::string& ThreeDShader::fragmentSource() {
  // Dividing by the squared length of `right` and `up` turns the hit point into fractions of the
  // picture, and 0.5 moves the origin from its centre to its corner. Without rotation and with
  // `dept` 0.5, `q` is (1 - u, v): the picture fills the frame, mirrored left to right. A `dept`
  // of 1 halves its size.
  static const std::string s = withHeader(R"(
uniform float xrot = 0.0;
uniform float yrot = 0.0;
uniform float zrot = 0.0;
uniform float dept = 0.0;

const float ASPECT = 1280.0 / 720.0;

void main()
{
  vec2 p = openfl_TextureCoordv * 2.0 - 1.0;
  p.x *= ASPECT;
  vec3 dir = normalize(vec3(p, 1.0));

  vec3 centre = vec3(0.0, 0.0, dept);
  float sx = sin(xrot), cx = cos(xrot);
  float sy = sin(yrot), cy = cos(yrot);
  float sz = sin(zrot), cz = cos(zrot);
  vec3 right = -ASPECT * vec3(cy * cz, cy * sz, -sy);
  vec3 up = vec3(sx * sy * cz - cx * sz, sx * sy * sz + cx * cz, sx * cy);
  vec3 n = normalize(cross(right, up));

  float dn = dot(n, dir);
  dn = (dn < 0.0 ? -1.0 : 1.0) * max(abs(dn), 0.001);
  float t = dot(n, centre) / dn;
  vec3 pos = dir * t - centre;
  vec2 q = vec2(dot(pos, right) / dot(right, right), dot(pos, up) / dot(up, up)) + 0.5;

  if (abs(q.x - 0.5) < 0.5 && abs(q.y - 0.5) < 0.5)
  {
    vec3 tex = flixel_texture2D(bitmap, q).rgb;
    gl_FragColor = vec4(tex, tex.b == 0.0 ? 0.0 : 1.0);
  }
  else
    gl_FragColor = vec4(0.0);
}
)");
  return s;
}

void ThreeDShader::construct() { buildShader(*this, fragmentSource()); }

RUNTIME_REGISTER() {
  using S = ThreeDShader;
  runtime::ClassBuilder<S>("tempra.objects.shader.ThreeDShader", "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<>()
      .field("xrot", &S::xrot)
      .field("yrot", &S::yrot)
      .field("zrot", &S::zrot)
      .field("dept", &S::dept);
}

}  // namespace tempra::objects::shader
