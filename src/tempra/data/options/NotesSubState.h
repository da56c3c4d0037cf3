#pragma once
// The lane colour editor: one row per lane of `ClientPrefs.arrowHSV`, its
// note tinted live through the colour-swap shader. The cursor is kept for
// the whole run, so the menu reopens where it was left.

#include <cstdint>

#include "tempra/data/options/NoteColourMenu.h"

namespace tempra::data::options {

class NotesSubState : public NoteColourMenu {
  RUNTIME_OBJECT(NotesSubState)
 public:
  static inline int32_t curSelected = 0;
  static inline int32_t typeSelected = 0;

  void construct();

 protected:
  int32_t& selectedRow() const override { return curSelected; }
  int32_t& selectedType() const override { return typeSelected; }
  runtime::Array* table() const override;
  std::optional<int32_t> resetTarget(int32_t, int32_t) const override { return 0; }
  void placeCaption() override;
};

}  // namespace tempra::data::options
