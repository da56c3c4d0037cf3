// SIGTERM closes the game program as closing its window does, at any
// moment: the exit code is 0 and the save is written at the close, also
// while a script of the song is stuck in an endless loop.
#include <gtest/gtest.h>

#include "e2e/GameSession.h"

namespace {

#ifdef ZINDLE_HAVE_XTEST

namespace fs = std::filesystem;
using e2e::Clock;
using e2e::kBuild;
using e2e::kProgram;

// Every main save ("tempra.sol") under `folder`.
std::vector<fs::path> mainSaves(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->path().filename() == "tempra.sol") found.push_back(it->path());
  return found;
}

// The newest time a main save under `folder` was written, if there is one.
std::optional<fs::file_time_type> saveWritten(const fs::path& folder) {
  std::optional<fs::file_time_type> newest;
  for (const fs::path& save : mainSaves(folder)) {
    std::error_code ec;
    const auto at = fs::last_write_time(save, ec);
    if (!ec && (!newest || at > *newest)) newest = at;
  }
  return newest;
}

// Stamps every main save under `folder` with `at`. The file system stamps a
// write from a coarse clock (a tick of a few milliseconds), so a write just
// after a reading of the fine clock can carry an earlier time; a stamp set
// by hand long before tells a later write apart all the same.
void stampSaves(const fs::path& folder, fs::file_time_type at) {
  for (const fs::path& save : mainSaves(folder)) {
    std::error_code ec;
    fs::last_write_time(save, at, ec);
  }
}

bool exitedCleanly(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

// The program started with --headless (no display needed) in a folder and
// HOME of its own, its output read through a pipe.
class HeadlessGame {
 public:
  HeadlessGame() {
    const char* tmp = std::getenv("ZINDLE_TEST_TMP");
    const fs::path base = tmp && *tmp ? fs::path(tmp) : fs::temp_directory_path();
    fs::create_directories(base);
    std::string pattern = (base / "game-stop-XXXXXX").string();
    if (::mkdtemp(pattern.data())) root_ = pattern;
    fs::create_directories(home());
    testsupport::linkTree(kBuild / "assets", root_ / "work/assets");
    fs::create_symlink(kBuild / "content", root_ / "work/content");
  }
  ~HeadlessGame() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
  }
  fs::path home() const { return root_ / "home"; }

  bool start() {
    int out[2];
    if (root_.empty() || ::pipe(out) != 0) return false;
    const std::string home = "HOME=" + this->home().string();
    const std::string data = "XDG_DATA_HOME=" + (this->home() / ".local/share").string();
    std::vector<std::string> env{home, data};
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      if (entry.rfind("HOME=", 0) != 0 && entry.rfind("XDG_DATA_HOME=", 0) != 0) env.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string program = kProgram.string(), work = (root_ / "work").string();
    pid_ = ::fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::dup2(out[1], 2);
      ::close(out[0]);
      ::close(out[1]);
      if (::chdir(work.c_str()) != 0) ::_exit(126);
      char headless[] = "--headless";
      char* argv[] = {const_cast<char*>(program.c_str()), headless, nullptr};
      ::execve(program.c_str(), argv, envp.data());
      ::_exit(127);
    }
    ::close(out[1]);
    out_ = out[0];
    return true;
  }

  // Reads the output until a line holds `text`, the program ends or
  // `seconds` pass.
  bool waitFor(const std::string& text, double seconds) {
    const auto end = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
    while (log_.find(text) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
      if (left <= 0) return false;
      pollfd p{out_, POLLIN, 0};
      if (::poll(&p, 1, int(left)) <= 0) continue;
      char buffer[8192];
      const ssize_t n = ::read(out_, buffer, sizeof buffer);
      if (n <= 0) return log_.find(text) != std::string::npos;
      log_.append(buffer, size_t(n));
    }
    return true;
  }

  // Sends SIGTERM and waits up to `seconds`: the wait status, or nothing.
  std::optional<int> terminate(double seconds) {
    ::kill(pid_, SIGTERM);
    const auto end = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (Clock::now() >= end) return std::nullopt;
      waitFor("\x01", 0.02);  // keeps the pipe from filling
    }
    pid_ = -1;
    return status;
  }
  const std::string& log() const { return log_; }

 private:
  fs::path root_;
  pid_t pid_ = -1;
  int out_ = -1;
  std::string log_;
};

TEST(GameStop, SigtermOnTheFirstScreenClosesCleanlyAndWritesTheSave) {
  if (!fs::exists(kProgram)) GTEST_SKIP() << "the game program is not built";
  HeadlessGame game;
  ASSERT_TRUE(game.start());
  ASSERT_TRUE(game.waitFor("Running offscreen", 60)) << game.log();
  // The first-start screen has set itself up, with the save bound.
  ASSERT_TRUE(game.waitFor("seldone", 60)) << game.log();
  const auto before = fs::file_time_type::clock::now() - std::chrono::hours(24);
  stampSaves(game.home(), before);
  const std::optional<int> status = game.terminate(30);
  ASSERT_TRUE(status) << "still running after SIGTERM\n" << game.log();
  EXPECT_TRUE(exitedCleanly(*status)) << "wait status " << *status << "\n" << game.log();
  const auto written = saveWritten(game.home());
  ASSERT_TRUE(written) << "no save written\n" << game.log();
  EXPECT_GT(*written, before) << "the save was not written after the signal";
}

class GameRunStop : public ::testing::Test, protected e2e::GameSession {
 protected:
  void SetUp() override {
    if (const auto why = open()) GTEST_SKIP() << *why;
  }
  void TearDown() override { close(kBuild / "test-tmp/game-run-stop.log", HasFailure()); }
};

// One run at a time with the other end-to-end runs: it needs the keyboard
// focus of the display.
TEST_F(GameRunStop, SigtermWhileASongScriptIsStuckClosesCleanlyAndWritesTheSave) {
  ASSERT_TRUE(writeSave(true));
  std::ofstream(work() / "assets/shared/scripts/zz-stuck.hx")
      << "function onSongStart() {\n  trace('STUCK now');\n  while (true) {}\n}\n";
  ASSERT_TRUE(startGame());
  const auto failed = bootIntoTheSong();
  ASSERT_FALSE(failed) << *failed << "\n" << wholeLog();
  ASSERT_TRUE(waitFor("STUCK now", 10)) << wholeLog();
  const auto before = fs::file_time_type::clock::now() - std::chrono::hours(24);
  stampSaves(home(), before);
  const std::optional<int> status = terminate(30);
  ASSERT_TRUE(status) << "still running after SIGTERM\n" << wholeLog();
  EXPECT_TRUE(exitedCleanly(*status)) << "wait status " << *status << "\n" << wholeLog();
  // The signal, not the budget, ended the script.
  EXPECT_NE(wholeLog().find("Script stopped: the program is closing"), std::string::npos) << wholeLog();
  const auto written = saveWritten(home());
  ASSERT_TRUE(written) << wholeLog();
  EXPECT_GT(*written, before) << "the save was not written after the signal";
}

#endif

}  // namespace
