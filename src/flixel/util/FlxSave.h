#pragma once
// A save slot: a named record of values that persists between runs. Bind it
// by name (and optionally a folder path), read and write fields of `data`,
// flush it to disk. Failures never throw: they become the slot's `status`
// and a log line at the next `checkStatus`.

#include <string>

#include "flixel/util/IFlxDestroyable.h"
#include "flixel/util/_FlxSave/FlxSharedObject.h"
#include "runtime/Anon.h"
#include "runtime/EReg.h"
#include "runtime/Enum.h"
#include "runtime/Function.h"

namespace runtime {
class ClassInfo;
}

namespace flixel::util {

class FlxSave : public runtime::Object, public IFlxDestroyable {
  RUNTIME_OBJECT(FlxSave)
 public:
  void construct();

  // Forgets the file (which stays as it is) and returns to EMPTY.
  void destroy() override;
  // `path` is null or a text; `backupParser(rawText, error)` may rescue an
  // unreadable file by returning a replacement record.
  bool bind(const std::string& name, const runtime::Dynamic& path = {},
            runtime::Ref<runtime::Function> backupParser = nullptr);
  bool mergeDataFrom(const std::string& name, const runtime::Dynamic& path = {}, bool overwrite = false,
                     bool eraseSave = true, int32_t minFileSize = 0);
  bool mergeData(const runtime::Ref<runtime::Anon>& sourceData, bool overwrite = false, int32_t minFileSize = 0);
  bool close(int32_t minFileSize = 0);
  bool flush(int32_t minFileSize = 0);
  bool erase();
  // True when bound; otherwise logs the status's message.
  bool checkStatus();

  // Makes the file of `name` in `path` (taken as `bind` takes them) one of
  // the game's own: through the script view of the registry, a slot bound
  // to it cannot be erased, unbound, closed or bound elsewhere, nor its
  // record, shared object or status replaced. The game's own code is not
  // held back.
  static void protectFile(const std::string& name, const runtime::Dynamic& path = {});
  // Whether `bind(name, path)` would reach one of the game's own files.
  static bool isGameSlot(const std::string& name, const runtime::Dynamic& path = {});
  // Whether this slot is bound to one of them.
  bool isGameSlot() const;
  // Throws the error a script gets for trying to `what` ("erase", say) one
  // of the game's own slots; nothing for any other slot.
  void refuseScript(const std::string& what) const;

  runtime::Dynamic get_name() const;
  runtime::Dynamic get_path() const;
  bool get_isBound() const;
  bool isEmpty() const;

  runtime::Ref<runtime::Anon> data;
  // A FlxSaveStatus value.
  runtime::Ref<runtime::EnumValue> status;
  runtime::Ref<_FlxSave::FlxSharedObject> _sharedObject;

  // Runs of the characters that cannot appear in a slot name or path.
  static const runtime::Ref<runtime::EReg>& invalidChars();
  static bool hasInvalidChars(const std::string& text);
  // Each run of invalid characters becomes one "-".
  static std::string validate(const std::string& text);
  static std::string validateAndWarn(const std::string& text, const runtime::Dynamic& label = {});
  static const runtime::ClassInfo* resolveFlixelClasses(const runtime::Dynamic& name);

};

}  // namespace flixel::util
