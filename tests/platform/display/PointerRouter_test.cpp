/*
 * Feeds pointer, key and text input to a PointerRouter over small display trees and checks which
 * node hears what and in which order. Tree and Fields each build a root, a router on it and
 * listeners that append to a shared list called heard, so a test acts on the router and then reads
 * that list. The DisplayStage tests build their own nodes to check stage events, clipping and
 * coordinates, and the StageFocus tests follow the focus from a press to the keys and typing that
 * depend on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PointerRouter.h"
#include "platform/display/Sprite.h"
#include "platform/text/Font.h"
#include "platform/text/TextField.h"

namespace platform::display {
namespace {

runtime::Ref<Bitmap> square(int size, uint32_t colour = 0xFFFFFFFF) {
  return runtime::make<Bitmap>(runtime::make<BitmapData>(size, size, true, colour));
}

// A root on screen with a panel at (10, 10) holding a 20 x 20 button at
// (5, 5); every node records the events it hears as "node:type".
struct Tree {
  runtime::Ref<Sprite> root = runtime::make<Sprite>();
  runtime::Ref<Sprite> panel = runtime::make<Sprite>();
  runtime::Ref<Bitmap> panelFace = square(100);
  runtime::Ref<Sprite> button = runtime::make<Sprite>();
  runtime::Ref<Bitmap> face = square(20);
  // Must stay below root: members are initialised in the order they are declared, and the router
  // is handed the root's pointer.
  PointerRouter router{root.get()};
  std::vector<std::string> heard;

  // On the root the face covers 15 to 35 in both directions and the panel's face 10 to 110. So
  // (17, 18) lies on both, (80, 80) on the panel's face alone and (300, 300) on nothing.
  Tree() {
    root->setStageRoot(true);
    panel->x = panel->y = 10;
    button->x = button->y = 5;
    root->addChild(panel.get());
    // Added before the button, so it lies beneath it and takes a press that the button lets
    // through.
    panel->addChild(panelFace.get());
    panel->addChild(button.get());
    button->addChild(face.get());
    // The first pair spells out its type so that the shorter entries after it can convert to the
    // same one.
    for (auto [node, label] : {std::pair<DisplayObject*, const char*>{root.get(), "root"},
                               {panel.get(), "panel"}, {button.get(), "button"},
                               {face.get(), "face"}, {panelFace.get(), "panelFace"}})
      for (const char* type : {"mouseDown", "mouseOver", "mouseOut", "mouseMove"})
        node->addEventListener(type, [this, label](Event& e) {
          // The listeners hold this, so a Tree has to stay where it was constructed and must not
          // be copied or moved.
          heard.push_back(std::string(label) + ":" + e.type);
        });
  }
};

TEST(PointerRouter, PressBubblesFromTheTopmostNodeToTheRoot) {
  Tree t;
  std::vector<std::string> targets;
  t.panel->addEventListener("mouseDown", [&](Event& e) {
    targets.push_back(e.target == t.face.get() ? "face" : "other");
    EXPECT_EQ(e.currentTarget, t.panel.get());
    EXPECT_DOUBLE_EQ(e.stageX, 17);
    // The face starts at 10 + 5 = 15, so 17 becomes 2; in the panel's own space it would be 7.
    EXPECT_DOUBLE_EQ(e.localX, 2);  // in the target's space
  });
  t.router.mouseDown(17, 18);
  std::vector<std::string> downs;
  // The list may hold moves and overs as well, so only the presses are picked out, in the order
  // they were heard.
  for (auto& h : t.heard)
    if (h.ends_with(":mouseDown")) downs.push_back(h);
  EXPECT_EQ(downs, (std::vector<std::string>{"face:mouseDown", "button:mouseDown", "panel:mouseDown",
                                              "root:mouseDown"}));
  EXPECT_EQ(targets, std::vector<std::string>{"face"});
}

TEST(PointerRouter, StoppingPropagationKeepsTheParentsOut) {
  Tree t;
  // The recording listener was added to the button earlier, in the constructor, so the button's
  // own entry still appears while the panel's must not.
  t.button->addEventListener("mouseDown", [](Event& e) { e.stopPropagation(); });
  t.router.mouseDown(17, 18);
  EXPECT_NE(std::find(t.heard.begin(), t.heard.end(), "button:mouseDown"), t.heard.end());
  EXPECT_EQ(std::find(t.heard.begin(), t.heard.end(), "panel:mouseDown"), t.heard.end());
}

TEST(PointerRouter, MouseFlagsDecideTheTarget) {
  // A deaf face lets the press fall past the button, which has nothing else at that point, to the
  // panel's face. With mouseChildren off the button answers in place of its face; if it is deaf as
  // well, the panel's face is hit again.
  struct Case {
    const char* name;
    bool faceEnabled, buttonChildren, buttonEnabled;
    const char* target;  // the first node told of the press
  } cases[] = {
      {"plain", true, true, true, "face"},
      {"face passed through", false, true, true, "panelFace"},
      {"children as own", true, false, true, "button"},
      {"children as own, button deaf", true, false, false, "panelFace"},
  };
  for (const auto& c : cases) {
    // A new tree for each case keeps flags and recorded events from leaking into the next.
    Tree t;
    t.face->mouseEnabled = c.faceEnabled;
    t.button->mouseChildren = c.buttonChildren;
    t.button->mouseEnabled = c.buttonEnabled;
    t.router.mouseDown(17, 18);
    // Bubbling starts at the target, so the first press recorded names it: "face:mouseDown" is cut
    // at the colon to "face".
    std::string first;
    for (auto& h : t.heard)
      if (h.ends_with(":mouseDown")) {
        first = h.substr(0, h.find(':'));
        break;
      }
    EXPECT_EQ(first, c.target) << c.name;
  }
}

TEST(PointerRouter, OverAndOutFireOncePerChangeOfNode) {
  Tree t;
  auto count = [&](const std::string& what) { return std::count(t.heard.begin(), t.heard.end(), what); };
  t.router.mouseMove(17, 18);  // onto the face
  t.router.mouseMove(18, 19);  // still the face
  EXPECT_EQ(count("face:mouseOver"), 1);
  EXPECT_EQ(count("face:mouseOut"), 0);
  t.router.mouseMove(80, 80);  // onto the panel's face
  EXPECT_EQ(count("face:mouseOut"), 1);
  EXPECT_EQ(count("panelFace:mouseOver"), 1);
  t.router.mouseMove(300, 300);  // off everything: the root's listener still hears the move
  EXPECT_EQ(count("panelFace:mouseOut"), 1);
  EXPECT_EQ(t.router.over(), nullptr);
  // With no node under the pointer the move goes straight to the root, after the mouseOut has been
  // sent.
  EXPECT_EQ(t.heard.back(), "root:mouseMove");
}

TEST(PointerRouter, HiddenNodesAreNotHitAndWheelCarriesItsDelta) {
  Tree t;
  t.button->visible = false;
  // Hiding the button hides its face too, so the next thing down at this point is the panel's
  // face.
  EXPECT_EQ(t.router.nodeUnder(17, 18), t.panelFace.get());
  int delta = 0;
  t.root->addEventListener("mouseWheel", [&](Event& e) { delta = e.delta; });
  // The root's listener gets the delta although the pointer is over the panel's face, because the
  // wheel event bubbles.
  t.router.mouseWheel(17, 18, -3);
  EXPECT_EQ(delta, -3);
}

TEST(PointerRouter, KeysGoToTheRootAndNodesKnowThePointer) {
  Tree t;
  uint32_t key = 0;
  t.root->addEventListener("keyDown", [&](Event& e) { key = e.keyCode; });
  t.router.keyDown(65, 97);
  EXPECT_EQ(key, 65u);
  t.button->scaleX = 2;
  t.router.mouseMove(25, 40);
  EXPECT_DOUBLE_EQ(t.button->get_mouseX(), 5);  // (25 - 15) / 2
  // Only x is scaled, so y is simply 40 - 15.
  EXPECT_DOUBLE_EQ(t.button->get_mouseY(), 25);
}

TEST(DisplayStage, NodesJoiningOrLeavingTheListOnScreenAreTold) {
  auto root = runtime::make<Sprite>();
  // Marks this tree as the one on screen; offscreen is never marked, so joining it tells nobody.
  root->setStageRoot(true);
  auto offscreen = runtime::make<Sprite>();
  auto group = runtime::make<Sprite>();
  auto leaf = square(2);
  group->addChild(leaf.get());
  std::vector<std::string> heard;
  // These listeners take the event type as a plain string, and the list they write to is captured
  // by reference.
  for (auto [node, label] : {std::pair<DisplayObject*, const char*>{group.get(), "group"}, {leaf.get(), "leaf"}})
    for (const char* type : {"addedToStage", "removedFromStage"})
      node->addEventListener(type, [&heard, label](const std::string& t) { heard.push_back(std::string(label) + ":" + t); });

  offscreen->addChild(group.get());  // not on screen: nothing
  EXPECT_TRUE(heard.empty());
  root->addChild(group.get());
  // The parent is told before its child, and leaving follows the same order below.
  EXPECT_EQ(heard, (std::vector<std::string>{"group:addedToStage", "leaf:addedToStage"}));
  root->addChild(group.get());  // moved within the list: nothing new
  auto inner = runtime::make<Sprite>();
  root->addChild(inner.get());
  // The group moves from one parent on screen to another, so neither event is due and the count
  // stays at 2.
  inner->addChild(group.get());
  EXPECT_EQ(heard.size(), 2u);
  heard.clear();
  inner->removeChild(group.get());
  EXPECT_EQ(heard, (std::vector<std::string>{"group:removedFromStage", "leaf:removedFromStage"}));
  heard.clear();
  root->addChild(group.get());
  // addChild takes the group out of its old parent by itself, which counts as leaving the screen.
  offscreen->addChild(group.get());  // taken off screen by a move
  root->addChild(group.get());
  root->removeChildren();
  // Four changes with two nodes told each time make eight entries: joined, moved off, joined
  // again, cleared out.
  EXPECT_EQ(heard, (std::vector<std::string>{"group:addedToStage", "leaf:addedToStage", "group:removedFromStage",
                                              "leaf:removedFromStage", "group:addedToStage", "leaf:addedToStage",
                                              "group:removedFromStage", "leaf:removedFromStage"}));
}

TEST(DisplayStage, ScrollRectClipsPaintingShiftsChildrenAndHits) {
  auto root = runtime::make<Sprite>();
  auto view = runtime::make<Sprite>();
  view->x = 2;
  view->y = 1;
  // Shows rows 3 and 4 of the content and shifts them up by 3, so row 3 paints at the view's own
  // top, y = 1.
  view->scrollRect = geom::Rectangle{0, 3, 4, 2};
  auto stripes = runtime::make<Sprite>();
  // Rows 0..5 of a 4-wide column, the row number in the red channel.
  for (int row = 0; row < 6; ++row) {
    // The shift binds tighter than the |, so only the red byte changes: row 3 gives 120 = 0x78 and
    // row 4 gives 160 = 0xA0. The largest, 5 * 40 = 200, still fits in a byte.
    auto line = runtime::make<Bitmap>(runtime::make<BitmapData>(4, 1, true, 0xFF000000u | uint32_t(row * 40) << 16));
    line->y = row;
    stripes->addChild(line.get());
  }
  view->addChild(stripes.get());
  root->addChild(view.get());
  auto target = runtime::make<BitmapData>(8, 8, true, 0u);
  target->draw(*root);
  EXPECT_EQ(target->getPixel32(2, 1), 0xFF780000u);  // row 3 at the view's top
  EXPECT_EQ(target->getPixel32(5, 2), 0xFFA00000u);  // row 4
  EXPECT_EQ(target->getPixel32(2, 3), 0u);           // row 5 clipped
  EXPECT_EQ(target->getPixel32(2, 0), 0u);           // above the view
  // The height is that of the scroll rectangle, not of the six rows inside it.
  EXPECT_DOUBLE_EQ(view->get_height(), 2);
  PointerRouter router(root.get());
  // In the content's space y is 1.5 - 1 + 3 = 3.5, which is row 3; rows were added in order, so
  // the child index equals the row.
  EXPECT_EQ(router.nodeUnder(3, 1.5), stripes->getChildAt(3));
  // Here y is 3.5 - 1 + 3 = 5.5, past the clip's end at 3 + 2 = 5.
  EXPECT_EQ(router.nodeUnder(3, 3.5), nullptr);  // row 5 lies under the clip
}

TEST(DisplayStage, LocalToGlobalOfNestedScaledNodeMatchesWhereItPaints) {
  auto root = runtime::make<Sprite>();
  auto outer = runtime::make<Sprite>();
  outer->x = 10;
  outer->y = 4;
  outer->scaleX = 2;
  outer->scaleY = 3;
  auto inner = square(2, 0xFF00FF00);
  inner->x = 3;
  inner->y = 1;
  outer->addChild(inner.get());
  root->addChild(outer.get());
  // The inner offset is scaled before the outer one is added: 10 + 3 * 2 = 16 and 4 + 1 * 3 = 7.
  geom::Point p = inner->localToGlobal({0, 0});
  EXPECT_DOUBLE_EQ(p.x, 16);
  EXPECT_DOUBLE_EQ(p.y, 7);
  geom::Point back = inner->globalToLocal(p);
  // The way back divides by the scale, which may round, hence the small tolerance.
  EXPECT_NEAR(back.x, 0, 1e-9);
  EXPECT_NEAR(back.y, 0, 1e-9);
  auto target = runtime::make<BitmapData>(32, 32, true, 0u);
  target->draw(*root);
  EXPECT_EQ(target->getPixel32(16, 7), 0xFF00FF00u);
  EXPECT_EQ(target->getPixel32(15, 7), 0u);
  EXPECT_EQ(target->getPixel32(16, 6), 0u);
  // The square grows to 4 x 6 pixels, so it covers columns 16 to 19 and rows 7 to 12.
  EXPECT_EQ(target->getPixel32(19, 12), 0xFF00FF00u);  // far corner: 2 x 2 at scale 2 x 3
  EXPECT_EQ(target->getPixel32(20, 13), 0u);
}

}  // namespace
}  // namespace platform::display

namespace platform::display {
namespace {

// Two fields side by side on a root: a selectable input field and one that
// is not selectable.
struct Fields {
  runtime::Ref<Sprite> root = runtime::make<Sprite>();
  runtime::Ref<text::TextField> input = runtime::make<text::TextField>();
  runtime::Ref<text::TextField> plain = runtime::make<text::TextField>();
  PointerRouter router{root.get()};
  std::vector<std::string> heard;

  // The input field covers x 0 to 100 and the plain one 200 to 300, both 20 high. So (50, 10)
  // presses the first, (250, 10) the second and (500, 500) neither.
  Fields() {
    root->setStageRoot(true);
    input->set_width(100);
    input->set_height(20);
    input->type = text::TextFieldType::INPUT;
    plain->x = 200;
    plain->set_width(100);
    plain->set_height(20);
    plain->selectable = false;
    root->addChild(input.get());
    root->addChild(plain.get());
    for (auto [node, label] : {std::pair<DisplayObject*, const char*>{root.get(), "root"}, {input.get(), "input"},
                               {plain.get(), "plain"}})
      for (const char* type : {"keyDown", "keyUp", "focusOut"})
        node->addEventListener(type, [this, label](Event& e) {
          // Held modifiers are added to the entry, as in "input:keyDown+shift", so one comparison
          // checks the node, the type and the flags.
          heard.push_back(std::string(label) + ":" + e.type + (e.shiftKey ? "+shift" : "") + (e.altKey ? "+alt" : ""));
        });
  }
};

TEST(StageFocus, APressOnASelectableFieldFocusesItAndKeysBubbleFromIt) {
  Fields f;
  f.router.keyDown(65, 97);
  // With no focus the key goes to the root alone.
  EXPECT_EQ(f.heard, (std::vector<std::string>{"root:keyDown"}));
  f.heard.clear();
  f.router.mouseDown(50, 10);
  EXPECT_EQ(f.router.focus(), f.input.get());
  // The third argument carries modifier bits: 0x0001 arrives as shiftKey, and 0x0100 in the next
  // call as altKey.
  f.router.keyDown(16, 0, 0x0001);
  f.router.keyUp(65, 97, 0x0100);
  EXPECT_EQ(f.heard, (std::vector<std::string>{"input:keyDown+shift", "root:keyDown+shift", "input:keyUp+alt",
                                               "root:keyUp+alt"}));
  f.heard.clear();
  // A press on a field that is not selectable, or on nothing, moves the
  // focus away and tells the field that had it.
  f.router.mouseDown(250, 10);
  EXPECT_EQ(f.router.focus(), nullptr);
  EXPECT_EQ(f.heard, (std::vector<std::string>{"input:focusOut", "root:focusOut"}));
  f.heard.clear();
  f.router.mouseDown(50, 10);
  f.router.mouseDown(50, 10);  // pressed again: no change, no event
  EXPECT_TRUE(f.heard.empty());
  f.router.mouseDown(500, 500);
  EXPECT_EQ(f.heard, (std::vector<std::string>{"input:focusOut", "root:focusOut"}));
  // A focused field taken off the list keeps no focus.
  f.router.mouseDown(50, 10);
  f.root->removeChild(f.input.get());
  EXPECT_EQ(f.router.focus(), nullptr);
  // Drops whatever the removal itself may have raised, so that only the next key is compared.
  f.heard.clear();
  f.router.keyDown(65, 97);
  EXPECT_EQ(f.heard, (std::vector<std::string>{"root:keyDown"}));
}

TEST(StageFocus, TypingChangesOnlyAFocusedInputField) {
  Fields f;
  f.router.textInput("x");  // nothing focused
  EXPECT_EQ(f.input->get_text(), "");
  f.router.mouseDown(50, 10);
  f.router.textInput("4");
  f.router.textInput("2");
  EXPECT_EQ(f.input->get_text(), "42");
  // The steps share one field, each starting where the last one left it, so their order matters.
  // From "42" with the caret at 2, key 37 moves it to 1, 8 removes the "4" before it, and a second
  // 8 at position 0 changes nothing. Then 39 goes right, 36 to the start, 46 removes the "2" after
  // the caret, and 35 finds nothing left to move over.
  struct Case {
    uint32_t key;
    const char* text;
    int caret;
  } cases[] = {
      {37, "42", 1}, {8, "2", 0}, {8, "2", 0}, {39, "2", 1}, {36, "2", 0}, {46, "", 0}, {35, "", 0},
  };
  for (const auto& c : cases) {
    f.router.keyDown(c.key, 0);
    EXPECT_EQ(f.input->get_text(), c.text) << c.key;
    EXPECT_EQ(f.input->caretIndex(), c.caret) << c.key;
  }
  f.input->set_text("abc");
  // The end is exclusive: 0 to 2 selects "ab", which the typed "z" replaces.
  f.input->setSelection(0, 2);
  f.router.textInput("z");
  EXPECT_EQ(f.input->get_text(), "zc");
  f.input->setSelection(0, 2);
  // With a selection the key removes all of it, not just one character.
  f.router.keyDown(8, 0);
  EXPECT_EQ(f.input->get_text(), "");
  // A dynamic field takes no typing, focused or not.
  f.input->type = text::TextFieldType::DYNAMIC;
  f.router.textInput("q");
  f.router.keyDown(8, 0);
  EXPECT_EQ(f.input->get_text(), "");
}

TEST(StageFocus, APressPutsTheCaretWhereItLands) {
  Fields f;
  // Static, so the font is registered once even when the test is repeated in one process. The
  // returned family name is what the text format refers to.
  static const std::string family = text::Font::registerFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  f.input->embedFonts = true;
  f.input->defaultTextFormat.font = family;
  f.input->defaultTextFormat.size = 12;
  f.input->set_text("0");
  // Puts the caret at the start, so the next press has to move it.
  f.input->setSelection(0, 0);
  f.router.mouseDown(90, 10);  // right of the text
  EXPECT_EQ(f.input->caretIndex(), 1);
  // Close to the digit's left edge, so the caret lands before it and not after.
  f.router.mouseDown(2.5, 10);  // on the first character
  EXPECT_EQ(f.input->caretIndex(), 0);
}

}  // namespace
}  // namespace platform::display
