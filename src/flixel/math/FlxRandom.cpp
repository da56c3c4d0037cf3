/*
 * Draws repeatable random integers, floats, booleans, weighted picks and colors from one seeded
 * multiplicative generator. Its whole state is internalSeed, which each step multiplies and
 * reduces by MODULUS, so the same seed and the same order of calls give the same values. The
 * ranged methods build on one another: colors go through randomInt, and object picks go through
 * weightedPick. Some calls return without drawing, for example when both bounds are equal, so
 * arguments also affect how far the sequence moves. The registration at the end gives scripts the
 * same methods, with defaults for absent arguments.
 */
#include "flixel/math/FlxRandom.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Bind.h"
#include "runtime/Numbers.h"
#include "runtime/Trace.h"

namespace flixel::math {

namespace num = runtime::num;
using util::FlxColor;

// Static, so all generators share it as scratch space; getObjectIndex clears and refills it on
// each call, and its contents mean nothing afterwards.
std::vector<double> FlxRandom::_arrayFloatHelper;

namespace {

// Redraws of `float` before an exclusion list is taken to cover the range.
constexpr int kMaxFloatRedraws = 1000;

void warn(const std::string& text) {
  // The log front end may not exist yet, in which case the text goes to the trace output.
  if (FlxG::log) {
    FlxG::log->warn(runtime::Dynamic(text));
  } else {
    runtime::Trace::trace(runtime::Dynamic(text));
  }
}

template <class T>
bool contains(const std::vector<T>& list, T value) {
  // Exact equality, so an excluded float blocks only that precise value and not its neighbors.
  return std::find(list.begin(), list.end(), value) != list.end();
}

// True when no value of lo..hi (span values) is left outside the list.
bool coversRange(const std::vector<int32_t>& excludes, int32_t lo, int32_t hi, int64_t span) {
  // A list shorter than the range cannot cover it, which spares the scan. A longer one may hold
  // duplicates or values outside the range, so its size alone proves nothing.
  if (static_cast<int64_t>(excludes.size()) < span) return false;
  // The counter has 64 bits because hi may be the largest 32-bit integer, where a 32-bit ++v would
  // overflow.
  for (int64_t v = lo; v <= hi; ++v)
    if (!contains(excludes, static_cast<int32_t>(v))) return false;
  return true;
}

// Seeds come from the platform's random source, not from the generator itself. Dividing a 32-bit
// value by 2^32 gives a number from 0 up to but not including 1.
double platformUnitRandom() {
  static std::random_device device;
  return device() / 4294967296.0;
}

}  // namespace

void FlxRandom::construct() {
  _twoPI = 2 * std::numbers::pi;
  resetInitialSeed();
}

void FlxRandom::construct(int32_t seed) {
  _twoPI = 2 * std::numbers::pi;
  set_initialSeed(seed);
}

// Zero must never become the state: multiplied, it stays zero, and every later draw would repeat
// it. MODULUS itself reduces to zero as well, so the range ends one below.
int32_t FlxRandom::rangeBound(int32_t value) { return std::clamp(value, 1, MODULUS - 1); }

int32_t FlxRandom::resetInitialSeed() {
  int32_t seed = num::floatToInt(platformUnitRandom() * MODULUS);
  // Scaling a small fraction can give 0, which the clamp raises to 1.
  return set_initialSeed(rangeBound(seed));
}

// Advances the state by one step and returns it raw, not scaled to a unit range.
double FlxRandom::generate() {
  // The state is a public field: one written from outside that is not a
  // whole number in range (NaN, 0, negative) is brought back before use.
  if (!(internalSeed >= 1 && internalSeed < MODULUS)) internalSeed = rangeBound(num::floatToInt(internalSeed));
  // The state is held as a double, but the product is formed in 64-bit integers so that the
  // remainder is exact.
  int64_t state = static_cast<int64_t>(internalSeed);
  internalSeed = static_cast<double>(state * MULTIPLIER % MODULUS);
  return internalSeed;
}

// Takes the bounds in either order, both inclusive. Equal bounds return at once, without a draw
// and without a look at the exclusions.
int32_t FlxRandom::randomInt(int32_t min, int32_t max, const std::vector<int32_t>* excludes) {
  // The full default range hands out the raw state without scaling. An exclusion list, even an
  // empty one, leads to the scaled path instead.
  if (min == 0 && max == MODULUS && !excludes) return static_cast<int32_t>(generate());
  if (min == max) return min;
  int32_t lo = std::min(min, max);
  int32_t hi = std::max(min, max);
  // 64 bits: the whole 32-bit range has 2^32 values.
  int64_t span = static_cast<int64_t>(hi) - lo + 1;
  // Must come before the loop, which redraws until it finds a permitted value and would never end
  // if there were none.
  if (excludes && coversRange(*excludes, lo, hi, span)) {
    warn("FlxRandom.int: every value from " + std::to_string(lo) + " to " + std::to_string(hi) +
         " is excluded; returning " + std::to_string(lo));
    return lo;
  }
  for (;;) {
    // For 3 to 5 the span is 3, and a draw of 0.5 gives floor(4.5) = 4. floor matters below zero:
    // from -2 to 0, a draw of 0.2 gives -1.4, which must become -2, while a plain cast would give
    // -1.
    auto value = static_cast<int32_t>(std::floor(unitDraw() * static_cast<double>(span) + lo));
    if (!excludes || !contains(*excludes, value)) return value;
  }
}

double FlxRandom::randomFloat(double min, double max, const std::vector<double>* excludes) {
  if (min == 0 && max == 1 && !excludes) return unitDraw();
  if (min == max) return min;
  if (min > max) std::swap(min, max);
  double range = max - min;
  if (!excludes) return unitDraw() * range + min;
  // Whether a list covers a float range cannot be settled by counting, so the redraws are capped.
  // After the last one min is returned, even if it is excluded itself.
  for (int i = 0; i < kMaxFloatRedraws; ++i) {
    double value = unitDraw() * range + min;
    if (!contains(*excludes, value)) return value;
  }
  warn("FlxRandom.float: no value from " + num::formatFloat(min) + " to " + num::formatFloat(max) +
       " outside the exclusion list was found; returning " + num::formatFloat(min));
  return min;
}

// Box-Muller method: two uniform draws make a radius and an angle, whose cosine and sine give two
// independent normal values. The first call returns the cosine value and the next one the saved
// sine value without drawing. The spare is stored unscaled, so the second call applies its own
// mean and stdDev.
double FlxRandom::floatNormal(double mean, double stdDev) {
  if (_hasFloatNormalSpare) {
    _hasFloatNormalSpare = false;
    return stdDev * _floatNormalRho * _floatNormalRand2 + mean;
  }
  _hasFloatNormalSpare = true;
  double theta = unitDraw() * _twoPI;
  double u2 = unitDraw();
  // Using 1 - u2 turns a draw of 0 into log(1) = 0, where log(0) would be infinite.
  _floatNormalRho = std::sqrt(std::log(1 - u2) * -2);
  _floatNormalRand1 = std::cos(theta);
  _floatNormalRand2 = std::sin(theta);
  return stdDev * _floatNormalRho * _floatNormalRand1 + mean;
}

// The chance is a percentage and the comparison is strict: with 50, a draw of 0.49 is true and one
// of 0.5 is false.
bool FlxRandom::randomBool(double chance) { return chance > unitDraw() * 100 + 0; }

int32_t FlxRandom::sign(double chance) { return randomBool(chance) ? 1 : -1; }

int32_t FlxRandom::weightedPick(const std::vector<double>& weights) {
  double total = 0;
  for (double w : weights) total += w;
  double r;
  if (total == 1) {
    r = unitDraw();
  } else if (total == 0) {
    // No draw is spent here. If all weights are zero, none exceeds r and the loop falls through to
    // index 0.
    r = 0;
  } else {
    r = randomFloat(0, total);
  }
  // Walks the weights, taking each off r until one exceeds the rest. With weights 1 and 3 and r =
  // 2.5, the first fails and leaves 1.5, and the second succeeds, giving index 1.
  for (size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] > r) return static_cast<int32_t>(i);
    r -= weights[i];
  }
  return 0;
}

