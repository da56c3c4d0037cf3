// Any bytes as the file chosen in an editor's open dialog, through the
// shared open steps: reading, parsing and the acceptance tests of the menu
// character editor and of a least editor. Nothing may throw; an object
// handed back is a JSON object that passed the test, and the dialog has
// ended either way.
//
// Then the same bytes chosen in a live menu character editor's own open
// dialog, answered as the user would and delivered at the next frame: an
// accepted file is adopted (the fields, the stepper, the offset text and the
// shown slot follow it) and an arrow then moves the offset it shows; any
// other file leaves the character as it was. A failing handler is reported
// by the kit instead of thrown, so a report fails here too. The slot the
// character is shown in follows the input's length, so each slot sees every
// kind of file.
//
// The same bytes are also adopted by a dialogue editor and a portrait
// editor made once for the run, as their open dialogs adopt an accepted
// file: the dialogue shows the line at the selection the input picks, the
// portrait is reloaded with its expression list and side boxes. Nothing may
// throw and what they show stays inside the file and the screen.
//
// Then, when the bytes are a week the week editor accepts, its screen takes
// the week over (every field and the preview refreshed) without changing
// it, and a freeplay tab is built around it; neither may throw.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content_root.h"
#include "extensions/FlxUIDropDownMenuEx.h"
#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/addons/ui/FlxUI.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/text/FlxText.h"
#include "platform/app/Stage.h"
#include "platform/files/FilePresenter.h"
#include "platform/files/FileReference.h"
#include "platform/image/PngCodec.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/system/Log.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Error.h"
#include "runtime/Json.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "runtime/Trace.h"
#include "tempra/objects/Alphabet.h"
#include "tempra/objects/DialogueCharacter.h"
#include "tempra/objects/MenuCharacter.h"
#include "tempra/states/editors/DialogueCharacterEditorState.h"
#include "tempra/states/editors/DialogueEditorState.h"
#include "tempra/states/editors/EditorFiles.h"
#include "tempra/states/editors/MenuCharacterEditorState.h"
#include "tempra/states/editors/WeekEditorFreeplayState.h"
#include "tempra/states/editors/WeekEditorState.h"

