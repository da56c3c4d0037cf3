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
  // Taps `key` `count` times, each down long enough for a slow frame to see
  // it and a little apart. A key that goes down and up within one frame is
  // never seen as pressed, and with several games drawing in software
  // beside this one a stage's frame can outlast 0.15 s; 0.3 s stays short
  // of the 0.5 s after which a held key repeats.
  void taps(KeySym sym, int count = 1) {
    for (int i = 0; i < count; ++i) {
      key(sym, true);
      pause(0.3);
      key(sym, false);
      pause(0.25);
    }
  }
  // Waits until the options screen writes the line of its selected entry
  // `index` (after line `from`).
  std::optional<size_t> untilHubSelects(int index, double seconds, size_t from) {
    const std::string ending = ": " + std::to_string(index);
    const auto end = e2e::Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
    for (;;) {
      for (size_t i = from; i < lines().size(); ++i) {
        const std::string& t = lines()[i].text;
        if (t.find("OptionsState.cpp:") != std::string::npos && t.size() >= ending.size() &&
            t.compare(t.size() - ending.size(), ending.size(), ending) == 0)
          return i;
      }
      if (e2e::Clock::now() >= end || !alive()) return std::nullopt;
      pause(0.05);
    }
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
  // Back from the options screen, again while its arrival still covers it
  // (it takes no keys then).
  bool backToTheTitle() {
    const size_t from = lines().size();
    for (int i = 0; i < 5; ++i) {
      taps(XK_Escape);
      if (waitFor("STARS0", 4, from)) return true;
    }
    return false;
  }
  // From the first-start screen or the title into the title's menu.
  std::optional<size_t> toTheMenu(size_t from) {
    std::optional<size_t> menu;
    for (int i = 0; i < 20 && !menu; ++i) {
      tap(XK_Return);
      menu = waitFor("STARS0", 1.5, from);
    }
    if (menu) pause(1.5);
    return menu;
  }
};

