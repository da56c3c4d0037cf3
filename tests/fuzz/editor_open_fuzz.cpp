// Any bytes as the file chosen in an editor's open dialog, through the
// shared open steps: reading, parsing and the acceptance tests of the menu
// character editor and of a least editor. Nothing may throw; an object
// handed back is a JSON object that passed the test, and the dialog has
// ended either way.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/FileReference.h"
#include "platform/system/Log.h"
#include "runtime/Anon.h"
#include "runtime/Registry.h"
#include "runtime/Trace.h"
#include "tempra/states/editors/EditorFiles.h"
#include "tempra/states/editors/MenuCharacterEditorState.h"

namespace {

using runtime::Dynamic;
using tempra::states::editors::EditorFiles;

const std::string& chosenPath() {
  static const std::string path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-open-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern + "/chosen.json";
  }();
  return path;
}

void openThrough(const EditorFiles::Acceptance& accept) {
  auto noop = runtime::makeFunction([](runtime::Args) { return Dynamic(); });
  const EditorFiles::Handlers handlers{noop, noop, noop};
  EditorFiles::File file = runtime::make<platform::files::FileReference>();
  file->addEventListener(platform::files::FileReference::SELECT, handlers.done);
  file->path = chosenPath();
  file->name = "chosen.json";
  Dynamic loaded;
  try {
    loaded = EditorFiles::loadComplete(file, handlers, accept);
  } catch (...) {
    std::abort();
  }
  if (file) std::abort();
  if (!loaded.isNull() && (!loaded.asAnon() || !accept(loaded))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    runtime::Registry::registerAll();
    platform::system::Log::setSink([](platform::system::Log::Level, const std::string&) {});
    runtime::Trace::setFunction([](const Dynamic&, const runtime::PosInfos*) {});
    return true;
  }();
  (void)ready;
  std::ofstream(chosenPath(), std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                          std::streamsize(size));
  openThrough(&tempra::states::editors::MenuCharacterEditorState::acceptsFile);
  openThrough([](const Dynamic& object) { return EditorFiles::has(object, "probe"); });
  return 0;
}
