// The character editor's files: the character file it saves, the built-in
// template it can apply, and the character files it offers by name.
#include "tempra/states/editors/CharacterEditorState.h"

#include <algorithm>
#include <set>

#include "extensions/FlxUIDropDownMenuEx.h"
#include "flixel/addons/ui/FlxUI.h"
#include "flixel/addons/ui/FlxUIDropDownMenu.h"
#include "runtime/Error.h"
#include "runtime/Json.h"
#include "runtime/Map.h"
#include "runtime/Utf16.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/objects/Character.h"
#include "tempra/states/editors/CharacterEditorStateShared.h"
#include "tempra/states/editors/EditorFiles.h"

namespace tempra::states::editors {

using objects::Character;
using runtime::Dynamic;
using runtime::Symbol;
using namespace character_editor;

namespace {

// The keys the editor writes, in the order it writes them.
const char* const kWritten[] = {
    "animations", "no_antialiasing",  "image",           "position",      "healthicon",
    "flip_x",     "healthbar_colors", "camera_position", "sing_duration", "scale"};

// Tells the editor's own keys from foreign ones for characterData. A key the editor writes has to
// be in kWritten: were "scale" absent there, the value in sourceFile_ would be set over the fresh
// one, because foreign keys are copied last.
bool written(Symbol key) {
  for (const char* k : kWritten)
    if (key == Symbol(k)) return true;
  return false;
}

bool endsWith(const std::string& s, const char* suffix) {
  const std::string tail(suffix);
  // The size test comes first because both sizes are unsigned: for a one-letter name, the
  // subtraction would wrap round to a huge position.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// Builds JSON text by hand, with the same ten keys in the same order as kWritten, so a key added
// to one belongs in the other as well.
std::string CharacterEditorState::templateText() {
  std::string animations;
  const std::pair<const char*, const char*> entries[] = {{"idle", "Dad idle dance"},
                                                         {"singLEFT", "Dad Sing Note LEFT"},
                                                         {"singDOWN", "Dad Sing Note DOWN"},
                                                         {"singUP", "Dad Sing Note UP"},
                                                         {"singRIGHT", "Dad Sing Note RIGHT"}};
  for (const auto& [anim, prefix] : entries) {
    // The separator goes in front of each entry but the first, so no comma trails the last one,
    // which JSON does not allow.
    if (!animations.empty()) animations += ",\n";
    animations +=
        std::string(
            "\t\t{\n\t\t\t\"loop\": false,\n\t\t\t\"offsets\": [\n\t\t\t\t0,\n\t\t\t\t0\n\t\t\t],\n") +
        "\t\t\t\"anim\": \"" + anim + "\",\n\t\t\t\"fps\": 24,\n\t\t\t\"name\": \"" + prefix +
        "\",\n\t\t\t\"indices\": []\n\t\t}";
  }
  return "{\n\t\"animations\": [\n" + animations +
         "\n\t],\n\t\"no_antialiasing\": false,\n\t\"image\": \"characters/template\",\n"
         "\t\"position\": [\n\t\t0,\n\t\t0\n\t],\n\t\"healthicon\": \"face\",\n\t\"flip_x\": false,\n"
         "\t\"healthbar_colors\": [\n\t\t161,\n\t\t161,\n\t\t161\n\t],\n"
         "\t\"camera_position\": [\n\t\t0,\n\t\t0\n\t],\n\t\"sing_duration\": 6.1,\n\t\"scale\": 1\n}";
}

// Needs a loaded character, since char_ is dereferenced untested; saveCharacter returns early
// without one. The flip comes from originalFlipX, not flipX, because flipX also carries the
// mirroring for the player's side: a player character with originalFlipX false is drawn with flipX
// true, yet false is written.
Dynamic CharacterEditorState::characterData() const {
  const Character& c = *char_;
  auto data = runtime::makeAnon({
      {Symbol("animations"), Dynamic(c.animationsArray)},
      {Symbol("no_antialiasing"), Dynamic(c.noAntialiasing)},
      {Symbol("image"), Dynamic(c.imageFile)},
      {Symbol("position"), Dynamic(c.positionArray)},
      {Symbol("healthicon"), Dynamic(c.healthIcon)},
      {Symbol("flip_x"), Dynamic(c.originalFlipX)},
      {Symbol("healthbar_colors"), Dynamic(c.healthColorArray)},
      {Symbol("camera_position"), Dynamic(c.cameraPosition)},
      {Symbol("sing_duration"), Dynamic(c.singDuration)},
      {Symbol("scale"), Dynamic(c.jsonScale)},
  });
  // Mods and tools keep data of their own in the file; it stays.
  if (const runtime::Anon* source = sourceFile_.asAnon())
    for (const auto& [key, value] : source->fields())
      if (!written(key)) data->set(key, value);
  return Dynamic(data);
}

// The text is built at the moment of the call, so later edits are not part of this save. The
// suggested file name follows daAnim, which is why onCharacterChosen must put daAnim back when a
// character could not be read.
void CharacterEditorState::saveCharacter() {
  if (!char_) return;
  EditorFiles::save(_file, EditorFiles::print(characterData()), daAnim + ".json",
                    EditorFiles::saveHandlers(this), "characters");
}

void CharacterEditorState::onSaveComplete(Dynamic event) {
  EditorFiles::saveComplete(_file, EditorFiles::saveHandlers(this), event);
}
void CharacterEditorState::onSaveCancel(Dynamic) {
  EditorFiles::saveCancel(_file, EditorFiles::saveHandlers(this));
}
void CharacterEditorState::onSaveError(Dynamic event) {
  EditorFiles::saveError(_file, EditorFiles::saveHandlers(this), event);
}

// Gives the character and its ghost references to the same parsed arrays, so an entry changed
// through one is changed for both. It uses char_ and ghostChar untested; the button's usable check
// keeps it from running while char_ is empty.
void CharacterEditorState::loadTemplate() {
  const Dynamic parsed = runtime::json::parse(TemplateCharacter);
  const Dynamic animations = member(parsed, "animations");
  for (Character* c : {char_.get(), ghostChar.get()}) {
    // Offsets are kept by animation name, so without clearing them, those of animations the
    // template lacks would linger.
    c->animOffsets->clear();
    c->animationsArray = runtime::Ref<runtime::Array>(animations.asArray());
    // An "animations" value that is no array leaves a null reference; the empty list in its place
    // lets the loop and the length test below run.
    if (!c->animationsArray) c->animationsArray = runtime::makeArray();
    for (const Dynamic& entry : c->animationsArray->items) {
      const runtime::Array* offsets = member(entry, "offsets").asArray();
      c->addOffset(text(member(entry, "anim")), at(offsets, 0), at(offsets, 1));
    }
    if (c->animationsArray->get_length() > 0)
      c->playAnim(text(member(c->animationsArray->items[0], "anim")), true);
    c->singDuration = finite(member(parsed, "sing_duration"), 4);
    c->positionArray = runtime::Ref<runtime::Array>(member(parsed, "position").asArray());
    c->cameraPosition = runtime::Ref<runtime::Array>(member(parsed, "camera_position").asArray());
    c->imageFile = text(member(parsed, "image"));
    c->jsonScale = finite(member(parsed, "scale"), 1);
    c->noAntialiasing = member(parsed, "no_antialiasing").isTrue();
    c->originalFlipX = member(parsed, "flip_x").isTrue();
    c->healthIcon = text(member(parsed, "healthicon"));
    c->healthColorArray = runtime::Ref<runtime::Array>(member(parsed, "healthbar_colors").asArray());
    // The same sum as in getEvent's X stepper branch, so template and stepper agree on placement:
    // a position of 0, 0 puts the sprite at x = OFFSET_X + 100, y = 0.
    c->setPosition(at(c->positionArray.get(), 0) + OFFSET_X + 100, at(c->positionArray.get(), 1));
  }
  // The template's data in place of the file's: nothing of the old file
  // is written back with it.
  sourceFile_ = parsed;
  // The reloads come after the loop because they read the fields it fills: the image reload needs
  // imageFile and animationsArray, and the options reload copies the character's values into the
  // widgets.
  reloadCharacterImage();
  reloadCharacterDropDown();
  reloadCharacterOptions();
  resetHealthBarColor();
  updatePointerPos();
  genBoyOffsets();
}

// Rebuilds characterList and the drop-down together. onCharacterChosen uses the chosen id as an
// index into characterList, so the two must never be changed apart.
void CharacterEditorState::reloadCharacterDropDown() {
  characterList.clear();
  std::set<std::string> listed;
  std::vector<std::string> folders = {Paths::mods("characters/"),
                                      Paths::mods(Paths::currentModDirectory + "/characters/"),
                                      std::string(Paths::CORE_DIRECTORY) + "/shared/characters/"};
  for (const std::string& mod : Paths::getGlobalMods()) folders.push_back(Paths::mods(mod + "/characters/"));
  for (const std::string& folder : folders) {
    // A mod need not have a characters folder; a missing one is passed over.
    if (!ContentFiles::isDirectory(folder)) continue;
    for (const std::string& file : ContentFiles::readDirectory(folder)) {
      if (!endsWith(file, ".json") || ContentFiles::isDirectory(folder + file)) continue;
      // Cuts the five characters of ".json", counted in UTF-16 units: "bf.json" has length 7, so
      // units 0 to 2 remain, "bf".
      const std::string name = runtime::utf16::substring(file, 0, runtime::utf16::length(file) - 5);
      if (std::find(hiddenChars.begin(), hiddenChars.end(), name) != hiddenChars.end()) continue;
      // A name found in several folders is listed once, at the place of its first find. The set
      // only answers whether a name is new; the vector keeps the folder order.
      if (listed.insert(name).second) characterList.push_back(name);
    }
  }
  charDropDown->setData(flixel::addons::ui::FlxUIDropDownMenu::makeStrIdLabelArray(characterList, true));
  charDropDown->set_selectedLabel(daAnim);
}

}  // namespace tempra::states::editors
