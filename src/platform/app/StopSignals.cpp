/*
 * Routes both signals to one handler whose only act is to ask the script budget for a stop.
 */
#include "platform/app/StopSignals.h"

#include <csignal>
#include <initializer_list>

#include "runtime/ScriptBudget.h"

namespace platform::app {
namespace {

extern "C" void askStop(int) { runtime::ScriptBudget::requestStop(); }

}  // namespace

void StopSignals::install() {
  struct sigaction action {};
  action.sa_handler = askStop;
  sigemptyset(&action.sa_mask);
  // Many system calls that a signal interrupts restart instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT}) sigaction(sig, &action, nullptr);
}

}  // namespace platform::app
