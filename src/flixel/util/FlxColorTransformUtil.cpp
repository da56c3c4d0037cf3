/*
 * Resets colour transforms and tells whether they differ from the identity, which has multipliers
 * of 1 and offsets of 0. C++ callers use the typed functions; the script versions copy the eight
 * fields of any object into a temporary transform and run the same tests on it.
 */
#include "flixel/util/FlxColorTransformUtil.h"

#include "runtime/Bind.h"
#include "runtime/Reflect.h"
#include "runtime/StaticsBuilder.h"

namespace flixel::util {

// Changes the caller's object and returns that same object.
FlxColorTransformUtil::ColorTransform& FlxColorTransformUtil::reset(ColorTransform& transform) {
  transform.redMultiplier = transform.greenMultiplier = transform.blueMultiplier = transform.alphaMultiplier = 1;
  transform.redOffset = transform.greenOffset = transform.blueOffset = transform.alphaOffset = 0;
  return transform;
}

// Compares exactly, so a multiplier that is off by a rounding error counts as set.
bool FlxColorTransformUtil::hasRGBMultipliers(const ColorTransform& t) {
  return t.redMultiplier != 1 || t.greenMultiplier != 1 || t.blueMultiplier != 1;
}

bool FlxColorTransformUtil::hasRGBAMultipliers(const ColorTransform& t) {
  return hasRGBMultipliers(t) || t.alphaMultiplier != 1;
}

bool FlxColorTransformUtil::hasRGBOffsets(const ColorTransform& t) {
  return t.redOffset != 0 || t.greenOffset != 0 || t.blueOffset != 0;
}

bool FlxColorTransformUtil::hasRGBAOffsets(const ColorTransform& t) { return hasRGBOffsets(t) || t.alphaOffset != 0; }

namespace {

using runtime::Args;
using runtime::Dynamic;
using runtime::Reflect;
using runtime::Symbol;

// Scripts hand over whatever object carries the eight fields; they are read
// and written by name.
constexpr const char* kFields[] = {"redMultiplier", "greenMultiplier", "blueMultiplier", "alphaMultiplier",
                                   "redOffset",     "greenOffset",     "blueOffset",     "alphaOffset"};

// The order of kFields must match the member order of ColorTransform, as the values are passed by
// position.
platform::geom::ColorTransform readTransform(const Dynamic& obj) {
  double v[8];
  for (int i = 0; i < 8; ++i) {
    Dynamic f = Reflect::getProperty(obj, Symbol(kFields[i]));
    // The first four entries are multipliers. A missing field takes its neutral value, 1 or 0, and
    // so never makes a test true.
    v[i] = f.isNull() ? (i < 4 ? 1.0 : 0.0) : f.asFloat();
  }
  return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
}

// The test is a template parameter, so each instance is a plain function that can be registered. A
// missing or null object answers false.
template <bool (*Test)(const platform::geom::ColorTransform&)>
Dynamic ask(Args a) {
  return Dynamic(!a.empty() && !a[0].isNull() && Test(readTransform(a[0])));
}

}  // namespace

RUNTIME_REGISTER() {
  using U = FlxColorTransformUtil;
  runtime::StaticsBuilder("flixel.util.FlxColorTransformUtil")
      .rawStaticMethod("reset", 1,
                       [](Args a) {
                         if (a.empty() || a[0].isNull()) return Dynamic();
                         // Writes to the script's own object, since readTransform yields only a
                         // copy.
                         for (int i = 0; i < 8; ++i)
                           Reflect::setProperty(a[0], Symbol(kFields[i]), Dynamic(i < 4 ? 1.0 : 0.0));
                         return a[0];
                       })
      .rawStaticMethod("hasRGBMultipliers", 1, ask<&U::hasRGBMultipliers>)
      .rawStaticMethod("hasRGBAMultipliers", 1, ask<&U::hasRGBAMultipliers>)
      .rawStaticMethod("hasRGBOffsets", 1, ask<&U::hasRGBOffsets>)
      .rawStaticMethod("hasRGBAOffsets", 1, ask<&U::hasRGBAOffsets>);
}

}  // namespace flixel::util
