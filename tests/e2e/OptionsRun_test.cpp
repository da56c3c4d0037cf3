// The options as a new user meets them: the game program itself on an X
// display with an empty data folder, keys pressed through XTest. Graphics,
// the key bindings and the offset screen change the saves; a restart keeps
// them; the modifiers menu turns botplay on for the demo song; a pause
// menu leads to the options and back into the song. Screenshots of the
// options screen, the key bindings, the modifiers and the offset screen go
// to the build's test-tmp folder. Skipped without a display, XTest or the
// built program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/image/PngCodec.h"

#include "e2e/GameSession.h"

namespace {

#ifdef ZINDLE_HAVE_XTEST

using e2e::kBuild;

class OptionsRun : public ::testing::Test, protected e2e::GameSession {
 protected:
  void SetUp() override {
    if (const auto why = open()) GTEST_SKIP() << *why;
  }
  void TearDown() override { close(kBuild / "test-tmp" / "options-run.log", HasFailure()); }

  void shoot(const char* name) {
    platform::image::PngCodec::save(
        screenshot(), (kBuild / "test-tmp" / (std::string("options-run-") + name + ".png")).string());
  }
  // Taps `key` `count` times, each seen by the game (see `tap`).
  void taps(KeySym sym, int count = 1) {
    for (int i = 0; i < count; ++i) tap(sym);
  }
  // The options screen's selected entry as its last line after `from`
  // gives it (it writes one whenever the selection moves, and 0 as it
  // opens), or nothing.
  std::optional<int> hubSelection(size_t from) const {
    for (size_t i = lines().size(); i-- > from;) {
      const std::string& t = lines()[i].text;
      if (t.find("OptionsState.cpp:") == std::string::npos) continue;
      return std::atoi(t.c_str() + t.rfind(": ") + 2);
    }
    return std::nullopt;
  }
  // Waits until the options screen writes the line of its selected entry
  // `index` (after line `from`).
  std::optional<size_t> untilHubSelects(int index, double seconds, size_t from) {
    const std::string ending = ": " + std::to_string(index);
    return waitUntil([&]() -> std::optional<size_t> {
      for (size_t i = from; i < lines().size(); ++i) {
        const std::string& t = lines()[i].text;
        if (t.find("OptionsState.cpp:") != std::string::npos && t.size() >= ending.size() &&
            t.compare(t.size() - ending.size(), ending.size(), ending) == 0)
          return i;
      }
      return std::nullopt;
    }, seconds);
  }
  // Moves the options screen's selection to `index` with Up (which no
  // rebinding here changes; the five entries wrap), by the screen's own
  // word for where it is: a tap that its arrival swallowed is tapped again,
  // one seen late is made good by the next ones.
  bool hubTo(int index, size_t from) {
    double within = 2;
    return waitUntil([&] {
      const std::optional<int> at = hubSelection(from);
      if (!at || *at == index) return at.has_value();
      const size_t before = lines().size();
      tap(XK_Up);
      if (!waitUntil([&] { return hubSelection(before).has_value(); }, within))
        within = std::min(within * 1.5, pressSeenWithin);
      return false;
    }, shownWithin) && hubSelection(from) == index;
  }
  // The main save's field as the game's file holds it now.
  runtime::Dynamic savedPref(const char* name) {
    const std::string data = (homeFolder() / ".local/share").string();
    const char* oldHome = std::getenv("HOME");
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const std::string keepHome = oldHome ? oldHome : "", keepData = oldData ? oldData : "";
    ::setenv("HOME", homeFolder().c_str(), 1);
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    ApplicationMain::setMetadata();
    using flixel::util::FlxSave;
    using flixel::util::_FlxSave::FlxSharedObject;
    if (FlxSharedObject::all) FlxSharedObject::all->clear();
    auto save = runtime::make<FlxSave>();
    save->bind("tempra", runtime::Dynamic(FlxSharedObject::applicationCompany + "/" +
                                          FlxSave::validate(FlxSharedObject::applicationFile)));
    const runtime::Dynamic value = save->data ? save->data->get(name) : runtime::Dynamic();
    save->destroy();
    if (oldHome)
      ::setenv("HOME", keepHome.c_str(), 1);
    else
      ::unsetenv("HOME");
    if (oldData)
      ::setenv("XDG_DATA_HOME", keepData.c_str(), 1);
    else
      ::unsetenv("XDG_DATA_HOME");
    return value;
  }
  // Back from the options screen to the title, Escape again while the
  // screen's arrival still covers it (it takes no keys then). The title's
  // menu line, or nothing.
  std::optional<size_t> backToTheTitle() {
    const size_t from = lines().size();
    return waitUntil([&] {
      tap(XK_Escape);
      return waitFor("STARS0", pressSeenWithin, from);
    }, shownWithin);
  }
  // The first selection the options screen writes after `from`, tapping
  // `sym` until it writes one.
  std::optional<int> firstMoveAfter(size_t from, KeySym sym) {
    double within = 2;
    waitUntil([&] {
      if (hubSelection(from)) return true;
      tap(sym);
      if (!waitUntil([&] { return hubSelection(from).has_value(); }, within))
        within = std::min(within * 1.5, pressSeenWithin);
      return hubSelection(from).has_value();
    }, shownWithin);
    for (size_t i = from; i < lines().size(); ++i)
      if (lines()[i].text.find("OptionsState.cpp:") != std::string::npos)
        return std::atoi(lines()[i].text.c_str() + lines()[i].text.rfind(": ") + 2);
    return std::nullopt;
  }
  // Polls the save until `pref` holds what `holds` accepts, for as long as
  // a step may take to show; the last value read.
  template <class Holds>
  runtime::Dynamic savedPrefOnce(const char* pref, Holds holds) {
    runtime::Dynamic value;
    waitUntil([&] {
      value = savedPref(pref);
      if (holds(value)) return true;
      pause(0.2);
      return false;
    }, shownWithin);
    return value;
  }
};

TEST_F(OptionsRun, ANewUserChangesOptionsThatStayAndPlaysTheDemoOnBotplay) {
  ASSERT_TRUE(startGame()) << "the game did not start";
  ASSERT_TRUE(focusGame()) << "the game's window does not show";
  // The first-start screen (no arrival: it takes keys at once): its last
  // entry starts the game.
  ASSERT_TRUE(waitFor("FlashingState.cpp:71: seldone", shownWithin)) << wholeLog();
  untilFramesRan(0.5);
  taps(XK_Up);
  taps(XK_Return);
  std::optional<size_t> menu = toTheTitleMenu(0);
  ASSERT_TRUE(menu) << "the title did not open its menu";

  // Title → Options (the menu takes keys from its first frame).
  taps(XK_Down, 2);
  taps(XK_Return);
  std::optional<size_t> hub = untilHubSelects(0, shownWithin, *menu);
  ASSERT_TRUE(hub) << "the options screen did not open\n" << wholeLog();
  untilArrived();
  shoot("screen");

  // Graphics: Framerate (the last row) up, Back.
  const int framerate = savedPref("framerate").asInt();
  ASSERT_TRUE(hubTo(3, *hub)) << "the options screen did not reach Graphics";
  const size_t toGraphics = lines().size();
  taps(XK_Return);
  ASSERT_TRUE(waitFor("options substate stuff whatever", shownWithin, toGraphics)) << "Graphics did not open";
  // Its values take keys after its first frames.
  untilFramesRan(0.3, 10);
  taps(XK_Up);
  taps(XK_Right);
  taps(XK_Escape);
  EXPECT_EQ(savedPrefOnce("framerate", [&](const runtime::Dynamic& v) { return v.asInt() == framerate + 1; })
                .asInt(),
            framerate + 1)
      << "saved when Graphics closed";

  // Controls: UI "Down" to J, Back; J then moves the options screen down.
  const size_t beforeControls = lines().size();
  ASSERT_TRUE(hubTo(1, *hub)) << "the options screen did not reach Controls";
  taps(XK_Return);
  untilFramesRan(0.3, 10);
  taps(XK_Down, 5);
  taps(XK_Return);
  taps(XK_j);
  ASSERT_TRUE(waitFor("Reloaded keys: ", shownWithin, beforeControls));
  shoot("key-bindings");
  taps(XK_Escape);
  const size_t afterControls = lines().size();
  EXPECT_EQ(firstMoveAfter(afterControls, XK_j), 2) << "J moves down the options screen";

  // Set Song Offset, right twice, Back, Back.
  ASSERT_TRUE(hubTo(0, *hub)) << "the options screen did not reach Set Song Offset";
  taps(XK_Return);
  // The offset screen builds a stage and its characters, then arrives; it
  // takes no keys before.
  untilArrived();
  untilArrived();
  taps(XK_Right, 2);
  shoot("offset");
  const size_t leftOffset = lines().size();
  taps(XK_Escape);
  ASSERT_TRUE(untilHubSelects(0, shownWithin, leftOffset)) << "the offset screen did not lead back";
  EXPECT_EQ(savedPrefOnce("noteOffset", [](const runtime::Dynamic& v) { return v.asInt() == 2; }).asInt(), 2);
  untilArrived();
  ASSERT_TRUE(backToTheTitle()) << "Back did not reach the title";

  // A restart keeps offset 2 and J.
  ASSERT_TRUE(terminate(30)) << "the game did not end on SIGTERM";
  ASSERT_TRUE(startGame()) << "the game did not start again";
  ASSERT_TRUE(focusGame());
  const size_t restarted = lines().size();
  menu = toTheTitleMenu(restarted);
  ASSERT_TRUE(menu) << "the title did not open its menu after the restart";
  taps(XK_Down, 2);
  taps(XK_Return);
  hub = untilHubSelects(0, shownWithin, *menu);
  ASSERT_TRUE(hub);
  // The screen's arrival takes no keys: J again until the screen moves.
  // Only J is pressed, so a move at all shows the binding survived.
  EXPECT_EQ(firstMoveAfter(*hub + 1, XK_j), 1) << "J still moves down after the restart";
  EXPECT_EQ(savedPref("noteOffset").asInt(), 2);
  // Back on the title's menu, still on Options: freeplay is the entry above.
  const size_t toFreeplay = lines().size();
  ASSERT_TRUE(backToTheTitle()) << "Back did not reach the title";

  // Freeplay → Control → Botplay → Back → Enter: the demo song plays itself.
  taps(XK_Up);
  taps(XK_Return);
  std::optional<size_t> freeplay = waitFor("FreeplayState", shownWithin, toFreeplay);
  ASSERT_TRUE(freeplay) << "freeplay did not open";
  untilArrived();
  taps(XK_Control_L);
  untilFramesRan(0.3, 10);
  taps(XK_Up);
  taps(XK_Return);
  shoot("modifiers");
  taps(XK_Escape);
  const runtime::Dynamic settings = savedPrefOnce("gameplaySettings", [](const runtime::Dynamic& v) {
    auto* map = v.as<runtime::MapObject>();
    return map && map->get(runtime::Dynamic("botplay")).isTrue();
  });
  auto* saved = settings.as<runtime::MapObject>();
  EXPECT_TRUE(saved && saved->get(runtime::Dynamic("botplay")).isTrue()) << "Back saved botplay";
  // Enter again only while the song is not loading: Enter in the song
  // pauses it.
  const std::optional<size_t> loading = waitUntil([&]() -> std::optional<size_t> {
    if (auto loaded = waitFor("Setting asset folder", 1.5, *freeplay)) return loaded;
    tap(XK_Return);
    return waitFor("Setting asset folder", pressSeenWithin, *freeplay);
  }, shownWithin);
  ASSERT_TRUE(loading) << "freeplay did not start the song";
  std::optional<size_t> start = waitFor("PROBE start", 150, *loading);
  ASSERT_TRUE(start) << "the song did not start";
  EXPECT_TRUE(waitFor("PROBE hit", shownWithin, *start)) << "botplay hits the notes with no key pressed";

  // Pause → Options → Back: the song again. The pause menu loads its
  // music as it opens, and takes keys once it has.
  taps(XK_Return);
  untilArrived();
  taps(XK_Down, 2);
  const size_t toOptions = lines().size();
  taps(XK_Return);
  std::optional<size_t> paused = untilHubSelects(0, shownWithin, toOptions);
  ASSERT_TRUE(paused) << "the pause menu did not lead to the options";
  untilArrived();
  // Back loads the song again at once: Escape again only while it has not.
  const std::optional<size_t> back = waitUntil([&]() -> std::optional<size_t> {
    tap(XK_Escape);
    return waitFor("Setting asset folder", pressSeenWithin, *paused);
  }, shownWithin);
  ASSERT_TRUE(back) << "Back did not leave the options";
  const std::optional<size_t> created = waitFor("PROBE created", 150, *back);
  ASSERT_TRUE(created) << "Back did not return into the song";
  const std::string& made = lines()[*created].text;
  EXPECT_EQ(std::stod(made.substr(made.find("PROBE created ") + 14)), 0) << made << ": the music was not silenced";
  EXPECT_TRUE(waitFor("PROBE start", 150, *created)) << "the song did not start again";
}

#endif

}  // namespace
