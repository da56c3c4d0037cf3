// The registry of short names: its two pairs of lists as start-up leaves
// them, a script's write of them, and every listed class made by name and
// drawn; beside it, every class of the later shader families registered
// under its dotted name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/display/ShaderFilter.h"
#include "platform/system/Log.h"
#include "runtime/ClassInfo.h"
#include "runtime/Registry.h"
#include "support/GlTestContext.h"
#include "tempra/objects/shader/AllShaders.h"
#include "tempra/objects/shader/FlipShader.h"
#include "tempra/objects/shader/ShaderCanvas.h"

namespace tempra::objects::shader {
namespace {

using namespace shadertest;

// The result is dereferenced at once, so the class must already be registered under this name.
// Reads and writes in these tests go through its static members, the way a script reaches them,
// and not straight to the C++ fields.
const runtime::ClassInfo& registry() {
  return *runtime::Registry::findClass("tempra.objects.shader.AllShaders");
}

Dynamic readStatic(const char* name) { return registry().staticMember(Symbol(name))->get(); }
void writeStatic(const char* name, const Dynamic& value) {
  registry().staticMember(Symbol(name))->set(value);
}

// The list must hold an array, not null. Items are turned into text here, so a number 7 and a
// string "7" look alike in the result; a test that cares about the type has to look at the items
// themselves.
std::vector<std::string> names(const char* list) {
  std::vector<std::string> out;
  for (const Dynamic& v : readStatic(list).asArray()->items) out.push_back(v.toString());
  return out;
}

// Reads the items as classes and gives their full dotted names, so the expected lists can be
// written as plain text.
std::vector<std::string> classNames(const char* list) {
  std::vector<std::string> out;
  for (const Dynamic& v : readStatic(list).asArray()->items)
    out.push_back(runtime::Type::getClassName(v.asClass()));
  return out;
}

// Takes its list by value and edits that copy, then hands it back.
std::vector<std::string> dotted(std::vector<std::string> shortNames) {
  for (std::string& n : shortNames) n = "tempra.objects.shader." + n;
  return shortNames;
}

TEST(AllShaders, ListsTheShadersAndEffectsInTheirOrders) {
  // A short name and its class share an index, so the order is part of what is checked: "Flip" is
  // entry 3 here and FlipShader is entry 3 of nameToShader. Inserting into one list of a pair
  // without the other shifts the pairs after it.
  EXPECT_EQ(
      names("shaderNames"),
      (std::vector<std::string>{"Building", "ChromaticAberration", "Endless", "Flip", "Scanline", "Tiltshift",
                                "Greyscale", "Grain", "VCRDistortion", "ThreeD", "FuckingTriangle", "Bloom",
                                "Glitch", "Invert", "DistortBG", "Pulse", "GrainChromaFuckingNightmare"}));
  // The class name can't be built from the short name by adding a suffix: Tiltshift, Grain and
  // FuckingTriangle stand here without "Shader". The list of classes is what decides.
  EXPECT_EQ(classNames("nameToShader"),
            dotted({"BuildingShader", "ChromaticAberrationShader", "EndlessShader", "FlipShader",
                    "ScanlineShader", "Tiltshift", "GreyscaleShader", "Grain", "VCRDistortionShader",
                    "ThreeDShader", "FuckingTriangle", "BloomShader", "GlitchShader", "InvertShader",
                    "DistortBGShader", "PulseShader", "GrainChromaFuckingNightmareShader"}));
  // The effects have their own order and their own spelling. There is no "Flip" here, so
  // "Scanline" is entry 3 instead of 4, and "Titlshift" at entry 4 is paired with TiltshiftEffect
  // at the same index below.
  EXPECT_EQ(names("effectNames"),
            (std::vector<std::string>{"Building", "ChromaticAberration", "Endless", "Scanline", "Titlshift",
                                      "Greyscale", "Grain", "VCRDistortion", "ThreeD", "FuckingTriangle",
                                      "Bloom", "Glitch", "DistortBG", "Pulse", "InvertColors",
                                      "GrainChromaFuckingNightmare"}));
  EXPECT_EQ(classNames("nameToEffect"),
            dotted({"BuildingEffect", "ChromaticAberrationEffect", "EndlessEffect", "ScanlineEffect",
                    "TiltshiftEffect", "GreyscaleEffect", "GrainEffect", "VCRDistortionEffect",
                    "ThreeDEffect", "FuckingTriangleEffect", "BloomEffect", "GlitchEffect", "DistortBGEffect",
                    "PulseEffect", "InvertColorsEffect", "GrainChromaFuckingNightmare"}));
}

TEST(AllShaders, NamesBelongToOneListOrTheOther) {
  const std::vector<std::string> shaders = names("shaderNames"), effects = names("effectNames");
  // Gives the index of an exact match, or -1 when the name is absent.
  auto position = [](const std::vector<std::string>& list, const char* name) {
    const auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? -1 : int(it - list.begin());
  };
  struct Case {
    const char* name;
    int shader, effect;
  };
  // The names chosen are missing from at least one list. Many others, such as "Bloom", stand in
  // both, so a lookup has to know which pair of lists it wants. "ColorSwap" is in neither.
  for (const Case& c : {Case{"Titlshift", -1, 4}, Case{"Tiltshift", 5, -1}, Case{"Flip", 3, -1},
                        Case{"Invert", 13, -1}, Case{"InvertColors", -1, 14}, Case{"ColorSwap", -1, -1}}) {
    EXPECT_EQ(position(shaders, c.name), c.shader) << c.name;
    EXPECT_EQ(position(effects, c.name), c.effect) << c.name;
  }
}

// The four lists put back after a test that writes them.
struct ListsGuard {
  // Holds references to the four arrays, not copies of their items. A test that assigns a new
  // array is undone by the destructor, also when an assertion leaves the test early, but a change
  // made inside one of these arrays would remain.
  Ref<runtime::Array> saved[4] = {AllShaders::shaderNames, AllShaders::nameToShader, AllShaders::effectNames,
                                  AllShaders::nameToEffect};
  ~ListsGuard() {
    AllShaders::shaderNames = saved[0];
    AllShaders::nameToShader = saved[1];
    AllShaders::effectNames = saved[2];
    AllShaders::nameToEffect = saved[3];
  }
};

TEST(AllShaders, AScriptsWritesAreKept) {
  ListsGuard guard;
  // The name lists hold strings, so a mixed array is converted on the way in: 7 becomes "7" and
  // true becomes "true".
  writeStatic("shaderNames", Dynamic(runtime::makeArray({Dynamic(7), Dynamic("Bloom"), Dynamic(true)})));
  const Dynamic written = readStatic("shaderNames");
  ASSERT_TRUE(written.asArray());
  // Checked on the items, since names() would turn a number left unconverted into the same text
  // and hide it.
  for (const Dynamic& v : written.asArray()->items) EXPECT_TRUE(v.isString()) << v.toString();
  EXPECT_EQ(names("shaderNames"), (std::vector<std::string>{"7", "Bloom", "true"}));
  // Null is kept as null and does not become an empty list, so names() can't be used to read it
  // back.
  writeStatic("effectNames", Dynamic());
  EXPECT_TRUE(readStatic("effectNames").isNull());

  auto anything = runtime::makeArray({Dynamic(1.5), Dynamic("x")});
  writeStatic("nameToEffect", Dynamic(anything));
  // Unlike the name lists, a class list keeps the very array it was given, even when the items are
  // not classes. The pointers are compared, so an equal copy would fail.
  EXPECT_EQ(readStatic("nameToEffect").asArray(), anything.get()) << "stored as it is";
}

TEST(AllShaders, EveryListedClassIsMadeByNameAndDrawsAFrame) {
  ZINDLE_REQUIRE_GL(device);
  std::vector<std::string> errors;
  // Error messages are collected as well as the state of each program, so a draw that logs a
  // problem without failing its program is still noticed.
  platform::system::Log::setSink([&](platform::system::Log::Level level, const std::string& text) {
    if (level == platform::system::Log::Level::Error) errors.push_back(text);
  });
  auto bitmap = pattern(16, 16);
  struct Made {
    std::string name;
    Dynamic shader;
  };
  std::vector<Made> made;
  // Classes from both lists are made first and drawn afterwards. A shader class gives its instance
  // directly, while an effect is a wrapper whose shader is taken out with shaderOf. With 17
  // shaders and 16 effects, that is 33 entries to draw.
  for (const Dynamic& cls : readStatic("nameToShader").asArray()->items)
    made.push_back(
        {runtime::Type::getClassName(cls.asClass()), runtime::Type::createInstance(cls.asClass(), {})});
  for (const Dynamic& cls : readStatic("nameToEffect").asArray()->items)
    made.push_back({runtime::Type::getClassName(cls.asClass()),
                    shaderOf(runtime::Type::createInstance(cls.asClass(), {}))});
  for (const Made& m : made) {
    FlxGraphicsShader* shader = asShader(m.shader);
    // Stops here if the object is not a FlxGraphicsShader, because the next lines draw with the
    // pointer and read from it.
    ASSERT_NE(shader, nullptr) << m.name;
    drawn(*device, bitmap, shader);
    EXPECT_FALSE(shader->programFailed()) << m.name;
  }
  platform::system::Log::setSink({});
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(AllShaders, AFilteredCameraDrawsThroughAGameShader) {
  ZINDLE_REQUIRE_GL(device);
  const int n = 8;
  // The 4 by 4 picture covers one quarter of the 8 by 8 canvas and is drawn without a shader of
  // its own. The flip comes from the camera's filter, so it turns the whole canvas and moves the
  // picture to the opposite quarter.
  auto bitmap = pattern(n / 2, n / 2);
  Canvas canvas(*device, n, n);
  canvas.camera->filters =
      runtime::makeArray({Dynamic(make<platform::display::ShaderFilter>(make<FlipShader>()))});
  canvas.draw(bitmap, nullptr, 1);
  const Image picture = canvas.finish();
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Both axes are mirrored about the canvas: pixel (7, 7) shows bitmap pixel (0, 0), and (4,
      // 4) shows (3, 3). The other three quarters stay transparent.
      const bool drawnThere = x >= n / 2 && y >= n / 2;
      const Rgba expected =
          drawnThere ? premultiplied(bitmap->getPixel32(n - 1 - x, n - 1 - y)) : Rgba{0, 0, 0, 0};
      EXPECT_TRUE(near(picture.pixels[size_t(y * n + x)], expected)) << x << ", " << y;
    }
}

TEST(AllShaders, EveryClassOfTheLaterFamiliesIsRegistered) {
  // Names are given without their package, bases with it. An empty member list, as for FlipShader,
  // still checks that the class is registered, has the right base and can be created. Case matters
  // in the members: GlitchShaderB has both "Amount" and "amount".
  struct Case {
    const char* name;
    const char* base;
    std::vector<const char*> members;
  };
  const char* shaderBase = "flixel.graphics.tile.FlxGraphicsShader";
  const char* effectBase = "tempra.objects.shader.Effect";
  const std::vector<Case> cases = {
      {"VCRDistortionShader",
       shaderBase,
       {"iTime", "vignetteOn", "perspectiveOn", "distortionOn", "scanlinesOn", "vignetteMoving",
        "glitchModifier", "iResolution"}},
      {"VCRDistortionEffect",
       effectBase,
       {"shader", "update", "setVignette", "setPerspective", "setDistortion", "setScanlines",
        "setVignetteMoving", "setGlitchModifier"}},
      {"NTSCSFilter", shaderBase, {"uFrame", "uScanlineEffect", "update"}},
      {"NTSCGlitch", shaderBase, {"time", "resolution", "glitchAmount", "update", "setGlitch"}},
      {"ScanlineShader", shaderBase, {"lockAlpha"}},
      {"ScanlineEffect", effectBase, {"shader"}},
      {"TVStatic", shaderBase, {"iTime", "strengthMulti", "imtoolazytonamethis", "update"}},
      {"GlitchShader", shaderBase, {"uTime", "uSpeed", "uFrequency", "uWaveAmplitude"}},
      {"DistortBGShader", shaderBase, {"uTime", "uSpeed", "uFrequency", "uWaveAmplitude"}},
      {"GlitchEffect",
       effectBase,
       {"shader", "waveSpeed", "waveFrequency", "waveAmplitude", "update", "set_waveSpeed",
        "set_waveFrequency", "set_waveAmplitude"}},
      {"DistortBGEffect",
       effectBase,
       {"shader", "waveSpeed", "waveFrequency", "waveAmplitude", "update", "set_waveSpeed",
        "set_waveFrequency", "set_waveAmplitude"}},
      {"GlitchShaderA", shaderBase, {"iResolution", "GlitchAmount", "iTime", "amount"}},
      {"GlitchShaderB", shaderBase, {"iTime", "iResolution", "Amount", "amount"}},
      {"Fuck", shaderBase, {"AMT", "SPEED", "iTime", "amount", "speed"}},
      {"DistortGlitchShader", shaderBase, {"iTime", "enabled", "iResolution"}},
      {"FlipShader", shaderBase, {}},
      {"ThreeDShader", shaderBase, {"xrot", "yrot", "zrot", "dept"}},
      {"ThreeDEffect", effectBase, {"shader"}},
      {"FuckingTriangle", shaderBase, {"rotX", "rotY"}},
      {"FuckingTriangleEffect", effectBase, {"shader"}},
      {"EndlessShader", shaderBase, {"time", "speed"}},
      {"EndlessEffect", effectBase, {"shader", "setTime"}},
      {"FuckVelk", shaderBase, {"topPrefix", "uFrame", "uInterlace", "interlace", "__initGL", "__updateGL"}},
      {"Grain", shaderBase, {"uTime", "coloramount", "grainsize", "lumamount", "lockAlpha"}},
      {"GrainEffect", effectBase, {"shader", "update"}},
      {"GrainChromaFuckingNightmareShader",
       shaderBase,
       {"rOffset", "gOffset", "bOffset", "uTime", "coloramount", "grainsize", "lumamount", "lockAlpha"}},
      {"GrainChromaFuckingNightmare", effectBase, {"shader", "update", "setChrome"}},
  };
  for (const Case& c : cases) {
    const runtime::ClassInfo* cls =
        runtime::Type::resolveClass(std::string("tempra.objects.shader.") + c.name);
    ASSERT_NE(cls, nullptr) << c.name;
    // Compares the direct superclass, so a class put in between would fail here even if the base
    // were still an ancestor.
    EXPECT_EQ(runtime::Type::getClassName(runtime::Type::getSuperClass(cls)), c.base) << c.name;
    const Dynamic instance = create(c.name);
    // Uniforms are filled from the source, methods bound, properties read.
    for (const char* member : c.members) {
      // Two questions are asked: whether the field is known by name, and whether reading it as a
      // property gives a value. The second also covers members with a getter, such as "interlace"
      // of FuckVelk.
      EXPECT_TRUE(runtime::Reflect::hasField(instance, Symbol(member))) << c.name << "." << member;
      EXPECT_FALSE(runtime::Reflect::getProperty(instance, Symbol(member)).isNull())
          << c.name << "." << member;
    }
  }
  EXPECT_NE(runtime::Type::resolveClass("tempra.objects.shader.AllShaders"), nullptr);
}

}  // namespace
}  // namespace tempra::objects::shader
