#pragma once
// The base of every modifier that places or changes notes and receptors.

#include "tempra/modchart/Modifier.h"

namespace tempra::modchart {

class NoteModifier : public Modifier {
  RUNTIME_OBJECT(NoteModifier)
 public:
  ModifierType getModType() const override { return ModifierType::NOTE_MOD; }
};

}  // namespace tempra::modchart
