// The note-skin editor's preview seen through its camera: for the lane and
// key counts the panel offers, every mode starts with all it shows on the
// screen, clear of the panel and of the other groups, over a backdrop that
// fills the screen, and the pointer still picks what it points at there;
// the zoom keys start from that view, R returns to it, and none of it
// reaches the saved skin.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxObject.h"
#include "flixel/math/FlxBasePoint.h"
#include "flixel/math/FlxRect.h"
#include "tempra/states/editors/NoteSkinEditorContent.h"

namespace {

using tempra::objects::StrumNote;
using tempra::states::editors::MODE;
using tempra::states::editors::modeToString;
using tempra::states::editors::NoteSkinEditor;

constexpr int kTab = 9, kE = 69, kQ = 81, kR = 82;

struct Box {
  double x = 0, y = 0, w = 0, h = 0;
  double right() const { return x + w; }
  double bottom() const { return y + h; }
  bool meets(const Box& o) const {
    return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
  }
  std::string text() const {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ") to (" + std::to_string(right()) + ", " +
           std::to_string(bottom()) + ")";
  }
};

class NoteSkinEditorViewTest : public game_test::NoteSkinEditorContent {
 protected:
  // A rectangle of the stage where the editor's camera shows it: the camera
  // draws its scrolled canvas scaled by its zoom about the screen's middle.
  static Box onScreen(const flixel::FlxCamera& cam, double x, double y, double w, double h) {
    return {(x - std::trunc(cam.scroll->x) - cam.viewMarginX) * cam.zoom + cam.x,
            (y - std::trunc(cam.scroll->y) - cam.viewMarginY) * cam.zoom + cam.y, w * cam.zoom, h * cam.zoom};
  }
  // Where a sprite stands (its box) and what it draws in its current pose.
  static Box standing(const flixel::FlxCamera& cam, const flixel::FlxSprite& s) {
    return onScreen(cam, s.x, s.y, s.width, s.height);
  }
  static Box drawn(flixel::FlxCamera& cam, flixel::FlxSprite& s) {
    runtime::Ref<flixel::math::FlxRect> r = s.getScreenBounds(nullptr, &cam);
    return {(r->x - cam.viewMarginX) * cam.zoom + cam.x, (r->y - cam.viewMarginY) * cam.zoom + cam.y,
            r->width * cam.zoom, r->height * cam.zoom};
  }
  Box panel() const {
    auto& box = *editor()->UI_box;
    return {box.x, box.y, box.get_width(), box.get_height()};
  }
  // Every receptor of a group of fields.
  std::vector<StrumNote*> receptors(flixel::group::FlxTypedGroup* fields) const {
    std::vector<StrumNote*> all;
    for (size_t row = 0; row < fields->members.size(); ++row)
      for (const auto& m : field(fields, int(row))->members)
        if (auto* r = dynamic_cast<StrumNote*>(m.get())) all.push_back(r);
    return all;
  }
  // Empty when the screen holds the box whole and the panel does not cover
  // it, else what is wrong.
  std::string outOfView(const Box& b) const {
    if (b.x < 0 || b.y < 0 || b.right() > 1280 || b.bottom() > 720) return b.text() + " leaves the screen";
    if (b.meets(panel())) return b.text() + " is under the panel " + panel().text();
    return {};
  }
  // What the mode shows, receptors in each of their poses; one failure
  // naming the first few misplaced.
  void expectModeInView(const std::string& label) {
    NoteSkinEditor* e = editor();
    flixel::FlxCamera& cam = *e->camEditor;
    std::vector<std::string> wrong;
    auto check = [&](const Box& b, const std::string& what) {
      const std::string why = outOfView(b);
      if (!why.empty()) wrong.push_back(what + " " + why);
    };
    std::vector<StrumNote*> shown = receptors(e->ghostFields.get());
    if (NoteSkinEditor::currentMode == MODE::STRUMS)
      for (StrumNote* r : receptors(e->playFields.get())) shown.push_back(r);
    for (const char* pose : {"static", "pressed", "confirm"}) {
      for (StrumNote* r : shown) {
        r->playAnim(pose, true);
        const std::string what =
            std::string(pose) + " receptor " + std::to_string(r->player) + "/" + std::to_string(r->noteData);
        check(standing(cam, *r), what);
        check(drawn(cam, *r), what + " drawn");
      }
    }
    if (NoteSkinEditor::currentMode == MODE::NOTES)
      for (const auto& triple : e->notes)
        for (const auto& note : triple) check(drawn(cam, *note), "note");
    // The stage's backdrop, the screen's first picture, still fills it.
    flixel::FlxSprite* backdrop = nullptr;
    for (const auto& m : e->members)
      if ((backdrop = dynamic_cast<flixel::FlxSprite*>(m.get()))) break;
    if (backdrop) {
      const Box b = drawn(cam, *backdrop);
      if (b.x > 0 || b.y > 0 || b.right() < 1280 || b.bottom() < 720)
        wrong.push_back("the backdrop " + b.text() + " leaves the screen bare");
    }
    std::string first;
    for (size_t i = 0; i < wrong.size() && i < 3; ++i) first += "\n  " + wrong[i];
    EXPECT_TRUE(wrong.empty()) << label << ": " << wrong.size() << " misplaced, among them" << first;
  }
};

TEST_F(NoteSkinEditorViewTest, EveryModeShowsEveryLaneGroupWholeBesideThePanelAndThePointerPicksThem) {
  // A skin of three lanes and one of a single lane, as a skin file may list.
  write("content/noteskins/three.json", skinOfLanes(3));
  write("content/noteskins/single.json", skinOfLanes(1));
  struct Case {
    const char* skin;
    int lanes, keys;
  };
  const Case cases[] = {{"default", 1, 4}, {"default", 2, 4}, {"default", 3, 4}, {"default", 1, 8},
                        {"default", 2, 6}, {"default", 3, 8}, {"three", 3, 3},   {"three", 2, 3},
                        {"single", 3, 1},  {"single", 1, 1}};
  NoteSkinEditor* e = nullptr;
  for (const Case& c : cases) {
    const std::string label = std::string(c.skin) + ", " + std::to_string(c.lanes) + " groups of " +
                              std::to_string(c.keys) + " keys,";
    if (!e || NoteSkinEditor::name != std::optional<std::string>(c.skin)) {
      e = open(std::string(c.skin));
      ASSERT_NE(e, nullptr) << shownReport();
    }
    // The key count's stepper starts at four; a skin of fewer keeps its own.
    if (c.keys >= 4) step("keys", c.keys);
    ASSERT_EQ(e->keys, c.keys) << label;
    step("lanes", c.lanes);
    ASSERT_EQ(e->playFields->members.size(), size_t(c.lanes)) << label;
    frame();
    ASSERT_EQ(NoteSkinEditor::currentMode, MODE::STRUMS);
    expectModeInView(label + " STRUMS");
    // The view is made as large as the room beside the panel allows.
    Box rows = standing(*e->camEditor, *ghost(0, 0));
    const Box last = standing(*e->camEditor, *ghost(c.lanes - 1, c.keys - 1));
    rows.w = last.right() - rows.x;
    if (e->camEditor->zoom < 1) {
      EXPECT_GT(rows.w, 0.85 * panel().x) << label << " " << rows.text();
    }

    // No group covers another: each ends before the next begins.
    for (int row = 0; row + 1 < c.lanes; ++row)
      EXPECT_LE(standing(*e->camEditor, *ghost(row, c.keys - 1)).right(),
                standing(*e->camEditor, *ghost(row + 1, 0)).x)
          << label << " groups " << row << " and " << row + 1;

    // The pointer picks the last receptor of the last group where it is shown.
    StrumNote* picked = live(c.lanes - 1, c.keys - 1);
    const Box at = standing(*e->camEditor, *picked);
    pointAt(at.x + at.w / 2, at.y + at.h / 2, true);
    EXPECT_EQ(e->curSelectedNote.get(), picked) << label;
    EXPECT_EQ(e->curSelected, 0) << label;

    for (MODE next : {MODE::SPLASHES, MODE::NOTES}) {
      press({kTab});
      ASSERT_EQ(NoteSkinEditor::currentMode, next) << label;
      expectModeInView(label + " " + modeToString(next));
      if (next == MODE::SPLASHES) {
        StrumNote* lane = ghost(0, c.keys - 1);
        const Box where = standing(*e->camEditor, *lane);
        pointAt(where.x + where.w / 2, where.y + where.h / 2, true);
        EXPECT_EQ(e->curSelected, c.keys - 1) << label << " a splash picked by its receptor";
      }
    }
    press({kTab});
    ASSERT_EQ(NoteSkinEditor::currentMode, MODE::STRUMS) << label;
  }
  // One group of one lane fits: the view is the stage at its own size.
  EXPECT_DOUBLE_EQ(e->camEditor->zoom, 1);
  EXPECT_EQ(e->camFollow->x, 639);
  EXPECT_EQ(e->camFollow->y, 359);
}

TEST_F(NoteSkinEditorViewTest, TheZoomKeysStartFromTheFittedViewAndRReturnsToItAndTheSkinIsSavedAsBefore) {
  NoteSkinEditor* e = open();
  ASSERT_NE(e, nullptr) << shownReport();
  const std::string before = saved("before.json");
  ASSERT_FALSE(before.empty());
  step("lanes", 3);
  frame();
  const double home = e->camEditor->zoom;
  ASSERT_LT(home, 1) << "three groups do not fit beside the panel at the stage's size";
  keyDown(kE);
  frames(10);
  keyUp(kE);
  frame();
  // Ten frames of E, each growing the zoom by a fiftieth.
  EXPECT_GT(e->camEditor->zoom, home * std::pow(1.02, 9) - 1e-9) << "E grows the zoom it starts from";
  EXPECT_LT(e->camEditor->zoom, home * std::pow(1.02, 11));
  press({kR});
  EXPECT_DOUBLE_EQ(e->camEditor->zoom, home);
  keyDown(kQ);
  frames(10);
  keyUp(kQ);
  frame();
  EXPECT_LT(e->camEditor->zoom, home);
  // A mode switch brings the fitted view back too.
  e->camFollow->setPosition(5000, 5000);
  press({kTab});
  press({kTab});
  press({kTab});
  EXPECT_DOUBLE_EQ(e->camEditor->zoom, home);
  expectModeInView("after three mode switches");
  // The view is no part of the skin.
  EXPECT_EQ(saved("after.json"), before);
}

}  // namespace
