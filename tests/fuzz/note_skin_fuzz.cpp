// Any byte string as a note-skin file: it either raises runtime::Error or
// completes into a skin that answers every checked read, and on which a
// tap note, its hold pieces, a receptor and a play field are built (or
// raise runtime::Error), whatever textures, lanes and sizes it names and
// however many lanes are installed with it.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "platform/image/PngCodec.h"
#include "runtime/Anon.h"
#include "runtime/Error.h"
#include "runtime/Map.h"
#include "runtime/Registry.h"
#include "runtime/Trace.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/StrumNote.h"

namespace {

using runtime::Dynamic;
using runtime::Ref;
using tempra::data::NoteSkinHelper;
using tempra::objects::Note;
using tempra::objects::PlayField;
using tempra::objects::StrumNote;

// Aborts so that a failed check cannot be mistaken for the runtime::Error that the entry point
// accepts while building.
void check(bool ok) {
  if (!ok) std::abort();
}

// Writes a picture of one opaque grey, creating missing folders first. Widening w to size_t before
// the multiplication keeps the pixel count from overflowing an int.
void image(const std::filesystem::path& file, int w, int h) {
  std::filesystem::create_directories(file.parent_path());
  platform::image::Image picture{w, h, std::vector<uint32_t>(size_t(w) * h, 0xFF808080)};
  platform::image::PngCodec::save(picture, file.string());
}

// The default atlas (one 8 x 8 frame per name the default skin asks for)
// and the pixel sheets, in a content root of their own.
void writeContent(const std::filesystem::path& root) {
  const std::filesystem::path images = root / "assets/shared/images";
  std::vector<std::string> names;
  const char* colours[] = {"purple", "blue", "green", "red"};
  // These are lookup names, so the spelling "pruple" has to stay as it is.
  const char* ends[] = {"pruple end hold", "blue hold end", "green hold end", "red hold end"};
  const char* arrows[] = {"LEFT", "DOWN", "UP", "RIGHT"};
  const char* words[] = {"left", "down", "up", "right"};
  for (int i = 0; i < 4; ++i) {
    const std::string w = words[i];
    // Six names for each of four directions make 24 frames, each ending in "0000", such as
    // "arrowLEFT0000".
    for (const std::string& n :
         {std::string(colours[i]), std::string(colours[i]) + " hold piece", std::string(ends[i]),
          std::string("arrow") + arrows[i], w + " press", w + " confirm"})
      names.push_back(n + "0000");
  }
  std::string xml = "<TextureAtlas>";
  for (size_t i = 0; i < names.size(); ++i)
    xml += "<SubTexture name=\"" + names[i] + "\" x=\"" + std::to_string(i * 8) +
           "\" y=\"0\" width=\"8\" height=\"8\"/>";
  xml += "</TextureAtlas>";
  // The width follows from the list: 24 names of 8 pixels give 192. The XML places frame i at x =
  // i * 8, so both must change together.
  image(images / "NOTE_assets.png", int(names.size()) * 8, 8);
  std::ofstream(images / "NOTE_assets.xml") << xml;
  image(images / "pixel.png", 68, 85);
  image(images / "pixelENDS.png", 28, 12);
}

// Runs outside any try block: once a skin has loaded, a runtime::Error from one of these reads is
// a failure, not an accepted refusal. Lanes and colour indexes start at -1 and run on past four
// lanes, so out-of-range requests are part of the test.
void readEverything(NoteSkinHelper& skin) {
  for (const char* table :
       {"noteAnimations", "receptorAnimations", "noteSplashAnimations", "noteCoverAnimations"})
    for (int lane = -1; lane < 8; ++lane)
      if (runtime::Array* entries = skin.lane(table, lane))
        for (const Dynamic& e : entries->items) NoteSkinHelper::entry(e);
  for (int lane = -1; lane < 8; ++lane) skin.laneColor(lane);
  const auto [columns, rows] = skin.pixelSize();
  check(columns >= 1 && rows >= 1);
  for (int i = -1; i < 12; ++i) skin.colour(tempra::data::ClientPrefs::quantHSV, "quantHSV", i);
}

// Builds a tap note followed by two hold pieces, each given the one before it as its predecessor.
// The local Refs keep all three notes alive until the function returns, also after piece is
// destroyed. A runtime::Error on the way is accepted by the caller, but a failed check is not.
void buildOn(int keys) {
  auto head = runtime::make<Note>(0.0, 0);
  auto piece = runtime::make<Note>(125.0, 0, head.get(), true);
  auto end = runtime::make<Note>(250.0, 0, piece.get(), true);
  // The link must hold in both directions: the later note knows its predecessor, and building it
  // has also set the earlier note's successor.
  check(end->get_prevNote() == piece.get() && piece->get_nextNote() == end.get());
  for (const char* type : {"", "Hurt Note", "Ghost Note", "Custom"}) end->set_noteType(std::string(type));
  auto field = runtime::make<PlayField>(640.0, 50.0, keys);
  field->generateReceptors();
  check(int(field->members.size()) == keys);
  for (Note* n : {head.get(), piece.get(), end.get()}) {
    field->addNote(n);
    n->update(1.0 / 60);
  }
  for (const auto& m : field->members) {
    // The cast is unchecked and relies on generateReceptors() filling the field with StrumNote
    // objects only.
    auto* receptor = static_cast<StrumNote*>(m.get());
    receptor->playAnim("confirm", true, end.get());
    receptor->update(1.0 / 60);
  }
  field->set_scale(0.5);
  field->getTapNotes(0);
  piece->destroy();
  // Three notes were added, so destroying one must also take it out of the field and leave two.
  check(field->notes.size() == 2);
  field->clearReceptors();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Runs once per process, since registration and the content files serve all inputs.
  static const bool ready = [] {
    runtime::Registry::registerAll();
    runtime::Trace::setFunction([](const Dynamic&, const runtime::PosInfos*) {});
    std::string folder = (std::filesystem::temp_directory_path() / "note-skin-fuzz-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so folder then holds the real path. The variable
    // is static because the exit handler captures nothing and still has to reach it.
    static std::string root = mkdtemp(folder.data()) ? folder : std::string();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(root, ec);
    });
    writeContent(root);
    flixel::system::frontEnds::AssetFrontEnd::setContentRoot(root);
    tempra::data::ClientPrefs::gpuCaching = false;
    return true;
  }();
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);
  Ref<NoteSkinHelper> skin;
  try {
    skin = NoteSkinHelper::fromData(NoteSkinHelper::parseJSON(text), "fuzz");
  } catch (const runtime::Error&) {
    // A refused file is a normal end. Other exception types are not caught and stop the run.
    return 0;
  }
  readEverything(*skin);
  // The lane count comes from the input's length, not its content: 13 bytes give 1 + 13 % 6 = 2
  // lanes. It need not agree with what the skin describes.
  const int keys = 1 + int(size % 6);
  NoteSkinHelper::setNoteHelpers(skin.get(), keys);
  runtime::Anon* record = skin->data.asAnon();
  check(record != nullptr);
  NoteSkinHelper::arrowSkins = runtime::makeArray({record->get(runtime::Symbol("playerSkin"))});
  try {
    buildOn(keys);
  } catch (const runtime::Error&) {
  }
  // The helper was installed as a raw pointer, so it is removed while skin still owns the object.
  // This line is also reached when buildOn() raised runtime::Error.
  NoteSkinHelper::setNoteHelpers(nullptr, 4);
  // A graphic and its atlas refer to each other until the cache lets them
  // go, as a screen switch does in the game.
  tempra::Paths::currentTrackedAssets->clear();
  tempra::Paths::localTrackedAssets.clear();
  flixel::FlxG::bitmap->reset();
  return 0;
}
