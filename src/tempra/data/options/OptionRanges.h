#pragma once
// The ranges of the option rows that hold numbers. The rows and the loading
// of a save share them, so a save can never hold what no row could set (a
// frame rate of a billion freezes the loop, one of 1 makes the game crawl).

namespace tempra::data::options {

struct OptionRange {
  double min;
  double max;
};

inline constexpr OptionRange kFramerateRange{60, 240};
inline constexpr OptionRange kScrollSpeedRange{0.5, 3};
// The scroll speed's upper bound while the scroll type is constant.
inline constexpr double kConstantScrollSpeedMax = 6;
inline constexpr OptionRange kHealthGainRange{0, 5};
inline constexpr OptionRange kHealthLossRange{0.5, 5};
// The audio offset in milliseconds, as the offset screen moves it.
inline constexpr OptionRange kNoteOffsetRange{0, 500};

}  // namespace tempra::data::options
