/*
 * Draws a glitch whose pattern is a pure function of the amount and the stepped time, so equal
 * inputs give the same picture. The accessors keep no copy of their own: they read and write the
 * shader parameters, and a script's direct write to `AMT` shows up in `amount`.
 */
#include "tempra/objects/shader/Fuck.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

using runtime::Dynamic;

// The slice count follows the amount; it stops at a hundred, so a script
// that writes a huge amount gets a picture and not a stalled GPU.
const std::string& Fuck::fragmentSource() {
  // An amount of 0.35 gives four slices (i = 0 to 3), moved by at most 0.175 either way; later
  // slices overwrite earlier ones. A slice that would run past 1 wraps its end below its start and
  // matches no row. `rnd` picks the channel and also sets its sideways shift, so red reads from
  // the left and blue from the right.
  static const std::string s = withHeader(R"(
uniform float AMT;
uniform float SPEED;
uniform float iTime;

const int MAX_SLICES = 100;

float r2(float a, float b)
{
  return fract(sin(dot(vec2(a, b), vec2(12.9898, 4.1414))) * 43758.5453);
}

void main()
{
  vec2 uv = openfl_TextureCoordv;
  float time = floor(iTime * SPEED * 60.0);
  vec4 outColor = flixel_texture2D(bitmap, uv);
  float maxOffset = AMT / 2.0;
  for (int i = 0; i < MAX_SLICES; i++)
  {
    float fi = float(i);
    if (fi >= 10.0 * AMT) break;
    float y0 = r2(time, 2345.0 + fi);
    float height = 0.25 * r2(time, 9035.0 + fi);
    float offset = -maxOffset + r2(time, 9625.0 + fi) * 2.0 * maxOffset;
    if (uv.y >= y0 && uv.y < fract(y0 + height))
      outColor = flixel_texture2D(bitmap, uv + vec2(offset, 0.0));
  }
  float m = AMT / 6.0;
  float rnd = r2(time, 9545.0);
  vec2 co = vec2(-m + r2(time, 9545.0) * 2.0 * m, -m + r2(time, 7205.0) * 2.0 * m);
  if (rnd < 0.33)
    outColor.r = flixel_texture2D(bitmap, uv + co).r;
  else if (rnd < 0.66)
    outColor.g = flixel_texture2D(bitmap, uv + co).g;
  else
    outColor.b = flixel_texture2D(bitmap, uv + co).b;
  gl_FragColor = outColor;
}
)");
  return s;
}

// Amount 0 leaves the picture unchanged, as no slice runs and the channel shift is zero. Nothing
// here advances `iTime`; at speed 0.6 the pattern changes 36 times per unit of it.
void Fuck::construct() {
  buildShader(*this, fragmentSource());
  writeSingle(AMT.get(), Dynamic(0.0));
  writeSingle(SPEED.get(), Dynamic(0.6));
  writeSingle(iTime.get(), Dynamic(0.0));
}

double Fuck::get_amount() const { return readElement(AMT.get(), 0); }

// The value is stored and returned without a clamp; only the slice count is limited, in the
// shader, while the shift keeps growing.
double Fuck::set_amount(double value) {
  writeElement(AMT.get(), 0, Dynamic(value));
  return value;
}

double Fuck::get_speed() const { return readElement(SPEED.get(), 0); }

double Fuck::set_speed(double value) {
  writeElement(SPEED.get(), 0, Dynamic(value));
  return value;
}

RUNTIME_REGISTER() {
  using S = Fuck;
  runtime::ClassBuilder<S>("tempra.objects.shader.Fuck", "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<>()
      .field("AMT", &S::AMT)
      .field("SPEED", &S::SPEED)
      .field("iTime", &S::iTime)
      .property("amount", &S::get_amount, &S::set_amount)
      .property("speed", &S::get_speed, &S::set_speed)
      .method("get_amount", &S::get_amount)
      .method("set_amount", &S::set_amount)
      .method("get_speed", &S::get_speed)
      .method("set_speed", &S::set_speed);
}

}  // namespace tempra::objects::shader