TEST_F(OptionsRun, ANewUserChangesOptionsThatStayAndPlaysTheDemoOnBotplay) {
  ASSERT_TRUE(startGame()) << "the game did not start";
  ASSERT_TRUE(focusGame()) << "the game's window does not show";
  // The first-start screen: its last entry starts the game.
  ASSERT_TRUE(waitFor("No save data detected", 30)) << wholeLog();
  pause(2);
  taps(XK_Up);
  taps(XK_Return);
  std::optional<size_t> menu = toTheMenu(0);
  ASSERT_TRUE(menu) << "the title did not open its menu";

  // Title → Options.
  taps(XK_Down, 2);
  taps(XK_Return);
  std::optional<size_t> hub = untilHubSelects(0, 30, *menu);
  ASSERT_TRUE(hub) << "the options screen did not open\n" << wholeLog();
  pause(1.5);
  shoot("screen");

  // Graphics: Framerate (the last row) up, Back.
  const int framerate = savedPref("framerate").asInt();
  taps(XK_Down, 3);
  ASSERT_TRUE(untilHubSelects(3, 5, *hub));
  taps(XK_Return);
  pause(1);
  taps(XK_Up);
  taps(XK_Right);
  taps(XK_Escape);
  pause(0.5);
  EXPECT_EQ(savedPref("framerate").asInt(), framerate + 1) << "saved when Graphics closed";

  // Controls: UI "Down" to J, Back; J then moves the options screen down.
  const size_t beforeControls = lines().size();
  taps(XK_Up, 2);
  ASSERT_TRUE(untilHubSelects(1, 5, beforeControls));
  taps(XK_Return);
  pause(1);
  taps(XK_Down, 5);
  taps(XK_Return);
  pause(0.3);
  taps(XK_j);
  ASSERT_TRUE(waitFor("Reloaded keys: ", 5, beforeControls));
  shoot("key-bindings");
  taps(XK_Escape);
  pause(0.5);
  const size_t afterControls = lines().size();
  taps(XK_j);
  EXPECT_TRUE(untilHubSelects(2, 5, afterControls)) << "J moves down the options screen";

  // Set Song Offset, right twice, Back, Back.
  const size_t beforeOffset = lines().size();
  taps(XK_Up, 2);
  ASSERT_TRUE(untilHubSelects(0, 5, beforeOffset));
  taps(XK_Return);
  // The offset screen builds a stage and its characters before it takes
  // keys: on a loaded machine that takes a while.
  pause(4);
  taps(XK_Right, 2);
  shoot("offset");
  const size_t leftOffset = lines().size();
  taps(XK_Escape);
  ASSERT_TRUE(untilHubSelects(0, 10, leftOffset)) << "the offset screen did not lead back";
  pause(1);
  EXPECT_EQ(savedPref("noteOffset").asInt(), 2);
  ASSERT_TRUE(backToTheTitle()) << "Back did not reach the title";

  // A restart keeps offset 2 and J.
  ASSERT_TRUE(terminate(10)) << "the game did not end on SIGTERM";
  ASSERT_TRUE(startGame()) << "the game did not start again";
  ASSERT_TRUE(focusGame());
  const size_t restarted = lines().size();
  menu = toTheMenu(restarted);
  ASSERT_TRUE(menu) << "the title did not open its menu after the restart";
  taps(XK_Down, 2);
  taps(XK_Return);
  hub = untilHubSelects(0, 30, *menu);
  ASSERT_TRUE(hub);
  // The screen's arrival takes no keys, and on a loaded machine it can
  // outlast any fixed pause: J again until the screen moves. Only J is
  // pressed, so a move at all shows the binding survived.
  bool moved = false;
  for (int i = 0; i < 5 && !moved; ++i) {
    pause(1.5);
    taps(XK_j);
    moved = untilHubSelects(1, 3, *hub + 1).has_value();
  }
  EXPECT_TRUE(moved) << "J still moves down after the restart";
  EXPECT_EQ(savedPref("noteOffset").asInt(), 2);
  // Back on the title's menu, still on Options: freeplay is the entry above.
  const size_t toFreeplay = lines().size();
  ASSERT_TRUE(backToTheTitle()) << "Back did not reach the title";
  pause(2);

  // Freeplay → Control → Botplay → Back → Enter: the demo song plays itself.
  taps(XK_Up);
  taps(XK_Return);
  std::optional<size_t> freeplay = waitFor("FreeplayState", 30, toFreeplay);
  ASSERT_TRUE(freeplay) << "freeplay did not open";
  pause(2);
  taps(XK_Control_L);
  pause(1);
  taps(XK_Up);
  taps(XK_Return);
  shoot("modifiers");
  taps(XK_Escape);
  pause(1);
  const runtime::Dynamic settings = savedPref("gameplaySettings");
  auto* saved = settings.as<runtime::MapObject>();
  EXPECT_TRUE(saved && saved->get(runtime::Dynamic("botplay")).isTrue()) << "Back saved botplay";
  std::optional<size_t> loading;
  for (int i = 0; i < 10 && !loading; ++i) {
    tap(XK_Return);
    loading = waitFor("Setting asset folder", pressSeenWithin, *freeplay);
    if (!loading) pause(1.5);
    // A late press can show during the pause; Enter in the song pauses it.
    if (!loading) loading = waitFor("Setting asset folder", 0, *freeplay);
  }
  ASSERT_TRUE(loading) << "freeplay did not start the song";
  std::optional<size_t> start = waitFor("PROBE start", 60, *loading);
  ASSERT_TRUE(start) << "the song did not start";
  EXPECT_TRUE(waitFor("PROBE hit", 30, *start)) << "botplay hits the notes with no key pressed";

  // Pause → Options → Back: the song again.
  taps(XK_Return);
  pause(1);
  taps(XK_Down, 2);
  const size_t toOptions = lines().size();
  taps(XK_Return);
  std::optional<size_t> paused = untilHubSelects(0, 30, toOptions);
  ASSERT_TRUE(paused) << "the pause menu did not lead to the options";
  pause(1.5);
  taps(XK_Escape);
  const std::optional<size_t> created = waitFor("PROBE created", 60, *paused);
  ASSERT_TRUE(created) << "Back did not return into the song";
  const std::string& made = lines()[*created].text;
  EXPECT_EQ(std::stod(made.substr(made.find("PROBE created ") + 14)), 0) << made << ": the music was not silenced";
  EXPECT_TRUE(waitFor("PROBE start", 60, *created)) << "the song did not start again";
}

#endif

}  // namespace
