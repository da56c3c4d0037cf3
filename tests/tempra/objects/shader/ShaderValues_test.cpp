// The game's shader classes and wrappers without a GPU: what construction
// leaves in each uniform's value list and what every setter writes there.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flixel/tweens/FlxTweenManager.h"
#include "platform/display/ShaderParameter.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Convert.h"
#include "runtime/ClassInfo.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/Trace.h"
#include "runtime/Type.h"
#include "flixel/addons/display/FlxRuntimeShader.h"
#include "tempra/objects/shader/BlendModeEffect.h"
#include "tempra/objects/shader/BloomShaderB.h"
#include "tempra/objects/shader/BuildingEffect.h"
#include "tempra/objects/shader/ChromaticAberrationEffect.h"
#include "tempra/objects/shader/Abberation.h"
#include "tempra/objects/shader/ColorSwap.h"
#include "tempra/objects/shader/Effect.h"
#include "tempra/objects/shader/HSLColorSwap.h"
#include "tempra/objects/shader/PulseEffect.h"
#include "tempra/objects/shader/WiggleEffect.h"

namespace tempra::objects::shader {
namespace {

using platform::display::ShaderParameter;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using runtime::Symbol;

// A uniform's value list as plain numbers (booleans as 0 and 1); a missing
// list reads as {-999} so that "unset" and "empty" stay apart.
std::vector<double> values(const Dynamic& shader, const char* name) {
  // Finds the uniform by reflection. {-1000} means that the name gives no ShaderParameter at all,
  // {-999} that the parameter has no list, and {} that the list is empty. Integers are read as
  // floats too, so List{1} matches a stored 1 of either type.
  auto* p = dynamic_cast<ShaderParameter*>(runtime::Reflect::field(shader, Symbol(name)).asObject());
  if (!p) return {-1000};
  if (!p->value) return {-999};
  std::vector<double> out;
  for (const Dynamic& v : p->value->items) out.push_back(v.isBool() ? (v.asBool() ? 1 : 0) : v.asFloat());
  return out;
}

// Builds an instance through the class registry, the way a script would, and throws on an unknown
// name so that a missing registration fails the test. The arguments are passed on as a pointer and
// a length, so the vector has to live until createInstance returns.
Dynamic create(const std::string& name, std::vector<Dynamic> args = {}) {
  const runtime::ClassInfo* cls = runtime::Type::resolveClass("tempra.objects.shader." + name);
  if (!cls) throw runtime::Error("no class " + name);
  return runtime::Type::createInstance(cls, runtime::Args(args.data(), args.size()));
}

Dynamic shaderOf(const Dynamic& wrapper) { return runtime::Reflect::getProperty(wrapper, Symbol("shader")); }

using List = std::vector<double>;

TEST(ShaderClasses, ColorSwapShaderDeclaresItsOwnUniformsBesideTheHeaders) {
  auto shader = make<ColorSwapShader>();
  struct Case {
    const char* name;
    bool isFloat;
    int length;
  };
  // uTime has three elements because it carries hue, saturation and brightness together, as the
  // setter tests below show.
  for (const Case& c : {Case{"uTime", true, 3}, {"daAlpha", true, 1}, {"flash", true, 1}, {"awesomeOutline", false, 1}}) {
    auto* p = dynamic_cast<ShaderParameter*>(runtime::Reflect::field(Dynamic(shader), Symbol(c.name)).asObject());
    ASSERT_NE(p, nullptr) << c.name;
    EXPECT_EQ(p->_isFloat, c.isFloat) << c.name;
    EXPECT_EQ(p->_isBool, !c.isFloat) << c.name;
    EXPECT_EQ(p->_length, c.length) << c.name;
    EXPECT_TRUE(p->_isUniform) << c.name;
  }
  // Uniforms from the class's own header must be in the same data object as the declared ones,
  // since drawing needs the texture size and colour transform as well.
  for (const char* header : {"openfl_TextureSize", "hasTransform", "hasColorTransform", "bitmap", "colorMultiplier"})
    EXPECT_FALSE(shader->get_data()->get(Symbol(header)).isNull()) << header;
  EXPECT_NE(*shader->glFragmentSource, flixel::graphics::tile::FlxGraphicsShader::defaultFragmentSource());
  EXPECT_NE(*shader->glVertexSource, flixel::graphics::tile::FlxGraphicsShader::defaultVertexSource());
}

TEST(ShaderClasses, SourcesSetBeforeConstructionAreKept) {
  // Created without make, because make would also run the construction and leave no moment to set
  // a source.
  Ref<BloomShaderB> shader(new BloomShaderB());
  shader->glFragmentSource = std::string("uniform float only;\nvoid main() { gl_FragColor = vec4(only); }\n");
  shader->construct();
  EXPECT_FALSE(shader->get_data()->get(Symbol("only")).isNull());
  // The uniforms come from the source actually in use: with the replaced text, the class's usual
  // Directions is not declared. The vertex source was not set and so gets the default.
  EXPECT_TRUE(shader->get_data()->get(Symbol("Directions")).isNull());
  EXPECT_EQ(*shader->glVertexSource, flixel::graphics::tile::FlxGraphicsShader::defaultVertexSource());
}

TEST(ShaderClasses, MadeByNameWithNullArguments) {
  // Four null values, one for each constructor argument. A null has to end up as 0 both in the
  // uniform and in the wrapper's own field, not as an unset list.
  const std::vector<Dynamic> nulls(4);
  const Dynamic adjust = create("AdjustColorShader", nulls);
  for (const char* name : {"hue", "saturation", "brightness", "contrast"}) {
    EXPECT_EQ(values(shaderOf(adjust), name), List{0}) << name;
    EXPECT_EQ(runtime::Reflect::field(adjust, Symbol(name)).asFloat(), 0) << name;
  }
  const Dynamic chrom = create("ChromaticAberrationEffect", {Dynamic()});
  EXPECT_EQ(values(shaderOf(chrom), "rOffset"), List{0});
  EXPECT_EQ(values(shaderOf(chrom), "bOffset"), List{0});
  const Dynamic pulse = create("PulseEffect", {Dynamic(), Dynamic(), Dynamic()});
  for (const char* name : {"uSpeed", "uFrequency", "uWaveAmplitude"}) EXPECT_EQ(values(shaderOf(pulse), name), List{0});
  EXPECT_EQ(values(create("Abberation"), "aberrationAmount"), List{0});
}

TEST(ShaderClasses, EveryClassIsRegisteredUnderItsDottedName) {
  for (const char* name :
       {"Effect", "ColorSwap", "ColorSwapShader", "HSLColorSwap", "HSLColorSwapShader", "AdjustColorShader",
        "AdjustColorShaderShader", "OverlayShader", "GreenScreenShader", "InvertShader", "InvertColorsEffect",
        "GreyscaleShader", "GreyscaleEffect", "WiggleShader", "WiggleEffect", "PulseShader", "PulseEffect",
        "BloomShader", "BloomShaderB", "Tiltshift", "ChromaticAberrationShader", "Abberation", "BuildingShader",
        "BloomEffect", "TiltshiftEffect", "ChromaticAberrationEffect", "BuildingEffect"})
    EXPECT_NO_THROW(create(name)) << name;
  // The enum is kept in a registry of its own and is looked up apart from the classes.
  EXPECT_NE(runtime::Type::resolveEnum("tempra.objects.shader.WiggleEffectType"), nullptr);
  const runtime::ClassInfo* pulse = runtime::Type::resolveClass("tempra.objects.shader.PulseEffect");
  EXPECT_EQ(runtime::Type::getClassName(runtime::Type::getSuperClass(pulse)), "tempra.objects.shader.Effect");
}

TEST(ShaderValues, EffectSetValueWritesOneElementByName) {
  auto effect = make<Effect>();
  auto shader = make<WiggleShader>();
  effect->setValue(Dynamic(shader), "uTime", Dynamic(2.5));
  EXPECT_EQ(values(Dynamic(shader), "uTime"), List{2.5});
  // A name the shader lacks and a null shader are both ignored without an error. The last check
  // confirms that neither call touched the value written before.
  EXPECT_NO_THROW(effect->setValue(Dynamic(shader), "noSuchUniform", Dynamic(1)));
  EXPECT_NO_THROW(effect->setValue(Dynamic(), "uTime", Dynamic(1)));
  EXPECT_EQ(values(Dynamic(shader), "uTime"), List{2.5});
}

TEST(ShaderValues, ColorSwapStartsNeutralAndEachSetterWritesItsComponent) {
  auto swap = make<ColorSwap>();
  const Dynamic s(swap->shader);
  // All zeros in uTime together with daAlpha 1 and flash 0 is the state in which the picture stays
  // as it is.
  EXPECT_EQ(values(s, "uTime"), (List{0, 0, 0}));
  EXPECT_EQ(values(s, "daAlpha"), List{1});
  EXPECT_EQ(values(s, "flash"), List{0});
  EXPECT_EQ(values(s, "awesomeOutline"), List{0});
  // Set by name, the way a script does it. The uniform changes only if the reflection call ends in
  // set_saturation rather than in a plain store to the field.
  runtime::Reflect::setProperty(Dynamic(swap), Symbol("saturation"), Dynamic(0.5));
  EXPECT_EQ(values(s, "uTime"), (List{0, 0.5, 0}));
  swap->set_hue(0.25);
  swap->set_brightness(-1);
  // Each setter writes one element, so the 0.5 from before must survive the writes on either side
  // of it.
  EXPECT_EQ(values(s, "uTime"), (List{0.25, 0.5, -1}));
  swap->set_daAlpha(0.5);
  swap->set_flash(0.75);
  EXPECT_EQ(values(s, "daAlpha"), List{0.5});
  EXPECT_EQ(values(s, "flash"), List{0.75});
  EXPECT_EQ(swap->saturation, 0.5);
}

// A setter called every frame with its last value leaves the list alone,
// yet whatever a script put in the list since, a replaced list, or the same
// number held as another type, is still overwritten.
TEST(ShaderValues, ColorSwapSetterRewritesWhatTheListNoLongerHolds) {
  auto swap = make<ColorSwap>();
  // A bare pointer into the shader, valid as long as swap lives. The cases replace the list inside
  // the parameter, not the parameter itself, so p stays usable.
  platform::display::ShaderParameter* p = swap->shader->daAlpha.get();
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"element written by a script", [&] { p->value->set(0, Dynamic(0.25)); }},
      {"list replaced", [&] { p->value = runtime::makeArray({Dynamic(0.75)}); }},
      {"list emptied", [&] { p->value->items.clear(); }},
      {"list removed", [&] { p->value = nullptr; }},
      {"same number as text", [&] { p->value->set(0, Dynamic("0.5")); }},
  };
  for (const Case& c : cases) {
    // The same number is set before and after the change. A setter that compared it only with its
    // own last value would skip the second write and leave the script's value in place.
    swap->set_daAlpha(0.5);
    c.change();
    swap->set_daAlpha(0.5);
    // Both checks guard the element read that follows, since two of the cases leave no list or an
    // empty one behind.
    ASSERT_TRUE(p->value) << c.what;
    ASSERT_EQ(p->value->get_length(), 1) << c.what;
    // The type is checked beside the number, because the text "0.5" could otherwise pass as an
    // equal value.
    EXPECT_TRUE(p->value->get(0).isFloat()) << c.what;
    EXPECT_EQ(p->value->get(0).asFloat(), 0.5) << c.what;
  }
  swap->set_daAlpha(1);
  // The list now holds 1 as a float while the setter is given 1 again. The numbers are equal but
  // the types differ, so the setter must write once more and leave an integer.
  swap->shader->daAlpha->value->set(0, Dynamic::rawFloat(1));
  swap->set_daAlpha(1);
  EXPECT_TRUE(swap->shader->daAlpha->value->get(0).isInt());
}

