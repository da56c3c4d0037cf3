/*
 * Draws small note atlases in memory and saves them under the test's content root, so notes load
 * them like shipped images. SetUp first saves the song clock, skin list and song, then sets fixed
 * values, and last writes the atlas and installs a skin; TearDown undoes this before the base
 * fixture goes. The hold builder spaces its pieces by the Conductor's step length, so it depends
 * on the BPM set there. Sheets go through one canvas type and one save helper, which keeps pixel
 * layout and paths in one place.
 */
#include "tempra/objects/NoteFixture.h"

#include <filesystem>
#include <fstream>

#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "platform/image/PngCodec.h"
#include "runtime/Anon.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/objects/NoteSplash.h"
#include "tempra/objects/NoteSustainCover.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/editors/ChartingState.h"

namespace notes_test {

using runtime::Dynamic;
using runtime::Ref;
using tempra::data::ClientPrefs;
using tempra::data::Conductor;
using tempra::data::NoteSkinHelper;
using tempra::objects::Note;

namespace {

// Pixels are ARGB in row order and start at 0, fully transparent. A box isn't clipped, so callers
// must keep it inside the image.
struct Canvas {
  Canvas(int w, int h) : image{w, h, std::vector<uint32_t>(size_t(w) * h, 0)} {}
  // A filled box with a dark one-pixel border, so scaling shows.
  void box(int x, int y, int w, int h, uint32_t argb) {
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        const bool edge = i == 0 || j == 0 || i == w - 1 || j == h - 1;
        image.pixels[size_t(y + j) * image.width + size_t(x + i)] = edge ? 0xFF101010 : argb;
      }
  }
  platform::image::Image image;
};

// Making the parent folders first lets a name hold a path, such as "folder/name".
void save(const std::string& root, const std::string& relative, const platform::image::Image& image) {
  const std::filesystem::path file = std::filesystem::path(root) / relative;
  std::filesystem::create_directories(file.parent_path());
  platform::image::PngCodec::save(image, file.string());
}

// The shift halves all three channels at once, and the mask drops the bit each one receives from
// its neighbour. 0xFFC24B99 becomes 0xFF61254C; without the mask the last byte would read CC.
uint32_t darker(uint32_t argb) { return 0xFF000000u | ((argb >> 1) & 0x7F7F7F); }

}  // namespace

uint32_t laneColour(int lane) {
  const uint32_t colours[] = {0xFFC24B99, 0xFF00C0FF, 0xFF12FA05, 0xFFF9393F};
  // Masking wraps lanes past the fourth: lane 5 takes lane 1's colour.
  return colours[lane & 3];
}

void NoteTest::SetUp() {
  ContentRootTest::SetUp();
  // The snapshot must be taken before the first preference is changed, or the change would be kept
  // as the value to restore.
  prefs = std::make_unique<tempra_test::StaticsSnapshot>("tempra.data.ClientPrefs");
  ClientPrefs::gpuCaching = false;
  bpm_ = Conductor::get_bpm();
  safeZone_ = Conductor::safeZoneOffset;
  songPosition_ = Conductor::songPosition;
  Conductor::set_bpm(120);
  Conductor::safeZoneOffset = 160;
  Conductor::songPosition = 0;
  arrowSkins_ = NoteSkinHelper::arrowSkins;
  // One entry per field: index 0 is read by player 0 and index 1 by player 1.
  NoteSkinHelper::arrowSkins = runtime::makeArray({Dynamic("NOTE_assets"), Dynamic("NOTE_assets")});
  song_ = tempra::states::PlayState::SONG;
  tempra::states::PlayState::SONG = Dynamic();
  writeNoteAtlas();
  install();
}

void NoteTest::TearDown() {
  // The handlers and lane counts go back to fixed values, not saved ones, so a skin or key count a
  // test installed can't reach the next test.
  for (auto* handler : {&Note::handler, &tempra::objects::StrumNote::handler,
                        &tempra::objects::NoteSplash::handler, &tempra::objects::NoteSustainCover::handler})
    *handler = nullptr;
  Note::keys = tempra::objects::StrumNote::keys = tempra::objects::NoteSplash::keys =
      tempra::objects::NoteSustainCover::keys = 4;
  NoteSkinHelper::arrowSkins = arrowSkins_;
  tempra::states::PlayState::SONG = song_;
  tempra::states::PlayState::instance = nullptr;
  tempra::states::editors::ChartingState::instance = nullptr;
  Conductor::set_bpm(bpm_);
  Conductor::safeZoneOffset = safeZone_;
  Conductor::songPosition = songPosition_;
  prefs.reset();
  ContentRootTest::TearDown();
}

