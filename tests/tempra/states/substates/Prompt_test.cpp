// The confirmation prompt: its defaults, the two actions, accepting at once,
// its geometry on a 1280 x 720 game and the rounded panel's pixels.
#include "tempra/states/substates/Prompt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flixel/addons/ui/FlxUI.h"
#include "flixel/addons/ui/KitFixture.h"
#include "platform/display/BitmapData.h"
#include "runtime/Type.h"

namespace kittest {
namespace {

using tempra::states::substates::Prompt;

// Opens prompts over the kit's screen and records which of their actions run, and in what order.
class PromptTest : public KitTest {
 protected:
  // Returns a callback that adds its name to calls. It captures the fixture, so it must not run
  // after the test has ended.
  Ref<runtime::Function> note(const std::string& what) {
    return runtime::makeFunction([this, what](runtime::Args) {
      calls.push_back(what);
      return Dynamic();
    });
  }
  // Runs one step so that the prompt is created before it is used. The pointer returned owns
  // nothing: given a temporary, it lasts only as long as the screen keeps the prompt open.
  Prompt* show(const Ref<Prompt>& prompt) {
    screen().openSubState(prompt.get());
    step();
    return prompt.get();
  }
  // Clicks 10 px inside the top left corner, so that the point falls on the button and not on its
  // edge.
  void clickButton(flixel::ui::FlxButton& b) { clickAt(b.x + 10, b.y + 10); }
  bool open() const { return running->state()->subState != nullptr; }
  std::vector<std::string> calls;
};

TEST_F(PromptTest, DefaultsAndANullMessage) {
  const Dynamic none;
  // Creates the prompt by its class name with a single null argument: the message must become an
  // empty string, and every other argument must take its default.
  const Dynamic made = runtime::Type::createInstance(runtime::Type::resolveClass("tempra.states.substates.Prompt"),
                                                     runtime::Args(&none, 1));
  auto* p = made.as<Prompt>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->theText, "");
  EXPECT_EQ(p->buttonAccept->get_text(), "OK");
  EXPECT_EQ(p->buttonNo->get_text(), "CANCEL");
  EXPECT_EQ(p->fontSize, 16);
  EXPECT_EQ(p->cornerSize, 10);
  EXPECT_FALSE(p->goAnyway);
  auto custom = runtime::make<Prompt>(std::string("Load?"), 1, nullptr, nullptr, false, std::string("YES"),
                                      std::string("NO"), 10);
  EXPECT_EQ(custom->selected, 1);
  EXPECT_EQ(custom->buttonAccept->get_text(), "YES");
  EXPECT_EQ(custom->fontSize, 10);
}

TEST_F(PromptTest, AcceptOnDefaultRunsTheActionOnceAndShowsNothing) {
  // The last argument accepts without asking. The action runs while the prompt is being opened,
  // and the extra step below shows that it does not run a second time.
  auto p = runtime::make<Prompt>(std::string("Proceed?"), 0, note("ok"), note("cancel"), true);
  show(p);
  step();
  EXPECT_EQ(calls, std::vector<std::string>{"ok"});
  // The local reference keeps the closed prompt alive, so it can still be inspected here.
  EXPECT_EQ(p->length, 0);
  EXPECT_FALSE(open());
}

TEST_F(PromptTest, TheButtonsRunTheirActionThenClose) {
  struct Case {
    const char* name;
    bool accept;
    bool withCancel;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {"first button", true, true, {"ok"}},
      {"second button", false, true, {"cancel"}},
      {"second without an action", false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log is shared by all cases and would otherwise carry over the calls of the one before.
    calls.clear();
    // Without a cancel action the second button has nothing to call, yet it must still close the
    // prompt.
    auto p = runtime::make<Prompt>(std::string("Proceed?"), 0, note("ok"), c.withCancel ? note("cancel") : nullptr);
    show(p);
    ASSERT_TRUE(open());
    clickButton(c.accept ? *p->buttonAccept : *p->buttonNo);
    step();
    EXPECT_EQ(calls, c.calls);
    EXPECT_FALSE(open());
  }
}

TEST_F(PromptTest, KeysDoNothing) {
  auto p = show(runtime::make<Prompt>(std::string("Proceed?"), 0, note("ok"), note("cancel")));
  // Enter, Escape, Space and the left and right arrows: the prompt answers only to the mouse.
  for (int code : {13, 27, 32, 37, 39}) tap(code);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(open());
  (void)p;
}

TEST_F(PromptTest, GeometryOnTheGameArea) {
  auto p = show(runtime::make<Prompt>(std::string("This action will clear current progress.\n\nProceed?")));
  // Centred on 1280 x 720: (1280 - 300) / 2 = 490 and (720 - 150) / 2 = 285. The frame behind is
  // 302 x 165, which gives 489 and 277.5, so it shows 1 px at the sides and 7.5 px above and
  // below.
  EXPECT_EQ(p->panel->x, 490);
  EXPECT_EQ(p->panel->y, 285);
  EXPECT_EQ(p->panel->get_width(), 300);
  EXPECT_EQ(p->panel->get_height(), 150);
  EXPECT_EQ(p->panelbg->x, 489);
  EXPECT_EQ(p->panelbg->y, 277.5);
  EXPECT_EQ(p->panelbg->get_width(), 302);
  EXPECT_EQ(p->panelbg->get_height(), 165);
  EXPECT_EQ(p->buttonAccept->y, 405);
  EXPECT_EQ(p->buttonNo->y, 405);
  // The buttons stand at equal distances from x 600, 80 / 1.5 or about 53.3 px each way. This is
  // compared with a tolerance because the quotient is not exact.
  EXPECT_NEAR(p->buttonAccept->x, 600 - 80 / 1.5, 1e-9);
  EXPECT_NEAR(p->buttonNo->x, 600 + 80 / 1.5, 1e-9);
  // A scroll factor of zero keeps the prompt in place when the camera moves.
  EXPECT_EQ(p->panel->scrollFactor->x, 0);
  EXPECT_EQ(p->message->scrollFactor->y, 0);
  // Drawn in this order: frame, panel, buttons, message.
  ASSERT_EQ(p->length, 5);
  EXPECT_EQ(p->members[0].get(), p->panelbg.get());
  EXPECT_EQ(p->members[1].get(), p->panel.get());
  EXPECT_EQ(p->members[4].get(), p->message.get());
}

TEST_F(PromptTest, ThePanelsCornersAreRounded) {
  auto p = show(runtime::make<Prompt>(std::string("x")));
  auto pixels = p->panel->get_pixels();
  // The top byte of a pixel is its alpha. With corners of 10, (1, 1) lies about 12.7 px from the
  // corner's centre at (10, 10) and must be transparent, while (5, 5) in the next list lies about
  // 7.1 px away and is filled.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {299, 1}, {299, 149}, {0, 149}})
    EXPECT_EQ(pixels->getPixel32(x, y) >> 24, 0u) << x << "," << y;
  for (auto [x, y] : std::vector<std::pair<int, int>>{{8, 1}, {290, 1}, {5, 5}, {150, 75}, {1, 8}})
    EXPECT_EQ(pixels->getPixel32(x, y), 0xFF999999u) << x << "," << y;
  auto frame = p->panelbg->get_pixels();
  EXPECT_EQ(frame->getPixel32(0, 0) >> 24, 0u);
  EXPECT_EQ(frame->getPixel32(151, 82), 0xFF000000u);
}

TEST_F(PromptTest, TheGamesReporterLogsAndShowsANoticeOverTheScreen) {
  Prompt::reportWidgetError("song_speed", "Invalid field access");
  // The notice opens as a substate, which takes a step to appear.
  step();
  auto* notice = dynamic_cast<Prompt*>(running->state()->subState.get());
  ASSERT_NE(notice, nullptr);
  EXPECT_NE(notice->theText.find("song_speed"), std::string::npos);
  EXPECT_NE(notice->theText.find("Invalid field access"), std::string::npos);
  EXPECT_EQ(running->state(), &screen());  // the screen and its data stay
}

}  // namespace
}  // namespace kittest
