#include "tempra/data/scripts/TempraIris.h"

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "runtime/Bind.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/data/scripts/Globals.h"
#include "tesmara/hscript/Parser.h"

namespace tempra::data::scripts {

std::string TempraIris::getPath(const std::string& path, bool global) {
  for (const char* ext : {"hx", "hxs", "hscript"}) {
    const std::string suffix = std::string(".") + ext;
    if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
      return path;
    const std::string file = path + suffix;
    if (std::string mod = Paths::modFolders(file, global); ContentFiles::exists(mod)) return mod;
    if (std::string shared = Paths::getSharedPath(file); ContentFiles::exists(shared)) return shared;
    auto& assets = flixel::FlxG::assets;
    if (assets && assets->exists && assets->exists(file, std::nullopt)) return file;
  }
  return path;
}

runtime::Dynamic TempraIris::executeFunc(const std::string&, runtime::Array*, const runtime::Dynamic&,
                                         runtime::StringMap*) {
  return {};
}

bool TempraIris::exists(const std::string&) { return false; }

runtime::Dynamic TempraIris::get(const std::string& variable) {
  return variables_ ? variables_->get(runtime::Dynamic(variable)) : runtime::Dynamic();
}

void TempraIris::set(const std::string& variable, runtime::Dynamic value) {
  if (variables_) variables_->set(runtime::Dynamic(variable), std::move(value));
}

runtime::Dynamic TempraIris::call(const std::string& func, runtime::Array* args) {
  runtime::Dynamic result = executeFunc(func, args);
  return result.isNull() ? Globals::Function_Continue : result;
}

void TempraIris::stop() { variables_ = nullptr; }

runtime::Ref<runtime::StringMap> TempraIris::defaultVars = runtime::make<runtime::StringMap>();
runtime::Ref<runtime::Array> TempraIris::exts =
    runtime::makeArray({runtime::Dynamic("hx"), runtime::Dynamic("hxs"), runtime::Dynamic("hscript")});

runtime::Ref<TempraIris> TempraIris::fromFile(const std::string& path, const std::optional<std::string>& name) {
  auto host = runtime::make<TempraIris>();
  host->scriptName = name.value_or(path);
  if (defaultVars)
    for (const auto& [key, value] : defaultVars->entries) host->set(key, value);
  const std::optional<std::string> text = ContentFiles::getContent(path);
  if (!text) {
    host->parsingException = runtime::Dynamic("Cannot read the script file \"" + path + "\"");
    return host;
  }
  try {
    runtime::make<tesmara::hscript::Parser>()->parseString(*text, runtime::Dynamic(host->scriptName));
  } catch (const runtime::Error& e) {
    host->parsingException = e.value().isNull() ? runtime::Dynamic(std::string(e.what())) : e.value();
  }
  return host;
}

runtime::Ref<TempraIris> TempraIris::fromString(const std::string&, const std::string& name) {
  auto host = runtime::make<TempraIris>();
  host->scriptName = name;
  return host;
}

RUNTIME_REGISTER() {
  using I = TempraIris;
  const runtime::Dynamic none;
  runtime::ClassBuilder<I>("tempra.data.scripts.TempraIris", "tempra.data.scripts.TempraScript")
      .staticMethod("getPath", &I::getPath, {runtime::Dynamic(true)})
      .staticMethod("fromFile", &I::fromFile, {none})
      .staticMethod("fromString", &I::fromString, {runtime::Dynamic("Script")})
      .staticMethod("InitLogger", &I::InitLogger)
      .staticField("defaultVars", &I::defaultVars)
      .staticField("exts", &I::exts)
      .field("parsingException", &I::parsingException)
      .method("executeFunc", &I::executeFunc, {none, none, none})
      .method("exists", &I::exists)
      .method("get", &I::get);
}

}  // namespace tempra::data::scripts