TEST(ShaderValues, TweensOfColorSwapPropertiesGoThroughTheSetters) {
  auto manager = make<flixel::tweens::FlxTweenManager>();
  auto swap = make<ColorSwap>();
  // The tween lasts 1 and the update below advances by 1, so it ends exactly on 0.5. A tween that
  // stored straight into the field would leave the uniform at 0.
  manager->tween(Dynamic(swap), Dynamic(runtime::makeAnon({{"saturation", Dynamic(0.5)}})), 1);
  manager->update(1);
  EXPECT_EQ(values(Dynamic(swap->shader), "uTime"), (List{0, 0.5, 0}));
}

TEST(ShaderValues, HSLColorSwapShaderWritesItsZerosItself) {
  // The bare shader, without its wrapper, already has a 0 in every list, while the wiggle test
  // below finds most of its uniforms unset.
  auto shader = make<HSLColorSwapShader>();
  for (const char* name : {"hue", "saturation", "lightness"}) EXPECT_EQ(values(Dynamic(shader), name), List{0});
  auto swap = make<HSLColorSwap>();
  runtime::Reflect::setProperty(Dynamic(swap), Symbol("lightness"), Dynamic(-0.5));
  EXPECT_EQ(values(Dynamic(swap->shader), "lightness"), List{-0.5});
  EXPECT_EQ(values(Dynamic(swap->shader), "hue"), List{0});
}

