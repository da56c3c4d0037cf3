#pragma once
// The game program itself, started as a user starts it, on an X display,
// with keys pressed through XTest on another X connection. Each session has
// its own HOME (save slots) and working folder, whose assets are the built
// content through hard links, plus one probe script that traces the song
// clock so presses can be timed against the music. Shared by the end-to-end
// tests and the benchmarks that drive the real game.
#ifdef ZINDLE_HAVE_XTEST

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "ApplicationMain.h"
#include "flixel/FlxG.h"
#include "flixel/util/FlxSave.h"
#include "flixel/util/_FlxSave/FlxSharedObject.h"
#include "platform/image/Image.h"
#include "platform/image/PngCodec.h"
#include "runtime/Anon.h"
#include "runtime/Json.h"
#include "runtime/Map.h"
#include "support/LinkTree.h"
#include "tempra/data/ClientPrefs.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

extern char** environ;

namespace e2e {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

inline const fs::path kBuild = ZINDLE_BUILD_DIR;
inline const fs::path kProgram = ZINDLE_GAME_PROGRAM;
inline const fs::path kDemoChart = kBuild / "assets/songs/spark-step/spark-step.json";

// Traces the menu music's volume as the song's screen is made, the song
// clock at every step, and the end of the song with the player's results
// and accuracy. A hit also gives the music's own time as the handler runs,
// beside the position the hit was judged at, and the judgement's name.
constexpr const char* kProbe = R"(function onCreatePost() {
  var volume = -1.0;
  if (FlxG.sound.music != null) volume = FlxG.sound.music.volume;
  trace("PROBE created " + volume);
}
function onSongStart() {
  trace("PROBE start " + Conductor.songPosition);
}
function onStepHit() {
  trace("PROBE at " + Conductor.songPosition);
}
function goodNoteHit(note) {
  trace("PROBE hit " + note.strumTime + " " + note.isSustainNote + " " + Conductor.songPosition + " " + FlxG.sound.music.time + " " + note.rating);
}
function noteMiss(note) {
  trace("PROBE miss " + note.strumTime + " " + note.isSustainNote + " " + Conductor.songPosition);
}
function onEndSong() {
  trace("PROBE end " + game.songMisses + " " + game.songHits + " " + game.songScore + " " + game.ratingPercent);
}
)";

struct Line {
  Clock::time_point at;
  std::string text;
};

struct ChartNote {
  double time, length;
  int lane;
};

// The system's monotonic clock in nanoseconds: the steady clock the game
// stamps its events with, shared by every process of the machine.
inline int64_t monotonicNow() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// One sample of the instrumental's clock as the game reads it: its position
// at a monotonic instant ("TIMING clock", with ZINDLE_PRESS_TRACE set).
struct ClockSample {
  int64_t at;
  double ms;
};

// A press as the game handled it ("TIMING press"): the event's stamp, the
// position it was judged at (the instrumental at the stamp), the handler's
// instant with the instrumental's position then, and the sound's time field
// as the handler saw it (what judging at dispatch reads).
struct PressRecord {
  int lane;
  int64_t stamp;
  double judged;
  int64_t dispatched;
  double atDispatch, fieldAtDispatch;
};

// A key the harness sent: the lane, key-down or up, the chart time it was
// aimed at and the monotonic instant just before the request left.
struct Sent {
  int lane;
  bool down;
  double aimedAt;
  int64_t at;
};

// One key-down followed through: sent, stamped, judged and dispatched, with
// the instrumental's position at the send instant from the game's own clock
// samples.
struct PressTiming {
  Sent sent;
  PressRecord press;
  double atSend;
  double stampLagMs() const { return double(press.stamp - sent.at) / 1e6; }
  double judgedErrorMs() const { return press.judged - atSend; }
  double dispatchErrorMs() const { return press.fieldAtDispatch - atSend; }
  double dispatchLagMs() const { return double(press.dispatched - sent.at) / 1e6; }
};

// The instrumental's position at a monotonic instant from the game's clock
// samples: between the two around it, or on from the last one before it at
// the song's own rate (1). Nothing before the first sample.
inline std::optional<double> positionAt(const std::vector<ClockSample>& samples, int64_t at) {
  auto after = std::upper_bound(samples.begin(), samples.end(), at,
                                [](int64_t t, const ClockSample& s) { return t < s.at; });
  if (after == samples.begin()) return std::nullopt;
  const ClockSample& before = *(after - 1);
  const double onward = before.ms + double(at - before.at) / 1e6;
  if (after == samples.end()) return onward;
  // Samples a frame apart lie on one line, or on a level where the clock
  // held (the device ran out of queued data); a jump between them (a seek,
  // a clock that catches up after a hold) is not interpolated over.
  const double span = double(after->at - before.at) / 1e6;
  const double slope = span > 0 ? (after->ms - before.ms) / span : 0;
  if (slope < 0 || slope > 1.05) return onward;
  return before.ms + slope * double(at - before.at) / 1e6;
}

