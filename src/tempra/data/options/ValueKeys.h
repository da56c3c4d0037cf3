#pragma once
// The arithmetic of a number row under the left and right keys, shared by
// every menu that steps values: one step per press, a continuous run once a
// key has been held for more than half a second, bounds and rounding by the
// row's kind; and what every such menu shows of a row.

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/Array.h"
#include "runtime/Dynamic.h"

namespace tempra::data::options {

struct ValueKeys {
  // Seconds a key must be held before the value runs continuously.
  static constexpr double kHoldDelay = 0.5;

  std::string kind;  // "int", "float" or "percent"
  double step = 1;
  runtime::Dynamic minValue;  // none: unbounded
  runtime::Dynamic maxValue;
  int32_t decimals = 1;
  double scrollSpeed = 50;

  // The running value after one press from `value`.
  double pressed(double value, bool left) const;
  // The running value after `elapsed` seconds of a held key.
  double held(double running, bool left, double elapsed) const;
  // What the preference receives for a running value: an Int for "int"
  // rows, else the value rounded to `decimals` places.
  runtime::Dynamic written(double running) const;
  double clamp(double value) const;

  // One frame of `row` under a held left or right key: a press steps from
  // the row's value, a hold past the delay runs on from `running`. Writes
  // the row and gives the new running value; nothing when the frame
  // changes nothing.
  template <class Row>
  std::optional<double> apply(Row& row, bool pressedNow, bool left, double running, double heldFor,
                              double elapsed) const {
    if (pressedNow)
      running = pressed(row.getValue().asFloat(), left);
    else if (heldFor > kHoldDelay)
      running = held(running, left, elapsed);
    else
      return std::nullopt;
    row.setValue(written(running));
    return running;
  }

  // Where a hold on `row` starts: its number, 0 for a row without one.
  template <class Row>
  static double startOf(const Row* row) {
    const runtime::Dynamic value = row ? row->getValue() : runtime::Dynamic();
    return value.isNumber() ? value.asFloat() : 0;
  }

  // The keys of a row with a step, bounds, decimals and hold speed.
  template <class Row>
  static ValueKeys of(const Row& row, const std::string& kind) {
    ValueKeys keys;
    keys.kind = kind;
    keys.step = row.changeValue.asFloat();
    keys.minValue = row.minValue;
    keys.maxValue = row.maxValue;
    keys.decimals = row.decimals;
    keys.scrollSpeed = row.scrollSpeed;
    return keys;
  }

  // What a "percent" row is given on creation: shown as a percentage,
  // from 0 to 1 in hundredths.
  template <class Row>
  static void makePercent(Row& row) {
    row.displayFormat = "%v%";
    row.changeValue = runtime::Dynamic::rawFloat(0.01);
    row.minValue = runtime::Dynamic(0);
    row.maxValue = runtime::Dynamic(1);
    row.scrollSpeed = 0.5;
    row.decimals = 2;
  }

  // A row's display text: `format` with "%v" standing for the value (a
  // percent row's times 100, an Int staying an Int), then "%d" for the
  // default value.
  static std::string shown(const std::string& format, const runtime::Dynamic& value,
                           const runtime::Dynamic& defaultValue, bool percent);
  // The place of `text` among a text row's choices; -1 when absent.
  static int32_t choiceIndex(const runtime::Array* options, const std::string& text);
};

}  // namespace tempra::data::options
