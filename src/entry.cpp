// The process entry: prepares the object runtime (every class registered)
// and runs the application's main function. An error nothing else catches
// shows a box captioned "Error" and ends the process with -1. SIGTERM and
// SIGINT close the program cleanly from the first moment.
#include <exception>
#include <string>
#include <vector>

#include "ApplicationMain.h"
#include "platform/app/StopSignals.h"
#include "platform/system/MessageBox.h"
#include "runtime/Registry.h"

int main(int argc, char** argv) {
  platform::app::StopSignals::install();
  try {
    runtime::Registry::registerAll();
    ApplicationMain::arguments.assign(argv + 1, argv + argc);
    return ApplicationMain::main();
  } catch (const std::exception& e) {
    platform::system::MessageBox::alert(e.what(), "Error");
    return -1;
  }
}