// Figures in ms with their mean and extremes, for the reports.
struct Spread {
  std::vector<double> ms;
  double mean() const {
    double sum = 0;
    for (double e : ms) sum += e;
    return ms.empty() ? 0 : sum / double(ms.size());
  }
  double meanAbs() const {
    double sum = 0;
    for (double e : ms) sum += std::abs(e);
    return ms.empty() ? 0 : sum / double(ms.size());
  }
  double maxAbs() const {
    double worst = 0;
    for (double e : ms) worst = std::max(worst, std::abs(e));
    return worst;
  }
  double min() const { return ms.empty() ? 0 : *std::min_element(ms.begin(), ms.end()); }
  double max() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

// The player's notes of a chart, in time order.
inline std::vector<ChartNote> playerNotes(const fs::path& chart) {
  using runtime::Dynamic;
  std::ifstream in(chart);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Dynamic root = runtime::json::parse(text);
  Dynamic song = root.asAnon() ? root.asAnon()->get(runtime::Symbol("song")) : Dynamic();
  if (!song.asAnon()) song = root;
  std::vector<ChartNote> out;
  if (!song.asAnon()) return out;
  runtime::Array* sections = song.asAnon()->get(runtime::Symbol("notes")).asArray();
  if (!sections) return out;
  for (const Dynamic& section : sections->items) {
    const bool mustHit = section.asAnon()->get(runtime::Symbol("mustHitSection")).isTrue();
    runtime::Array* notes = section.asAnon()->get(runtime::Symbol("sectionNotes")).asArray();
    if (!notes) continue;
    for (const Dynamic& n : notes->items) {
      runtime::Array* e = n.asArray();
      const int v = e->get(1).asInt();
      if ((v > 3 ? !mustHit : mustHit)) out.push_back({e->get(0).asFloat(), e->get(2).asFloat(), v % 4});
    }
  }
  std::sort(out.begin(), out.end(), [](const ChartNote& a, const ChartNote& b) { return a.time < b.time; });
  return out;
}

class GameSession {
 public:
  // Connects to the display and makes the session's folders. Gives why the
  // session cannot run (no display, no XTest, no program), or nothing.
  std::optional<std::string> open() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return "needs an X display (run under xvfb-run)";
    if (!fs::exists(kProgram)) return "the game program is not built: " + kProgram.string();
    dpy_ = XOpenDisplay(nullptr);
    if (!dpy_) return "cannot connect to the X display";
    // A request about a window the game has just unmapped or closed must not
    // end this process: the default handler exits.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(dpy_, &event, &error, &major, &minor)) return "the X server lacks XTest";
    // One keyboard focus per display: shared with the other XTest runs.
    std::string displayName = display;
    for (char& c : displayName) c = c == '/' ? '_' : c;
    lock_ = ::open(("/tmp/zindle-xtest-" + displayName + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (lock_ >= 0) ::flock(lock_, LOCK_EX);

    makeFolders("game-run-");
    fs::create_directories(work_ / "assets/shared/scripts");
    std::ofstream(work_ / "assets/shared/scripts/zz-run-probe.hx") << kProbe;
    return std::nullopt;
  }

  // The session's folders alone, for a run without a display: a HOME and a
  // working folder holding the built content, under a new folder named
  // `prefix` and six random characters.
  void makeFolders(const std::string& prefix) {
    const char* tmp = std::getenv("ZINDLE_TEST_TMP");
    fs::path base = tmp && *tmp ? fs::path(tmp) : fs::temp_directory_path();
    fs::create_directories(base);
    std::string pattern = (base / (prefix + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder under " + base.string());
    root_ = pattern;
    home_ = root_ / "home";
    work_ = root_ / "work";
    fs::create_directories(home_);
    testsupport::linkTree(kBuild / "assets", work_ / "assets");
    testsupport::linkTree(kBuild / "content", work_ / "content");
  }
  const fs::path& rootFolder() const { return root_; }
  const fs::path& homeFolder() const { return home_; }
  const fs::path& workFolder() const { return work_; }

  // A script of the session's own among the bundled ones, as a mod adds it.
  void addScript(const std::string& file, const std::string& text) {
    std::ofstream(work_ / "assets/shared/scripts" / file) << text;
  }

  // Stops the game, writes what it wrote to `logFile` (each line with its
  // arrival in ms after the first) and removes the session's folders unless
  // they are to be kept for a look.
  void close(const fs::path& logFile, bool keepFiles) {
    // A failed run keeps what the game showed last and how it ended.
    const bool running = alive();
    std::optional<platform::image::Image> shown;
    XWindowAttributes attributes{};
    if (keepFiles && running && window_ && XGetWindowAttributes(dpy_, window_, &attributes)) shown = screenshot();
    const std::optional<int> status = exitStatus_;
    stopGame();
    if (!log_.empty() && !logFile.empty()) {
      fs::create_directories(logFile.parent_path());
      std::ofstream out(logFile);
      for (const Line& l : log_)
        out << std::chrono::duration_cast<std::chrono::milliseconds>(l.at - log_.front().at).count() << " "
            << l.text << "\n";
      if (keepFiles)
        out << (running ? std::string("[the game was still running]")
                        : "[the game had ended, wait status " + (status ? std::to_string(*status) : "?") + "]")
            << "\n";
      if (shown) platform::image::PngCodec::save(*shown, logFile.string() + ".png");
    }
    if (dpy_) XCloseDisplay(dpy_);
    dpy_ = nullptr;
    if (lock_ >= 0) ::close(lock_);
    lock_ = -1;
    std::error_code ec;
    if (!root_.empty() && !keepFiles) fs::remove_all(root_, ec);
  }

  // The save the game reads at start: past its first start, with botplay
  // as given.
  bool writeSave(bool botplay, bool downScroll = false) {
    bool written = false;
    withHome([&] {
      ApplicationMain::setMetadata();
      auto save = bindSave();
      if (!save->data) return;
      auto previous = flixel::FlxG::save;
      flixel::FlxG::save = save;
      const runtime::Dynamic was =
          tempra::data::ClientPrefs::getGameplaySetting("botplay", runtime::Dynamic(false));
      tempra::data::ClientPrefs::gameplaySettings->set(runtime::Dynamic("botplay"), runtime::Dynamic(botplay));
      const bool scrolled = tempra::data::ClientPrefs::downScroll;
      tempra::data::ClientPrefs::downScroll = downScroll;
      tempra::data::ClientPrefs::saveSettings();
      tempra::data::ClientPrefs::downScroll = scrolled;
      save->data->set(runtime::Symbol("startedUp"), runtime::Dynamic(true));
      save->flush();
      // The slot holds the preferences' own map until it is written.
      tempra::data::ClientPrefs::gameplaySettings->set(runtime::Dynamic("botplay"), was);
      save->destroy();
      flixel::FlxG::save = previous;
      written = true;
    });
    return written;
  }

  // The scores the game stored, read back from its save file.
  std::map<std::string, int> storedScores() {
    std::map<std::string, int> out;
    withHome([&] {
      // Slots are kept once opened: the one written before the run would
      // come back instead of the file.
      if (flixel::util::_FlxSave::FlxSharedObject::all) flixel::util::_FlxSave::FlxSharedObject::all->clear();
      auto save = bindSave();
      if (save->data)
        if (auto* scores = save->data->get(runtime::Symbol("songScores")).as<runtime::MapObject>())
          for (const runtime::Dynamic& key : scores->keys()) out[key.toString()] = scores->get(key).asInt();
      save->destroy();
    });
    return out;
  }

  // The song accuracies the game stored (0..1), read back from its save file.
  std::map<std::string, double> storedRatings() {
    std::map<std::string, double> out;
    withHome([&] {
      if (flixel::util::_FlxSave::FlxSharedObject::all) flixel::util::_FlxSave::FlxSharedObject::all->clear();
      auto save = bindSave();
      if (save->data)
        if (auto* ratings = save->data->get(runtime::Symbol("songRating")).as<runtime::MapObject>())
          for (const runtime::Dynamic& key : ratings->keys())
            out[key.toString()] = ratings->get(key).asFloat();
      save->destroy();
    });
    return out;
  }

  // "NAME=value" entries the program gets in place of this process's.
  std::vector<std::string> extraEnv;

  // Has the game write its song clock every frame and every press on the
  // monotonic clock (before `startGame`): presses are then aimed by the
  // instrumental's own clock and every part of a press can be timed.
  void traceTiming() {
    extraEnv.push_back("ZINDLE_PRESS_TRACE=1");
    tracing_ = true;
  }

  // Starts the program in the working folder with `args` after its name.
  bool startGame(const std::vector<std::string>& args = {}) {
    int out[2];
    if (::pipe(out) != 0) return false;
    const std::string home = "HOME=" + home_.string(), data = "XDG_DATA_HOME=" + (home_ / ".local/share").string();
    std::vector<std::string> env{home, data};
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    const auto given = [&env](const std::string& entry) {
      const std::string name = entry.substr(0, entry.find('=') + 1);
      return std::any_of(env.begin(), env.end(), [&](const std::string& e) { return e.rfind(name, 0) == 0; });
    };
    for (char** e = environ; *e; ++e)
      if (!given(*e)) env.push_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string program = kProgram.string();
    exitStatus_.reset();
    // A new process makes a new window. The last one's id usually comes
    // back when the X server hands the freed client slot to the new game,
    // but not when another client took that slot in between.
    window_ = 0;
    if (out_ >= 0) ::close(out_);
    out_ = -1;
    child_ = ::fork();
    if (child_ < 0) return false;
    if (child_ == 0) {
      // A group of its own: what the game starts (a message box is a
      // process of its own) ends with it.
      ::setpgid(0, 0);
      ::dup2(out[1], 1);
      ::dup2(out[1], 2);
      ::close(out[0]);
      ::close(out[1]);
      if (::chdir(work_.c_str()) != 0) ::_exit(126);
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execve(program.c_str(), argv.data(), envp.data());
      ::_exit(127);
    }
    ::close(out[1]);
    out_ = out[0];
    ::fcntl(out_, F_SETFL, ::fcntl(out_, F_GETFL) | O_NONBLOCK);
    return true;
  }

  void stopGame() {
    if (child_ > 0) {
      if (!exitStatus_) {
        ::kill(child_, SIGTERM);
        for (int i = 0; i < 100 && ::waitpid(child_, nullptr, WNOHANG) == 0; ++i)
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (::waitpid(child_, nullptr, WNOHANG) == 0) {
          ::kill(child_, SIGKILL);
          ::waitpid(child_, nullptr, 0);
        }
      }
      ::kill(-child_, SIGKILL);
      child_ = -1;
    }
    if (out_ >= 0) ::close(out_);
    out_ = -1;
  }

  // Sends SIGTERM and waits up to `seconds` for the game to end, reading
  // what it writes meanwhile: its wait status, or nothing when it is still
  // running (it is then left to `close`).
  std::optional<int> terminate(double seconds) {
    if (child_ <= 0) return std::nullopt;
    ::kill(child_, SIGTERM);
    const auto end = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
    int status = 0;
    while (::waitpid(child_, &status, WNOHANG) == 0) {
      if (Clock::now() >= end) return std::nullopt;
      readUntil(Clock::now() + std::chrono::milliseconds(20));
    }
    ::kill(-child_, SIGKILL);
    child_ = -1;
    readUntil(Clock::now());
    return status;
  }
  // The save folder of the session's HOME.
  fs::path home() const { return home_; }
  fs::path work() const { return work_; }

  // Reads what the game wrote until `until`, stamping each line as it
  // arrives.
  void readUntil(Clock::time_point until) {
    for (;;) {
      keepFocus();
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      pollfd p{out_, POLLIN, 0};
      if (::poll(&p, 1, int(std::clamp<long long>(left, 0, 50))) > 0) {
        char buffer[8192];
        const ssize_t n = ::read(out_, buffer, sizeof buffer);
        const auto now = Clock::now();
        for (ssize_t i = 0; i < n; ++i) {
          if (buffer[i] == '\n') {
            takeTiming(pending_);
            log_.push_back({now, pending_});
            pending_.clear();
          } else {
            pending_ += buffer[i];
          }
        }
        if (n == 0) return;  // the game ended
      }
      if (Clock::now() >= until) return;
    }
  }
  // With no window manager, every window another program shows on the
  // display takes the keyboard focus, and the game pauses while it has
  // none (its auto-pause): the focus goes back to the game whenever it is
  // found elsewhere.
  void keepFocus() {
    if (!dpy_ || !window_ || !alive()) return;
    closeBoxes();
    Window focused = 0;
    int revert = 0;
    XGetInputFocus(dpy_, &focused, &revert);
    if (focused == window_) return;
    XSetInputFocus(dpy_, window_, RevertToPointerRoot, CurrentTime);
    XFlush(dpy_);
  }
  // A message box of the game's holds it still until it is closed. The
  // player reads it and presses Enter; so does the session, and writes
  // the box's title to the log in brackets among the game's own lines.
  // A box that did not close within a second (a press that came before it
  // could take keys) is pressed again at the next look.
  void closeBoxes() {
    if (Clock::now() < nextBoxLook_) return;
    nextBoxLook_ = Clock::now() + std::chrono::milliseconds(100);
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(dpy_, DefaultRootWindow(dpy_), &root, &up, &children, &count)) return;
    std::vector<Window> boxes;
    for (unsigned int i = 0; i < count; ++i) {
      Window owner = 0;
      XWindowAttributes attributes{};
      if (XGetTransientForHint(dpy_, children[i], &owner) && owner == window_ &&
          XGetWindowAttributes(dpy_, children[i], &attributes) && attributes.map_state == IsViewable)
        boxes.push_back(children[i]);
    }
    if (children) XFree(children);
    const KeyCode enter = XKeysymToKeycode(dpy_, XK_Return);
    for (Window box : boxes) {
      const std::string title = windowTitle(box);
      // Told of this window alone: a later box may come back under its id.
      XSelectInput(dpy_, box, StructureNotifyMask);
      XSetInputFocus(dpy_, box, RevertToPointerRoot, CurrentTime);
      XTestFakeKeyEvent(dpy_, enter, True, 0);
      XTestFakeKeyEvent(dpy_, enter, False, 50);
      XSync(dpy_, False);
      const auto end = Clock::now() + std::chrono::seconds(1);
      bool closed = false;
      while (!closed && Clock::now() < end) {
        XEvent event;
        while (!closed && XCheckWindowEvent(dpy_, box, StructureNotifyMask, &event))
          closed = event.type == UnmapNotify || event.type == DestroyNotify;
        if (!closed) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      if (!closed) continue;
      boxes_.push_back(title);
      log_.push_back({Clock::now(), "[the player closed the box \"" + title + "\"]"});
    }
  }
  // A window's title as its program set it, in UTF-8.
  std::string windowTitle(Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* value = nullptr;
    std::string title;
    if (XGetWindowProperty(dpy_, window, XInternAtom(dpy_, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(dpy_, "UTF8_STRING", False), &type, &format, &items, &after,
                           &value) == Success &&
        value) {
      if (format == 8) title.assign(reinterpret_cast<const char*>(value), items);
      XFree(value);
    }
    return title;
  }
  // The titles of the game's message boxes the session closed, in order.
  const std::vector<std::string>& closedBoxes() const { return boxes_; }

  // Waits up to `seconds` for a line after `from` that holds `text`.
  std::optional<size_t> waitFor(const std::string& text, double seconds, size_t from = 0) {
    return waitForAny({text}, seconds, from);
  }
  // Waits up to `seconds` for a line after `from` that holds one of `texts`.
  std::optional<size_t> waitForAny(const std::vector<std::string>& texts, double seconds, size_t from = 0) {
    return waitUntil([&]() -> std::optional<size_t> {
      for (size_t i = from; i < log_.size(); ++i)
        for (const std::string& text : texts)
          if (log_[i].text.find(text) != std::string::npos) return i;
      return std::nullopt;
    }, seconds);
  }
  // Reads the game's output until `found` gives something, for at most
  // `seconds` and while the game runs; what it gave last.
  template <class Found>
  auto waitUntil(Found found, double seconds) -> decltype(found()) {
    const auto end = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
    for (;;) {
      auto got = found();
      if (got || Clock::now() >= end || !alive()) return got;
      readUntil(std::min(end, Clock::now() + std::chrono::milliseconds(20)));
    }
  }
  pid_t childPid() const { return child_; }
  bool alive() const {
    if (child_ <= 0 || exitStatus_) return false;
    int status = 0;
    if (::waitpid(child_, &status, WNOHANG) == 0) return true;
    exitStatus_ = status;
    return false;
  }
  // Reads the program's output until it ends, for at most `seconds`; its
  // wait status, or nothing when it was still running and has been stopped.
  std::optional<int> waitForEnd(double seconds) {
    const auto end = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
    while (alive() && Clock::now() < end) readUntil(std::min(end, Clock::now() + std::chrono::milliseconds(50)));
    if (alive()) {
      stopGame();
      return std::nullopt;
    }
    // What is still in the pipe; it closes when the program is gone.
    readUntil(Clock::now() + std::chrono::seconds(2));
    return exitStatus_;
  }
  void pause(double seconds) { readUntil(Clock::now() + std::chrono::milliseconds(int(seconds * 1000))); }

  // The times yielded so far by the game's main thread: it waits on the X
  // server and on its frame pacing several times a frame (about ten on an
  // idle machine), and a game starved of the processor yields nothing. -1
  // when it cannot be read.
  long gameYields() const {
    if (child_ <= 0) return -1;
    std::ifstream in("/proc/" + std::to_string(child_) + "/task/" + std::to_string(child_) + "/status");
    const std::string name = "voluntary_ctxt_switches:";
    for (std::string line; std::getline(in, line);)
      if (line.rfind(name, 0) == 0) return std::atol(line.c_str() + name.size());
    return -1;
  }
  // Reads the game's output for `least` seconds and until its main thread
  // has run about `frames` frames since, for at most `most` seconds: a key
  // is seen only by a frame that runs while it is down, a screen's arrival
  // lasts a number of frames, and on a loaded machine a game can go
  // without the processor for longer than any fixed pause.
  void untilFramesRan(double least, long frames = 3, double most = 60) {
    constexpr long kYieldsAFrame = 10;
    const long from = gameYields();
    const auto end = Clock::now() + std::chrono::milliseconds(int(most * 1000));
    pause(least);
    while (from >= 0 && alive() && Clock::now() < end && gameYields() < from + frames * kYieldsAFrame) pause(0.01);
  }
  // What a screen's arrival takes (its transition, a second of game time):
  // two seconds, and at least as many frames as a second at 60 frames a
  // second gives, twice over.
  void untilArrived() { untilFramesRan(2, 120); }

  bool focusGame() {
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (!window_ && Clock::now() < end && alive()) {
      window_ = findWindow(DefaultRootWindow(dpy_));
      if (!window_) pause(0.1);
    }
    if (!window_) return false;
    // The window carries its process id before it is mapped, and focusing an
    // unmapped window is an error.
    XWindowAttributes attributes{};
    while (Clock::now() < end && alive() &&
           (!XGetWindowAttributes(dpy_, window_, &attributes) || attributes.map_state != IsViewable))
      pause(0.05);
    if (attributes.map_state != IsViewable) return false;
    XRaiseWindow(dpy_, window_);
    XSetInputFocus(dpy_, window_, RevertToPointerRoot, CurrentTime);
    XSync(dpy_, False);
    return true;
  }
  void key(KeySym sym, bool down) {
    XSetInputFocus(dpy_, window_, RevertToPointerRoot, CurrentTime);
    XTestFakeKeyEvent(dpy_, XKeysymToKeycode(dpy_, sym), down ? True : False, 0);
    XSync(dpy_, False);
  }
  // Sends a key at the monotonic instant `at` (at once when it has passed)
  // and gives the instant just before the request left. The focus request
  // goes first, answered, so that nothing but the key is in flight then.
  int64_t keyAt(KeySym sym, bool down, int64_t at) {
    XSetInputFocus(dpy_, window_, RevertToPointerRoot, CurrentTime);
    XSync(dpy_, False);
    const KeyCode code = XKeysymToKeycode(dpy_, sym);
    while (monotonicNow() < at) {
    }
    const int64_t sent = monotonicNow();
    XTestFakeKeyEvent(dpy_, code, down ? True : False, 0);
    XFlush(dpy_);
    XSync(dpy_, False);
    return sent;
  }
  // How long a press may take to show: a frame on a loaded machine, where
  // several games under the sanitizers draw in software, can last seconds.
  static constexpr double pressSeenWithin = 10;
  // How long a screen may take to open or a step of the game to show on a
  // loaded machine: a bound, not a pause; a wait ends as soon as it shows.
  static constexpr double shownWithin = 90;
  // Down until the game has run frames with it down, then up until it has
  // run frames with it up: a key that goes down and up within one frame is
  // never seen as pressed, and the next press needs a frame that saw this
  // one up. The screens these taps reach act on a press; a held key repeats
  // only after 0.5 s of game time, and a few frames are far less.
  void tap(KeySym sym) {
    key(sym, true);
    untilFramesRan(0.15, 3, pressSeenWithin);
    key(sym, false);
    untilFramesRan(0.1, 3, pressSeenWithin);
  }

  // Taps Enter until the title's menu opens (the title takes it once its
  // intro is over); the menu's line, or nothing.
  std::optional<size_t> toTheTitleMenu(size_t from) {
    return waitUntil([&]() -> std::optional<size_t> {
      if (auto menu = waitFor("STARS0", 1.5, from)) return menu;
      tap(XK_Return);
      return waitFor("STARS0", 0, from);
    }, shownWithin);
  }

  // From boot into the demo song: Enter on the title opens the menu, the
  // second item is freeplay, Enter there plays the selected song. Gives
  // what went wrong, or nothing. A line holding `fallback` (the fallback
  // screen's) ends the boot there.
  std::optional<std::string> bootIntoTheSong(const std::string& fallback = "") {
    if (!focusGame()) return "the game's window does not show";
    std::vector<std::string> ends{"PROBE start"};
    if (!fallback.empty()) ends.push_back(fallback);
    const auto fellBack = [&](size_t from) { return !fallback.empty() && waitFor(fallback, 0, from); };
    const std::optional<size_t> menu = toTheTitleMenu(0);
    if (!menu) return "the title did not open its menu";
    // The menu takes keys from its first frame on: one tap moves it.
    tap(XK_Down);
    tap(XK_Return);
    freeplay_ = waitForAny({"FreeplayState", "StoryMenuState"}, shownWithin, *menu);
    if (!freeplay_ || log_[*freeplay_].text.find("FreeplayState") == std::string::npos)
      return "freeplay did not open";
    // Enter again only while the song is not loading: one that reaches
    // the song pauses it. Freeplay takes keys once its arrival is over.
    const std::optional<size_t> loading = waitUntil([&]() -> std::optional<size_t> {
      if (auto loaded = waitFor("Setting asset folder", 1.5, *freeplay_)) return loaded;
      if (fellBack(*freeplay_)) return *freeplay_;
      tap(XK_Return);
      return waitFor("Setting asset folder", pressSeenWithin, *freeplay_);
    }, shownWithin);
    if (!loading) return "freeplay did not start the song";
    if (fellBack(*freeplay_)) return "the fallback screen showed instead of the song";
    // A debug build loading a song beside a whole test run's other games can
    // take well over a minute on a loaded machine; a song that starts, or
    // the fallback screen, ends the wait at once.
    start_ = waitForAny(ends, 150, *loading);
    if (!start_) return "the song did not start";
    if (log_[*start_].text.find("PROBE start") == std::string::npos) {
      start_.reset();
      return "the fallback screen showed instead of the song";
    }
    return std::nullopt;
  }

  // Presses each note's lane at its time, as the song clock is best known
  // so far, held through the whole hold and up again before the lane's
  // next note comes. A hold's last piece lies past the hold's length and is
  // taken in the first frame that reaches it: a game held to a few frames
  // a second by a loaded machine may come to it well after the length, so
  // a hold is kept down 120 ms past it, or until just before the lane's
  // next note.
  void pressAtTheChartsTimes(const std::vector<ChartNote>& notes) {
    const KeySym lanes[4] = {XK_Left, XK_Down, XK_Up, XK_Right};
    struct Press {
      double at;
      int lane;
      bool down;
    };
    std::vector<Press> presses;
    for (size_t i = 0; i < notes.size(); ++i) {
      const ChartNote& n = notes[i];
      const bool hold = n.length > 0;
      double up = n.time + (hold ? n.length + 120 : 40);
      for (size_t j = i + 1; j < notes.size(); ++j)
        if (notes[j].lane == n.lane) {
          up = std::min(up, notes[j].time - (hold ? 10 : 40));
          break;
        }
      presses.push_back({n.time, n.lane, true});
      presses.push_back({up, n.lane, false});
    }
    std::stable_sort(presses.begin(), presses.end(), [](const Press& a, const Press& b) { return a.at < b.at; });
    // The song has started: its clock's first sample comes with the next frame.
    for (int i = 0; tracing_ && clock_.empty() && i < 100 && alive(); ++i) pause(0.02);
    if (!clock_.empty()) {
      for (const Press& p : presses) {
        // The instant the instrumental reaches the press's time, from the
        // latest clock sample; read again until 2 ms before it, then the
        // last stretch is waited out on the spot.
        int64_t target = 0;
        for (;;) {
          const ClockSample& last = clock_.back();
          target = last.at + int64_t((p.at - last.ms) * 1e6);
          const int64_t left = target - monotonicNow();
          if (left <= 2'000'000 || !alive()) break;
          readUntil(Clock::now() +
                    std::chrono::microseconds(std::min<int64_t>((left - 2'000'000) / 1000, 5000)));
        }
        const int64_t at = keyAt(lanes[p.lane], p.down, target);
        sent_.push_back({p.lane, p.down, p.at, at});
        log_.push_back({Clock::now(), "TEST " + std::string(p.down ? "down " : "up ") +
                                          std::to_string(p.lane) + " " + std::to_string(p.at) + " sent " +
                                          std::to_string(at)});
      }
      return;
    }
    for (const Press& p : presses) {
      for (;;) {
        const double left = p.at - songPositionNow();
        if (left <= 0 || !alive()) break;
        readUntil(Clock::now() + std::chrono::microseconds(long(std::min(left, 5.0) * 1000)));
      }
      key(lanes[p.lane], p.down);
      log_.push_back({Clock::now(), "TEST " + std::string(p.down ? "down " : "up ") + std::to_string(p.lane) + " " +
                                        std::to_string(p.at) + " at " + std::to_string(songPositionNow())});
    }
  }

  // The wall-clock time of song position 0, from the probe's lines of the
  // last two seconds: the smallest lag between a position and its line's
  // arrival. Recent lines only, as the music's clock may drift from the
  // wall clock on a loaded machine.
  Clock::time_point songZero() const {
    std::optional<Clock::time_point> best;
    const auto recent = Clock::now() - std::chrono::seconds(2);
    for (int pass = 0; pass < 2 && !best; ++pass)
      for (const Line& line : log_) {
        if (pass == 0 && line.at < recent) continue;
        if (line.text.find("PROBE at ") == std::string::npos && line.text.find("PROBE start ") == std::string::npos)
          continue;
        const double pos = std::atof(line.text.substr(line.text.rfind(' ') + 1).c_str());
        const auto zero = line.at - std::chrono::microseconds(long(pos * 1000));
        if (!best || zero < *best) best = zero;
      }
    return best.value_or(Clock::now());
  }
  double songPositionNow() const {
    if (!clock_.empty()) return positionAt(clock_, monotonicNow()).value_or(clock_.front().ms);
    return std::chrono::duration<double, std::milli>(Clock::now() - songZero()).count();
  }

  // Each key-down sent by `pressAtTheChartsTimes` with the game's record of
  // it (the first press of its lane stamped at or after the send, less the
  // millisecond an X server's time is truncated to, and before that lane's
  // next key-down) and the instrumental's position at the send instant.
  // Key-downs the game did not take as a press are left out.
  std::vector<PressTiming> pressTimings() const {
    std::vector<PressTiming> out;
    std::vector<bool> used(presses_.size(), false);
    for (size_t i = 0; i < sent_.size(); ++i) {
      const Sent& s = sent_[i];
      if (!s.down) continue;
      int64_t next = INT64_MAX;
      for (size_t j = i + 1; j < sent_.size(); ++j)
        if (sent_[j].down && sent_[j].lane == s.lane) {
          next = sent_[j].at;
          break;
        }
      for (size_t k = 0; k < presses_.size(); ++k) {
        const PressRecord& p = presses_[k];
        if (used[k] || p.lane != s.lane || p.stamp < s.at - 1'000'000 || p.stamp >= next) continue;
        const std::optional<double> at = positionAt(clock_, s.at);
        if (!at) break;
        used[k] = true;
        out.push_back({s, p, *at});
        break;
      }
    }
    return out;
  }
  const std::vector<ClockSample>& clockSamples() const { return clock_; }
  const std::vector<Sent>& sentKeys() const { return sent_; }

  // The game window's picture.
  platform::image::Image screenshot() {
    XWindowAttributes a;
    XGetWindowAttributes(dpy_, window_, &a);
    XImage* shot = XGetImage(dpy_, window_, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    platform::image::Image image{a.width, a.height, std::vector<uint32_t>(size_t(a.width) * a.height)};
    if (!shot) return image;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        const unsigned long p = XGetPixel(shot, x, y);
        image.pixels[size_t(y) * a.width + x] = 0xFF000000u | uint32_t(p & 0xFFFFFF);
      }
    XDestroyImage(shot);
    return image;
  }

  std::string wholeLog() const {
    std::string out;
    for (const Line& l : log_) out += l.text + "\n";
    return out + pending_;
  }
  const std::vector<Line>& lines() const { return log_; }
  // Where freeplay opened and the song started, once the boot reached them.
  std::optional<size_t> freeplayLine() const { return freeplay_; }
  std::optional<size_t> startLine() const { return start_; }

 private:
  static runtime::Ref<flixel::util::FlxSave> bindSave() {
    using flixel::util::FlxSave;
    using flixel::util::_FlxSave::FlxSharedObject;
    auto save = runtime::make<FlxSave>();
    save->bind("tempra", runtime::Dynamic(FlxSharedObject::applicationCompany + "/" +
                                          FlxSave::validate(FlxSharedObject::applicationFile)));
    return save;
  }

  // The game's "TIMING" lines, taken as they arrive.
  void takeTiming(const std::string& text) {
    const size_t at = text.find("TIMING ");
    if (at == std::string::npos) return;
    long long instant = 0, stamp = 0, dispatched = 0;
    double ms = 0, judged = 0, live = 0, field = 0;
    int lane = 0;
    if (std::sscanf(text.c_str() + at, "TIMING clock %lld %lf", &instant, &ms) == 2) {
      clock_.push_back({instant, ms});
    } else if (std::sscanf(text.c_str() + at, "TIMING press %d %lld %lf %lld %lf %lf", &lane, &stamp, &judged,
                           &dispatched, &live, &field) == 6) {
      presses_.push_back({lane, stamp, judged, dispatched, live, field});
    }
  }

  void withHome(const std::function<void()>& body) {
    const char* oldHome = std::getenv("HOME");
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const std::string keepHome = oldHome ? oldHome : "", keepData = oldData ? oldData : "";
    ::setenv("HOME", home_.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home_ / ".local/share").c_str(), 1);
    body();
    if (oldHome) ::setenv("HOME", keepHome.c_str(), 1); else ::unsetenv("HOME");
    if (oldData) ::setenv("XDG_DATA_HOME", keepData.c_str(), 1); else ::unsetenv("XDG_DATA_HOME");
  }

  // The game's top window: the one of its process id.
  Window findWindow(Window parent) {
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(dpy_, parent, &root, &up, &children, &count)) return 0;
    const Atom pidAtom = XInternAtom(dpy_, "_NET_WM_PID", True);
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
      if (pidAtom != None) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* value = nullptr;
        if (XGetWindowProperty(dpy_, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &value) == Success &&
            value) {
          if (items == 1 && *reinterpret_cast<unsigned long*>(value) == static_cast<unsigned long>(child_))
            found = children[i];
          XFree(value);
        }
      }
      if (!found) found = findWindow(children[i]);
    }
    if (children) XFree(children);
    return found;
  }

  Display* dpy_ = nullptr;
  Window window_ = 0;
  int lock_ = -1;
  pid_t child_ = -1;
  mutable std::optional<int> exitStatus_;
  int out_ = -1;
  fs::path root_, home_, work_;
  std::vector<Line> log_;
  std::vector<ClockSample> clock_;
  std::vector<PressRecord> presses_;
  std::vector<Sent> sent_;
  bool tracing_ = false;
  std::string pending_;
  std::optional<size_t> freeplay_, start_;
  std::vector<std::string> boxes_;
  Clock::time_point nextBoxLook_{};
};

}  // namespace e2e

#endif
