#pragma once
// The colour editor of the quantised note skins: one row per beat division
// (4th to 192nd) in a list that eases to keep the selected row in view.
// It edits the list the notes of the active skin read, and a reset returns
// a number to that skin's default.

#include <cstdint>

#include "runtime/Array.h"
#include "tempra/data/options/NoteColourMenu.h"

namespace tempra::data::options {

class QuantNotesSubState : public NoteColourMenu {
  RUNTIME_OBJECT(QuantNotesSubState)
 public:
  static inline int32_t curSelected = 0;
  static inline int32_t typeSelected = 0;
  static runtime::Ref<runtime::Array> quantizations;
  // The built-in triples of "Quants" and of "QuantStep", one per division.
  static runtime::Ref<runtime::Array> defaults;
  static runtime::Ref<runtime::Array> quantStepmania;

  void construct();

  runtime::Ref<flixel::group::FlxTypedGroup> grpQuants;

 protected:
  int32_t& selectedRow() const override { return curSelected; }
  int32_t& selectedType() const override { return typeSelected; }
  runtime::Array* table() const override;
  std::optional<int32_t> resetTarget(int32_t row, int32_t type) const override;
  void afterKeys(double elapsed) override;
};

}  // namespace tempra::data::options