TEST(ShaderValues, WiggleEffectTimePatternAndWaves) {
  auto wiggle = make<WiggleEffect>();
  const Dynamic s(wiggle->shader);
  EXPECT_EQ(values(s, "uTime"), List{0});
  // These lists stay missing until a setter runs, which is different from holding 0; the shader
  // then uses the values of its own declarations.
  for (const char* unwritten : {"effectType", "uSpeed", "uFrequency", "uWaveAmplitude"})
    EXPECT_EQ(values(s, unwritten), List{-999}) << unwritten;
  // setValue replaces the time and update adds to it: 3, then 3 + 0.5 = 3.5.
  wiggle->setValue(3);
  wiggle->update(0.5);
  EXPECT_EQ(values(s, "uTime"), List{3.5});
  runtime::Reflect::setProperty(Dynamic(wiggle), Symbol("effectType"), runtime::toDynamic(WiggleEffectType::FLAG));
  EXPECT_EQ(values(s, "effectType"), List{4});
  // FLAG is written as 4. A number that stands for no pattern is written as -1 and does not throw.
  wiggle->set_effectType(Dynamic(7));
  EXPECT_EQ(values(s, "effectType"), List{-1}) << "not a pattern";
  // An elapsed time of 0 leaves the time as it was, so changing the pattern has not reset it.
  wiggle->update(0);
  EXPECT_EQ(values(s, "uTime"), List{3.5});
  runtime::Reflect::setProperty(Dynamic(wiggle), Symbol("waveAmplitude"), Dynamic(0.01));
  EXPECT_EQ(values(s, "uWaveAmplitude"), List{0.01});
}

