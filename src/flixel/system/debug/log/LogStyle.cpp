/*
 * Formats logged values as console text or HTML and provides the predefined styles. The HTML form
 * wraps the plain form, so escaping happens once, while the entries are joined. Each predefined
 * style lives in a slot that is filled on first use and handed out by reference, which lets C++
 * code and scripts replace it through the same accessor.
 */
#include "flixel/system/debug/log/LogStyle.h"

#include "flixel/util/FlxStringUtil.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"

namespace flixel::system::debug::log {
namespace {

using runtime::Dynamic;
using runtime::Ref;

// Works in one pass over the source, so the ampersands it writes are not escaped again: "a<b"
// becomes "a&lt;b". Quotes are left alone.
void appendEscaped(std::string& out, const std::string& text) {
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
}

// A null sound becomes a null Dynamic, which is how a style without a sound is stored.
Ref<LogStyle> predefined(const char* prefix, const char* color, const char* errorSound, bool openConsole) {
  return runtime::make<LogStyle>(prefix, color, 12, false, false, false,
                                 errorSound ? Dynamic(errorSound) : Dynamic(), openConsole);
}

}  // namespace

void LogStyle::construct(const std::string& prefix_, const std::string& color_, int32_t size_, bool bold_,
                         bool italic_, bool underlined_, Dynamic errorSound_, bool openConsole_,
                         Ref<runtime::Function> callbackFunction_, Ref<runtime::Function> callback,
                         bool throwException_) {
  prefix = prefix_;
  color = color_;
  size = size_;
  bold = bold_;
  italic = italic_;
  underlined = underlined_;
  errorSound = std::move(errorSound_);
  openConsole = openConsole_;
  callbackFunction = std::move(callbackFunction_);
  throwException = throwException_;
  if (callback) onLog.add(callback);
}

// Null data gives the prefix alone. The prefix is copied as it stands; only the entries are
// escaped. With the prefix "> ", the entries "a", null and "<b>" give "> a null &lt;b&gt;".
std::string LogStyle::toLogString(const runtime::Array* data) const {
  std::string text = prefix;
  if (!data) return text;
  bool first = true;
  for (const Dynamic& entry : data->items) {
    // A flag decides on the blank because the text may already hold a prefix, or still be empty
    // after an empty first entry.
    if (!first) text += ' ';
    first = false;
    if (entry.isNull()) {
      text += "null";
    } else {
      appendEscaped(text, entry.toString());
    }
  }
  return text;
}

std::string LogStyle::toHtmlString(const runtime::Array* data) const {
  // The entries arrive here already escaped, so only the markup added around them takes effect.
  return flixel::util::FlxStringUtil::htmlFormat(toLogString(data), size, color, bold, italic, underlined);
}

Ref<flixel::util::FlxBaseSignal> LogStyle::set_onLog(Ref<flixel::util::FlxBaseSignal> signal) {
  // Null installs a fresh signal instead of leaving the style without one; its 2 matches the two
  // parameters of `OnLog`. The caller still gets back the null it passed.
  onLog = OnLog(signal ? signal : flixel::util::makeSignal(2));
  return signal;
}

// The style is built on the first call, not during static initialisation. Assigning through the
// reference changes what later calls return.
Ref<LogStyle>& LogStyle::NORMAL() {
  static Ref<LogStyle> style = predefined("", "FFFFFF", nullptr, false);
  return style;
}

Ref<LogStyle>& LogStyle::WARNING() {
  static Ref<LogStyle> style = predefined("[WARNING] ", "D9F85C", "flixel/sounds/beep", true);
  return style;
}

Ref<LogStyle>& LogStyle::ERROR() {
  static Ref<LogStyle> style = predefined("[ERROR] ", "FF8888", "flixel/sounds/beep", true);
  return style;
}

Ref<LogStyle>& LogStyle::NOTICE() {
  static Ref<LogStyle> style = predefined("[NOTICE] ", "5CF878", nullptr, false);
  return style;
}

Ref<LogStyle>& LogStyle::CONSOLE() {
  static Ref<LogStyle> style = predefined("> ", "5A96FA", nullptr, false);
  return style;
}

namespace {

// The accessor is a template parameter, so the two lambdas capture nothing and unary plus can turn
// them into plain function pointers. As an ordinary argument it would have to be captured, and
// that conversion would not compile.
template <Ref<LogStyle>& (*Slot)()>
void defineStyleStatic(runtime::ClassBuilder<LogStyle>& builder, const char* name) {
  builder.staticProperty(name, +[]() { return Slot(); }, +[](Ref<LogStyle> style) { Slot() = style; });
}

}  // namespace

RUNTIME_REGISTER() {
  runtime::ClassBuilder<LogStyle> builder("flixel.system.debug.log.LogStyle");
  // These defaults repeat those of `construct` in the same order; change both together, or scripts
  // and C++ callers will get different styles.
  builder
      .constructor<std::string, std::string, int32_t, bool, bool, bool, Dynamic, bool, Ref<runtime::Function>,
                   Ref<runtime::Function>, bool>(
          {"", "FFFFFF", 12, false, false, false, Dynamic(), false, Dynamic(), Dynamic(), false})
      .field("prefix", &LogStyle::prefix)
      .field("color", &LogStyle::color)
      .field("size", &LogStyle::size)
      .field("bold", &LogStyle::bold)
      .field("italic", &LogStyle::italic)
      .field("underlined", &LogStyle::underlined)
      .field("errorSound", &LogStyle::errorSound)
      .field("openConsole", &LogStyle::openConsole)
      .property("onLog", &LogStyle::get_onLog, &LogStyle::set_onLog)
      .field("throwException", &LogStyle::throwException)
      .field("callbackFunction", &LogStyle::callbackFunction)
      .method("toLogString", &LogStyle::toLogString)
      .method("toHtmlString", &LogStyle::toHtmlString);
  defineStyleStatic<&LogStyle::NORMAL>(builder, "NORMAL");
  defineStyleStatic<&LogStyle::WARNING>(builder, "WARNING");
  defineStyleStatic<&LogStyle::ERROR>(builder, "ERROR");
  defineStyleStatic<&LogStyle::NOTICE>(builder, "NOTICE");
  defineStyleStatic<&LogStyle::CONSOLE>(builder, "CONSOLE");
}

}  // namespace flixel::system::debug::log
