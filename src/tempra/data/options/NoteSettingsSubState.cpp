/*
 * Fills the note category with the skin choice and a button whose callback opens one of two colour
 * editors, according to the skin set when it is pressed.
 */
#include "tempra/data/options/NoteSettingsSubState.h"

#include "runtime/Bind.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/options/NotesSubState.h"
#include "tempra/data/options/QuantNotesSubState.h"

namespace tempra::data::options {

using runtime::Dynamic;

void NoteSettingsSubState::construct() {
  title = "Notes";
  rpcTitle = "Note Settings Menu";
  addOption(
      runtime::make<Option>(
          "Note Skin",
          std::string("Changes how notes look. Quants change colour depending on the beat it's at, while "
                      "vanilla is normal DOV"),
          std::string("noteSkin"), std::string("string"), Dynamic("Vanilla"),
          runtime::makeArray({Dynamic("Vanilla"), Dynamic("Quants"), Dynamic("QuantStep")}))
          .get());
  auto customize = runtime::make<Option>("Customize", std::string("Change your note colours\n[Press Enter]"),
                                         std::string(""), std::string("button"), Dynamic(true));
  // Bound to this menu object, so the editor opens as a substate of this category.
  customize->callback = action(&NoteSettingsSubState::openColours);
  addOption(customize.get());
  BaseOptionsMenu::construct();
}

void NoteSettingsSubState::openColours() {
  // The skin is read at each press, not remembered from `construct`, so the editor follows the
  // current preference. "Quants" and "QuantStep" share one editor; any other value, "Vanilla"
  // included, gets the plain one.
  if (ClientPrefs::noteSkin == "QuantStep" || ClientPrefs::noteSkin == "Quants")
    openSubState(runtime::make<QuantNotesSubState>().get());
  else
    openSubState(runtime::make<NotesSubState>().get());
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<NoteSettingsSubState>("tempra.data.options.NoteSettingsSubState",
                                              "tempra.data.options.BaseOptionsMenu")
      .constructor<>();
}

}  // namespace tempra::data::options