std::optional<int32_t> FlxRandom::getObjectIndex(int32_t length, const std::vector<double>* weights,
                                                 int32_t startIndex, std::optional<int32_t> endIndex) {
  if (length <= 0) return std::nullopt;
  int32_t last = length - 1;
  // Out-of-range indices are pulled to the nearest valid one and a reversed pair is swapped, so 3
  // to 1 means 1 to 3.
  int32_t start = std::clamp(startIndex, 0, last);
  int32_t end = std::clamp(endIndex.value_or(last), 0, last);
  if (end < start) std::swap(start, end);
  int32_t weightCount = weights ? static_cast<int32_t>(weights->size()) : length;
  // Items beyond the end of the weight list have no weight and cannot be drawn.
  if (end > weightCount - 1) end = weightCount - 1;
  _arrayFloatHelper.clear();
  for (int32_t i = start; i <= end; ++i) _arrayFloatHelper.push_back(weights ? (*weights)[static_cast<size_t>(i)] : 1.0);
  // The pick counts from the start of the copied slice, so start is added to get back to an index
  // into the whole list.
  return start + weightedPick(_arrayFloatHelper);
}

int32_t FlxRandom::channel(std::optional<FlxColor> min, std::optional<FlxColor> max, int shift) {
  // Missing bounds open the channel to its full range of 0 to 255. A min above max needs no care
  // here, because randomInt orders the two.
  int32_t lo = min ? static_cast<int32_t>((min->value() >> shift) & 0xFF) : 0;
  int32_t hi = max ? static_cast<int32_t>((max->value() >> shift) & 0xFF) : 255;
  return randomInt(lo, hi);
}

