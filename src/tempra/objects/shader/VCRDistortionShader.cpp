/*
 * Holds the GLSL for a worn video tape on a curved tube, and builds the shader from it. Each
 * fragment's coordinate is bent first, then sampled several times with small offsets so that the
 * colours fringe, and the result is toned, darkened towards the edges and mixed with noise.
 * `iTime` drives all the movement, so the picture stands still unless it is advanced.
 */
#include "tempra/objects/shader/VCRDistortionShader.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

// `scanlinesOn` and `iResolution` are declared for scripts that set them;
// the picture reads neither.
const std::string& VCRDistortionShader::fragmentSource() {
  // `onOff` yields 0 or 1, which makes the glitches come in bursts. The jolt is strongest at
  // height `m`, which crosses the picture every 4 seconds, and falls to a sixth at a distance of
  // 0.5. `tubeCurve` bends y with the x it has just bent, so the order counts; it keeps the centre
  // at 0.5 and sends the right edge's middle to 1.006, just outside. The range test comes last so
  // that this border is cleared of noise as well.
  static const std::string s = withHeader(R"(
uniform float iTime;
uniform bool vignetteOn;
uniform bool perspectiveOn;
uniform bool distortionOn;
uniform bool scanlinesOn;
uniform bool vignetteMoving;
uniform float glitchModifier;
uniform vec3 iResolution;

float onOff(float a, float b, float t)
{
  return step(t, sin(iTime + a * cos(iTime * b)));
}

vec2 tubeCurve(vec2 uv)
{
  vec2 q = (uv - 0.5) * 2.0 * 1.1;
  q.x *= 1.0 + (q.y * q.y) / 25.0;
  q.y *= 1.0 + (q.x * q.x) / 16.0;
  return (q / 2.0 + 0.5) * 0.92 + 0.04;
}

vec4 getVideo(vec2 p)
{
  if (distortionOn)
  {
    float m = mod(iTime / 4.0, 1.0);
    float window = 1.0 / (1.0 + 20.0 * (p.y - m) * (p.y - m));
    p.x += sin(p.y * 10.0 + iTime) / 50.0 * onOff(4.0, 4.0, 0.3) * (1.0 + cos(iTime * 80.0)) * window * 2.0
        * glitchModifier;
    float vShift = 0.4 * onOff(2.0, 3.0, 0.9)
        * (sin(iTime) * sin(iTime * 20.0) + 0.5 + 0.1 * sin(iTime * 200.0) * cos(iTime));
    p.y = mod(p.y + vShift * glitchModifier, 1.0);
  }
  return flixel_texture2D(bitmap, p);
}

float random(vec2 p)
{
  return fract(sin(dot(p, vec2(15.5151, 42.2561))) * 12341.14122 * sin(iTime * 0.03));
}

float valueNoise(vec2 p)
{
  vec2 i = floor(p);
  vec2 f = fract(p);
  float a = random(i);
  float b = random(i + vec2(1.0, 0.0));
  float c = random(i + vec2(0.0, 1.0));
  float d = random(i + vec2(1.0, 1.0));
  vec2 s = smoothstep(0.0, 1.0, f);
  return mix(a, b, s.x) + (c - a) * s.y * (1.0 - s.x) + (d - b) * s.x * s.y;
}

void main()
{
  vec2 c = perspectiveOn ? tubeCurve(openfl_TextureCoordv) : openfl_TextureCoordv;

  vec4 v = getVideo(c);
  v.r = getVideo(c + vec2(0.001, 0.001)).r + 0.05;
  v.g = getVideo(c + vec2(0.0, -0.002)).g + 0.05;
  v.b = getVideo(c + vec2(-0.002, 0.0)).b + 0.05;
  v.r += 0.08 * getVideo(0.75 * vec2(0.025, -0.027) + c + vec2(0.001, 0.001)).r;
  v.g += 0.05 * getVideo(0.75 * vec2(-0.022, -0.02) + c + vec2(0.0, -0.002)).g;
  v.b += 0.08 * getVideo(0.75 * vec2(-0.02, -0.018) + c + vec2(-0.002, 0.0)).b;

  v = clamp(v * 0.6 + 0.4 * v * v, 0.0, 1.0);

  float k = vignetteMoving ? 3.0 + 0.3 * sin(iTime + 5.0 * cos(iTime * 5.0)) : 1.0;
  float vig = (1.0 - k * (c.y - 0.5) * (c.y - 0.5)) * (1.0 - k * (c.x - 0.5) * (c.x - 0.5));
  if (vignetteOn) v *= vig;

  v = mix(v, vec4(valueNoise(c * 75.0)), 0.05);

  if (c.x < 0.0 || c.x > 1.0 || c.y < 0.0 || c.y > 1.0) v = vec4(0.0);
  gl_FragColor = v;
}
)");
  return s;
}

// Gives the switches and the glitch strength no values; VCRDistortionEffect writes those after
// making the shader.
void VCRDistortionShader::construct() { buildShader(*this, fragmentSource()); }

// Field, member and uniform share one spelling, and `buildShader` matches declarations to members
// by name, so a rename has to cover all three.
RUNTIME_REGISTER() {
  using S = VCRDistortionShader;
  runtime::ClassBuilder<S>("tempra.objects.shader.VCRDistortionShader",
                           "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<>()
      .field("iTime", &S::iTime)
      .field("vignetteOn", &S::vignetteOn)
      .field("perspectiveOn", &S::perspectiveOn)
      .field("distortionOn", &S::distortionOn)
      .field("scanlinesOn", &S::scanlinesOn)
      .field("vignetteMoving", &S::vignetteMoving)
      .field("glitchModifier", &S::glitchModifier)
      .field("iResolution", &S::iResolution);
}

}  // namespace tempra::objects::shader