void NoteTest::writeNoteAtlas(const std::string& name) {
  const char* colours[] = {"purple", "blue", "green", "red"};
  // These spellings, "pruple" and the swapped word order included, are the names the default skin
  // looks up. Tidying them would leave the purple hold end without frames.
  const char* ends[] = {"pruple end hold", "blue hold end", "green hold end", "red hold end"};
  const char* arrows[] = {"LEFT", "DOWN", "UP", "RIGHT"};
  const char* words[] = {"left", "down", "up", "right"};
  Canvas canvas(256, 192);
  std::string xml = "<?xml version=\"1.0\"?>\n<TextureAtlas imagePath=\"" + name + ".png\">\n";
  // One call both paints a box and writes its XML entry, so the image and the rectangles can't
  // drift apart.
  auto frame = [&](const std::string& frameName, int x, int y, int w, int h, uint32_t argb) {
    canvas.box(x, y, w, h, argb);
    xml += "  <SubTexture name=\"" + frameName + "\" x=\"" + std::to_string(x) + "\" y=\"" +
           std::to_string(y) + "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\"/>\n";
  };
  for (int lane = 0; lane < 4; ++lane) {
    // Rows are 48 px high to fit the confirm frames, the tallest; four rows give the canvas height
    // of 192.
    const int y = lane * 48;
    const uint32_t c = laneColour(lane);
    const std::string w = words[lane];
    // A lane's bare colour name also begins its hold piece's name, so a prefix lookup has to tell
    // "purple0000" from "purple hold piece0000".
    frame(std::string(colours[lane]) + "0000", 0, y, 40, 40, c);
    frame(std::string(colours[lane]) + " hold piece0000", 40, y, 20, 40, darker(c));
    frame(std::string(ends[lane]) + "0000", 60, y, 20, 30, c);
    frame(std::string("arrow") + arrows[lane] + "0000", 80, y, 40, 40, 0xFF87A3AD);
    frame(w + " press0000", 120, y, 40, 40, 0xFF5A6B70);
    frame(w + " confirm0000", 160, y, 48, 48, c);
    frame(w + " confirm0001", 208, y, 48, 48, darker(c));
  }
  xml += "</TextureAtlas>\n";
  save(root, "assets/shared/images/" + name + ".png", canvas.image);
  write("assets/shared/images/" + name + ".xml", xml);
}

void NoteTest::writePixelSheets(const std::string& name) {
  Canvas grid(68, 85);
  // Cells are numbered along the rows: cell 5 is column 1, row 1, at (17, 17). Its number times 12
  // goes into the blue byte, at most 19 x 12 = 228, so every cell has its own fill.
  for (int cell = 0; cell < 20; ++cell)
    grid.box((cell % 4) * 17, (cell / 4) * 17, 17, 17, 0xFF000000u | (cell * 12));
  save(root, "assets/shared/images/" + name + ".png", grid.image);
  Canvas ends(28, 12);
  for (int cell = 0; cell < 8; ++cell)
    ends.box((cell % 4) * 7, (cell / 4) * 6, 7, 6, 0xFF400000u | (cell * 20));
  save(root, "assets/shared/images/" + name + "ENDS.png", ends.image);
}

// Notes made afterwards use this skin. The reference is returned so that a test can read the
// parsed data.
Ref<NoteSkinHelper> NoteTest::install(const std::string& json, int keys) {
  Ref<NoteSkinHelper> skin = NoteSkinHelper::fromData(NoteSkinHelper::parseJSON(json), "test skin");
  NoteSkinHelper::setNoteHelpers(skin.get(), keys);
  return skin;
}

Ref<Note> NoteTest::note(double time, int lane, Note* prev, bool sustain, bool editor, int player) {
  return runtime::make<Note>(time, lane, prev, sustain, editor, player);
}

std::vector<Ref<Note>> NoteTest::hold(double time, int lane, int pieces) {
  std::vector<Ref<Note>> chain{note(time, lane)};
  // Piece j lies j + 1 steps after the head: at 120 BPM hold(0, lane, 2) gives 0, 125 and 250 ms.
  // Each piece gets its predecessor as a raw pointer, and the returned vector is what keeps the
  // chain in the test's hands.
  for (int j = 0; j < pieces; ++j)
    chain.push_back(
        note(time + Conductor::stepCrotchet * j + Conductor::stepCrotchet, lane, chain.back().get(), true));
  return chain;
}

// Nothing playing reads as an empty string, so a comparison fails plainly instead of crashing.
std::string NoteTest::playing(const flixel::FlxSprite& sprite) {
  auto* current = sprite.animation ? sprite.animation->get_curAnim() : nullptr;
  return current && current->name ? *current->name : std::string();
}

}  // namespace notes_test
