// The runtime shader without a GPU: its texts, marker substitution, the
// declaration scan and the accessors by name.
#include "flixel/addons/display/FlxRuntimeShader.h"

#include <gtest/gtest.h>

#include "flixel/group/WarningRecorder.h"
#include "platform/display/ShaderParameter.h"
#include "platform/gl/ShaderSource.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"

namespace flixel::addons::display {
namespace {

using platform::display::ShaderInput;
using platform::display::ShaderParameter;
using platform::display::ShaderParameterType;
using platform::gl::ShaderSource;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;

// Reading through get_data() has an effect: after a source change this call runs the scan and
// clears _glSourceDirty, so its place in a test matters. A name held by a ShaderInput fails the
// cast and gives nullptr.
ShaderParameter* parameter(FlxRuntimeShader& shader, const std::string& name) {
  return dynamic_cast<ShaderParameter*>(shader.get_data()->get(runtime::Symbol(name)).asObject());
}

// Order is kept, so comparing the result also pins the order in which the scan files the
// parameters.
std::vector<std::string> names(const std::vector<Ref<ShaderParameter>>& list) {
  std::vector<std::string> out;
  for (const auto& p : list) out.push_back(p->name);
  return out;
}

// The text lives in one static string that the next call overwrites, so callers copy the result
// into a std::string at once. The header marker is there because main() uses names that the
// declarations argument does not supply.
const char* kFragmentWith(const char* declarations) {
  static std::string text;
  text = std::string("#pragma header\n") + declarations + "\nvoid main() { gl_FragColor = flixel_texture2D(bitmap, openfl_TextureCoordv); }\n";
  return text.c_str();
}

TEST(FlxRuntimeShader, BuiltInTextsHaveTheirExactLengths) {
  struct Case {
    const char* what;
    const std::string& text;
    size_t length;
  };
  const Case cases[] = {
      {"fragment header", ShaderSource::fragmentHeader(), 1031},
      {"fragment body", ShaderSource::fragmentBody(), 795},
      {"vertex header", ShaderSource::vertexHeader(), 557},
      {"vertex body", ShaderSource::vertexBody(), 645},
      {"default fragment", ShaderSource::defaultFragmentTemplate(), 112},
      {"default vertex", ShaderSource::defaultVertexTemplate(), 57},
      {"filled fragment", ShaderSource::defaultFragment(), 1129},
      {"filled vertex", ShaderSource::defaultVertex(), 1233},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text.size(), c.length) << c.what;
  EXPECT_EQ(ShaderSource::fragmentHeader().find('\r'), std::string::npos);
  EXPECT_EQ(ShaderSource::fragmentHeader().substr(0, 30), "varying float openfl_Alphav;\n\t");
}

TEST(FlxRuntimeShader, NoSourcesGiveTheBatchShadersOwnTexts) {
  auto shader = make<FlxRuntimeShader>();
  EXPECT_EQ(*shader->glFragmentSource, ShaderSource::defaultFragment());
  EXPECT_EQ(*shader->glVertexSource, ShaderSource::defaultVertex());
  auto plain = make<graphics::tile::FlxGraphicsShader>();
  EXPECT_EQ(*plain->glFragmentSource, *shader->glFragmentSource);
  EXPECT_EQ(*plain->glVertexSource, *shader->glVertexSource);
  auto empty = make<FlxRuntimeShader>(std::string(), std::string());
  EXPECT_EQ(*empty->glFragmentSource, ShaderSource::defaultFragment()) << "an empty text selects the default";
}

// Substitution is plain text replacement: a marker behind comment slashes, or a second one on the
// same line, is expanded like any other. The header has several lines, so just its first line
// stays behind the slashes.
TEST(FlxRuntimeShader, MarkersAreReplacedWhereverTheyStand) {
  auto shader = make<FlxRuntimeShader>(std::string("// #pragma header\n#pragma body #pragma header"));
  const std::string expected = "// " + ShaderSource::fragmentHeader() + "\n" + ShaderSource::fragmentBody() + " " +
                               ShaderSource::fragmentHeader();
  EXPECT_EQ(*shader->glFragmentSource, expected);
  // Cleared by hand so that the next check sees the setter's effect alone. The setter gets the raw
  // text with markers while the stored source is already expanded; comparing those two directly
  // would report a change.
  shader->_glSourceDirty = false;
  shader->set_glFragmentSource(std::string("// #pragma header\n#pragma body #pragma header"));
  EXPECT_FALSE(shader->_glSourceDirty) << "the same text again is no change";
  shader->set_glVertexSource(std::string("#pragma body"));
  EXPECT_TRUE(shader->_glSourceDirty);
  EXPECT_EQ(*shader->glVertexSource, ShaderSource::vertexBody());
  shader->_glSourceDirty = false;
  shader->set_glVertexSource(std::nullopt);
  EXPECT_TRUE(shader->_glSourceDirty) << "null differs from a text";
  shader->_glSourceDirty = false;
  shader->set_glVertexSource(std::nullopt);
  EXPECT_FALSE(shader->_glSourceDirty) << "two nulls do not";
}

TEST(FlxRuntimeShader, DefaultShaderScansToItsParameterLists) {
  auto shader = make<FlxRuntimeShader>();
  ASSERT_EQ(shader->_inputBitmapData.size(), 1u);
  EXPECT_EQ(shader->_inputBitmapData[0]->name, "bitmap");
  EXPECT_EQ(shader->_bitmap, shader->_inputBitmapData[0]);
  EXPECT_EQ(names(shader->_paramBool),
            (std::vector<std::string>{"openfl_HasColorTransform", "hasColorTransform", "hasTransform"}));
  EXPECT_EQ(names(shader->_paramFloat),
            (std::vector<std::string>{"openfl_Alpha", "openfl_ColorMultiplier", "openfl_ColorOffset", "openfl_Position",
                                      "openfl_TextureCoord", "alpha", "colorMultiplier", "colorOffset",
                                      "openfl_Matrix", "openfl_TextureSize"}));
  EXPECT_TRUE(shader->_paramInt.empty());
  EXPECT_EQ(shader->_hasColorTransform->name, "openfl_HasColorTransform");
  EXPECT_EQ(shader->_matrix->name, "openfl_Matrix");
  EXPECT_EQ(shader->_textureSize->name, "openfl_TextureSize");
  EXPECT_EQ(shader->_alpha->name, "openfl_Alpha");
  // _alpha and _matrix sit in the same float list; _isUniform is what tells them apart.
  EXPECT_FALSE(shader->_alpha->_isUniform);
  EXPECT_TRUE(shader->_matrix->_isUniform);
}

// The type word picks float, int or bool and the sizes, precision words such as highp are passed
// over, and an array suffix is left out of the name. The scan works on text, so a commented
// declaration is found as well, and an unknown type such as Foo counts as a float without a type.
TEST(FlxRuntimeShader, DeclarationsBecomeParametersByTheirType) {
  struct Case {
    const char* declaration;
    const char* name;
    bool isFloat, isInt, isBool;
    std::optional<ShaderParameterType> type;
    int length, arrayLength;
  };
  using T = ShaderParameterType;
  // length counts components and arrayLength the columns of a square matrix: mat4 gives 16 and 4,
  // mat3 gives 9 and 3, bvec2 gives 2 and 1. mat2x3 has its own type yet keeps the sizes 1 and 1.
  const Case cases[] = {
      {"uniform mat4 m;", "m", true, false, false, T::MATRIX4X4, 16, 4},
      {"uniform uvec3 u;", "u", false, true, false, T::INT3, 3, 1},
      {"uniform mat2x3 k;", "k", true, false, false, T::MATRIX2X3, 1, 1},
      {"uniform mat3 t;", "t", true, false, false, T::MATRIX3X3, 9, 3},
      {"uniform bvec2 flags;", "flags", false, false, true, T::BOOL2, 2, 1},
      {"uniform Foo f;", "f", true, false, false, std::nullopt, 1, 1},
      {"uniform float arr[4];", "arr", true, false, false, T::FLOAT, 1, 1},
      {"uniform double d;", "d", true, false, false, T::FLOAT, 1, 1},
      {"// uniform vec3 commented;", "commented", true, false, false, T::FLOAT3, 3, 1},
      {"uniform highp float x;", "x", true, false, false, T::FLOAT, 1, 1},
      {"uniform mediump vec2 size;", "size", true, false, false, T::FLOAT2, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.declaration);
    auto shader = make<FlxRuntimeShader>(std::string(kFragmentWith(c.declaration)));
    ShaderParameter* p = parameter(*shader, c.name);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->_isFloat, c.isFloat);
    EXPECT_EQ(p->_isInt, c.isInt);
    EXPECT_EQ(p->_isBool, c.isBool);
    EXPECT_EQ(p->type, c.type);
    EXPECT_EQ(p->_length, c.length);
    EXPECT_EQ(p->_arrayLength, c.arrayLength);
    EXPECT_TRUE(p->_isUniform);
    // The storage holds arrayLength squared entries: 16 for mat4, 9 for mat3, and 1 for a scalar
    // or a vector.
    if (c.isFloat) {
      EXPECT_EQ(p->_uniformMatrix.size(), size_t(c.arrayLength * c.arrayLength));
    }
  }
  auto typed = make<FlxRuntimeShader>(std::string(kFragmentWith("uniform mat4 m;")));
  EXPECT_EQ(runtime::Reflect::field(Dynamic(parameter(*typed, "m")), runtime::Symbol("type")).toString(),
            "ShaderParameterType.MATRIX4X4");
}

TEST(FlxRuntimeShader, SkipsReservedNamesAndTakesSamplersAsInputs) {
  auto shader = make<FlxRuntimeShader>(std::string(kFragmentWith(
      "uniform vec2 gl_x;\nuniform sampler2D tex;\nuniform sampler2D openfl_Texture;\nuniform float iTime;\nuniform float iTime;")));
  EXPECT_TRUE(shader->get_data()->get(runtime::Symbol("gl_x")).isNull());
  EXPECT_NE(dynamic_cast<ShaderInput*>(shader->get_data()->get(runtime::Symbol("tex")).asObject()), nullptr);
  ASSERT_TRUE(shader->_texture);
  EXPECT_EQ(shader->_texture->name, "openfl_Texture");
  // Counted in the list because a lookup by name returns one object and could not show a
  // duplicate.
  EXPECT_EQ(std::count_if(shader->_paramFloat.begin(), shader->_paramFloat.end(),
                          [](const auto& p) { return p->name == "iTime"; }),
            1)
      << "a name declared twice is one parameter";
}

TEST(FlxRuntimeShader, TypedAccessorsReadAndWriteByName) {
  auto shader = make<FlxRuntimeShader>(std::string(kFragmentWith("uniform float iTime;\nuniform int count;\nuniform bool on;\nuniform float outlineColor[3];")));
  EXPECT_EQ(shader->getFloat("iTime").asFloat(), 0);
  shader->setFloat("iTime", 1.5);
  EXPECT_EQ(shader->getFloat("iTime").asFloat(), 1.5);
  EXPECT_EQ(shader->getInt("count").asInt(), 0);
  shader->setInt("count", 7);
  EXPECT_EQ(shader->getInt("count").asInt(), 7);
  EXPECT_FALSE(shader->getBool("on").asBool());
  // A miss answers null, so this line is what shows that the parameter was found and holds false.
  EXPECT_FALSE(shader->getBool("on").isNull());
  shader->setBool("on", true);
  EXPECT_TRUE(shader->getBool("on").asBool());
  EXPECT_FALSE(shader->getFloatArray("outlineColor")) << "null until set";
  auto colour = runtime::makeArray({Dynamic(1.0), Dynamic(0.5), Dynamic(0.25)});
  shader->setFloatArray("outlineColor", colour);
  // Changed after the set on purpose: had setFloatArray copied the array, the read below would
  // still give 0.5. Later edits of the caller's array reach the shader.
  colour->set(1, Dynamic(0.75));
  EXPECT_EQ(shader->getFloatArray("outlineColor"), colour) << "the caller's array itself";
  EXPECT_EQ(shader->getFloatArray("outlineColor")->get(1).asFloat(), 0.75);
}

// A miss is either an unknown name or a known name of another kind: iTime exists, but the bool,
// int[] and sampler accessors report it as not found. Getters and setters alike return null then,
// which lets one table hold them all.
TEST(FlxRuntimeShader, MissesAreWarnedAndChangeNothing) {
  auto shader = make<FlxRuntimeShader>(std::string(kFragmentWith("uniform float iTime;\nuniform sampler2D noise;")));
  struct Case {
    const char* what;
    std::function<Dynamic()> call;
    const char* warning;
  };
  const Case cases[] = {
      {"bool on a float", [&] { return shader->getBool("iTime"); }, "Shader bool parameter \"iTime\" not found."},
      {"float miss", [&] { return shader->setFloat("nothing", 2); }, "Shader float parameter \"nothing\" not found."},
      {"int[] on a float", [&] { return Dynamic(shader->getIntArray("iTime")); },
       "Shader int[] parameter \"iTime\" not found."},
      {"bool[] miss", [&] { return shader->setBoolArray("x", nullptr); }, "Shader bool[] parameter \"x\" not found."},
      {"sampler miss", [&] { return Dynamic(shader->getSampler2D("tex")); }, "Shader sampler2D input \"tex\" not found."},
      {"sampler on a float", [&] { return shader->setSampler2D("iTime", Dynamic()); },
       "Shader sampler2D input \"iTime\" not found."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made inside the loop so that its lines belong to one call; a shared recorder would keep
    // growing and fail the count of 1 at the second case.
    WarningRecorder warnings;
    EXPECT_TRUE(c.call().isNull());
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find(c.warning), std::string::npos) << warnings.lines[0];
  }
  EXPECT_FALSE(parameter(*shader, "iTime")->value) << "failed writes left the float alone";
  shader->setSampler2D("noise", Dynamic(make<platform::display::BitmapData>(2, 2)));
  EXPECT_TRUE(shader->getSampler2D("noise"));
  // A value of the wrong kind is not a miss: the input exists, so it is emptied rather than left
  // with the earlier bitmap.
  shader->setSampler2D("noise", Dynamic(std::string("not a bitmap")));
  EXPECT_FALSE(shader->getSampler2D("noise"));
}

// The order of checks matters: the setter just marks the source dirty, parameter() then reads data
// and triggers the scan, and the flag is clear afterwards. A known parameter keeps its object and
// with it its value, 2.5 here, whereas a ShaderInput held from before the scan goes stale.
TEST(FlxRuntimeShader, NewSourceRescansAndKeepsKnownParameters) {
  auto shader = make<FlxRuntimeShader>(std::string(kFragmentWith("uniform float iTime;\nuniform sampler2D noise;")));
  shader->setFloat("iTime", 2.5);
  Ref<ShaderParameter> kept(parameter(*shader, "iTime"));
  // The Ref keeps the old input alive through the rescan. Were it freed, the new one could get the
  // same address and the last comparison would fail by chance.
  Ref<ShaderInput> oldInput(dynamic_cast<ShaderInput*>(shader->get_data()->get(runtime::Symbol("noise")).asObject()));
  shader->set_glFragmentSource(std::string(kFragmentWith("uniform float iTime;\nuniform sampler2D noise;\nuniform vec2 extra;")));
  EXPECT_TRUE(shader->_glSourceDirty);
  EXPECT_NE(parameter(*shader, "extra"), nullptr) << "reading data scans the new text";
  EXPECT_FALSE(shader->_glSourceDirty);
  EXPECT_EQ(parameter(*shader, "iTime"), kept.get());
  EXPECT_EQ(shader->getFloat("iTime").asFloat(), 2.5);
  EXPECT_NE(shader->get_data()->get(runtime::Symbol("noise")).asObject(), oldInput.get()) << "inputs are made anew";
}

// Here the shader is made and used without its C++ type: the class is found by its full name,
// arguments travel as Dynamic and methods are called by symbol. A renamed class or method breaks
// this at run time, not at compile time.
TEST(FlxRuntimeShader, ReachableByName) {
  Dynamic shader = runtime::Type::createInstance(runtime::Type::resolveClass("flixel.addons.display.FlxRuntimeShader"),
                                                 std::vector<Dynamic>{Dynamic(std::string(kFragmentWith("uniform float dist;")))});
  ASSERT_FALSE(shader.isNull());
  runtime::Reflect::call(shader, runtime::Symbol("setFloat"), std::vector<Dynamic>{Dynamic(std::string("dist")), Dynamic(3.0)});
  EXPECT_EQ(runtime::Reflect::call(shader, runtime::Symbol("getFloat"), std::vector<Dynamic>{Dynamic(std::string("dist"))}).asFloat(), 3.0);
  Dynamic data = runtime::Reflect::getProperty(shader, runtime::Symbol("data"));
  EXPECT_FALSE(runtime::Reflect::field(data, runtime::Symbol("dist")).isNull());
  const std::string text = runtime::Reflect::call(shader, runtime::Symbol("toString"), runtime::Args()).toString();
  EXPECT_NE(text.find("dist"), std::string::npos) << text;
  EXPECT_NE(text.find("bitmap"), std::string::npos) << text;
}

}  // namespace
}  // namespace flixel::addons::display
