#pragma once
// Notes, receptors and play fields on small atlases the tests draw
// themselves: the default skin installed with four lanes, both fields
// textured "NOTE_assets", the song clock at 120 BPM (a step is 125 ms),
// and every static these classes read put back after each test.
//
// The atlas "NOTE_assets" holds, per lane row, the tap note (40 x 40), the
// hold piece (20 x 40), the hold end (20 x 30), the receptor at rest and
// pressed (40 x 40, grey) and two confirm frames (48 x 48, in the lane's
// colour), under the names the default skin asks for. "NOTE_pixel" is a
// 4 x 5 grid of 17 x 17 cells and "NOTE_pixelENDS" the 4 x 2 grid of 7 x 6
// hold cells.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Dynamic.h"
#include "tempra/GameFixture.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/objects/Note.h"
#include "tempra/support/ContentRoot.h"

namespace notes_test {

// The fill colour of a lane's tap note and hold pieces in "NOTE_assets".
uint32_t laneColour(int lane);

class NoteTest : public game_test::ContentRootTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Draws the atlas described above as images/<name>.png and .xml.
  void writeNoteAtlas(const std::string& name = "NOTE_assets");
  void writePixelSheets(const std::string& name = "NOTE_pixel");
  // A skin from JSON text, installed with `keys` lanes.
  runtime::Ref<tempra::data::NoteSkinHelper> install(const std::string& json = "{}", int keys = 4);

  runtime::Ref<tempra::objects::Note> note(double time, int lane, tempra::objects::Note* prev = nullptr,
                                           bool sustain = false, bool editor = false, int player = 0);
  // A head and `pieces` hold pieces, one step apart, as the gameplay builds them.
  std::vector<runtime::Ref<tempra::objects::Note>> hold(double time, int lane, int pieces);
  static std::string playing(const flixel::FlxSprite& sprite);

  std::unique_ptr<tempra_test::StaticsSnapshot> prefs;

 private:
  double bpm_ = 0, safeZone_ = 0, songPosition_ = 0;
  runtime::Ref<runtime::Array> arrowSkins_;
  runtime::Dynamic song_;
};

}  // namespace notes_test
