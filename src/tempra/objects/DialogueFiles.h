#pragma once
// The two story dialogue formats, kept as the JSON records they were parsed
// into so that scripts and the editors read their keys by name: a
// conversation (its "dialogue" lines) and a portrait (its atlas, side,
// size, place and expressions). These helpers read them from the content
// folders and give each key the value a missing or odd entry stands for.

#include <string>

#include "runtime/Dynamic.h"

namespace runtime {
class Anon;
}

namespace tempra::objects {

class DialogueFiles {
 public:
  // A conversation at a path below the content root (the disk first, then
  // the asset libraries by the same id). Refuses, with the path named,
  // absolute paths and ".." segments, a file that is not there, text that
  // is not JSON and a root without a "dialogue" list.
  static runtime::Dynamic readDialogue(const std::string& path);
  static runtime::Dynamic parseDialogueText(const std::string& text, const std::string& path);

  // Where the portrait file for a name is found: the current mod, the
  // global mods, "content/", the shared assets, then the shared file of
  // `fallback`. A name that would leave the content folders is refused.
  static std::string portraitPath(const std::string& character, const std::string& fallback);
  // A portrait record read from disk; an unreadable file, text that is not
  // JSON or a root that is not an object is an error naming the path.
  static runtime::Dynamic readPortrait(const std::string& path);
  static runtime::Dynamic parsePortraitText(const std::string& text, const std::string& path);

  // The lines of a conversation; null when it has none.
  static runtime::Dynamic lines(const runtime::Dynamic& conversation);
  // Writes the defaults of a shown line into it: " " for a null or empty
  // "text", "normal" for a null "boxState", 0.05 for a null or NaN "speed".
  static void fillLineDefaults(runtime::Anon& line);
  // The speaking portrait's name; a null one speaks as `fallback`.
  static std::string portraitOf(const runtime::Dynamic& line, const std::string& fallback);
  static std::string textOf(const runtime::Dynamic& line);
  static std::string stringOf(const runtime::Dynamic& record, const char* key);
  // A number entry; anything that is not a number counts as `fallback`.
  static double numberOf(const runtime::Dynamic& record, const char* key, double fallback = 0);
  // Element `index` of a pair such as "position"; a missing pair, a short
  // one or a null element counts as 0.
  static double pairOf(const runtime::Dynamic& record, const char* key, int index);
};

}  // namespace tempra::objects