TEST(ShaderValues, PulseEffectWritesItsArgumentsThenTheRest) {
  auto pulse = make<PulseEffect>(1.0, 2.0, 3.0);
  const Dynamic s(pulse->shader);
  struct Case {
    const char* name;
    List list;
  };
  // The three arguments land in speed, frequency and amplitude in that order. The other three
  // uniforms get an explicit 0, so the effect starts disabled and at time 0.
  for (const Case& c : {Case{"uSpeed", {1}}, {"uFrequency", {2}}, {"uWaveAmplitude", {3}}, {"uampmul", {0}},
                        {"uTime", {0}}, {"uEnabled", {0}}})
    EXPECT_EQ(values(s, c.name), c.list) << c.name;
  runtime::Reflect::setProperty(Dynamic(pulse), Symbol("Enabled"), Dynamic(true));
  EXPECT_EQ(values(s, "uEnabled"), List{1});
  pulse->update(0.25);
  EXPECT_EQ(values(s, "uTime"), List{0.25});
}

TEST(ShaderValues, BlendModeEffectSplitsTheColourIntoTheShadersList) {
  auto shader = make<flixel::addons::display::FlxRuntimeShader>(
      std::string("#pragma header\nuniform vec4 uBlendColor;\nvoid main() { gl_FragColor = uBlendColor; }\n"));
  // The colour is given as a signed 32-bit integer; with alpha FF the top bit is set, so the value
  // is negative and the bytes must be taken from its bit pattern.
  auto effect = make<BlendModeEffect>(Ref<platform::display::Shader>(shader), int32_t(0xFF8000FFu));
  const Ref<runtime::Array> list = shader->getFloatArray("uBlendColor");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->get_length(), 4);
  // The list is in red, green, blue, alpha order although the integer starts with alpha:
  // 0xFF8000FF gives 0x80/255 = 0.502, 0, 1, 1.
  EXPECT_NEAR(list->items[0].asFloat(), 128.0 / 255, 1e-9);
  EXPECT_EQ(list->items[1].asFloat(), 0);
  EXPECT_EQ(list->items[2].asFloat(), 1);
  EXPECT_EQ(list->items[3].asFloat(), 1);
}

