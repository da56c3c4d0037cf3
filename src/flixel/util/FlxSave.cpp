/*
 * Ties a named save slot to a record of data that can be read, changed and written back. `status`
 * drives everything: bind moves it to BOUND or LOAD_ERROR, a failed flush to SAVE_ERROR, and
 * destroy back to EMPTY, while flush, erase and mergeDataFrom go ahead only when checkStatus finds
 * it BOUND. The registration at the end wraps some script methods and field writes so that scripts
 * cannot detach, replace or erase the game's own slots.
 */
#include "flixel/util/FlxSave.h"

#include <exception>
#include <functional>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/util/FlxSaveStatus.h"
#include "flixel/util/_FlxSave/FlxSharedObject.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Registry.h"

namespace flixel::util {

using _FlxSave::FlxSharedObject;
using runtime::Dynamic;
using runtime::EnumValue;
using runtime::Ref;

namespace {

std::string messageOf(const Dynamic& error) { return error.toString(); }

// Yields a shared null value when the enum value is null or has too few parameters, so callers can
// read optional parameters without checking first. Otherwise the reference points into `value` and
// lasts no longer than it does.
const Dynamic& arg(const EnumValue* value, size_t i) {
  static const Dynamic none;
  return value && i < value->params().size() ? value->params()[i] : none;
}

std::string quoted(const Dynamic& text) { return "\"" + text.toString() + "\""; }

// The log line of a load failure.
std::string loadMessage(const EnumValue* type) {
  // A missing reason becomes no text rather than the word "null".
  auto reason = [&] { return arg(type, 1).isNull() ? std::string() : arg(type, 1).toString(); };
  if (isCase<LoadFailureType>(type, LoadFailureType::INVALID_NAME))
    return "Invalid name:" + quoted(arg(type, 0)) + ", " + reason() + ".";
  if (isCase<LoadFailureType>(type, LoadFailureType::INVALID_PATH))
    return "Invalid path:" + quoted(arg(type, 0)) + ", " + reason() + ".";
  if (isCase<LoadFailureType>(type, LoadFailureType::IO)) return "IO ERROR: " + messageOf(arg(type, 0));
  // Any remaining type is worded as a parsing failure, with the raw text first and the error
  // second.
  return "Error parsing " + quoted(arg(type, 0)) + ", " + messageOf(arg(type, 1)) + ".";
}

}  // namespace

void FlxSave::construct() { status = FlxSaveStatus::of(FlxSaveStatus::EMPTY); }

// Lets go of the slot without writing it; close is the call that flushes first. The object can be
// bound again afterwards.
void FlxSave::destroy() {
  _sharedObject = nullptr;
  status = FlxSaveStatus::of(FlxSaveStatus::EMPTY);
  data = nullptr;
}

// Returns true when the slot loaded or the backup parser rescued it. Failures never leave this
// method as standard exceptions: they end as LOAD_ERROR, or as a logged error and an EMPTY slot.
bool FlxSave::bind(const std::string& rawName, const Dynamic& rawPath, Ref<runtime::Function> backupParser) {
  // The earlier binding goes first, so a failed bind does not leave the previous slot in use.
  destroy();
  // Name and path are cleaned before use, so "my save" opens "my-save". A null path stays null
  // instead of becoming text.
  std::string name = validate(rawName);
  Dynamic path = rawPath.isNull() ? Dynamic() : Dynamic(validate(rawPath.toString()));
  try {
    Ref<EnumValue> result = FlxSharedObject::getLocal(name, path);
    if (isCase<LoadResult>(result.get(), LoadResult::SUCCESS)) {
      _sharedObject = Ref<FlxSharedObject>(arg(result.get(), 0).as<FlxSharedObject>());
      // `data` is the shared object's own record, so changes made through it need no copying back
      // before a flush.
      data = _sharedObject->data;
      status = FlxSaveStatus::of(FlxSaveStatus::BOUND, {Dynamic(name), path});
      return true;
    }
    // A failed load carries the kind of failure first and the shared object, which may be absent,
    // second.
    Ref<EnumValue> type(arg(result.get(), 0).asEnum());
    Ref<FlxSharedObject> object(arg(result.get(), 1).as<FlxSharedObject>());
    // Only unparsable text goes to the backup parser, which receives the raw text and the error.
    // It has to return an anonymous record, and a shared object must exist to hold it; otherwise
    // the slot ends in LOAD_ERROR with neither object nor data.
    if (isCase<LoadFailureType>(type.get(), LoadFailureType::PARSING) && backupParser) {
      Dynamic rawText = arg(type.get(), 0), error = arg(type.get(), 1);
      Dynamic args[] = {rawText, error};
      Ref<runtime::Anon> rescued(backupParser->call(args).asAnon());
      if (rescued && object) {
        _sharedObject = object;
        object->data = rescued;
        data = rescued;
        status = FlxSaveStatus::of(FlxSaveStatus::BOUND, {Dynamic(name), path});
        return true;
      }
      status = FlxSaveStatus::of(FlxSaveStatus::LOAD_ERROR, {Dynamic(type)});
      return false;
    }
    // With no rescue attempted the shared object is kept, but `data` stays null and the status
    // stops flush and erase.
    _sharedObject = object;
    status = FlxSaveStatus::of(FlxSaveStatus::LOAD_ERROR, {Dynamic(type)});
    return false;
  } catch (const std::exception& e) {
    // Runtime errors carry a thrown script value, whose text is used; other exceptions offer just
    // their message.
    auto* error = dynamic_cast<const runtime::Error*>(&e);
    std::string message = error ? messageOf(error->value()) : e.what();
    FlxG::log->error(Dynamic("Error:" + message + " name:\"" + name + "\", path:\"" +
                             (path.isNull() ? std::string("null") : path.toString()) + "\"."));
    // The exception may come from the backup parser or midway through the assignments, so
    // everything is reset.
    destroy();
    return false;
  }
}

// True for BOUND alone. The other known states log their reason on every call and return false; a
// null or unknown status throws.
bool FlxSave::checkStatus() {
  const EnumValue* s = status.get();
  if (isCase<FlxSaveStatus>(s, FlxSaveStatus::BOUND)) return true;
  if (isCase<FlxSaveStatus>(s, FlxSaveStatus::EMPTY)) {
    FlxG::log->warn(Dynamic("You must call save.bind() before you can read or write data."));
    return false;
  }
  if (isCase<FlxSaveStatus>(s, FlxSaveStatus::SAVE_ERROR)) {
    const EnumValue* type = arg(s, 0).asEnum();
    if (isCase<SaveFailureType>(type, SaveFailureType::ENCODING))
      FlxG::log->error(Dynamic("There was an problem encoding the save data: " + messageOf(arg(type, 0))));
    else
      FlxG::log->error(Dynamic("FlxSave is requesting extra storage space"));
    return false;
  }
  if (isCase<FlxSaveStatus>(s, FlxSaveStatus::LOAD_ERROR)) {
    FlxG::log->error(Dynamic(loadMessage(arg(s, 0).asEnum())));
    return false;
  }
  throw runtime::Error("Unexpected status: " + (s ? s->toString() : std::string("null")));
}

namespace {

// The local path `bind` gives the shared object for a path argument.
std::string localPathOf(const Dynamic& path) {
  return path.isNull() ? std::string() : FlxSave::validate(path.toString());
}

}  // namespace

// Cleans name and path just as bind does, so that the protected entry matches the slot a later
// bind opens. The shared object takes the path first, then the name.
void FlxSave::protectFile(const std::string& name, const Dynamic& path) {
  FlxSharedObject::protect(localPathOf(path), validate(name));
}

bool FlxSave::isGameSlot(const std::string& name, const Dynamic& path) {
  return FlxSharedObject::isProtected(localPathOf(path), validate(name));
}

// Asks the shared object now held, whatever the status; a slot without one is not a game slot.
bool FlxSave::isGameSlot() const { return _sharedObject && _sharedObject->isProtected(); }

void FlxSave::refuseScript(const std::string& what) const {
  if (!isGameSlot()) return;
  const Dynamic name = get_name();
  // get_name is null unless the status is BOUND, as after a failed save, so the shared object
  // supplies the name then.
  throw runtime::Error("A script cannot " + what + " the game's own save \"" +
                       (name.isNull() ? _sharedObject->name() : name.toString()) + "\"");
}

bool FlxSave::flush(int32_t minFileSize) {
  // A script may have cleared the shared object of a bound slot.
  if (!checkStatus() || !_sharedObject) return false;
  // A result other than FLUSHED is recorded as a STORAGE failure and an exception as an ENCODING
  // failure. Once either is set, later flushes stop at the first check until the slot is bound
  // again.
  try {
    if (_sharedObject->flush(minFileSize) != FlxSharedObject::FLUSHED)
      status = FlxSaveStatus::of(FlxSaveStatus::SAVE_ERROR, {Dynamic(SaveFailureType::of(SaveFailureType::STORAGE))});
  } catch (const std::exception& e) {
    auto* error = dynamic_cast<const runtime::Error*>(&e);
    Dynamic value = error ? error->value() : Dynamic(e.what());
    status = FlxSaveStatus::of(FlxSaveStatus::SAVE_ERROR,
                               {Dynamic(SaveFailureType::of(SaveFailureType::ENCODING, {value}))});
  }
  // Called for its log line, which reports a failure recorded just above; the return value comes
  // from the status.
  checkStatus();
  return get_isBound();
}

// The result is taken before destroy resets the status, and the slot is released even when the
// flush fails.
bool FlxSave::close(int32_t minFileSize) {
  bool result = flush(minFileSize);
  destroy();
  return result;
}

bool FlxSave::erase() {
  if (!checkStatus() || !_sharedObject) return false;
  _sharedObject->clear();
  // Read again so that `data` is the record the shared object holds after clearing.
  data = _sharedObject->data;
  return true;
}

bool FlxSave::isEmpty() const { return !data || data->size() == 0; }

// An empty or null source succeeds at once, with no status check and no flush. Without
// `overwrite`, existing fields win: merging {a: 2, b: 3} into {a: 1} leaves {a: 1, b: 3}. With no
// `data` nothing is copied and the flush decides the result.
bool FlxSave::mergeData(const Ref<runtime::Anon>& sourceData, bool overwrite, int32_t minFileSize) {
  if (!sourceData || sourceData->size() == 0) return true;
  if (data) {
    // A copy of the list: the source may be this very record.
    std::vector<runtime::Anon::Field> fields = sourceData->fields();
    for (const auto& [name, value] : fields)
      if (overwrite || !data->has(name)) data->set(name, value);
  }
  return flush(minFileSize);
}

// Opens the source through a temporary FlxSave, with no backup parser. If this slot is not bound,
// or the source cannot be loaded, it returns false before any field is merged.
bool FlxSave::mergeDataFrom(const std::string& name, const Dynamic& path, bool overwrite, bool eraseSave,
                            int32_t minFileSize) {
  if (!checkStatus()) return false;
  auto source = runtime::make<FlxSave>();
  if (!source->bind(name, path)) {
    source->destroy();
    return false;
  }
  bool result = mergeData(source->data, overwrite, minFileSize);
  // The source may be this slot's own file; erasing it would erase this one.
  if (eraseSave && source->_sharedObject != _sharedObject) source->erase();
  source->destroy();
  return result;
}

// Gives the cleaned name stored by bind, not the text the caller passed, and null in every state
// but BOUND.
Dynamic FlxSave::get_name() const {
  return isCase<FlxSaveStatus>(status.get(), FlxSaveStatus::BOUND) ? arg(status.get(), 0) : Dynamic();
}

Dynamic FlxSave::get_path() const {
  return isCase<FlxSaveStatus>(status.get(), FlxSaveStatus::BOUND) ? arg(status.get(), 1) : Dynamic();
}

bool FlxSave::get_isBound() const { return isCase<FlxSaveStatus>(status.get(), FlxSaveStatus::BOUND); }

// Matches a whole run of characters, so validate turns "a: b" into "a-b" with a single dash.
// Slashes are not in the set and survive in paths. The pattern is built once, on first use.
const Ref<runtime::EReg>& FlxSave::invalidChars() {
  static const Ref<runtime::EReg> pattern = runtime::make<runtime::EReg>("[ ~%&\\\\;:\"',<>?#]+", "g");
  return pattern;
}

bool FlxSave::hasInvalidChars(const std::string& text) { return invalidChars()->match(text); }

std::string FlxSave::validate(const std::string& text) { return invalidChars()->replace(text, "-"); }

std::string FlxSave::validateAndWarn(const std::string& text, const Dynamic&) { return validate(text); }

// Maps old package prefixes to "openfl." before the lookup: "flash.display.Sprite" becomes
// "openfl.display.Sprite". A prefix counts only at the start of the name, but once found there,
// each further occurrence is replaced too.
const runtime::ClassInfo* FlxSave::resolveFlixelClasses(const Dynamic& nameValue) {
  if (nameValue.isNull()) return nullptr;
  std::string name = nameValue.toString();
  for (const char* prefix : {"neash.", "native.", "flash.", "openfl._v2.", "openfl._legacy."}) {
    std::string p(prefix);
    if (name.rfind(p, 0) != 0) continue;
    std::string replaced;
    for (size_t at = 0;;) {
      size_t next = name.find(p, at);
      if (next == std::string::npos) {
        replaced += name.substr(at);
        break;
      }
      replaced += name.substr(at, next - at) + "openfl.";
      at = next + p.size();
    }
    name = replaced;
  }
  return runtime::Registry::findClass(name);
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxSave> builder("flixel.util.FlxSave");
  builder.constructor<>()
      .field("data", &FlxSave::data)
      .field("status", &FlxSave::status)
      .field("_sharedObject", &FlxSave::_sharedObject)
      .getter("name", &FlxSave::get_name)
      .getter("path", &FlxSave::get_path)
      .getter("isBound", &FlxSave::get_isBound)
      .method("destroy", &FlxSave::destroy)
      .method("bind", &FlxSave::bind, {Dynamic(), Dynamic()})
      .method("mergeDataFrom", &FlxSave::mergeDataFrom, {Dynamic(), Dynamic(false), Dynamic(true), Dynamic(0)})
      .method("mergeData", &FlxSave::mergeData, {Dynamic(false), Dynamic(0)})
      .method("close", &FlxSave::close, {Dynamic(0)})
      .method("flush", &FlxSave::flush, {Dynamic(0)})
      .method("erase", &FlxSave::erase)
      .method("checkStatus", &FlxSave::checkStatus)
      .method("get_name", &FlxSave::get_name)
      .method("get_path", &FlxSave::get_path)
      .method("get_isBound", &FlxSave::get_isBound)
      .method("isEmpty", &FlxSave::isEmpty)
      .staticProperty("invalidChars", &FlxSave::invalidChars)
      .staticMethod("hasInvalidChars", &FlxSave::hasInvalidChars)
      .staticMethod("validate", &FlxSave::validate)
      .staticMethod("validateAndWarn", &FlxSave::validateAndWarn, {Dynamic()})
      .staticMethod("resolveFlixelClasses", &FlxSave::resolveFlixelClasses);

  // What scripts reach of the game's own slots: their records can be read
  // and changed and they can be flushed, but a script cannot unbind them,
  // bind them elsewhere, nor erase the files behind them.
  runtime::ClassInfo* info = builder.info();
  using Check = std::function<void(FlxSave&, runtime::Args)>;
  // Puts a check in front of a registered method; if it throws, the method itself does not run.
  // The method must already be registered, as its current `invoke` is captured as the inner call.
  // C++ code calling the methods directly bypasses these checks.
  auto guard = [info](const char* method, Check check) {
    runtime::MethodInfo& m = info->ownMethod(runtime::Symbol(method));
    m.invoke = [check = std::move(check), inner = m.invoke](runtime::Object* o, runtime::Args args) {
      check(*static_cast<FlxSave*>(o), args);
      return inner(o, args);
    };
  };
  auto refusing = [](const char* what) {
    return [what](FlxSave& save, runtime::Args) { save.refuseScript(what); };
  };
  guard("destroy", refusing("unbind"));
  guard("close", refusing("close"));
  guard("bind", refusing("bind elsewhere"));
  guard("erase", refusing("erase"));
  // Merging erases the slot it reads from, unless told not to.
  guard("mergeDataFrom", [](FlxSave&, runtime::Args args) {
    const Dynamic name = args.size() > 0 ? args[0] : Dynamic();
    const Dynamic path = args.size() > 1 ? args[1] : Dynamic();
    // The fourth argument is `eraseSave`, which defaults to true, so a missing or null one counts
    // as erasing. Passing false lets a script merge from a game slot.
    const bool erases = args.size() < 4 || args[3].isNull() || args[3].isTrue();
    if (erases && !name.isNull() && FlxSave::isGameSlot(name.toString(), path))
      throw runtime::Error("A script cannot erase the game's own save \"" + name.toString() + "\"");
  });
  // Reading these fields stays open. Writing needs the guard too, since swapping `_sharedObject`
  // would make isGameSlot false and defeat the method checks.
  for (const char* field : {"data", "_sharedObject", "status"}) {
    runtime::FieldInfo& f = info->ownField(runtime::Symbol(field));
    f.set = [what = std::string("replace the ") + field + " of", inner = f.set](runtime::Object* o,
                                                                             const Dynamic& value) {
      static_cast<FlxSave*>(o)->refuseScript(what);
      inner(o, value);
    };
  }
}

}  // namespace flixel::util