FlxColor FlxRandom::color(std::optional<FlxColor> min, std::optional<FlxColor> max, std::optional<int32_t> alpha,
                          bool greyScale) {
  // The channels are drawn in a fixed order, so reordering these lines would change the colors a
  // seed yields. Grey uses a single draw, bounded by the red channels of min and max. An explicit
  // alpha replaces its draw.
  int32_t red = channel(min, max, 16);
  int32_t green = greyScale ? red : channel(min, max, 8);
  int32_t blue = greyScale ? red : channel(min, max, 0);
  int32_t a = alpha ? *alpha : channel(min, max, 24);
  return FlxColor::fromRGB(red, green, blue, a);
}

int32_t FlxRandom::get_currentSeed() const { return num::floatToInt(internalSeed); }

int32_t FlxRandom::set_currentSeed(int32_t value) {
  internalSeed = rangeBound(value);
  // Returns the value actually stored, which differs from the argument when that was out of range.
  return static_cast<int32_t>(internalSeed);
}

int32_t FlxRandom::set_initialSeed(int32_t value) {
  // Restarts the sequence as well, since the current state is set to the same bounded seed.
  initialSeed = set_currentSeed(rangeBound(value));
  return initialSeed;
}

namespace {

using runtime::Args;
using runtime::Dynamic;

Dynamic argAt(Args args, size_t i) { return i < args.size() ? args[i] : Dynamic(); }

template <class T>
std::optional<std::vector<T>> listAt(Args args, size_t i) {
  // A missing argument, null or a value that is not an array gives no list, which the callers pass
  // on as a null pointer.
  Dynamic v = argAt(args, i);
  if (!v.asArray()) return std::nullopt;
  return runtime::fromDynamic<std::vector<T>>(v);
}

std::optional<FlxColor> colorAt(Args args, size_t i) {
  Dynamic v = argAt(args, i);
  if (v.isNull()) return std::nullopt;
  return runtime::fromDynamic<FlxColor>(v);
}

}  // namespace

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxRandom> b("flixel.math.FlxRandom");
  b.info()->setConstructor([](Args args) -> runtime::Ref<runtime::Object> {
    // Without a seed the object picks a random one; with a seed its sequence can be repeated.
    Dynamic seed = argAt(args, 0);
    if (seed.isNull()) return runtime::make<FlxRandom>();
    return runtime::make<FlxRandom>(seed.asInt());
  });
  b.info()->setEmptyFactory([]() -> runtime::Ref<runtime::Object> { return runtime::Ref<FlxRandom>(new FlxRandom()); });
  b.staticField("MULTIPLIER", &FlxRandom::MULTIPLIER)
      .staticField("MODULUS", &FlxRandom::MODULUS)
      .staticField("_arrayFloatHelper", &FlxRandom::_arrayFloatHelper)
      .staticMethod("rangeBound", &FlxRandom::rangeBound)
      .field("initialSeed", &FlxRandom::initialSeed)
      .setter("initialSeed", &FlxRandom::set_initialSeed)
      .field("_hasFloatNormalSpare", &FlxRandom::_hasFloatNormalSpare)
      .field("_floatNormalRand1", &FlxRandom::_floatNormalRand1)
      .field("_floatNormalRand2", &FlxRandom::_floatNormalRand2)
      .field("_twoPI", &FlxRandom::_twoPI)
      .field("_floatNormalRho", &FlxRandom::_floatNormalRho)
      .field("internalSeed", &FlxRandom::internalSeed)
      .property("currentSeed", &FlxRandom::get_currentSeed, &FlxRandom::set_currentSeed)
      .method("get_currentSeed", &FlxRandom::get_currentSeed)
      .method("set_currentSeed", &FlxRandom::set_currentSeed)
      .method("set_initialSeed", &FlxRandom::set_initialSeed)
      .method("resetInitialSeed", &FlxRandom::resetInitialSeed)
      .method("generate", &FlxRandom::generate)
      .rawMethod("int", 3,
                 [](FlxRandom* r, Args a) {
                   // The converted list lives in this local until the call returns, so the raw
                   // pointer passed below stays valid.
                   auto excludes = listAt<int32_t>(a, 2);
                   Dynamic min = argAt(a, 0), max = argAt(a, 1);
                   return Dynamic(r->randomInt(min.isNull() ? 0 : min.asInt(),
                                               max.isNull() ? FlxRandom::MODULUS : max.asInt(),
                                               excludes ? &*excludes : nullptr));
                 })
      .rawMethod("float", 3,
                 [](FlxRandom* r, Args a) {
                   auto excludes = listAt<double>(a, 2);
                   Dynamic min = argAt(a, 0), max = argAt(a, 1);
                   return Dynamic(r->randomFloat(min.isNull() ? 0.0 : min.asFloat(),
                                                 max.isNull() ? 1.0 : max.asFloat(),
                                                 excludes ? &*excludes : nullptr));
                 })
      .method("floatNormal", &FlxRandom::floatNormal, {Dynamic(0), Dynamic(1)})
      .method("bool", &FlxRandom::randomBool, {Dynamic(50)})
      .method("sign", &FlxRandom::sign, {Dynamic(50)})
      .method("weightedPick", &FlxRandom::weightedPick)
      .rawMethod("getObject", 4,
                 [](FlxRandom* r, Args a) {
                   runtime::Array* objects = argAt(a, 0).asArray();
                   // Without an array to pick from, the result is null and the generator does not
                   // advance.
                   if (!objects) return Dynamic();
                   auto weights = listAt<double>(a, 1);
                   Dynamic end = argAt(a, 3);
                   auto index = r->getObjectIndex(objects->get_length(), weights ? &*weights : nullptr,
                                                  argAt(a, 2).asInt(),
                                                  end.isNull() ? std::nullopt : std::optional<int32_t>(end.asInt()));
                   // An empty array gives no index, and the script gets null.
                   return index ? objects->get(*index) : Dynamic();
                 })
      .rawMethod("color", 4, [](FlxRandom* r, Args a) {
        Dynamic alpha = argAt(a, 2);
        return runtime::toDynamic(r->color(colorAt(a, 0), colorAt(a, 1),
                                           alpha.isNull() ? std::nullopt : std::optional<int32_t>(alpha.asInt()),
                                           argAt(a, 3).asBool()));
      });
}

}  // namespace flixel::math
