/*
 * Simulates composite video in a fragment shader and controls how its program text is put
 * together. `construct` sets the prefix and the starting uniforms; when a program is created, both
 * sources pass through `programText` on their way to the base class. `_updateGL` then toggles
 * `uFrame` ahead of the base update, which moves the carrier by half a turn. The interlace
 * accessors work directly on the uniform, so there is no second copy to keep in step.
 */
#include "tempra/objects/shader/FuckVelk.h"

#include <cstdint>

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

using runtime::Dynamic;

// Filtering can leave a channel slightly below zero, where the gamma's
// power has no value; such a channel is black.
const std::string& FuckVelk::fragmentSource() {
  // The carrier repeats every 7.5 texels. A phase step of pi negates it; chroma is multiplied by
  // it twice and keeps its sign, while the luma leaking into chroma, and the chroma leaking into
  // luma, change sign between rows and frames. The factor 2 makes up for the squared carrier
  // averaging one half. The 32 mirrored pairs and the single centre tap cover offsets -32.5 to
  // 31.5 texels, symmetric about -0.5, so the last table entry is used once and the others twice.
  // `TAPS` must stay one less than the table length.
  static const std::string s = withHeader(R"(
uniform int uFrame;
uniform float uInterlace;

const float PI = 3.14159265;
const float CHROMA_MOD_FREQ = 4.0 * PI / 15.0;
const float BRIGHTNESS = 1.0;
const float SATURATION = 1.0;
const float ARTIFACTING = 1.0;
const float FRINGING = 1.0;
const float CRT_GAMMA = 1.25;
const float MONITOR_GAMMA = 1.0;
const int TAPS = 32;

const float luma[33] = float[33](
  -0.000174844, -0.000205844, -0.000149453, -0.000051693, 0.000000000, -0.000066171,
  -0.000245058, -0.000432928, -0.000472644, -0.000252236, 0.000198929, 0.000687058,
  0.000944112, 0.000803467, 0.000363199, 0.000013422, 0.000253402, 0.001339461,
  0.002932972, 0.003983485, 0.003026683, -0.001102056, -0.008373026, -0.016897700,
  -0.022914480, -0.021642347, -0.008863273, 0.017271957, 0.054921920, 0.098342579,
  0.139044281, 0.168055832, 0.178571429);

const float chroma[33] = float[33](
  0.001384762, 0.001678312, 0.002021715, 0.002420562, 0.002880460, 0.003406879,
  0.004004985, 0.004679445, 0.005434218, 0.006272332, 0.007195654, 0.008204665,
  0.009298238, 0.010473450, 0.011725413, 0.013047155, 0.014429548, 0.015861306,
  0.017329037, 0.018817382, 0.020309220, 0.021785952, 0.023227857, 0.024614500,
  0.025925203, 0.027139546, 0.028237893, 0.029201910, 0.030015081, 0.030663170,
  0.031134640, 0.031420995, 0.031517031);

vec3 rgb2yiq(vec3 c)
{
  return vec3(0.2989 * c.r + 0.5870 * c.g + 0.1140 * c.b,
              0.5959 * c.r - 0.2744 * c.g - 0.3216 * c.b,
              0.2115 * c.r - 0.5229 * c.g + 0.3114 * c.b);
}

vec3 yiq2rgb(vec3 c)
{
  return vec3(c.x + 0.956 * c.y + 0.6210 * c.z,
              c.x - 0.2720 * c.y - 0.6474 * c.z,
              c.x - 1.1060 * c.y + 1.7046 * c.z);
}

vec4 signal(vec2 c)
{
  vec2 f = c * openfl_TextureSize;
  vec4 col = texture2D(bitmap, c);
  vec3 yiq = rgb2yiq(col.rgb);
  if (uInterlace == 1.0)
  {
    float phase = PI * (mod(f.y, 2.0) + float(uFrame)) + f.x * CHROMA_MOD_FREQ;
    vec2 carrier = vec2(cos(phase), sin(phase));
    yiq.yz *= carrier;
    yiq = vec3(BRIGHTNESS * yiq.x + FRINGING * yiq.y + FRINGING * yiq.z,
               ARTIFACTING * yiq.x + 2.0 * SATURATION * yiq.y,
               ARTIFACTING * yiq.x + 2.0 * SATURATION * yiq.z);
    yiq.yz *= carrier;
  }
  return vec4(yiq, col.a);
}

void main()
{
  vec2 uv = openfl_TextureCoordv;
  float one = 1.0 / openfl_TextureSize.x;
  vec4 sum = vec4(0.0);
  for (int i = 0; i < TAPS; i++)
  {
    float offset = float(i);
    vec4 taps = signal(uv + vec2((offset - 32.5) * one, 0.0)) + signal(uv + vec2((31.5 - offset) * one, 0.0));
    sum += taps * vec4(luma[i], chroma[i], chroma[i], 1.0);
  }
  sum += signal(uv - vec2(0.5 * one, 0.0)) * vec4(luma[TAPS], chroma[TAPS], chroma[TAPS], 1.0);
  vec3 rgb = pow(max(yiq2rgb(sum.xyz), 0.0), vec3(CRT_GAMMA / MONITOR_GAMMA));
  gl_FragColor = vec4(rgb, flixel_texture2D(bitmap, uv).a);
}
)");
  return s;
}

