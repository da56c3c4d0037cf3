#pragma once
// The note category: the note skin, and the way into the colour editor of
// that skin.

#include "tempra/data/options/BaseOptionsMenu.h"

namespace tempra::data::options {

class NoteSettingsSubState : public BaseOptionsMenu {
  RUNTIME_OBJECT(NoteSettingsSubState)
 public:
  void construct();
  // Opens the colour editor of the current skin over this category.
  void openColours();
};

}  // namespace tempra::data::options
