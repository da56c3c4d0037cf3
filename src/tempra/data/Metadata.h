#pragma once
// A song's credits, "songs/<folder>/meta.json": who made its music, its
// charts, its art and its scripts, each as the names joined with ", ".

#include <optional>
#include <string>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace tempra::data {

class Metadata : public runtime::Object {
  RUNTIME_OBJECT(Metadata)
 public:
  using Text = std::optional<std::string>;

  void construct(const Text& composers = {}, const Text& charters = {}, const Text& artists = {},
                 const Text& coders = {});

  Text composers;
  Text charters;
  Text artists;
  Text coders;

  static std::string seperator;

  // The credits of the chart in play; null when the song has none.
  static runtime::Ref<Metadata> getSong();
  static runtime::Ref<Metadata> getDirect(const std::string& path);
  // Values that are not lists of strings are skipped.
  void populate(const runtime::Dynamic& json);
  static std::string join(const std::vector<std::string>& array);
  static std::vector<std::string> seperate(const std::string& text);
};

}  // namespace tempra::data
