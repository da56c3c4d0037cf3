/*
 * Overlays one format on another: a set member overwrites, an empty optional leaves the old value
 * standing, so merging can never unset a member.
 */
#include "platform/text/TextFormat.h"

namespace platform::text {

void TextFormat::merge(const TextFormat& o) {
  auto take = [](auto& mine, const auto& theirs) {
    if (theirs) mine = theirs;
  };
  take(font, o.font);
  take(size, o.size);
  take(color, o.color);
  take(bold, o.bold);
  take(italic, o.italic);
  take(underline, o.underline);
  take(url, o.url);
  take(target, o.target);
  take(align, o.align);
  take(letterSpacing, o.letterSpacing);
  take(leading, o.leading);
}

}  // namespace platform::text
