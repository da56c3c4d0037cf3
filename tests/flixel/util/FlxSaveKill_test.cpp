// A writer killed at any moment must leave a save that loads whole: the
// previous record or the new one, never a part of either.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "flixel/util/FlxSaveTestFolder.h"

// POSIX leaves this declaration to the program. Passing it to posix_spawn lets the child inherit
// XDG_DATA_HOME, which SaveTestFolder has pointed at the temporary folder.
extern char** environ;

namespace {

#ifdef ZINDLE_SAVE_STRESS

// pid stays -1 when nothing was started. out is the read end of the child's standard output, and
// the caller has to close it.
struct Child {
  pid_t pid = -1;
  int out = -1;
};

Child start(const char* argument) {
  Child child;
  int fds[2];
  if (pipe(fds) != 0) return child;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::string program = ZINDLE_SAVE_STRESS;
  // A null argument ends the list early, so start(nullptr) runs the program without arguments.
  char* argv[] = {program.data(), const_cast<char*>(argument), nullptr};
  if (posix_spawn(&child.pid, program.c_str(), &actions, nullptr, argv, environ) != 0) child.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end, or read would not report the end of the stream once the
  // child has died.
  close(fds[1]);
  child.out = fds[0];
  return child;
}

// Reads until the writer says its first flush is on disk.
bool waitForFirstFlush(const Child& child) {
  // Collected over several reads, since a pipe may deliver the word in pieces.
  std::string seen;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (seen.find("flushed") == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    pollfd p{child.out, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[64];
    ssize_t n = read(child.out, buf, sizeof buf);
    if (n <= 0) return false;
    seen.append(buf, static_cast<size_t>(n));
  }
  return true;
}

// Waits for the child and reaps it. Death by a signal gives 128 plus the signal's number, so
// SIGKILL gives 137 and cannot pass for an exit code of 0.
int exitCode(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(FlxSaveKill, AKilledWriterAlwaysLeavesACompleteRecord) {
  SaveTestFolder folder;
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> delayMicroseconds(0, 40000);
  for (int round = 0; round < 30; ++round) {
    Child writer = start(nullptr);
    ASSERT_GT(writer.pid, 0);
    bool flushed = waitForFirstFlush(writer);
    if (flushed) std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    kill(writer.pid, SIGKILL);
    // The writer must be gone before the checker starts. flushed is asserted only after this
    // clean-up, so a failed round leaves no process or descriptor behind.
    exitCode(writer.pid);
    close(writer.out);
    ASSERT_TRUE(flushed) << "round " << round;

    Child checker = start("--check");
    ASSERT_GT(checker.pid, 0);
    close(checker.out);
    ASSERT_EQ(exitCode(checker.pid), 0) << "round " << round;
  }
}

#else

TEST(FlxSaveKill, AKilledWriterAlwaysLeavesACompleteRecord) { GTEST_SKIP() << "save-stress is not built"; }

#endif

}  // namespace
