/*
 * Supplies the fragment program that shifts a sprite's colours, and starts its four parameters at
 * neutral values. The program works in a fixed order: brightness, hue, contrast, saturation, then
 * the sprite's colour transform and alpha.
 */
#include "tempra/objects/shader/AdjustColorShaderShader.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

// The order matters, since contrast and saturation clamp to 0..1 and what they cut off is lost to
// later steps. Brightness 51 adds 0.2. Contrast pivots on 0.25, so -50 halves the distance and
// takes 0.75 to 0.5. Saturation above zero counts threefold, so 50 gives a factor of 2.5, while
// -100 gives 0 and leaves grey. The texture is read with plain `texture2D`, so `transformed` has
// to apply the alpha and colour transform itself.
const std::string& AdjustColorShaderShader::fragmentSource() {
  static const std::string s = withHeader(R"(
uniform float hue;
uniform float saturation;
uniform float brightness;
uniform float contrast;

vec3 applyHue(vec3 c, float degrees)
{
  float angle = radians(degrees);
  float cs = cos(angle);
  float sn = sin(angle);
  vec3 base = vec3(0.213, 0.715, 0.072);
  return vec3(
    dot(c, base + cs * vec3(0.787, -0.715, -0.072) + sn * vec3(-0.213, -0.715, 0.928)),
    dot(c, base + cs * vec3(-0.213, 0.285, -0.072) + sn * vec3(0.143, 0.140, -0.283)),
    dot(c, base + cs * vec3(-0.213, -0.715, 0.928) + sn * vec3(-0.787, 0.715, 0.072)));
}

vec3 applyContrast(vec3 c, float amount)
{
  float k = 1.0 + amount / 100.0;
  if (k > 1.0)
    k = ((0.00852259 * pow(2.718281828459045, 4.76454 * (k - 1.0))) * 1.01 - 0.0086078159) * 10.0 + 1.0;
  return clamp((c - 0.25) * k + 0.25, 0.0, 1.0);
}

vec3 applySaturation(vec3 c, float amount)
{
  float s = amount > 0.0 ? amount * 3.0 : amount;
  float k = 1.0 + s / 100.0;
  float grey = dot(c, vec3(0.3098039215686275, 0.607843137254902, 0.0823529411764706));
  return clamp(grey + (c - grey) * k, 0.0, 1.0);
}

vec4 transformed(vec4 o)
{
  if (o.a == 0.0)
    return vec4(0.0, 0.0, 0.0, 0.0);
  if (!hasTransform)
    return o;
  if (!hasColorTransform)
    return o * openfl_Alphav;
  o = vec4(o.rgb / o.a, o.a);
  o = clamp(openfl_ColorOffsetv + (o * openfl_ColorMultiplierv), 0.0, 1.0);
  if (o.a > 0.0)
    return vec4(o.rgb * o.a * openfl_Alphav, o.a * openfl_Alphav);
  return vec4(0.0, 0.0, 0.0, 0.0);
}

void main()
{
  vec4 t = texture2D(bitmap, openfl_TextureCoordv);
  vec3 c = t.rgb + brightness / 255.0;
  c = applyHue(c, hue);
  c = applyContrast(c, contrast);
  c = applySaturation(c, saturation);
  gl_FragColor = transformed(vec4(c, t.a));
}
)");
  return s;
}

void AdjustColorShaderShader::construct() {
  buildShader(*this, fragmentSource());
  // Zero is neutral for all four: the hue matrix becomes the identity, both factors become 1 and
  // nothing is added.
  for (Param* p : {&hue, &saturation, &brightness, &contrast}) writeSingle(p->get(), runtime::Dynamic(0.0));
}

RUNTIME_REGISTER() {
  using S = AdjustColorShaderShader;
  runtime::ClassBuilder<S>("tempra.objects.shader.AdjustColorShaderShader", "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<>()
      .field("hue", &S::hue)
      .field("saturation", &S::saturation)
      .field("brightness", &S::brightness)
      .field("contrast", &S::contrast);
}

}  // namespace tempra::objects::shader
