// The credits file of the mod root, "content/data/credits.txt": the credits
// list shows it above the program's own rows, naming who made the content a
// new player starts with. Its icons are the credits badges of the menus.

#include "Output.h"

namespace contentgen {

void makeCredits(Output& out) {
  // No line feed after the last row: it would add an empty title row.
  out.text("content/data/credits.txt",
           "Bundled Content\n"
           "Pictures::art::Every picture drawn as clean shapes\\nin one night-sky palette by Zindle Works"
           "::https://example.org/vs-zindle/content::0xF2475C\n"
           "Demo Week Music::music::Songs, voices and menu themes\\nsynthesised by Zindle Works"
           "::https://example.org/vs-zindle/content::0x7B5CE0\n"
           "Demo Week Charts::charting::Normal and Hard charts, beat for beat\\nwritten by Zindle Works"
           "::https://example.org/vs-zindle/content::0x3FD86B");
}

}  // namespace contentgen
