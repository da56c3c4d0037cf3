#pragma once
// Engine and game statics a benchmark sets for its own run, put back as they
// were when it ends: the benchmarks of a program run one after another in
// one process, and each must find the engine as the program started it.
//   benchsupport::Restore keep(flixel::FlxG::save, PlayState::SONG);

#include <tuple>

namespace benchsupport {

template <class... T>
class Restore {
 public:
  explicit Restore(T&... slots) : slots_(slots...), kept_(slots...) {}
  ~Restore() { slots_ = kept_; }
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;

 private:
  std::tuple<T&...> slots_;
  std::tuple<T...> kept_;
};

}  // namespace benchsupport
