#pragma once
// A note skin: the textures and per-lane animation names of notes,
// receptors, splashes and hold covers, read from a JSON file and completed
// with the built-in defaults, and the installer that makes one skin the
// active skin of the four lane sprite classes.
//
// Every skin owns its tables: the defaults are copied into it when it is
// completed, so an edit through one skin's `data` reaches neither the
// defaults nor any other skin. The sprites read the installed skin through
// the checked reads below, which never index past a table's end: a missing
// or malformed lane is reported once per skin and lane and loads nothing.

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "runtime/Symbol.h"

namespace tempra::data {

class NoteSkinHelper : public runtime::Object {
  RUNTIME_OBJECT(NoteSkinHelper)
 public:
  // Reads, parses and completes the file; a file that cannot be read or
  // is not JSON raises an error naming it.
  void construct(const std::string& path);
  // A skin from a record that is already parsed; `name` names it in
  // warnings. The record is completed in place.
  static runtime::Ref<NoteSkinHelper> fromData(runtime::Dynamic data, const std::string& name);

  runtime::Dynamic data;

  static std::string defaultTexture;
  static std::string defaultSplashTexture;
  static std::string defaultCoverTexture;
  static runtime::Ref<runtime::Array> defaultNoteAnimations;
  static runtime::Ref<runtime::Array> defaultReceptorAnimations;
  static runtime::Ref<runtime::Array> defaultNoteSplashAnimations;
  static runtime::Ref<runtime::Array> defaultNoteCoverAnimations;
  static runtime::Ref<runtime::Array> defaultSingAnimations;
  static runtime::Ref<runtime::Array> fallbackReceptorAnims;
  // One texture name per play field, in field order.
  static runtime::Ref<runtime::Array> arrowSkins;

  static runtime::Dynamic parseJSON(const std::string& text);
  // Fills the missing keys of an object in place; anything but an object
  // is refused with an error.
  static void resolveData(runtime::Dynamic data);
  static void setNoteHelpers(NoteSkinHelper* skin, int32_t keys = 4);

  // One animation entry as the sprites use it.
  struct Entry {
    std::string anim;
    std::string xmlName;
    std::string color;
    double offsetX = 0;
    double offsetY = 0;
  };
  // The entries of one lane of a per-lane table ("noteAnimations",
  // "receptorAnimations", ...), or null when the lane is missing, is not a
  // list, or holds an entry without `anim` or `xmlName`.
  runtime::Array* lane(const char* table, int32_t lane);
  // An entry of a lane `lane` returned; missing offsets read 0.
  static Entry entry(const runtime::Dynamic& value);
  // The lane's colour word: `color` of its first entry, "" without one.
  std::string laneColor(int32_t lane);
  // Columns and rows of the pixel grid: [4, 5] unless the skin gives two
  // numbers of at least 1.
  std::pair<int32_t, int32_t> pixelSize();
  bool flag(runtime::Symbol key) const;
  std::string text(runtime::Symbol key) const;
  // Entry `index` of a preference list of [hue, saturation, brightness]
  // as fractions (/ 360, / 100, / 100); what is missing reads 0.
  std::array<double, 3> colour(const runtime::Ref<runtime::Array>& table, const char* tableName,
                               int32_t index);

  // The texture a field of index `player` names, null when `arrowSkins`
  // has no such entry.
  static const runtime::Dynamic* arrowSkin(int32_t player);
  // Reports a fault of this skin once per distinct text.
  void warnOnce(const std::string& what);

  // The file or name the skin came from.
  std::string name;
  // The top-level keys the file itself gave, in its order, before the
  // defaults were filled in: what an editor writes back beside its own.
  std::vector<std::string> givenKeys;

 private:
  std::set<std::string> warned_;
};

}  // namespace tempra::data
