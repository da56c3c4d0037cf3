/*
 * Sends every log call through one function, which picks a style, tells that style's listeners,
 * falls back to standard error for unheard warnings and errors, and may throw. The named forms
 * differ only in the style they pass. Traces can be redirected into the same path, and the trace
 * function found at construction is kept so that this can be undone. Scripts enter through
 * wrappers that turn loose arguments into data and an optional position.
 */
#include "flixel/system/frontEnds/LogFrontEnd.h"

#include <cstdio>

#include "flixel/system/debug/log/LogStyle.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"

namespace flixel::system::frontEnds {
namespace {

using runtime::Dynamic;
using runtime::PosInfos;
using runtime::Ref;
using flixel::system::debug::log::LogStyle;

// The entries as plain text (no escaping), for standard error.
void writeToStandardError(const LogStyle& style, const runtime::Array& entries) {
  std::string line = style.prefix;
  for (size_t i = 0; i < entries.items.size(); ++i) {
    // Entries 1 and 2 come out as the prefix followed by "1 2".
    if (i > 0) line += ' ';
    line += entries.items[i].toString();
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  // Flushed at once, so the line is out before a throw that may follow in advanced().
  std::fflush(stderr);
}

// Compares identity with the present predefined styles, so a custom style with the same settings
// does not count as a failure.
bool isFailureStyle(const LogStyle* style) {
  return style == LogStyle::WARNING().get() || style == LogStyle::ERROR().get();
}

// Script calls give the position as their second argument, if at all.
template <void (LogFrontEnd::*Form)(const Dynamic&, const PosInfos*)>
Dynamic callForm(LogFrontEnd* log, runtime::Args args) {
  Dynamic data = args.size() > 0 ? args[0] : Dynamic();
  PosInfos pos;
  bool hasPos = args.size() > 1 && posInfosFromDynamic(args[1], pos);
  (log->*Form)(data, hasPos ? &pos : nullptr);
  return Dynamic();
}

}  // namespace

Dynamic posInfosToDynamic(const PosInfos* pos) {
  if (!pos) return Dynamic();
  return Dynamic(runtime::makeAnon({{"fileName", Dynamic(pos->fileName)},
                                    {"lineNumber", Dynamic(static_cast<int32_t>(pos->lineNumber))},
                                    {"className", Dynamic(pos->className)},
                                    {"methodName", Dynamic(pos->methodName)},
                                    {"customParams", pos->customParams}}));
}

// Returns false and leaves `out` untouched when the value is no anonymous object. Missing names
// become empty strings rather than the text of a null.
bool posInfosFromDynamic(const Dynamic& value, PosInfos& out) {
  runtime::Anon* anon = value.asAnon();
  if (!anon) return false;
  out.fileName = anon->get("fileName").isNull() ? std::string() : anon->get("fileName").toString();
  out.lineNumber = anon->get("lineNumber").asInt();
  out.className = anon->get("className").isNull() ? std::string() : anon->get("className").toString();
  out.methodName = anon->get("methodName").isNull() ? std::string() : anon->get("methodName").toString();
  out.customParams = anon->get("customParams");
  return true;
}

// Must run before any redirect, or the saved function would be the redirecting one and switching
// back would change nothing.
void LogFrontEnd::construct() { _standardTraceFunction = runtime::Trace::function(); }

void LogFrontEnd::add(const Dynamic& data, const PosInfos* pos) { advanced(data, LogStyle::NORMAL().get(), false, pos); }

void LogFrontEnd::warn(const Dynamic& data, const PosInfos* pos) { advanced(data, LogStyle::WARNING().get(), true, pos); }

void LogFrontEnd::error(const Dynamic& data, const PosInfos* pos) { advanced(data, LogStyle::ERROR().get(), true, pos); }

void LogFrontEnd::notice(const Dynamic& data, const PosInfos* pos) { advanced(data, LogStyle::NOTICE().get(), false, pos); }

// The unnamed flag is accepted but has no effect.
void LogFrontEnd::advanced(const Dynamic& data, LogStyle* style, bool, const PosInfos* pos) {
  // Held for the whole entry: a listener may replace the predefined style.
  Ref<LogStyle> used(style ? style : LogStyle::NORMAL().get());
  Ref<runtime::Array> entries(data.asArray());
  // A lone value such as 5 becomes the list [5], while an array is taken as the entries
  // themselves. Listeners still receive the data as it was passed.
  if (!entries) entries = runtime::makeArray({data});
  // Read before the dispatch, so a listener that removes itself while being called does not cause
  // the entry to be printed as well.
  bool unheard = used->onLog.get()->numHandlers() == 0;
  if (!unheard) used->onLog.dispatch(data, posInfosToDynamic(pos));
  if (unheard && isFailureStyle(used.get())) writeToStandardError(*used, *entries);
  // Comes last, so that listeners or standard error have the entry before control leaves.
  if (used->throwException) throw runtime::Error(used->toLogString(entries.get()));
}

bool LogFrontEnd::set_redirectTraces(bool value) {
  if (value) {
    // A weak reference keeps the global trace function from holding this object alive; once it is
    // gone, redirected traces are dropped.
    runtime::WeakRef<LogFrontEnd> self(this);
    runtime::Trace::setFunction([self](const Dynamic& data, const PosInfos* pos) {
      if (Ref<LogFrontEnd> log = self.lock()) log->processTraceData(data, pos);
    });
  } else {
    runtime::Trace::setFunction(_standardTraceFunction);
  }
  redirectTraces = value;
  return value;
}

void LogFrontEnd::processTraceData(const Dynamic& data, const PosInfos* pos) {
  // A trace of "a" with extra parameters 1 and 2 becomes the entries "a", 1, 2. A traced array
  // stays one entry, because it is wrapped here before advanced() sees it.
  auto entries = runtime::makeArray({data});
  if (pos)
    if (runtime::Array* extra = pos->customParams.asArray())
      for (const Dynamic& v : extra->items) entries->items.push_back(v);
  // Listeners are given this function as the position; the trace's own one is used only for its
  // extra parameters.
  PosInfos own{__FILE__, __LINE__, "flixel.system.frontEnds.LogFrontEnd", "processTraceData", {}};
  advanced(Dynamic(entries), LogStyle::NORMAL().get(), false, &own);
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<LogFrontEnd>("flixel.system.frontEnds.LogFrontEnd")
      .field("redirectTraces", &LogFrontEnd::redirectTraces)
      .setter("redirectTraces", &LogFrontEnd::set_redirectTraces)
      .rawMethod("add", 2, &callForm<&LogFrontEnd::add>)
      .rawMethod("warn", 2, &callForm<&LogFrontEnd::warn>)
      .rawMethod("error", 2, &callForm<&LogFrontEnd::error>)
      .rawMethod("notice", 2, &callForm<&LogFrontEnd::notice>)
      .rawMethod("advanced", 4,
                 [](LogFrontEnd* log, runtime::Args args) {
                   Dynamic data = args.size() > 0 ? args[0] : Dynamic();
                   // A missing style stays null, which advanced() turns into the normal one.
                   LogStyle* style = args.size() > 1 ? args[1].as<LogStyle>() : nullptr;
                   PosInfos pos;
                   // The position is the fourth argument; the third, the unused flag, is skipped.
                   bool hasPos = args.size() > 3 && posInfosFromDynamic(args[3], pos);
                   log->advanced(data, style, false, hasPos ? &pos : nullptr);
                   return Dynamic();
                 })
      .method("clear", &LogFrontEnd::clear)
      .method("set_redirectTraces", &LogFrontEnd::set_redirectTraces)
      .rawMethod("processTraceData", 2, [](LogFrontEnd* log, runtime::Args args) {
        Dynamic data = args.size() > 0 ? args[0] : Dynamic();
        PosInfos pos;
        bool hasPos = args.size() > 1 && posInfosFromDynamic(args[1], pos);
        log->processTraceData(data, hasPos ? &pos : nullptr);
        return Dynamic();
      });
}

}  // namespace flixel::system::frontEnds
