#pragma once
// One judgement of a hit: its timing window, score, accuracy weight,
// splash flag and the gameplay state's counter it adds to. The running
// gameplay state holds the table; the judgement of a timing error walks it
// front to back, its last entry taking every error the others do not.

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace tempra::game {

class Rating : public runtime::Object {
  RUNTIME_OBJECT(Rating)
 public:
  void construct(const std::string& name);

  // Score, weight and splash by name; a name outside the table keeps them.
  void setup();
  // Adds `amount` to the running gameplay state's member named `counter`.
  void increase(int32_t amount = 1);

  // The rating of the running gameplay state's table for a timing error
  // (ms, its absolute value); null, with a warning, when no song runs.
  static Rating* judgeNote(const runtime::Dynamic& note, double diff = 0);
  static Rating* judgeTime(double diff = 0);

  std::string name;
  std::string image;
  std::string counter;
  std::optional<double> hitWindow = 0.0;
  double ratingMod = 1;
  int32_t score = 350;
  bool noteSplash = true;
};

}  // namespace tempra::game
