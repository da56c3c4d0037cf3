/*
 * Logs the message, then shows it in an SDL box if the application has an open, on-screen window.
 */
#include "platform/system/MessageBox.h"

#include <SDL2/SDL.h>

#include "platform/app/Application.h"
#include "platform/system/Log.h"

namespace platform::system {

bool MessageBox::alert(const std::string& message, const std::string& title) {
  Log::notice(title + ": " + message);
  app::Application* app = app::Application::current();
  if (!app || !app->isOpen() || app->offscreen()) return false;
  auto* window = static_cast<SDL_Window*>(app->nativeWindow());
  // SDL returns 0 on success, so a box that failed to show gives false.
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(),
                                  window) == 0;
}

}  // namespace platform::system