namespace {

namespace fs = std::filesystem;
using platform::files::DialogAnswer;
using platform::files::FileReference;
using runtime::Dynamic;
using runtime::Symbol;
using tempra::states::editors::EditorFiles;
using tempra::states::editors::MenuCharacterEditorState;

const std::string& chosenPath() {
  static const std::string path = [] {
    std::string pattern = (fs::temp_directory_path() / "fuzz-open-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern + "/chosen.json";
  }();
  return path;
}

void openThrough(const EditorFiles::Acceptance& accept) {
  auto noop = runtime::makeFunction([](runtime::Args) { return Dynamic(); });
  const EditorFiles::Handlers handlers{noop, noop, noop};
  EditorFiles::File file = runtime::make<FileReference>();
  file->addEventListener(FileReference::SELECT, handlers.done);
  file->path = chosenPath();
  file->name = "chosen.json";
  Dynamic loaded;
  try {
    loaded = EditorFiles::loadComplete(file, handlers, accept);
  } catch (...) {
    std::abort();
  }
  if (file) std::abort();
  if (!loaded.isNull() && (!loaded.asAnon() || !accept(loaded))) std::abort();
}

// The user picks the fuzzed file in whatever open dialog is shown.
class PickTheChosenFile : public platform::files::FilePresenter {
 public:
  void presentSave(const std::string&, const platform::files::DialogPlace&, Answer answer) override {
    answer({DialogAnswer::Kind::Cancelled, {}, {}, {}});
  }
  void presentOpen(const std::vector<runtime::Ref<platform::files::FileFilter>>&, const platform::files::DialogPlace&,
                   Answer answer) override {
    const fs::path chosen = chosenPath();
    answer({DialogAnswer::Kind::Chosen, chosen.parent_path().string(), chosen.filename().string(), {}});
  }
};

// A menu character atlas of two frames, so an adopted file can name real
// frames as well as missing ones.
void writeAtlas() {
  const fs::path folder = fs::path(fuzz::contentRoot()) / "assets/shared/images/menucharacters";
  fs::create_directories(folder);
  platform::image::PngCodec::save(platform::image::Image{4, 2, std::vector<uint32_t>(8, 0xFF336699)},
                                  (folder / "Menu_Dad.png").string());
  std::ofstream(folder / "Menu_Dad.xml")
      << "<?xml version=\"1.0\"?>\n<TextureAtlas imagePath=\"Menu_Dad.png\">\n"
         "<SubTexture name=\"M Dad Idle0000\" x=\"0\" y=\"0\" width=\"2\" height=\"2\"/>\n"
         "<SubTexture name=\"M Dad Idle0001\" x=\"2\" y=\"0\" width=\"2\" height=\"2\"/>\n"
         "</TextureAtlas>\n";
}

// A game on a clock of its own, stepped once per frame event, whose screen
// is one created editor for the whole run: making them per input would cost
// far more than the open itself.
int32_t now = 1000;

void frame() {
  now += 20;
  platform::input::Event event;
  platform::app::Stage::current().enterFrame.dispatch(event);
}

constexpr int32_t kLeft = 37;

// A key down for one frame, up in the next, as the stage reports it.
void pressKey(int32_t keyCode) {
  platform::input::KeyboardEvent key;
  key.keyCode = keyCode;
  platform::app::Stage::current().keyDown.dispatch(key);
  frame();
  platform::app::Stage::current().keyUp.dispatch(key);
  frame();
}

MenuCharacterEditorState& editor() {
  static runtime::Ref<flixel::FlxGame> game = [] {
    writeAtlas();
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    auto made = runtime::make<flixel::FlxGame>(
        1280, 720, flixel::FlxGame::InitialState::of<MenuCharacterEditorState>(), 50, 50, true, false);
    made->getTimer = [] { return now; };
    made->addToStage();
    for (int i = 0; i < 5 && !dynamic_cast<MenuCharacterEditorState*>(made->_state.get()); ++i) frame();
    return made;
  }();
  auto* shown = dynamic_cast<MenuCharacterEditorState*>(game->_state.get());
  if (!shown) std::abort();
  return *shown;
}

Dynamic newCharacter() {
  return Dynamic(
      runtime::makeAnon({{Symbol("image"), Dynamic("Menu_Dad")},
                         {Symbol("scale"), Dynamic(1)},
                         {Symbol("position"), Dynamic(runtime::makeArray({Dynamic(0), Dynamic(0)}))},
                         {Symbol("idle_anim"), Dynamic("M Dad Idle")},
                         {Symbol("confirm_anim"), Dynamic("M Dad Idle")},
                         {Symbol("flipX"), Dynamic(false)}}));
}

Dynamic parsedObject(const std::string& text) {
  try {
    Dynamic parsed = runtime::json::parse(text);
    return parsed.asAnon() ? parsed : Dynamic();
  } catch (const runtime::Error&) {
    return Dynamic();
  }
}

void check(bool holds) {
  if (!holds) std::abort();
}

void openInEditor(const std::string& text, int32_t slot) {
  MenuCharacterEditorState& e = editor();
  if (e.curTypeSelected != slot) {
    e.curTypeSelected = slot;
    e.updateCharTypeBox();
  }
  const Dynamic before = newCharacter();
  e.characterFile = before;
  e.reloadSelectedCharacter();

  e.loadCharacter();
  check(e._file != nullptr);
  frame();
  check(e._file == nullptr);

  const Dynamic expected = parsedObject(text);
  if (expected.isNull() || !MenuCharacterEditorState::acceptsFile(expected)) {
    check(e.characterFile.asObject() == before.asObject());
    return;
  }
  check(e.characterFile.asObject() != before.asObject());
  check(runtime::json::stringify(e.characterFile) == runtime::json::stringify(expected));
  auto member = [&](const char* name) { return runtime::Reflect::field(expected, Symbol(name)); };
  const Dynamic image = member("image");
  check(e.imageInputText->text == (image.isString() ? image.toString() : std::string()));
  check(e.idleInputText->text == member("idle_anim").toString());
  check(e.confirmInputText->text == member("confirm_anim").toString());
  check(std::isfinite(e.scaleStepper->value) && e.scaleStepper->value >= 0.1 && e.scaleStepper->value <= 30);
  const Dynamic position = member("position");
  check(e.txtOffsets->text == (position.asArray() ? position.toString() : std::string("[0,0]")));
  auto* shown =
      dynamic_cast<tempra::objects::MenuCharacter*>(e.grpWeekCharacters->members.at(size_t(slot)).get());
  check(shown && shown->alpha == 1 && shown->flipX == member("flipX").isTrue());
  check(std::isfinite(shown->offset->x) && std::isfinite(shown->offset->y));
  check(e.curTypeSelected == slot);

  // An arrow then moves the offset from what is shown, whatever the file
  // gave: two whole numbers, shown as they are.
  pressKey(kLeft);
  const runtime::Array* moved = runtime::Reflect::field(e.characterFile, Symbol("position")).asArray();
  check(moved && moved->items.size() == 2 && moved->get(0).isInt() && moved->get(1).isInt());
  check(e.txtOffsets->text == moved->toString());
}

// The bubble and the default portrait the dialogue editors show, as small
// atlases of their own.
void writeDialogueContent() {
  const fs::path images = fs::path(fuzz::contentRoot()) / "assets/shared/images";
  fs::create_directories(images / "dialogue");
  auto atlas = [](const fs::path& base, std::initializer_list<const char*> prefixes) {
    const int count = int(prefixes.size());
    platform::image::PngCodec::save(
        platform::image::Image{4 * count, 4, std::vector<uint32_t>(size_t(16 * count), 0xFFFFFFFF)},
        base.string() + ".png");
    std::ofstream xml(base.string() + ".xml");
    xml << "<?xml version=\"1.0\"?>\n<TextureAtlas imagePath=\"" << base.filename().string() << ".png\">\n";
    int x = 0;
    for (const char* prefix : prefixes) {
      xml << "<SubTexture name=\"" << prefix << "0000\" x=\"" << x
          << "\" y=\"0\" width=\"4\" height=\"4\"/>\n";
      x += 4;
    }
    xml << "</TextureAtlas>\n";
  };
  atlas(images / "speech_bubble",
        {"speech bubble normal", "AHH speech bubble", "speech bubble middle", "AHH Speech Bubble middle"});
  atlas(images / "dialogue/bf", {"bf talk", "bf idle"});
  std::ofstream(images / "dialogue/bf.json")
      << R"({"image": "bf", "dialogue_pos": "right", "scale": 1, "position": [0, 0], "animations": [)"
         R"({"anim": "talk", "loop_name": "bf talk", "loop_offsets": [0, 0], "idle_name": "bf idle", "idle_offsets": [0, 0]}]})";
}

// The game runs and the dialogue content is there before the first editor
// is made.
void dialogueEditorsReady() {
  static const bool done = [] {
    editor();
    writeDialogueContent();
    return true;
  }();
  (void)done;
}

template <class Editor>
Editor& made() {
  static runtime::Ref<Editor> editor = [] {
    dialogueEditorsReady();
    auto e = runtime::make<Editor>();
    e->create();
    return e;
  }();
  return *editor;
}

void adoptDialogue(const Dynamic& expected, size_t size) {
  using tempra::states::editors::DialogueEditorState;
  DialogueEditorState& e = made<DialogueEditorState>();
  const Dynamic before = e.dialogueFile;
  if (expected.isNull() || !DialogueEditorState::acceptsFile(expected)) return;
  e.dialogueFile = expected;
  e.curSelected = int32_t(size % 7);
  e.changeText();
  const runtime::Array* lines = runtime::Reflect::field(expected, Symbol("dialogue")).asArray();
  check(lines && e.curSelected >= 0 && e.curSelected < lines->get_length());
  check(int32_t(size % 7) >= lines->get_length() || e.curSelected == int32_t(size % 7));
  const Dynamic text = runtime::Reflect::field(lines->get(e.curSelected), Symbol("text"));
  check(e.lineInputText->text == (text.isString() ? text.toString() : std::string()));
  check(e.daText && !e.daText->text.empty());
  check(std::isfinite(e.character->x) && std::isfinite(e.character->y));
  e.changeText(1);
  e.changeText(-1);
  e.dialogueFile = before;
}

void adoptPortrait(const Dynamic& expected) {
  using tempra::states::editors::DialogueCharacterEditorState;
  DialogueCharacterEditorState& e = made<DialogueCharacterEditorState>();
  if (expected.isNull() || !DialogueCharacterEditorState::acceptsFile(expected)) return;
  const std::string written = runtime::json::stringify(expected);
  e.character->jsonFile = expected;
  e.reloadCharacter();
  e.reloadAnimationsDropDown();
  e.updateCharTypeBox();
  check(runtime::json::stringify(e.character->jsonFile) == written);
  check(e.ghostLoop->jsonFile.asObject() == expected.asObject() &&
        e.ghostIdle->jsonFile.asObject() == expected.asObject());
  check(!e.animationArray.empty());
  check(int(e.leftCheckbox->checked) + int(e.centerCheckbox->checked) + int(e.rightCheckbox->checked) <= 1);
  check(std::isfinite(e.character->x) && std::isfinite(e.character->y));
  check(e.character->get_width() >= 0 && e.character->get_width() <= 16384 * 1.01);
}

// A week editor built once beside the running screen, never switched to:
// its refresh is what a taken-over week goes through.
tempra::states::editors::WeekEditorState& weekEditor() {
  static runtime::Ref<tempra::states::editors::WeekEditorState> made = [] {
    editor();
    auto e = runtime::make<tempra::states::editors::WeekEditorState>(Dynamic());
    e->create();
    return e;
  }();
  return *made;
}

void adoptWeek(const std::string& text) {
  using tempra::states::editors::WeekEditorFreeplayState;
  using tempra::states::editors::WeekEditorState;
  const Dynamic week = parsedObject(text);
  if (week.isNull() || !WeekEditorState::acceptsFile(week)) return;
  const std::string before = runtime::json::stringify(week);
  try {
    WeekEditorState& e = weekEditor();
    e.weekFile = week;
    e.reloadAllShit();
    check(runtime::json::stringify(e.weekFile) == before);
    check(e.txtTracklist->text.empty() || e.txtTracklist->text.back() == '\n');
    auto tab = runtime::make<WeekEditorFreeplayState>(week);
    tab->create();
    const runtime::Array* songs = runtime::Reflect::field(week, Symbol("songs")).asArray();
    check(tab->grpSongs->get_length() == (songs ? songs->get_length() : 0));
    check(tab->iconArray.size() == size_t(tab->grpSongs->get_length()));
    check(tab->curSelected == 0);
    tab->changeSelection(-1);
    check(tab->grpSongs->get_length() == 0 ? tab->curSelected == 0
                                           : tab->curSelected == tab->grpSongs->get_length() - 1);
    tab->destroy();
  } catch (...) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    fuzz::contentRoot();
    platform::system::Log::setSink([](platform::system::Log::Level, const std::string&) {});
    runtime::Trace::setFunction([](const Dynamic&, const runtime::PosInfos*) {});
    FileReference::presenter = std::make_shared<PickTheChosenFile>();
    flixel::addons::ui::FlxUI::reporter = [](const std::string&, const std::string&) { std::abort(); };
    return true;
  }();
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::ofstream(chosenPath(), std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(size));
  openThrough(&MenuCharacterEditorState::acceptsFile);
  openThrough([](const Dynamic& object) { return EditorFiles::has(object, "probe"); });
  openInEditor(text, int32_t(size % 3));
  const Dynamic expected = parsedObject(text);
  try {
    adoptDialogue(expected, size);
    adoptPortrait(expected);
  } catch (...) {
    std::abort();
  }
  openThrough(&tempra::states::editors::WeekEditorState::acceptsFile);
  adoptWeek(text);
  return 0;
}
