#pragma once
// What the note-skin editor is working on: receptors, notes or splashes.
// Scripts see it as an enumeration whose values print as their names.

#include <string>

namespace tempra::states::editors {

enum class MODE { STRUMS, NOTES, SPLASHES };

// "STRUMS", "NOTES" or "SPLASHES".
std::string modeToString(MODE mode);

}  // namespace tempra::states::editors
