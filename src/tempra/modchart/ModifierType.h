#pragma once
// The two kinds of modifier: one that places notes and receptors, and any
// other (the plain modifier and every submodifier), which is never applied
// to positions.

namespace tempra::modchart {

enum class ModifierType { NOTE_MOD, MISC_MOD };

}  // namespace tempra::modchart
