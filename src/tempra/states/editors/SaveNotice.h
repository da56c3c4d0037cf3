#pragma once
// The line an editor shows on screen when one of its saves ends: which file
// was saved and where, or why nothing was saved. Every editor's save ends
// in the shared file steps, which put the notice up over the current
// screen: one at a time, on the topmost camera, fading after a few seconds
// of frames.

#include <string>

#include "flixel/group/FlxTypedGroup.h"
#include "runtime/Object.h"

namespace flixel {
class FlxSprite;
namespace text {
class FlxText;
}
}  // namespace flixel

namespace tempra::states::editors {

class SaveNotice : public flixel::group::FlxTypedGroup {
  RUNTIME_OBJECT(SaveNotice)
 public:
  // Seconds of full sight, then of fading out.
  static constexpr double SHOWN = 3.0;
  static constexpr double FADE = 0.5;

  void construct();
  void update(double elapsed) override;

  // Puts the notice up over the current screen with `words`, in the
  // failure colour when `failed`; a notice already showing there takes the
  // new words and starts again, on top.
  static SaveNotice* show(const std::string& words, bool failed);
  // The notice showing on the current screen; null when none is.
  static SaveNotice* showing();

  // "Saved <file> in <folder>", the folder as the content root names it.
  static std::string savedWords(const std::string& path);
  static std::string failedWords(const std::string& reason);

  const std::string& words() const;
  bool failed = false;

 private:
  void place();
  void fade(double alpha);

  runtime::Ref<flixel::FlxSprite> box_;
  runtime::Ref<flixel::text::FlxText> text_;
  double age_ = 0;
};

}  // namespace tempra::states::editors
