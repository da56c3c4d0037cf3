/*
 * Computes the easing curves and registers them, with their tunable constants, for scripts. Most
 * families come in three shapes: "In" starts slowly, "Out" is its mirror image, and "InOut" joins
 * a half-size copy of each at progress 0.5. The functions keep no state of their own, but some
 * read the public statics at each call. Progress is not clamped, so callers should stay within 0
 * to 1.
 */
#include "flixel/tweens/FlxEase.h"

#include <cmath>
#include <numbers>

#include "runtime/Bind.h"
#include "runtime/StaticsBuilder.h"

namespace flixel::tweens {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kOvershoot = 1.70158;
// Exactly one more than kOvershoot, which makes backIn end at 2.70158 - 1.70158 = 1.
constexpr double kOvershootNext = 2.70158;
// Equals 2.75 squared, so the first arc of bounceOut reaches 1 just at B1, which is 1 / 2.75.
constexpr double kBounce = 7.5625;

// Flat at both ends and symmetric: 0.5 gives 0.25 * 2 = 0.5. The In and Out variants below rely on
// that midpoint.
double smoothStep(double x) { return x * x * (3 - 2 * x); }
// Its second derivative is also zero at both ends; 0.5 gives 0.125 * 4 = 0.5.
double smootherStep(double x) { return x * x * x * (x * (6 * x - 15) + 10); }

}  // namespace

// Half of pi, not twice pi.
double FlxEase::PI2 = kPi / 2;
double FlxEase::EL = 2 * kPi / 0.45;
// B1, B2 and B4 are the times at which bounceOut touches 1. B3, B5 and B6 are the middles of the
// arcs between them: 1.5 lies halfway from 1 to 2, 2.25 from 2 to 2.5, and 2.625 from 2.5 to 2.75.
double FlxEase::B1 = 1 / 2.75;
double FlxEase::B2 = 2 / 2.75;
double FlxEase::B3 = 1.5 / 2.75;
double FlxEase::B4 = 2.5 / 2.75;
double FlxEase::B5 = 2.25 / 2.75;
double FlxEase::B6 = 2.625 / 2.75;
// Must not fall below 1: the elastic curves take the arcsine of 1 / amplitude, which would then be
// NaN.
double FlxEase::ELASTIC_AMPLITUDE = 1;
// Measured in progress, so 0.4 makes 2.5 waves in one run.
double FlxEase::ELASTIC_PERIOD = 0.4;

