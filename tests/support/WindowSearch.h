#pragma once
// Finding a test's real window on the X display by its title. Include it
// after the other headers: it brings the X headers, whose macros (None,
// Window, ...) would clash with later ones.

#include <string>

#include "support/EventPump.h"

#include <X11/Xlib.h>

namespace testsupport {

// The first window under `parent`, searched depth first, titled `title`; 0
// when there is none.
inline ::Window findWindowTitled(Display* dpy, ::Window parent, const std::string& title) {
  ::Window root = 0, up = 0;
  ::Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(dpy, parent, &root, &up, &children, &count)) return 0;
  ::Window found = 0;
  for (unsigned int i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(dpy, children[i], &name) && name) {
      if (title == name) found = children[i];
      XFree(name);
    }
    if (!found) found = findWindowTitled(dpy, children[i], title);
  }
  if (children) XFree(children);
  return found;
}

}  // namespace testsupport
