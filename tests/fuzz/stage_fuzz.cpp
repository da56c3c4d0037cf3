// Any bytes as a stage file and a song's credits file (split at the first
// zero byte). A stage record that comes back always has its zoom and its
// three positions; the stage folder the chart asks for is always set; the
// credits read gives text or nothing for each role. Errors may only be the
// game's own.
#include <cstdint>
#include <cstdlib>

#include "content_root.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Error.h"
#include "runtime/Json.h"
#include "tempra/data/Metadata.h"
#include "tempra/data/StageData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using tempra::data::StageData;
  std::vector<std::string> parts = fuzz::split(data, size, 2);
  fuzz::writeFiles({{"content/stages/fuzz.json", parts[0]}, {"content/songs/fuzz/meta.json", parts[1]}});
  try {
    runtime::Dynamic stage = StageData::getStageFile("fuzz");
    if (runtime::Anon* record = stage.asAnon()) {
      for (const char* name : {"defaultZoom", "boyfriend", "girlfriend", "opponent"})
        if (record->get(runtime::Symbol(name)).isNull()) std::abort();
    } else if (!stage.isNull()) {
      std::abort();
    }
    StageData::forceNextDirectory.reset();
    StageData::loadDirectory(runtime::Dynamic(runtime::makeAnon({{runtime::Symbol("stage"), runtime::Dynamic("fuzz")}})));
    if (!StageData::forceNextDirectory) std::abort();
  } catch (const runtime::Error&) {
  } catch (...) {
    std::abort();
  }
  runtime::Ref<tempra::data::Metadata> meta;
  try {
    meta = tempra::data::Metadata::getDirect("songs/fuzz/meta");
  } catch (const runtime::Error&) {
    return 0;
  } catch (...) {
    std::abort();
  }
  if (!meta) return 0;
  // A role given as a list of texts reads as those texts joined; anything
  // else leaves the role empty.
  runtime::Dynamic parsed = runtime::json::parse(parts[1]);
  runtime::Anon* file = parsed.asAnon();
  const std::pair<const char*, const std::optional<std::string>*> roles[] = {
      {"composers", &meta->composers}, {"charters", &meta->charters}, {"artists", &meta->artists},
      {"coders", &meta->coders}};
  for (const auto& [name, field] : roles) {
    runtime::Array* list = file ? file->get(runtime::Symbol(name)).asArray() : nullptr;
    std::vector<std::string> texts;
    bool allText = list != nullptr;
    for (size_t i = 0; list && i < list->items.size(); ++i) {
      if (!list->items[i].isString()) allText = false;
      else texts.push_back(list->items[i].toString());
    }
    if (allText != field->has_value()) std::abort();
    if (allText && **field != tempra::data::Metadata::join(texts)) std::abort();
  }
  return 0;
}
