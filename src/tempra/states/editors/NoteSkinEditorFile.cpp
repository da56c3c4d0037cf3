// The note-skin editor's save: the skin record as a tab-indented file
// through the save dialog.

#include "flixel/addons/ui/FlxUIInputText.h"
#include "runtime/Anon.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/states/editors/EditorFiles.h"
#include "tempra/states/editors/NoteSkinEditor.h"

namespace tempra::states::editors {

using runtime::Dynamic;
using runtime::Symbol;

namespace {

const char* const kSavedKeys[] = {
    "extraSkin",      "singAnimations", "playerSkin", "receptorAnimations", "noteSplashAnimations",
    "noteAnimations", "pixelSize",      "hasQuants",  "noteSplashSkin",     "isQuants",
    "globalSkin",     "antialiasing",   "isPixel",    "opponentSkin",       "sustainSuffix"};

}  // namespace

Dynamic NoteSkinEditor::skinRecord() {
  runtime::Anon* data = handler ? handler->data.asAnon() : nullptr;
  auto record = runtime::makeAnon();
  if (!data) return Dynamic(record);
  for (const char* key : kSavedKeys) record->set(Symbol(key), data->get(Symbol(key)));
  // What the file had beyond the editor's keys goes back as it was; the
  // defaults the reader filled in do not.
  for (const std::string& key : handler->givenKeys)
    if (!record->has(Symbol(key)) && data->has(Symbol(key))) record->set(Symbol(key), data->get(Symbol(key)));
  return Dynamic(record);
}

void NoteSkinEditor::saveSkin() {
  runtime::Anon* data = handler ? handler->data.asAnon() : nullptr;
  if (!data) return;
  const Dynamic player = data->get(Symbol("playerSkin"));
  const Dynamic global = data->get(Symbol("globalSkin"));
  // Only a texture name can stand in for both; an empty or missing global
  // texture would leave the skin drawing nothing.
  if (player == data->get(Symbol("opponentSkin")) && global.isString() && !global.toString().empty()) {
    data->set(Symbol("playerSkin"), global);
    data->set(Symbol("opponentSkin"), global);
  }
  const std::string text = EditorFiles::print(skinRecord());
  if (text.empty()) return;
  EditorFiles::save(_file, text, (nameInput ? nameInput->text : name.value_or("")) + ".json",
                    EditorFiles::saveHandlers(this), "noteskins");
}

void NoteSkinEditor::onSaveComplete(Dynamic event) {
  EditorFiles::saveComplete(_file, EditorFiles::saveHandlers(this), event);
  // A skin saved where the editor looks is in its list at once.
  reloadDropdown();
}
void NoteSkinEditor::onSaveCancel(Dynamic) {
  EditorFiles::saveCancel(_file, EditorFiles::saveHandlers(this));
}
void NoteSkinEditor::onSaveError(Dynamic event) {
  EditorFiles::saveError(_file, EditorFiles::saveHandlers(this), event);
}

}  // namespace tempra::states::editors
