/*
 * Copies and pastes through SDL while a real video driver runs, and through a string held in the
 * process otherwise.
 */
#include "platform/system/Clipboard.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace platform::system {

namespace {

std::string& localText() {
  static std::string s;
  return s;
}

bool systemClipboard() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

}  // namespace

std::string Clipboard::text() {
  if (!systemClipboard()) return localText();
  char* t = SDL_GetClipboardText();
  std::string out = t ? t : "";
  SDL_free(t);
  return out;
}

void Clipboard::setText(const std::string& text) {
  // Kept on each call, so a later read without the system clipboard still finds the last text set
  // here.
  localText() = text;
  if (systemClipboard()) SDL_SetClipboardText(text.c_str());
}

}  // namespace platform::system