TEST(ShaderValues, BlendModeEffectRefusesAShaderWithoutAFloatBlendColour) {
  auto noUniform = make<flixel::addons::display::FlxRuntimeShader>();
  auto intUniform = make<flixel::addons::display::FlxRuntimeShader>(
      std::string("#pragma header\nuniform int uBlendColor;\nvoid main() { gl_FragColor = vec4(1.0); }\n"));
  // Three ways to lack the uniform: no shader, a shader that does not declare it, and one that
  // declares it as an int.
  for (const Dynamic& given : {Dynamic(), Dynamic(noUniform), Dynamic(intUniform)}) {
    try {
      create("BlendModeEffect", {given, Dynamic(0)});
      // Reached only when the constructor returned normally. The message check in the handler also
      // rules out an error about something else, such as the one create throws for an unknown
      // class.
      ADD_FAILURE() << "built";
    } catch (const runtime::Error& e) {
      EXPECT_NE(std::string(e.what()).find("uBlendColor"), std::string::npos) << e.what();
    }
  }
}

TEST(ShaderValues, AberrationAndBloomValues) {
  auto chrom = make<ChromaticAberrationEffect>(0.01);
  const Dynamic c(chrom->shader);
  // One amount moves red and blue in opposite directions, and green stays at 0.
  EXPECT_EQ(values(c, "rOffset"), List{0.01});
  EXPECT_EQ(values(c, "gOffset"), List{0});
  EXPECT_EQ(values(c, "bOffset"), List{-0.01});
  chrom->setChrome(0);
  EXPECT_EQ(values(c, "rOffset"), List{0});
  const Dynamic abberation = create("Abberation");
  EXPECT_EQ(values(abberation, "aberrationAmount"), List{0});
  // Called with no arguments, setChrom uses its default of 0.1, while construction without
  // arguments leaves 0.
  runtime::Reflect::call(abberation, Symbol("setChrom"), {});
  EXPECT_EQ(values(abberation, "aberrationAmount"), List{0.1});
  auto bloom = make<BloomShaderB>();
  struct Case {
    const char* name;
    double value;
  };
  for (const Case& k : {Case{"Size", 18}, {"Quality", 8}, {"dim", 2}, {"Directions", 16}})
    EXPECT_EQ(values(Dynamic(bloom), k.name), List{k.value}) << k.name;
}

TEST(ShaderValues, BuildingEffectTracesTheOldValueOnEachStep) {
  std::vector<std::string> traced;
  // The trace function is global. It is saved here and put back before the checks, because the
  // replacement refers to the local traced.
  const runtime::Trace::Function saved = runtime::Trace::function();
  runtime::Trace::setFunction([&](const Dynamic& v, const runtime::PosInfos* pos) {
    // The "@" is added only when a position with a real line number came along, so the expected
    // texts check the position as well as the value.
    traced.push_back(v.toString() + (pos && pos->lineNumber > 0 ? "@" : ""));
  });
  auto building = make<BuildingEffect>();
  building->addAlpha(0.25);
  building->addAlpha(0.25);
  runtime::Trace::setFunction(saved);
  EXPECT_EQ(values(Dynamic(building->shader), "alphaShit"), List{0.5});
  // Each step reports the value it started from, not the new one: 0 before the first addition and
  // 0.25 before the second, while the uniform ends at 0.5.
  EXPECT_EQ(traced, (std::vector<std::string>{"0@", "0.25@"}));
  // setAlpha replaces the value and does not add to it, so 0.5 becomes 0.1.
  building->setAlpha(0.1);
  EXPECT_EQ(values(Dynamic(building->shader), "alphaShit"), List{0.1});
}

}  // namespace
}  // namespace tempra::objects::shader
