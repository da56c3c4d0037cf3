#pragma once
// The engine's seeded pseudo-random generator: a Park-Miller Lehmer
// generator (multiplier 48271, modulus 2^31 - 1), so that a run started from
// one seed with the same calls repeats exactly. On top of the raw draw:
// integers and floats in ranges with exclusions, normal deviates, coin
// flips, weighted picks and random colours. Draws allocate nothing.

#include <cstdint>
#include <optional>
#include <vector>

#include "flixel/util/FlxColor.h"
#include "runtime/Object.h"

namespace flixel::math {

class FlxRandom : public runtime::Object {
  RUNTIME_OBJECT(FlxRandom)
 public:
  static constexpr int32_t MULTIPLIER = 48271;
  static constexpr int32_t MODULUS = 2147483647;

  // Weights of the index range of the last `getObject`; shared by all
  // generators.
  static std::vector<double> _arrayFloatHelper;

  // Without a seed the generator starts from a fresh platform seed.
  void construct();
  void construct(int32_t initialSeed);

  static int32_t rangeBound(int32_t value);

  int32_t resetInitialSeed();
  // Advances the state and returns it (1 .. 2147483646).
  double generate();

  // `int`, `float` and `bool` of the registry. An exclusion list that leaves
  // no value of the range is reported and gives the lower bound.
  int32_t randomInt(int32_t min = 0, int32_t max = MODULUS, const std::vector<int32_t>* excludes = nullptr);
  double randomFloat(double min = 0, double max = 1, const std::vector<double>* excludes = nullptr);
  double floatNormal(double mean = 0, double stdDev = 1);
  bool randomBool(double chance = 50);
  int32_t sign(double chance = 50);
  int32_t weightedPick(const std::vector<double>& weights);

  // The index `getObject` picks, or nothing for an empty array.
  std::optional<int32_t> getObjectIndex(int32_t length, const std::vector<double>* weights = nullptr,
                                        int32_t startIndex = 0, std::optional<int32_t> endIndex = std::nullopt);
  template <class T>
  T getObject(const std::vector<T>& objects, const std::vector<double>* weights = nullptr, int32_t startIndex = 0,
              std::optional<int32_t> endIndex = std::nullopt) {
    auto index = getObjectIndex(static_cast<int32_t>(objects.size()), weights, startIndex, endIndex);
    if (!index || *index < 0 || *index >= static_cast<int32_t>(objects.size())) return T();
    return objects[static_cast<size_t>(*index)];
  }

  util::FlxColor color(std::optional<util::FlxColor> min = std::nullopt,
                       std::optional<util::FlxColor> max = std::nullopt, std::optional<int32_t> alpha = std::nullopt,
                       bool greyScale = false);

  int32_t get_currentSeed() const;
  int32_t set_currentSeed(int32_t value);
  int32_t set_initialSeed(int32_t value);

  int32_t initialSeed = 1;
  bool _hasFloatNormalSpare = false;
  double _floatNormalRand1 = 0;
  double _floatNormalRand2 = 0;
  double _twoPI = 0;
  double _floatNormalRho = 0;
  // The state: a whole number in 1 .. 2147483646.
  double internalSeed = 1;

 private:
  // The unit draw state / MODULUS, strictly between 0 and 1.
  double unitDraw() { return generate() / MODULUS; }
  int32_t channel(std::optional<util::FlxColor> min, std::optional<util::FlxColor> max, int shift);
};

}  // namespace flixel::math