// GLSL allows only blanks and comments before `#version`, so this text has to come first in the
// program.
const std::string& FuckVelk::defaultTopPrefix() {
  static const std::string s = "#version 120\n\n";
  return s;
}

const std::string& FuckVelk::precisionPrefix() {
  // Desktop GL skips these lines, since `GL_ES` is not defined there; on GL ES, medium precision
  // is used where fragment shaders lack high precision.
  static const std::string s =
      "#ifdef GL_ES\n"
      "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
      "precision highp float;\n"
      "#else\n"
      "precision mediump float;\n"
      "#endif\n"
      "#endif\n\n";
  return s;
}

void FuckVelk::construct() {
  // Set before `buildShader`, so a program created from then on finds its version line. A later
  // change to `topPrefix` affects only programs created after it.
  topPrefix = defaultTopPrefix();
  _glSourceDirty = true;
  buildShader(*this, fragmentSource());
  writeSingle(uFrame.get(), Dynamic(int32_t(0)));
  writeSingle(uInterlace.get(), Dynamic(1.0));
}

// A missing parameter, a missing or empty array and a null element all read as false. The
// comparison is exact, like the shader's own test: 0.5 counts as off in both.
bool FuckVelk::get_interlace() const {
  return uInterlace && uInterlace->value && uInterlace->value->get_length() > 0 &&
         !uInterlace->value->get(0).isNull() && uInterlace->value->get(0).asFloat() == 1.0;
}

bool FuckVelk::set_interlace(bool value) {
  writeElement(uInterlace.get(), 0, Dynamic(value ? 1.0 : 0.0));
  return value;
}

std::string FuckVelk::programText(const std::string& source) const {
  return topPrefix + precisionPrefix() + source;
}

// The base class receives the complete texts. Inside this method the parameter `fragmentSource`
// hides the static method of the same name.
void FuckVelk::_createGLProgram(const std::string& vertexSource, const std::string& fragmentSource) {
  Shader::_createGLProgram(programText(vertexSource), programText(fragmentSource));
}

// The flip comes before the base call, so that update already sees the new phase: the 0 from
// `construct` becomes 1 on the first call, then 0, then 1 again.
void FuckVelk::_updateGL() {
  const int64_t next = (int64_t(readElement(uFrame.get(), 0)) + 1) % 2;
  writeElement(uFrame.get(), 0, Dynamic(int32_t(next)));
  Shader::_updateGL();
}

RUNTIME_REGISTER() {
  using S = FuckVelk;
  runtime::ClassBuilder<S>("tempra.objects.shader.FuckVelk", "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<>()
      .field("topPrefix", &S::topPrefix)
      .field("uFrame", &S::uFrame)
      .field("uInterlace", &S::uInterlace)
      .property("interlace", &S::get_interlace, &S::set_interlace)
      .method("get_interlace", &S::get_interlace)
      .method("set_interlace", &S::set_interlace);
}

}  // namespace tempra::objects::shader