double FlxEase::linear(double t) { return t; }
double FlxEase::quadIn(double t) { return t * t; }
double FlxEase::quadOut(double t) { return -t * (t - 2); }
double FlxEase::quadInOut(double t) {
  double u = t - 1;
  // Both formulas give 0.5 at the middle, so the halves meet without a jump.
  return t <= 0.5 ? t * t * 2 : 1 - u * u * 2;
}
double FlxEase::cubeIn(double t) { return t * t * t; }
// Shifting by one makes u run from -1 to 0, which turns the In curve around to end at 1.
double FlxEase::cubeOut(double t) {
  double u = t - 1;
  return 1 + u * u * u;
}
double FlxEase::cubeInOut(double t) {
  double u = t - 1;
  return t <= 0.5 ? t * t * t * 4 : 1 + u * u * u * 4;
}
double FlxEase::quartIn(double t) { return t * t * t * t; }
double FlxEase::quartOut(double t) {
  double u = t - 1;
  // Subtracts where cubeOut adds, since an even power loses the sign of u.
  return 1 - u * u * u * u;
}
double FlxEase::quartInOut(double t) {
  if (t <= 0.5) return t * t * t * t * 8;
  // Maps the second half to -1 to 0; at its start the result is (1 - 1) / 2 + 0.5 = 0.5.
  double u = t * 2 - 2;
  return (1 - u * u * u * u) / 2 + 0.5;
}
double FlxEase::quintIn(double t) { return t * t * t * t * t; }
double FlxEase::quintOut(double t) {
  double u = t - 1;
  return u * u * u * u * u + 1;
}
double FlxEase::quintInOut(double t) {
  double u = t * 2;
  // At exactly 0.5 the second branch applies: u becomes -1 and the result is (-1 + 2) / 2 = 0.5.
  if (u < 1) return (u * u * u * u * u) / 2;
  u -= 2;
  return (u * u * u * u * u + 2) / 2;
}
// Stretches the first half of the S-curve over the whole run, so 1 gives 2 * 0.5 = 1.
double FlxEase::smoothStepIn(double t) { return 2 * smoothStep(t / 2); }
// Stretches the second half instead; subtracting 1 brings its start of 2 * 0.5 down to 0.
double FlxEase::smoothStepOut(double t) { return 2 * smoothStep(t / 2 + 0.5) - 1; }
double FlxEase::smoothStepInOut(double t) { return smoothStep(t); }
double FlxEase::smootherStepIn(double t) { return 2 * smootherStep(t / 2); }
double FlxEase::smootherStepOut(double t) { return 2 * smootherStep(t / 2 + 0.5) - 1; }
double FlxEase::smootherStepInOut(double t) { return smootherStep(t); }
double FlxEase::sineIn(double t) { return 1 - std::cos(PI2 * t); }
double FlxEase::sineOut(double t) { return std::sin(PI2 * t); }
double FlxEase::sineInOut(double t) { return 0.5 - std::cos(kPi * t) / 2; }
double FlxEase::bounceIn(double t) { return 1 - bounceOut(1 - t); }
// Four arcs of one parabola, each lifted so that it meets its neighbours at 1. The second sinks to
// 0.75 at B3 and is back at 1 at B2, where the squared distance adds 0.25.
double FlxEase::bounceOut(double t) {
  if (t < B1) return kBounce * t * t;
  if (t < B2) return kBounce * (t - B3) * (t - B3) + 0.75;
  if (t < B4) return kBounce * (t - B5) * (t - B5) + 0.9375;
  return kBounce * (t - B6) * (t - B6) + 0.984375;
}
double FlxEase::bounceInOut(double t) {
  return t < 0.5 ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2;
}
// Follows a quarter circle; progress above 1 makes the root negative and the result NaN.
double FlxEase::circIn(double t) { return -(std::sqrt(1 - t * t) - 1); }
double FlxEase::circOut(double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
double FlxEase::circInOut(double t) {
  if (t <= 0.5) return (std::sqrt(1 - t * t * 4) - 1) / -2;
  return (std::sqrt(1 - (t * 2 - 2) * (t * 2 - 2)) + 1) / 2;
}
// Starts at 2 to the power -10, about 0.001, and not at 0; expoOut likewise ends at about 0.999.
double FlxEase::expoIn(double t) { return std::pow(2, 10 * (t - 1)); }
double FlxEase::expoOut(double t) { return -std::pow(2, -10 * t) + 1; }
double FlxEase::expoInOut(double t) {
  if (t < 0.5) return std::pow(2, 10 * (t * 2 - 1)) / 2;
  return (-std::pow(2, -10 * (t * 2 - 1)) + 2) / 2;
}
// Negative until t reaches 1.70158 / 2.70158, about 0.63, which gives the pull backwards before
// the move.
double FlxEase::backIn(double t) { return t * t * (kOvershootNext * t - kOvershoot); }
double FlxEase::backOut(double t) {
  double u = t - 1;
  return 1 - u * u * (-kOvershootNext * u - kOvershoot);
}
double FlxEase::backInOut(double t) {
  double u = t * 2;
  if (u < 1) return u * u * (kOvershootNext * u - kOvershoot) / 2;
  double v = u - 2;
  return (1 - v * v * (-kOvershootNext * v - kOvershoot)) / 2 + 0.5;
}
double FlxEase::elasticIn(double t) {
  double u = t - 1;
  double a = ELASTIC_AMPLITUDE, p = ELASTIC_PERIOD;
  // The arcsine term shifts the wave so that the run ends on its goal. With amplitude 1 the shift
  // is a quarter period, and at t = 1 the sine is -1, which the leading minus turns into 1.
  return -(a * std::pow(2, 10 * u) * std::sin((u - p / (2 * kPi) * std::asin(1 / a)) * (2 * kPi) / p));
}
double FlxEase::elasticOut(double t) {
  double a = ELASTIC_AMPLITUDE, p = ELASTIC_PERIOD;
  // The same shift makes the start exact: at t = 0 the sine is -1, and adding 1 gives 0.
  return a * std::pow(2, -10 * t) * std::sin((t - p / (2 * kPi) * std::asin(1 / a)) * (2 * kPi) / p) + 1;
}
double FlxEase::elasticInOut(double t) {
  double p = ELASTIC_PERIOD;
  double u = t - 0.5;
  // A fixed quarter period is the shift for amplitude 1, so this curve reads only ELASTIC_PERIOD.
  // At t = 0.5 the wave is -1 and both branches give 0.5.
  double wave = std::sin((u - p / 4) * (2 * kPi) / p);
  if (t < 0.5) return -0.5 * std::pow(2, 10 * u) * wave;
  return std::pow(2, -10 * u) * wave * 0.5 + 1;
}

RUNTIME_REGISTER() {
  // The fields are bound by address, so a script writes the very variables the curves read.
  runtime::StaticsBuilder("flixel.tweens.FlxEase")
      .staticField("PI2", &FlxEase::PI2)
      .staticField("EL", &FlxEase::EL)
      .staticField("B1", &FlxEase::B1)
      .staticField("B2", &FlxEase::B2)
      .staticField("B3", &FlxEase::B3)
      .staticField("B4", &FlxEase::B4)
      .staticField("B5", &FlxEase::B5)
      .staticField("B6", &FlxEase::B6)
      .staticField("ELASTIC_AMPLITUDE", &FlxEase::ELASTIC_AMPLITUDE)
      .staticField("ELASTIC_PERIOD", &FlxEase::ELASTIC_PERIOD)
      .staticMethod("linear", &FlxEase::linear)
      .staticMethod("quadIn", &FlxEase::quadIn)
      .staticMethod("quadOut", &FlxEase::quadOut)
      .staticMethod("quadInOut", &FlxEase::quadInOut)
      .staticMethod("cubeIn", &FlxEase::cubeIn)
      .staticMethod("cubeOut", &FlxEase::cubeOut)
      .staticMethod("cubeInOut", &FlxEase::cubeInOut)
      .staticMethod("quartIn", &FlxEase::quartIn)
      .staticMethod("quartOut", &FlxEase::quartOut)
      .staticMethod("quartInOut", &FlxEase::quartInOut)
      .staticMethod("quintIn", &FlxEase::quintIn)
      .staticMethod("quintOut", &FlxEase::quintOut)
      .staticMethod("quintInOut", &FlxEase::quintInOut)
      .staticMethod("smoothStepIn", &FlxEase::smoothStepIn)
      .staticMethod("smoothStepOut", &FlxEase::smoothStepOut)
      .staticMethod("smoothStepInOut", &FlxEase::smoothStepInOut)
      .staticMethod("smootherStepIn", &FlxEase::smootherStepIn)
      .staticMethod("smootherStepOut", &FlxEase::smootherStepOut)
      .staticMethod("smootherStepInOut", &FlxEase::smootherStepInOut)
      .staticMethod("sineIn", &FlxEase::sineIn)
      .staticMethod("sineOut", &FlxEase::sineOut)
      .staticMethod("sineInOut", &FlxEase::sineInOut)
      .staticMethod("bounceIn", &FlxEase::bounceIn)
      .staticMethod("bounceOut", &FlxEase::bounceOut)
      .staticMethod("bounceInOut", &FlxEase::bounceInOut)
      .staticMethod("circIn", &FlxEase::circIn)
      .staticMethod("circOut", &FlxEase::circOut)
      .staticMethod("circInOut", &FlxEase::circInOut)
      .staticMethod("expoIn", &FlxEase::expoIn)
      .staticMethod("expoOut", &FlxEase::expoOut)
      .staticMethod("expoInOut", &FlxEase::expoInOut)
      .staticMethod("backIn", &FlxEase::backIn)
      .staticMethod("backOut", &FlxEase::backOut)
      .staticMethod("backInOut", &FlxEase::backInOut)
      .staticMethod("elasticIn", &FlxEase::elasticIn)
      .staticMethod("elasticOut", &FlxEase::elasticOut)
      .staticMethod("elasticInOut", &FlxEase::elasticInOut);
}

}  // namespace flixel::tweens
