#pragma once
// Per-lane animation names for mod scripts to read and extend: one list per
// kind of lane sprite, index i belonging to lane i. The game's own sprites
// take their names from the note skin instead.

#include <string>

#include "runtime/Array.h"
#include "runtime/Object.h"

namespace tempra::data {

class NoteAnimations : public runtime::Object {
  RUNTIME_OBJECT(NoteAnimations)
 public:
  void construct() {}

  static runtime::Ref<runtime::Array> notes;
  static runtime::Ref<runtime::Array> sustains;
  static runtime::Ref<runtime::Array> sustainEnds;
  static runtime::Ref<runtime::Array> receptors;
  static runtime::Ref<runtime::Array> receptorsPress;
  static runtime::Ref<runtime::Array> receptorsConfirm;
  static runtime::Ref<runtime::Array> singAnimations;
  static runtime::Ref<runtime::Array> splashes;
  static runtime::Ref<runtime::Array> pixelFrames;

  // New empty lists; whoever holds an old one keeps its names.
  static void reset();
  static void addNewKey(const std::string& note, const std::string& sustain, const std::string& sustainEnd,
                        const std::string& receptor, const std::string& receptorPress,
                        const std::string& receptorConfirm, const std::string& sing,
                        const std::string& splash);
  static void resetToDefault();
};

}  // namespace tempra::data
